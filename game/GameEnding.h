// What the game's two endings, the game-over picture and the final ranking, share: how long
// they show (or the developer's Right Alt + Q), and their last second before the closing movie.
#pragma once

#include "engine/Display.h"
#include "engine/Scene.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"

// One frame of an ending's input: true once it should leave, either because global timer
// `timer` shows more than showMs (the timer is then reset) or because Q is pressed while Right
// Alt is held. The endings pause the board's frame, so the board's own developer keys do not
// run under them: Right Alt is polled here, and Q only while it is held.
bool endingTimeIsUp(int timer, int showMs);

// The leaving step of an ending: the page stays on screen, and after more than a second the
// overlay's board flag goes down and the closing movie follows, whatever the board asked for.
// True in the frame it ends (the scene has then been released).
template <class S>
bool leaveForTheClosingMovie(S& scene, int& boardFlag, int pageSurface) {
  g_display.blitToBackBuffer(pageSurface);
  if (!leaveDelayOver(scene.timers, kLeaveDelayShort)) return false;
  boardFlag = 0;
  scene.leaving = 0;
  g_sceneManager.currentSceneId = kClosingMovie;
  scene.release();
  scene.timers.resetAll();
  return true;
}
