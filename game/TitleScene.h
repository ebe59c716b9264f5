// The title scene: the title picture with its main menu, the story page, the free page and the
// options page. The scene object also holds the game settings, which live for the whole run
// (independent of the scene's resources) and which every other scene reads and writes here.
#pragma once

#include "engine/TimerSet.h"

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

class TitleScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int nextSceneId = 0;  // 0 stay, 4 after a start or a load, -1 after quit
  int cdTrack = 2;
  int lengthSeconds = 135;
  unsigned startTick = 0;
  int page = kTitleOpening;
  int buttonGroup = 0;  // 0 not laid out, 1 main menu, 2 story, 3 free, 4 options
  TimerSet timers;      // timer 1 the leaving step, timer 2 the press feedback

  // The game settings.
  int selectedCharacter = 3;                   // player shown on the mode pages, 1-4
  int computerControlled[4] = {1, 1, 1, 1};    // free page's control toggles, players 1-4
  int gameSpeed = 1;                           // 1-3, index into g_stepPeriodMs (1 fastest)
  int musicOn = 1;
  int soundOn = 1;
  int gameMode = kStoryMode;
  int term = 1;                                // current term 1-3

  void update(int unused);
  void release();

  // Save slots 1-3 of the current game mode. 1 on success, 0 otherwise.
  int saveGame(int slot);
  int loadGame(int slot);
};

extern TitleScene g_titleScene;
