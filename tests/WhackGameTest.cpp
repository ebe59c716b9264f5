// Whack-a-mole: the figures' spawn and life, the hammer, the hit boxes and the score it pays.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/MiniGameTestSupport.h"

using platform::Key;

namespace {

WhackGameScene& game() { return g_whackGameScene; }

// The next three draws of the generator, without using them up.
std::tuple<int, int, int> nextDraws() {
  const uint32_t saved = randomState();
  const int a = gameRandom();
  const int b = gameRandom();
  const int c = gameRandom();
  setRandomState(saved);
  return {a, b, c};
}

int busyHoles() {
  int n = 0;
  for (int h = 1; h <= kWhackHoles; ++h) n += game().holes[h].frame != 0 ? 1 : 0;
  return n;
}

// The middle of a hole's mouse box.
int boxX(int hole) { return kHitBoxLeft[(hole - 1) % 3] + kHitBoxSize / 2; }
int boxY(int hole) { return kHitBoxTop[(hole - 1) / 3] + kHitBoxSize / 2; }

class WhackTest : public MiniGameTest {
 protected:
  // A figure well up in the hole, slow enough to stay there a while.
  void raise(int hole, int kind, int frame = 6) {
    game().holes[hole] = WhackHole{frame, kind, 0, 10, 10};
  }
  void strike(int hole, int kind) {
    raise(hole, kind);
    click(boxX(hole), boxY(hole));
    frames(15);  // the hammer comes up again, the button is idle
  }
};

TEST_F(WhackTest, AFigureRisesFromThreeDrawsUnlessItsHoleOrFourHolesAreBusy) {
  struct Case {
    int othersBusy;   // busy holes other than the one the draws pick
    bool drawnBusy;   // the picked hole is busy too
    bool spawns;
  };
  const Case cases[] = {
      {0, false, true}, {0, true, false}, {3, false, true}, {4, false, false}, {2, true, false},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {1u, 77u, 4242u}) {
      SCOPED_TRACE(testing::Message() << c.othersBusy << c.drawnBusy << " seed " << seed);
      for (WhackHole& h : game().holes) h = WhackHole{};
      setRandomState(seed);
      const auto [r1, r2, r3] = nextDraws();
      const int hole = r2 % 9 + 1;
      int others = 0;
      for (int h = 1; h <= kWhackHoles && others < c.othersBusy; ++h) {
        if (h == hole) continue;
        game().holes[h] = WhackHole{9, 1, 0, 3, 3};
        ++others;
      }
      if (c.drawnBusy) game().holes[hole] = WhackHole{9, 2, 0, 3, 3};
      const int busy = busyHoles();
      game().spawnFigure();
      const WhackHole& after = game().holes[hole];
      if (c.spawns) {
        EXPECT_EQ(after.frame, 1);
        EXPECT_EQ(after.kind, r1 % 2 + 1);
        EXPECT_EQ(after.speed, r3 % 10 + 1);
        EXPECT_EQ(after.countdown, after.speed);
        EXPECT_EQ(busyHoles(), busy + 1);
      } else {
        EXPECT_EQ(busyHoles(), busy);
        if (c.drawnBusy) {
          EXPECT_EQ(after.frame, 9);
        }
      }
      EXPECT_NE(randomState(), seed) << "the three draws are taken either way";
    }
  }
}

TEST_F(WhackTest, AFigureLastsSeventeenTimesItsSpeedOrRunsItsStruckFramesOnceHit) {
  g_display.prepareSurface(kSurfaceFrame);
  g_display.lockSurface(kSurfaceFrame);
  for (int speed : {1, 4, 10}) {
    SCOPED_TRACE(speed);
    game().holes[2] = WhackHole{1, 1, 0, speed, speed};
    int calls = 0;
    while (game().holes[2].frame != 0 && calls < 1000) {
      game().animateRow1();
      ++calls;
    }
    EXPECT_EQ(calls, 17 * speed);
    // Struck: frames 18-21, then the hole is empty and the figure no longer struck.
    game().holes[8] = WhackHole{kWhackFirstStruckFrame, 2, 1, speed, speed};
    calls = 0;
    while (game().holes[8].frame != 0 && calls < 1000) {
      game().animateRow3();
      ++calls;
    }
    EXPECT_EQ(calls, 4 * speed);
    EXPECT_EQ(game().holes[8].struck, 0);
  }
  g_display.unlockSurface(kSurfaceFrame);
}

