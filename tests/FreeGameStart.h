// The whole program begun on the headless host at the board of a new free game whose four
// players are all computer-controlled, music off: the game then plays on by itself, frame after
// frame, for tests that need a game under way.
#pragma once

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/TimerSet.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"

inline void startFreeGameOfComputers() {
  // A new game starts from the initial records and globals and a fresh clock, on a screen
  // opened on this host, whatever an earlier test left.
  resetCharacterRecords();
  resetGameProgress();
  g_timers.resetAll();
  g_display.releaseAll();
  ASSERT_EQ(initInstance(), 1);
  g_titleScene.gameMode = kFreeMode;
  g_titleScene.term = 1;
  g_titleScene.musicOn = 0;
  for (int p = 1; p <= 4; ++p) ManData[p].S_00 = 0;
  g_sceneManager.currentSceneId = kBoard;
}
