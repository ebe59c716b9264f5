// Text: Big5 and ASCII drawn from the two bitmap fonts ("Data\EFont.Fon" 8 x 16,
// "Data\CFont.Fon" 16 x 15), one colour and an optional one-pixel shadow.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint16_t kTextShadowColor = 0x000A;

class FontRenderer {
 public:
  std::vector<uint8_t> wideFont;
  std::vector<uint8_t> narrowFont;
  uint16_t color555 = 0;
  uint16_t color565 = 0;
  int shadow = 0;

  // Reads both fonts; a font that cannot be opened ends the program through the error box.
  void loadFonts();
  void freeFonts();
  // Formats and draws onto the back buffer, locking it itself.
  void print(int x, int y, int red, int green, int blue, int shadow, const char* format, ...)
      __attribute__((format(printf, 8, 9)));
  // Formats and draws into the surface the caller locked last.
  void printLocked(int x, int y, int red, int green, int blue, int shadow, int surface,
                   const char* format, ...) __attribute__((format(printf, 9, 10)));
  static int glyphIndex(int lead, int trail);

  // The text colour packed for the pixel format; false in the formats that are not drawn.
  bool inkFor(int pixelFormat, uint16_t& ink) const;
  // Walks a text from pen x: glyphs.narrowGlyph(pen, y, byte) for a single-byte glyph (the pen
  // then moves 8), glyphs.wideGlyph(pen, y, glyph number) for a Big5 one (16); a lead byte
  // with no trail byte ends the text.
  template <class Glyphs>
  static void walkText(int x, int y, const char* s, Glyphs& glyphs) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    int pen = x;
    while (*p != 0) {
      const unsigned char c = *p++;
      if (c >= 0x81 && c <= 0xFE) {
        const unsigned char trail = *p;
        if (trail == 0) break;
        ++p;
        glyphs.wideGlyph(pen, y, glyphIndex(c, trail));
        pen += 16;
      } else {
        glyphs.narrowGlyph(pen, y, c);
        pen += 8;
      }
    }
  }
};

extern FontRenderer g_font;