TEST_F(WhackTest, TheMouseBoxesAreOpenIntervalsUnderTheHoles) {
  struct Case {
    int x, y, hole;
  };
  const Case cases[] = {
      {250, 75, 0}, {251, 75, 1}, {319, 75, 1}, {320, 75, 0}, {285, 40, 0}, {285, 41, 1},
      {285, 109, 1}, {285, 110, 0}, {285, 130, 0}, {455, 195, 5}, {421, 161, 5}, {489, 229, 5},
      {625, 315, 9}, {639, 281, 9}, {590, 315, 0}, {285, 349, 7}, {285, 350, 0}, {100, 100, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WhackGameScene::holeAt(c.x, c.y), c.hole) << c.x << "," << c.y;
}

TEST_F(WhackTest, OnlyTheHammerDownStrikesAFigureRisenToFrameThree) {
  struct Case {
    int frame, struck, cursorFrame;
    bool hit;
  };
  const Case cases[] = {
      {1, 0, kHammerDownFrame, false}, {2, 0, kHammerDownFrame, false},
      {3, 0, kHammerDownFrame, true},  {17, 0, kHammerDownFrame, true},
      {18, 1, kHammerDownFrame, false}, {6, 0, kHammerRaisedFrame, false},
      {0, 0, kHammerDownFrame, false},
  };
  start(kWhackGame);
  frame();  // loaded, with its sounds
  for (int kind : {kFigureKindMole, kFigureKindRabbit}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " frame " << c.frame);
      game().hits = game().penalties = 0;
      game().holes[4] = WhackHole{c.frame, kind, c.struck, 5, 5};
      g_cursorFrame = c.cursorFrame;
      moveMouse(boxX(4), boxY(4));
      const int struckSounds = sounds("09.Wav");
      game().hitTest();
      EXPECT_EQ(game().hoveredHole, 4);
      EXPECT_EQ(game().holes[4].struck, c.hit || c.struck ? 1 : 0);
      if (c.hit) {
        EXPECT_EQ(game().holes[4].frame, kWhackFirstStruckFrame);
      }
      EXPECT_EQ(game().hits, c.hit && kind == kFigureKindMole ? 1 : 0);
      EXPECT_EQ(game().penalties, c.hit && kind == kFigureKindRabbit ? 1 : 0);
      EXPECT_EQ(sounds("09.Wav"), struckSounds + (c.hit ? 1 : 0));
      game().holes[4] = WhackHole{};
      now += 1000;  // the sound has died away
      host.setTick(now);
    }
  }
}

