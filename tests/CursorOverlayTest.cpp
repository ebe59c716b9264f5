/*
 * Draws the mouse cursor into the back buffer and compares the result, pixel by pixel, with the
 * frames datakit gives for the cursor file. CursorTest opens the display, loads g_cursor and fills
 * the page with one colour; its tests then set the mouse position, the cursor kind and the frame,
 * call update and look at the page. An update does not remove the cursor drawn before, so a test
 * that draws again fills the page first. CursorProgramTest runs the program itself on the headless
 * host, for the cursor on presented frames and for a start-up without the cursor's picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/App.h"
#include "engine/CursorOverlay.h"
#include "engine/Display.h"
#include "engine/ScreenZoom.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/CursorKit.h"

namespace {

class CursorTest : public HeadlessTest {
 protected:
  // The display is opened before the cursor is loaded, since loading makes one of its surfaces.
  // The members are built before SetUp runs, so the data folder is already there.
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    g_cursor.load();
    g_display.backBuffer->fill(kBackground);
  }
  // The colour frame n of the cursor file has at (x, y), or kBackground where it is clear.
  uint16_t cursorColour(int n, int x, int y) const {
    // Frames are numbered from 1 and the vector from 0.
    const datakit::SpriteFrameData& f = frames[static_cast<size_t>(n - 1)];
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return kBackground;
    const uint8_t idx = f.indexes[static_cast<size_t>(y * f.width + x)];
    // Palette index 255 marks a clear pixel, through which the background shows.
    return idx == 255 ? kBackground : datakit::packRgb565(f.palette[idx]);
  }
  uint16_t px(int x, int y) const { return g_display.backBuffer->row(y)[x]; }
  // Every screen pixel is the background or frame n drawn with its top-left at (left, top).
  void expectCursorAt(int n, int left, int top) {
    // Counts the pixels where the cursor differs from the background. Without it, a wanted
    // position wholly off the screen would pass on an empty page.
    int shown = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const uint16_t want = cursorColour(n, x - left, y - top);
        if (px(x, y) != want) {
          ADD_FAILURE() << "pixel " << x << "," << y;
          // One report is enough: a cursor in the wrong place could otherwise give thousands of
          // failures.
          return;
        }
        shown += want != kBackground;
      }
    }
    EXPECT_GT(shown, 0);
  }

  static constexpr uint16_t kBackground = 0x39E7;
  TempDataRoot root;
  const std::vector<datakit::SpriteFrameData> frames = datakit::cursorFrames();
};

TEST_F(CursorTest, LoadMakesTheSnapshotSurfaceAndUnloadReleasesIt) {
  EXPECT_EQ(g_cursor.state, 1);
  EXPECT_NE(g_display.surface(kSurfaceSnapshot), nullptr);
  EXPECT_EQ(SpriteSet::frameCount(g_cursor.sprites.image(0)), 20);
  g_cursor.unload();
  EXPECT_EQ(g_cursor.state, 0);
  EXPECT_EQ(g_display.surface(kSurfaceSnapshot), nullptr);
  EXPECT_EQ(g_cursor.sprites.image(0), nullptr);
  g_cursor.update();
  EXPECT_EQ(g_cursor.state, 1) << "a frame that finds it unloaded loads it first";
}

TEST_F(CursorTest, TheArrowIsDrawnAtTheMouseAndClippedAtTheScreenEdge) {
  g_mouseX = 300;
  g_mouseY = 200;
  // A leftover frame number, to show that the normal kind overrides it.
  g_cursorFrame = 7;
  g_cursor.update();
  EXPECT_EQ(g_cursorFrame, 1) << "the normal kind always shows frame 1";
  expectCursorAt(1, 300, 200);

  g_display.backBuffer->fill(kBackground);
  // The last pixel of the screen: the frame's top-left pixel lands on it and the rest is cut off.
  g_mouseX = 639;
  g_mouseY = 479;
  g_cursor.update();
  expectCursorAt(1, 639, 479);
  EXPECT_NE(px(639, 479), kBackground) << "only the tip shows";
  EXPECT_EQ(g_lockedPixels, nullptr) << "the back buffer was unlocked again";
}

TEST_F(CursorTest, TheSceneKindDrawsItsFrame320LeftAnd190Up) {
  g_cursor.kind = kCursorScene;
  g_cursorFrame = 20;
  g_mouseX = 400;
  g_mouseY = 300;
  g_cursor.update();
  EXPECT_EQ(g_cursorFrame, 20);
  // 400 - 320 = 80 and 300 - 190 = 110.
  expectCursorAt(20, 80, 110);
  EXPECT_EQ(px(400, 300), cursorColour(20, datakit::kHammerStrikeX, datakit::kHammerStrikeY));
  EXPECT_NE(px(400, 300), kBackground) << "the hammer's face is at the mouse";
  // Two rows below the mouse is frame row 302 - 110 = 192.
  EXPECT_EQ(px(400, 302), cursorColour(20, 320, 192));

  // Near the top-left corner most of the hammer lies off the screen.
  g_display.backBuffer->fill(kBackground);
  g_cursorFrame = 19;
  g_mouseX = 5;
  g_mouseY = 3;
  g_cursor.update();
  // 5 - 320 = -315 and 3 - 190 = -187, so clipping at the left and top has to skip into the frame
  // instead of starting at its first pixel.
  expectCursorAt(19, -315, -187);

  // The game hands the cursor back: the arrow on the next frame.
  g_display.backBuffer->fill(kBackground);
  // g_cursorFrame still holds 19 here; the change of kind alone brings back frame 1.
  g_cursor.kind = kCursorNormal;
  g_mouseX = 100;
  g_mouseY = 100;
  g_cursor.update();
  expectCursorAt(1, 100, 100);
}

TEST_F(CursorTest, TheCursorLiesOverTheZoomedPage) {
  g_display.prepareSurface(kSurfaceFrame);
  g_display.surface(kSurfaceFrame)->fill(0xF800);
  g_screenZoom.width = 636;
  g_screenZoom.height = 477;
  g_mouseX = 320;
  g_mouseY = 240;
  g_screenZoom.zoomInStep(0, 0, 640, 480, kSurfaceFrame);
  // Has to follow the zoom step, which draws the page over what the back buffer held.
  g_cursor.update();
  EXPECT_EQ(px(320, 240), cursorColour(1, 0, 0));
  EXPECT_EQ(px(322, 245), cursorColour(1, 2, 5));
  // Ten pixels right of the tip the zoomed page shows, so the arrow has not covered it with a
  // solid block.
  EXPECT_EQ(px(330, 240), 0xF800);
}

class CursorProgramTest : public HeadlessTest {
 protected:
  TempDataRoot root;
};

TEST_F(CursorProgramTest, EveryFrameOfTheMoviesBlackSecondShowsTheCursor) {
  // No movie file: a second of black before the title.
  host.setFrameMs(16);
  host.schedule(0, platform::Event{platform::EventType::MouseMove, false, 200, 150});
  long checked = 0;
  // Frame by frame, so that every presented frame can be looked at.
  ASSERT_EQ(initInstance(), 1);
  // Thirty frames of 16 ms are 480 ms, well inside the black second.
  for (int frame = 0; frame < 30; ++frame) {
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    runFrame();
    // Until the scheduled move has been handled, the cursor is elsewhere and the frame is skipped.
    // The count at the end allows one such frame, so the loop cannot pass by skipping everything.
    if (g_mouseX != 200) continue;
    EXPECT_EQ(host.pixel(200, 150), datakit::packRgb565(datakit::cursorFrames()[0].palette[0]))
        << "frame " << frame;
    EXPECT_EQ(host.pixel(201, 153), datakit::packRgb565(datakit::Rgb{250, 250, 250}));
    EXPECT_EQ(host.pixel(250, 150), 0) << "the rest is black";
    ++checked;
  }
  EXPECT_GE(checked, 29);
  shutdownGame();
  EXPECT_EQ(g_cursor.state, 0) << "the shutdown unloads the cursor";
}

TEST_F(CursorProgramTest, AMissingCursorPictureEndsTheStartUp) {
  std::filesystem::remove(root.data() / "001.Zn");
  // Paths found earlier are remembered, so the removal is followed by a fresh lookup.
  datapath::clearCache();
  EXPECT_EQ(runProgram(), kExitFatalData);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, "檔案  : Data\\001.Zn 開啟錯誤!\n");
  // The failure comes before the first frame, and the display is closed again.
  EXPECT_EQ(host.framesPresented(), 0);
  EXPECT_FALSE(g_display.isOpen());
}

}  // namespace
