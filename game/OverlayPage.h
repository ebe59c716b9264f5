// The page surface of a board overlay: the frozen board picture (the snapshot) that the overlay
// draws its notice over, presented each frame and then put back for the next.
#pragma once

#include "engine/Display.h"

// Prepares the page and copies the board picture onto it.
inline void openOverlayPage(int surface) {
  g_display.prepareSurface(surface);
  g_display.blitSurface(kSurfaceSnapshot, surface);
}

// The page starts again from the board picture. It is cleared first: the copy leaves the page
// alone wherever the snapshot is black, and last frame's box or text would show through there.
inline void restoreOverlayPage(int surface) {
  g_display.clearSurface(surface);
  g_display.blitSurface(kSurfaceSnapshot, surface);
}
