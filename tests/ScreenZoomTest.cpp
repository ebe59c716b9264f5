/*
 * Drives the opening and closing zoom, its stretch copy and the line drawer on a headless display,
 * and checks the pixels they leave on 16-bit surfaces. The zoom tests set a size in the global
 * g_screenZoom, run a step or a key poll, and compare the new size, often with the bounding box of
 * the lit pixels. That size carries over from call to call, so the order of calls within a test
 * matters, and the fixture resets it before each test. The line tests draw on a page surface and
 * count lit pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/LineDrawer.h"
#include "engine/ScreenZoom.h"
#include "tests/HeadlessFixture.h"

namespace {

// The back-buffer rectangle that a zoom step covered, found from the lit pixels.
struct Covered {
  // All zeros stands for an unlit buffer: covered() returns it when no pixel is lit.
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Covered&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints a mismatch as a readable
// rectangle instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Covered& c) {
  return os << "(" << c.x << "," << c.y << " " << c.w << "x" << c.h << ")";
}

class ZoomTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    g_display.prepareSurface(kSurfaceFrame);
    // The colour has to be non-zero: covered() takes a zero pixel for cleared background, so a
    // black frame would hide the rectangle.
    g_display.surface(kSurfaceFrame)->fill(0x7BEF);
    // The zoom is global; a size left by an earlier test would upset the step counts.
    g_screenZoom = ScreenZoom{};
  }

  // Returns the bounding box of the non-zero pixels within the visible width. A hole inside the
  // box does not change the result.
  Covered covered() const {
    const Surface16& b = *g_display.backBuffer;
    // The minima start past the far edges and the maxima at -1, so the first lit pixel sets all
    // four, and x1 still at -1 means nothing was lit.
    int x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        if (b.row(y)[x] == 0) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    if (x1 < 0) return Covered{};
    // Both ends are inclusive, hence the + 1: columns 320 to 323 are 4 wide.
    return Covered{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  Covered stepIn() {
    g_display.clearBackBuffer(0, 0, 0);
    g_screenZoom.zoomInStep(0, 0, 640, 480, kSurfaceFrame);
    return covered();
  }
  Covered stepOut() {
    // Closing pictures shrink, so without the clear the larger picture of the step before would
    // still surround the new one and be measured instead.
    g_display.clearBackBuffer(0, 0, 0);
    g_screenZoom.zoomOutStep(0, 0, 640, 480, kSurfaceFrame);
    return covered();
  }
};

// A step adds 4 to the width and 3 to the height, so 160 steps reach 640x480. The corner uses the
// size before the step: the second step starts from 4x3 and draws 8x6 at (640 - 4) / 2 = 318 and
// (480 - 3) / 2 = 238.
TEST_F(ZoomTest, OpeningFromNothingTakes160StepsAndEndsInTheCorner) {
  EXPECT_EQ(stepIn(), (Covered{320, 240, 4, 3})) << "offsets from the size before the step";
  EXPECT_EQ(stepIn(), (Covered{318, 238, 8, 6})) << "(480 - 3) / 2 truncates";
  // Steps 3 to 158, which bring the width to 158 * 4 = 632.
  for (int step = 3; step < 159; ++step) stepIn();
  EXPECT_EQ(g_screenZoom.width, 632);
  EXPECT_FALSE(g_screenZoom.openingComplete());
  EXPECT_EQ(stepIn(), (Covered{0, 0, 636, 477})) << "width 636 is placed at (0, 0)";
  EXPECT_EQ(stepIn(), (Covered{0, 0, 640, 480}));
  EXPECT_TRUE(g_screenZoom.openingComplete());
  EXPECT_EQ(stepIn(), (Covered{0, 0, 640, 480})) << "a full zoom stays full";
}

// Closing also centres by the size before the step: the second one starts from 636x477, so 632x474
// lands at (2, 1).
TEST_F(ZoomTest, ClosingFromFullTakes160Steps) {
  g_screenZoom.width = 640;
  g_screenZoom.height = 480;
  EXPECT_EQ(stepOut(), (Covered{0, 0, 636, 477}));
  EXPECT_EQ(stepOut(), (Covered{2, 1, 632, 474}));
  for (int step = 3; step <= 160; ++step) stepOut();
  EXPECT_EQ(g_screenZoom.width, 0);
  EXPECT_EQ(g_screenZoom.height, 0);
  EXPECT_TRUE(g_screenZoom.closingComplete());
  EXPECT_EQ(stepOut(), Covered{}) << "a closed zoom shows only the black back buffer";
  EXPECT_EQ(g_screenZoom.width, 0);
}

// Sizes before one opening step, the size after it and where the picture lands. Sizes out of
// step come from zoom keys that clamped one side before the other; every side stops at the
// screen and the height keeps growing after the width is full.
struct InStepCase {
  int w, h;
  int afterW, afterH;
  Covered shown;
};

// Once the grown width is 636 or more the corner is (0, 0) whatever the height: from 640x470 the
// picture starts at row 0, not at (480 - 470) / 2 = 5. At 634 wide it is still centred.
TEST_F(ZoomTest, OpeningStepTable) {
  const InStepCase cases[] = {
      {0, 0, 4, 3, {320, 240, 4, 3}},
      {400, 300, 404, 303, {120, 90, 404, 303}},  // a closing cut short continues from there
      {630, 480, 634, 480, {5, 0, 634, 480}},
      {636, 477, 640, 480, {0, 0, 640, 480}},
      {638, 478, 640, 480, {0, 0, 640, 480}},     // never wider than the screen
      {640, 470, 640, 473, {0, 0, 640, 473}},     // the height catches up
      {640, 479, 640, 480, {0, 0, 640, 480}},
      {640, 480, 640, 480, {0, 0, 640, 480}},
  };
  for (const InStepCase& c : cases) {
    g_screenZoom.width = c.w;
    g_screenZoom.height = c.h;
    EXPECT_EQ(stepIn(), c.shown) << c.w << "x" << c.h;
    EXPECT_EQ(g_screenZoom.width, c.afterW) << c.w << "x" << c.h;
    EXPECT_EQ(g_screenZoom.height, c.afterH) << c.w << "x" << c.h;
  }
}

TEST_F(ZoomTest, ASquashedOpeningStillReachesFullSize) {
  // A closing cut short by the held-button keys leaves the sides out of ratio.
  g_screenZoom.width = 2;
  g_screenZoom.height = 40;
  int steps = 0;
  // The cap turns an opening that never completes into a failure below instead of an endless loop.
  while (!g_screenZoom.openingComplete() && steps < 1000) {
    stepIn();
    ++steps;
    ASSERT_LE(g_screenZoom.width, 640);
    ASSERT_LE(g_screenZoom.height, 480);
  }
  EXPECT_TRUE(g_screenZoom.openingComplete());
  // The width decides: 2 + 159 * 4 = 638 is still short, while the height is full after 147 steps.
  EXPECT_EQ(steps, 160);
}

TEST_F(ZoomTest, StretchSamplesTheNearestSourcePixel) {
  Surface16& src = *g_display.surface(kSurfaceFrame);
  for (int y = 0; y < 480; ++y) {
    // Values run from 1 to 63 * 640 + 640 = 40960, so they fit 16 bits, differ within a band of 64
    // rows and are never the 0 of the cleared buffer.
    for (int x = 0; x < 640; ++x) src.row(y)[x] = static_cast<uint16_t>((y % 64) * 640 + x + 1);
  }
  g_display.clearBackBuffer(0, 0, 0);
  ScreenZoom::stretchToBackBuffer(100, 50, 320, 160, 0, 0, 640, 480, kSurfaceFrame);
  const Surface16& b = *g_display.backBuffer;
  for (int dy : {0, 1, 77, 159}) {
    for (int dx : {0, 1, 150, 319}) {
      // The source is halved across and cut to a third down: offset (150, 77) reads source pixel
      // (300, 231).
      const int sx = dx * 640 / 320, sy = dy * 480 / 160;
      EXPECT_EQ(b.row(50 + dy)[100 + dx], src.row(sy)[sx]) << dx << "," << dy;
    }
  }
  EXPECT_EQ(b.row(49)[100], 0);
  EXPECT_EQ(b.row(50)[420], 0) << "nothing right of the rectangle";
  // No colour key: black source pixels are copied too.
  g_display.backBuffer->fill(0xFFFF);
  src.fill(0);
  ScreenZoom::stretchToBackBuffer(0, 0, 640, 480, 0, 0, 640, 480, kSurfaceFrame);
  EXPECT_EQ(b.row(240)[320], 0);
}

TEST_F(ZoomTest, StretchIsClippedToTheScreen) {
  g_display.clearBackBuffer(0, 0, 0);
  ScreenZoom::stretchToBackBuffer(600, 460, 100, 100, 0, 0, 640, 480, kSurfaceFrame);
  // Of the 100x100 rectangle, columns 600 to 639 and rows 460 to 479 are on the screen.
  EXPECT_EQ(covered(), (Covered{600, 460, 40, 20}));
  // The row padding past column 639 stays untouched.
  const Surface16& b = *g_display.backBuffer;
  // The pitch is in bytes and a pixel takes two. Row 470 crosses the drawn rectangle, so an
  // overrun to the right would show here.
  for (int x = 640; x < b.pitchBytes / 2; ++x) EXPECT_EQ(b.row(470)[x], 0) << x;
}

// The zoom keys: one frame of a scene's opening or closing keys with the left button held or
// the right button pressed.
class ZoomKeysTest : public ZoomTest {
 protected:
  void press(platform::Key k) {
    host.pressKey(k);
    host.pumpEvents();
  }
  void release(platform::Key k) {
    host.releaseKey(k);
    host.pumpEvents();
  }
  // Lasts from frame to frame: the key handlers set it to 1 on a skip key and clear it once the
  // zoom has reached its end.
  int skip = 0;
};

// A hold adds 8x6 a poll, twice an opening step, and each side stops at the screen size.
TEST_F(ZoomKeysTest, HeldLeftButtonGrowsTheOpeningAndCapsIt) {
  g_screenZoom.width = 100;
  g_screenZoom.height = 75;
  press(platform::Key::MouseLeft);
  g_screenZoom.handleOpeningKeys(skip);
  EXPECT_EQ(g_screenZoom.width, 100) << "the first poll reads a press, not a hold";
  g_screenZoom.handleOpeningKeys(skip);
  EXPECT_EQ(g_screenZoom.width, 108);
  EXPECT_EQ(g_screenZoom.height, 81);
  EXPECT_EQ(skip, 0);
  g_screenZoom.width = 636;
  g_screenZoom.height = 477;
  g_screenZoom.handleOpeningKeys(skip);
  EXPECT_EQ(g_screenZoom.width, 640);
  EXPECT_EQ(g_screenZoom.height, 480);
}

TEST_F(ZoomKeysTest, SkipRunsTheOpeningToTheEndAndClears) {
  g_screenZoom.width = 600;
  g_screenZoom.height = 450;
  press(platform::Key::Escape);
  g_screenZoom.handleOpeningKeys(skip);
  EXPECT_EQ(skip, 1);
  EXPECT_EQ(g_screenZoom.width, 608) << "the skip already counts in the frame of the press";
  release(platform::Key::Escape);
  // The key is up by now, so the flag alone keeps the zoom growing: 608 needs four more frames to
  // reach 640. The limit of 10 ends the loop if the flag is never cleared.
  for (int frame = 0; frame < 10 && skip != 0; ++frame) g_screenZoom.handleOpeningKeys(skip);
  EXPECT_EQ(skip, 0);
  EXPECT_TRUE(g_screenZoom.openingComplete());
}

TEST_F(ZoomKeysTest, SkipAfterACompleteOpeningClearsInTheSameFrame) {
  g_screenZoom.width = 640;
  g_screenZoom.height = 480;
  press(platform::Key::MouseRight);
  g_screenZoom.handleOpeningKeys(skip);
  EXPECT_EQ(skip, 0);
  // Proves the handler read the press; an ignored key would leave skip at 0 as well.
  EXPECT_EQ(g_keyRButton, kKeyPressed);
  EXPECT_TRUE(g_screenZoom.openingComplete());
}

// A hold or a skip takes 10 off each side, and each side is floored on its own: 15x2 becomes 5x0.
// The first poll reads only the press, so two calls shrink 25x12 once.
TEST_F(ZoomKeysTest, ClosingKeysShrinkBy10AndFloorAtZero) {
  g_screenZoom.width = 25;
  g_screenZoom.height = 12;
  press(platform::Key::MouseLeft);
  g_screenZoom.handleClosingKeys(skip);
  g_screenZoom.handleClosingKeys(skip);
  EXPECT_EQ(g_screenZoom.width, 15);
  EXPECT_EQ(g_screenZoom.height, 2);
  release(platform::Key::MouseLeft);
  press(platform::Key::MouseRight);
  g_screenZoom.handleClosingKeys(skip);
  EXPECT_EQ(g_screenZoom.width, 5);
  EXPECT_EQ(g_screenZoom.height, 0);
  EXPECT_EQ(skip, 1);
  g_screenZoom.handleClosingKeys(skip);
  EXPECT_EQ(g_screenZoom.width, 0);
  EXPECT_EQ(skip, 0) << "cleared once both sides are 0";
}

class LineTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    g_display.prepareSurface(kSurfacePage);
  }
  Surface16& page() { return *g_display.surface(kSurfacePage); }
  int lit() {
    int n = 0;
    for (uint16_t p : page().pixels) n += p != 0;
    return n;
  }
};

// Each edge leaves out its end point, so (376, 290), where two edges end, stays black. The outline
// has 2 * 240 + 2 * 320 - 1 = 1119 pixels, since (56, 50) belongs to two edges.
TEST_F(LineTest, RectangleOutlineLeavesOutTheFarCorner) {
  g_lineDrawer.drawRect(56, 50, 376, 290, 10, 10, 10, kSurfacePage);
  const uint16_t ink = Display::packColor(kPixelFormatRgb565, 10, 10, 10);
  int drawn = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool vertical = (x == 56 || x == 376) && y >= 50 && y < 290;
      const bool horizontal = (y == 50 || y == 290) && x >= 56 && x < 376;
      const uint16_t want = vertical || horizontal ? ink : 0;
      if (page().row(y)[x] != want) ADD_FAILURE() << "pixel " << x << "," << y;
      drawn += want != 0;
    }
  }
  EXPECT_EQ(page().row(290)[376], 0);
  EXPECT_EQ(page().row(50)[376], ink);
  EXPECT_EQ(page().row(290)[56], ink);
  EXPECT_EQ(lit(), drawn);
}

// The arguments are the fixed coordinate, the start and the exclusive end: a row and two columns
// for drawHLine, a column and two rows for drawVLine.
TEST_F(LineTest, LinesAreClippedToTheSurface) {
  g_lineDrawer.drawHLine(-1, 0, 640, 31, 31, 31, kSurfacePage);
  g_lineDrawer.drawHLine(480, 0, 640, 31, 31, 31, kSurfacePage);
  g_lineDrawer.drawVLine(-3, 0, 480, 31, 31, 31, kSurfacePage);
  g_lineDrawer.drawVLine(640, 0, 480, 31, 31, 31, kSurfacePage);
  g_lineDrawer.drawHLine(10, 20, 20, 31, 31, 31, kSurfacePage);
  g_lineDrawer.drawHLine(10, 30, 20, 31, 31, 31, kSurfacePage);
  g_lineDrawer.drawVLine(10, 40, 39, 31, 31, 31, kSurfacePage);
  EXPECT_EQ(lit(), 0) << "lines off the surface or with no length draw nothing";

  // Of columns -10 to 2 only 0 to 2 are on the surface; the next line adds columns 630 to 639.
  g_lineDrawer.drawHLine(5, -10, 3, 31, 31, 31, kSurfacePage);
  EXPECT_EQ(lit(), 3);
  g_lineDrawer.drawHLine(479, 630, 1000, 31, 31, 31, kSurfacePage);
  EXPECT_EQ(lit(), 13);
  g_lineDrawer.drawVLine(639, 470, 900, 31, 31, 31, kSurfacePage);
  EXPECT_EQ(lit(), 13 + 9) << "(639, 479) was lit already";
  for (int y = 0; y < 480; ++y) {
    for (int x = 640; x < page().pitchBytes / 2; ++x) ASSERT_EQ(page().row(y)[x], 0);
  }
}

TEST_F(LineTest, ColourIsCutTo8BitsAndPackedForTheDisplay) {
  // Each component keeps its low 8 bits: 266 becomes 10 and 517 becomes 5.
  g_lineDrawer.drawHLine(0, 0, 1, 256 + 10, 20, 512 + 5, kSurfacePage);
  EXPECT_EQ(page().row(0)[0], Display::packColor(kPixelFormatRgb565, 10, 20, 5));
  EXPECT_EQ(g_lineDrawer.color555, Display::packColor(kPixelFormatRgb555, 10, 20, 5));
  g_lineDrawer.drawHLine(1, 0, 1, 255, 255, 255, kSurfacePage);
  EXPECT_EQ(page().row(1)[0], 0xFFFF) << "255 spills into the next field";
  EXPECT_EQ(g_lockedPixels, nullptr) << "each line unlocks its surface";
  g_lineDrawer.drawHLine(2, 0, 10, 31, 0, 0, kSurfaceMovie);  // an empty slot: nothing
}

}  // namespace
