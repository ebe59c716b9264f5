// The fast drawing against the plain loops of the drawing rules: every blitter of the sprite set,
// text and the surface copies give exactly the reference's pixels on random pictures, palettes,
// opacities and run-length streams, in both pixel layouts, at every clip, with the widest and
// with the 16-byte vector kernels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/PixelKernels.h"
#include "engine/PreparedFrame.h"
#include "engine/ReferenceDrawing.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "tests/HeadlessFixture.h"
#include "tests/SpriteTestSupport.h"
#include "tools/datakit/MazeKit.h"
#include "tools/datakit/SpriteWriter.h"

namespace {

using datakit::SpriteFrameData;
using datakit::SpriteKind;

// Row length in 16-bit pixels, not bytes: pixel (x, y) of a raw screen lies at y * kPitch + x. A
// row reaches past the visible columns into padding.
constexpr size_t kPitch = kSurfacePitchBytes / 2;
// Counts the padding of each row too, so buffers of this size can be compared whole and a write
// past the right edge shows up.
constexpr size_t kScreenPixels = kPitch * g_screenHeight;

// Fixture that feeds the same random input to the fast code and to the reference. Each test gets a
// fresh fixture and so restarts the random sequence from the same seed. Within a test every draw
// moves that sequence on, so adding, removing or reordering a call to rand(), chance() or rng_
// changes all the cases that follow it.
class FastDrawingTest : public HeadlessTest {
 protected:
  // The kernel width, the requested layout and the display are globals that outlive the fixture.
  // They are put back here, before the base class tears down, so the last combination tried does
  // not leak into the next test.
  void TearDown() override {
    pixels::allowWideVectors(true);
    g_display.releaseAll();
    Display::requestedLayout = platform::Layout::Rgb565;
    HeadlessTest::TearDown();
  }

  // The layouts and kernel widths every case runs with.
  template <class F>
  void forEveryLayoutAndWidth(F run) {
    for (platform::Layout layout : {platform::Layout::Rgb555, platform::Layout::Rgb565}) {
      for (bool wide : {true, false}) {
        // Asking for wide vectors does not mean getting them, hence the query on the next line.
        // Skipping that pass keeps the 16-byte kernels from being run twice under the wrong label.
        pixels::allowWideVectors(wide);
        if (wide && !pixels::wideVectorsInUse()) continue;  // this processor has none
        SCOPED_TRACE(std::string(layout == platform::Layout::Rgb555 ? "5-5-5" : "5-6-5") +
                     (wide ? ", wide vectors" : ", 16-byte vectors"));
        // The order matters: the old surfaces go first, then the layout is chosen, then init()
        // builds the display with it. A failed ASSERT_TRUE only leaves this helper. The calling
        // test goes on to its last lines, but is already marked as failed.
        g_display.releaseAll();
        Display::requestedLayout = layout;
        ASSERT_TRUE(g_display.init());
        g_display.lockBackBuffer();  // the row length the blitters read
        // An ASSERT inside the callback returns from the callback alone, so the unlock below still
        // happens and the next combination still runs.
        run();
        g_display.unlockBackBuffer();
      }
    }
  }

  // Two screens holding the same random background; draw(fast, reference) draws into each,
  // then every pixel of the rows, the padding past the right edge included, must agree.
  template <class Draw>
  void compare(const std::string& what, Draw draw) {
    // The background is made on the first call and kept for the rest of the test. About a quarter
    // of its pixels are black, the others are random 16-bit values.
    if (background_.empty()) {
      background_.resize(kScreenPixels);
      for (uint16_t& p : background_) p = static_cast<uint16_t>(rng_() % 4 == 0 ? 0 : rng_());
      fast_ = reference_ = background_;
    }
    // Both buffers equal the background at this point, so any difference afterwards comes from the
    // drawing alone. The callback must draw the same thing into each of them.
    draw(fast_.data(), reference_.data());
    if (std::memcmp(fast_.data(), reference_.data(), kScreenPixels * 2) != 0) {
      // Needs no bound, because memcmp has just found a difference. Only the first differing pixel
      // is reported: with i = 3 * kPitch + 5 the message says (5, 3). An x at or past the screen
      // width means the padding was written.
      size_t i = 0;
      while (fast_[i] == reference_[i]) ++i;
      ADD_FAILURE() << what << ": pixel (" << i % kPitch << ", " << i / kPitch << ") is "
                    << fast_[i] << ", the reference gives " << reference_[i];
      // The loops of the tests stop once this reaches five, which keeps a broken kernel from
      // flooding the log. It is not reset between layouts, so after five failures the remaining
      // combinations draw nothing more.
      ++failures_;
    }
    fast_ = reference_ = background_;
  }

