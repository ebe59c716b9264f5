#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Big5.h"
#include "engine/Display.h"
#include "engine/FatalDataError.h"
#include "engine/FontRenderer.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/FontBuilder.h"
#include "tests/FreshGame.h"

namespace {

TEST(GlyphIndex, AllThreeBig5RangesAndBytesOutsideThem) {
  struct Case {
    int code;
    int glyph;
  };
  const Case cases[] = {
      {0xA440, 0},     {0xA4A1, 63},    {0xA4FE, 156},   {0xA540, 157},   {0xC67E, 5400},
      {0xC6A1, 5401},  {0xC940, 5401},  {0xF9D5, 13052}, {0xF9FE, 13093}, {0xA140, 13200},
      {0xA3FE, 13670}, {0xA47F, 29},    {0xA1A0, 13296}, {0xC740, 0},     {0x8140, 0},
      {0xFA40, 0},     {0xC840, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontRenderer::glyphIndex(c.code >> 8, c.code & 0xFF), c.glyph) << std::hex << c.code;
  }
  // Trail bytes Big5 does not use land past the font's last glyph; drawing treats them as glyph 0.
  EXPECT_GE(FontRenderer::glyphIndex(0xA3, 0x3F), datakit::kWideGlyphCount);
  EXPECT_GE(FontRenderer::glyphIndex(0xA3, 0xFF), datakit::kWideGlyphCount);
}

TEST(GlyphIndex, TheDataKitMapsEveryGlyphBackToItsBig5Code) {
  for (int g = 0; g < datakit::kWideGlyphCount; ++g) {
    const int code = datakit::big5CodeOfGlyph(g);
    if (code == 0) continue;
    ASSERT_EQ(FontRenderer::glyphIndex(code >> 8, code & 0xFF), g) << g;
  }
  EXPECT_EQ(datakit::big5CodeOfGlyph(13094), 0) << "numbers between the two ranges are unused";
}

class FontTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    g_font.loadFonts();
    g_display.clearBackBuffer(0, 0, 0);
  }
  uint16_t at(int x, int y) { return g_display.backBuffer->row(y)[x]; }
  // The ink columns of one row between x0 and x0 + n.
  std::string inkRow(int x0, int y, int n, uint16_t ink = 0xFFFF) {
    std::string s;
    for (int x = x0; x < x0 + n; ++x) s += at(x, y) == ink ? '#' : at(x, y) == kTextShadowColor ? 's' : '.';
    return s;
  }

  TempDataRoot root;  // procedural fonts: every row of a narrow glyph b is the byte b
};

TEST_F(FontTest, NarrowGlyphsAdvanceEightAndNegativeNumbersGetTheirSign) {
  g_font.print(10, 10, 255, 255, 255, 0, "%d", -5);
  // '-' is 0x2D = 00101101, '5' is 0x35 = 00110101, rows 0 to 15.
  EXPECT_EQ(inkRow(10, 10, 16), "..#.##.#..##.#.#");
  EXPECT_EQ(inkRow(10, 25, 16), "..#.##.#..##.#.#");
  EXPECT_EQ(inkRow(10, 26, 16), "................");
}

TEST_F(FontTest, WideGlyphThenDigitAndATrailingLeadByte) {
  // C9 40 is glyph 5401 = 0x1519: 0001 0101 0001 1001; '1' (0x31) follows 16 pixels on.
  g_font.print(20, 30, 255, 255, 255, 0, "\xC9\x40" "1\xA4");
  EXPECT_EQ(inkRow(20, 30, 24), "...#.#.#...##..#..##...#");
  EXPECT_EQ(inkRow(20, 44, 24), "...#.#.#...##..#..##...#");
  EXPECT_EQ(inkRow(20, 45, 24), "..................##...#") << "wide glyphs are 15 rows high";
  EXPECT_EQ(inkRow(44, 30, 8), "........") << "a lead byte at the end draws nothing";
}

TEST_F(FontTest, LineFeedIsAGlyphAndMovesThePenRight) {
  g_font.print(10, 10, 255, 255, 255, 0, "\n\n");
  EXPECT_EQ(inkRow(10, 10, 16), "....#.#.....#.#.");
  EXPECT_EQ(inkRow(10, 26, 16), "................");
}

TEST_F(FontTest, ColumnZeroAndRowZeroNeverGetInkButShadowsStillFall) {
  g_font.print(0, 0, 255, 255, 255, 1, "\x80");  // 0x80: only the leftmost pixel of each row
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(0, 5), 0) << "ink in column 0 is dropped";
  EXPECT_EQ(at(1, 1), kTextShadowColor) << "its shadow one right and one down is drawn";
  EXPECT_EQ(at(1, 16), kTextShadowColor);
}

TEST_F(FontTest, TextIsCutAtTheRightAndBottomEdgesShadowIncluded) {
  g_font.print(636, 470, 255, 255, 255, 1, "\xFF");  // a full 8 x 16 block
  EXPECT_EQ(inkRow(632, 470, 8), "....####");
  EXPECT_EQ(at(639, 479), 0xFFFF);
  // Ink wins over the shadow of the pixel above-left; nothing is written past the surface
  // (the row beyond 639 lies in the padding of the wide pitch).
  EXPECT_EQ(g_display.backBuffer->row(475)[640], 0);
}

