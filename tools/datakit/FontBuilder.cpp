/*
 * Builds the game's two bitmap fonts from Unifont glyphs and writes them under Data. The narrow
 * font is indexed by byte value, 16 bytes a glyph; the wide one by glyph number, 30 bytes a glyph,
 * each number being turned into a Big5 code and then into Unicode to find its picture. Glyphs
 * without a usable source stay blank, because the buffers start zeroed. Procedural variants
 * replace the pictures with patterns that encode the index.
 */
#include "tools/datakit/FontBuilder.h"

#include <filesystem>
#include <fstream>

#include "engine/Big5.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

int trailOfCell(int cell, bool symbols) {
  // Cells 0-62 are trails 0x40-0x7E, 63-156 are 0xA1-0xFE (symbols use the same map for the
  // cells Big5 defines).
  (void)symbols;
  return cell < 63 ? 0x40 + cell : 0x62 + cell;
}

}  // namespace

// Maps a glyph number to its Big5 code in three runs of 157 cells per lead byte, starting at
// 0xA440, 0xC940 and 0xA140. Glyph 5400 is row 34, cell 62, so 0xC67E. Returns 0 where there is no
// code: out of range, or a lead past 0xF9 in the second run (glyphs 13094 to 13199).
int big5CodeOfGlyph(int glyph) {
  if (glyph < 0) return 0;
  if (glyph < 5401) return ((0xA4 + glyph / 157) << 8) | trailOfCell(glyph % 157, false);
  if (glyph < 13200) {
    const int h = glyph - 5401;
    const int lead = 0xC9 + h / 157;
    return lead <= 0xF9 ? (lead << 8) | trailOfCell(h % 157, false) : 0;
  }
  if (glyph < kWideGlyphCount) {
    const int h = glyph - 13200;
    return ((0xA1 + h / 157) << 8) | trailOfCell(h % 157, true);
  }
  return 0;
}

std::vector<uint8_t> buildNarrowFont() {
  std::vector<uint8_t> font(kNarrowFontBytes, 0);
  const Unifont& uni = Unifont::shared();
  for (int b = 0x20; b < 256; ++b) {
    if (b >= 0x7F && b < 0xA0) continue;  // control codes stay blank
    const UnifontGlyph* g = uni.glyph(static_cast<char32_t>(b));
    if (g == nullptr || g->width != 8) continue;
    // An 8-pixel glyph keeps its pixels in the high byte of the 16-bit row.
    for (int r = 0; r < 16; ++r) font[static_cast<size_t>(b * 16 + r)] = static_cast<uint8_t>(g->rows[static_cast<size_t>(r)] >> 8);
  }
  return font;
}

std::vector<uint8_t> buildWideFont() {
  std::vector<uint8_t> font(kWideFontBytes, 0);
  const Unifont& uni = Unifont::shared();
  for (int glyph = 0; glyph < kWideGlyphCount; ++glyph) {
    const int code = big5CodeOfGlyph(glyph);
    if (code == 0) continue;
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    bool ok = false;
    const std::string utf8 = big5::toUtf8(std::string_view(bytes, 2), &ok);
    if (!ok || utf8.empty()) continue;
    size_t i = 0;
    const UnifontGlyph* g = uni.glyph(nextCodePoint(utf8, i));
    if (g == nullptr) continue;
    // 16 rows into 15: drop the top or the bottom row, whichever holds less ink.
    auto inkIn = [&](int row) { return __builtin_popcount(g->rows[static_cast<size_t>(row)]); };
    const int first = inkIn(0) <= inkIn(15) ? 1 : 0;
    const int shift = g->width == 8 ? 4 : 0;  // narrow glyphs sit in the middle of the cell
    for (int r = 0; r < 15; ++r) {
      const uint16_t bits = static_cast<uint16_t>(g->rows[static_cast<size_t>(first + r)] >> shift);
      // High byte first, two bytes a row.
      font[static_cast<size_t>(glyph * 30 + 2 * r)] = static_cast<uint8_t>(bits >> 8);
      font[static_cast<size_t>(glyph * 30 + 2 * r + 1)] = static_cast<uint8_t>(bits & 0xFF);
    }
  }
  return font;
}

// Every row of a glyph holds its own byte value, so any row read back tells which glyph it came
// from.
std::vector<uint8_t> buildTestNarrowFont() {
  std::vector<uint8_t> font(kNarrowFontBytes, 0);
  for (int b = 0; b < 256; ++b) {
    for (int r = 0; r < 16; ++r) font[static_cast<size_t>(b * 16 + r)] = static_cast<uint8_t>(b);
  }
  return font;
}

// The same idea with the glyph number, high byte first: glyph 300 has rows of 0x01, 0x2C.
std::vector<uint8_t> buildTestWideFont() {
  std::vector<uint8_t> font(kWideFontBytes, 0);
  for (int g = 0; g < kWideGlyphCount; ++g) {
    for (int r = 0; r < 15; ++r) {
      font[static_cast<size_t>(g * 30 + 2 * r)] = static_cast<uint8_t>(g >> 8);
      font[static_cast<size_t>(g * 30 + 2 * r + 1)] = static_cast<uint8_t>(g & 0xFF);
    }
  }
  return font;
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  const std::filesystem::path p(path);
  // The error code is not checked here; a folder that could not be made shows up as a failed open
  // below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test lets errors in buffered data count too.
  return static_cast<bool>(out.flush());
}

bool writeFonts(const std::string& root, bool procedural) {
  const std::string dir = root + "/Data/";
  // The wide font is built and written only if the narrow one was written.
  return writeFileBytes(dir + "EFont.Fon", procedural ? buildTestNarrowFont() : buildNarrowFont()) &&
         writeFileBytes(dir + "CFont.Fon", procedural ? buildTestWideFont() : buildWideFont());
}

}  // namespace datakit
