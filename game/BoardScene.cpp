#include "game/BoardScene.h"

#include "game/TitleScene.h"

BoardScene g_boardScene;

namespace settings {
int& gameSpeed() { return g_titleScene.gameSpeed; }
int& musicOn() { return g_titleScene.musicOn; }
int& soundOn() { return g_titleScene.soundOn; }
int& gameMode() { return g_titleScene.gameMode; }
int& term() { return g_titleScene.term; }
}  // namespace settings

void BoardScene::update(int forTerm) { term = forTerm; }
void BoardScene::createSurfaces() {}
void BoardScene::releaseSurfaces() {}
void BoardScene::loadAssets() {}
void BoardScene::freeAssets() {}
void BoardScene::release() {}
void BoardScene::draw() {}
void BoardScene::handleInput() {}
void BoardScene::handleOpeningKeys() {}
void BoardScene::handleClosingKeys() {}
void BoardScene::updateLeaving() {}
int BoardScene::modalOverlayOpen() const { return 0; }
void BoardScene::releaseMenus() {}
void BoardScene::runOpenMenu() {}
void BoardScene::updateMusic() {}
int BoardScene::mover() { return 0; }
void BoardScene::takeSnapshot() {}
void BoardScene::resetMoveState() {
  dice = DiceThrowState{};
  walkStep = WalkStepState{};
}
void BoardScene::runPlaceEventOverlay() {}
void BoardScene::runItemUseOverlay() {}
void BoardScene::runGameOverOverlay() {}
void BoardScene::runFinalRankingOverlay() {}
void BoardScene::runRandomEventOverlay() {}
void BoardScene::runBoardCardOverlay() {}
void BoardScene::runTermIntroOverlay() {}
void BoardScene::runDialogueOverlay() {}
void BoardScene::runRewardOverlay() {}
void BoardScene::runExamOverlay() {}
void BoardScene::setCameraTarget(int, int) {}
void BoardScene::centreCameraOn(int) {}
void BoardScene::stepCamera() {}
