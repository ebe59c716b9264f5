// The words on the demo's placeholder pictures: written where a player reads them, never where
// the game draws a button, a picture or a value over the picture (the title's panels, the
// board's information panel), and saying what the buttons' frames stand for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/SpriteTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/TitleKit.h"
#include "tools/datakit/Unifont.h"

namespace {

using spritetest::framesOf;

struct Rect {
  int x;
  int y;
  int width;
  int height;
};

// Placeholder frames draw their words in these two indexes (the ink and its outline).
constexpr uint8_t kInk = 3;
constexpr uint8_t kOutline = 4;

// The pixels of a frame drawn at (originX, originY) on the screen that lie in the screen
// rectangle r and carry words.
int wordsUnder(const datakit::SpriteFrameData& f, int originX, int originY, const Rect& r) {
  int count = 0;
  for (int y = r.y - originY; y < r.y - originY + r.height; ++y) {
    for (int x = r.x - originX; x < r.x - originX + r.width; ++x) {
      if (x < 0 || y < 0 || x >= f.width || y >= f.height) continue;
      const uint8_t i = f.indexes[static_cast<size_t>(y) * f.width + x];
      if (i == kInk || i == kOutline) ++count;
    }
  }
  return count;
}

int wordsIn(const datakit::SpriteFrameData& f) { return wordsUnder(f, 0, 0, {0, 0, f.width, f.height}); }

// Whether the frame reads the text: its glyphs, at one of the sizes the placeholders draw, lie
// somewhere in the frame all in ink.
bool reads(const datakit::SpriteFrameData& f, const std::string& text) {
  for (int scale = 1; scale <= 2; ++scale) {
    std::vector<std::pair<int, int>> glyphs;
    datakit::drawUnifontText(text, 0, 0, scale, [&](int x, int y) { glyphs.emplace_back(x, y); });
    for (int oy = -16; oy < f.height; ++oy) {
      for (int ox = -16; ox < f.width; ++ox) {
        bool all = !glyphs.empty();
        for (const auto& [gx, gy] : glyphs) {
          const int x = ox + gx, y = oy + gy;
          if (x < 0 || y < 0 || x >= f.width || y >= f.height ||
              f.indexes[static_cast<size_t>(y) * f.width + x] != kInk) {
            all = false;
            break;
          }
        }
        if (all) return true;
      }
    }
  }
  return false;
}

// A value the board prints: its place and its width in characters of the 8-pixel font.
Rect printed(int x, int y, int characters) { return {x, y, characters * 8, 16}; }

TEST(LabelsKit, TheTitlesWordsStayClearOfItsButtonsAndPictures) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_EQ(datakit::writeTitlePictures(dir), "");
  // What each page draws over its panel (the panel at (202,67)): the shown player's two pictures,
  // and the buttons of its table.
  const std::vector<Rect> modePage = {{235, 106, 90, 30}, {239, 203, 80, 90}, {334, 139, 64, 24},
                                      {324, 188, 38, 34}, {369, 188, 38, 34}, {254, 300, 38, 34},
                                      {300, 300, 38, 34}, {346, 300, 38, 34}};
  std::vector<Rect> freePage = modePage;
  freePage.push_back({334, 97, 64, 24});  // the control toggle
  const std::vector<Rect> optionsPage = {{255, 129, 38, 34}, {301, 129, 38, 34},
                                         {347, 129, 38, 34}, {280, 223, 38, 34},
                                         {325, 223, 38, 34}, {280, 312, 38, 34},
                                         {325, 312, 38, 34}};
  struct Panel {
    const char* path;
    const std::vector<Rect>* covered;
  };
  for (const Panel& p : {Panel{"Data\\01-002\\006.Zn", &modePage},
                         Panel{"Data\\01-002\\007.Zn", &freePage},
                         Panel{"Data\\01-002\\008.Zn", &optionsPage}}) {
    SCOPED_TRACE(p.path);
    const auto frames = framesOf(dir, p.path);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_GT(wordsIn(frames[0]), 100) << "the page says what it is";
    for (const Rect& r : *p.covered) {
      EXPECT_EQ(wordsUnder(frames[0], 202, 67, r), 0) << "under (" << r.x << "," << r.y << ")";
    }
  }
  // The page background's words lie outside the panel drawn over it.
  const auto background = framesOf(dir, "Data\\01-002\\003.Zn");
  ASSERT_EQ(background.size(), 1u);
  EXPECT_EQ(wordsUnder(background[0], 0, 0, {202, 67, 240, 300}), 0);
  EXPECT_GT(wordsIn(background[0]), 0);
  // The title picture's words lie clear of the four main-menu buttons.
  const auto title = framesOf(dir, "Data\\01-002\\001.Zn");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(wordsUnder(title[0], 0, 0, {215, 221, 235, 133}), 0);
}

