// The throw of the dice and the walk square by square.
#include <gtest/gtest.h>

#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "tests/BoardTestSupport.h"
#include "tools/datakit/SoundKit.h"

using boardtest::Tile;

namespace {

constexpr int kMover = 5;

// Drives rollDice directly, without the turn controller, so SetUp prepares by hand the state a
// throw starts from: a mover on a square, the dice sound in its slot and g_diceRolling set.
class DiceTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    g_titleScene.gameSpeed = 3;  // 100 ms a period
    g_titleScene.soundOn = 1;
    ASSERT_TRUE(g_soundDevice.init());
    ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
    createSound(kSoundDice, "Data\\Wav-G\\21.Wav");
    boardtest::makeMover(kMover);
    boardtest::stand(kMover, {50, 50}, 0);
    g_diceRolling = 1;
  }
  // Calls rollDice once per frame, each frame 60 ms later, until the face settles; returns the
  // number of timer periods that passed.
  int throwUntilSettled() {
    // Counts changes of frameCounter rather than calls, because a 60 ms frame is shorter than the
    // 100 ms period and many calls change nothing. The call that starts a throw resets the counter
    // to 0, so it is checked but not counted. The loop needs g_diceSettled at 0 on entry, and 200
    // frames bound it if the face never settles.
    int periods = 0;
    for (int frame = 0; frame < 200 && g_diceSettled == 0; ++frame) {
      const bool starting = !g_boardScene.dice.throwInProgress;
      const int before = g_boardScene.dice.frameCounter;
      g_boardScene.rollDice(kSurfaceBoardFrame, kMover);
      if (starting) {
        EXPECT_EQ(g_boardScene.dice.frameCounter, 0) << "a throw starts at dice frame 0";
      } else if (g_boardScene.dice.frameCounter != before) {
        ++periods;
      }
      advance(60);
    }
    return periods;
  }
  int diceSounds() const {
    int n = 0;
    // The comparison adds 1 for an exact match of the trace text, so the path here must be spelled
    // just as it was given to createSound.
    for (const std::string& t : host.traces()) n += t == "sound Data\\Wav-G\\21.Wav";
    return n;
  }
};

TEST_F(DiceTest, TheThrowRunsTwentySixPeriodsWithOneSoundThenShowsItsFace) {
  ManData[kMover].fixedDiceValue = 6;
  EXPECT_EQ(throwUntilSettled(), 26);
  EXPECT_EQ(g_diceValue, 6);
  EXPECT_EQ(ManData[kMover].S_03, 6);
  EXPECT_EQ(ManData[kMover].fixedDiceValue, 0) << "a fixed value serves one throw";
  // The resting frame is the face plus 24, so face 1 rests on frame 25 and face 6 on frame 30.
  EXPECT_EQ(g_boardScene.dice.frameCounter, 30) << "face 6 is frame 30";
  EXPECT_EQ(ManData[kMover].S_01, kAnimWalking);
  EXPECT_EQ(diceSounds(), 1);
  // The face stays while the walk runs; the counter no longer moves.
  for (int i = 0; i < 10; ++i) {
    // These ten calls span 600 ms, several periods, so a counter still tied to the timer would
    // show here. Neither the frame nor the number of sounds may change once the face has settled.
    g_boardScene.rollDice(kSurfaceBoardFrame, kMover);
    advance(60);
  }
  EXPECT_EQ(g_boardScene.dice.frameCounter, 30);
  EXPECT_EQ(diceSounds(), 1);

  // The next throw is random again.
  g_diceSettled = 0;
  ManData[kMover].S_03 = 0;
  throwUntilSettled();
  EXPECT_GE(g_diceValue, 1);
  EXPECT_LE(g_diceValue, 6);
  EXPECT_EQ(diceSounds(), 2);
}

TEST_F(DiceTest, AFixedValueThatIsNoFaceIsDropped) {
  // All three values fit in the uint8_t field but lie above face 6. Each must lead to a random
  // face and still be cleared, so it cannot affect the throw after it. g_diceSettled is reset on
  // each pass, or the helper would return at once without a throw.
  for (int bad : {7, 9, 255}) {
    ManData[kMover].fixedDiceValue = static_cast<uint8_t>(bad);
    g_diceSettled = 0;
    throwUntilSettled();
    EXPECT_GE(g_diceValue, 1);
    EXPECT_LE(g_diceValue, 6);
    EXPECT_EQ(ManData[kMover].S_03, g_diceValue);
    EXPECT_EQ(ManData[kMover].fixedDiceValue, 0);
    EXPECT_EQ(g_boardScene.dice.frameCounter, g_diceValue + 24);
  }
}

