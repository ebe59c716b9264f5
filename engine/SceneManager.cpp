#include "engine/SceneManager.h"

#include "engine/CursorOverlay.h"
#include "game/MovieScene.h"
#include "game/TitleScene.h"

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
    case kTitle:
      g_titleScene.update(1);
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
  if (g_titleScene.assetsLoaded && currentSceneId != kTitle) g_titleScene.release();
}

void SceneManager::releaseLoadedScenes() {
  if (g_movieScene.assetsLoaded) g_movieScene.release();
  if (g_titleScene.assetsLoaded) g_titleScene.release();
}
