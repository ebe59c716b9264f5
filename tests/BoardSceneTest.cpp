// The board's frame: which overlays pause it, the overlay hooks, the leaving step, the opening
// countdown, the reward notice, and the table of the screens it hosts.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "game/HostedScreens.h"
#include "game/RewardScene.h"
#include "tests/BoardTestSupport.h"
#include "tests/OverlayTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/GameEndKit.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MenusKit.h"
#include "tools/datakit/MusicKit.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/PlacesKit.h"
#include "tools/datakit/SoundKit.h"

namespace {

class BoardSceneTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_EQ(datakit::writeBoardMaps(root.path().string()), "");
    ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
    ASSERT_EQ(datakit::writeMenuPictures(root.path().string()), "");
    ASSERT_TRUE(datakit::writeNoticeKit(root.path().string()));
    ASSERT_TRUE(datakit::writePlacesKit(root.path().string()));
    ASSERT_TRUE(datakit::writeGameEndPictures(root.path().string()));
    g_titleScene.gameMode = kFreeMode;
    g_titleScene.term = 1;
    g_titleScene.musicOn = 0;
    g_sceneManager.currentSceneId = kBoard;
    frame();  // loads, places the characters
  }
  void TearDown() override {
    overlaytest::putOverlaysAway();
    BoardTest::TearDown();
  }
  void frame() {
    g_boardScene.update(g_titleScene.term);
    advance(16);
  }
  void completeZoom() {
    g_screenZoom.width = 640;
    g_screenZoom.height = 480;
  }
  // The camera at the board's top-left corner, heading for the mover.
  void sendCameraAway() {
    g_boardCamera.scrollColumn = 0;
    g_boardCamera.scrollRow = 0;
    g_boardCamera.scrollX = 0;
    g_boardCamera.scrollY = 0;
    g_boardCamera.centreCameraOn(BoardScene::mover());
    ASSERT_GT(g_boardCamera.targetColumn, 0);
  }
};

struct OverlayFlag {
  const char* name;
  int BoardScene::*flag;
  bool modal;
};

const OverlayFlag kOverlayFlags[] = {
    {"placeEventOpen", &BoardScene::placeEventOpen, true},
    {"itemUseOpen", &BoardScene::itemUseOpen, true},
    {"gameOverOpen", &BoardScene::gameOverOpen, true},
    {"finalRankingOpen", &BoardScene::finalRankingOpen, true},
    {"randomEventOpen", &BoardScene::randomEventOpen, true},
    {"boardCardOpen", &BoardScene::boardCardOpen, true},
    {"thunderEffectActive", &BoardScene::thunderEffectActive, false},
    {"termIntroOpen", &BoardScene::termIntroOpen, true},
    {"dialogueOpen", &BoardScene::dialogueOpen, true},
    {"rewardOpen", &BoardScene::rewardOpen, true},
    {"examIntroOpen", &BoardScene::examIntroOpen, true},
};

TEST_F(BoardSceneTest, ModalOverlaysPauseTheBoardsOwnFrameButNotTheTermRules) {
  for (const OverlayFlag& f : kOverlayFlags) {
    SCOPED_TRACE(f.name);
    completeZoom();
    sendCameraAway();
    g_boardScene.nextSceneId = 0;
    g_boardScene.In_Stage_Flag = 3;
    g_examPending = 1;  // the exam set-up runs in every board frame
    g_boardScene.*f.flag = 1;
    EXPECT_EQ(g_boardScene.modalOverlayOpen(), f.modal ? 1 : 0);
    const int column = g_boardCamera.scrollColumn;
    frame();
    EXPECT_EQ(g_boardCamera.scrollColumn != column, !f.modal) << "the camera steps in the board's frame";
    EXPECT_EQ(g_boardScene.nextSceneId, kBattle) << "the exam was set up all the same";
    EXPECT_EQ(g_examPending, 0);
    g_boardScene.*f.flag = 0;
    g_boardScene.thunderEffectActive = 0;
    g_boardScene.examIntroOpen = 0;
    g_sceneManager.currentSceneId = kBoard;
    // The hooks release the endings that ran.
    g_boardScene.runGameOverOverlay();
    g_boardScene.runFinalRankingOverlay();
  }
}

TEST_F(BoardSceneTest, AnOpenMenuRunsInPlaceOfTheBoardsFrame) {
  completeZoom();
  sendCameraAway();
  g_boardScene.openMenu = kBoardMenuItem;
  const int column = g_boardCamera.scrollColumn;
  frame();
  EXPECT_EQ(g_boardCamera.scrollColumn, column);
}

