// The rhythm game: the entry rows, the scrolling, the target line, the chord judge with its
// latches and windows, the flashes and the dancer's poses, the speed change and the resets.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/MiniGameTestSupport.h"

using platform::Key;

namespace {

RhythmGameScene& game() { return g_rhythmGameScene; }

constexpr int kL = 1, kU = 2, kR = 4;  // lane masks: bit 0 left, bit 1 up, bit 2 right
constexpr Key kLaneKey[3] = {Key::Left, Key::Up, Key::Right};

class RhythmTest : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    start(kRhythmGame);
    frame();  // loaded; the judge is driven by hand from here on
    ASSERT_EQ(game().assetsLoaded, 1);
    g_display.prepareSurface(kSurfaceFrame);
    clearJudge();
    g_frameTick = now;
  }

  // Lanes free, rows empty, a fresh window and latch cycle, no key down.
  void clearJudge() {
    for (RhythmLane& l : game().lanes) l = RhythmLane{};
    for (auto& row : game().rows) {
      for (int& sign : row) sign = 0;
    }
    game().windowCounter = 0;
    game().chordsHit = 0;
    game().scored = 0;
    g_timers.reset(kRhythmLatchTimer);
    setKeys(0);
    for (int* w : {&g_keyLeft, &g_keyUp, &g_keyRight}) *w = kKeyIdle;
  }
  void setKeys(int mask) {
    for (int lane = 0; lane < 3; ++lane) {
      if (mask >> lane & 1) {
        host.pressKey(kLaneKey[lane]);
      } else {
        host.releaseKey(kLaneKey[lane]);
      }
    }
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
  }
  // Signs for the lanes of mask in row 0, to be taken by the next target line.
  void signsArrive(int mask) {
    for (int lane = 0; lane < 3; ++lane) {
      game().rows[0][lane] = (mask >> lane & 1) ? kRhythmPlainFrame[lane] : 0;
    }
  }
  // One frame of the play checks, in their order, with the keys of mask down, ms later.
  void judgeFrame(int keysDown, uint32_t ms = minigametest::kFrameMs) {
    now += ms;
    host.setTick(now);
    g_frameTick = now;
    setKeys(keysDown);
    g_display.lockSurface(kSurfaceFrame);
    game().drawTargetLine();
    game().judgeChord();
    game().advanceWindow();
    game().animateHits();
    g_display.unlockSurface(kSurfaceFrame);
  }
  int laneMask(int state) const {
    int mask = 0;
    for (int lane = 0; lane < 3; ++lane) mask |= game().lanes[lane].state == state ? 1 << lane : 0;
    return mask;
  }
};

TEST_F(RhythmTest, TheEntryRowTakesItsLanesFromBitsThreeTwoAndOneAndIsNeverEmpty) {
  std::set<uint32_t> combinations;
  for (uint32_t seed = 1; seed < 400; ++seed) {
    SCOPED_TRACE(seed);
    setRandomState(seed);
    const uint32_t r = static_cast<uint32_t>(gameRandom()) + g_frameTick;
    const uint32_t second = static_cast<uint32_t>(gameRandom()) + g_frameTick;
    combinations.insert(r & 0b1110u);
    int expected[3] = {(r & 8u) ? 5 : 0, (r & 4u) ? 1 : 0, (r & 2u) ? 9 : 0};
    if ((r & 0b1110u) == 0) {
      const int lane = static_cast<int>(second % 3);
      expected[lane] = kRhythmPlainFrame[lane];
    }
    setRandomState(seed);
    game().generatePattern();
    for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(game().rows[kRhythmEntryRow][lane], expected[lane]);
    EXPECT_GT(game().rows[kRhythmEntryRow][0] + game().rows[kRhythmEntryRow][1] +
                  game().rows[kRhythmEntryRow][2],
              0);
  }
  EXPECT_EQ(combinations.size(), 8u) << "every combination of lanes occurs";
}

