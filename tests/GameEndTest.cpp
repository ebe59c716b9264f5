// The game's two endings on the board: the game-over picture (8 s, then a second of board, then
// the closing movie) and the final ranking (places by level with its tie rule, a picture per
// player two seconds apart, 10 s, a second more, the closing movie), their developer exits and
// their pictures.
#include <gtest/gtest.h>

#include <vector>

#include "engine/KeyInput.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "game/FinalRankingScene.h"
#include "game/GameOverScene.h"
#include "tests/BoardTestSupport.h"
#include "tools/datakit/GameEndKit.h"
#include "tools/datakit/MapKit.h"

namespace {

using platform::Key;

class GameEndTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_EQ(datakit::writeBoardMaps(root.path().string()), "");
    ASSERT_TRUE(datakit::writeGameEndPictures(root.path().string()));
    g_titleScene.gameMode = kFreeMode;
    g_titleScene.term = 3;
    g_titleScene.musicOn = 0;
    g_titleScene.soundOn = 0;
    g_sceneManager.currentSceneId = kBoard;
    frame();  // the board loads and places the characters
    // What the exam battle leaves in the snapshot: its arena.
    g_display.prepareSurface(kSurfaceSnapshot);
    g_display.surface(kSurfaceSnapshot)->fill(kArena);
  }
  // One board frame at the current tick, then the clock moves on by ms.
  void frame(uint32_t ms = 16) {
    g_boardScene.update(g_titleScene.term);
    advance(ms);
  }
  // The clock set to `at` ms after `start`, then one board frame.
  void frameAt(uint32_t start, uint32_t at) {
    advance(start + at - g_frameTick);
    g_boardScene.update(g_titleScene.term);
  }
  void setLevels(int p1, int p2, int p3, int p4) {
    const int levels[] = {p1, p2, p3, p4};
    for (int p = 1; p <= 4; ++p) ManData[p].level = levels[p - 1];
  }
  // Every key up, then the given ones down, for the next polls.
  void keys(std::initializer_list<Key> down) {
    for (int k = 0; k < platform::kKeyCount; ++k) host.releaseKey(static_cast<Key>(k));
    for (Key k : down) host.pressKey(k);
    host.pumpEvents();
  }
  uint16_t backBufferAt(int x, int y) { return g_display.backBuffer->row(y)[x]; }

  // The board's own last frame at a pixel.
  static uint16_t boardFrameAt(int x, int y) {
    return g_display.surface(kSurfaceBoardFrame)->row(y)[x];
  }

  static constexpr uint16_t kArena = 0x4A69;
};

TEST(FinalRankingPlaces, TiesPushEveryTiedPlayerDownAndThereIsNoFourthPlace) {
  struct Case {
    int levels[4];
    int frames[4];
  };
  const Case cases[] = {
      {{40, 30, 30, 20}, {1, 6, 9, 12}},  // players 2 and 3 each count the other as equal
      {{30, 30, 30, 30}, {3, 6, 9, 12}},  // all tied: all third
      {{10, 20, 30, 40}, {3, 6, 8, 10}},
      {{50, 40, 30, 20}, {1, 5, 9, 12}},
      {{20, 50, 50, 10}, {3, 5, 8, 12}},  // tied leaders: no first place
  };
  for (const Case& c : cases) {
    for (int p = 1; p <= 4; ++p) {
      SCOPED_TRACE("player " + std::to_string(p) + " of case with level " +
                   std::to_string(c.levels[0]) + " for player 1");
      EXPECT_EQ(rankingFrame(p, rankingPlace(c.levels, p)), c.frames[p - 1]);
    }
  }
}

