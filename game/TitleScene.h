// The title scene: the title picture with its main menu, the story page, the free page and the
// options page. A mode page starts a new game or loads a saved one; both lead to the board.
// Quit leads to the closing movie. The title is entered once per run.
//
// The scene object also holds the game settings, which live for the whole run (independent of
// the scene's resources) and which every other scene reads and writes here.
#pragma once

#include <string>

#include "data/Texts.h"
#include "engine/DataPath.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"

enum GameMode : int { kStoryMode = 1, kFreeMode = 2 };

// What the title's next frame does (TitleScene::page).
enum TitlePage : int {
  kTitleOpening = 1,
  kTitleMainMenu = 2,
  kStoryPageOpening = 3,
  kStoryPage = 4,
  kFreePageOpening = 5,
  kFreePage = 6,
  kOptionsPageOpening = 7,
  kOptionsPage = 8,
  kTitleQuit = 9,
};

// The button table that takes left clicks (TitleScene::buttonGroup).
enum TitleButtonGroup : int {
  kTitleButtonsNotLaidOut = 0,
  kTitleMainButtons = 1,
  kTitleStoryButtons = 2,
  kTitleFreeButtons = 3,
  kTitleOptionButtons = 4,
};

// Buttons of the tables, by index.
constexpr int kMainStory = 0;
constexpr int kMainFree = 1;
constexpr int kMainOptions = 2;
constexpr int kMainQuit = 3;
constexpr int kStoryCharacter = 0;
constexpr int kStoryStart = 1;
constexpr int kStoryBack = 2;
constexpr int kStoryLoad1 = 3;  // 3, 4, 5: load slots 1-3
constexpr int kFreeToggle = 0;
constexpr int kFreeNextPlayer = 1;
constexpr int kFreeStart = 2;
constexpr int kFreeBack = 3;
constexpr int kFreeLoad1 = 4;  // 4, 5, 6: load slots 1-3
constexpr int kOptionSpeed1 = 0;  // 0, 1, 2: speed 1-3
constexpr int kOptionMusicOn = 3;
constexpr int kOptionMusicOff = 4;
constexpr int kOptionSoundOn = 5;
constexpr int kOptionSoundOff = 6;

constexpr int kTitleMainButtonCount = 4;
constexpr int kTitleStoryButtonCount = 6;
constexpr int kTitleFreeButtonCount = 7;
constexpr int kTitleOptionButtonCount = 7;

// The title's sound slots: both hold "Data\Wav\C29.Wav".
constexpr int kTitleClickSound = 0;
constexpr int kTitleCancelSound = 1;

class TitleScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int nextSceneId = 0;  // 0 stay, 4 after a start or a load, -1 after quit
  int cdTrack = 2;
  int lengthSeconds = 135;
  unsigned startTick = 0;  // frame tick of the last start of the track
  int page = kTitleOpening;
  int buttonGroup = kTitleButtonsNotLaidOut;
  TimerSet timers;  // timer 1 the leaving step, timer 2 the press feedback

  // The game settings.
  int selectedCharacter = 3;                 // player shown on the mode pages, 1-4
  int computerControlled[4] = {1, 1, 1, 1};  // the free page's control toggles, players 1-4
  int gameSpeed = 1;                         // 1-3, index into g_stepPeriodMs (1 is the fastest)
  int musicOn = 1;
  int soundOn = 1;
  int gameMode = kStoryMode;
  int term = 1;  // current term 1-3

  SpriteSet sprites;
  UiButton mainMenuButtons[kTitleMainButtonCount] = {};
  UiButton storyButtons[kTitleStoryButtonCount] = {};
  UiButton freeButtons[kTitleFreeButtonCount] = {};
  UiButton optionButtons[kTitleOptionButtonCount] = {};
  // Shown on the mode page after one of its loads found nothing to load, until the next click
  // (or the page is left); null when there is none.
  const GameText* loadMessage = nullptr;

  // The per-frame entry while the title is current; the argument is not used.
  void update(int unused);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void layoutButtons();
  void handleInput();
  void draw();
  void updateLeaving();

  // Save slots 1-3 of the current game mode (the files "Data\1-001.Dat" to "Data\2-003.Dat").
  // 1 on success; 0 changes nothing (an old file and the game state stay as they were). A
  // failed load says in *result whether the file was missing or unusable, and in *why why.
  int saveGame(int slot);
  int loadGame(int slot, datapath::ReadResult* result = nullptr, std::string* why = nullptr);

 private:
  void handleClick();
  void handleCancel();
  void leavePage(UiButton* buttons, int count);
  void drawTitlePicture();
  void drawMainMenu();
  void openPage(int panelSlot);
  void drawModePage(bool freePage);
  void runModePageAction(bool freePage, int button);
  void refuseLoad(bool freePage, int slot, datapath::ReadResult result, const std::string& why);
  void drawOptionsPage();
  void applyOption(int button);
  void drawButton(const UiButton& b, int frame, int slot);
  void playTitleSound(int soundSlot);
  void startMusic();
};

extern TitleScene g_titleScene;