  // Both ends are included and lo must not exceed hi. The standard does not fix how
  // uniform_int_distribution maps the generator's output, so another standard library may produce
  // other cases from the same seed.
  int rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return rand(0, 99) < percent; }

  // A random picture: stretches of one index, scattered 0s and 255s, and (often) an opacity
  // plane of 0s, 255s (in long stretches too) and everything between.
  SpriteFrameData randomFrame(int maxW, int maxH, bool alpha) {
    SpriteFrameData f;
    f.width = rand(1, maxW);
    f.height = rand(1, maxH);
    f.x = rand(-20, 630);
    f.y = rand(-20, 470);
    const int count = f.width * f.height;
    // The picture is filled as one flat array, so a stretch of one index may run on into the next
    // row. The second condition of the inner loop cuts the last stretch so that exactly width *
    // height entries result.
    while (static_cast<int>(f.indexes.size()) < count) {
      const int kind = rand(0, 9);
      // A tenth of the stretches are forced to 0 and a tenth to 255, since those are the indexes
      // that keyed drawing may skip. The rest can hit them by chance as well.
      const int idx = kind == 0 ? 0 : kind == 1 ? 255 : rand(0, 255);
      const int n = chance(30) ? rand(1, 90) : 1;
      for (int k = 0; k < n && static_cast<int>(f.indexes.size()) < count; ++k) {
        f.indexes.push_back(static_cast<uint8_t>(idx));
      }
    }
    // Without alpha the plane stays empty rather than being filled with 255.
    if (alpha) {
      while (static_cast<int>(f.alpha.size()) < count) {
        const int kind = rand(0, 3);
        const int a = kind == 0 ? 0 : kind == 1 ? 255 : rand(0, 255);
        // Sixteen bytes hold eight 16-bit pixels, so an opaque stretch of 10 to 40 can fill whole
        // vectors. The stretches of 1 to 6 put different opacities within one vector instead.
        const int n = kind == 1 && chance(50) ? rand(10, 40) : rand(1, 6);
        for (int k = 0; k < n && static_cast<int>(f.alpha.size()) < count; ++k) {
          f.alpha.push_back(static_cast<uint8_t>(a));
        }
      }
    }
    return f;
  }

  // The file of one frame, with palettes of any 16-bit values (black and the top bit included).
  // Run-length frames are sometimes a random stream: runs across rows, 0xC0, short or long
  // streams.
  std::unique_ptr<SpriteFile> fileOf(const SpriteFrameData& f, SpriteKind kind) {
    // The random stream goes into a copy, so the caller's frame keeps only its indexes and size.
    SpriteFrameData d = f;
    if (kind == SpriteKind::kRle && chance(30)) {
      // The stream's length is drawn without regard to what it decodes to: a 10x5 frame gets 1 to
      // 54 bytes. With the choice below, about 55 percent of the bytes are 0xC0 or more (40
      // percent directly, plus a quarter of the other 60).
      const int bytes = rand(1, d.width * d.height + 4);
      for (int k = 0; k < bytes; ++k) {
        d.coded.push_back(static_cast<uint8_t>(chance(40) ? rand(0xC0, 0xFF) : rand(0, 255)));
      }
    }
    std::vector<uint8_t> file = datakit::encodeSpriteFile({d}, kind);
    for (size_t i = 0; i < 512; ++i) {
      // Overwrites both palettes of the encoded file. Each takes 512 bytes, which is 256 entries
      // of 16 bits, and the second starts where the first ends (0x320 + 0x200 = 0x520). Bytes are
      // drawn singly, so an entry is black only when both of its bytes come out 0.
      file[8 + 0x320 + i] = static_cast<uint8_t>(chance(3) ? 0 : rng_());
      file[8 + 0x520 + i] = static_cast<uint8_t>(chance(3) ? 0 : rng_());
    }
    return SpriteFile::fromBytes(std::move(file), "random");
  }

