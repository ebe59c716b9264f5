#include "engine/FontRenderer.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/ErrorBox.h"
#include "platform/Host.h"

FontRenderer g_font;

namespace {

constexpr int kNarrowGlyphBytes = 16;
constexpr int kWideGlyphBytes = 30;
constexpr int kTextBufferSize = 512;

// Bit b of reversedBits[v] is bit 7 - b of v: a glyph row's leftmost pixel comes first.
constexpr std::array<uint8_t, 256> kReversedBits = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    int r = 0;
    for (int b = 0; b < 8; ++b) r |= ((v >> b) & 1) << (7 - b);
    t[static_cast<size_t>(v)] = static_cast<uint8_t>(r);
  }
  return t;
}();

// Draws the text's glyphs into a locked 640 x 480 surface a glyph at a time. Every ink pixel
// puts its shadow one down and one to the right first, and ink drawn later covers shadows, so a
// glyph leaves ink where it has ink and shadow where only a shadow falls; the glyphs follow one
// another in order. Only a glyph that reaches the surface's edges checks its pixels one by one.
class GlyphWriter {
 public:
  GlyphWriter(const FontRenderer& font, uint16_t* pixels, int pitchBytes, int pixelFormat)
      : font_(font), pixels_(pixels), pitch_(pitchBytes / 2) {
    hasInk_ = font.inkFor(pixelFormat, ink_);
  }

  void text(int x, int y, const char* s) { FontRenderer::walkText(x, y, s, *this); }

  // ink[r]: bit c set where row r, column c has ink.
  void glyph(int x, int y, const uint32_t* ink, int width, int height) {
    const bool shadow = font_.shadow != 0;
    const bool inside = x > 0 && x + width < g_screenWidth && y > 0 && y + height < g_screenHeight;
    for (int r = 0; r <= height; ++r) {
      const uint32_t inkRow = r < height && hasInk_ ? ink[r] : 0;
      uint32_t shadowRow = shadow && r > 0 ? ink[r - 1] << 1 : 0;
      shadowRow &= ~inkRow;
      const int py = y + r;
      if (inside) {
        uint16_t* row = pixels_ + static_cast<size_t>(py) * pitch_ + x;
        for (uint32_t m = shadowRow; m != 0; m &= m - 1) row[__builtin_ctz(m)] = kTextShadowColor;
        for (uint32_t m = inkRow; m != 0; m &= m - 1) row[__builtin_ctz(m)] = ink_;
        continue;
      }
      for (uint32_t m = shadowRow; m != 0; m &= m - 1) put(x + __builtin_ctz(m), py, kTextShadowColor);
      for (uint32_t m = inkRow; m != 0; m &= m - 1) put(x + __builtin_ctz(m), py, ink_);
    }
  }

  void put(int px, int py, uint16_t value) {
    if (px > 0 && px < g_screenWidth && py > 0 && py < g_screenHeight) {
      pixels_[static_cast<size_t>(py) * pitch_ + px] = value;
    }
  }

  void narrowGlyph(int x, int y, int code) {
    const size_t offset = static_cast<size_t>(code) * kNarrowGlyphBytes;
    if (offset + kNarrowGlyphBytes > font_.narrowFont.size()) return;
    const uint8_t* rows = font_.narrowFont.data() + offset;
    uint32_t ink[16];
    for (int r = 0; r < 16; ++r) ink[r] = kReversedBits[rows[r]];
    glyph(x, y, ink, 8, 16);
  }

  void wideGlyph(int x, int y, int glyphNumber) {
    size_t offset = static_cast<size_t>(glyphNumber) * kWideGlyphBytes;
    if (offset + kWideGlyphBytes > font_.wideFont.size()) offset = 0;  // past the font: glyph 0
    if (offset + kWideGlyphBytes > font_.wideFont.size()) return;
    const uint8_t* rows = font_.wideFont.data() + offset;
    uint32_t ink[15];
    for (int r = 0; r < 15; ++r) {
      ink[r] = kReversedBits[rows[2 * r]] | (uint32_t{kReversedBits[rows[2 * r + 1]]} << 8);
    }
    glyph(x, y, ink, 16, 15);
  }

