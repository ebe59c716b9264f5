// The screens the board hosts and the scenes it switches to, as far as the game has them. A
// screen that is not built yet closes in its first frame as if its user had closed it at once:
// its flag is lowered and the landing it belongs to is marked done, so that the turn goes on.
// Each row gives way to the real screen's entries once that screen exists.
#include "game/BoardOverlays.h"

#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "game/BoardScene.h"
#include "game/FinalRankingScene.h"
#include "game/GameOverScene.h"
#include "game/GameState.h"
#include "game/RandomEventScene.h"
#include "game/TermIntroScene.h"
#include "places/PlaceEventScene.h"
#include "story/DialogueScene.h"
#include "story/ExamScene.h"

namespace {

int nothingLoaded() { return 0; }
void nothingToRelease() {}

// A landing that is showing its outcome is over.
void finishLanding(int& phase) {
  if (phase == kPhaseRunning) phase = kPhaseDone;
}

BoardScene& board() { return g_boardScene; }

void itemUseClosed(int, int, int) { board().itemUseOpen = 0; }

void boardCardClosed(int, int, int) {
  board().boardCardOpen = 0;
  finishLanding(g_cardPhase);
}

void rewardClosed(int, int, int) {
  board().rewardOpen = 0;
  g_rewardExperience = 0;
  g_rewardMoney = 0;
}

void menuClosed(int, int, int) { board().openMenu = kBoardMenuNone; }

}  // namespace

const HostedScreenEntry kHostedScreens[kHostedScreenCount] = {
    /* kHostedPlaceEvent   */ {updatePlaceEventOverlay, placeEventAssetsLoaded,
                               releasePlaceEventOverlay},
    /* kHostedItemUse      */ {itemUseClosed, nothingLoaded, nothingToRelease},
    /* kHostedGameOver     */ {updateGameOverOverlay, gameOverAssetsLoaded, releaseGameOver},
    /* kHostedFinalRanking */ {updateFinalRankingOverlay, finalRankingAssetsLoaded,
                               releaseFinalRanking},
    /* kHostedRandomEvent  */ {updateRandomEventOverlay, randomEventAssetsLoaded,
                               releaseRandomEventOverlay},
    /* kHostedBoardCard    */ {boardCardClosed, nothingLoaded, nothingToRelease},
    /* kHostedTermIntro    */ {updateTermIntroOverlay, termIntroAssetsLoaded, releaseTermIntro},
    /* kHostedDialogue     */ {updateDialogueOverlay, dialogueAssetsLoaded, releaseDialogue},
    /* kHostedReward       */ {rewardClosed, nothingLoaded, nothingToRelease},
    /* kHostedExam         */ {updateExamOverlay, examAssetsLoaded, releaseExam},
    /* kHostedStatusMenu   */ {menuClosed, nothingLoaded, nothingToRelease},
    /* kHostedItemMenu     */ {menuClosed, nothingLoaded, nothingToRelease},
    /* kHostedEquipMenu    */ {menuClosed, nothingLoaded, nothingToRelease},
    /* kHostedSystemMenu   */ {menuClosed, nothingLoaded, nothingToRelease},
};

bool runSceneNotBuilt(int sceneId) {
  switch (sceneId) {
    case kRhythmGame:
    case kMazeGame:
      // A training game ends the landing that started it: a plain square or a training place.
      finishLanding(g_plainSquarePhase);
      finishLanding(g_placePhase);
      break;
    default:
      return false;
  }
  g_sceneManager.currentSceneId = kBoard;
  return true;
}

namespace {
// Until a scene the board switches to exists, its id runs the stand-in above.
const bool kFallbackSet = setSceneFallback(runSceneNotBuilt);
}  // namespace
