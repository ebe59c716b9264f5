// The window's picture at a whole multiple of the screen's size: every screen pixel becomes a
// block of scale x scale pixels of its palette colour, nothing outside the picture's rows is
// written, at every scale the window can take and at row starts of any alignment.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/ScaledPicture.h"

namespace {

TEST(ScaledPicture, EveryPixelBecomesABlockOfItsColour) {
  std::mt19937 rng(1219);
  std::vector<uint32_t> palette(65536);
  for (uint32_t& c : palette) c = rng();
  for (int scale : {1, 2, 3, 4}) {
    for (int misalign : {0, 1, 2, 3}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", row start off by " +
                   std::to_string(misalign * 4) + " bytes");
      const int w = 64 + 2 * misalign, h = 7;
      const int pitchBytes = (w + 5) * 2;
      std::vector<uint16_t> screen(static_cast<size_t>(pitchBytes / 2) * h);
      for (uint16_t& p : screen) p = static_cast<uint16_t>(rng());
      const int outW = w * scale, outPitch = (outW + 3 + misalign) * 4;
      std::vector<uint32_t> out(static_cast<size_t>(outPitch / 4) * h * scale + 8, 0xDEADBEEF);
      platform::convertScaled(screen.data(), pitchBytes, w, h, palette.data(), scale,
                              out.data() + misalign, outPitch);
      for (int y = 0; y < h * scale; ++y) {
        const uint32_t* row = out.data() + misalign + static_cast<size_t>(y) * (outPitch / 4);
        for (int x = 0; x < outW; ++x) {
          const uint16_t p = screen[static_cast<size_t>(y / scale) * (pitchBytes / 2) + x / scale];
          ASSERT_EQ(row[x], palette[p]) << "at " << x << "," << y;
        }
        for (int x = outW; x < outPitch / 4 && y < h * scale - 1; ++x) {
          ASSERT_EQ(row[x], 0xDEADBEEF) << "past the picture's row, at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
