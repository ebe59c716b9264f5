// The game-over picture: a story exam that the examiner won ends the game. One full-screen
// picture shows over the board for 8 seconds (Right Alt + Q ends it early), the board picture
// for one second more, then the closing movie ends the program. The battle raises
// BoardScene::gameOverOpen before it returns to the board, and the board runs the overlay while
// the flag is up; the flag pauses the board's own frame, so no turn goes on under the picture.
// When the picture leaves, the board is composed once as it stands then (its frame from before
// the exam introduction is long out of date) for the last second.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

// The overlay's own page surface, so that no other overlay frees what it draws on.
constexpr int kGameOverPageSurface = 14;

constexpr const char* kGameOverPicturePath = "Data\\10-001\\001.Zy";
// The picture shows until global timer 2 passes this.
constexpr int kGameOverShowMs = 8000;
constexpr int kGameOverTimer = 2;

class GameOverScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  // The picture is drawn into the page once, on the first frame after a load.
  int drawPending = 1;
  TimerSet timers;  // timer 1: the second of board picture before the closing movie
  SpriteSet sprites;

  // The board calls it with 1 and 4 (the board) while the flag is up; the first argument is
  // not used, and the game over leads to the closing movie whatever the second says.
  void update(int unused, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput();
  void draw();
  void updateLeaving();
  void handleClosingKeys() {}
};

extern GameOverScene g_gameOverScene;
