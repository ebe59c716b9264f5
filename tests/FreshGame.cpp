/*
 * Puts the program's global objects and variables back to their starting values inside a running
 * process, so that one test leaves nothing behind for the next. It works in three passes:
 * resources are released through the old objects, the objects are then destroyed and constructed
 * again in place, and last the plain globals, tables and board arrays are refilled. The order
 * matters, because a rebuilt object no longer knows what it had loaded.
 */
#include "tests/FreshGame.h"

#include <memory>

#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/CursorOverlay.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/MoviePlayer.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "engine/TimerSet.h"
#include "battle/BattleScene.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/FinalRankingScene.h"
#include "game/GameOverScene.h"
#include "game/GameState.h"
#include "game/ItemTable.h"
#include "game/MovieScene.h"
#include "game/RandomEventScene.h"
#include "game/RewardScene.h"
#include "game/TermIntroScene.h"
#include "game/TitleScene.h"
#include "places/EquipMenu.h"
#include "places/ItemMenu.h"
#include "places/ItemUseScene.h"
#include "places/PlaceEventScene.h"
#include "places/ShopScene.h"
#include "places/StatusMenu.h"
#include "places/SystemMenu.h"
#include "story/DialogueScene.h"
#include "story/ExamScene.h"

namespace freshgame {

// An engine or scene object rebuilt as its constructor makes it, once it holds nothing.
template <class T>
void rebuild(T& object) {
  // The new object takes the same storage, so the global keeps its address and its members return
  // to their initial values. Statics and separate globals are not touched.
  std::destroy_at(&object);
  std::construct_at(&object);
}

// A key missing from this list would keep its last polled state into the next test.
inline void resetKeyWords() {
  for (int* w : {&g_keyLButton, &g_keyRButton, &g_keyEscape, &g_keyLeft, &g_keyUp, &g_keyRight,
                 &g_keyDown, &g_keyDebugGate, &g_key0, &g_key1, &g_key2, &g_key3, &g_key4,
                 &g_key5, &g_key6, &g_key7, &g_key8, &g_key9, &g_keyA, &g_keyB, &g_keyC,
                 &g_keyE, &g_keyG, &g_keyH, &g_keyI, &g_keyJ, &g_keyK, &g_keyL, &g_keyM,
                 &g_keyN, &g_keyO, &g_keyP, &g_keyQ, &g_keyR, &g_keyS, &g_keyT, &g_keyU,
                 &g_keyV, &g_keyW, &g_keyX, &g_keyY, &g_keyZ, &g_keyF1, &g_keyF2, &g_keyF3,
                 &g_keyF4, &g_keyF5, &g_keyF6}) {
    *w = kKeyIdle;
  }
}

}  // namespace freshgame

// The training games and the rules scroll (their own file: their headers and the battle's name
// the same constants).
void resetTrainingScenes();

void startFreshGame() {
  using freshgame::rebuild;
  // What holds resources lets them go first (with or without a host).
  g_moviePlayer.close();
  g_cdAudio.close();
  g_cdAudio.yieldVoiceToMovie(false);
  if (g_cursor.state != 0) g_cursor.unload();
  // Runs while the scenes and the scene manager still hold their old state, which tells them what
  // to release; the training games rebuilt near the end depend on it too.
  g_sceneManager.releaseLoadedScenes();
  clearSoundSlots();
  g_display.releaseAll();

  rebuild(g_boardScene);
  rebuild(g_titleScene);
  rebuild(g_movieScene);
  rebuild(g_battleScene);
  rebuild(g_rewardScene);
  rebuild(g_randomEventScene);
  rebuild(g_placeEventScene);
  // These stand outside the scene object, so rebuilding it does not reach them.
  g_placeOutcome = 0;
  g_placeOutcomeApplied = 0;
  g_placeRandomItem = 0;
  rebuild(g_shopScene);
  g_shopShortOfMoney = 0;
  rebuild(g_itemUseScene);
  rebuild(g_statusMenu);
  rebuild(g_itemMenu);
  rebuild(g_equipMenu);
  rebuild(g_systemMenu);
  rebuild(g_termIntroScene);
  rebuild(g_dialogueScene);
  // Starts at 1, not 0, as does the cursor frame below.
  g_openingStep = 1;
  rebuild(g_examScene);
  rebuild(g_gameOverScene);
  rebuild(g_finalRankingScene);
  rebuild(g_moviePlayer);
  rebuild(g_cdAudio);
  rebuild(g_cursor);
  g_cursorFrame = 1;
  rebuild(g_screenZoom);
  rebuild(g_sceneManager);
  rebuild(g_soundDevice);
  rebuild(g_display);
  // A static member survives the rebuild of the display, so a layout chosen by an earlier test is
  // undone here.
  Display::requestedLayout = platform::Layout::Rgb565;
  g_lockedPixels = nullptr;
  g_lockedPitch = 0;
  g_timers.resetAll();
  freshgame::resetKeyWords();
  // A fixed state makes the random draws repeat from one fresh game to the next.
  setRandomState(1);
  resetShell();

  resetCharacterRecords();
  resetGameProgress();
  resetItemTable();
  for (int n = 0; n < kSquareRecordCount; ++n) g_boardSquares[n] = geometrySquare(n);
  // The bound is inclusive: both arrays need kViewSlotCount + 1 entries, unlike the squares above,
  // which stop one short of their count.
  for (int s = 0; s <= kViewSlotCount; ++s) {
    g_boardView[s] = BoardSquare{};
    g_screenSlots[s] = screenSlotTemplate(s);
  }
  g_mapLayerCount = 0;
  // Clears the whole array, including entries beyond the layer count in use.
  for (MapLayer& layer : g_mapLayers) layer = MapLayer{};
  g_boardCamera = BoardCamera{};
  rebuild(g_boardMap);
  resetTrainingScenes();
  datapath::clearCache();
}