TEST_F(DiceTest, InvisibilityIsUsedUpOneThrowAtATime) {
  CharacterRecord& c = ManData[kMover];
  c.invisibleRolls = 3;
  c.keepWalkAnimation = 1;
  // The count drops before the animation is chosen: 3 becomes 2 and then 1, both still invisible,
  // and the third throw brings it to 0 and the plain walk back. keepWalkAnimation is cleared by
  // then too.
  const int expectedState[3] = {kAnimWalkingInvisible, kAnimWalkingInvisible, kAnimWalking};
  for (int roll = 0; roll < 3; ++roll) {
    g_diceSettled = 0;
    throwUntilSettled();
    EXPECT_EQ(c.invisibleRolls, 2 - roll);
    EXPECT_EQ(c.S_01, expectedState[roll]) << "throw " << roll + 1;
  }
  EXPECT_EQ(c.keepWalkAnimation, 0);
}

// Tests the walk apart from the dice: S_03 holds the squares still to go and is set by hand.
// MS_Play_Next and MS_Walk_Kiss start at 0, so a later non-zero value must come from the walk.
class WalkTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    g_titleScene.gameSpeed = 1;  // 10 ms a period
    boardtest::makeMover(kMover);
    MS_Play_Next = 0;
    MS_Walk_Kiss = 0;
    ManData[kMover].S_04 = 4;
    ManData[kMover].S_05 = 1;
  }
  // The move of `squares` squares, as the turn controller drives it after the throw: one walk
  // call a frame, 11 ms apart, until the move is over.
  void walk(int squares, int maxFrames = 2000) {
    // Sets the state a settled throw leaves behind, then calls until S_03 reaches 0. One square
    // takes about 34 calls at this speed, so five squares need some 170 and the default limit of
    // 2000 only stops a walk that never ends.
    ManData[kMover].S_03 = squares;
    g_diceRolling = 1;
    g_diceSettled = 1;
    for (int frame = 0; frame < maxFrames && ManData[kMover].S_03 > 0; ++frame) {
      g_boardScene.walk(kSurfaceBoardFrame, kMover);
      advance(11);
    }
  }
  // The state common to every finished move, whether it ran its full length or was cut short:
  // nothing left to walk, the dice flags cleared for the next throw, and the mover on exactly one
  // square. MS_Play_Next must be 0 before the walk for its check to mean anything.
  void expectMoveOver() {
    EXPECT_EQ(ManData[kMover].S_03, 0);
    EXPECT_EQ(MS_Play_Next, 1);
    EXPECT_EQ(g_diceRolling, 0);
    EXPECT_EQ(g_diceSettled, 0);
    EXPECT_EQ(g_walking, 0);
    EXPECT_EQ(boardtest::squaresOccupiedBy(kMover), 1);
  }
};

TEST_F(WalkTest, ACorridorIsWalkedWithoutADraw) {
  // The line covers (44,50) to (51,50), so the square behind the mover is open as well. It must
  // not count as a choice, or the walk would draw. Four squares from 45 end at 49.
  boardtest::makeLine({44, 50}, Facing::kTileXPlus, 8);
  boardtest::stand(kMover, {45, 50}, Facing::kTileXPlus);
  const uint32_t state = randomState();
  walk(4);
  EXPECT_EQ(randomState(), state) << "a single way on needs no draw";
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{49, 50}));
  EXPECT_EQ(ManData[kMover].S_02, Facing::kTileXPlus);
  EXPECT_EQ(ManData[kMover].S_01, kAnimStanding);
  expectMoveOver();
}

