// The data kit's notice pictures: what the game reads from them, the portraits in their
// characters' board colours, and the scroll's open frame under the texts the notices print on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/SpriteSet.h"
#include "game/BoardNotice.h"
#include "tests/SpriteTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/NoticeKit.h"

namespace {

using namespace datakit;

using spritetest::framesOf;

TEST(NoticeKit, WritesEveryPictureTheNoticesLoadAtTheSizesTheyDrawThem) {
  // The sprite loads below are given only game paths, so this root has to be in place for them to
  // find the files written here.
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_TRUE(writeNoticeKit(dir));
  struct Expected {
    std::string path;
    int frames;
    int width;
    int height;
  };
  std::vector<Expected> expected = {
      {kNoticeTextBoxPath[kNoticeLeft], 1, 640, 184},
      {kNoticeTextBoxPath[kNoticeRight], 1, 640, 184},
      {kContinueIconPath, kButtonSheetFrames, 20, 20},
      {"Data\\06-000\\A-001.Zn", kScrollFrames, 640, 480},
  };
  // Twenty characters with four poses each, on top of the four files above.
  for (int c = 1; c <= 20; ++c) expected.push_back({noticePortraitPath(c), 4, 140, 159});
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.path);
    SpriteSet set;
    set.load(0, e.path.c_str());
    ASSERT_NE(set.image(0), nullptr);
    EXPECT_EQ(SpriteSet::frameCount(set.image(0)), e.frames);
    // Frame numbers start at 1 here, while the vector from framesOf starts at 0; hence the f - 1
    // further down.
    const SpriteFrameInfo* first = SpriteSet::frameInfo(set.image(0), 1);
    EXPECT_EQ(first->width, e.width);
    EXPECT_EQ(first->height, e.height);
  }
  // The place events' yes and no buttons share the continue icon's sheet.
  const auto sheet = framesOf(dir, kContinueIconPath);
  ASSERT_EQ(sheet.size(), 12u);
  for (int f = 7; f <= 12; ++f) {
    EXPECT_EQ(sheet[static_cast<size_t>(f - 1)].width, kButtonSize) << f;
    EXPECT_EQ(sheet[static_cast<size_t>(f - 1)].height, kButtonSize) << f;
  }
}

TEST(NoticeKit, PortraitsWearTheirCharactersBoardColour) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_EQ(writePortraits(dir, {1, 12, 20}), "");
  ASSERT_EQ(writeCharacterSheets(dir, {1}), "");
  for (int c : {1, 12, 20}) {
    // The longest path is 20 characters and its terminator, well within 32.
    char sheet[32];
    std::snprintf(sheet, sizeof sheet, "Data\\08-001\\%02d-01.Zy", c);
    std::ifstream in(diskPath(dir, sheet), std::ios::binary);
    // The braces make this a vector built from the two iterators; with parentheses the line could
    // be read as a function declaration.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    const auto sheetFrames = readSpriteFile(bytes, SpriteKind::kRle);
    ASSERT_TRUE(sheetFrames.has_value());
    // Colours are compared and not indexes, since the sheet and the portrait each carry their own
    // palette.
    const Rgb board = (*sheetFrames)[0].palette[1];  // the figure's fill
    const auto portrait = framesOf(dir, noticePortraitPath(c));
    ASSERT_EQ(portrait.size(), 4u);
    for (const SpriteFrameData& pose : portrait) {
      // The pixel at x 70, y 140: the middle column, near the bottom of the 159 rows, where each
      // pose must show the board colour.
      const uint8_t below = pose.indexes[static_cast<size_t>(pose.width) * 140 + 70];
      EXPECT_EQ(pose.palette[below], board) << "character " << c;
    }
  }
}

TEST(NoticeKit, TheOpenScrollLiesUnderTheRulesWindowAndTheTermNoticesLines) {
  TempDataRoot root;
  ASSERT_EQ(writeScrollAnimation(root.path().string()), "");
  const auto frames = framesOf(root.path().string(), "Data\\06-000\\A-001.Zn");
  ASSERT_EQ(frames.size(), static_cast<size_t>(kScrollFrames));
  auto covered = [](const SpriteFrameData& f, int x, int y) {
    // Index 255 marks a pixel the scroll leaves open, so the board shows through.
    return f.indexes[static_cast<size_t>(y) * f.width + x] != 255;
  };
  auto coveredWidth = [&](const SpriteFrameData& f) {
    int n = 0;
    // Row 240 is halfway down the 480 rows, so its covered pixels measure how far the scroll is
    // unrolled.
    for (int x = 0; x < f.width; ++x) n += covered(f, x, 240);
    return n;
  };
  const SpriteFrameData& open = frames.back();
  // The rules window (212-441 x 116-395) and the notice's lines (x 210 on, y 137 to 332).
  for (int y = 116; y <= 395; y += 4) {
    // One area takes in both: x starts at 210 for the notice's lines, and the window's rows 116 to
    // 395 include theirs. Every fourth pixel is sampled, and the first open one ends the test.
    for (int x = 210; x <= 441; x += 4) ASSERT_TRUE(covered(open, x, y)) << x << "," << y;
  }
  EXPECT_FALSE(covered(open, 20, 240)) << "the board shows beside the scroll";
  EXPECT_FALSE(covered(open, 320, 20));
  // Each frame is compared with the one before it. Equal widths pass, so the scroll may pause but
  // not narrow.
  for (size_t k = 1; k < frames.size(); ++k) {
    EXPECT_GE(coveredWidth(frames[k]), coveredWidth(frames[k - 1])) << "frame " << k + 1;
  }
  // Fewer than 60 of the 640 columns, which also keeps an animation that is open from the start
  // from passing.
  EXPECT_LT(coveredWidth(frames.front()), 60) << "the first frame is the rolled-up scroll";
}

}  // namespace
