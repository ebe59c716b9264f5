// The display: colour packing, keyed copies, numbered surfaces and the lock stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Display.h"
#include "engine/FrameShortcuts.h"
#include "tests/HeadlessFixture.h"
#include "tests/FreshGame.h"

namespace {

// Checks the display against literal pixel values, reading them from surfaces in memory or from
// the headless host after a present. The fixture-based tests share the global display and its
// published lock target, so they open it with init, fill slots, then draw or copy and compare.
// Later tests follow whole frames in a fixed order: fill, announce changes, copy, draw under a
// lock, present. What one frame leaves in the back buffer decides what the next may skip. Colour
// packing, scaling and rectangle merging are tested without opening the screen.
class DisplayTest : public HeadlessTest {
 protected:
  // requestedLayout is static, so a layout chosen by one test would otherwise carry over into the
  // next. The display is released before the base fixture tears down.
  void TearDown() override {
    g_display.releaseAll();
    Display::requestedLayout = platform::Layout::Rgb565;
    HeadlessTest::TearDown();
  }
};

// Components are shifted, combined with OR and cut to 16 bits, with no clamping. For (10, 10, 10),
// RGB565 gives 0x5000 | 0x0140 | 0x000A = 0x514A, while RGB555 shifts red by 10 instead of 11 and
// gives 0x294A.
TEST(ColourPacking, ComponentsAreShiftedWithoutRescalingAndSpillUpwards) {
  const struct {
    int r, g, b;
    uint16_t rgb555, rgb565;
  } cases[] = {
      {0, 0, 0, 0x0000, 0x0000},       {31, 31, 31, 0x7FFF, 0xFBFF},  // green is not stretched to
                                                                      // six bits
      {255, 255, 255, 0xFFFF, 0xFFFF}, {255, 255, 0, 0xFFE0, 0xFFE0}, {0, 255, 0, 0x1FE0, 0x1FE0},
      {10, 10, 10, 0x294A, 0x514A},    {31, 0, 0, 0x7C00, 0xF800},    {0, 0, 31, 0x001F, 0x001F},
      {0, 0, 32, 0x0020, 0x0020},    // blue spills into green
      {4096, 0, 0, 0x0000, 0x0000},  // cut to 16 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    EXPECT_EQ(Display::packColor(kPixelFormatRgb555, c.r, c.g, c.b), c.rgb555);
    EXPECT_EQ(Display::packColor(kPixelFormatRgb565, c.r, c.g, c.b), c.rgb565);
    // This format yields 0 for every colour in the table, even those that pack to nonzero values
    // in the other two.
    EXPECT_EQ(Display::packColor(kPixelFormatBgr565, c.r, c.g, c.b), 0);
  }
}

TEST_F(DisplayTest, TheBackBufferIsClearedInTheChosenFormatAndPresented) {
  for (platform::Layout layout : {platform::Layout::Rgb555, platform::Layout::Rgb565}) {
    // The layout has to be set before init, since the pixel format checked below is settled when
    // the screen opens.
    Display::requestedLayout = layout;
    ASSERT_TRUE(g_display.init());
    EXPECT_EQ(g_display.pixelFormat,
              layout == platform::Layout::Rgb555 ? kPixelFormatRgb555 : kPixelFormatRgb565);
    EXPECT_EQ(g_display.backBuffer->pitchBytes, kSurfacePitchBytes);
    g_display.clearBackBuffer(10, 10, 10);
    g_display.present();
    const uint16_t want = layout == platform::Layout::Rgb555 ? 0x294A : 0x514A;
    EXPECT_EQ(host.pixel(0, 0), want);
    EXPECT_EQ(host.pixel(639, 479), want);
    // Closing the screen lets the next pass open it afresh in the other layout.
    g_display.releaseAll();
    EXPECT_FALSE(g_display.isOpen());
  }
}

TEST_F(DisplayTest, KeyedCopiesLeaveTheTargetWherePureBlackIsCopied) {
  ASSERT_TRUE(g_display.init());
  g_display.prepareSurface(kSurfacePage);
  g_display.prepareSurface(kSurfaceSnapshot);
  Surface16& page = *g_display.surface(kSurfacePage);
  Surface16& snapshot = *g_display.surface(kSurfaceSnapshot);
  snapshot.fill(0x5555);
  // One bit away from black, so the copy below shows that the key matches exactly 0 and not merely
  // dark colours. The rest of the page is still 0 from prepareSurface.
  page.row(10)[20] = 0x0001;
  page.row(479)[639] = 0xFFFF;
  g_display.blitSurface(kSurfacePage, kSurfaceSnapshot);
  EXPECT_EQ(snapshot.row(10)[20], 0x0001);
  EXPECT_EQ(snapshot.row(479)[639], 0xFFFF);
  EXPECT_EQ(snapshot.row(10)[21], 0x5555) << "black in the page keeps the snapshot's pixel";
  EXPECT_EQ(snapshot.row(0)[0], 0x5555);

  g_display.backBuffer->fill(0x2222);
  g_display.blitToBackBuffer(kSurfacePage);
  EXPECT_EQ(g_display.backBuffer->row(10)[20], 0x0001);
  EXPECT_EQ(g_display.backBuffer->row(10)[21], 0x2222);
}

TEST_F(DisplayTest, PreparingAFilledSlotClearsTheSurfaceThatIsThere) {
  ASSERT_TRUE(g_display.init());
  g_display.prepareSurface(kSurfaceFrame);
  Surface16* first = g_display.surface(kSurfaceFrame);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 640);
  EXPECT_EQ(first->height, 480);
  first->fill(0x7777);
  // createSurface and prepareSurface differ only once a slot is filled: the first leaves the
  // pixels alone, the second zeroes them. Both keep the same object, so the pointer in first stays
  // good until the slot is released.
  g_display.createSurface(kSurfaceFrame);
  EXPECT_EQ(first->row(5)[5], 0x7777) << "creating a filled slot keeps its surface";
  g_display.prepareSurface(kSurfaceFrame);
  EXPECT_EQ(g_display.surface(kSurfaceFrame), first);
  EXPECT_TRUE(
      std::all_of(first->pixels.begin(), first->pixels.end(), [](uint16_t p) { return p == 0; }));
  g_display.releaseSurface(kSurfaceFrame);
  EXPECT_EQ(g_display.surface(kSurfaceFrame), nullptr);
}