  // Positions that put a w-wide thing off each edge, across it, just inside it and in the middle.
  int position(int size, int screen) {
    // For size 70 on a 640-wide screen: -70 is just out of sight, -69 shows one column, 570
    // touches the right edge exactly, 571 loses one column, 639 shows one and 640 none. The index
    // range below must follow the number of entries.
    const int picks[] = {-size - 1, -size, -size + 1, -1, 0, 1, rand(0, screen),
                         screen - size - 1, screen - size, screen - size + 1, screen - 1, screen};
    return picks[rand(0, 11)];
  }

  std::mt19937 rng_{20261219};
  std::vector<uint16_t> background_, fast_, reference_;
  int failures_ = 0;
};

TEST_F(FastDrawingTest, RawBlittersMatchTheReference) {
  forEveryLayoutAndWidth([&] {
    for (int n = 0; n < 150 && failures_ < 5; ++n) {
      const bool alpha = chance(60);
      // One time in ten the limit exceeds the screen in that direction, so a picture can be cut on
      // opposite edges at once.
      const SpriteFrameData f = randomFrame(chance(10) ? 700 : 70, chance(10) ? 520 : 50, alpha);
      auto image = fileOf(f, SpriteKind::kRaw);
      ASSERT_NE(image, nullptr);
      const int mode = chance(70) ? kSpriteAlpha : kSpriteKeyed;
      const int x = position(f.width, g_screenWidth), y = position(f.height, g_screenHeight);
      const std::string at = " at " + std::to_string(x) + "," + std::to_string(y) + " of " +
                             std::to_string(f.width) + "x" + std::to_string(f.height) +
                             (mode == kSpriteAlpha ? " alpha" : " keyed");
      compare("draw" + at, [&](uint16_t* fast, uint16_t* ref) {
        // The drawing calls number frames from 1, while SpriteFile::prepared() counts from 0. The
        // files made by fileOf() hold a single frame, so 1 is the one to draw.
        SpriteSet::draw(1, x, y, mode, image.get(), fast);
        reference::draw(1, x, y, mode, image.get(), ref);
      });
      const int left = rand(-5, f.width), top = rand(-5, f.height);
      // With INT_MAX as the width, left + w overflows for every positive left. This covers
      // clipping of a part whose far edge cannot be computed that way. Smaller values reach up to
      // five pixels past the picture, and 0 gives an empty part.
      const int w = chance(10) ? INT_MAX : rand(0, f.width + 5);
      const int h = chance(10) ? INT_MAX : rand(0, f.height + 5);
      compare("drawPart" + at, [&](uint16_t* fast, uint16_t* ref) {
        SpriteSet::drawPart(1, x, y, mode, left, top, w, h, image.get(), fast);
        reference::drawPart(1, x, y, mode, left, top, w, h, image.get(), ref);
      });
      const int srcX = rand(-3, f.width), srcY = rand(-3, f.height), step = rand(0, 3);
      compare("drawScrolled" + at, [&](uint16_t* fast, uint16_t* ref) {
        SpriteSet::drawScrolled(1, srcX, srcY, mode, step, image.get(), fast);
        reference::drawScrolled(1, srcX, srcY, mode, step, image.get(), ref);
      });
    }
  });
  EXPECT_EQ(failures_, 0);
}

