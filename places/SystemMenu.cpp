#include "places/SystemMenu.h"

#include "data/MenuTexts.h"
#include "engine/CdAudio.h"
#include "engine/SceneId.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/HostedScreens.h"
#include "game/TitleScene.h"

SystemMenu g_systemMenu;

namespace {

constexpr const char* kPictures[5] = {
    "Data\\05-001\\54-001.Zn",  // the panel
    "Data\\05-001\\54-002.Zn",  // speed 1-3
    "Data\\05-001\\54-003.Zn",  // on and off (music, sound)
    "Data\\05-001\\54-004.Zn",  // slots 1-3 (load, save)
    "Data\\05-001\\54-005.Zn",  // close and quit
};
constexpr int kPanelX = 167;
constexpr int kPanelY = 42;
constexpr int kMessageX = 240;
constexpr int kMessageY = 305;

constexpr menupanel::ButtonPlace kLayout[kSystemButtonCount] = {
    {300, 80, 38, 34, 1, 2, 3},    {346, 80, 38, 34, 4, 5, 6},    {392, 80, 38, 34, 7, 8, 9},
    {325, 123, 38, 34, 1, 2, 3},   {370, 123, 38, 34, 4, 5, 6},   {325, 164, 38, 34, 1, 2, 3},
    {370, 164, 38, 34, 4, 5, 6},   {300, 206, 38, 34, 1, 2, 3},   {346, 206, 38, 34, 4, 5, 6},
    {392, 206, 38, 34, 7, 8, 9},   {300, 250, 38, 34, 1, 2, 3},   {346, 250, 38, 34, 4, 5, 6},
    {392, 250, 38, 34, 7, 8, 9},   {195, 335, 112, 37, 1, 2, 3},  {336, 335, 112, 37, 4, 5, 6},
};
// The buttons drawn from one sheet (its sprite slot), in table order: speed, the switches,
// the slots, close and quit.
struct SheetGroup {
  int sheet;
  int first;
  int count;
};
constexpr SheetGroup kSheetGroups[] = {{1, 0, 3}, {2, 3, 4}, {3, 7, 6}, {4, 13, 2}};
int sheetOf(int button) {
  for (const SheetGroup& g : kSheetGroups) {
    if (button >= g.first && button < g.first + g.count) return g.sheet;
  }
  return 0;
}

// The board's tune of entry 0-2 chosen and started from its beginning.
void startBoardTune(int entry) {
  BoardScene& b = g_boardScene;
  b.musicChoice = entry + 1;
  b.musicChosen = 1;
  BoardMusicTrack& tune = b.musicTracks[entry];
  g_cdAudio.startSceneTrack(1, tune.cdTrack, tune.startTick);
}

}  // namespace

void showLoadedGameOnBoard(int termBefore, int musicBefore) {
  BoardScene& b = g_boardScene;
  const int term = settings::term();
  if (term != termBefore) b.loadTermBoard(term, false);
  b.term = term;
  for (int c = 1; c <= kSheetCharacters; ++c) {
    const int state = ManData[c].S_01;
    b.setAnimationState(c, state >= 1 && state <= kAnimStateCount ? state : kAnimStanding);
  }
  b.resetMoveState();
  b.redrawBackground = 1;
  BoardScene::resetSharedTimers();
  if (settings::musicOn() == 1 && musicBefore != 1) {
    startBoardTune(b.musicChoice >= 1 && b.musicChoice <= 3 ? b.musicChoice - 1 : 0);
  } else if (settings::musicOn() != 1 && musicBefore == 1) {
    g_cdAudio.stop();
  }
}

SystemMenu::SystemMenu() : CommandBarMenu({kPictures, kPanelX, kPanelY, true}) {}

void SystemMenu::layoutButtons() {
  for (int i = 0; i < kSystemButtonCount; ++i) menupanel::placeButton(buttons[i], kLayout[i]);
}

void SystemMenu::finishFrame() {
  if (saveMessageShown && savedSlot >= 1 && savedSlot <= menutexts::kSaveSlots) {
    const GameText& message =
        (saveFailed ? menutexts::kSaveFailed : menutexts::kSaved)[savedSlot - 1];
    g_display.lockSurface(menupanel::kFrame);
    menupanel::printText(kMessageX, kMessageY, message.big5());
    g_display.unlockSurface(menupanel::kFrame);
  }
}

void SystemMenu::runPanel(int surface) {
  int acting = -1;
  for (const SheetGroup& g : kSheetGroups) {
    const ButtonRun run = menupanel::buttonRun(sprites.image(g.sheet), timers, surface);
    const int done = runButtons(buttons + g.first, g.count, feedback, run);
    if (done >= 0) acting = g.first + done;
  }
  // The current choices are lit: speed, music and sound show their hover frame.
  const int speed = settings::gameSpeed();
  const int lit[3] = {speed >= 1 && speed <= 3 ? kSystemSpeed1 + speed - 1 : -1,
                      settings::musicOn() == 1 ? kSystemMusicOn : kSystemMusicOff,
                      settings::soundOn() == 1 ? kSystemSoundOn : kSystemSoundOff};
  g_display.lockSurface(surface);
  for (int i : lit) {
    if (i < 0 || buttons[i].pressState != ButtonPressState::kIdle) continue;
    SpriteSet::draw(buttons[i].hoverFrame, buttons[i].x, buttons[i].y, kSpriteKeyed,
                    sprites.image(sheetOf(i)), g_lockedPixels);
  }
  g_display.unlockSurface(surface);
  if (acting >= 0) act(acting);
}

void SystemMenu::act(int button) {
  BoardScene& board = g_boardScene;
  if (button >= kSystemSpeed1 && button < kSystemSpeed1 + 3) {
    settings::gameSpeed() = button - kSystemSpeed1 + 1;
  } else if (button == kSystemMusicOn) {
    // Started again also when it plays already. The board's tune becomes its first one, the
    // track that plays now, so that the board plays it again once it has run out.
    settings::musicOn() = 1;
    startBoardTune(0);
  } else if (button == kSystemMusicOff) {
    settings::musicOn() = 0;
    g_cdAudio.stop();
  } else if (button == kSystemSoundOn || button == kSystemSoundOff) {
    settings::soundOn() = button == kSystemSoundOn ? 1 : 0;
  } else if (button >= kSystemLoad1 && button < kSystemLoad1 + 3) {
    const int termBefore = board.term;
    const int musicBefore = settings::musicOn();
    const int loaded = g_titleScene.loadGame(button - kSystemLoad1 + 1);
    // The menu closes whether or not the file could be read.
    board.openMenu = kBoardMenuNone;
    saveMessageShown = 0;
    if (loaded == 1) {
      showLoadedGameOnBoard(termBefore, musicBefore);
    } else {
      BoardScene::playSound(kSoundRefusal);
    }
  } else if (button >= kSystemSave1 && button < kSystemSave1 + 3) {
    savedSlot = button - kSystemSave1 + 1;
    saveFailed = g_titleScene.saveGame(savedSlot) == 1 ? 0 : 1;
    saveMessageShown = 1;
  } else if (button == kSystemClose || button == kSystemQuit) {
    board.openMenu = kBoardMenuNone;
    saveMessageShown = 0;
    if (button == kSystemQuit) {
      // The board shows its frame for its leave delay, then the closing movie.
      board.nextSceneId = kQuit;
      g_cdAudio.stop();
    }
  }
}

// The board hosts the system menu inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedSystemMenu, hostedEntry<g_systemMenu>());
}  // namespace