TEST_F(WalkTest, AStepIsSixteenSubStepsThenTheLanding) {
  boardtest::makeLine({45, 50}, Facing::kTileYPlus, 4);
  boardtest::stand(kMover, {45, 50}, Facing::kTileYPlus);
  const BoardSquare& start = boardtest::squareAt({45, 50});
  // The expected screen position before the first sub-step, taken from the square's pixel position
  // less the camera scroll. Each sub-step then moves 2 pixels left and 1 down, so after 16 the
  // walker is at x0 - 32, y0 + 16.
  const int x0 = start.pixelX - g_boardCamera.scrollX - 33;
  const int y0 = start.pixelY - g_boardCamera.scrollY - 120;
  ManData[kMover].S_03 = 1;
  // Each call 11 ms after the last: the first call starts timer 9, every later one ends a period.
  g_boardScene.walk(kSurfaceBoardFrame, kMover);
  EXPECT_EQ(g_walking, 1);
  EXPECT_EQ(boardtest::squaresOccupiedBy(kMover), 0) << "between squares it stands nowhere";
  // Two calls go to each sub-step, so the position is checked only after the second.
  for (int period = 1; period <= 16; ++period) {
    advance(11);
    g_boardScene.walk(kSurfaceBoardFrame, kMover);
    advance(11);
    g_boardScene.walk(kSurfaceBoardFrame, kMover);
    EXPECT_EQ(g_walkerX, x0 - 2 * period) << "period " << period;
    EXPECT_EQ(g_walkerY, y0 + period);
  }
  // All 16 sub-steps are done, yet the square is not counted off. That happens in the next call,
  // which lands the mover on (45,51) and ends the move.
  EXPECT_EQ(ManData[kMover].S_03, 1);
  advance(11);
  g_boardScene.walk(kSurfaceBoardFrame, kMover);
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{45, 51}));
  expectMoveOver();
}

TEST_F(WalkTest, AJunctionTakesEitherWayByTheDrawButNeverTurnsBack) {
  // Facing tileX + 1 at (45,50): ahead (46,50) and the side (45,51) are open; behind (44,50)
  // too, but it is never taken.
  for (int pick = 0; pick < 2; ++pick) {
    boardtest::clearBoard();
    boardtest::makeLine({43, 50}, Facing::kTileXPlus, 6);
    boardtest::makeLine({45, 51}, Facing::kTileYPlus, 4);
    boardtest::stand(kMover, {45, 50}, Facing::kTileXPlus);
    // Fixes the result of the next draw among two candidates. It has to come right before the
    // walk, since any other draw in between would use it up.
    boardtest::steerNextDraw(2, pick);
    walk(1);
    // Candidates in facing order: 0 (tileY + 1), then 1 (tileX + 1).
    EXPECT_EQ(boardtest::tileOf(kMover), pick == 0 ? Tile(45, 51) : Tile(46, 50));
    EXPECT_EQ(ManData[kMover].S_02, pick == 0 ? Facing::kTileYPlus : Facing::kTileXPlus);
  }
  // Facing 1 with only tileX - 1 (behind) and tileY + 1 open: always tileY + 1, no draw.
  boardtest::clearBoard();
  // With the way back left out, one candidate remains even though two neighbours are open. The
  // unchanged random state shows that the square behind is dropped before the candidates are
  // counted.
  boardtest::makeWalkable({{44, 50}, {45, 50}, {45, 51}, {45, 52}});
  boardtest::stand(kMover, {45, 50}, Facing::kTileXPlus);
  const uint32_t state = randomState();
  walk(1);
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{45, 51}));
  EXPECT_EQ(randomState(), state);
}

