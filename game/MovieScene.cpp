#include "game/MovieScene.h"

#include "engine/Display.h"
#include "engine/MoviePlayer.h"
#include "engine/SceneId.h"

MovieScene g_movieScene;

const char* MovieScene::moviePath() const {
  return movieNumber == 2 ? "Data\\A02.Avi" : "Data\\A01.Avi";
}

int MovieScene::nextSceneId() const { return movieNumber == 2 ? kQuit : kTitle; }

void MovieScene::update(int movie) {
  movieNumber = movie;
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets();
  handleInput();
  draw();
}

void MovieScene::createSurfaces() { surfacesReady = 1; }

void MovieScene::releaseSurfaces() {
  g_moviePlayer.rebindSurface(kSurfaceMovie);
  surfacesReady = 0;
}

void MovieScene::loadAssets() {
  g_moviePlayer.createStream();
  g_moviePlayer.open(moviePath(), kSurfaceMovie);
  assetsLoaded = 1;
}

void MovieScene::freeAssets() {
  g_display.releaseSurface(kSurfaceMovie);
  g_moviePlayer.close();
  assetsLoaded = 0;
}

void MovieScene::release() {
  if (surfacesReady) releaseSurfaces();
  if (assetsLoaded) freeAssets();
}

void MovieScene::handleInput() {}

void MovieScene::draw() {
  g_moviePlayer.drawFrame(0, 32, 640, 416, kSurfaceMovie, nextSceneId());
}
