/*
 * Parses a hex font file into a map from code point to 16-row bitmap, and decodes UTF-8 one
 * character at a time so a text can be looked up in that map. Lines that are not well formed are
 * skipped one by one, so a damaged entry costs one glyph and not the font. The shared font is
 * filled once, on its first use.
 */
#include "tools/datakit/Unifont.h"

#include <fstream>

namespace datakit {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool Unifont::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string bits = line.substr(colon + 1);
    // 16 rows of two hex digits make 32 for an 8-wide glyph, of four digits 64 for a 16-wide one.
    if (bits.size() != 32 && bits.size() != 64) continue;
    char32_t cp = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    UnifontGlyph g;
    g.width = bits.size() == 32 ? 8 : 16;
    const int digitsPerRow = g.width / 4;
    bool ok = true;
    for (int r = 0; r < 16 && ok; ++r) {
      uint32_t v = 0;
      for (int d = 0; d < digitsPerRow; ++d) {
        int h = hexValue(bits[static_cast<size_t>(r * digitsPerRow + d)]);
        if (h < 0) ok = false;
        v = (v << 4) | static_cast<uint32_t>(h < 0 ? 0 : h);
      }
      // An 8-wide row moves to the high byte, so 0x18 becomes 0x1800 and bit 15 is leftmost at
      // both widths.
      g.rows[static_cast<size_t>(r)] = static_cast<uint16_t>(g.width == 8 ? v << 8 : v);
    }
    if (ok) glyphs_[cp] = g;
  }
  return !glyphs_.empty();
}

const UnifontGlyph* Unifont::glyph(char32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

const Unifont& Unifont::shared() {
  static const Unifont font = [] {
    Unifont f;
    f.load();
    return f;
  }();
  return font;
}

char32_t nextCodePoint(const std::string& text, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
  // bytes.
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
    // Skips just the lead byte, so E4 41 42 gives U+FFFD, then "A" and "B".
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace datakit
