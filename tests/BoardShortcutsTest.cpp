// The developer's keys and display on the board.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "engine/SceneId.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"

namespace {

using platform::Key;

// Drives the board's developer keys through the headless host: keys() makes one input poll and one
// handleDeveloperKeys() call, and press() builds on it to turn a key into a fresh press with Right
// Alt already held.
class ShortcutTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    g_boardScene.createSurfaces();
    // With slot 0 current and given to kMover, the keys that act on the mover (C, F4) change
    // ManData[6].
    g_turnOrder[0] = kMover;
    g_turnSlot = 0;
    g_termStartState[1] = kFirstTermOpeningRaised;  // a game under way
  }
  void TearDown() override {
    g_display.releaseAll();
    HeadlessTest::TearDown();
  }
  // One input step with these keys down (Right Alt first, unless up).
  void keys(std::initializer_list<Key> down, bool alt = true) {
    // The releases and presses all come before the single poll below, so a key named in two calls
    // running reads as held the second time, not as pressed again.
    for (int k = 0; k < platform::kKeyCount; ++k) host.releaseKey(static_cast<Key>(k));
    if (alt) host.pressKey(Key::RightAlt);
    for (Key k : down) host.pressKey(k);
    host.pumpEvents();
    g_boardScene.handleDeveloperKeys();
  }
  // Right Alt is held from the second poll on.
  void holdAlt() { keys({}); }
  // A fresh press of the key, Right Alt held: every key up for two polls first.
  void press(Key k) {
    // Two polls are needed: the first may read Right Alt as just pressed, and only the second is
    // sure to read it as held. Both also leave k up, so a k still down from an earlier press()
    // counts as new.
    holdAlt();
    holdAlt();
    keys({k});
  }

  static constexpr int kMover = 6;
};

TEST_F(ShortcutTest, WithoutRightAltNoKeyIsPolled) {
  // Starting at 5 makes a leak visible: a T that got through would step the number down to 4.
  g_boardScene.In_Stage_Flag = 5;
  keys({Key::T, Key::Z, Key::Digit9}, false);
  keys({Key::T, Key::Z, Key::Digit9}, false);
  EXPECT_EQ(g_boardScene.In_Stage_Flag, 5);
  EXPECT_EQ(g_keyT, kKeyIdle) << "the key's word was never polled";
  EXPECT_EQ(g_boardScene.gameOverOpen, 0);
  EXPECT_EQ(g_turnSlot, 0);
  // The first poll of Right Alt reads pressed, not held: the keys wait for the next frame.
  keys({Key::T});
  EXPECT_EQ(g_boardScene.In_Stage_Flag, 5);
}

TEST_F(ShortcutTest, SteppingThePlaceEventAndCardNumbers) {
  struct Case {
    Key key;
    int* value;
    int before;
    int after;
  };
  // T steps down and G steps up to a ceiling of 14, but T at 0 goes to 1 instead of below zero.
  int& place = g_boardScene.In_Stage_Flag;
  const Case cases[] = {
      {Key::T, &place, 0, 1},          {Key::T, &place, 1, 0},   {Key::T, &place, 9, 8},
      {Key::G, &place, 13, 14},        {Key::G, &place, 14, 14}, {Key::Y, &MS_Play_07, 0, 1},
      {Key::H, &MS_Play_07, 46, 46},   {Key::H, &MS_Play_07, 3, 4},
      {Key::S, &MS_Play_08, 0, 1},     {Key::X, &MS_Play_08, 7, 7},
  };
  // Several rows share one variable, so each row writes its own start value and does not depend on
  // the row before it.
  for (const Case& c : cases) {
    *c.value = c.before;
    press(c.key);
    EXPECT_EQ(*c.value, c.after) << static_cast<int>(c.key) << " from " << c.before;
    keys({c.key});  // held: no second step
    EXPECT_EQ(*c.value, c.after);
  }
}

TEST_F(ShortcutTest, ZPassesTheTurnAndLeavesTheLandingWordsAndCStopsTheMover) {
  MS_Play_Next = 1;
  g_plainSquarePhase = 1;
  g_landingKind = 2;
  press(Key::Z);
  EXPECT_EQ(g_turnSlot, 1);
  EXPECT_EQ(MS_Play_Next, 0);
  EXPECT_EQ(g_plainSquarePhase, 1);
  EXPECT_EQ(g_landingKind, 2);

  // Z moved the turn on to slot 1; going back to slot 0 makes kMover the mover again for C.
  g_turnSlot = 0;
  ManData[kMover].I_25 = 3;
  ManData[kMover].I_26 = 1;
  ManData[kMover].S_01 = kAnimStanding;
  press(Key::C);
  EXPECT_EQ(ManData[kMover].I_23, 2);
  EXPECT_EQ(ManData[kMover].I_25, 0);
  EXPECT_EQ(ManData[kMover].I_26, 0);
  // Its next two turns are skipped.
  g_plainSquarePhase = 0;
  // Each pass uses up one of the two skips in I_23 (2, 1, 0). MS_Play_Next and g_skipTurnPhase are
  // reset by hand so that the next runTurn() begins another turn of the same mover.
  for (int turn = 0; turn < 2; ++turn) {
    MS_Play_Next = 0;
    g_boardScene.runTurn();
    EXPECT_EQ(g_skipTurnPhase, kPhaseDone) << turn;
    g_skipTurnPhase = 0;
  }
  EXPECT_EQ(ManData[kMover].I_23, 0);
}

TEST_F(ShortcutTest, KeysForTheTermTheDiceAndTheScenes) {
  // Term 3 is the last one, so the first K wraps to 1 and the next fresh press gives 2.
  g_titleScene.term = 3;
  press(Key::K);
  EXPECT_EQ(g_titleScene.term, 1);
  keys({Key::K});  // held
  EXPECT_EQ(g_titleScene.term, 1);
  press(Key::K);
  EXPECT_EQ(g_titleScene.term, 2);
  press(Key::F4);
  EXPECT_EQ(ManData[kMover].fixedDiceValue, 4);
  press(Key::Digit3);
  EXPECT_EQ(g_boardScene.nextSceneId, kRhythmGame);
  press(Key::O);
  EXPECT_EQ(g_boardScene.examIntroOpen, 1);
  press(Key::P);
  EXPECT_EQ(g_roundCounter, 199);
  ManData[CharacterId::kStoryHero].S_00 = 0;
  press(Key::E);
  EXPECT_EQ(ManData[CharacterId::kStoryHero].S_00, 1);
  press(Key::R);
  EXPECT_EQ(ManData[CharacterId::kStoryHero].S_00, 0);
}

TEST_F(ShortcutTest, TheDisplayIsDrawnOnlyWhileRightAltIsHeld) {
  TempDataRoot root;
  g_font.loadFonts();
  // Counts the pixels that are not black in the left 300 by 440 area, which is why the back buffer
  // is cleared to black first.
  auto lit = [] {
    int n = 0;
    for (int y = 0; y < 440; ++y) {
      for (int x = 0; x < 300; ++x) n += g_display.backBuffer->row(y)[x] != 0;
    }
    return n;
  };
  g_display.clearBackBuffer(0, 0, 0);
  // The gate word is set directly, without a poll, to test the pressed and held states apart.
  g_keyDebugGate = kKeyPressed;
  g_boardScene.updateHover();
  EXPECT_EQ(lit(), 0);
  g_keyDebugGate = kKeyHeld;
  g_boardScene.updateHover();
  EXPECT_GT(lit(), 1000);
  g_font.freeFonts();
}

}  // namespace
