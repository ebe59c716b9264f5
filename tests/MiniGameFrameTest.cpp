// The training games' frame with a stand-in game: the phases and their timings, the clock, the
// score's glyphs, the reward, the music, the end shortcut and the landing handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/CdAudio.h"
#include "tests/MiniGameTestSupport.h"

namespace fs = std::filesystem;
using platform::Key;

namespace {

// A game that draws only the heads-up and counts what the frame asks of it.
class StubGame : public MiniGameScene {
 public:
  explicit StubGame(const MiniGameRules& rules) : MiniGameScene(rules) {}

  int points = 0;
  int steps = 0;
  int playStarts = 0;
  int checks = 0;
  int intros = 0;
  int games = 0;
  int visits = 0;
  int statics = 0;
  int rewardResets = 0;

 protected:
  void startVisit() override { ++visits; }
  void drawStaticPicture() override { ++statics; }
  void drawIntro(int surface) override {
    g_display.lockSurface(surface);
    drawHeadsUp();
    g_display.unlockSurface(surface);
    ++intros;
  }
  void drawGame(int surface) override {
    g_display.lockSurface(surface);
    drawHeadsUp();
    g_display.unlockSurface(surface);
    ++games;
  }
  void playChecks() override { ++checks; }
  void step() override { ++steps; }
  void startPlay() override { ++playStarts; }
  int score() const override { return points; }
  void resetAfterReward() override {
    points = 0;
    ++rewardResets;
  }
};

MiniGameRules rulesWith(int introMs, int playMs, bool developerEnd = true, int clockTimer = 3) {
  MiniGameRules r = kWhackGameRules;
  r.introPeriodMs = introMs;
  r.playPeriodMs = playMs;
  r.developerEnd = developerEnd;
  r.clockTimer = clockTimer;
  return r;
}

class FrameTest : public MiniGameTest {
 protected:
  // One frame of the stand-in as the dispatcher runs it.
  void step(StubGame& g, uint32_t ms = minigametest::kFrameMs) {
    now += ms;
    host.setTick(now);
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    g_frameTick = now;
    g_display.clearBackBuffer(0, 0, 0);
    g.update(1, kBoard);
  }
  template <class Done>
  bool stepUntil(StubGame& g, Done done, int limit, uint32_t ms = minigametest::kFrameMs) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      step(g, ms);
    }
    return done();
  }
  // Past the opening, with the rules' text at its end: the scroll closes on its own.
  void skipToPlay(StubGame& g) {
    ASSERT_TRUE(stepUntil(g, [&] { return g.openingOver(); }, 400));
    g_rulesScroll.textOffset = kRulesEndOffset[g.rules().rulesText];
    ASSERT_TRUE(stepUntil(g, [&] { return g.phase == kPlayPhase; }, 200));
  }
  void TearDown() override {
    stub.release();
    MiniGameTest::TearDown();
  }

  StubGame stub{kWhackGameRules};
};

