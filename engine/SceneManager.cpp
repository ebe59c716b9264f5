#include "engine/SceneManager.h"

#include "engine/CursorOverlay.h"
#include "game/MovieScene.h"

SceneManager g_sceneManager;

void SceneManager::update() {
  freeInactiveScenes();
  switch (currentSceneId) {
    case kClosingMovie:
      g_movieScene.update(2);
      break;
    case kIntroMovie:
      g_movieScene.update(1);
      break;
    default:
      // A scene that is not built, or an id without a scene: the frame shows black.
      break;
  }
  g_cursor.update();
}

void SceneManager::freeInactiveScenes() {
  if (g_movieScene.assetsLoaded && currentSceneId != kClosingMovie &&
      currentSceneId != kIntroMovie) {
    g_movieScene.release();
  }
}

void SceneManager::releaseLoadedScenes() {
  if (g_movieScene.assetsLoaded) g_movieScene.release();
}
