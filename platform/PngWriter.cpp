/*
 * Builds a whole PNG file in memory and writes it out in one go, and turns 16-bit screen pixels
 * into the packed 8-bit RGB rows that the writer takes. The rows, each led by a filter byte, are
 * wrapped in a zlib stream without compression, which then becomes the data of one IDAT chunk.
 * Each chunk gets its length in front and its checksum behind.
 */
#include "platform/PngWriter.h"

#include <array>
#include <cstdio>

namespace platform {

namespace {

uint32_t crc32Table(int n) {
  uint32_t c = static_cast<uint32_t>(n);
  for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  return c;
}

uint32_t crc32(const uint8_t* data, size_t len, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = crc32Table(i);
    return t;
  }();
  // Inverted on the way in and out, so an earlier result passed as crc continues that checksum
  // over more data.
  crc = ~crc;
  for (size_t i = 0; i < len; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  putBe32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so these two are joined first.
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  putBe32(out, crc32(body.data(), body.size()));
}

}  // namespace

bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), rgb.begin() + static_cast<long>(y) * width * 3,
               rgb.begin() + static_cast<long>(y + 1) * width * 3);
  }
  // zlib stream of stored blocks.
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465, the
    // second marked as last. The loop tests at its end so that even empty input gets its one final
    // block.
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated with its bits inverted, as the format requires.
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 runs over the raw bytes, without the block headers, and closes the zlib stream.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  putBe32(z, (b << 16) | a);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  putBe32(ihdr, static_cast<uint32_t>(width));
  putBe32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  putChunk(out, "IHDR", ihdr);
  putChunk(out, "IDAT", z);
  putChunk(out, "IEND", {});

  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose stands first so that the file is closed even after a short write; it also reports
  // errors from flushing buffered data.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

std::vector<uint8_t> expandToRgb(const uint16_t* pixels, int width, int height, int pitchBytes,
                                 Layout layout) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  const int pitch = pitchBytes / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint16_t p = pixels[static_cast<size_t>(y) * pitch + x];
      uint8_t r, g, b;
      if (layout == Layout::Rgb565) {
        // Scales so that the largest value reaches full brightness: 31 gives 255, 16 gives 131, 0
        // stays 0.
        r = static_cast<uint8_t>(((p >> 11) & 31) * 255 / 31);
        g = static_cast<uint8_t>(((p >> 5) & 63) * 255 / 63);
        b = static_cast<uint8_t>((p & 31) * 255 / 31);
      } else {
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