TEST_F(DisplayTest, ReleasingEverythingBeforeTheScreenIsOpenDoesNothing) {
  g_display.releaseAll();
  EXPECT_FALSE(g_display.isOpen());
  EXPECT_EQ(g_lockedPixels, nullptr);
  ASSERT_TRUE(g_display.init());
  g_display.prepareSurface(kSurfaceSnapshot);
  // The lock is left open on purpose: releaseAll must also withdraw the published pointer and
  // pitch, or later drawing would go through a pointer to freed pixels.
  g_display.lockSurface(kSurfaceSnapshot);
  g_display.releaseAll();
  EXPECT_FALSE(g_display.isOpen());
  EXPECT_EQ(g_display.surface(kSurfaceSnapshot), nullptr);
  EXPECT_EQ(g_lockedPixels, nullptr);
  EXPECT_EQ(g_lockedPitch, 0);
  g_display.releaseAll();  // a second time finds nothing
}

TEST_F(DisplayTest, OperationsOnEmptySlotsDoNothing) {
  ASSERT_TRUE(g_display.init());
  g_display.backBuffer->fill(0x1111);
  g_display.prepareSurface(kSurfacePage);
  g_display.surface(kSurfacePage)->fill(0x2222);
  // The calls down to the unlock cover an empty slot as target, as source and as operand. The last
  // one also unlocks with no lock outstanding, which must not disturb the stack.
  g_display.clearSurface(kSurfaceFrame);
  g_display.setColorKey(kSurfaceFrame);
  g_display.blitToBackBuffer(kSurfaceFrame);
  g_display.blitSurface(kSurfaceFrame, kSurfacePage);
  g_display.blitSurface(kSurfacePage, kSurfaceFrame);
  g_display.releaseSurface(kSurfaceFrame);
  g_display.unlockSurface(kSurfaceFrame);
  EXPECT_EQ(g_display.surface(kSurfaceFrame), nullptr);
  EXPECT_EQ(g_display.backBuffer->row(0)[0], 0x1111);
  EXPECT_EQ(g_display.surface(kSurfacePage)->row(0)[0], 0x2222);
  // Locking an empty slot publishes no target, not the surface locked before it.
  g_display.lockBackBuffer();
  g_display.lockSurface(kSurfaceFrame);
  EXPECT_EQ(g_lockedPixels, nullptr);
  // The lock on the empty slot still took a place on the stack, so this unlock removes that entry
  // and uncovers the back buffer. Skipping the entry would make the unlock drop the back buffer's
  // own lock.
  g_display.unlockSurface(kSurfaceFrame);
  EXPECT_EQ(g_lockedPixels, g_display.backBuffer->pixels.data());
  g_display.unlockBackBuffer();
  // Ids outside 0..100 fail loudly in debug builds and do nothing otherwise.
  EXPECT_DEBUG_DEATH(g_display.prepareSurface(kSurfaceCount), "");
  // In a build with NDEBUG, EXPECT_DEBUG_DEATH just runs the statement in this process, so the bad
  // id really reaches lockSurface and must leave no target. In a debug build the death happens in
  // a child process, and the state here is untouched.
  EXPECT_DEBUG_DEATH(g_display.lockSurface(-1), "");
  EXPECT_EQ(g_lockedPixels, nullptr);
}