TEST_F(RhythmTest, RowsMoveUpBySpeedAndShiftEveryFiftyFramesOrTwentyFive) {
  for (int speed : {1, 2}) {
    SCOPED_TRACE(speed);
    clearJudge();
    game().speed = speed;
    game().scrollOffset = 0;
    game().rows[kRhythmEntryRow][1] = 1;
    std::vector<int> shifts;
    g_display.lockSurface(kSurfaceFrame);
    for (int f = 1; f <= 120; ++f) {
      game().newRowWanted = 0;
      game().scrollSigns();
      EXPECT_GE(game().scrollOffset, kRhythmShiftThreshold);
      if (game().newRowWanted == 1) shifts.push_back(f);
    }
    g_display.unlockSurface(kSurfaceFrame);
    const int every = speed == 1 ? 50 : 25;
    ASSERT_GE(shifts.size(), 2u);
    EXPECT_EQ(shifts[0], every);
    EXPECT_EQ(shifts[1] - shifts[0], every);
    EXPECT_EQ(game().rows[kRhythmEntryRow - static_cast<int>(shifts.size())][1], 1)
        << "the sign moved up one row per shift";
  }
}

TEST_F(RhythmTest, TheEntryRowIsFilledOnlyWhileTheGameIsNotOver) {
  for (int over : {0, 1}) {
    SCOPED_TRACE(over);
    clearJudge();
    game().gameOver = over;
    game().newRowWanted = 1;
    frame();
    const int* entry = game().rows[kRhythmEntryRow];
    EXPECT_EQ(entry[0] + entry[1] + entry[2] > 0, over == 0);
    EXPECT_EQ(game().newRowWanted, over);
  }
  game().gameOver = 0;
}

