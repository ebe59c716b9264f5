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
};

extern FontRenderer g_font;