TEST_F(DisplayTest, UnlockingRestoresTheSurfaceLockedBefore) {
  ASSERT_TRUE(g_display.init());
  g_display.prepareSurface(kSurfacePage);
  g_display.prepareSurface(kSurfaceFrame);
  uint16_t* page = g_display.surface(kSurfacePage)->pixels.data();
  uint16_t* frame = g_display.surface(kSurfaceFrame)->pixels.data();
  EXPECT_EQ(g_lockedPixels, nullptr);
  g_display.lockSurface(kSurfacePage);
  EXPECT_EQ(g_lockedPixels, page);
  EXPECT_EQ(g_lockedPitch, kSurfacePitchBytes);
  g_display.lockSurface(kSurfaceFrame);
  EXPECT_EQ(g_lockedPixels, frame);
  // The back buffer uses the same stack as the numbered surfaces, so locks of both kinds can nest
  // and must be undone in reverse order.
  g_display.lockBackBuffer();  // as the developer text does
  EXPECT_EQ(g_lockedPixels, g_display.backBuffer->pixels.data());
  g_display.unlockBackBuffer();
  EXPECT_EQ(g_lockedPixels, frame);
  g_display.unlockSurface(kSurfaceFrame);
  EXPECT_EQ(g_lockedPixels, page);
  // A surface released while locked leaves no target behind; its unlock balances the lock.
  g_display.lockSurface(kSurfaceFrame);
  g_display.releaseSurface(kSurfaceFrame);
  // The target is null rather than the page, although the page is still locked beneath. The page
  // returns only when the matching unlock removes the released surface's entry.
  EXPECT_EQ(g_lockedPixels, nullptr);
  g_display.unlockSurface(kSurfaceFrame);
  EXPECT_EQ(g_lockedPixels, page);
  g_display.unlockSurface(kSurfacePage);
  EXPECT_EQ(g_lockedPixels, nullptr);
  EXPECT_EQ(g_lockedPitch, 0);
}

