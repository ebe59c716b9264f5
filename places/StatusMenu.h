// The status menu, the first of the command bar's menus: the record of the character whose
// turn it is, and four plus buttons that spend its ability points on attack, intelligence,
// speed and strength. It draws over the board's last frame while BoardScene::openMenu is
// kBoardMenuStatus, and closes when the player holds the right button or Esc.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"

constexpr int kStatusPlusButtons = 4;

class StatusMenu {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  TimerSet timers;  // the plus buttons need none: they act at once
  SpriteSet sprites;  // 0 the panel, 1 the plus buttons
  int redrawBackground = 1;
  UiButton buttons[kStatusPlusButtons];
  ButtonFeedback feedback;  // the hover sound's latch

  // The board's call, every frame while the menu is open: (1, 4).
  void update(int entryArgument, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void layoutButtons();
  void handleInput();
  void draw();
  void runPanel(int surface);
};

extern StatusMenu g_statusMenu;