TEST_F(FrameTest, OpeningRulesPlayEndPauseAndLeavingFollowAtTheirTimes) {
  g_placePhase = kPhaseRunning;
  ManData[1].money = 1000;
  const uint32_t loaded = now + minigametest::kFrameMs;
  step(stub);
  EXPECT_EQ(stub.assetsLoaded, 1);
  EXPECT_EQ(stub.visits, 1);
  EXPECT_EQ(stub.statics, 1) << "the static picture is drawn once";
  EXPECT_EQ(stub.steps, 1) << "the game's step runs from the first frame";
  // The opening: own timer 2 more than 5000 ms.
  ASSERT_TRUE(stepUntil(stub, [&] { return now >= loaded + 5000; }, 600, 10));
  ASSERT_EQ(now, loaded + 5000);
  EXPECT_FALSE(stub.openingOver());
  EXPECT_EQ(g_rulesScroll.surfacesReady, 0) << "the scroll has not run yet";
  step(stub, 10);
  EXPECT_TRUE(stub.openingOver());
  EXPECT_EQ(g_rulesScroll.surfacesReady, 1);
  EXPECT_EQ(stub.statics, 1);
  // The rules last until the scroll has closed.
  g_rulesScroll.textOffset = kRulesEndOffset[1];
  step(stub);
  ASSERT_EQ(g_rulesScroll.leaving, 1);
  const uint32_t closing = now;
  ASSERT_TRUE(stepUntil(stub, [&] { return stub.phase == kPlayPhase; }, 200));
  EXPECT_GT(now - closing, 2000u);
  EXPECT_LE(now - closing, 2000u + 2 * minigametest::kFrameMs);
  EXPECT_EQ(stub.playStarts, 1);
  EXPECT_EQ(stub.clockHand, 1);
  EXPECT_EQ(stub.gameOver, 0);
  EXPECT_EQ(g_rulesScroll.assetsLoaded, 0) << "the scroll released itself";
  // Play: 12 periods of the clock, the first of them partial.
  // (Longer frames from here on: the waits are long, the timers count milliseconds.)
  constexpr uint32_t kMs = 50;
  const uint32_t playStart = now;
  stub.points = 7;
  ASSERT_TRUE(stepUntil(stub, [&] { return stub.gameOver == 1; }, 1000, kMs));
  EXPECT_GT(now - playStart, 11u * 2000);
  EXPECT_LE(now - playStart, 12u * (2000 + 2 * kMs));
  EXPECT_EQ(stub.clockHand, 1);
  EXPECT_GT(stub.games, 0);
  EXPECT_EQ(stub.checks, stub.games) << "the play checks follow every play picture";
  // The end pause: 5000 ms more, the game still drawn.
  const uint32_t over = now;
  const int gamesBefore = stub.games;
  ASSERT_TRUE(stepUntil(stub, [&] { return stub.leaving == 1; }, 1000, kMs));
  EXPECT_GT(now - over, 5000u);
  EXPECT_LE(now - over, 5000u + 2 * kMs);
  EXPECT_GT(stub.games, gamesBefore);
  EXPECT_EQ(g_screenZoom.width, 640);
  // Leaving: 2000 ms of zoom-out, then the board, the landing done and the reward paid.
  const uint32_t leaving = now;
  ASSERT_TRUE(stepUntil(stub, [&] { return stub.assetsLoaded == 0; }, 1000, kMs));
  EXPECT_GT(now - leaving, 2000u);
  EXPECT_LE(now - leaving, 2000u + 2 * kMs);
  EXPECT_LT(g_screenZoom.width, 640);
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_EQ(stub.surfacesReady, 0);
  EXPECT_EQ(g_placePhase, kPhaseDone);
  EXPECT_EQ(ManData[1].money, 1000 + 7 * 200);
  EXPECT_EQ(g_rewardPending, 1);
  EXPECT_EQ(g_rewardMoney, 1400);
  EXPECT_EQ(g_rewardExperience, 140);
  EXPECT_EQ(g_rewardCharacter, 1);
  EXPECT_EQ(stub.rewardResets, 1);
  EXPECT_EQ(stub.phase, kRulesPhase) << "the next visit starts with the rules";
  EXPECT_EQ(stub.finalScore, 0);
  for (int t = kFirstGameTimer; t <= kLastGameTimer; ++t) EXPECT_EQ(g_timers.running[t], 0) << t;
}

TEST_F(FrameTest, TheLandingThatStartedTheGameIsTheOneMarkedDone) {
  struct Case {
    int place, plain;  // before
    int placeAfter, plainAfter;
  };
  const Case cases[] = {
      {kPhaseRunning, kPhaseIdle, kPhaseDone, kPhaseIdle},     // a training place
      {kPhaseIdle, kPhaseRunning, kPhaseIdle, kPhaseDone},     // a plain square's outcome
      {kPhaseRunning, kPhaseRunning, kPhaseDone, kPhaseRunning},
      {kPhaseIdle, kPhaseIdle, kPhaseIdle, kPhaseIdle},        // a developer key: no landing
  };
  for (const Case& c : cases) {
    g_placePhase = c.place;
    g_plainSquarePhase = c.plain;
    step(stub);
    stub.leaving = 1;
    ASSERT_TRUE(stepUntil(stub, [&] { return stub.assetsLoaded == 0; }, 300));
    EXPECT_EQ(g_placePhase, c.placeAfter);
    EXPECT_EQ(g_plainSquarePhase, c.plainAfter);
    EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  }
}

