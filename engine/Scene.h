// The shape every scene repeats. There is no base class: each scene declares the header fields
// (surfacesReady, assetsLoaded, leaving, returnSceneId) and the operations itself, and these
// helpers run the parts of the lifecycle that are the same for all of them.
#pragma once

#include "engine/Display.h"
#include "engine/TimerSet.h"

// The per-frame entry's steps 2 to 4: create and load on first use, then either the input step
// and the drawing, or the leaving step and the closing keys.
template <class S>
void runSceneFrame(S& scene) {
  if (!scene.surfacesReady) scene.createSurfaces();
  if (!scene.assetsLoaded) scene.loadAssets();
  if (scene.leaving == 0) {
    scene.handleInput();
    scene.draw();
  } else {
    scene.updateLeaving();
    scene.handleClosingKeys();
  }
}

// Returns a scene to idle: surfaces and assets released, not leaving, its own timers stopped.
// A scene's release also puts back the rest of what one showing leaves (its step, its phase,
// its presses), so that a scene released part-way starts its next showing as a new one.
template <class S>
void releaseScene(S& scene) {
  if (scene.surfacesReady) scene.releaseSurfaces();
  if (scene.assetsLoaded) scene.freeAssets();
  scene.leaving = 0;
  if constexpr (requires { scene.timers.resetAll(); }) scene.timers.resetAll();
}

// The two surfaces of a full-screen scene (title, battle, training games, shop): the page it
// composes its background in and the frame it presents.
inline void preparePageAndFrame() {
  g_display.prepareSurface(kSurfacePage);
  g_display.prepareSurface(kSurfaceFrame);
}
inline void releasePageAndFrame() {
  g_display.releaseSurface(kSurfacePage);
  g_display.releaseSurface(kSurfaceFrame);
}

// The leaving step's clock: ticks timer 1 and says whether more than delayMs have passed.
inline bool leaveDelayOver(TimerSet& timers, int delayMs) {
  timers.tick(1);
  return timers.elapsed(1, delayMs) != 0;
}

// Leave delays of the scenes (timer 1, "more than").
constexpr int kLeaveDelayLong = 2000;   // battle, rules scroll, mini-games, shop, most overlays
constexpr int kLeaveDelayShort = 1000;  // title, board, game over, final ranking
constexpr int kLeaveDelayItemUse = 200;
constexpr int kLeaveDelayPlaceEvent = 1;
