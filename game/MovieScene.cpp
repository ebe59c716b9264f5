#include "game/MovieScene.h"

#include "engine/Display.h"
#include "engine/MoviePlayer.h"
#include "engine/SceneId.h"
#include "engine/SceneTable.h"

MovieScene g_movieScene;

const char* MovieScene::moviePath() const {
  switch (movieNumber) {
    case 1: return "Data\\A01.Avi";
    case 2: return "Data\\A02.Avi";
    default: return nullptr;
  }
}

int MovieScene::nextSceneId() const { return movieNumber == 2 ? kQuit : kTitle; }

void MovieScene::update(int movie) {
  movieNumber = movie;
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets();
  handleInput();
  draw();
}

// The player binds the movie's picture into its surface itself.
void MovieScene::createSurfaces() { surfacesReady = 1; }

void MovieScene::releaseSurfaces() {
  g_moviePlayer.rebindSurface(kSurfaceMovie);
  surfacesReady = 0;
}

void MovieScene::loadAssets() {
  // The stream starts playing as it opens.
  if (const char* path = moviePath()) {
    g_moviePlayer.createStream();
    g_moviePlayer.open(path, kSurfaceMovie);
  }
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

// No leaving step: the player writes the next scene itself once the movie is over.
void MovieScene::draw() {
  g_moviePlayer.drawFrame(0, 32, 640, 416, kSurfaceMovie, nextSceneId());
}

namespace {
// Ids 0 and 1: the closing and the opening movie.
const bool kRegistered = registerScene(
    {kClosingMovie, kIntroMovie,
     [](int sceneId) { g_movieScene.update(sceneId == kClosingMovie ? 2 : 1); },
     [] { return g_movieScene.assetsLoaded; }, [] { g_movieScene.release(); },
     /*freedWhenInactive=*/true, ShutdownOrder::kMovie});
}  // namespace
