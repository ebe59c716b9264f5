// Shared pieces of the benchmarks: a locked screen and test pictures.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Display.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "platform/HeadlessHost.h"
#include "tools/datakit/Placeholder.h"
#include "tools/datakit/SpriteWriter.h"

namespace bench {

using datakit::SpriteFrameData;
using datakit::SpriteKind;

// A locked 640 x 480 back buffer for the time of one benchmark.
class Screen {
 public:
  explicit Screen(platform::Layout layout) {
    host_.setFrameMs(0);
    platform::setHost(&host_);
    Display::requestedLayout = layout;
    g_display.init();
    g_display.lockBackBuffer();
    g_display.backBuffer->fill(0x4208);
  }
  ~Screen() {
    g_display.releaseAll();
    Display::requestedLayout = platform::Layout::Rgb565;
    platform::setHost(nullptr);
  }
  uint16_t* pixels() const { return g_lockedPixels; }

 private:
  platform::HeadlessHost host_;
};

inline platform::Layout layoutOf(const benchmark::State& state) {
  return state.range(0) == 555 ? platform::Layout::Rgb555 : platform::Layout::Rgb565;
}

// A picture with stretches of one colour, a few transparent spots and, optionally, an alpha
// plane ranging over every opacity.
inline SpriteFrameData picture(int w, int h, bool alpha) {
  SpriteFrameData f = datakit::placeholderFrame("Data\\bench.Zn", 1, 1, {w, h});
  for (int y = 0; y < h; y += 7) {
    for (int x = y % 5; x < w; x += 11) f.indexes[static_cast<size_t>(y * w + x)] = 255;
  }
  if (alpha) {
    f.alpha.resize(f.indexes.size());
    for (size_t i = 0; i < f.alpha.size(); ++i) f.alpha[i] = static_cast<uint8_t>(i * 7);
  }
  return f;
}

// A board character: an ellipse of 96 x 128 whose corners are index 0.
inline SpriteFrameData character(int w, int h) {
  return datakit::placeholderFrame("Data\\08-001\\01-01.Zy", 1, 1, {w, h},
                                   datakit::PlaceholderStyle().ellipse().outside(0));
}

// Opacities as the maze's window holds them: full in the middle, fading to nothing at the rim.
inline SpriteFrameData mask(int w, int h) {
  SpriteFrameData f = datakit::placeholderFrame("Data\\bench-mask.Zn", 1, 1, {w, h});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      const double d = dx * dx + dy * dy;
      f.indexes[static_cast<size_t>(y * w + x)] =
          static_cast<uint8_t>(d >= 1 ? 0 : d < 0.4 ? 255 : 255 * (1 - d) / 0.6);
    }
  }
  return f;
}

inline std::unique_ptr<SpriteFile> imageOf(const SpriteFrameData& f, SpriteKind kind) {
  return SpriteFile::fromBytes(datakit::encodeSpriteFile({f}, kind), "bench");
}

}  // namespace bench