TEST_F(FastDrawingTest, RunLengthBlittersMatchTheReferenceAtEveryScale) {
  forEveryLayoutAndWidth([&] {
    for (int n = 0; n < 150 && failures_ < 5; ++n) {
      const SpriteFrameData f = randomFrame(chance(10) ? 300 : 60, chance(10) ? 250 : 50,
                                            chance(60));
      auto image = fileOf(f, SpriteKind::kRle);
      ASSERT_NE(image, nullptr);
      const int mode = chance(70) ? kSpriteAlpha : kSpriteKeyed;
      const int scale = rand(kScaleNone, kScaleDouble);
      // The scale is a set of flags, so width and height can double independently. The position is
      // picked for the doubled size: a 60-wide frame at double width may land at 640 - 120 = 520
      // and end exactly at the edge, while the unscaled draws at the same x end at 580.
      const int sx = (scale & kScaleDoubleWidth) ? 2 : 1, sy = (scale & kScaleDoubleHeight) ? 2 : 1;
      const int x = position(f.width * sx, g_screenWidth);
      const int y = position(f.height * sy, g_screenHeight);
      const std::string at = " at " + std::to_string(x) + "," + std::to_string(y) + " of " +
                             std::to_string(f.width) + "x" + std::to_string(f.height) +
                             (mode == kSpriteAlpha ? " alpha" : " keyed");
      compare("drawRle" + at, [&](uint16_t* fast, uint16_t* ref) {
        SpriteSet::drawRle(1, x, y, mode, image.get(), fast);
        reference::drawRle(1, x, y, mode, image.get(), ref);
      });
      compare("drawRleZeroKey" + at, [&](uint16_t* fast, uint16_t* ref) {
        SpriteSet::drawRleZeroKey(1, x, y, mode, image.get(), fast);
        reference::drawRleZeroKey(1, x, y, mode, image.get(), ref);
      });
      compare("drawRleScaled " + std::to_string(scale) + at, [&](uint16_t* fast, uint16_t* ref) {
        SpriteSet::drawRleScaled(1, x, y, mode, scale, image.get(), fast);
        reference::drawRleScaled(1, x, y, mode, scale, image.get(), ref);
      });
    }
  });
  EXPECT_EQ(failures_, 0);
}

// The bounds a prepared frame gives of what it draws hold every pixel the reference drawing
// writes (a pixel is written where drawings over two different screens agree), and leave a
// frame's empty margins out.
TEST_F(FastDrawingTest, APreparedFramesDrawnBoundsHoldEveryPixelItWrites) {
  forEveryLayoutAndWidth([&] {
    // The key carries the display's current pixel format, so it has to be built anew inside each
    // pass. Its skip rule matches what drawRleZeroKey leaves out in the comparison below.
    const PrepareKey zeroKeyed{PrepareKey::Coding::kRunLength, PrepareKey::Skip::kIndexes0And255,
                               false, g_display.pixelFormat};
    // Index 7 fills columns 5 to 8 and rows 2 to 6. Around it 0 and 255 alternate like a
    // chessboard, and both are skipped, so the expected bounds are 5, 2, 9, 7 with right and
    // bottom exclusive.
    SpriteFrameData margins = spritetest::frameOf(20, 10, [](int c, int r) {
      return c >= 5 && c < 9 && r >= 2 && r < 7 ? 7 : (c + r) % 2 == 0 ? 0 : 255;
    });
    auto framed = SpriteFile::fromBytes(datakit::encodeSpriteFile({margins}, SpriteKind::kRle), "m");
    ASSERT_NE(framed, nullptr);
    const PreparedFrame* m = framed->prepared(0, zeroKeyed);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((Rect{m->drawnLeft, m->drawnTop, m->drawnRight, m->drawnBottom}), (Rect{5, 2, 9, 7}));

    std::vector<uint16_t> a(kScreenPixels), b(kScreenPixels);
    for (int n = 0; n < 100 && failures_ < 5; ++n) {
      SpriteFrameData f = randomFrame(60, 50, false);
      auto image = fileOf(f, SpriteKind::kRle);
      ASSERT_NE(image, nullptr);
      const PreparedFrame* p = image->prepared(0, zeroKeyed);
      ASSERT_NE(p, nullptr);
      // The whole frame stays on the screen, so clipping cannot hide a written pixel and the index
      // computed below stays inside the buffers.
      const int x = rand(0, g_screenWidth - f.width), y = rand(0, g_screenHeight - f.height);
      for (size_t i = 0; i < kScreenPixels; ++i) {
        a[i] = static_cast<uint16_t>(rng_());
        // A value and its complement differ in every bit (0x1234 against 0xEDCB), so an untouched
        // pixel can never agree. A keyed pixel is stored without blending, so it comes out the
        // same on both screens.
        b[i] = static_cast<uint16_t>(~a[i]);
      }
      reference::drawRleZeroKey(1, x, y, kSpriteKeyed, image.get(), a.data());
      reference::drawRleZeroKey(1, x, y, kSpriteKeyed, image.get(), b.data());
      for (int r = 0; r < f.height && failures_ < 5; ++r) {
        for (int c = 0; c < f.width; ++c) {
          const size_t i = static_cast<size_t>(y + r) * kPitch + static_cast<size_t>(x + c);
          const bool inside = c >= p->drawnLeft && c < p->drawnRight && r >= p->drawnTop &&
                              r < p->drawnBottom;
          // Checks one direction only: bounds that are too wide pass here. That they are tight is
          // checked by the hand-made frame above.
          if (a[i] == b[i] && !inside) {
            ADD_FAILURE() << "pixel (" << c << ", " << r << ") of a " << f.width << "x" << f.height
                          << " frame is written outside its bounds";
            ++failures_;
            // Leaves the current row only, so one bad frame can add several failures.
            break;
          }
        }
      }
    }
  });
  EXPECT_EQ(failures_, 0);
}

