#include "places/SystemMenu.h"

#include "data/MenuTexts.h"
#include "engine/CdAudio.h"
#include "engine/SceneId.h"
#include "engine/ScreenZoom.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/TitleScene.h"
#include "places/MenuPanel.h"

SystemMenu g_systemMenu;

namespace {

constexpr const char* kPictures[5] = {
    "Data\\05-001\\54-001.Zn",  // the panel
    "Data\\05-001\\54-002.Zn",  // speed 1-3
    "Data\\05-001\\54-003.Zn",  // on and off (music, sound)
    "Data\\05-001\\54-004.Zn",  // slots 1-3 (load, save)
    "Data\\05-001\\54-005.Zn",  // close and quit
};
constexpr int kPanelSlot = 0;
constexpr int kPanelX = 167;
constexpr int kPanelY = 42;
constexpr int kMessageX = 240;
constexpr int kMessageY = 305;

struct SystemButton {
  int x;
  int y;
  int width;
  int height;
  int firstFrame;  // normal; hover and pressed follow
  int sheet;       // sprite slot
};
constexpr SystemButton kLayout[kSystemButtonCount] = {
    {300, 80, 38, 34, 1, 1},   {346, 80, 38, 34, 4, 1},   {392, 80, 38, 34, 7, 1},
    {325, 123, 38, 34, 1, 2},  {370, 123, 38, 34, 4, 2},  {325, 164, 38, 34, 1, 2},
    {370, 164, 38, 34, 4, 2},  {300, 206, 38, 34, 1, 3},  {346, 206, 38, 34, 4, 3},
    {392, 206, 38, 34, 7, 3},  {300, 250, 38, 34, 1, 3},  {346, 250, 38, 34, 4, 3},
    {392, 250, 38, 34, 7, 3},  {195, 335, 112, 37, 1, 4}, {336, 335, 112, 37, 4, 4},
};
// The buttons drawn from one sheet, in table order.
struct SheetGroup {
  int first;
  int count;
};
constexpr SheetGroup kSheetGroups[] = {{0, 3}, {3, 4}, {7, 6}, {13, 2}};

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

void SystemMenu::update(int, int returnId) {
  returnSceneId = returnId;
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets();
  handleInput();
  draw();
}

void SystemMenu::createSurfaces() {
  menupanel::createSurfaces();
  surfacesReady = 1;
  leaving = 0;
}

void SystemMenu::releaseSurfaces() {
  menupanel::releaseSurfaces();
  redrawBackground = 1;
  surfacesReady = 0;
}

void SystemMenu::loadAssets() {
  for (int slot = 0; slot < 5; ++slot) sprites.load(slot, kPictures[slot]);
  layoutButtons();
  assetsLoaded = 1;
}

void SystemMenu::freeAssets() {
  for (int slot = 0; slot < 5; ++slot) sprites.unload(slot);
  assetsLoaded = 0;
}

void SystemMenu::release() {
  if (surfacesReady) releaseSurfaces();
  if (assetsLoaded) freeAssets();
  leaving = 0;
  for (UiButton& b : buttons) b.pressState = ButtonPressState::kIdle;
  feedback.reset();
  timers.resetAll();
}

void SystemMenu::layoutButtons() {
  for (int i = 0; i < kSystemButtonCount; ++i) {
    const SystemButton& l = kLayout[i];
    UiButton& b = buttons[i];
    b = UiButton{};
    b.x = l.x;
    b.y = l.y;
    b.width = l.width;
    b.height = l.height;
    b.normalFrame = l.firstFrame;
    b.hoverFrame = l.firstFrame + 1;
    b.pressedFrame = l.firstFrame + 2;
  }
  feedback.reset();
}

// No key closes the system menu.
void SystemMenu::handleInput() {}

void SystemMenu::draw() {
  menupanel::composeFrame(redrawBackground, sprites.image(kPanelSlot), kPanelX, kPanelY);
  runPanel(menupanel::kFrame);
  menupanel::pollLeftButton();
  if (saveMessageShown && savedSlot >= 1 && savedSlot <= menutexts::kSaveSlots) {
    const GameText& message =
        (saveFailed ? menutexts::kSaveFailed : menutexts::kSaved)[savedSlot - 1];
    g_display.lockSurface(menupanel::kFrame);
    menupanel::printText(kMessageX, kMessageY, message.big5());
    g_display.unlockSurface(menupanel::kFrame);
  }
  g_screenZoom.zoomInStep(0, 0, g_screenWidth, g_screenHeight, menupanel::kFrame);
}

void SystemMenu::runPanel(int surface) {
  int acting = -1;
  for (const SheetGroup& g : kSheetGroups) {
    ButtonRun run = menupanel::buttonRun(sprites.image(kLayout[g.first].sheet), timers);
    run.surface = surface;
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
                    sprites.image(kLayout[i].sheet), g_lockedPixels);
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