TEST(StretchBlit, NearestSamplingIsClippedToBothSurfaces) {
  startFreshGame();
  // The third argument is the pitch in bytes. The target's 20 bytes hold 10 pixels for a width of
  // 8, leaving two padding pixels per row to watch.
  Surface16 source(4, 2, 16), target(8, 4, 20);
  for (int y = 0; y < 2; ++y) {
    // Values run from 1 to 8, all different and none black, so a sample taken from the wrong place
    // shows up as a wrong number.
    for (int x = 0; x < 4; ++x) source.row(y)[x] = static_cast<uint16_t>(1 + x + 4 * y);
  }
  // The single black pixel separates the modes: a keyed stretch leaves 0x4444 there, an unkeyed
  // one writes 0.
  source.row(1)[3] = 0;
  const struct {
    Rect to;
    bool keyed;
  } cases[] = {
      {{0, 0, 8, 4}, false},  {{0, 0, 8, 4}, true}, {{-2, -1, 6, 3}, false},
      {{4, 2, 12, 6}, false}, {{0, 0, 9, 4}, true},  // one column past the target's edge
  };
  for (const auto& c : cases) {
    target.fill(0x4444);
    Display::stretchBlit(source, Rect{0, 0, 4, 2}, target, c.to, c.keyed);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int dx = x - c.to.left, dy = y - c.to.top;
        uint16_t want = 0x4444;
        if (dx >= 0 && dy >= 0 && dx < c.to.width() && dy < c.to.height()) {
          // The scale comes from the full destination rectangle, not its clipped part. For a
          // destination starting at (-2, -1), target pixel (0, 0) has dx 2 and dy 1, so it takes
          // source column 2 * 4 / 8 = 1 and row 1 * 2 / 4 = 0, the value 2.
          const uint16_t s = source.row(dy * 2 / c.to.height())[dx * 4 / c.to.width()];
          if (!(c.keyed && s == 0)) want = s;
        }
        EXPECT_EQ(target.row(y)[x], want)
            << x << "," << y << " to " << c.to.left << "," << c.to.top;
      }
      // The padding beyond the 8 pixels of a row is never written.
      EXPECT_EQ(target.row(y)[8], 0x4444);
      EXPECT_EQ(target.row(y)[9], 0x4444);
    }
  }
}

}  // namespace

namespace {

// One frame as the board hands it over: the waiting fill, the told copy, a cursor, present.
void presentFrame(uint64_t serial, bool all, const std::vector<Rect>& changed, bool noteCursor) {
  g_display.clearBackBuffer(0, 0, 0);
  // The change list is relative to frame serial - 1, so it is enough only if the back buffer still
  // holds that frame. It must be announced before the copy it describes.
  g_display.nextCopyChanges(serial, serial - 1, all, changed);
  const Rect whole{0, 0, g_screenWidth, g_screenHeight};
  g_display.stretchToBackBuffer(*g_display.surfaceToRead(kSurfaceBoardFrame), whole, whole, false);
  g_display.lockBackBuffer();
  // g_lockedPitch counts bytes and a pixel takes two, hence the halving before it is used as a row
  // step.
  g_lockedPixels[50 * (g_lockedPitch / 2) + 50] = 0x1234;  // the cursor
  // Rectangles exclude their right and bottom edges, so this one covers just the cursor pixel.
  // Noting it tells the display which pixels no longer match the frame; an unnoted drawing forces
  // the next copy to be whole.
  if (noteCursor) g_display.noteBackBufferDrawing(Rect{50, 50, 51, 51});
  g_display.unlockBackBuffer();
  g_display.present();
}

}  // namespace

TEST_F(DisplayTest, ABackBufferHoldingTheFrameBeforeTakesOnlyWhatTheFrameToldChanged) {
  ASSERT_TRUE(g_display.init());
  g_display.prepareSurface(kSurfaceBoardFrame);
  Surface16& frame = *g_display.surface(kSurfaceBoardFrame);
  std::fill(frame.pixels.begin(), frame.pixels.end(), uint16_t{0x0421});
  presentFrame(1, true, {}, true);
  EXPECT_EQ(host.pixel(300, 300), 0x0421);
  EXPECT_EQ(host.pixel(50, 50), 0x1234);

  // Told of (10, 10) only: the change at (300, 300) is not copied, the cursor's old place is.
  frame.row(10)[10] = 0x0842;
  // Deliberately left out of the change list: it would reach the screen only if the whole frame
  // were copied.
  frame.row(300)[300] = 0x0C63;
  frame.row(50)[50] = 0x1084;
  presentFrame(2, false, {Rect{10, 10, 11, 11}}, true);
  EXPECT_EQ(host.pixel(10, 10), 0x0842);
  EXPECT_EQ(host.pixel(300, 300), 0x0421);
  EXPECT_EQ(host.pixel(639, 479), 0x0421);
  EXPECT_EQ(host.pixel(50, 50), 0x1234);

  // A drawing on the back buffer that was not noted, a frame told out of order, or the
  // shortcuts off: the next frame is copied whole.
  const struct {
    const char* name;
    bool noteCursor;
    uint64_t since;
    bool shortcuts;
    bool changesOnly;
  } cases[] = {{"in order", true, 0, true, true},
               {"unnoted drawing", false, 0, true, false},
               {"out of order", true, 3, true, false},
               {"shortcuts off", true, 0, false, false}};
  // Each case uses two frames, and the step of 10 keeps the pairs apart. In the third case the
  // back buffer holds frame 30 while the next is announced as 34, with changes since 33, so the
  // list cannot be relied on.
  uint64_t serial = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame.row(300)[300] = 0x0C63;
    presentFrame(serial, true, {}, c.noteCursor);
    frame.row(300)[300] = 0x1CE7;
    g_frameShortcuts = c.shortcuts;
    // The change list is empty although (300, 300) has just changed. The old 0x0C63 therefore
    // means a copy by changes, and 0x1CE7 means a whole copy.
    presentFrame(serial + 1 + c.since, false, {}, true);
    // Switched back on at once because the flag is global and the next case's first frame would
    // otherwise run without shortcuts.
    g_frameShortcuts = true;
    EXPECT_EQ(host.pixel(300, 300), c.changesOnly ? 0x0C63 : 0x1CE7);
    serial += 10;
  }
}