TEST_F(FastDrawingTest, MaskBlitterMatchesTheReferenceForEveryStep) {
  forEveryLayoutAndWidth([&] {
    for (int n = 0; n < 150 && failures_ < 5; ++n) {
      const SpriteFrameData f = randomFrame(chance(20) ? 700 : 90, chance(20) ? 520 : 70, false);
      SpriteFrameData mask = randomFrame(120, 120, false);
      auto image = fileOf(f, SpriteKind::kRaw);
      auto maskImage = fileOf(mask, SpriteKind::kRaw);
      ASSERT_NE(image, nullptr);
      ASSERT_NE(maskImage, nullptr);
      const int srcX = rand(-100, f.width), srcY = rand(-100, f.height);
      // The mask's position is in the picture's coordinates, not the screen's. At -130 a mask of
      // at most 120 pixels lies wholly before the picture's start.
      const int maskX = rand(-130, f.width + 10), maskY = rand(-130, f.height + 10);
      const int step = rand(0, 4);
      compare("drawThroughMask step " + std::to_string(step) + " window " +
                  std::to_string(srcX) + "," + std::to_string(srcY) + " mask at " +
                  std::to_string(maskX) + "," + std::to_string(maskY),
              [&](uint16_t* fast, uint16_t* ref) {
                SpriteSet::drawThroughMask(1, srcX, srcY, step, image.get(), 1, maskX, maskY,
                                           maskImage.get(), fast);
                reference::drawThroughMask(1, srcX, srcY, step, image.get(), 1, maskX, maskY,
                                           maskImage.get(), ref);
              });
    }
  });
  EXPECT_EQ(failures_, 0);
}

