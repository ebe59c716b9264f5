// A battle for tests: a headless display and sound device, the battle's pictures (tiny, with the
// frame counts the game relies on) and sounds in a temporary Data folder, a fresh game state,
// the board's entry fields written as a meeting writes them, and frames run by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "battle/BattleScene.h"
#include "engine/App.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "engine/TimerSet.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/BattleKit.h"
#include "tools/datakit/SoundKit.h"

class BattleTest : public HeadlessTest {
 protected:
  // The fighters whose pictures the tests have: every school on the left, every player.
  static datakit::BattleKitOptions kitOptions() {
    datakit::BattleKitOptions o;
    o.leftFighters = {1, 2, 3, 4, 5, 9, 11, 13, 15, 17};
    o.rightFighters = {1, 2, 3, 4};
    o.tiny = true;
    return o;
  }

  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    ASSERT_EQ(g_soundDevice.init(), 1);
    clearSoundSlots();
    ASSERT_TRUE(datakit::writeBattleKit(root.path().string(), kitOptions()));
    ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
    resetCharacterRecords();
    resetGameProgress();
    resetBattleScene();
    for (int t = 0; t < kTimerCount; ++t) g_timers.reset(t);
    for (int* word : {&g_keyLButton, &g_keyRButton, &g_keyEscape, &g_keyDebugGate, &g_keyQ, &g_keyT}) {
      *word = kKeyIdle;
    }
    g_titleScene.term = 1;
    g_titleScene.soundOn = 1;
    g_titleScene.musicOn = 0;
    g_screenZoom.width = 0;
    g_screenZoom.height = 0;
    g_sceneManager.currentSceneId = kBattle;
    host.setTick(1000);
    g_frameTick = host.tickMs();
  }

  void TearDown() override {
    setRandomState(1);
    resetBattleScene();
    clearSoundSlots();
    g_sceneManager.currentSceneId = kIntroMovie;
    g_display.releaseAll();
    HeadlessTest::TearDown();
  }

  // The entry fields of a meeting (the human on the right) with the landing running.
  void meeting(int left, int right, int leftControl = kComputerControl) {
    g_battleScene.leftFighter = left;
    g_battleScene.rightFighter = right;
    g_battleScene.leftControl = leftControl;
    g_battleScene.rightControl = kPlayerControl;
    g_battleScene.leftWeaponKind = ManData[left].weaponKind;
    g_battleScene.rightWeaponKind = ManData[right].weaponKind;
    g_encounterPhase = kPhaseRunning;
    g_roundLimit = kMeetingRoundLimit;
  }

  // One frame of the battle as the dispatcher runs it, then the clock moves on.
  void frame(uint32_t ms = 16) {
    g_frameTick = host.tickMs();
    g_battleScene.update(1, kBoard);
    host.advance(ms);
  }

  // Loads the battle and runs its opening out; the bars stand at the fighters' values, so that
  // the first frame after this one is the first in which a side may act.
  void openFight() {
    frame(5001);
    BattleScene& b = g_battleScene;
    b.leftAngerBar += b.leftAngerBarPending;
    b.rightAngerBar += b.rightAngerBarPending;
    b.leftHpBar += b.leftHpBarPending;
    b.rightHpBar += b.rightHpBarPending;
    b.leftAngerBarPending = b.rightAngerBarPending = b.leftHpBarPending = b.rightHpBarPending = 0;
  }

  // Starts an attack of the side whose turn it is, as its panel or the computer would.
  static void startAttack(int side, bool special, int level = 1) {
    BattleScene& b = g_battleScene;
    if (side == kLeftSide) {
      b.leftCommand = special ? BattleCommand::kSpecialList : BattleCommand::kBasicAttack;
      (special ? b.leftSpecialRunning : b.leftAttackRunning) = 1;
      b.leftMoveLevel = special ? level : 1;
    } else {
      b.rightCommand = special ? BattleCommand::kSpecialList : BattleCommand::kBasicAttack;
      (special ? b.rightSpecialRunning : b.rightAttackRunning) = 1;
      b.rightMoveLevel = special ? level : 1;
    }
  }

  // Points strictly inside the buttons of the panels and the lists.
  struct Point {
    int x;
    int y;
  };
  static constexpr Point kRightPass{160, 440};
  static constexpr Point kRightItems{215, 440};
  static constexpr Point kRightSpecials{270, 440};
  static constexpr Point kRightAttack{325, 440};
  static constexpr Point kLeftPass{315, 35};
  static constexpr Point kLeftItems{369, 35};
  static constexpr Point kLeftSpecials{423, 35};
  static constexpr Point kLeftAttack{477, 35};
  static constexpr Point kScrollForward{347, 314};
  static constexpr Point kScrollBack{373, 314};
  // Row 1-6 of the open list.
  static Point listRow(int row) {
    constexpr int kRowY[6] = {130, 159, 190, 219, 248, 277};
    return Point{320, kRowY[row - 1] + 11};
  }

  // One frame with the left button pressed at p (a fresh press where the battle polls it),
  // let go for the next frame.
  void clickFrame(Point p, uint32_t ms = 16) {
    g_mouseX = p.x;
    g_mouseY = p.y;
    holdKeys({platform::Key::MouseLeft});
    frame(ms);
    releaseKeys({platform::Key::MouseLeft});
  }
  // A click at p and the frames until its press has acted (or was dropped), at least two, so
  // that the button's word is idle again (released, then idle) for the next click.
  void click(Point p) {
    clickFrame(p);
    int n = 0;
    do {
      frame();
    } while (++n < 40 && (n < 2 || g_battleScene.buttonFeedback.pressing != nullptr));
  }

  // What the players do in playFrame: the button each player side clicks once it may act
  // (the left one only when it is a player).
  Point rightPlays = kRightPass;
  Point leftPlays = kLeftPass;

  // One frame in which a player side that may act, with no press under way, clicks its button.
  void playFrame(uint32_t ms = 16) {
    const BattleScene& b = g_battleScene;
    const bool idle = b.buttonFeedback.pressing == nullptr;
    if (idle && b.sideMayAct(kRightSide)) {
      clickFrame(rightPlays, ms);
    } else if (idle && b.leftControl == kPlayerControl && b.sideMayAct(kLeftSide)) {
      clickFrame(leftPlays, ms);
    } else {
      frame(ms);
    }
  }

  // Frames played until the scene is no longer current (at most limit); returns how many ran.
  int runUntilBoard(int limit) {
    int n = 0;
    while (g_sceneManager.currentSceneId == kBattle && n < limit) {
      playFrame();
      ++n;
    }
    return n;
  }

  // Right Alt and another key held from the next poll on.
  void holdKeys(std::initializer_list<platform::Key> keys) {
    for (platform::Key k : keys) host.pressKey(k);
    host.pumpEvents();
  }
  void releaseKeys(std::initializer_list<platform::Key> keys) {
    for (platform::Key k : keys) host.releaseKey(k);
    host.pumpEvents();
  }

  TempDataRoot root;
};