TEST_F(WhackTest, TheHammerTakesTheCursorSwingsInTurnAndStaysDownUpTo200Ms) {
  start(kWhackGame);
  frame();
  EXPECT_EQ(g_cursor.kind, kCursorScene);
  EXPECT_EQ(g_cursorFrame, kHammerRaisedFrame);
  playUntilRulesClose(game());
  // Four quick swings use sound slots 0-3 in turn; the counter then starts again, and a fifth
  // swing once the first has died away sounds slot 0 again.
  const int swings = sounds("06.Wav");
  const int counter = game().swingCounter;
  // (A button that came up needs a second frame up before it can be pressed again.)
  for (int i = 0; i < 4; ++i) {
    click(20, 460);
    frame();
  }
  EXPECT_EQ(game().swingCounter, counter);
  EXPECT_EQ(sounds("06.Wav"), swings + 4);
  frames(30);
  click(20, 460);
  frame();
  EXPECT_EQ(game().swingCounter, counter % 4 + 1);
  EXPECT_EQ(sounds("06.Wav"), swings + 5);
  // The hammer comes up when the running 200 ms cycle ends: a click does not restart it.
  frames(20);
  EXPECT_EQ(g_cursorFrame, kHammerRaisedFrame);
  g_timers.reset(kHammerTimer);
  frame();
  const uint32_t cycleStart = now;
  frames(6);
  click(20, 460);
  frame();
  ASSERT_TRUE(frameUntil([] { return g_cursorFrame == kHammerRaisedFrame; }, 50));
  EXPECT_GT(now - cycleStart, 200u);
  EXPECT_LE(now - cycleStart, 200u + minigametest::kFrameMs);
  // While it is down, a sweep strikes a second figure.
  raise(1, kFigureKindMole);
  raise(2, kFigureKindMole);
  g_timers.reset(kHammerTimer);
  click(boxX(1), boxY(1));
  EXPECT_EQ(g_cursorFrame, kHammerDownFrame);
  moveMouse(boxX(2), boxY(2));
  frame();
  EXPECT_EQ(game().holes[1].struck, 1);
  EXPECT_EQ(game().holes[2].struck, 1) << "the lowered hammer strikes a second figure";
  EXPECT_EQ(game().hits, 2);
  frame();
  EXPECT_EQ(game().hits, 2) << "a struck figure is not struck again";
  // Leaving gives the cursor back.
  game().release();
  EXPECT_EQ(g_cursor.kind, kCursorNormal);
  EXPECT_EQ(g_cursorFrame, 1);
}

TEST_F(WhackTest, HitsLessTwicePenaltiesArePaidAndStrikesInTheEndPauseCount) {
  g_plainSquarePhase = kPhaseRunning;
  ManData[1].money = 1000;
  ManData[1].experience = 500;
  start(kWhackGame);
  playUntilRulesClose(game());
  strike(1, kFigureKindMole);
  strike(5, kFigureKindRabbit);
  EXPECT_EQ(game().hits, 1);
  EXPECT_EQ(game().penalties, 1);
  EXPECT_EQ(game().finalScore, -1) << "the score shown";
  ASSERT_TRUE(frameUntil([] { return game().gameOver == 1; }, 1000, 50));
  // No new figures once the game is over; those up can still be struck.
  for (WhackHole& h : game().holes) h = WhackHole{};
  frames(10);
  EXPECT_EQ(busyHoles(), 0);
  strike(9, kFigureKindMole);
  strike(3, kFigureKindMole);
  EXPECT_EQ(game().finalScore, 1);
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId == kBoard; }, 1000, 50));
  EXPECT_EQ(ManData[1].money, 1200);
  EXPECT_EQ(ManData[1].experience, 520);
  EXPECT_EQ(g_rewardMoney, 200);
  EXPECT_EQ(g_rewardExperience, 20);
  EXPECT_EQ(g_plainSquarePhase, kPhaseDone);
  EXPECT_EQ(game().hits + game().penalties, 0) << "cleared by the reward";
}

TEST_F(WhackTest, APenaltyHeavyGamePaysANegativeReward) {
  ManData[1].money = 500;
  ManData[1].experience = 30;
  start(kWhackGame);
  playUntilRulesClose(game());
  strike(4, kFigureKindRabbit);
  strike(6, kFigureKindRabbit);
  host.pressKey(Key::RightAlt);
  host.pressKey(Key::Q);
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId == kBoard; }, 1000, 50));
  EXPECT_EQ(g_rewardMoney, -800);
  EXPECT_EQ(g_rewardExperience, -80);
  EXPECT_EQ(ManData[1].money, 0);
  EXPECT_EQ(ManData[1].experience, 0);
}

}  // namespace
