// The reward box: a text box along the bottom of the board with the portrait, the name and the
// level of a character and the experience and money of the pending reward notice. The board
// raises it (BoardScene::rewardOpen) once its zoom-in is complete and a notice is pending: after
// a battle the fighter who was paid, after a training game its player, after a level-up the
// character who rose. It closes by itself after 2500 ms or at a left click with the closing
// sound; the plain board shows for 2000 ms, then the flag goes down and the notice's amounts are
// cleared.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

// The box's own page surface and sound slot, so that another overlay that is up at the same
// time (the term-start notice, a conversation) never frees what this one draws with.
constexpr int kRewardPageSurface = 12;
constexpr int kRewardSound = 9;

// Global timers of the box: the close (2500 ms), the continue icon (100 ms a frame), the
// portrait (1000 ms a frame).
constexpr int kRewardCloseTimer = 7;
constexpr int kRewardIconTimer = 4;
constexpr int kRewardPortraitTimer = 6;
constexpr int kRewardShownMs = 2500;
constexpr int kRewardIconFrameMs = 100;
constexpr int kRewardPortraitFrameMs = 1000;

class RewardScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int character = 0;  // CharacterId 1-20 the box is about
  // The two animation counters keep their values from one box to the next.
  int iconFrame = 1;      // 1-4
  int portraitFrame = 1;  // 1-2
  int soundCreated = 0;
  TimerSet timers;    // timer 1: the plain board after the box
  SpriteSet sprites;  // 1 continue icon, 11 portrait, 13 text box

  // The board's call while rewardOpen is set, with the character and 4.
  void update(int character, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput();
  void draw();
  void drawBox();
  void updateLeaving();
  void handleClosingKeys() {}

  // The box as the program starts: nothing held, both counters at 1.
  void resetForNewRun();
};

extern RewardScene g_rewardScene;