TEST_F(GameEndTest, TheRankingShowsAPicturePerPlayerTwoSecondsApartThenTheClosingMovie) {
  setLevels(40, 30, 30, 20);
  g_boardScene.finalRankingOpen = 1;
  const uint32_t start = g_frameTick;
  struct Draw {
    uint32_t at;
    int frame;
  };
  std::vector<Draw> draws;
  uint32_t leavingAt = 0;
  int frames = 0;
  while (g_boardScene.finalRankingOpen && frames < 2000) {
    const int pending = g_finalRankingScene.drawPending;
    const int picture = g_finalRankingScene.pictureFrame;
    const uint32_t at = g_frameTick - start;
    if (frames == 1) setLevels(1, 1, 1, 99);  // a level gained meanwhile changes nothing
    frame();
    ++frames;
    if (pending && g_finalRankingScene.drawPending == 0) draws.push_back({at, picture});
    if (leavingAt == 0 && g_finalRankingScene.leaving) leavingAt = at;
  }
  // Player 1 at once and again after two seconds, then players 2, 3 and 4.
  const int expected[] = {1, 1, 6, 9, 12};
  ASSERT_EQ(draws.size(), std::size(expected));
  for (size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    EXPECT_EQ(draws[i].frame, expected[i]);
    EXPECT_GE(draws[i].at, 2000 * i);
    EXPECT_LT(draws[i].at, 2000 * i + 100 * (i + 1));
  }
  EXPECT_GT(leavingAt, 10000u);
  EXPECT_LE(leavingAt, 10016u);
  const uint32_t closedAt = g_frameTick - 16 - start;
  EXPECT_GT(closedAt, leavingAt + 1000);
  EXPECT_LE(closedAt, leavingAt + 1000 + 32);
  EXPECT_EQ(g_sceneManager.currentSceneId, kClosingMovie);
  EXPECT_EQ(g_finalRankingScene.assetsLoaded, 0);
  EXPECT_EQ(g_display.surface(kFinalRankingPageSurface), nullptr);
  EXPECT_EQ(g_finalRankingScene.pictureFrame, 1);
  EXPECT_EQ(g_finalRankingScene.shownCount, 4) << "never reset: the ranking runs once a run";
}

TEST_F(GameEndTest, TheFourPicturesPileUpOverTheBoardInTheirPlacesColours) {
  setLevels(10, 20, 30, 40);  // places 3, 3, 2, 1
  g_boardScene.finalRankingOpen = 1;
  const uint32_t start = g_frameTick;
  while (g_frameTick - start < 9000) frame(100);
  ASSERT_FALSE(g_finalRankingScene.leaving);
  const int places[] = {3, 3, 2, 1};
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE("player " + std::to_string(p));
    const int y = datakit::kRankingRowTop + (p - 1) * datakit::kRankingRowStep + 10;
    const int x = datakit::kRankingRowLeft + datakit::kRankingRowEdge + 6;
    ASSERT_EQ(g_display.pixelFormat, kPixelFormatRgb565);
    EXPECT_EQ(backBufferAt(x, y), datakit::packRgb565(datakit::rankingRowFill(places[p - 1])));
  }
}

TEST_F(GameEndTest, TheRankingAndTheGameOverIgnoreTimersOtherScenesLeftRunning) {
  for (int timer : {2, 3}) {
    g_timers.tick(timer);
  }
  advance(30000);
  for (int timer : {2, 3}) g_timers.tick(timer);
  g_boardScene.finalRankingOpen = 1;
  frame();
  frame();
  EXPECT_EQ(g_finalRankingScene.leaving, 0);
  EXPECT_EQ(g_finalRankingScene.shownCount, 1) << "the second picture waits its two seconds";
  g_boardScene.finalRankingOpen = 0;
  frame();  // the board releases it
  EXPECT_EQ(g_finalRankingScene.assetsLoaded, 0);

  g_timers.tick(2);
  advance(30000);
  g_timers.tick(2);
  g_boardScene.gameOverOpen = 1;
  frame();
  frame();
  EXPECT_EQ(g_gameOverScene.leaving, 0);
}

TEST_F(GameEndTest, TheGameOverPictureShowsEightSecondsThenTheBoardOneSecondThenTheMovie) {
  g_boardScene.gameOverOpen = 1;
  const uint32_t start = g_frameTick;
  frameAt(start, 0);
  EXPECT_EQ(g_gameOverScene.drawPending, 0);
  const uint16_t picture = backBufferAt(320, 40);
  EXPECT_NE(picture, boardFrameAt(320, 40)) << "the picture covers the board";
  // Drawn once: what is on the page stays as it is.
  g_display.surface(kGameOverPageSurface)->row(40)[320] = 0x1234;
  frameAt(start, 4000);
  EXPECT_EQ(backBufferAt(320, 40), 0x1234);
  frameAt(start, 8000);
  EXPECT_EQ(g_gameOverScene.leaving, 0);
  frameAt(start, 8001);
  EXPECT_EQ(g_gameOverScene.leaving, 1);
  // The leaving second shows the board's own last frame, not the arena of the battle before.
  frameAt(start, 8100);
  EXPECT_EQ(backBufferAt(320, 40), boardFrameAt(320, 40));
  EXPECT_NE(backBufferAt(320, 40), kArena);
  frameAt(start, 9100);
  EXPECT_EQ(g_boardScene.gameOverOpen, 1);
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  frameAt(start, 9101);
  EXPECT_EQ(g_boardScene.gameOverOpen, 0);
  EXPECT_EQ(g_sceneManager.currentSceneId, kClosingMovie);
  EXPECT_EQ(g_gameOverScene.assetsLoaded, 0);
  EXPECT_EQ(g_gameOverScene.drawPending, 1);
  EXPECT_EQ(g_display.surface(kGameOverPageSurface), nullptr);
}