TEST_F(FontTest, ShadowSitsDownRightAndInkWins) {
  g_font.print(100, 100, 255, 255, 255, 1, "\x01");  // 0x01: only the rightmost pixel
  EXPECT_EQ(at(107, 100), 0xFFFF);
  EXPECT_EQ(at(108, 101), kTextShadowColor);
  EXPECT_EQ(at(107, 101), 0xFFFF) << "the next row's ink covers nothing of its own shadow";
  EXPECT_EQ(at(108, 116), kTextShadowColor);
}

TEST_F(FontTest, OutputBeyond511BytesIsDropped) {
  const std::string text(600, '\xFF');
  // The 511th byte lands at x 8; the 512th would be at x 16.
  g_font.print(8 - 510 * 8, 200, 255, 255, 255, 0, "%s", text.c_str());
  EXPECT_EQ(at(8, 200), 0xFFFF);
  EXPECT_EQ(at(16, 200), 0);
}

TEST_F(FontTest, PrintRestoresTheCallersLock) {
  g_display.prepareSurface(kSurfacePage);
  g_display.lockSurface(kSurfacePage);
  uint16_t* page = g_lockedPixels;
  g_font.print(10, 10, 255, 255, 255, 0, "x");
  EXPECT_EQ(g_lockedPixels, page);
  g_font.printLocked(10, 10, 31, 0, 0, 0, kSurfacePage, "\xFF");
  g_display.unlockSurface(kSurfacePage);
  EXPECT_EQ(g_display.surface(kSurfacePage)->row(10)[10], 0xF800) << "red in 5-6-5";
  EXPECT_EQ(g_lockedPixels, nullptr);
}

TEST_F(FontTest, TextWithoutALockDrawsNothing) {
  g_font.printLocked(10, 10, 255, 255, 255, 1, kSurfacePage, "\xFF");
  EXPECT_EQ(at(10, 10), 0);
}

TEST(FontFormats, ColourPackedAfterTheEightBitCutInBothFormats) {
  startFreshGame();
  platform::HeadlessHost host;
  host.setFrameMs(0);
  platform::setHost(&host);
  TempDataRoot root;
  Display::requestedLayout = platform::Layout::Rgb555;
  ASSERT_TRUE(g_display.init());
  g_font.loadFonts();
  g_font.print(10, 10, 31 + 256, 0, 0, 0, "\xFF");
  EXPECT_EQ(g_display.backBuffer->row(10)[10], 0x7C00) << "red in 5-5-5, 287 cut to 31";
  EXPECT_EQ(g_font.color565, 0xF800);
  platform::setHost(nullptr);
}

TEST_F(FontTest, ShortFontFilesDrawNothingPastTheirEnd) {
  // Glyph 0 of this short wide font is a full block; glyph 5401 lies past its end.
  std::vector<uint8_t> wide(30 * 10, 0xFF);
  ASSERT_TRUE(datakit::writeFileBytes("Data/CFont.Fon", wide));
  ASSERT_TRUE(datakit::writeFileBytes("Data/EFont.Fon", std::vector<uint8_t>(16 * 0x41, 0xFF)));
  g_font.loadFonts();
  g_font.print(10, 10, 255, 255, 255, 0, "\xC9\x40" "A@");
  EXPECT_EQ(inkRow(10, 10, 16), "################") << "past the end: glyph 0";
  EXPECT_EQ(inkRow(26, 10, 8), "........") << "'A' lies past the short narrow font";
  EXPECT_EQ(inkRow(34, 10, 8), "########") << "'@' is inside it";
}

// A font that opens but holds nothing to draw would give a game without a single letter: it
// is reported like a missing one, and of two names that differ in case the usable one is read.
TEST_F(FontTest, AnEmptyOrZeroedFontEndsTheProgramLikeAMissingOne) {
  const std::vector<uint8_t> good = datakit::buildNarrowFont();
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"zeroed", std::vector<uint8_t>(4096, 0)},
      {"less than a glyph", std::vector<uint8_t>(15, 0xFF)},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(datakit::writeFileBytes("Data/EFont.Fon", bytes));
    const size_t boxes = host.boxes().size();
    EXPECT_THROW(g_font.loadFonts(), FatalDataError);
    ASSERT_EQ(host.boxes().size(), boxes + 1);
    EXPECT_EQ(host.boxes().back().text, "檔案  : Data\\EFont.Fon 開啟錯誤!\n");
  }
  // A zeroed file under the exact name, the good one beside it in another case.
  ASSERT_TRUE(datakit::writeFileBytes("Data/EFONT.FON", good));
  datapath::clearCache();
  const size_t boxes = host.boxes().size();
  EXPECT_NO_THROW(g_font.loadFonts());
  EXPECT_EQ(host.boxes().size(), boxes);
  EXPECT_EQ(g_font.narrowFont, good);
}

TEST(DemoFonts, HaveTheSizesAndInkOfRealCharacters) {
  startFreshGame();
  const auto narrow = datakit::buildNarrowFont();
  const auto wide = datakit::buildWideFont();
  ASSERT_EQ(narrow.size(), 4096u);
  ASSERT_EQ(wide.size(), 410130u);
  int inkA = 0;
  for (int r = 0; r < 16; ++r) inkA += __builtin_popcount(narrow[0x41 * 16 + r]);
  EXPECT_GT(inkA, 10);
  const std::string big5 = big5::fromUtf8("蒼");
  const int g = FontRenderer::glyphIndex(static_cast<unsigned char>(big5[0]), static_cast<unsigned char>(big5[1]));
  int inkWide = 0;
  for (int b = 0; b < 30; ++b) inkWide += __builtin_popcount(wide[static_cast<size_t>(g) * 30 + b]);
  EXPECT_GT(inkWide, 40);
}

}  // namespace
