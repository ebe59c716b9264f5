/*
 * Turns an XWD screen dump into tightly packed RGB bytes, saves them as a PNG and prints the
 * colours at requested points. The reader checks the header and the sizes before it touches the
 * pixels, assembles each pixel from its bytes in the order the header gives, and splits it by the
 * header's channel masks. The converter then works from the decoded picture alone.
 */
#include "tools/datakit/Screenshot.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/PngWriter.h"

namespace datakit {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The 8-bit value of a colour channel given by its mask.
uint8_t channel(uint32_t pixel, uint32_t mask) {
  // A zero mask has no set bit, so the loop below would never find one.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const uint32_t max = mask >> shift;
  // Scales the channel to the full 0 to 255 range. With mask 0xF800 the shift is 11 and max is 31,
  // so a channel value of 16 gives 16 * 255 / 31 = 131.
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255u / max);
}

}  // namespace

std::string readXwd(const std::string& path, Screenshot& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 25 words of 4 bytes; every word(i) below relies on this check.
  if (bytes.size() < 100) return path + ": not an XWD file";
  // The header: 25 big-endian words.
  auto word = [&](int i) { return bigEndian32(bytes.data() + 4 * i); };
  const uint32_t headerSize = word(0);
  const uint32_t version = word(1);
  const uint32_t pixmapFormat = word(2);
  // A word of 0x80000000 or more turns negative here and is refused by the size check below.
  const int width = static_cast<int>(word(4));
  const int height = static_cast<int>(word(5));
  const uint32_t byteOrder = word(7);  // 0 least significant byte first
  const uint32_t bitsPerPixel = word(11);
  const uint32_t bytesPerLine = word(12);
  const uint32_t redMask = word(14), greenMask = word(15), blueMask = word(16);
  const uint32_t colours = word(19);
  if (version != 7 || pixmapFormat != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
      width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    return path + ": not a 24- or 32-bit XWD screenshot";
  }
  // The pixels follow the header and the colour table, 12 bytes an entry. The sums use 64 bits so
  // that large header values cannot wrap past the length check.
  const uint64_t start = uint64_t{headerSize} + uint64_t{colours} * 12;
  if (bytesPerLine < static_cast<uint64_t>(width) * bitsPerPixel / 8 ||
      start + uint64_t{bytesPerLine} * height > bytes.size()) {
    return path + ": cut short";
  }
  // The result is first touched here, so a failed read leaves the caller's Screenshot as it was.
  out.width = width;
  out.height = height;
  out.rgb.assign(static_cast<size_t>(width) * height * 3, 0);
  // xwd reports 24 bits per pixel for 24-bit screens stored in 32-bit pixels: the row length
  // tells which.
  const size_t step = bitsPerPixel == 32 || bytesPerLine >= static_cast<uint64_t>(width) * 4 ? 4 : 3;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bytes.data() + start + static_cast<uint64_t>(y) * bytesPerLine;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + x * step;
      uint32_t pixel = 0;
      for (size_t b = 0; b < step; ++b) {
        const uint32_t v = p[b];
        // Bytes 11 22 33 become 0x332211 when the least significant comes first, otherwise
        // 0x112233.
        pixel |= byteOrder == 0 ? v << (8 * b) : v << (8 * (step - 1 - b));
      }
      uint8_t* o = out.rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
      o[0] = channel(pixel, redMask);
      o[1] = channel(pixel, greenMask);
      o[2] = channel(pixel, blueMask);
    }
  }
  return "";
}

std::string convertXwd(const std::string& xwdPath, const std::string& pngPath,
                       const std::vector<std::string>& points) {
  Screenshot shot;
  if (std::string why = readXwd(xwdPath, shot); !why.empty()) return why;
  // The picture is written before the points are parsed, so a bad point returns an error with the
  // PNG already on disk and the earlier points printed.
  if (!platform::writePngRgb(pngPath, shot.width, shot.height, shot.rgb)) return "cannot write " + pngPath;
  for (const std::string& point : points) {
    int x = 0, y = 0;
    if (std::sscanf(point.c_str(), "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= shot.width ||
        y >= shot.height) {
      return "no point " + point + " on a " + std::to_string(shot.width) + " x " +
             std::to_string(shot.height) + " screen";
    }
    const uint8_t* p = shot.rgb.data() + (static_cast<size_t>(y) * shot.width + x) * 3;
    std::printf("%s %02X%02X%02X\n", point.c_str(), p[0], p[1], p[2]);
  }
  return "";
}

}  // namespace datakit
