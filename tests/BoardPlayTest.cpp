// The board playing on by itself: a free-mode game of computer players, frame after frame of the
// whole program, takes turns without a stall and resolves every move with exactly one landing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/App.h"
#include "engine/ScreenZoom.h"
#include "engine/SceneManager.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "tests/FreeGameStart.h"
#include "tests/HeadlessFixture.h"
#include "tests/SharedDemo.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/DataKit.h"

namespace {

class BoardPlayTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(linkSharedDemo(root.path().string()));
    datapath::clearCache();
    host.setFrameMs(16);
    startFreeGameOfComputers();
  }
  void TearDown() override {
    shutdownGame();
    HeadlessTest::TearDown();
  }
  void frame() {
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    runFrame();
  }

  TempDataRoot root{false};
};

TEST_F(BoardPlayTest, ComputersTakeTurnsWithOneLandingEachAndNoStall) {
  frame();  // the board loads its map and places the characters
  // Cards lying on the path (the item use drops them in play), and everyone with a level's
  // experience (which of the landings pay experience depends on the draws).
  int cards = 0;
  for (int n = 1; n <= kSquareCount; n += 7) {
    BoardSquare& s = g_boardSquares[n];
    if (s.walkable && s.place == 0 && s.occupant == 0) s.card = static_cast<uint8_t>(1 + cards++ % 7);
  }
  ASSERT_GT(cards, 20);
  for (int c = 1; c <= 20; ++c) ManData[c].experience = 1000;

  constexpr int kTurns = 16;
  constexpr long kLongestTurnFrames = 1500;
  int claims[5] = {};
  int turns = 0;
  int lastKind = g_landingKind;
  int lastSlot = g_turnSlot;
  int lastRound = g_roundCounter;
  long framesThisTurn = 0;
  int claimsThisTurn = 0;
  while (turns < kTurns) {
    frame();
    if (g_landingKind != lastKind && g_landingKind != kLandingNone) {
      ++claims[g_landingKind];
      ++claimsThisTurn;
    }
    lastKind = g_landingKind;
    // A training game or a battle the turn leads to runs as long as it runs: the board stalls
    // only in its own frames.
    if (g_sceneManager.currentSceneId == kBoard) ++framesThisTurn;
    if (g_turnSlot != lastSlot || g_roundCounter != lastRound) {
      EXPECT_EQ(claimsThisTurn, 1) << "turn " << turns << " of slot " << lastSlot;
      ++turns;
      framesThisTurn = 0;
      claimsThisTurn = 0;
      lastSlot = g_turnSlot;
      lastRound = g_roundCounter;
    }
    ASSERT_LT(framesThisTurn, kLongestTurnFrames) << "the turn of slot " << g_turnSlot << " stalls";
  }
  EXPECT_EQ(g_roundCounter, 1 + kTurns / 8);
  EXPECT_GT(claims[kLandingCard] + claims[kLandingPlainSquare], 0);
  int levelsGained = 0;
  for (int c = 1; c <= 20; ++c) levelsGained += ManData[c].level - 5;
  EXPECT_GT(levelsGained, 0) << "experience turns into levels on the movers' turns";
}

TEST_F(BoardPlayTest, AHumansDiceAreThrownOnAClickOnTheBoard) {
  for (int p = 1; p <= 4; ++p) ManData[p].S_00 = 1;
  host.moveMouse(200, 200);
  // Computer students move by themselves until a human's turn comes, with the camera over it.
  long f = 0;
  for (; f < 20000; ++f) {
    frame();
    if (ManData[moverId()].S_00 == 1 && MS_Play_Next == 0 && g_boardCamera.arrived() &&
        g_diceRolling == 0 && g_boardScene.modalOverlayOpen() == 0 &&
        g_boardScene.nextSceneId == 0 && g_sceneManager.currentSceneId == kBoard &&
        g_screenZoom.openingComplete())
      break;
  }
  ASSERT_LT(f, 20000);
  const int human = moverId();
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(g_diceRolling, 0) << "a human waits for the click";
  EXPECT_EQ(moverId(), human);
  host.pressKey(platform::Key::MouseLeft);
  frame();  // the input step sees the press; the turn reads it in the next frame
  host.releaseKey(platform::Key::MouseLeft);
  frame();
  EXPECT_EQ(g_diceRolling, 1);
  EXPECT_EQ(moverId(), human);
}

}  // namespace
