// The training games run frame by frame on the headless host, through the dispatcher as the
// program runs them, with the kit's pictures, quiz file and sounds in a temporary Data folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/CursorOverlay.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "places/MazeGameScene.h"
#include "places/MiniGameScene.h"
#include "places/QuizGameScene.h"
#include "places/RhythmGameScene.h"
#include "places/RulesScroll.h"
#include "places/WhackGameScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/PlacesTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/SoundKit.h"
#include "tools/datakit/TrainingKit.h"

namespace minigametest {

constexpr uint32_t kFrameMs = 16;

// A game as it is before its first visit of the run.
inline void resetScene(MiniGameScene& g) {
  g.release();
  g.leaving = 0;
  g.phase = kRulesPhase;
  g.clockHand = 0;
  g.gameOver = 0;
  g.finalScore = 0;
  g.skipZoom = 0;
  g.redrawBackground = 1;
  g.entryArgument = 0;
  g.timers.resetAll();
}

inline void resetRhythmGame() {
  RhythmGameScene& g = g_rhythmGameScene;
  resetScene(g);
  g.newRowWanted = 1;
  g.chordsHit = g.scrollOffset = g.shiftRequest = g.windowCounter = g.scored = g.hitSoundDue = 0;
  g.speed = kRhythmSlowSpeed;
  g.shiftThreshold = kRhythmShiftThreshold;
  g.windowLength = kRhythmWindowLength;
  g.pose = g.idleFrame = 1;
  for (auto& row : g.rows) {
    for (int& sign : row) sign = 0;
  }
  for (RhythmLane& l : g.lanes) l = RhythmLane{};
}

// Releasing the maze also gives the board back what the maze borrowed.
inline void resetMazeGame() {
  MazeGameScene& g = g_mazeGameScene;
  resetScene(g);
  g.mazeNumber = g.bonus = g.walkerLayer = g.walkerSquare = g.walkerSlot = 0;
  g.walkerTileX = g.walkerTileY = g.moving = g.goalReached = g.offsetX = g.offsetY = 0;
  g.aimTileX = g.aimTileY = g.stepCounter = g.goalSoundLatch = g.bonusTaken = g.ticksLeft = 0;
  g.facing = kMazeStartFacing;
  g.walkFrame = g.introMarkerFrame = g.playMarkerFrame = 1;
  g.introWalkerFrame = kMazeIntroWalkerFirst;
  for (int n = 0; n < kSquareRecordCount; ++n) g.squares[n] = geometrySquare(n);
}

inline void resetTrainingGames() {
  resetScene(g_whackGameScene);
  resetScene(g_quizGameScene);
  resetRhythmGame();
  resetMazeGame();
  for (WhackHole& h : g_whackGameScene.holes) h = WhackHole{};
  g_whackGameScene.swingCounter = 1;
  g_whackGameScene.hits = g_whackGameScene.penalties = g_whackGameScene.hoveredHole = 0;
  QuizGameScene& q = g_quizGameScene;
  q.questionActive = q.chosenAnswer = q.right = q.wrong = q.rightAnswer = q.questionNumber = 0;
  q.verdictSoundLatch = 0;
  for (int& l : q.hoverLatch) l = 0;
  q.introHostFrame = q.playHostFrame = kQuizHostFirstFrame;
  RulesScroll& r = g_rulesScroll;
  r.release();
  r.leaving = r.game = r.fastForward = r.animationFrame = r.textOffset = 0;
  r.openState = kRulesOpening;
  r.result = kRulesRunning;
  r.timers.resetAll();
}

}  // namespace minigametest

class MiniGameTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const std::string dir = root.path().string();
    ASSERT_TRUE(datakit::writeTrainingKit(dir));
    ASSERT_EQ(datakit::writeScrollAnimation(dir), "");
    ASSERT_TRUE(datakit::writeDemoSounds(dir));
    datapath::clearCache();
    resetPlayState();
    minigametest::resetTrainingGames();
    for (int* word : {&g_keyLButton, &g_keyRButton, &g_keyEscape, &g_keyDebugGate, &g_keyQ,
                      &g_keyLeft, &g_keyUp, &g_keyRight, &g_keyDown}) {
      *word = kKeyIdle;
    }
    g_titleScene.soundOn = 1;
    g_titleScene.musicOn = 0;
    g_cursor.kind = kCursorNormal;
    g_cursorFrame = 1;
    host.setTick(now);
    ASSERT_EQ(initInstance(), 1);
    g_font.loadFonts();
    g_turnOrder[0] = 1;
    g_turnSlot = 0;
  }
  void TearDown() override {
    minigametest::resetTrainingGames();
    g_cursor.unload();
    g_cursor.kind = kCursorNormal;
    g_cursorFrame = 1;
    clearSoundSlots();
    g_display.releaseAll();
    g_font.freeFonts();
    g_sceneManager.currentSceneId = kIntroMovie;
    HeadlessTest::TearDown();
  }

  // One frame of the program, ms after the one before.
  void frame(uint32_t ms = minigametest::kFrameMs) {
    now += ms;
    host.setTick(now);
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    runFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until done() holds (true), or false after limit frames.
  template <class Done>
  bool frameUntil(Done done, int limit, uint32_t ms = minigametest::kFrameMs) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frame(ms);
    }
    return done();
  }
  // A computer's turn on a training place: the game runs out on its clock without any input
  // and hands the place landing back with the reward of a score of 0. Returns the frames run.
  int runWithoutInput(int sceneId, MiniGameScene& game) {
    g_placePhase = kPhaseRunning;
    ManData[1].money = 1234;
    start(sceneId);
    int frames = 0;
    const uint32_t from = now;
    while (g_sceneManager.currentSceneId == sceneId && frames < 5000) {
      frame(50);
      ++frames;
    }
    EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
    EXPECT_EQ(g_placePhase, kPhaseDone);
    EXPECT_EQ(g_rewardPending, 1);
    EXPECT_EQ(g_rewardMoney, 0);
    EXPECT_EQ(g_rewardExperience, 0);
    EXPECT_EQ(ManData[1].money, 1234);
    EXPECT_EQ(game.assetsLoaded, 0);
    // The opening, the scroll's frames and its closing, 11 to 12 periods of play (the first is
    // partial), the end pause, the leave. A period ends on the first frame past it and the next
    // one starts on the frame after: up to two frames more each.
    const uint32_t period = static_cast<uint32_t>(game.rules().playPeriodMs);
    const uint32_t fixedMs =
        5000 + static_cast<uint32_t>(kRulesEndOffset[game.rules().rulesText] + 1) * 50 + 2000 + 5000 + 2000;
    EXPECT_GT(now - from, fixedMs + 11 * period);
    EXPECT_LE(now - from, fixedMs + 12 * (period + 2 * 50) + 20 * 50);
    return frames;
  }
  void moveMouse(int x, int y) {
    host.moveMouse(x, y);
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
  }
  // The button goes down for one frame and comes up in the next.
  void click(int x, int y) {
    moveMouse(x, y);
    host.pressKey(platform::Key::MouseLeft);
    frame();
    host.releaseKey(platform::Key::MouseLeft);
    frame();
  }
  int count(const std::string& trace) const {
    return static_cast<int>(std::count(host.traces().begin(), host.traces().end(), trace));
  }
  int sounds(const char* wavName) const { return count(std::string("sound Data\\Wav-G\\") + wavName); }

  // Starts a game as the board does: the scene id, the landing that sent the mover there.
  void start(int sceneId) { g_sceneManager.currentSceneId = sceneId; }
  // From the first frame to the frame the rules close, fast-forwarded: the right button held.
  void playUntilRulesClose(MiniGameScene& game) {
    host.pressKey(platform::Key::MouseRight);
    ASSERT_TRUE(frameUntil([&] { return game.phase == kPlayPhase; }, 2000, 50));
    host.releaseKey(platform::Key::MouseRight);
    frame();
  }

  TempDataRoot root;
  uint32_t now = 100000;
};