// Masks as the maze's layers hold them: blocks of full opacity, rims of every opacity, gaps of
// nothing of every width, seen at step 2 (and its neighbours) from windows and mask positions of
// both parities, the same mask file drawn at many of them in turn, and cut to rectangles.
TEST_F(FastDrawingTest, MaskBlitterMatchesTheReferenceOnLayersAtStepTwo) {
  forEveryLayoutAndWidth([&] {
    for (int n = 0; n < 60 && failures_ < 5; ++n) {
      const SpriteFrameData f = randomFrame(chance(30) ? 900 : 200, chance(30) ? 600 : 150, false);
      SpriteFrameData mask = randomFrame(300, 90, false);
      // The opacities are written into the index plane, which is where a mask holds them. Nothing,
      // full and in-between opacity each get a third of the stretches. Every stretch has at least
      // one pixel, so the outer loop advances although it has no step of its own.
      for (size_t i = 0; i < mask.indexes.size();) {
        const int kind = rand(0, 5);
        const uint8_t a = kind <= 1 ? 0 : kind <= 3 ? 255 : static_cast<uint8_t>(rand(1, 254));
        for (int k = chance(40) ? rand(1, 12) : rand(13, 120); k > 0 && i < mask.indexes.size();
             --k) {
          mask.indexes[i++] = a;
        }
      }
      auto image = fileOf(f, SpriteKind::kRaw);
      auto maskImage = fileOf(mask, SpriteKind::kRaw);
      ASSERT_NE(image, nullptr);
      ASSERT_NE(maskImage, nullptr);
      // The picture and mask files are kept over the eight places, so anything remembered from an
      // earlier draw at another position or step would show as a difference.
      for (int place = 0; place < 8 && failures_ < 5; ++place) {
        const int srcX = chance(80) ? rand(0, f.width) : rand(-40, 0);
        const int srcY = chance(80) ? rand(0, f.height) : rand(-40, 0);
        // Placed relative to the window's start, so that masks keep meeting the window wherever it
        // has scrolled to.
        const int maskX = srcX + rand(-mask.width - 2, 650), maskY = srcY + rand(-mask.height - 2, 490);
        const int step = chance(70) ? 2 : rand(1, 3);
        Rect within{0, 0, g_screenWidth, g_screenHeight};
        if (chance(40)) {
          // The rectangle may begin before the screen, reach past it (600 + 200 = 800) or be empty
          // when a size of 0 is drawn.
          within.left = rand(-10, 600);
          within.top = rand(-10, 450);
          within.right = within.left + rand(0, 200);
          within.bottom = within.top + rand(0, 200);
        }
        compare("drawThroughMask step " + std::to_string(step) + " window " +
                    std::to_string(srcX) + "," + std::to_string(srcY) + " mask at " +
                    std::to_string(maskX) + "," + std::to_string(maskY) + " within " +
                    std::to_string(within.left) + "," + std::to_string(within.top) + " - " +
                    std::to_string(within.right) + "," + std::to_string(within.bottom),
                [&](uint16_t* fast, uint16_t* ref) {
                  SpriteSet::drawThroughMask(1, srcX, srcY, step, image.get(), 1, maskX, maskY,
                                             maskImage.get(), fast, within);
                  reference::drawThroughMask(1, srcX, srcY, step, image.get(), 1, maskX, maskY,
                                             maskImage.get(), ref, &within);
                });
      }
    }
  });
  EXPECT_EQ(failures_, 0);
}

// The maze's own pictures: every layer of each maze over its picture at step 2, from the
// camera's scroll positions and from a few between them, as the game draws them one after
// another onto one screen.
TEST_F(FastDrawingTest, MazeLayersMatchTheReference) {
  forEveryLayoutAndWidth([&] {
    for (int maze = 1; maze <= 6 && failures_ < 5; ++maze) {
      const std::unique_ptr<MapFile> map = datakit::buildMazeMap(datakit::mazePlan(maze));
      auto picture = SpriteFile::fromBytes(
          datakit::encodeSpriteFile({datakit::paintMazePicture(*map, maze)}, SpriteKind::kRaw),
          "maze");
      auto masks = SpriteFile::fromBytes(
          datakit::encodeSpriteFile(datakit::mazeMaskFrames(*map), SpriteKind::kRaw), "masks");
      ASSERT_NE(picture, nullptr);
      ASSERT_NE(masks, nullptr);
      const std::pair<int, int> scrolls[] = {{0, 0}, {64, 32}, {640, 224}, {rand(0, 700), rand(0, 300)}};
      for (const auto& [srcX, srcY] : scrolls) {
        compare("maze " + std::to_string(maze) + " at " + std::to_string(srcX) + "," +
                    std::to_string(srcY),
                [&](uint16_t* fast, uint16_t* ref) {
                  // Layers are numbered from 1 to layerCount inclusive. All of them go into one
                  // comparison, so each blends over the result of those before it, and a reported
                  // pixel may stem from any layer.
                  for (int i = 1; i <= map->layerCount; ++i) {
                    const MapLayer& layer = map->layers[i];
                    SpriteSet::drawThroughMask(1, srcX, srcY, 2, picture.get(), layer.frame,
                                               layer.x, layer.y, masks.get(), fast);
                    reference::drawThroughMask(1, srcX, srcY, 2, picture.get(), layer.frame,
                                               layer.x, layer.y, masks.get(), ref);
                  }
                });
      }
    }
  });
  EXPECT_EQ(failures_, 0);
}

