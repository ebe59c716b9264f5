// The game's message box on SDL: a small window of its own whose text is drawn with the
// system's unifont (the Debian unifont package, installed by scripts/setup), so that every
// Chinese character of the text shows. SDL's own box draws with the X server's core fonts,
// which may lack some of them.
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// Shows the box and returns once the user closes it (OK, Enter, Escape or the window's close).
// False, having shown nothing, when the font or a window cannot be had.
bool showUnifontMessageBox(const std::string& captionUtf8, const std::string& textUtf8,
                           SDL_Window* owner);

}  // namespace platform