TEST_F(DisplayTest, TheBackBuffersPaddingHoldsTheFillOfEveryFrameCopiedWhereItChanged) {
  ASSERT_TRUE(g_display.init());
  g_display.prepareSurface(kSurfaceBoardFrame);
  Surface16& frame = *g_display.surface(kSurfaceBoardFrame);
  std::fill(frame.pixels.begin(), frame.pixels.end(), uint16_t{0x0421});
  // A frame told after the one before, over a fill of red (and a cursor that may write past the
  // right edge of a row), then what the rows past that edge hold.
  auto paddingAfter = [&](uint64_t serial, bool all, int red, bool writePast) {
    g_display.clearBackBuffer(red, 0, 0);
    g_display.nextCopyChanges(serial, serial - 1, all, {Rect{10, 10, 11, 11}});
    const Rect whole{0, 0, g_screenWidth, g_screenHeight};
    g_display.stretchToBackBuffer(*g_display.surfaceToRead(kSurfaceBoardFrame), whole, whole, false);
    g_display.lockBackBuffer();
    // Lands in row 5, three pixels beyond the first padding pixel. The rectangle noted below does
    // not cover it, so the display is not told of this write.
    if (writePast) g_lockedPixels[5 * (g_lockedPitch / 2) + g_screenWidth + 3] = 0x7777;
    g_display.noteBackBufferDrawing(Rect{50, 50, 51, 51});
    g_display.unlockBackBuffer();
    g_display.present();
    std::set<uint16_t> held;
    const Surface16& b = *g_display.backBuffer;
    // Collects the distinct values between the visible width and the pitch over all rows, so a set
    // of one value means the padding is uniform.
    for (int y = 0; y < b.height; ++y) held.insert(b.row(y) + b.width, b.row(y) + b.pitchBytes / 2);
    return held;
  };
  const uint16_t red1 = g_display.packColor(1, 0, 0), red2 = g_display.packColor(2, 0, 0);
  EXPECT_EQ(paddingAfter(1, true, 1, false), std::set<uint16_t>{red1});
  EXPECT_EQ(paddingAfter(2, false, 1, false), std::set<uint16_t>{red1});
  // Only one pixel is announced as changed, yet the new fill colour must reach the padding of
  // every row, as it would with a whole copy.
  EXPECT_EQ(paddingAfter(3, false, 2, false), std::set<uint16_t>{red2});  // another fill
  EXPECT_EQ(paddingAfter(4, false, 2, true), (std::set<uint16_t>{red2, 0x7777}));
  EXPECT_EQ(paddingAfter(5, false, 2, false), std::set<uint16_t>{red2}) << "written over since";
}

