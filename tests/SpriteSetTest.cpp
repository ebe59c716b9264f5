// The blitters: placement, clipping, transparency, blending, run-length decoding and scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/SpriteTestSupport.h"

namespace {

using datakit::SpriteFrameData;
using datakit::SpriteKind;
using spritetest::frameOf;
using spritetest::imageOf;
using spritetest::solidFrame;

// Frames are built in memory, encoded to file bytes and loaded as an image, then a SpriteSet
// blitter draws them into the locked back buffer and the pixels are compared with a simple
// per-pixel model written in the test. expectScreen walks the whole screen, so it catches stray
// writes outside the sprite as well as wrong pixels inside it. The back buffer, g_lockedPixels and
// g_display.pixelFormat are shared state: tests that compare the full screen after several draws
// refill the background before each one, and colour packs for whatever format is set when it is
// called.
class SpriteDrawTest : public spritetest::SpriteScreenTest {
 protected:
  // Checks every screen pixel: expected(x, y) is the palette index that must show there, or -1
  // for the background.
  template <class E>
  void expectScreen(E expected) {
    int wrong = 0;
    for (int y = 0; y < g_screenHeight; ++y) {
      for (int x = 0; x < g_screenWidth; ++x) {
        const int e = expected(x, y);
        const uint16_t want = e < 0 ? kBackground : colour(e);
        // The count rises through the short-circuit: wrong++ runs for a mismatch alone, and its
        // old values 0 to 4 let a message through. A picture shifted by one column thus gives five
        // readable lines and still an exact total below.
        if (px(x, y) != want && wrong++ < 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << px(x, y) << ", expected "
                        << (e < 0 ? std::string("background") : "index " + std::to_string(e));
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

// ---- frame numbers ----

TEST_F(SpriteDrawTest, FrameNumbersBelowOneDrawTheFirstAndPastTheCountTheLast) {
  auto image =
      imageOf({solidFrame(1, 1, 10), solidFrame(1, 1, 20), solidFrame(1, 1, 30)}, SpriteKind::kRaw);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(SpriteSet::frameCount(image.get()), 3);
  // Frame numbers start at 1, and a number outside 1 to 3 is pulled to the nearer end, so 0 and -1
  // give index 10 while 4 and 1 << 30 give index 30.
  const struct {
    int frame;
    int index;
  } cases[] = {{0, 10}, {-1, 10}, {1, 10}, {2, 20}, {3, 30}, {4, 30}, {1 << 30, 30}};
  for (const auto& c : cases) {
    SpriteSet::draw(c.frame, 5, 5, kSpriteKeyed, image.get(), g_lockedPixels);
    EXPECT_EQ(px(5, 5), colour(c.index)) << "frame " << c.frame;
    // Frame lookup by itself must accept the same out-of-range numbers and still return a usable
    // record.
    EXPECT_EQ(SpriteSet::frameInfo(image.get(), c.frame)->width, 1);
  }
  auto rle = imageOf({solidFrame(1, 1, 40), solidFrame(1, 1, 50)}, SpriteKind::kRle);
  // The two draws go to different pixels, so neither result can hide the other and no refill is
  // needed between them.
  SpriteSet::drawRle(-7, 6, 6, kSpriteKeyed, rle.get(), g_lockedPixels);
  SpriteSet::drawRle(3, 7, 7, kSpriteKeyed, rle.get(), g_lockedPixels);
  EXPECT_EQ(px(6, 6), colour(40));
  EXPECT_EQ(px(7, 7), colour(50));
}

// ---- placement and clipping ----

struct ClipCase {
  int x;
  int y;
};

TEST_F(SpriteDrawTest, RawAndRunLengthFramesAreClippedAtAllFourEdges) {
  // 20 x 10, every pixel its own index (1 to 200; neither 0 nor 255).
  auto index = [](int c, int r) { return 1 + c + 20 * r; };
  auto raw = imageOf({frameOf(20, 10, index)}, SpriteKind::kRaw);
  auto rle = imageOf({frameOf(20, 10, index)}, SpriteKind::kRle);
  // The first six positions leave part of the frame visible: at x = 630 columns 0 to 9 remain, at
  // y = 475 rows 0 to 4. The next three put it exactly one frame size or one screen size away,
  // where nothing may show. At (-19, -9) a single pixel survives, column 19 of row 9, so screen
  // pixel (0, 0) must show 1 + 19 + 20 * 9 = 200.
  const ClipCase cases[] = {{-10, 100}, {630, 100}, {100, -5}, {100, 475}, {-10, -5},
                            {630, 475}, {-20, 0},   {640, 0},  {0, 480},   {-19, -9}};
  for (int blitter = 0; blitter < 3; ++blitter) {
    for (const ClipCase& c : cases) {
      SCOPED_TRACE("blitter " + std::to_string(blitter) + " at " + std::to_string(c.x) + ", " +
                   std::to_string(c.y));
      // Without the refill, pixels left by the previous position would be reported as stray
      // writes.
      g_display.backBuffer->fill(kBackground);
      if (blitter == 0) SpriteSet::draw(1, c.x, c.y, kSpriteKeyed, raw.get(), g_lockedPixels);
      if (blitter == 1) SpriteSet::drawRle(1, c.x, c.y, kSpriteKeyed, rle.get(), g_lockedPixels);
      if (blitter == 2) {
        // A part that spans the full 20 x 10 frame must give the same picture as a plain draw.
        SpriteSet::drawPart(1, c.x, c.y, kSpriteKeyed, 0, 0, 20, 10, raw.get(), g_lockedPixels);
      }
      expectScreen([&](int x, int y) {
        const int col = x - c.x, row = y - c.y;
        return col >= 0 && col < 20 && row >= 0 && row < 10 ? index(col, row) : -1;
      });
    }
  }
}

TEST_F(SpriteDrawTest, DrawPartShowsTheSubRectangleCutToTheFrameAndTheScreen) {
  auto index = [](int c, int r) { return 1 + c + 20 * r; };
  auto raw = imageOf({frameOf(20, 10, index)}, SpriteKind::kRaw);
  const struct {
    int left, top, width, height, x, y;
  } cases[] = {
      {5, 2, 8, 4, 100, 100},    // inside
      {15, -3, 10, 8, 0, 0},     // passes the frame's right and top edges
      {-4, 6, 30, 30, 50, 60},   // larger than the frame
      {0, 0, 20, 10, -15, 475},  // the screen cuts it
      {0, 0, 0, 5, 10, 10},      // empty
      {20, 0, 5, 5, 10, 10},     // entirely beside the frame
  };
  // Cutting a part never moves what remains: x and y belong to the requested corner, not to the
  // first visible pixel. For {15, -3, 10, 8} at (0, 0), columns 15 to 19 land on x = 0 to 4 and
  // the three rows above the frame stay background, so frame row 0 appears at y = 3 and pixel (0,
  // 3) shows index 16.
  for (const auto& c : cases) {
    SCOPED_TRACE("part " + std::to_string(c.left) + "," + std::to_string(c.top) + " " +
                 std::to_string(c.width) + "x" + std::to_string(c.height));
    g_display.backBuffer->fill(kBackground);
    SpriteSet::drawPart(1, c.x, c.y, kSpriteKeyed, c.left, c.top, c.width, c.height, raw.get(),
                        g_lockedPixels);
    expectScreen([&](int x, int y) {
      const int i = x - c.x, j = y - c.y;
      // The requested rectangle is tested first and the frame bounds after it. With width 0 or
      // height 0 no pixel passes the first test, which is how the empty part comes to expect a
      // blank screen.
      if (i < 0 || i >= c.width || j < 0 || j >= c.height) return -1;
      const int sc = c.left + i, sr = c.top + j;
      return sc >= 0 && sc < 20 && sr >= 0 && sr < 10 ? index(sc, sr) : -1;
    });
  }
}

// ---- transparency of every blitter in both modes ----

enum class Blitter { kDraw, kDrawPart, kDrawScrolled, kDrawRle, kDrawRleZeroKey, kDrawRleScaled };

struct TransparencyCase {
  Blitter blitter;
  int mode;
  bool alphaPlane;
  // A string rather than a set of flags, so a failure prints the whole row and shows at once which
  // of the six pixels went wrong.
  const char* written;  // per pixel of the test row: 1 written, 0 left alone
};

class SpriteTransparencyTest : public SpriteDrawTest,
                               public ::testing::WithParamInterface<TransparencyCase> {};

// The test row: index 0 as a single pixel, index 0 as a run of two, index 255 as a run of one,
// index 7 with opacity 0, index 7 with opacity 255. The run-length form keeps that split.
TEST_P(SpriteTransparencyTest, WritesExactlyTheOpaquePixels) {
  const TransparencyCase& c = GetParam();
  SpriteFrameData f = frameOf(6, 1, [](int col, int) {
    const int row[] = {0, 0, 0, 255, 7, 7};
    return row[col];
  });
  // The scrolled blitter takes no target position and uses the one stored in the frame. Storing
  // (100, 50) here puts its row where the other blitters are told to draw, so one check serves
  // them all.
  f.x = 100;
  f.y = 50;
  if (c.alphaPlane) f.alpha = {255, 255, 255, 255, 0, 255};
  // This relies on the order of the enum: the run-length blitters must stay together after
  // kDrawScrolled.
  const bool rle = c.blitter >= Blitter::kDrawRle;
  // The stream is given by hand because the encoder joins equal neighbours: three zeros would
  // become one run, 0xC3 0x00, and the single 0 that tells the scaled form apart would be gone.
  // 0xC2 0x00 is the run of two and 0xC1 0xFF the run of one.
  if (rle) f.coded = {0x00, 0xC2, 0x00, 0xC1, 0xFF, 0x07, 0x07};
  auto image = imageOf({f}, rle ? SpriteKind::kRle : SpriteKind::kRaw);
  ASSERT_NE(image, nullptr);
  uint16_t* p = g_lockedPixels;
  switch (c.blitter) {
    case Blitter::kDraw:
      SpriteSet::draw(1, 100, 50, c.mode, image.get(), p);
      break;
    case Blitter::kDrawPart:
      SpriteSet::drawPart(1, 100, 50, c.mode, 0, 0, 6, 1, image.get(), p);
      break;
    case Blitter::kDrawScrolled:
      // The fifth argument is the column step. It has to be 1 here, since a larger one would leave
      // out columns in alpha mode and look like transparency.
      SpriteSet::drawScrolled(1, 0, 0, c.mode, 1, image.get(), p);
      break;
    case Blitter::kDrawRle:
      SpriteSet::drawRle(1, 100, 50, c.mode, image.get(), p);
      break;
    case Blitter::kDrawRleZeroKey:
      SpriteSet::drawRleZeroKey(1, 100, 50, c.mode, image.get(), p);
      break;
    case Blitter::kDrawRleScaled:
      // With no scaling a block is one pixel, so the result still lines up with the six characters
      // of the expected string.
      SpriteSet::drawRleScaled(1, 100, 50, c.mode, kScaleNone, image.get(), p);
      break;
  }
  std::string written;
  for (int i = 0; i < 6; ++i) {
    const uint16_t v = px(100 + i, 50);
    // Opacities in this row are 0 or 255, so a pixel is either left alone or takes the full
    // palette colour. A mixed value would mean that blending ran where it should not.
    EXPECT_TRUE(v == kBackground || v == colour(f.indexes[i])) << "pixel " << i;
    written += v == kBackground ? '0' : '1';
  }
  EXPECT_EQ(written, c.written);
  // The loop above sees six pixels; counting over the whole screen also rules out writes before,
  // after or below the row.
  EXPECT_EQ(changedPixels(), static_cast<int>(std::count(written.begin(), written.end(), '1')));
}

std::string transparencyCaseName(const ::testing::TestParamInfo<TransparencyCase>& info) {
  // Indexed by the enum value, so the order must match Blitter. The mode and plane suffixes keep
  // the names distinct, which the test framework demands of parameter names.
  static const char* const names[] = {"Draw",    "DrawPart",       "DrawScrolled",
                                      "DrawRle", "DrawRleZeroKey", "DrawRleScaled"};
  const TransparencyCase& c = info.param;
  return std::string(names[static_cast<int>(c.blitter)]) +
         (c.mode == kSpriteKeyed ? "Keyed" : "Alpha") + (c.alphaPlane ? "" : "NoPlane");
}

// Each string follows the row 0, 0 0, 255, 7 at opacity 0, 7 at opacity 255. For the scaled form,
// keyed, 100111 reads: the single 0 is drawn, the run of two is skipped, and the rest is drawn. An
// image without an alpha plane expects the keyed result even when alpha mode is asked for.
INSTANTIATE_TEST_SUITE_P(
    AllBlitters, SpriteTransparencyTest,
    ::testing::Values(
        // Raw: keyed skips 255; alpha mode skips index 0 and opacity 0 but draws 255.
        TransparencyCase{Blitter::kDraw, kSpriteKeyed, true, "111011"},
        TransparencyCase{Blitter::kDraw, kSpriteAlpha, true, "000101"},
        TransparencyCase{Blitter::kDraw, kSpriteAlpha, false, "111011"},
        TransparencyCase{Blitter::kDrawPart, kSpriteKeyed, true, "111011"},
        TransparencyCase{Blitter::kDrawPart, kSpriteAlpha, true, "000101"},
        TransparencyCase{Blitter::kDrawPart, kSpriteAlpha, false, "111011"},
        // Scrolled: 255 in both modes, then opacity 0.
        TransparencyCase{Blitter::kDrawScrolled, kSpriteKeyed, true, "111011"},
        TransparencyCase{Blitter::kDrawScrolled, kSpriteAlpha, true, "111001"},
        TransparencyCase{Blitter::kDrawScrolled, kSpriteAlpha, false, "111011"},
        // Run-length: runs of 255; the zero-key form also every 0; the scaled form only runs of 0.
        TransparencyCase{Blitter::kDrawRle, kSpriteKeyed, true, "111011"},
        TransparencyCase{Blitter::kDrawRle, kSpriteAlpha, true, "111001"},
        TransparencyCase{Blitter::kDrawRle, kSpriteAlpha, false, "111011"},
        TransparencyCase{Blitter::kDrawRleZeroKey, kSpriteKeyed, true, "000011"},
        TransparencyCase{Blitter::kDrawRleZeroKey, kSpriteAlpha, true, "000001"},
        TransparencyCase{Blitter::kDrawRleScaled, kSpriteKeyed, true, "100111"},
        TransparencyCase{Blitter::kDrawRleScaled, kSpriteAlpha, true, "100101"},
        TransparencyCase{Blitter::kDrawRleScaled, kSpriteAlpha, false, "100111"}),
    transparencyCaseName);

// ---- blending ----

struct BlendCase {
  int format;
  // The pixel already on the screen, packed in the case's format.
  uint16_t target;
  datakit::Rgb source;
  int alpha;
  uint16_t expected;
};

TEST_F(SpriteDrawTest, BlendingMovesEachChannelByTheFlooredShareOfTheDifference) {
  // A channel becomes t + ((s - t) * alpha >> 8). For 0xA145 at alpha 100 in 5-6-5 the target is
  // 20, 10, 5 and the source 10, 50, 30: red moves by -1000 >> 8 = -4 to 16, green by 15 to 25,
  // blue by 9 to 14, which packs to 0x832E. Opacity 255 is a plain copy: the formula would bring
  // green to 49, but the expected 0x565E holds 50.
  const BlendCase cases[] = {
      // 5-6-5: white over black and black over white; the shift floors negative differences.
      {kPixelFormatRgb565, 0x0000, {255, 255, 255}, 128, 0x7BEF},
      {kPixelFormatRgb565, 0xFFFF, {0, 0, 0}, 128, 0x7BEF},
      {kPixelFormatRgb565, 0x0000, {255, 255, 255}, 1, 0x0000},
      {kPixelFormatRgb565, 0xFFFF, {0, 0, 0}, 1, 0xF7DE},
      {kPixelFormatRgb565, 0x0000, {255, 255, 255}, 254, 0xF7DE},
      {kPixelFormatRgb565, 0xFFFF, {0, 0, 0}, 254, 0x0000},
      // Mixed signs: red falls (20 -> 16), green and blue rise.
      {kPixelFormatRgb565, 0xA145, {80, 200, 240}, 100, 0x832E},
      {kPixelFormatRgb565, 0xA145, {80, 200, 240}, 0, 0xA145},
      {kPixelFormatRgb565, 0xA145, {80, 200, 240}, 255, 0x565E},
      // 5-5-5.
      {kPixelFormatRgb555, 0x5145, {80, 200, 240}, 100, 0x41EE},
      {kPixelFormatRgb555, 0x7FFF, {0, 0, 0}, 1, 0x7BDE},
      {kPixelFormatRgb555, 0x0000, {255, 255, 255}, 128, 0x3DEF},
      // A target with the top bit set (white packed from 255s): red is everything above bit 10.
      {kPixelFormatRgb555, 0xFFFF, {0, 0, 0}, 128, 0x7DEF},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE("alpha " + std::to_string(c.alpha) + " over " + std::to_string(c.target));
    g_display.pixelFormat = c.format;
    SpriteFrameData f = solidFrame(1, 1, 1);
    // The palette and opacity have to be set before imageOf, because the image is made from the
    // encoded bytes and does not see later changes to the frame.
    f.palette[1] = c.source;
    f.alpha = {static_cast<uint8_t>(c.alpha)};
    auto image = imageOf({f}, SpriteKind::kRaw);
    setPx(10, 10, c.target);
    SpriteSet::draw(1, 10, 10, kSpriteAlpha, image.get(), g_lockedPixels);
    EXPECT_EQ(px(10, 10), c.expected);
    // The run-length blitters blend the same way.
    auto rle = imageOf({f}, SpriteKind::kRle);
    // A fresh pixel is used for the second blend. On the first one the target would already hold
    // the raw blitter's result.
    setPx(11, 10, c.target);
    SpriteSet::drawRle(1, 11, 10, kSpriteAlpha, rle.get(), g_lockedPixels);
    EXPECT_EQ(px(11, 10), c.expected);
  }
}

TEST_F(SpriteDrawTest, NothingIsDrawnInFormatsOtherThanTheTwo16BitOnes) {
  auto raw = imageOf({solidFrame(4, 4, 3)}, SpriteKind::kRaw);
  auto rle = imageOf({solidFrame(4, 4, 3)}, SpriteKind::kRle);
  g_display.pixelFormat = kPixelFormatBgr565;
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, raw.get(), g_lockedPixels);
  SpriteSet::drawScrolled(1, 0, 0, kSpriteKeyed, 0, raw.get(), g_lockedPixels);
  SpriteSet::drawThroughMask(1, 0, 0, 1, raw.get(), 1, 0, 0, raw.get(), g_lockedPixels);
  SpriteSet::drawRle(1, 0, 0, kSpriteKeyed, rle.get(), g_lockedPixels);
  SpriteSet::drawRleScaled(1, 0, 0, kSpriteKeyed, kScaleDouble, rle.get(), g_lockedPixels);
  EXPECT_EQ(changedPixels(), 0);
  // The control: the same raw image, not loaded again, does draw once the format is 5-5-5. The
  // zero count above therefore comes from the format and not from an empty picture.
  g_display.pixelFormat = kPixelFormatRgb555;
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, raw.get(), g_lockedPixels);
  EXPECT_EQ(px(0, 0), colour(3));
  EXPECT_EQ(colour(3), datakit::packRgb555(spritetest::testPalette()[3]));
}

TEST_F(SpriteDrawTest, DrawingWithNoSurfaceLockedOrNoImageDoesNothing) {
  auto raw = imageOf({solidFrame(4, 4, 3)}, SpriteKind::kRaw);
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, nullptr, g_lockedPixels);
  SpriteSet::drawRle(1, 0, 0, kSpriteKeyed, nullptr, g_lockedPixels);
  SpriteSet::drawThroughMask(1, 0, 0, 1, raw.get(), 1, 0, 0, nullptr, g_lockedPixels);
  EXPECT_EQ(changedPixels(), 0);
  EXPECT_EQ(SpriteSet::frameCount(nullptr), 0);
  EXPECT_EQ(SpriteSet::frameInfo(nullptr, 1), nullptr);
  // Unlocking clears g_lockedPixels, so the calls below pass a null pixel pointer.
  g_display.unlockBackBuffer();
  ASSERT_EQ(g_lockedPixels, nullptr);
  // In a debug build the statement must die in a child process with a message containing "locked".
  // In a release build it runs right here and must simply return, and the pixel count at the end
  // then shows that nothing was written.
  EXPECT_DEBUG_DEATH(SpriteSet::draw(1, 0, 0, kSpriteKeyed, raw.get(), g_lockedPixels), "locked");
  EXPECT_DEBUG_DEATH(SpriteSet::drawRle(1, 0, 0, kSpriteKeyed, raw.get(), g_lockedPixels),
                     "locked");
  EXPECT_EQ(changedPixels(), 0);
}

// ---- run-length streams ----

TEST_F(SpriteDrawTest, RunLengthAlphaIsTakenAtThePixelCountNotTheStreamPosition) {
  // Row 0 is one run of eight (two stream bytes), row 1 eight single pixels.
  SpriteFrameData f = frameOf(8, 2, [](int c, int r) { return r == 0 ? 9 : 1 + c; });
  // Pixels 0, 3, 6, 9, 12 and 15 are opaque. Row 0 therefore changes opacity inside its single run
  // and shows columns 0, 3 and 6; a decoder that looked opacity up once per run would draw all or
  // none of it.
  for (int k = 0; k < 16; ++k) f.alpha.push_back(k % 3 == 0 ? 255 : 0);
  // Ten bytes for sixteen pixels guard the premise: if the encoder wrote one byte per pixel,
  // stream position and pixel count would agree and the test would prove nothing.
  ASSERT_EQ(datakit::encodeRle(f.indexes, 8, 2).size(), 10u);
  auto image = imageOf({f}, SpriteKind::kRle);
  SpriteSet::drawRle(1, 20, 30, kSpriteAlpha, image.get(), g_lockedPixels);
  expectScreen([&](int x, int y) {
    const int c = x - 20, r = y - 30;
    if (c < 0 || c >= 8 || r < 0 || r >= 2) return -1;
    return (r * 8 + c) % 3 == 0 ? f.indexes[r * 8 + c] : -1;
  });
}

TEST_F(SpriteDrawTest, RunLengthStreamsDecodeZeroRunsCrossingRunsAndOvershoots) {
  const struct {
    const char* what;
    int width, height;
    std::vector<uint8_t> stream;
    // Left empty for the run of 63, whose list is filled in by the loop below.
    std::vector<int> expected;  // the frame's pixels in raster order, -1 untouched
  } cases[] = {
      {"0xC0 eats its value byte", 2, 1, {0xC0, 0x05, 0x07, 0x08}, {7, 8}},
      {"a run of one for an index above 0xBF",
       3,
       1,
       {0xC1, 0xC8, 0xC1, 0xFE, 0x01},
       {0xC8, 0xFE, 1}},
      {"a run of 63", 64, 1, {0xFF, 0x03, 0x04}, {}},
      {"a run crossing a row goes on in the next row",
       4,
       3,
       {0xC6, 0x03, 0x05, 0x05},
       {3, 3, 3, 3, 3, 3, 5, 5, -1, -1, -1, -1}},
      {"a run past the last pixel stops there", 3, 2, {0xFF, 0x04}, {4, 4, 4, 4, 4, 4}},
      {"a run without its value byte ends the stream", 3, 1, {0x02, 0xC5}, {2, -1, -1}},
      {"a short stream leaves the rest", 2, 2, {0x06}, {6, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteFrameData f = solidFrame(c.width, c.height, 1);
    // The given stream replaces what the encoder would produce. The solid frame supplies width,
    // height and palette, and its index 1 is not what gets drawn.
    f.coded = c.stream;
    auto image = imageOf({f}, SpriteKind::kRle);
    ASSERT_NE(image, nullptr);
    g_display.backBuffer->fill(kBackground);
    SpriteSet::drawRle(1, 100, 200, kSpriteKeyed, image.get(), g_lockedPixels);
    std::vector<int> expected = c.expected;
    // 0xFF is 0xC0 plus a count of 63, so index 3 fills 63 pixels and the literal 4 takes the last
    // of the 64.
    if (expected.empty()) {  // the run of 63
      expected.assign(63, 3);
      expected.push_back(4);
    }
    expectScreen([&](int x, int y) {
      const int col = x - 100, row = y - 200;
      if (col < 0 || col >= c.width || row < 0 || row >= c.height) return -1;
      // Lookup in raster order is what lets a run cross rows: 0xC6 0x03 at width 4 fills row 0 and
      // the first two pixels of row 1, and the two 5s follow in the same row.
      return expected[static_cast<size_t>(row * c.width + col)];
    });
  }
}

TEST_F(SpriteDrawTest, ScaledRunLengthFramesDrawEachPixelAsABlock) {
  // Row 0: a single 1 and a run of two 2s; row 1: a run of two 0s (skipped) and a run of 255
  // (drawn).
  SpriteFrameData f = frameOf(3, 2, [](int c, int r) {
    const int rows[2][3] = {{1, 2, 2}, {0, 0, 255}};
    return rows[r][c];
  });
  auto image = imageOf({f}, SpriteKind::kRle);
  const struct {
    int scale, sx, sy;
  } cases[] = {{kScaleNone, 1, 1},
               {kScaleDoubleWidth, 2, 1},
               {kScaleDoubleHeight, 1, 2},
               {kScaleDouble, 2, 2}};
  // The last two positions cut through blocks. At (637, 477) with double scale, source column 0
  // covers x = 637 and 638 and column 1 keeps just x = 639. At (-3, -3) with double scale the
  // lower line of source row 1 is what remains, so index 255 shows at (1, 0) and (2, 0).
  for (const ClipCase at : {ClipCase{10, 20}, ClipCase{637, 477}, ClipCase{-3, -3}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("scale " + std::to_string(c.scale) + " at " + std::to_string(at.x));
      g_display.backBuffer->fill(kBackground);
      SpriteSet::drawRleScaled(1, at.x, at.y, kSpriteKeyed, c.scale, image.get(), g_lockedPixels);
      expectScreen([&](int x, int y) {
        const int dx = x - at.x, dy = y - at.y;
        if (dx < 0 || dy < 0 || dx >= 3 * c.sx || dy >= 2 * c.sy) return -1;
        // Integer division takes a screen offset back to its source pixel: with a width factor of
        // 2, offsets 2 and 3 both give column 1.
        const int idx = f.indexes[static_cast<size_t>((dy / c.sy) * 3 + dx / c.sx)];
        return dy / c.sy == 1 && idx == 0 ? -1 : idx;
      });
    }
  }
}

TEST_F(SpriteDrawTest, ScaledRunLengthBlocksShareTheirPixelsOpacity) {
  SpriteFrameData f = frameOf(2, 1, [](int c, int) { return 5 + c; });
  f.alpha = {128, 255};
  auto image = imageOf({f}, SpriteKind::kRle);
  for (int y = 0; y < 4; ++y) {
    // Black as the target removes its share from the blend, so opacity 128 leaves exactly half of
    // each source channel, rounded down.
    for (int x = 0; x < 4; ++x) setPx(x, y, 0);
  }
  SpriteSet::drawRleScaled(1, 0, 0, kSpriteAlpha, kScaleDouble, image.get(), g_lockedPixels);
  // Half of index 5's colour over black, each channel floored.
  const uint16_t c5 = colour(5);
  const uint16_t half = static_cast<uint16_t>((((c5 >> 11) / 2) << 11) |
                                              ((((c5 >> 5) & 63) / 2) << 5) | ((c5 & 31) / 2));
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(px(0, y), half);
    EXPECT_EQ(px(1, y), half);
    EXPECT_EQ(px(2, y), colour(6));
    EXPECT_EQ(px(3, y), colour(6));
  }
  // A doubled single row is two lines high; the third must still hold the black put there before
  // the draw.
  EXPECT_EQ(px(0, 2), 0);
}

// ---- the scrolled window ----

TEST_F(SpriteDrawTest, ScrolledWindowIsPlacedAtTheStoredPositionAndClippedToFrameAndScreen) {
  auto bigIndex = [](int c, int r) { return 1 + (c + 3 * r) % 250; };
  SpriteFrameData big = frameOf(700, 500, bigIndex);
  // The remainder applies to 30 * r, so indexes run from 1 to 220. Like those of the big frame
  // they avoid 0 and 255, and a pixel missing from the screen can only be due to clipping.
  SpriteFrameData small = frameOf(30, 20, [](int c, int r) { return 1 + c + 30 * r % 200; });
  // Placed so that the screen has room for just 20 of the 30 columns and 10 of the 20 rows.
  small.x = 620;
  small.y = 470;
  auto image = imageOf({big, small}, SpriteKind::kRaw);
  // The source offset chooses which frame pixel sits at the window's corner, and the window itself
  // stays put. {2, 25, 15} shows frame columns 25 to 29 at x = 620 to 624, and {2, -5, 0} leaves
  // five blank columns before frame column 0 at x = 625.
  const struct {
    int frame, srcX, srcY;
  } cases[] = {{1, 50, 30}, {1, 0, 0}, {1, 690, -10}, {2, 0, 0}, {2, 25, 15}, {2, -5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame) + " window " + std::to_string(c.srcX) + "," +
                 std::to_string(c.srcY));
    g_display.backBuffer->fill(kBackground);
    SpriteSet::drawScrolled(c.frame, c.srcX, c.srcY, kSpriteKeyed, 0, image.get(), g_lockedPixels);
    const SpriteFrameData& f = c.frame == 1 ? big : small;
    // The window is as large as the frame but at most one screen: 640 x 480 for the first frame,
    // 30 x 20 for the second.
    const int ww = std::min(f.width, 640), wh = std::min(f.height, 480);
    expectScreen([&](int x, int y) {
      const int col = x - f.x, row = y - f.y;
      if (col < 0 || col >= ww || row < 0 || row >= wh) return -1;
      const int sc = c.srcX + col, sr = c.srcY + row;
      if (sc < 0 || sc >= f.width || sr < 0 || sr >= f.height) return -1;
      // The cast is needed because the lambda's return type is deduced, and a byte here would
      // conflict with the int -1 above.
      return static_cast<int>(f.indexes[static_cast<size_t>(sr * f.width + sc)]);
    });
  }
}

TEST_F(SpriteDrawTest, ScrolledAlphaDrawsEveryStepthColumnFromTheRowsRemainder) {
  SpriteFrameData f = frameOf(8, 4, [](int c, int r) { return 1 + c + 8 * r; });
  f.alpha.assign(32, 255);
  f.x = 10;
  f.y = 10;
  auto image = imageOf({f}, SpriteKind::kRaw);
  for (int step : {-1, 0, 1, 2, 3}) {
    SCOPED_TRACE("step " + std::to_string(step));
    g_display.backBuffer->fill(kBackground);
    SpriteSet::drawScrolled(1, 0, 0, kSpriteAlpha, step, image.get(), g_lockedPixels);
    // A step below 1 counts as 1, so -1 and 0 draw each column.
    const int s = std::max(step, 1);
    expectScreen([&](int x, int y) {
      const int c = x - 10, r = y - 10;
      if (c < 0 || c >= 8 || r < 0 || r >= 4) return -1;
      // Row r starts at column r % s and then goes on in strides of s. With step 3, row 1 draws
      // columns 1, 4 and 7, row 2 draws 2 and 5, and row 3 starts again at 0.
      return c >= r % s && (c - r % s) % s == 0 ? 1 + c + 8 * r : -1;
    });
  }
  // Keyed drawing ignores the step.
  g_display.backBuffer->fill(kBackground);
  SpriteSet::drawScrolled(1, 0, 0, kSpriteKeyed, 3, image.get(), g_lockedPixels);
  EXPECT_EQ(changedPixels(), 32);
}

// ---- the mask ----

TEST_F(SpriteDrawTest, MaskWithStepTwoAlternatesColumnsAndReadsEveryOtherMaskByte) {
  auto index = [](int c, int r) { return 1 + c + 12 * r; };
  auto image = imageOf({frameOf(12, 6, index)}, SpriteKind::kRaw);
  // Mask 8 x 2 at (0, 0) of the frame. Row 0 opacities 255 255 0 0 255 255 0 0, row 1
  // 255 0 0 0 255 0 0 0: the k-th pixel drawn on a row reads byte 2k of its row, so row 0 draws
  // columns 0 and 4 and row 1 (which starts one column later) columns 1 and 5.
  SpriteFrameData mask = frameOf(8, 2, [](int c, int r) {
    // Index bytes of the mask frame serve as opacities here, not as palette entries. Row 0 reads
    // bytes 0, 2, 4 and 6 for columns 0, 2, 4 and 6, which are 255, 0, 255 and 0.
    const int rows[2][8] = {{255, 255, 0, 0, 255, 255, 0, 0}, {255, 0, 0, 0, 255, 0, 0, 0}};
    return rows[r][c];
  });
  auto maskImage = imageOf({mask}, SpriteKind::kRaw);
  SpriteSet::drawThroughMask(1, 0, 0, 2, image.get(), 1, 0, 0, maskImage.get(), g_lockedPixels);
  expectScreen([&](int x, int y) {
    if (y == 0 && (x == 0 || x == 4)) return index(x, y);
    if (y == 1 && (x == 1 || x == 5)) return index(x, y);
    return -1;
  });
}

TEST_F(SpriteDrawTest, MaskRangeFollowsTheWindowAndSkipsWhatLiesPastTheFrame) {
  auto index = [](int c, int r) { return 1 + c + 12 * r; };
  auto image = imageOf({frameOf(12, 6, index)}, SpriteKind::kRaw);
  // A fully opaque mask copies colours unchanged, so this test concerns position alone. It is
  // wider than the frame and shorter than it.
  auto maskImage = imageOf({solidFrame(16, 4, 255)}, SpriteKind::kRaw);
  // The mask position is in frame coordinates, so scrolling the window moves the mask along with
  // the picture. With window (5, 2) and mask (2, 1), frame columns 5 to 11 and rows 2 to 4 land at
  // x = 0 to 6 and y = 0 to 2. The last two cases draw nothing: one mask lies beyond the frame,
  // the other ends just above the window.
  const struct {
    int srcX, srcY, maskX, maskY;
  } cases[] = {{0, 0, 2, 1},   {5, 2, 2, 1},   {8, 0, 0, 0},
               {-3, -2, 0, 0}, {0, 0, 640, 0}, {0, 4, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("window " + std::to_string(c.srcX) + "," + std::to_string(c.srcY) + " mask at " +
                 std::to_string(c.maskX) + "," + std::to_string(c.maskY));
    g_display.backBuffer->fill(kBackground);
    SpriteSet::drawThroughMask(1, c.srcX, c.srcY, 1, image.get(), 1, c.maskX, c.maskY,
                               maskImage.get(), g_lockedPixels);
    expectScreen([&](int x, int y) {
      const int fx = c.srcX + x, fy = c.srcY + y;
      const bool underMask =
          fx >= c.maskX && fx < c.maskX + 16 && fy >= c.maskY && fy < c.maskY + 4;
      const bool inFrame = fx >= 0 && fx < 12 && fy >= 0 && fy < 6;
      return underMask && inFrame ? index(fx, fy) : -1;
    });
  }
}

TEST_F(SpriteDrawTest, MaskOpacityBlendsAndIndex255IsNotTransparentThere) {
  auto image = imageOf({solidFrame(2, 1, 255)}, SpriteKind::kRaw);
  SpriteFrameData mask = frameOf(2, 1, [](int c, int) { return c == 0 ? 255 : 128; });
  auto maskImage = imageOf({mask}, SpriteKind::kRaw);
  // The second pixel starts black so that opacity 128 gives half the colour. The first keeps the
  // background, which opacity 255 must replace completely.
  setPx(1, 0, 0);
  SpriteSet::drawThroughMask(1, 0, 0, 1, image.get(), 1, 0, 0, maskImage.get(), g_lockedPixels);
  EXPECT_EQ(px(0, 0), colour(255));
  const uint16_t c = colour(255);
  EXPECT_EQ(px(1, 0), static_cast<uint16_t>((((c >> 11) / 2) << 11) | ((((c >> 5) & 63) / 2) << 5) |
                                            ((c & 31) / 2)));
}

}  // namespace
