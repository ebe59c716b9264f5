// The screens the board hosts, one row of entries each, and the stand-in of the scenes it
// switches to. A screen that is not built would close in its first frame as if its user had
// closed it at once (its flag lowered, its landing marked done, so that the turn goes on); every
// one of them now has its real screen's entries.
#include "game/BoardOverlays.h"

#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "game/BoardCardScene.h"
#include "game/BoardScene.h"
#include "game/FinalRankingScene.h"
#include "game/GameOverScene.h"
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
#include "story/ExamScene.h"

const HostedScreenEntry kHostedScreens[kHostedScreenCount] = {
    /* kHostedPlaceEvent   */ {updatePlaceEventOverlay, placeEventAssetsLoaded,
                               releasePlaceEventOverlay},
    /* kHostedItemUse      */ hostedEntry<g_itemUseScene>(),
    /* kHostedGameOver     */ hostedEntry<g_gameOverScene>(),
    /* kHostedFinalRanking */ hostedEntry<g_finalRankingScene>(),
    /* kHostedRandomEvent  */ {updateRandomEventOverlay, randomEventAssetsLoaded,
                               releaseRandomEventOverlay},
    /* kHostedBoardCard    */ hostedEntry<g_boardCardScene>(),
    /* kHostedTermIntro    */ {updateTermIntroOverlay, termIntroAssetsLoaded, releaseTermIntro},
    /* kHostedDialogue     */ {updateDialogueOverlay, dialogueAssetsLoaded, releaseDialogue},
    /* kHostedReward       */ hostedEntry<g_rewardScene>(),
    /* kHostedExam         */ hostedEntry<g_examScene>(),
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
