// Sprite fixtures for tests: frames made from index patterns, the files the data kit writes,
// and a screen to draw them on.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "tests/HeadlessFixture.h"
#include "tools/datakit/SpriteWriter.h"

namespace spritetest {

// The frames of a file the data kit wrote under root, read back strictly (none when it does not
// read, with a test failure).
inline std::vector<datakit::SpriteFrameData> framesOf(
    const std::string& root, const std::string& gamePath,
    datakit::SpriteKind kind = datakit::SpriteKind::kRaw) {
  std::ifstream in(datakit::diskPath(root, gamePath), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  std::string why;
  const auto frames = datakit::readSpriteFile(bytes, kind, &why);
  EXPECT_TRUE(frames.has_value()) << gamePath << ": " << why;
  return frames.value_or(std::vector<datakit::SpriteFrameData>{});
}

// Index i has a colour of its own in both 16-bit forms (none of them 0, so a written pixel is
// never mistaken for black).
inline datakit::RgbPalette testPalette() {
  datakit::RgbPalette p{};
  for (int i = 0; i < 256; ++i) {
    p[i] = datakit::Rgb{static_cast<uint8_t>(8 + (i * 37) % 240), static_cast<uint8_t>(8 + i % 248),
                        static_cast<uint8_t>(8 + (i * 11) % 240)};
  }
  return p;
}

// A frame of width x height whose pixel (c, r) has index f(c, r).
template <class F>
datakit::SpriteFrameData frameOf(int width, int height, F f) {
  datakit::SpriteFrameData d;
  d.width = width;
  d.height = height;
  d.palette = testPalette();
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) d.indexes.push_back(static_cast<uint8_t>(f(c, r)));
  }
  return d;
}

inline datakit::SpriteFrameData solidFrame(int width, int height, int index) {
  return frameOf(width, height, [index](int, int) { return index; });
}

// The image of a file's bytes, exactly as large as the file (so that any over-read leaves the
// allocation); null when frame 1 is unusable.
inline std::unique_ptr<SpriteFile> imageOf(const std::vector<uint8_t>& bytes) {
  return SpriteFile::fromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), "test.Zn");
}

inline std::unique_ptr<SpriteFile> imageOf(const std::vector<datakit::SpriteFrameData>& frames,
                                           datakit::SpriteKind kind) {
  return imageOf(datakit::encodeSpriteFile(frames, kind));
}

// The screen: the back buffer of a headless display, locked, filled with a background colour.
class SpriteScreenTest : public HeadlessTest {
 protected:
  static constexpr uint16_t kBackground = 0x1234;

  void openScreen(platform::Layout layout = platform::Layout::Rgb565) {
    Display::requestedLayout = layout;
    ASSERT_TRUE(g_display.init());
    g_display.lockBackBuffer();
    g_display.backBuffer->fill(kBackground);
  }
  void SetUp() override {
    HeadlessTest::SetUp();
    openScreen();
  }
  void TearDown() override {
    g_display.releaseAll();
    Display::requestedLayout = platform::Layout::Rgb565;
    HeadlessTest::TearDown();
  }

  uint16_t px(int x, int y) const { return g_display.backBuffer->row(y)[x]; }
  void setPx(int x, int y, uint16_t v) { g_display.backBuffer->row(y)[x] = v; }
  // The colour of palette index i in the display's format.
  static uint16_t colour(int i, const datakit::RgbPalette& p = testPalette()) {
    return g_display.pixelFormat == kPixelFormatRgb555 ? datakit::packRgb555(p[i])
                                                        : datakit::packRgb565(p[i]);
  }
  // Screen pixels that differ from the background.
  int changedPixels() const {
    int n = 0;
    for (int y = 0; y < g_screenHeight; ++y) {
      for (int x = 0; x < g_screenWidth; ++x) n += px(x, y) != kBackground;
    }
    return n;
  }
};

}  // namespace spritetest