TEST_F(FrameTest, AVisitReleasedBeforeItsEndStartsAgainFromTheOpening) {
  skipToPlay(stub);
  stub.clockHand = 7;
  stub.release();  // as the shutdown or the dispatcher would
  step(stub);
  EXPECT_EQ(stub.phase, kRulesPhase);
  EXPECT_FALSE(stub.openingOver());
  EXPECT_EQ(stub.clockHand, 0);
  EXPECT_EQ(stub.visits, 2);
}

TEST_F(FrameTest, TheClockRunsOnItsPeriodsWrapsBeforePlayAndEndsPlayPastTwelve) {
  struct Case {
    int introMs, playMs, timer;
  };
  // Whack-a-mole, the quiz, the rhythm game, the maze.
  const Case cases[] = {{2000, 2000, 3}, {3000, 3000, 4}, {2000, 2000, 4}, {4000, 6000, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.introMs << "/" << c.playMs);
    StubGame g(rulesWith(c.introMs, c.playMs, true, c.timer));
    constexpr uint32_t kMs = 50;
    const int ticksBefore = sounds("38-1.Wav");
    step(g, kMs);
    EXPECT_EQ(g.clockHand, 0);
    // The opening: every expiry is more than a period after the frame that restarted it.
    std::vector<uint32_t> advances;
    int hand = g.clockHand;
    while (advances.size() < 2) {
      step(g, kMs);
      if (g.clockHand != hand) advances.push_back(now);
      hand = g.clockHand;
    }
    EXPECT_GT(advances[1] - advances[0], static_cast<uint32_t>(c.introMs));
    EXPECT_LE(advances[1] - advances[0], static_cast<uint32_t>(c.introMs) + 2 * kMs);
    EXPECT_EQ(sounds("38-1.Wav"), ticksBefore + 2) << "a tick per advance";
    // Before play the hand goes round.
    g.clockHand = 12;
    ASSERT_TRUE(stepUntil(g, [&] { return g.clockHand != 12; }, 200, kMs));
    EXPECT_EQ(g.clockHand, 1);
    EXPECT_EQ(g.gameOver, 0);
    // In play: the play period; the warning at 11; past 12 the game is over at hand 1.
    ASSERT_TRUE(stepUntil(g, [&] { return g.openingOver(); }, 200, kMs));
    g.phase = kPlayPhase;
    g.clockHand = 10;
    const int warnings = sounds("38.Wav");
    g_timers.reset(c.timer);
    step(g, kMs);
    const uint32_t from = now;
    ASSERT_TRUE(stepUntil(g, [&] { return g.clockHand == 11; }, 200, kMs));
    EXPECT_GT(now - from, static_cast<uint32_t>(c.playMs));
    EXPECT_LE(now - from, static_cast<uint32_t>(c.playMs) + kMs);
    EXPECT_EQ(sounds("38.Wav"), warnings + 1);
    ASSERT_TRUE(stepUntil(g, [&] { return g.gameOver == 1; }, 400, kMs));
    EXPECT_EQ(g.clockHand, 1);
    // Once over, the hand stands still and ticks no more.
    const int ticks = sounds("38-1.Wav");
    for (int i = 0; i < 40; ++i) step(g, 100);  // less than the end pause
    EXPECT_EQ(g.clockHand, 1);
    EXPECT_EQ(sounds("38-1.Wav"), ticks);
    g.release();
  }
}