TEST_F(RhythmTest, AnExactChordScoresAndAnyOtherKeySpoilsIt) {
  struct Case {
    int pending;
    int pressed;
    bool scores;
  };
  const Case cases[] = {
      {kL | kU | kR, kL | kU | kR, true}, {kL | kU, kL | kU, true}, {kL | kR, kL | kR, true},
      {kU | kR, kU | kR, true},           {kL, kL, true},           {kU, kU, true},
      {kR, kR, true},                     {kL, kL | kU, false},     {kL | kU, kL, false},
      {kL | kU | kR, kL | kR, false},     {0, kU, false},           {kR, kL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pending " << c.pending << " pressed " << c.pressed);
    now += 1000;  // the last chord's sound has ended
    clearJudge();
    const int sounds05 = sounds("05.Wav");
    signsArrive(c.pending);
    judgeFrame(c.pressed);
    EXPECT_EQ(laneMask(kLanePending), c.scores ? 0 : c.pending);
    EXPECT_EQ(game().chordsHit, c.scores ? 1 : 0);
    EXPECT_EQ(sounds("05.Wav"), sounds05 + (c.scores ? 1 : 0));
    if (c.scores) {
      EXPECT_EQ(laneMask(kLaneHit), c.pending);
      for (int lane = 0; lane < 3; ++lane) {
        EXPECT_EQ(game().lanes[lane].shown, (c.pending >> lane & 1) ? kRhythmFirstFlash[lane] : 0);
        EXPECT_EQ(game().lanes[lane].latch, 0) << "a chord clears the latches";
      }
    }
  }
}

TEST_F(RhythmTest, LatchesWaitForTheRestOfTheirCycleAndAHeldKeyDoesNotLatchAgain) {
  // The two keys of a chord a few frames apart: the first one waits in its latch.
  signsArrive(kL | kU);
  judgeFrame(kL);
  judgeFrame(kL);
  EXPECT_EQ(game().chordsHit, 0);
  judgeFrame(kL | kU);
  EXPECT_EQ(game().chordsHit, 1);

  // Pressed 150 ms before the sign arrives: it counts.
  clearJudge();
  judgeFrame(0);  // the latch cycle starts
  judgeFrame(kU, 16);
  judgeFrame(0, 134);
  signsArrive(kU);
  judgeFrame(0, 16);
  EXPECT_EQ(game().chordsHit, 1);

  // Pressed late in the cycle, which ends before the sign comes: it is forgotten, and the key,
  // still held, does not latch again.
  clearJudge();
  judgeFrame(0);
  judgeFrame(kR, 180);
  EXPECT_EQ(game().lanes[kRhythmRight].latch, 1);
  judgeFrame(kR, 30);
  EXPECT_EQ(game().lanes[kRhythmRight].latch, 0) << "the cycle has run 200 ms";
  signsArrive(kR);
  judgeFrame(kR);
  judgeFrame(kR);
  EXPECT_EQ(game().chordsHit, 0);
  EXPECT_EQ(laneMask(kLanePending), kR);
  // A wrong key spoils the chord until its latch clears; then the right one alone scores.
  clearJudge();
  signsArrive(kL);
  judgeFrame(kL | kR);
  EXPECT_EQ(game().chordsHit, 0);
  judgeFrame(0, 120);
  judgeFrame(0, 100);  // the cycle clears both latches
  judgeFrame(kL);
  EXPECT_EQ(game().chordsHit, 1);
}

TEST_F(RhythmTest, OneChordPerWindowAndNoneOnTheFrameTheWindowEnds) {
  // A second row reaching the target line while the lane is hit is not taken.
  signsArrive(kU);
  judgeFrame(kU);
  ASSERT_EQ(game().chordsHit, 1);
  judgeFrame(0);
  signsArrive(kU | kR);
  judgeFrame(0);
  EXPECT_EQ(game().rows[0][kRhythmUp], 1) << "the hit lane takes nothing";
  EXPECT_EQ(game().lanes[kRhythmRight].state, kLanePending);
  judgeFrame(kU | kR, 250);
  judgeFrame(kR);
  EXPECT_EQ(game().chordsHit, 1) << "the hit lane blocks every chord until the window ends";

  // The window's last frame: the chord sounds but does not count.
  clearJudge();
  game().windowCounter = kRhythmWindowLength;
  const int sounds05 = sounds("05.Wav");
  signsArrive(kL);
  judgeFrame(kL);
  EXPECT_EQ(sounds("05.Wav"), sounds05 + 1);
  EXPECT_EQ(game().chordsHit, 0);
  EXPECT_EQ(game().windowCounter, 0);
}

TEST_F(RhythmTest, TheWindowEndFreesTheLanesAndClearsTheSignsShownInThem) {
  signsArrive(kL | kR);
  judgeFrame(0);
  ASSERT_EQ(laneMask(kLanePending), kL | kR);
  int frames = 1;
  while (game().windowCounter != 0 && frames < 100) {
    judgeFrame(0);
    ++frames;
  }
  EXPECT_EQ(frames, kRhythmWindowLength + 1) << "a window is 21 frames";
  EXPECT_EQ(laneMask(kLaneFree), kL | kU | kR);
  for (const RhythmLane& l : game().lanes) EXPECT_EQ(l.shown, 0) << "no sign is left unhittable";
}

TEST_F(RhythmTest, AHitFlashesFourFiveAndSixFramesAndTheDancerStrikesItsPose) {
  signsArrive(kU);
  judgeFrame(kU);
  // What the target line shows in each of the next frames.
  std::vector<int> shown;
  for (int f = 0; f < 17; ++f) {
    shown.push_back(game().lanes[kRhythmUp].shown);
    judgeFrame(0);
  }
  const std::vector<int> expected = {2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 1, 1};
  EXPECT_EQ(shown, expected);

  struct PoseCase {
    int left, up, right, pose;
  };
  const PoseCase poses[] = {{0, 0, 0, 1}, {1, 1, 1, 2}, {0, 1, 0, 3}, {1, 0, 0, 4}, {0, 0, 1, 5},
                            {1, 1, 0, 6}, {0, 1, 1, 7}, {1, 0, 1, 0}, {2, 0, 0, 0}, {0, 5, 5, 0}};
  for (const PoseCase& p : poses) {
    EXPECT_EQ(rhythmPoseFor(p.left, p.up, p.right), p.pose) << p.left << p.up << p.right;
  }
  // The pose comes on the frame after the hit and is held until the window ends; a left and
  // right chord keeps it.
  clearJudge();
  game().pose = 1;
  g_display.lockSurface(kSurfaceFrame);
  game().drawDancer();
  g_display.unlockSurface(kSurfaceFrame);
  signsArrive(kL | kU);
  judgeFrame(kL | kU);
  std::vector<int> pose;
  for (int f = 0; f < 22; ++f) {
    g_display.lockSurface(kSurfaceFrame);
    game().drawDancer();
    g_display.unlockSurface(kSurfaceFrame);
    pose.push_back(game().pose);
    judgeFrame(0);
  }
  EXPECT_EQ(pose.front(), 6);
  EXPECT_EQ(pose[19], 6);
  EXPECT_EQ(pose.back(), 1) << "the window has ended";
  clearJudge();
  signsArrive(kL | kR);
  judgeFrame(kL | kR);
  g_display.lockSurface(kSurfaceFrame);
  game().drawDancer();
  g_display.unlockSurface(kSurfaceFrame);
  EXPECT_EQ(game().chordsHit, 1);
  EXPECT_EQ(game().pose, 1) << "left and right has no pose of its own";
}

TEST_F(RhythmTest, RowsSpeedUpAtHandEightOfPlayOnly) {
  // The opening and the rules: the hand passes 8 without any effect.
  game().clockHand = 7;
  ASSERT_TRUE(frameUntil([] { return game().clockHand == 9; }, 400));
  EXPECT_EQ(game().speed, kRhythmSlowSpeed);
  playUntilRulesClose(game());
  game().clockHand = 7;
  ASSERT_TRUE(frameUntil([] { return game().clockHand == 8; }, 400));
  EXPECT_EQ(game().speed, kRhythmFastSpeed);
  frameUntil([] { return game().clockHand == 9; }, 400);
  EXPECT_EQ(game().speed, kRhythmFastSpeed);
}

TEST_F(RhythmTest, TheRulesCloseKeepingTheRowsAndTheRewardResetsAllButTheLatches) {
  g_sceneManager.currentSceneId = kRhythmGame;
  // Rows already scroll in the opening; the target line takes nothing before play.
  ASSERT_TRUE(frameUntil([] { return game().rows[3][0] + game().rows[3][1] + game().rows[3][2] > 0; }, 600));
  EXPECT_EQ(laneMask(kLaneFree), kL | kU | kR);
  // Latches an earlier visit set in its last moments (the reward keeps them): play starts
  // without them, so the first sign that arrives is not played for free.
  for (RhythmLane& l : game().lanes) l.latch = 1;
  host.pressKey(Key::MouseRight);
  ASSERT_TRUE(frameUntil([] { return game().phase == kPlayPhase; }, 2000, 50));
  host.releaseKey(Key::MouseRight);
  int kept = 0;
  for (const auto& row : game().rows) kept += row[0] + row[1] + row[2];
  EXPECT_GT(kept, 0) << "the signs of the opening scroll on into play";
  EXPECT_EQ(game().scrollOffset, 0);
  EXPECT_EQ(game().newRowWanted, 0) << "asked for at the close, filled in the same frame";
  for (const RhythmLane& l : game().lanes) EXPECT_EQ(l.latch, 0);

  // The reward: every field, the lanes and the rows, but not the latches.
  game().chordsHit = 3;
  game().speed = kRhythmFastSpeed;
  game().pose = 5;
  game().lanes[kRhythmUp] = RhythmLane{kLaneHit, 3, 7, 1};
  game().finalScore = 3;
  game().giveReward();
  EXPECT_EQ(g_rewardMoney, 600);
  EXPECT_EQ(g_rewardExperience, 60);
  EXPECT_EQ(game().chordsHit, 0);
  EXPECT_EQ(game().speed, kRhythmSlowSpeed);
  EXPECT_EQ(game().pose, 1);
  EXPECT_EQ(game().newRowWanted, 1);
  EXPECT_EQ(game().lanes[kRhythmUp].state, kLaneFree);
  EXPECT_EQ(game().lanes[kRhythmUp].shown, 0);
  EXPECT_EQ(game().lanes[kRhythmUp].flash, 0);
  EXPECT_EQ(game().lanes[kRhythmUp].latch, 1);
  for (const auto& row : game().rows) EXPECT_EQ(row[0] + row[1] + row[2], 0);
}

TEST_F(RhythmTest, WithoutInputTheGameRunsOutOnItsClockAndReturnsToTheBoard) {
  runWithoutInput(kRhythmGame, game());
  for (const auto& row : game().rows) EXPECT_EQ(row[0] + row[1] + row[2], 0);
}

}  // namespace
