/*
 * Runs the program's shell against a simulated host whose clock, events, sound device and screen
 * the tests control. Most tests call runProgram and then read what the host recorded: trace lines,
 * frames presented, message boxes and opened windows. The others call initInstance and then drive
 * a single frame or the scene dispatcher by hand, or pass events straight to handleWindowEvent.
 * Scene changes, activity, mouse position and loaded assets live in globals, so the checks read
 * those next to the host's records.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/SceneManager.h"
#include "game/MovieScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/TitleKit.h"

namespace {

class ShellTest : public HeadlessTest {
 protected:
  // The root member is constructed before this body runs, so its folder already exists when the
  // title pictures are written into it.
  ShellTest() { datakit::writeTitlePictures(root.path().string()); }

  TempDataRoot root;
  std::vector<std::string> sceneTraces() const {
    std::vector<std::string> out;
    for (const std::string& t : host.traces()) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (t.rfind("scene ", 0) == 0) out.push_back(t);
    }
    return out;
  }
};

// At 16 ms a frame, frame 63 falls on tick 992, still within the second, and frame 64 on 63 * 16 =
// 1008, the first past 1000. The frame limit ends the run while the title is still current.
TEST_F(ShellTest, OpeningMovieWithoutAFileGivesOneSecondOfBlackThenTheTitle) {
  host.setFrameMs(16);
  host.setFrameLimit(100);
  EXPECT_EQ(runProgram(), kExitNormal);
  auto scenes = sceneTraces();
  ASSERT_EQ(scenes.size(), 1u);
  // Frame 1 (tick 0) starts the end count; the first frame more than 1000 ms later switches.
  EXPECT_EQ(scenes[0], "scene 64 1008 1 3");
  EXPECT_EQ(g_sceneManager.currentSceneId, kTitle);
  EXPECT_EQ(host.framesPresented(), 100);
  EXPECT_FALSE(host.screenOpen()) << "the window closed at the end";
  EXPECT_EQ(host.screensOpened(), std::vector<std::string>{"蒼嶺塾院"});
}

// Frames 1 and 2 run at ticks 0 and 16, and the minimise at 32 stops the third. It runs only after
// the restore, at tick 5000, hence frame 3 in the trace.
TEST_F(ShellTest, NoFrameRunsWhileMinimisedAndTheFirstFrameAfterTakesANewTick) {
  host.setFrameMs(16);
  host.setFrameLimit(5);
  host.schedule(32, platform::Event{platform::EventType::Activate, true});
  host.schedule(5000, platform::Event{platform::EventType::Activate, false});
  EXPECT_EQ(runProgram(), kExitNormal);
  // Two frames before the minimise, none while minimised; the minimised time counts in the
  // movie's end count, so the first frame after the restore switches to the title.
  EXPECT_EQ(sceneTraces(), std::vector<std::string>{"scene 3 5000 1 3"});
}

// No frame limit is set: the scene id -1, written in frame 64, is what ends the loop.
TEST_F(ShellTest, TheFrameThatWritesQuitIsShownThenTheProgramEnds) {
  host.setFrameMs(16);
  g_sceneManager.currentSceneId = kClosingMovie;
  EXPECT_EQ(runProgram(), kExitNormal);
  auto scenes = sceneTraces();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0], "scene 64 1008 0 -1");
  EXPECT_EQ(host.framesPresented(), 64) << "the quit frame was presented, no frame after it";
  EXPECT_FALSE(g_display.isOpen());
  EXPECT_EQ(g_movieScene.assetsLoaded, 0);
}

TEST_F(ShellTest, ClosingTheWindowReleasesTheLoadedScenesAndEndsWithZero) {
  host.setFrameMs(16);
  // Tick 100 is well before the movie's end at 1008, so the movie is still the current scene when
  // the window closes.
  host.schedule(100, platform::Event{platform::EventType::Close});
  EXPECT_EQ(runProgram(), kExitNormal);
  EXPECT_EQ(g_movieScene.assetsLoaded, 0);
  EXPECT_EQ(g_movieScene.surfacesReady, 0);
  EXPECT_FALSE(g_display.isOpen());
  // A second shutdown finds nothing to release.
  shutdownGame();
  EXPECT_FALSE(g_display.isOpen());
}

TEST_F(ShellTest, StartUpFailsWithoutASoundDeviceWithTheGamesOwnBox) {
  host.setAudioAvailable(false);
  EXPECT_EQ(runProgram(), kExitStartupFailed);
  EXPECT_EQ(host.framesPresented(), 0);
  EXPECT_FALSE(g_display.isOpen());
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].caption, "警告");
  EXPECT_EQ(host.boxes()[0].text, "無法開啟音效裝置!");
  EXPECT_TRUE(host.boxes()[0].hasOwner) << "the window is open by then";
  ASSERT_FALSE(host.debugLines().empty());
  // The box's text also reaches the debug output, as caption, colon and text on one line.
  EXPECT_EQ(host.debugLines().back(), "警告: 無法開啟音效裝置!");
}

TEST_F(ShellTest, StartUpFailsWithoutAScreen) {
  host.setScreenAvailable(false);
  EXPECT_EQ(runProgram(), kExitStartupFailed);
}

TEST_F(ShellTest, AMissingFontShowsTheBoxBeforeAnyWindowAndEndsTheProgram) {
  std::filesystem::remove(root.data() / "CFont.Fon");
  EXPECT_EQ(runProgram(), kExitFatalData);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].caption, "警告");
  EXPECT_EQ(host.boxes()[0].text, "檔案  : Data\\CFont.Fon 開啟錯誤!\n");
  EXPECT_FALSE(host.boxes()[0].hasOwner);
  EXPECT_TRUE(host.screensOpened().empty()) << "no window was opened";
}

TEST_F(ShellTest, FrameClearsTheBackBufferAndPresentsIt) {
  ASSERT_EQ(initInstance(), 1);
  g_sceneManager.currentSceneId = 77;  // no scene: black
  // A non-zero fill makes the check meaningful: without the clear, these pixels would show up
  // outside the cursor's area.
  g_display.backBuffer->fill(0x1234);
  host.setTick(4242);
  runFrame();
  EXPECT_EQ(g_frameTick, 4242u);
  EXPECT_EQ(host.framesPresented(), 1);
  // Black but for the cursor at the mouse, (0, 0) until the first mouse move.
  int lit = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (host.pixel(x, y) == 0) continue;
      ++lit;
      EXPECT_TRUE(x < 12 && y < 19) << x << "," << y;
    }
  }
  // An entirely black frame would pass the loop above, so this makes sure the cursor was really
  // drawn.
  EXPECT_GT(lit, 0);
}

TEST_F(ShellTest, MouseMovesAreStored) {
  handleWindowEvent(platform::Event{platform::EventType::MouseMove, false, 123, 456});
  EXPECT_EQ(g_mouseX, 123);
  EXPECT_EQ(g_mouseY, 456);
  // The event's flag means minimised, so it is the inverse of g_appActive: false gives 1 and true
  // gives 0.
  handleWindowEvent(platform::Event{platform::EventType::Activate, false});
  EXPECT_EQ(g_appActive, 1);
  handleWindowEvent(platform::Event{platform::EventType::Activate, true});
  EXPECT_EQ(g_appActive, 0);
}

// Assets are held across a change between the two movie ids and dropped in the first update whose
// id belongs to neither.
TEST_F(ShellTest, DispatcherFreesTheMovieSceneOnceAnotherSceneIsCurrent) {
  ASSERT_EQ(initInstance(), 1);
  g_frameTick = 0;
  g_sceneManager.update();
  ASSERT_EQ(g_movieScene.assetsLoaded, 1);
  g_sceneManager.currentSceneId = kClosingMovie;
  g_sceneManager.update();
  EXPECT_EQ(g_movieScene.assetsLoaded, 1) << "both movie ids keep the movie scene";
  g_sceneManager.currentSceneId = 2;  // an id without a scene
  g_sceneManager.update();
  EXPECT_EQ(g_movieScene.assetsLoaded, 0);
  EXPECT_EQ(g_movieScene.surfacesReady, 0);
}

}  // namespace