TEST_F(BoardSceneTest, TheLeavingStepSwitchesAfterMoreThanOneSecondAndQuitMeansTheClosingMovie) {
  for (int next : {kQuizGame, kQuit}) {
    completeZoom();
    g_boardScene.nextSceneId = next;
    g_boardScene.redrawBackground = 0;
    int frames = 0;
    uint32_t firstTick = g_frameTick;
    while (g_sceneManager.currentSceneId == kBoard && frames < 200) {
      if (frames == 0) firstTick = g_frameTick;
      const uint32_t tick = g_frameTick;
      frame();
      ++frames;
      if (g_sceneManager.currentSceneId == kBoard) {
        EXPECT_LE(tick - firstTick, 1000u);
      } else {
        EXPECT_GT(tick - firstTick, 1000u);
      }
    }
    EXPECT_EQ(g_sceneManager.currentSceneId, next == kQuit ? kClosingMovie : next);
    EXPECT_EQ(frames, 64) << "16 ms frames: the first one past 1000 ms";
    EXPECT_EQ(g_boardScene.nextSceneId, 0);
    EXPECT_EQ(g_boardScene.redrawBackground, 1);
    EXPECT_LT(g_screenZoom.width, 640) << "the board zoomed out";
    g_sceneManager.currentSceneId = kBoard;
  }
}

TEST_F(BoardSceneTest, ThePlaceHookSendsTheShopAndTheTrainingPlacesToTheirScenes) {
  const int scenes[] = {kShop, kWhackGame, kQuizGame, kRhythmGame, kMazeGame};
  for (int place = PlaceKind::kShop; place <= PlaceKind::kMazeGame; ++place) {
    g_boardScene.nextSceneId = 0;
    g_boardScene.placeEventOpen = 1;
    g_boardScene.In_Stage_Flag = place;
    g_placePhase = kPhaseRunning;
    g_boardScene.runPlaceEventOverlay();
    EXPECT_EQ(g_boardScene.placeEventOpen, 0);
    EXPECT_EQ(g_boardScene.nextSceneId, scenes[place - PlaceKind::kShop]);
    EXPECT_EQ(g_placePhase, kPhaseRunning) << "the scene ends the landing";
  }
  // No such place: the flag goes down and the landing is over, rather than a frozen board.
  for (int place : {0, 19, 255}) {
    g_boardScene.nextSceneId = 0;
    g_boardScene.placeEventOpen = 1;
    g_boardScene.In_Stage_Flag = place;
    g_placePhase = kPhaseRunning;
    g_boardScene.runPlaceEventOverlay();
    EXPECT_EQ(g_boardScene.placeEventOpen, 0);
    EXPECT_EQ(g_boardScene.nextSceneId, 0);
    EXPECT_EQ(g_placePhase, kPhaseDone);
  }
}

TEST_F(BoardSceneTest, TheOpeningConversationFollowsOnTheFourthFreeFrame) {
  completeZoom();
  g_termStartState[1] = 1;
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(g_termStartState[1], 4);
  frame();
  EXPECT_EQ(g_termStartState[1], 6);
  // While an overlay is up the count waits.
  g_termStartState[1] = 2;
  g_boardScene.rewardOpen = 1;
  frame();
  EXPECT_EQ(g_termStartState[1], 2);
}

TEST_F(BoardSceneTest, TheRewardBoxWaitsForTheZoomToCompleteAndShowsWhoEarnedTheNotice) {
  g_screenZoom.width = 320;
  g_screenZoom.height = 240;
  // A battle paid player 2 while another character is the mover.
  ASSERT_NE(BoardScene::mover(), 2);
  postReward(400, 500, 2);
  g_boardScene.update(1);
  EXPECT_EQ(g_rewardPending, 1);
  completeZoom();
  g_boardScene.update(1);
  EXPECT_EQ(g_rewardPending, 0);
  EXPECT_EQ(g_boardScene.rewardOpen, 1);
  frame();
  EXPECT_EQ(g_rewardScene.character, 2);
  EXPECT_EQ(g_rewardScene.assetsLoaded, 1);
  // It goes by itself and the board goes on.
  for (int n = 0; n < 400 && g_boardScene.rewardOpen == 1; ++n) frame();
  EXPECT_EQ(g_boardScene.rewardOpen, 0);
  EXPECT_EQ(g_rewardMoney, 0);
  EXPECT_EQ(g_rewardScene.assetsLoaded, 0);
}

