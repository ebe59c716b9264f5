/*
 * Checks that the game's texts survive conversion to Big5 and can be drawn with its fonts. The
 * first test walks the text tables and asks undrawable for a reason against each converted text;
 * the second feeds that helper bad input, so its empty answer means something. The last covers the
 * stored conversion and copying into fixed fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "data/Texts.h"
#include "engine/Big5.h"
#include "engine/FontRenderer.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/Unifont.h"
#include "tests/FreshGame.h"

namespace {

// Why the game could not show this Big5 text, or an empty string. The wide font has a glyph
// for a Big5 code when the renderer's glyph number leads back to that code and unifont draws
// its character; the narrow font holds printable ASCII.
std::string undrawable(const std::string& big5Text) {
  const datakit::Unifont& uni = datakit::Unifont::shared();
  for (size_t i = 0; i < big5Text.size();) {
    // Plain char may be signed: 0xB3 would read as -77 and fail the range tests.
    const auto lead = static_cast<unsigned char>(big5Text[i]);
    if (!big5::isLeadByte(lead)) {
      if (lead < 0x20 || lead > 0x7E) return "control byte " + std::to_string(lead);
      ++i;
      continue;
    }
    // Without this, a lead byte at the end would pair with the string's terminating null.
    if (i + 1 >= big5Text.size()) return "cut character";
    const auto trail = static_cast<unsigned char>(big5Text[i + 1]);
    const std::string one = big5::toUtf8(big5Text.substr(i, 2));
    const int glyph = FontRenderer::glyphIndex(lead, trail);
    // The range test comes first, so a number past the last wide glyph is never mapped back. Bytes
    // B3 5C must lead back to 0xB35C.
    if (glyph >= datakit::kWideGlyphCount || datakit::big5CodeOfGlyph(glyph) != (lead << 8 | trail)) {
      return "no font cell for " + one;
    }
    size_t at = 0;
    if (uni.glyph(datakit::nextCodePoint(one, at)) == nullptr) return "no glyph for " + one;
    i += 2;
  }
  return "";
}

TEST(GameTexts, EveryTextConvertsToBig5AndBackAndTheFontsCoverIt) {
  startFreshGame();
  ASSERT_NE(datakit::Unifont::shared().glyph(U'一'), nullptr) << "unifont is needed to check coverage";
  int count = 0;
  std::set<std::string> tables;
  texts::forEachText([&](const char* table, const GameText& text) {
    ++count;
    tables.insert(table);
    bool ok = false;
    const std::string big5Text = big5::fromUtf8(text.utf8(), &ok);
    EXPECT_TRUE(ok) << table << ": not in Big5: " << text.utf8();
    EXPECT_EQ(big5::toUtf8(big5Text), text.utf8()) << table;
    EXPECT_EQ(text.big5String(), big5Text) << table;
    const std::string why = undrawable(big5Text);
    EXPECT_EQ(why, "") << table << ": " << text.utf8();
  });
  // A walk that visited nothing would pass every check inside the lambda.
  EXPECT_GT(count, 150);
  EXPECT_TRUE(tables.count("item table"));
  EXPECT_TRUE(tables.count("initial characters"));
}

TEST(GameTexts, TheCheckCatchesWhatTheGameCannotShow) {
  startFreshGame();
  EXPECT_EQ(undrawable(big5::fromUtf8("正宗 + 30.")), "");
  EXPECT_NE(undrawable(std::string("\xC7\x40", 2)), "") << "Big5 row C7 has no font cell";
  EXPECT_NE(undrawable("\t"), "");
  // Starts true, so only a failure reported by the conversion can clear it.
  bool ok = true;
  big5::fromUtf8("简体", &ok);
  EXPECT_FALSE(ok) << "simplified characters are not in Big5";
}

TEST(GameTexts, ConvertedOnceAndBackslashTrailBytesKept) {
  startFreshGame();
  static constexpr GameText kText = "許功";
  const char* first = kText.big5();
  // Compares the pointers, not the characters.
  EXPECT_EQ(kText.big5(), first) << "the same bytes for the whole run";
  // Both characters end in 0x5C, which is not a backslash here.
  EXPECT_EQ(std::string(first), std::string("\xB3\x5C\xA5\x5C"));
  // Three bytes fit before the terminator; the third would be half of the second character, so it
  // is dropped.
  char field[4];
  texts::copyBig5(field, first);
  EXPECT_STREQ(field, "\xB3\x5C") << "a fixed field never ends in half a character";
  char wide[8];
  texts::copyBig5(wide, "ab\xB3\x5C\xA5\x5C");
  EXPECT_STREQ(wide, "ab\xB3\x5C\xA5\x5C");
  // The array starts uninitialised and the text ends at index 6, so the copy must also zero the
  // rest.
  EXPECT_EQ(wide[7], '\0');
}

}  // namespace
