#include "game/GameOverScene.h"

#include "engine/Display.h"
#include "engine/Scene.h"
#include "engine/SceneId.h"
#include "game/BoardScene.h"
#include "game/GameEnding.h"
#include "game/HostedScreens.h"
#include "game/OverlayPage.h"
#include "platform/Host.h"

GameOverScene g_gameOverScene;

void GameOverScene::update(int, int returnId) {
  returnSceneId = returnId;
  runSceneFrame(*this);
}

void GameOverScene::createSurfaces() {
  takeBoardPictureForEnding();
  createOverlayPage(*this, kGameOverPageSurface);
}

void GameOverScene::releaseSurfaces() {
  releaseOverlayPage(*this, kGameOverPageSurface);
  drawPending = 1;
}

void GameOverScene::loadAssets() {
  if (platform::hasHost()) platform::host().trace("game over");
  sprites.loadRequired(kEndingPictureSlot, kGameOverPicturePath);
  // Another scene may have left the shared timer running: the picture gets its full time.
  g_timers.reset(kGameOverTimer);
  assetsLoaded = 1;
}

void GameOverScene::freeAssets() {
  sprites.unload(kEndingPictureSlot);
  assetsLoaded = 0;
  drawPending = 1;
}

void GameOverScene::release() { releaseScene(*this); }

void GameOverScene::handleInput() {
  if (endingTimeIsUp(kGameOverTimer, kGameOverShowMs)) leaving = 1;
}

void GameOverScene::draw() {
  if (drawPending == 1) {
    drawEndingPicture(sprites, 1, kGameOverPageSurface);
    drawPending = 0;
  }
  g_display.blitToBackBuffer(kGameOverPageSurface);
}

void GameOverScene::updateLeaving() {
  // A second of the board picture, then the closing movie, whatever the board asked for.
  leaveOverlay(*this, g_boardScene.gameOverOpen, kLeaveDelayShort, kClosingMovie,
               kSurfaceSnapshot);
}

// The board hosts the game-over picture inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedGameOver, hostedEntry<g_gameOverScene>());
}  // namespace
