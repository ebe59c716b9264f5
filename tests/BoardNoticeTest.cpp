// The notices' shared layout: where the text box, the portrait, the rows and the continue icon
// land for a speaker on the left and on the right, in the events' and cards' placement and in
// the pages' one.
#include <gtest/gtest.h>

#include <string>

#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/SpriteSet.h"
#include "game/BoardNotice.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/NoticeKit.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBackground = 0x4208;  // the board picture under the notice

class BoardNoticeTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    g_font.loadFonts();
    const std::string dir = root.path().string();
    ASSERT_EQ(datakit::writePortraits(dir, {3, 11}), "");
    ASSERT_EQ(datakit::writeTextBoxes(dir), "");
    ASSERT_EQ(datakit::writeContinueIcon(dir), "");
    sprites.load(kNoticePortraitSlot[kNoticeLeft], noticePortraitPath(3).c_str());
    sprites.load(kNoticePortraitSlot[kNoticeRight], noticePortraitPath(11).c_str());
    sprites.load(kNoticeTextBoxSlot[kNoticeLeft], kNoticeTextBoxPath[kNoticeLeft]);
    sprites.load(kNoticeTextBoxSlot[kNoticeRight], kNoticeTextBoxPath[kNoticeRight]);
    sprites.load(kNoticeContinueIconSlot, kContinueIconPath);
    g_display.prepareSurface(kSurfacePage);
    g_display.prepareSurface(kSurfaceFrame);
  }
  void TearDown() override {
    sprites.unloadAll();
    g_display.releaseAll();
    HeadlessTest::TearDown();
  }
  void draw(const BoardNotice& notice) {
    g_display.surface(kSurfacePage)->fill(kBackground);
    drawBoardNotice(notice, sprites, kSurfacePage);
  }
  uint16_t at(int x, int y) { return g_display.surface(kSurfacePage)->row(y)[x]; }
  // The leftmost white pixel of the lines y to y + height - 1 (a row of text) in columns
  // [x0, x1), or -1.
  int firstWhite(int y, int x0 = 0, int x1 = 640, int height = 16) {
    for (int x = x0; x < x1; ++x) {
      for (int dy = 0; dy < height; ++dy) {
        if (at(x, y + dy) == kWhite) return x;
      }
    }
    return -1;
  }

  TempDataRoot root;
  SpriteSet sprites;
};

struct Placement {
  NoticeLayout layout;
  int side;
  int boxY;
  int portraitX;
  int portraitY;
};

TEST_F(BoardNoticeTest, BoxPortraitAndRowsSitWhereEachNoticePutsThem) {
  const Placement placements[] = {
      {NoticeLayout::kEventCard, kNoticeLeft, 294, 0, 320},
      {NoticeLayout::kEventCard, kNoticeRight, 296, 500, 320},
      {NoticeLayout::kPage, kNoticeLeft, 296, 0, 321},
      {NoticeLayout::kPage, kNoticeRight, 296, 500, 320},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(std::string(p.layout == NoticeLayout::kPage ? "page " : "event ") +
                 (p.side == kNoticeLeft ? "left" : "right"));
    BoardNotice n;
    n.layout = p.layout;
    n.side = p.side;
    n.portraitFrame = 2;
    n.rows[0] = "A";
    n.rows[1] = "A";
    n.values[1] = "1";
    n.rows[2] = "A";
    n.rows[3] = "A";
    n.rowCount = 3;
    draw(n);

    EXPECT_EQ(at(300, p.boxY - 1), kBackground) << "the board shows above the box";
    EXPECT_NE(at(300, p.boxY), kBackground) << "the box's top edge";
    const uint16_t boxFill = at(320, 470);
    EXPECT_NE(boxFill, kBackground);
    // The portrait: its top-left corner exactly, the box around it, nothing on the other side.
    EXPECT_EQ(at(p.portraitX + 70, p.portraitY - 1), boxFill);
    EXPECT_NE(at(p.portraitX + 70, p.portraitY), boxFill);
    EXPECT_NE(at(p.portraitX, p.portraitY), boxFill);
    EXPECT_EQ(at(p.portraitX == 0 ? 140 : 499, 400), boxFill) << "beside the portrait";
    EXPECT_EQ(at(p.portraitX == 0 ? 570 : 70, 470), boxFill) << "no portrait on the other side";
    // Rows at x 158, 20 pixels apart from y 379, the value column at x 228; only rowCount rows.
    for (int r = 0; r < 3; ++r) {
      const int x = firstWhite(379 + 20 * r);
      EXPECT_GE(x, 158) << "row " << r;
      EXPECT_LT(x, 158 + 8) << "row " << r;
    }
    EXPECT_EQ(firstWhite(378, 0, 640, 1), -1) << "nothing above the first row";
    EXPECT_EQ(firstWhite(439), -1) << "the fourth row is not revealed";
    EXPECT_EQ(firstWhite(399, 170, 228), -1);
    const int value = firstWhite(399, 228);
    EXPECT_GE(value, 228);
    EXPECT_LT(value, 228 + 8);
    EXPECT_EQ(at(465, 440), boxFill) << "no continue icon unless asked";
  }
}

TEST_F(BoardNoticeTest, ContinueIconAnOwnPortraitSlotAndTheCallersLockKept) {
  // The opening's principal: the portrait from slot 15 on the right, the continue icon blinking.
  sprites.load(15, noticePortraitPath(3).c_str());
  BoardNotice n;
  n.side = kNoticeRight;
  n.portraitSlot = 15;
  n.continueIconFrame = 3;
  g_display.lockSurface(kSurfaceFrame);
  uint16_t* const callers = g_lockedPixels;
  draw(n);
  EXPECT_EQ(g_lockedPixels, callers) << "the caller's lock stays as it was";
  g_display.unlockSurface(kSurfaceFrame);
  const uint16_t boxFill = at(320, 470);
  int icon = 0;
  for (int y = kContinueIconY; y < kContinueIconY + 20; ++y) {
    for (int x = kContinueIconX; x < kContinueIconX + 20; ++x) icon += at(x, y) != boxFill;
  }
  EXPECT_GT(icon, 40) << "the continue icon at (455, 430)";
  EXPECT_EQ(at(kContinueIconX - 1, kContinueIconY + 10), boxFill);
  const uint16_t principal = at(570, 470);
  BoardNotice own;
  own.side = kNoticeRight;
  draw(own);
  EXPECT_NE(at(570, 470), principal) << "slot 12 holds another character";
  EXPECT_EQ(noticePortraitPath(7), "Data\\07-001\\07-001.Zn");
  EXPECT_EQ(noticePortraitPath(20), "Data\\07-001\\20-001.Zn");
  EXPECT_EQ(noticePortraitPath(0), "");
  EXPECT_EQ(noticePortraitPath(21), "");
}

}  // namespace
