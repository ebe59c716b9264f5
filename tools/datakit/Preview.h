// Pictures of the data drawn by the engine's own code, for people to look at.
#pragma once

#include <string>
#include <vector>

namespace datakit {

// Draws lines of UTF-8 text with the fonts under root (root/Data/*.Fon) onto a 640 x 480
// screen and writes it as a PNG. Returns an error message, or an empty string.
std::string previewText(const std::string& root, const std::vector<std::string>& linesUtf8,
                        const std::string& pngPath);

// Draws one frame of a sprite file (a file-system path; ".Zy" files as run-length frames, other
// files as raw ones) at (0, 0) over a grey checker board, in alpha mode, and writes the screen as
// a PNG. Returns an error message, or an empty string.
std::string previewSprite(const std::string& file, int frame, const std::string& pngPath);

}  // namespace datakit
