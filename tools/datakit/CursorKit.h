// The cursor picture "Data\001.Zn": 20 frames. Frame 1 is the arrow, 2 to 18 are labelled
// placeholders, 19 and 20 the whack-a-mole hammer (ready and striking), drawn so that the
// middle of its striking face sits at (320, 190) of the frame, where the scene cursor puts the
// mouse.
#pragma once

#include <string>
#include <vector>

#include "tools/datakit/SpriteWriter.h"

namespace datakit {

constexpr int kCursorFrameCount = 20;
constexpr int kHammerStrikeX = 320;
constexpr int kHammerStrikeY = 190;

std::vector<SpriteFrameData> cursorFrames();

// Writes root/Data/001.Zn. Returns an error message, or an empty string.
std::string writeCursor(const std::string& root);

}  // namespace datakit
