#include "game/BoardScene.h"

BoardScene g_boardScene;

namespace {
// Until the title scene holds the settings.
int s_gameSpeed = 1;
int s_musicOn = 1;
int s_soundOn = 1;
int s_gameMode = kGameModeStory;
int s_term = 1;
}  // namespace

namespace settings {
int& gameSpeed() { return s_gameSpeed; }
int& musicOn() { return s_musicOn; }
int& soundOn() { return s_soundOn; }
int& gameMode() { return s_gameMode; }
int& term() { return s_term; }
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
