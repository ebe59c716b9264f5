/*
 * Turns 16-bit screen pixels into 8-bit RGB and writes such RGB as a PNG file. Both functions use
 * the same layout, rows of width * 3 bytes with no padding, so the result of the one can go
 * straight into the other.
 */
#include "platform/PngWriter.h"

#include <png.h>

namespace platform {

bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  // Widened before multiplying, so that a large picture's size does not overflow int.
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * 3) {
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), /*convert_to_8bit=*/0, rgb.data(),
                                         /*row_stride=*/width * 3, /*colormap=*/nullptr);
  // A failed write removes what it had written; its message stays in the image, freed here.
  png_image_free(&image);
  return ok != 0;
}

std::vector<uint8_t> expandToRgb(const uint16_t* pixels, int width, int height, int pitchBytes,
                                 Layout layout) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  // In pixels, as rows may be longer than width.
  const int pitch = pitchBytes / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint16_t p = pixels[static_cast<size_t>(y) * pitch + x];
      uint8_t r, g, b;
      if (layout == Layout::Rgb565) {
        // Scales so that full intensity reaches 255, rounding down: 31 gives 255, 16 gives 131.
        r = static_cast<uint8_t>(((p >> 11) & 31) * 255 / 31);
        g = static_cast<uint8_t>(((p >> 5) & 63) * 255 / 63);
        b = static_cast<uint8_t>((p & 31) * 255 / 31);
      } else {
        // Five bits for each colour; the top bit is ignored.
        r = static_cast<uint8_t>(((p >> 10) & 31) * 255 / 31);
        g = static_cast<uint8_t>(((p >> 5) & 31) * 255 / 31);
        b = static_cast<uint8_t>((p & 31) * 255 / 31);
      }
      size_t o = (static_cast<size_t>(y) * width + x) * 3;
      rgb[o] = r;
      rgb[o + 1] = g;
      rgb[o + 2] = b;
    }
  }
  return rgb;
}

}  // namespace platform