 private:
  const FontRenderer& font_;
  uint16_t* pixels_;
  int pitch_;
  uint16_t ink_ = 0;
  bool hasInk_ = false;
};

void drawText(FontRenderer& font, int x, int y, int red, int green, int blue, int shadow,
              const char* text) {
  font.color555 = Display::packColor(kPixelFormatRgb555, red & 0xFF, green & 0xFF, blue & 0xFF);
  font.color565 = Display::packColor(kPixelFormatRgb565, red & 0xFF, green & 0xFF, blue & 0xFF);
  font.shadow = shadow;
  if (g_lockedPixels == nullptr) return;
  GlyphWriter(font, g_lockedPixels, g_lockedPitch, g_display.pixelFormat).text(x, y, text);
}

}  // namespace

namespace {

// A font draws something when it holds at least one whole glyph with ink: an empty or zeroed
// file would give a game without a single letter.
std::string fontProblem(const std::vector<uint8_t>& bytes, size_t glyphBytes) {
  const size_t whole = bytes.size() - bytes.size() % glyphBytes;
  if (whole == 0) {
    return std::to_string(bytes.size()) + " bytes, not one whole glyph of " +
           std::to_string(glyphBytes);
  }
  const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(whole);
  if (std::all_of(bytes.begin(), end, [](uint8_t b) { return b == 0; })) return "no glyph has ink";
  return "";
}

// Reads a font whole; one that is missing or unusable ends the program with the file box.
void loadFont(std::vector<uint8_t>& font, const char* path, size_t glyphBytes) {
  std::string why;
  const datapath::ReadResult r = datapath::readFirstUsable(
      path, datapath::FileKind::kFont,
      [&](std::vector<uint8_t>& bytes) {
        std::string problem = fontProblem(bytes, glyphBytes);
        if (problem.empty()) font = std::move(bytes);
        return problem;
      },
      &why);
  if (r == datapath::ReadResult::kRead) return;
  if (platform::hasHost()) platform::host().debugLog("font " + std::string(path) + ": " + why);
  g_errorBox.fileOpenError(path, why);
}

}  // namespace

void FontRenderer::loadFonts() {
  loadFont(narrowFont, "Data\\EFont.Fon", kNarrowGlyphBytes);
  loadFont(wideFont, "Data\\CFont.Fon", kWideGlyphBytes);
}

void FontRenderer::freeFonts() {
  narrowFont.clear();
  wideFont.clear();
}

bool FontRenderer::inkFor(int pixelFormat, uint16_t& ink) const {
  if (pixelFormat == kPixelFormatRgb555) {
    ink = color555;
    return true;
  }
  if (pixelFormat == kPixelFormatRgb565) {
    ink = color565;
    return true;
  }
  return false;
}

int FontRenderer::glyphIndex(int lead, int trail) {
  const bool symbols = lead >= 0xA1 && lead <= 0xA3;
  // The trail byte's cell; the bytes Big5 leaves unused fall where the 8-bit cut puts them, and a
  // cell past the font's end draws glyph 0.
  const int lowLimit = symbols ? 0xA0 : 0x7E;
  const int t = (trail <= lowLimit ? trail - 0x40 : trail - 0x62) & 0xFF;
  if (lead >= 0xA4 && lead <= 0xC6) return (lead - 0xA4) * 157 + t;
  if (lead >= 0xC9 && lead <= 0xF9) return 5401 + (lead - 0xC9) * 157 + t;
  if (symbols) return 13200 + (lead - 0xA1) * 157 + t;
  return 0;
}

void FontRenderer::print(int x, int y, int red, int green, int blue, int shadowOn,
                         const char* format, ...) {
  char buffer[kTextBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  g_display.lockBackBuffer();
  // Only draw when the back buffer itself is the target (the lock may have been refused).
  if (g_display.isOpen() && g_lockedPixels == g_display.backBuffer->pixels.data()) {
    drawText(*this, x, y, red, green, blue, shadowOn, buffer);
  }
  g_display.unlockBackBuffer();
}

void FontRenderer::printLocked(int x, int y, int red, int green, int blue, int shadowOn,
                               int surface, const char* format, ...) {
  (void)surface;
  char buffer[kTextBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  drawText(*this, x, y, red, green, blue, shadowOn, buffer);
}