TEST_F(GameEndTest, TheLastSecondShowsTheBoardAsItIsWhenThePictureLeaves) {
  // The board's last frame was composed before the exam, for the mover of then; the exam and
  // its term end changed the board while the board's frame was paused (here: the mover, whose
  // portrait the panel shows).
  boardtest::makeMover(1);
  frame();
  auto panelPortrait = [](const Surface16& s) {
    std::vector<uint16_t> pixels;
    for (int y = 20; y < 90; ++y) {
      for (int x = 456; x < 540; ++x) pixels.push_back(s.row(y)[x]);
    }
    return pixels;
  };
  const std::vector<uint16_t> before = panelPortrait(*g_display.surface(kSurfaceBoardFrame));
  boardtest::makeMover(2);
  g_boardScene.gameOverOpen = 1;
  const uint32_t start = g_frameTick;
  frameAt(start, 0);
  frameAt(start, 8001);
  ASSERT_EQ(g_gameOverScene.leaving, 1);
  frameAt(start, 8100);
  const std::vector<uint16_t> shown = panelPortrait(*g_display.backBuffer);
  EXPECT_NE(shown, before) << "not the frame from before the exam";
  EXPECT_EQ(shown, panelPortrait(*g_display.surface(kSurfaceBoardFrame)));
  EXPECT_NE(backBufferAt(320, 40), kArena);
  EXPECT_EQ(g_turnSlot, 0) << "no turn was played for it";
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
}

TEST_F(GameEndTest, RightAltAndQEndBothEarlyButQAloneDoesNothing) {
  struct Ending {
    const char* name;
    int BoardScene::*flag;
    const int* leaving;
  };
  const Ending endings[] = {
      {"game over", &BoardScene::gameOverOpen, &g_gameOverScene.leaving},
      {"final ranking", &BoardScene::finalRankingOpen, &g_finalRankingScene.leaving},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    g_keyDebugGate = g_keyQ = kKeyIdle;
    g_boardScene.*e.flag = 1;
    frame();
    keys({Key::Q});
    frame();
    keys({});
    frame();
    keys({Key::Q});
    frame();
    EXPECT_EQ(*e.leaving, 0) << "Q without Right Alt";
    keys({Key::RightAlt, Key::Q});
    frame();
    EXPECT_EQ(*e.leaving, 0) << "Right Alt's first poll reads pressed, not held";
    keys({Key::RightAlt});
    frame();
    keys({Key::RightAlt, Key::Q});
    frame();
    EXPECT_EQ(*e.leaving, 1);
    keys({});
    for (int i = 0; i < 70 && g_boardScene.*e.flag; ++i) frame();
    EXPECT_EQ(g_boardScene.*e.flag, 0);
    EXPECT_EQ(g_sceneManager.currentSceneId, kClosingMovie);
    g_sceneManager.currentSceneId = kBoard;
  }
}

TEST_F(GameEndTest, NoTurnGoesOnUnderTheGameOverPicture) {
  // A computer mover far from the camera: the board would move the camera and throw.
  boardtest::makeMover(6);
  g_screenZoom.width = 640;
  g_screenZoom.height = 480;
  g_boardCamera.scrollColumn = 0;
  g_boardCamera.scrollRow = 0;
  g_boardCamera.centreCameraOn(6);
  g_boardScene.gameOverOpen = 1;
  const int column = g_boardCamera.scrollColumn;
  const int rolling = g_diceRolling;
  const int throwFrame = g_boardScene.dice.frameCounter;
  const int slot = g_turnSlot;
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(g_boardCamera.scrollColumn, column);
  EXPECT_EQ(g_diceRolling, rolling);
  EXPECT_EQ(g_boardScene.dice.frameCounter, throwFrame);
  EXPECT_EQ(g_turnSlot, slot);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
}

}  // namespace
