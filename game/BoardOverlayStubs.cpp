// The screens the board hosts and the scenes it switches to, as far as the game has them. A
// screen that is not built yet closes in its first frame as if its user had closed it at once:
// its flag is lowered and the landing it belongs to is marked done, so that the turn goes on.
// Each row gives way to the real screen's entries once that screen exists.
#include "game/BoardOverlays.h"

#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "game/BoardCardScene.h"
#include "game/BoardScene.h"
#include "game/GameState.h"
#include "game/HostedEntry.h"
#include "game/RandomEventScene.h"
#include "game/RewardScene.h"
#include "game/TermIntroScene.h"
#include "places/EquipMenu.h"
#include "places/ItemMenu.h"
#include "places/ItemUseScene.h"
#include "places/PlaceEventScene.h"
#include "places/StatusMenu.h"
#include "places/SystemMenu.h"
#include "story/DialogueScene.h"

namespace {

int nothingLoaded() { return 0; }
void nothingToRelease() {}

BoardScene& board() { return g_boardScene; }

// The game-over picture and the final ranking end the game: the closing movie follows.
void gameOverClosed(int, int, int) {
  board().gameOverOpen = 0;
  g_sceneManager.currentSceneId = kClosingMovie;
}

void finalRankingClosed(int, int, int) {
  board().finalRankingOpen = 0;
  g_sceneManager.currentSceneId = kClosingMovie;
}

// The exam introduction's last page asks for the exam battle of its term.
void examIntroClosed(int forTerm, int, int) {
  board().examIntroOpen = 0;
  g_examPending = forTerm;
}

}  // namespace

const HostedScreenEntry kHostedScreens[kHostedScreenCount] = {
    /* kHostedPlaceEvent   */ {updatePlaceEventOverlay, placeEventAssetsLoaded,
                               releasePlaceEventOverlay},
    /* kHostedItemUse      */ hostedEntry<g_itemUseScene>(),
    /* kHostedGameOver     */ {gameOverClosed, nothingLoaded, nothingToRelease},
    /* kHostedFinalRanking */ {finalRankingClosed, nothingLoaded, nothingToRelease},
    /* kHostedRandomEvent  */ {updateRandomEventOverlay, randomEventAssetsLoaded,
                               releaseRandomEventOverlay},
    /* kHostedBoardCard    */ hostedEntry<g_boardCardScene>(),
    /* kHostedTermIntro    */ {updateTermIntroOverlay, termIntroAssetsLoaded, releaseTermIntro},
    /* kHostedDialogue     */ {updateDialogueOverlay, dialogueAssetsLoaded, releaseDialogue},
    /* kHostedReward       */ hostedEntry<g_rewardScene>(),
    /* kHostedExam         */ {examIntroClosed, nothingLoaded, nothingToRelease},
    /* kHostedStatusMenu   */ hostedEntry<g_statusMenu>(),
    /* kHostedItemMenu     */ hostedEntry<g_itemMenu>(),
    /* kHostedEquipMenu    */ hostedEntry<g_equipMenu>(),
    /* kHostedSystemMenu   */ hostedEntry<g_systemMenu>(),
};

// Every scene the board switches to is built: no id has a stand-in any more.
bool runSceneNotBuilt(int) { return false; }

namespace {
// Until a scene the board switches to exists, its id runs the stand-in above.
const bool kFallbackSet = setSceneFallback(runSceneNotBuilt);
}  // namespace