TEST_F(DisplayTest, APixelsNameGoesWithTheHandedOverPixelsUntilTheyAreWritten) {
  ASSERT_TRUE(g_display.init());
  g_display.prepareSurface(kSurfaceBoardBackground);
  g_display.prepareSurface(kSurfaceBoardFrame);
  g_display.prepareSurface(kSurfaceSnapshot);
  Surface16& background = *g_display.surface(kSurfaceBoardBackground);
  std::fill(background.pixels.begin(), background.pixels.end(), uint16_t{0x0421});
  g_display.blitSurface(kSurfaceBoardBackground, kSurfaceBoardFrame);
  g_display.tagOwnPixels(kSurfaceBoardFrame, 7);
  // The copy is keyed, but without black pixels its result equals the source, so the pixels can
  // change hands. The tag moves with them, leaving 0 on the frame.
  g_display.blitSurface(kSurfaceBoardFrame, kSurfaceSnapshot);  // handed over: no black
  EXPECT_EQ(g_display.ownPixelsTag(kSurfaceSnapshot), 7u);
  EXPECT_EQ(g_display.ownPixelsTag(kSurfaceBoardFrame), 0u);
  // Nothing is written here. The lock alone drops the tag, because it publishes a pointer through
  // which the pixels could be changed.
  g_display.lockSurface(kSurfaceSnapshot);
  g_display.unlockSurface(kSurfaceSnapshot);
  EXPECT_EQ(g_display.ownPixelsTag(kSurfaceSnapshot), 0u);

  // Brought back where told, around the rectangle left out; the rest stays as it was.
  Surface16& own = *g_display.surface(kSurfaceBoardFrame);
  std::fill(own.pixels.begin(), own.pixels.end(), uint16_t{0x0842});
  // With columns 20 to 29 left out, the announced rectangle shrinks to columns 10 to 19 and 30 to
  // 39 of rows 10 and 11. The checks below probe both parts, the gap, and row 12, just past the
  // excluded bottom edge.
  g_display.restoreAround(kSurfaceBoardBackground, kSurfaceBoardFrame, Rect{20, 0, 30, 480},
                          {Rect{10, 10, 40, 12}});
  const Surface16& after = *g_display.surfaceToRead(kSurfaceBoardFrame);
  EXPECT_EQ(after.row(10)[10], 0x0421);
  EXPECT_EQ(after.row(11)[39], 0x0421);
  EXPECT_EQ(after.row(10)[25], 0x0842);  // left out
  EXPECT_EQ(after.row(12)[10], 0x0842);  // not told
}

TEST(MergedRects, OnesHeldOrNearlyTheSameGoTogetherAndNoneGrowsPastThePixelsOfTwo) {
  // Two rectangles merge when their bounding box holds no more pixels than both together. Side by
  // side, 20 * 10 = 200 equals 100 + 100 and merges. In the chain, the outer two would need 300
  // for 200, but once the middle one has joined the first, 300 equals 200 + 100.
  const Rect a{0, 0, 10, 10}, inner{2, 2, 5, 5}, other{20, 0, 30, 10}, overlapping{5, 5, 15, 15};
  const struct {
    std::vector<Rect> given, kept;
  } cases[] = {
      {{a, inner, other}, {a, other}},
      {{inner, a}, {a}},
      {{a, a, a}, {a}},
      {{a, overlapping}, {a, overlapping}},  // 225 pixels together where the two hold 200
      {{a, Rect{1, 1, 11, 11}}, {Rect{0, 0, 11, 11}}},  // a walker one step on
      {{a, Rect{10, 0, 20, 10}}, {Rect{0, 0, 20, 10}}},  // side by side
      // Two that went together may then take one passed over before.
      {{Rect{0, 0, 10, 10}, Rect{0, 20, 10, 30}, Rect{0, 10, 10, 20}}, {Rect{0, 0, 10, 30}}},
      {{Rect{3, 3, 3, 9}, a, Rect{40, 40, 41, 40}}, {a}},  // empty ones go
      {{}, {}},
  };
  for (const auto& c : cases) {
    // mergeRects works in place, so it gets a copy of the table's list. The comparison below also
    // fixes the order of what remains.
    std::vector<Rect> rects = c.given;
    mergeRects(rects);
    EXPECT_EQ(rects, c.kept);
  }
}
