// The page surface of a board overlay: the frozen board picture (the snapshot) that the overlay
// draws its notice over, presented each frame and then put back for the next. Each overlay has a
// page surface of its own, so that two overlays up at once never draw into each other's.
#pragma once

#include "engine/Display.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

// The page starts again from the board picture. It is cleared first: the copy leaves the page
// alone wherever the snapshot is black, and last frame's box or text would show through there.
inline void restoreOverlayPage(int surface) {
  g_display.clearSurface(surface);
  g_display.blitSurface(kSurfaceSnapshot, surface);
}

// An overlay's createSurfaces: its page made from the board picture, the overlay not leaving.
template <class Overlay>
void createOverlayPage(Overlay& overlay, int surface) {
  g_display.prepareSurface(surface);
  restoreOverlayPage(surface);
  overlay.surfacesReady = 1;
  overlay.leaving = 0;
}

// An overlay's releaseSurfaces.
template <class Overlay>
void releaseOverlayPage(Overlay& overlay, int surface) {
  g_display.releaseSurface(surface);
  overlay.surfacesReady = 0;
}

// An overlay's leaving step, every frame while it leaves: `shown` (its page, or the board
// picture) goes to the screen, and once timer 1 of its own timers shows more than delayMs the
// board's flag goes down, nextSceneId becomes the current scene and the overlay is released with
// its timers reset. True in the frame it ends.
template <class Overlay>
bool leaveOverlay(Overlay& overlay, int& boardFlag, int delayMs, int nextSceneId, int shown) {
  g_display.blitToBackBuffer(shown);
  if (!leaveDelayOver(overlay.timers, delayMs)) return false;
  boardFlag = 0;
  overlay.leaving = 0;
  g_sceneManager.currentSceneId = nextSceneId;
  overlay.release();
  overlay.timers.resetAll();
  return true;
}