TEST_F(WalkTest, ACharacterAheadEndsTheMoveInFrontOfIt) {
  boardtest::makeLine({44, 50}, Facing::kTileXPlus, 8);
  boardtest::stand(kMover, {45, 50}, Facing::kTileXPlus);
  boardtest::stand(9, {47, 50}, Facing::kTileXMinus);
  // The first step reaches (46,50). The second finds character 9 on (47,50), so the move ends
  // there and the squares left are given up.
  walk(5);
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{46, 50}));
  // Holds the facing of the blocked step plus 1, which keeps facing 0 apart from 0 for nobody met.
  // Here facing 1 gives 2, and in the second case below facing 0 gives 1.
  EXPECT_EQ(MS_Walk_Kiss, Facing::kTileXPlus + 1);
  EXPECT_EQ(ManData[kMover].S_02, Facing::kTileXPlus);
  EXPECT_EQ(ManData[kMover].stepInProgress, 0);
  expectMoveOver();

  // Blocked on the very first step: back on its own square, its facing kept.
  boardtest::clearBoard();
  // Straight ahead is closed and (44,50) lies behind, so the only way on is the side square where
  // character 9 stands. The way tried goes into MS_Walk_Kiss, while S_02 turns only when a step is
  // really taken.
  boardtest::makeWalkable({{45, 50}, {45, 51}, {45, 52}, {44, 50}});
  boardtest::stand(kMover, {45, 50}, Facing::kTileXPlus);
  boardtest::stand(9, {45, 51}, Facing::kTileYPlus);
  MS_Walk_Kiss = 0;
  MS_Play_Next = 0;
  walk(3);
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{45, 50}));
  EXPECT_EQ(MS_Walk_Kiss, Facing::kTileYPlus + 1);
  EXPECT_EQ(ManData[kMover].S_02, Facing::kTileXPlus) << "the facing stays as it was";
  expectMoveOver();
}

TEST_F(WalkTest, ACardOnTheWayEndsTheMoveAndIsTaken) {
  boardtest::makeLine({44, 50}, Facing::kTileXPlus, 8);
  boardtest::stand(kMover, {45, 50}, Facing::kTileXPlus);
  boardtest::squareAt({46, 50}).card = CardKind::kBomb;
  g_cardPhase = kPhaseIdle;
  // The card lies one square ahead, so the move stops after one of its five squares. The card
  // leaves the board and its kind passes to MS_Play_08.
  walk(5);
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{46, 50}));
  EXPECT_EQ(boardtest::squareAt({46, 50}).card, 0);
  EXPECT_EQ(MS_Play_08, CardKind::kBomb);
  EXPECT_EQ(g_landingKind, kLandingCard);
  EXPECT_EQ(g_cardPhase, kPhaseRunning);
  EXPECT_EQ(g_boardScene.boardCardOpen, 1);
  expectMoveOver();
}

TEST_F(WalkTest, AnInvisibleWalkerPassesOverCards) {
  boardtest::makeLine({44, 50}, Facing::kTileXPlus, 8);
  boardtest::stand(kMover, {45, 50}, Facing::kTileXPlus);
  boardtest::squareAt({46, 50}).card = CardKind::kBomb;
  ManData[kMover].invisibleRolls = 2;
  ManData[kMover].keepWalkAnimation = 1;
  // Set by hand because rollDice, which normally chooses this animation, does not run in this
  // test.
  ManData[kMover].S_01 = kAnimWalkingInvisible;
  walk(3);
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{48, 50}));
  EXPECT_EQ(boardtest::squareAt({46, 50}).card, CardKind::kBomb);
  EXPECT_EQ(g_boardScene.boardCardOpen, 0);
  EXPECT_EQ(ManData[kMover].S_01, kAnimWalkingInvisible) << "kept between moves";
  expectMoveOver();
}

TEST_F(WalkTest, ADeadEndTurnsBackAndAWalledInCharacterStaysPut) {
  // A spur: (45,50) to (47,50); facing tileX + 1 from (46,50), two squares to go.
  boardtest::makeLine({45, 50}, Facing::kTileXPlus, 3);
  boardtest::stand(kMover, {46, 50}, Facing::kTileXPlus);
  // The first step goes to (47,50), the end of the spur. With no other way open the second turns
  // back to (46,50), so the way behind is used only as a last resort.
  walk(2);
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{46, 50}));
  EXPECT_EQ(ManData[kMover].S_02, Facing::kTileXMinus);
  expectMoveOver();

  // No walkable neighbour at all: the move ends where it stands, and it lands there.
  boardtest::clearBoard();
  boardtest::makeWalkable({{50, 50}});
  boardtest::stand(kMover, {50, 50}, Facing::kTileYMinus);
  MS_Play_Next = 0;
  // Five calls are far fewer than one step needs, so S_03 can only reach 0 here if the walk ends
  // without moving.
  walk(4, 5);
  EXPECT_EQ(boardtest::tileOf(kMover), (Tile{50, 50}));
  EXPECT_EQ(MS_Walk_Kiss, 0);
  expectMoveOver();
}

}  // namespace