TEST_F(FastDrawingTest, TextMatchesTheReferenceAtTheEdgesAndPastTheFontsEnd) {
  // The fonts are globals, so they are copied here and put back at the end. A failed assertion
  // inside the passes does not skip the restoring, as it returns from the lambda or the helper
  // only.
  const std::vector<uint8_t> narrow = g_font.narrowFont, wide = g_font.wideFont;
  // Random fonts, the wide one shorter than its glyph numbers reach.
  g_font.narrowFont.resize(16 * 200);
  // A narrow glyph takes 16 bytes and a wide one 30. Narrow codes from 200 up and wide glyphs from
  // 3000 up therefore lie past the end: code 0xA440 is glyph 0 and inside, 0xC940 is glyph 5401
  // and outside.
  g_font.wideFont.resize(30 * 3000);
  for (uint8_t& b : g_font.narrowFont) b = static_cast<uint8_t>(rng_());
  for (uint8_t& b : g_font.wideFont) b = static_cast<uint8_t>(rng_());
  forEveryLayoutAndWidth([&] {
    for (int n = 0; n < 400 && failures_ < 5; ++n) {
      std::string text;
      for (int k = rand(1, 12); k > 0; --k) {
        if (chance(50)) {
          text += static_cast<char>(rand(0xA1, 0xF9));
          // Trail bytes from 0x80 to 0xA0 are not used by Big5 and are included on purpose of
          // coverage.
          text += static_cast<char>(chance(50) ? rand(0x40, 0x7E) : rand(0x80, 0xFE));
        } else {
          // Zero is left out because it would end the C string early. A byte in the lead range may
          // pair up with whatever follows it.
          text += static_cast<char>(rand(1, 255));
        }
      }
      // Eight pixels per byte holds for both kinds of glyph, as a wide one takes two bytes and 16
      // pixels.
      const int x = position(static_cast<int>(text.size()) * 8, g_screenWidth);
      const int y = position(16, g_screenHeight);
      const int red = rand(0, 300), green = rand(0, 300), blue = rand(0, 40), shadow = rand(0, 1);
      compare("text at " + std::to_string(x) + "," + std::to_string(y),
              [&](uint16_t* fast, uint16_t* ref) {
                // printLocked draws through the global pointer, so it is aimed at the test's
                // buffer for the call and then restored for the later unlock. The row length still
                // comes from the back buffer's lock.
                uint16_t* locked = g_lockedPixels;
                g_lockedPixels = fast;
                g_font.printLocked(x, y, red, green, blue, shadow, kSurfaceFrame, "%s",
                                   text.c_str());
                g_lockedPixels = locked;
                // The reference is handed the font object but no colour or shadow, so it must run
                // after printLocked, which received them.
                reference::drawText(g_font, ref, g_lockedPitch, g_display.pixelFormat, x, y,
                                    text.c_str());
              });
    }
  });
  g_font.narrowFont = narrow;
  g_font.wideFont = wide;
  EXPECT_EQ(failures_, 0);
}

