// Glyph bitmaps from the Debian unifont package ("/usr/share/unifont/unifont.hex"): 8 x 16
// and 16 x 16 glyphs for the Basic Multilingual Plane.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace datakit {

struct UnifontGlyph {
  int width = 0;                  // 8 or 16
  std::array<uint16_t, 16> rows{};  // bit 15 is the leftmost pixel
  bool ink(int x, int y) const { return (rows[static_cast<size_t>(y)] >> (15 - x)) & 1; }
};

class Unifont {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/unifont/unifont.hex";
  // Reads the hex file; false when it is missing.
  bool load(const std::string& path = kDefaultPath);
  // The glyph of a code point, or null.
  const UnifontGlyph* glyph(char32_t codePoint) const;
  // The shared instance, loaded on first use (null glyphs everywhere when the file is missing).
  static const Unifont& shared();

 private:
  std::unordered_map<char32_t, UnifontGlyph> glyphs_;
};

// Calls plot(x, y) for every ink pixel of a UTF-8 text drawn at (x, y), scaled by `scale`;
// returns the width drawn. Characters without a glyph advance 8 pixels.
template <class Plot>
int drawUnifontText(const std::string& utf8, int x, int y, int scale, Plot plot);

// Decodes one UTF-8 character at text[i], advancing i; invalid bytes give U+FFFD.
char32_t nextCodePoint(const std::string& text, size_t& i);

template <class Plot>
int drawUnifontText(const std::string& utf8, int x, int y, int scale, Plot plot) {
  const Unifont& font = Unifont::shared();
  int penX = x;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = nextCodePoint(utf8, i);
    const UnifontGlyph* g = font.glyph(cp);
    if (g == nullptr) {
      penX += 8 * scale;
      continue;
    }
    for (int gy = 0; gy < 16; ++gy) {
      for (int gx = 0; gx < g->width; ++gx) {
        if (!g->ink(gx, gy)) continue;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx) plot(penX + gx * scale + sx, y + gy * scale + sy);
        }
      }
    }
    penX += g->width * scale;
  }
  return penX - x;
}

}  // namespace datakit
