// The term-start notice of story mode: a short animation unrolls a panel over the board, on
// which the term's title and six lines of rules appear; a left click puts it away, and the
// plain board shows for 2000 ms before the overlay lowers the board's flag and releases itself.
// The board raises it when a story term starts and runs it while BoardScene::termIntroOpen is
// set.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

// The notice's own page surface and sound slot, so that another overlay that is up at the same
// time (the conversation, the reward box) never frees what this one draws with.
constexpr int kTermIntroPageSurface = 10;
constexpr int kTermIntroSound = 7;

constexpr int kTermIntroAnimationFrames = 28;
constexpr int kTermIntroLeavePauseMs = 2000;
// Where the texts go: the title, then the six lines 30 px apart, all at x 210.
constexpr int kTermIntroTextX = 210;
constexpr int kTermIntroTitleY = 137;
constexpr int kTermIntroFirstLineY = 167;
constexpr int kTermIntroLineSpacing = 30;

class TermIntroScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int term = 0;            // the board's current term
  int animationFrame = 1;  // the frame to draw next; kept from one notice to the next
  int soundCreated = 0;
  TimerSet timers;    // timer 1: the leaving pause
  SpriteSet sprites;  // slot 0: the opening animation

  void update(int term, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput();
  void draw();
  void drawIntro();
  void updateLeaving();
  void handleClosingKeys() {}

  // The notice as the program starts: nothing held, the animation at its first frame.
  void resetForNewRun();
};

extern TermIntroScene g_termIntroScene;
