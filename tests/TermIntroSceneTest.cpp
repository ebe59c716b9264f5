// The term-start notice: 28 frames of animation, then the term's texts until a click, then
// 2000 ms of the plain board; its texts per term, its sound, and its next showing.
#include <gtest/gtest.h>

#include "tests/OverlayTestSupport.h"

namespace {

using overlaytest::animationIndex;

class TermIntroTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    g_boardScene.termIntroOpen = 1;
  }
  void step(bool down = false, uint32_t ms = 16) {
    frame(down, [this] { g_termIntroScene.update(term, kBoard); }, ms);
  }
  // The dark ink of the notice's texts in the row band of line `row` (0 the title).
  static int inkPixels(int row, int x0 = 200, int x1 = 640) {
    const uint16_t ink = g_display.packColor(10, 10, 10);
    const int y = row == 0 ? 137 : 167 + 30 * (row - 1);
    int n = 0;
    for (int r = y; r < y + 15; ++r) {
      for (int x = x0; x < x1; ++x) n += screen(x, r) == ink;
    }
    return n;
  }
  int term = 1;
};

TEST_F(TermIntroTest, TheAnimationThenTheTextsUntilAClickThenTheBoard) {
  // Frames 1 to 27: the animation, one frame each; a click does nothing yet.
  for (int f = 1; f <= 27; ++f) {
    step(f == 10);
    ASSERT_EQ(screen(5, 5), colour(animationIndex(f))) << f;
    ASSERT_EQ(inkPixels(0), 0) << f;
    ASSERT_EQ(screen(5, 200), snapshotColour()) << "the board shows beside the panel";
  }
  // Frame 28: the texts come with the last frame, and stay with it.
  for (int i = 0; i < 3; ++i) {
    step();
    EXPECT_EQ(screen(5, 5), colour(animationIndex(28)));
    for (int row = 0; row <= 6; ++row) EXPECT_GT(inkPixels(row), 0) << row;
  }
  EXPECT_EQ(g_termIntroScene.leaving, 0);
  step(true);
  EXPECT_EQ(g_termIntroScene.leaving, 1);
  EXPECT_EQ(g_termIntroScene.animationFrame, 1);
  EXPECT_NE(g_keyLButton, kKeyPressed) << "the notice keeps its closing click";
  // 2000 ms of the plain board; the flag goes down on the first frame past them.
  step(false, 1000);
  EXPECT_EQ(screen(5, 5), snapshotColour());
  EXPECT_EQ(inkPixels(1), 0);
  step(false, 1000);
  step(false, 1);
  EXPECT_EQ(g_boardScene.termIntroOpen, 1);
  step();
  EXPECT_EQ(g_boardScene.termIntroOpen, 0);
  EXPECT_EQ(g_termIntroScene.assetsLoaded, 0);
  EXPECT_EQ(g_termIntroScene.sprites.image(0), nullptr);
  EXPECT_EQ(g_display.surface(kTermIntroPageSurface), nullptr);
  EXPECT_EQ(g_soundSlots[kTermIntroSound], nullptr);
  EXPECT_EQ(soundsPlayed("36.Wav").size(), 1u) << "played once, as it loads";
  // The next notice starts its animation again.
  g_boardScene.termIntroOpen = 1;
  step();
  EXPECT_EQ(screen(5, 5), colour(animationIndex(1)));
}

// Each term has its own texts; the last line of term 3 is the long one. A term with no notice
// shows none, and its panel still goes away with a click.
TEST_F(TermIntroTest, EachTermShowsItsOwnTexts) {
  int lastLine[4] = {};
  for (term = 1; term <= 4; ++term) {
    SCOPED_TRACE(term);
    g_boardScene.termIntroOpen = 1;
    for (int f = 0; f < 28; ++f) step();
    lastLine[term - 1] = inkPixels(6);
    EXPECT_EQ(inkPixels(0) > 0, term <= 3);
    step(true);
    step(false, 2100);
    step();
    EXPECT_EQ(g_boardScene.termIntroOpen, 0);
  }
  EXPECT_EQ(lastLine[0], lastLine[1]) << "備。";
  EXPECT_GT(lastLine[2], 2 * lastLine[0]) << "的一個學期做準備。";
  EXPECT_EQ(lastLine[3], 0);
}

TEST_F(TermIntroTest, WithSoundOffNoSoundIsMade) {
  g_titleScene.soundOn = 0;
  step();
  EXPECT_EQ(g_soundSlots[kTermIntroSound], nullptr);
  EXPECT_TRUE(soundsPlayed("36.Wav").empty());
}

}  // namespace
