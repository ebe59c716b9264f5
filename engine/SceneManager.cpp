#include "engine/SceneManager.h"

#include "engine/CursorOverlay.h"
#include "game/BoardOverlays.h"
#include "game/BoardScene.h"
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
    case kBoard:
      g_boardScene.update(g_titleScene.term);
      break;
    default:
      // The scenes the board switches to stand in for themselves until they are built. Any
      // other id runs no scene: the frame shows black.
      runSceneNotBuilt(currentSceneId);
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
  if (g_boardScene.surfacesReady || g_boardScene.assetsLoaded) g_boardScene.release();
}