TEST_F(FastDrawingTest, SurfaceCopiesMatchTheReference) {
  forEveryLayoutAndWidth([&] {
    Surface16 source(g_screenWidth, g_screenHeight, kSurfacePitchBytes);
    Surface16 fast(g_screenWidth, g_screenHeight, kSurfacePitchBytes);
    Surface16 ref(g_screenWidth, g_screenHeight, kSurfacePitchBytes);
    for (int n = 0; n < 40 && failures_ < 5; ++n) {
      uint32_t noise = rng_();
      for (uint16_t& p : source.pixels) {
        // A linear congruential step, cheaper than the generator for a whole surface. Unsigned
        // overflow wraps as intended, and the pixels are taken from above the lowest bits, which
        // repeat soonest.
        noise = noise * 1664525u + 1013904223u;
        p = (noise >> 29) == 0 ? 0 : static_cast<uint16_t>(noise >> 8);  // one in eight black
      }
      for (uint16_t& p : fast.pixels) {
        noise = noise * 1664525u + 1013904223u;
        p = static_cast<uint16_t>(noise >> 12);
      }
      ref.pixels = fast.pixels;
      const bool keyed = chance(50);
      std::string what;
      if (n == 0) {
        what = "keyed copy";
        Display::keyedCopy(source, fast);
        reference::keyedCopy(source, ref);
      } else {
        const int left = chance(50) ? 0 : rand(-20, 100), top = chance(50) ? 0 : rand(-20, 100);
        const Rect sourceRect{left, top, left + (chance(50) ? 640 : rand(1, 700)),
                              top + (chance(50) ? 480 : rand(1, 520))};
        // The same width (a straight copy) and larger heights (repeated rows) among them.
        const int w = chance(30) ? sourceRect.width() : rand(1, 700);
        // A height of one to three times the source repeats each row a whole number of times. The
        // other heights shrink or stretch unevenly.
        const int h = chance(30) ? sourceRect.height() * rand(1, 3) : rand(1, 520);
        const int tx = rand(-50, 640), ty = rand(-50, 480);
        const Rect targetRect{tx, ty, tx + w, ty + h};
        what = "stretch " + std::to_string(sourceRect.width()) + "x" +
               std::to_string(sourceRect.height()) + " to " + std::to_string(w) + "x" +
               std::to_string(h) + (keyed ? " keyed" : "");
        Display::stretchBlit(source, sourceRect, fast, targetRect, keyed);
        reference::stretchBlit(source, sourceRect, ref, targetRect, keyed);
      }
      if (fast.pixels != ref.pixels) {
        ADD_FAILURE() << what << " differs from the reference";
        ++failures_;
      }
    }
  });
  EXPECT_EQ(failures_, 0);
}

// The back buffer's waiting fill done together with a keyed copy of a page (and left out under a
// straight copy that covers the screen) gives the pixels of the fill and then the copy, padding
// included, on pages of every width the kernels split into.
TEST_F(FastDrawingTest, CopiesOntoTheWaitingFillMatchTheFillThenTheCopy) {
  forEveryLayoutAndWidth([&] {
    for (int n = 0; n < 30 && failures_ < 5; ++n) {
      // The helper has locked the back buffer, so it is unlocked before the clear and the copy. It
      // is locked again below, both for reading the pixels and for the unlock the helper does
      // after the callback.
      g_display.unlockBackBuffer();
      g_display.prepareSurface(kSurfaceFrame);
      Surface16& page = *g_display.surface(kSurfaceFrame);
      uint32_t noise = rng_();
      for (uint16_t& p : page.pixels) {
        noise = noise * 1664525u + 1013904223u;
        p = (noise >> 28) < 3 ? 0 : static_cast<uint16_t>(noise >> 8);
      }
      // Copied from the back buffer to get its exact size and padding. The fill then replaces
      // every pixel, so older contents do not matter.
      Surface16 expected = *g_display.backBuffer;
      const int red = rand(0, 40), green = rand(0, 40), blue = rand(0, 40);
      expected.fill(g_display.packColor(red, green, blue));
      const bool straight = chance(50);
      std::string what;
      g_display.clearBackBuffer(red, green, blue);
      if (straight) {
        what = "a straight copy over the whole screen";
        // The expected picture uses the fast stretchBlit here, since this test is about the
        // waiting fill. The copy itself is held against the reference in
        // SurfaceCopiesMatchTheReference.
        Display::stretchBlit(page, Rect{0, 0, 640, 480}, expected, Rect{0, 0, 640, 480}, false);
        g_display.stretchToBackBuffer(page, Rect{0, 0, 640, 480}, Rect{0, 0, 640, 480}, false);
      } else {
        what = "a keyed copy of a page";
        reference::keyedCopy(page, expected);
        g_display.blitToBackBuffer(kSurfaceFrame);
      }
      g_display.lockBackBuffer();
      if (g_display.backBuffer->pixels != expected.pixels) {
        ADD_FAILURE() << what << " onto the waiting fill differs from the fill and the copy";
        ++failures_;
      }
      g_display.releaseSurface(kSurfaceFrame);
    }
  });
  EXPECT_EQ(failures_, 0);
}

}  // namespace