// The free page's control toggle reads "human" in its normal frame (drawn for a human player)
// and "computer" in its lit one; the music and sound buttons, which share their sheet with
// start and back, read on and off as well.
TEST(LabelsKit, ButtonFramesThatStandForStatesSayWhichState) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_EQ(datakit::writeTitlePictures(dir), "");
  const auto toggle = framesOf(dir, "Data\\01-002\\011.Zn");
  ASSERT_EQ(toggle.size(), 6u);
  EXPECT_TRUE(reads(toggle[3], "玩家"));
  EXPECT_FALSE(reads(toggle[3], "電腦"));
  EXPECT_TRUE(reads(toggle[4], "電腦"));
  const auto startBack = framesOf(dir, "Data\\01-002\\012.Zn");
  ASSERT_EQ(startBack.size(), 6u);
  for (int f = 0; f < 3; ++f) {
    EXPECT_TRUE(reads(startBack[f], "開始")) << f + 1;
    EXPECT_TRUE(reads(startBack[f + 3], "返回")) << f + 4;
    EXPECT_TRUE(reads(startBack[f + 3], "關")) << f + 4;
  }
  // Every frame of the title's pictures is words, never a file's name.
  for (const datakit::TitlePicture& p : datakit::titlePictures()) {
    for (const auto& f : framesOf(dir, p.gamePath)) {
      EXPECT_FALSE(reads(f, ".Zn")) << p.gamePath;
      EXPECT_FALSE(reads(f, "#1")) << p.gamePath;
    }
  }
}

TEST(LabelsKit, TheInformationPanelsWordsStayClearOfWhatTheBoardDrawsOverIt) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_EQ(datakit::writeBoardPictures(dir), "");
  // Over page 1 (at (433,0)): the portrait, the character picture, the page button, the
  // command bar, and the values of both pages.
  const std::vector<Rect> covered = {
      {455, 19, 84, 88},      {544, 46, 46, 54},      {599, 16, 26, 26},
      {453, 225, 166, 21},    printed(597, 74, 2),    printed(557, 110, 3),
      printed(534, 135, 9),   printed(534, 163, 9),   printed(527, 190, 4),
      printed(575, 190, 4),
  };
  const auto page1 = framesOf(dir, "Data\\07-001\\001.Zn");
  ASSERT_EQ(page1.size(), 1u);
  EXPECT_TRUE(reads(page1[0], "資訊欄")) << "the panel's title";
  EXPECT_TRUE(reads(page1[0], "金錢"));
  for (const Rect& r : covered) {
    EXPECT_EQ(wordsUnder(page1[0], 433, 0, r), 0) << "page 1 under (" << r.x << "," << r.y << ")";
  }
  // Page 2's overlay (at (454,101)) under its four values.
  const auto page2 = framesOf(dir, "Data\\07-001\\002.Zn");
  ASSERT_EQ(page2.size(), 1u);
  for (int y : {110, 135, 163, 190}) {
    EXPECT_EQ(wordsUnder(page2[0], 454, 101, printed(557, y, 2)), 0) << "page 2 at y " << y;
  }
}

}  // namespace