TEST_F(BoardSceneTest, TheTuneIsDrawnOnceAndPlayedAgainWhenItsLengthHasRunOut) {
  ASSERT_TRUE(datakit::writeDemoMusic(root.path().string()));
  g_boardScene.release();
  g_titleScene.musicOn = 1;
  boardtest::steerNextDraw(3, 1);
  frame();
  ASSERT_EQ(g_boardScene.musicChoice, 2);
  const BoardMusicTrack& tune = g_boardScene.musicTracks[1];
  EXPECT_EQ(tune.cdTrack, 5);
  auto plays = [&] {
    int n = 0;
    for (const std::string& t : host.traces()) n += t == "music 5";
    return n;
  };
  EXPECT_EQ(plays(), 1);
  // 41 s: the whole seconds since the start must exceed the length.
  const uint32_t started = tune.startTick;
  advance(started + 41999 - g_frameTick);
  g_boardScene.updateMusic();
  EXPECT_EQ(plays(), 1);
  advance(1);
  g_boardScene.updateMusic();
  EXPECT_EQ(plays(), 2);
  EXPECT_EQ(tune.startTick, g_frameTick);
  // A second load keeps the tune already chosen.
  g_boardScene.release();
  frame();
  EXPECT_EQ(g_boardScene.musicChoice, 2);
}

TEST_F(BoardSceneTest, TheBoardsSharedTimersStartAfreshWhenTheBoardBecomesCurrent) {
  // A dice timer left running by another scene would end the next period at once.
  g_boardScene.entered = 0;
  g_timers.tick(8);
  advance(5000);
  g_timers.tick(8);
  ASSERT_EQ(g_timers.elapsed(8, 100), 1);
  frame();
  EXPECT_EQ(g_timers.running[8], 0);
}

// Every screen the board hosts has registered its row, and the shutdown releases it; every scene
// the board switches to is dispatched through a scene row of its own.
TEST(HostedScreens, EveryScreenHasItsRowAndTheShutdownItsRelease) {
  EXPECT_EQ(hostedScreensProblem(), "");
  for (int screen = 0; screen < kHostedScreenCount; ++screen) {
    const HostedScreenEntry& row = g_hostedScreens[screen];
    ASSERT_NE(row.update, nullptr) << screen;
    int shutdownRows = 0;
    for (int i = 0; i < sceneEntryCount(); ++i) {
      const SceneEntry& e = sceneEntry(i);
      shutdownRows += e.firstId == kNotDispatched && e.release == row.release &&
                      e.assetsLoaded == row.assetsLoaded;
    }
    EXPECT_EQ(shutdownRows, 1) << screen;
  }
  for (int scene : {kBattle, kShop, kWhackGame, kQuizGame, kRhythmGame, kMazeGame}) {
    EXPECT_NE(sceneEntryFor(scene), nullptr) << scene;
  }
}

// A game put together without one of the board's screens does not start: before the fonts and
// the window, start-up names the screen and ends with the start-up failure.
class HostedScreenMissing : public HeadlessTest {
 protected:
  TempDataRoot root;
};

TEST_F(HostedScreenMissing, StartUpNamesTheScreenAndOpensNoWindow) {
  const struct {
    HostedScreen screen;
    const char* name;
  } cases[] = {
      {kHostedPlaceEvent, "kHostedPlaceEvent (the place event)"},
      {kHostedDialogue, "kHostedDialogue (the conversation)"},
      {kHostedSystemMenu, "kHostedSystemMenu (the system menu)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HostedScreenEntry row = g_hostedScreens[c.screen];
    g_hostedScreens[c.screen] = HostedScreenEntry{};
    resetShell();
    const size_t linesBefore = host.debugLines().size();
    const int code = runProgram();
    g_hostedScreens[c.screen] = row;
    EXPECT_EQ(code, kExitStartupFailed);
    EXPECT_TRUE(host.screensOpened().empty()) << "no window";
    EXPECT_EQ(host.framesPresented(), 0);
    ASSERT_EQ(host.debugLines().size(), linesBefore + 1);
    const std::string& line = host.debugLines().back();
    EXPECT_NE(line.find(c.name), std::string::npos) << line;
    for (const auto& other : cases) {
      if (&other != &c) {
        EXPECT_EQ(line.find(other.name), std::string::npos) << line;
      }
    }
  }
  // With every row back the same program starts and runs.
  resetShell();
  host.setFrameMs(16);
  host.setFrameLimit(3);
  EXPECT_EQ(runProgram(), kExitNormal);
  EXPECT_EQ(host.framesPresented(), 3);
}

}  // namespace
