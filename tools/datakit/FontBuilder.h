// The two font files of the game: "Data\EFont.Fon" (256 glyphs of 8 x 16, 16 bytes each) and
// "Data\CFont.Fon" (13,671 Big5 glyphs of 16 x 15, 30 bytes each).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

constexpr int kNarrowFontBytes = 256 * 16;
constexpr int kWideGlyphCount = 13671;
constexpr int kWideFontBytes = kWideGlyphCount * 30;

// The Big5 code (lead << 8 | trail) of a wide glyph number, or 0 for the numbers no Big5
// character reaches.
int big5CodeOfGlyph(int glyph);

// Built from the unifont glyphs (empty glyphs where unifont has none).
std::vector<uint8_t> buildNarrowFont();
std::vector<uint8_t> buildWideFont();

// Procedural fonts for tests: every row of glyph g holds a pattern made from g, so a test can
// tell which glyph was drawn where.
std::vector<uint8_t> buildTestNarrowFont();
std::vector<uint8_t> buildTestWideFont();

// Writes root/Data/EFont.Fon and root/Data/CFont.Fon (test fonts when procedural is set).
bool writeFonts(const std::string& root, bool procedural = false);

// Writes a whole file, making its folder. False on any error.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace datakit