TEST(ScoreGlyphs, TheLastTwoDigitsWithAMinusSignBeforeANegativeScore) {
  struct Case {
    int score;
    std::vector<ScoreGlyph> glyphs;
  };
  const Case cases[] = {
      {0, {{10, 210}}},
      {7, {{7, 210}}},
      {10, {{1, 210}, {10, 260}}},
      {105, {{10, 210}, {5, 260}}},
      {-1, {{11, 210}, {1, 260}}},
      {-9, {{11, 210}, {9, 260}}},
      {-12, {{11, 210}, {1, 260}, {2, 310}}},
      {-105, {{11, 210}, {10, 260}, {5, 310}}},
      {INT32_MIN, {{11, 210}, {4, 260}, {8, 310}}},
  };
  for (const Case& c : cases) EXPECT_EQ(scoreGlyphs(c.score), c.glyphs) << c.score;
}

TEST_F(FrameTest, TheRewardPaysSignedAmountsWithinTheGainRulesAndAlwaysPostsTheNotice) {
  struct Case {
    const MiniGameRules* rules;
    int score;
    int32_t money, experience, total;                 // before
    int32_t moneyAfter, experienceAfter, totalAfter;  // after
    int32_t noticeMoney, noticeExperience;
  };
  const Case cases[] = {
      {&kWhackGameRules, 7, 1000, 10, 10, 2400, 150, 150, 1400, 140},
      {&kQuizGameRules, 3, 1000, 10, 10, 4000, 310, 310, 3000, 300},
      {&kWhackGameRules, -5, 100, 50, 60, 0, 0, 0, -1000, -100},
      {&kQuizGameRules, -2, 5000, 500, 900, 3000, 300, 700, -2000, -200},
      // At 900,000,000 the money neither grows nor shrinks; the notice still shows it.
      {&kWhackGameRules, 3, 900'000'000, 0, 0, 900'000'000, 60, 60, 600, 60},
      {&kWhackGameRules, -3, 950'000'000, 100, 100, 950'000'000, 40, 40, -600, -60},
      // The total is cut back above 1,000,000,000, not at it.
      {&kWhackGameRules, 1, 0, 0, 999'999'990, 200, 20, 999'999'999, 200, 20},
      {&kWhackGameRules, 1, 0, 0, 999'999'980, 200, 20, 1'000'000'000, 200, 20},
      {&kQuizGameRules, 0, 10, 10, 10, 10, 10, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    StubGame g(*c.rules);
    CharacterRecord& m = ManData[1];
    m.money = c.money;
    m.experience = c.experience;
    m.totalExperience = c.total;
    g_rewardPending = 0;
    g.finalScore = c.score;
    g.gameOver = 1;
    g.clockHand = 5;
    g.giveReward();
    EXPECT_EQ(m.money, c.moneyAfter);
    EXPECT_EQ(m.experience, c.experienceAfter);
    EXPECT_EQ(m.totalExperience, c.totalAfter);
    EXPECT_EQ(g_rewardPending, 1);
    EXPECT_EQ(g_rewardMoney, c.noticeMoney);
    EXPECT_EQ(g_rewardExperience, c.noticeExperience);
    EXPECT_EQ(rewardCharacter(), 1);
    EXPECT_EQ(g.finalScore, 0);
    EXPECT_EQ(g.gameOver, 0);
    EXPECT_EQ(g.clockHand, 0);
    EXPECT_EQ(g.rewardResets, 1);
  }
}

TEST_F(FrameTest, TheTrackStartsAtLoadAndIsReplayedOnlyWhileTheGameRuns) {
  fs::create_directories(root.path() / "Music");
  const auto tune = datakit::wavFile(2, 44100, 16, std::vector<uint8_t>(4410 * 4, 0));
  std::ofstream(root.path() / "Music" / "Track05.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(tune.data()), static_cast<std::streamsize>(tune.size()));
  datapath::clearCache();
  g_titleScene.musicOn = 1;
  step(stub);
  EXPECT_EQ(count("music 5"), 1);
  // Replayed once more than 45 whole seconds have passed since the start.
  ASSERT_TRUE(stepUntil(stub, [&] { return count("music 5") == 2; }, 200, 500));
  EXPECT_GE(stub.startTick, now);
  // Not once the game is over (the end pause held off meanwhile).
  stub.gameOver = 1;
  for (int i = 0; i < 100; ++i) {
    g_timers.reset(kTimerEndPause);
    step(stub, 500);
  }
  EXPECT_EQ(count("music 5"), 2);
  // Not in the frame the game leaves, nor when music is off.
  stub.release();
  g_cdAudio.stop();
  g_titleScene.musicOn = 0;
  StubGame quiet(kQuizGameRules);
  for (int i = 0; i < 120; ++i) step(quiet, 500);
  EXPECT_EQ(count("music 8"), 0);
  quiet.release();
}

TEST_F(FrameTest, SoundOffCreatesNoSoundsAndTheClockIsSilent) {
  g_titleScene.soundOn = 0;
  step(stub);
  for (int slot : {0, 1, 2, 3, 4, kSoundClockTick, kSoundClockWarning, kSoundRulesScroll}) {
    EXPECT_FALSE(g_soundSlots[slot]) << slot;
  }
  for (int i = 0; i < 60; ++i) step(stub, 100);
  EXPECT_GT(stub.clockHand, 1);
  EXPECT_TRUE(tracesStartingWith("sound ").empty());
  // With sound on, every sound of the game and the frame is made, and freed with the assets.
  stub.release();
  g_titleScene.soundOn = 1;
  step(stub);
  for (int slot : {0, 1, 2, 3, 4, kSoundClockTick, kSoundClockWarning, kSoundRulesScroll}) {
    EXPECT_TRUE(g_soundSlots[slot]) << slot;
  }
  stub.release();
  for (int slot : {0, 1, 2, 3, 4, kSoundClockTick, kSoundClockWarning, kSoundRulesScroll}) {
    EXPECT_FALSE(g_soundSlots[slot]) << slot;
  }
}

TEST_F(FrameTest, RightAltAndQHeldEndTheGameFiveSecondsLaterWhereTheGameHasTheShortcut) {
  for (bool shortcut : {true, false}) {
    SCOPED_TRACE(shortcut);
    StubGame g(rulesWith(2000, 2000, shortcut));
    step(g);
    host.pressKey(Key::RightAlt);
    host.pressKey(Key::Q);
    step(g);
    step(g);
    const uint32_t from = now;
    const bool left = stepUntil(g, [&] { return g.leaving == 1; }, 700);
    EXPECT_EQ(left, shortcut);
    if (shortcut) {
      EXPECT_GT(now - from, 5000u - 2 * minigametest::kFrameMs);
      EXPECT_EQ(g.phase, kRulesPhase) << "from the rules, with the score reached so far";
    }
    host.releaseKey(Key::RightAlt);
    host.releaseKey(Key::Q);
    step(g);
    g.release();
    g_keyQ = g_keyDebugGate = kKeyIdle;
  }
}

TEST_F(FrameTest, StaleTimersAndKeysLeftByOtherScreensCutNothingShort) {
  // The end pause's timer left running long ago (the reward box keeps it cycling), and the Q
  // word left held by an earlier shortcut whose Right Alt is up now.
  g_timers.tick(kTimerEndPause);
  g_timers.start[kTimerEndPause] = static_cast<int>(now - 60000);
  g_timers.tick(7);
  g_keyQ = kKeyHeld;
  step(stub);
  EXPECT_EQ(g_timers.running[7], 0) << "global timers 3-8 are reset at load";
  for (int i = 0; i < 40; ++i) step(stub, 200);
  EXPECT_EQ(stub.leaving, 0) << "a stale Q word does not start the end pause";
  stub.gameOver = 1;
  const uint32_t over = now;
  ASSERT_TRUE(stepUntil(stub, [&] { return stub.leaving == 1; }, 1000));
  EXPECT_GT(now - over, 5000u);
}

}  // namespace
