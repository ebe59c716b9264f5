// The battle: a turn-based duel of two fighters. The board writes the entry fields below before it
// switches to scene 15.
#pragma once

enum FighterControl : int {
  kComputerControl = 1,
  kPlayerControl = 2,
};

class BattleScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;

  // What the board hands the battle: the two fighters, who drives each, their weapon kinds.
  int leftFighter = 0;
  int rightFighter = 0;
  int leftControl = kComputerControl;
  int rightControl = kPlayerControl;
  int leftWeaponKind = 0;
  int rightWeaponKind = 0;
};

extern BattleScene g_battleScene;
