// The PNG frames: the screen's 16-bit pixels expanded to 8-bit colour, written compressed, and
// read back by libpng as the same pixels.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/PngWriter.h"
#include "tests/TempDataRoot.h"

namespace {

// The file read back as 8-bit RGB, with its size; empty when libpng refuses it.
std::vector<uint8_t> readPngRgb(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  width = height = 0;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgb;
}

TEST(PngWriter, ScreensOfBothLayoutsReadBackAsTheirPixelsAndCompress) {
  TempDataRoot root(/*fonts=*/false);
  std::mt19937 rng(1031);
  constexpr int kW = 640, kH = 480, kPitch = 660;  // a pitch wider than the screen
  for (platform::Layout layout : {platform::Layout::Rgb555, platform::Layout::Rgb565}) {
    SCOPED_TRACE(layout == platform::Layout::Rgb565 ? "565" : "555");
    // Noise in the top rows, flat colour below them: a frame is mostly large even areas.
    std::vector<uint16_t> screen(static_cast<size_t>(kPitch) * kH, 0x1234);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < kW; ++x) screen[static_cast<size_t>(y) * kPitch + x] = uint16_t(rng());
    }
    screen[static_cast<size_t>(kH - 1) * kPitch + kW - 1] = 0xFFFF;
    const std::vector<uint8_t> rgb = platform::expandToRgb(screen.data(), kW, kH, kPitch * 2, layout);
    ASSERT_EQ(rgb.size(), size_t{kW} * kH * 3);
    // All bits set is white in both layouts.
    EXPECT_EQ(rgb[rgb.size() - 3], 255);
    EXPECT_EQ(rgb[rgb.size() - 2], 255);
    EXPECT_EQ(rgb[rgb.size() - 1], 255);

    const std::string path = (root.path() / "frame.png").string();
    ASSERT_TRUE(platform::writePngRgb(path, kW, kH, rgb));
    int w = 0, h = 0;
    const std::vector<uint8_t> back = readPngRgb(path, w, h);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    EXPECT_TRUE(back == rgb) << "the pixels read back differ";
    // The noise alone is 77 KB of colour; the even rest costs next to nothing.
    EXPECT_LT(std::filesystem::file_size(path), 100u * 1000u);
  }
}

TEST(PngWriter, AFileThatCannotBeWrittenIsAFailureAndLeavesNothing) {
  TempDataRoot root(/*fonts=*/false);
  const std::vector<uint8_t> rgb(4 * 3 * 3, 200);
  EXPECT_FALSE(platform::writePngRgb((root.path() / "no-such-folder/a.png").string(), 4, 3, rgb));
  EXPECT_FALSE(platform::writePngRgb((root.path() / "short.png").string(), 4, 4, rgb))
      << "fewer pixels than the size asks for";
  EXPECT_FALSE(std::filesystem::exists(root.path() / "short.png"));
  EXPECT_TRUE(platform::writePngRgb((root.path() / "small.png").string(), 4, 3, rgb));
}

}  // namespace
