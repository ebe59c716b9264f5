// The rules scroll on its own, as a game's rules phase calls it: its length without keys, its
// speeds, its opening at frame 28, the text's window and the closing.
#include <gtest/gtest.h>

#include "tests/MiniGameTestSupport.h"
#include "tools/datakit/Placeholder.h"
#include "tools/datakit/SpriteWriter.h"

using platform::Key;

namespace {

// The scroll is a global that keeps its fields from one case to the next, so the tests set or put
// back by hand the ones they depend on.
class RulesScrollTest : public MiniGameTest {
 protected:
  // The clock moves first, then the waiting key events are handled, then the scroll runs, so a key
  // pressed or released since the last call is seen by this one.
  int update(int game, uint32_t ms = minigametest::kFrameMs) {
    now += ms;
    host.setTick(now);
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    g_frameTick = now;
    return g_rulesScroll.update(game);
  }
  void hold(Key k) {
    host.pressKey(k);
  }
  // Takes effect at the next update, where the host's events are pumped.
  void letGo(Key k) { host.releaseKey(k); }
};

TEST_F(RulesScrollTest, WithoutKeysEachTextRunsItsFramesThenTheScrollClosesAndReleasesItself) {
  // The maze's text from its start; the others from near their end (the text moves one pixel a
  // frame all the way, so 1023, 991 and 958 frames in all).
  const int from[kRulesGameCount + 1] = {0, 1000, 950, 900, 0};
  for (int game = kRulesGameCount; game >= 1; --game) {
    SCOPED_TRACE(game);
    g_rulesScroll.loadAssets(game);
    g_rulesScroll.textOffset = from[game];
    int frames = 0;
    while (g_rulesScroll.leaving == 0 && frames < 2000) {
      EXPECT_EQ(update(game), kRulesRunning);
      ++frames;
    }
    // The update that starts with the text at its end offset is the one that sets leaving, hence
    // the extra 1. Game 1 ends at 1022: from 1000 it takes 22 updates to get there and one more to
    // leave, 23 in all.
    EXPECT_EQ(frames, kRulesEndOffset[game] + 1 - from[game]);
    EXPECT_EQ(g_rulesScroll.leaving, game);
    EXPECT_EQ(g_screenZoom.width, 640);
    const uint32_t closing = now;
    int closed = 0;
    int result = kRulesRunning;
    while (closed == 0 && now - closing < 3000) {
      result = update(game, 50);
      closed += result == kRulesClosed ? 1 : 0;
    }
    EXPECT_EQ(closed, 1);
    // Counted from the update that set leaving. In steps of 50 ms the two bounds admit 2050 and
    // 2100.
    EXPECT_GT(now - closing, 2000u);
    EXPECT_LE(now - closing, 2000u + 2 * 50);
    // The test does not call release: by the time update returns kRulesClosed, the scroll has let
    // go of its assets and cleared leaving and game.
    EXPECT_EQ(g_rulesScroll.assetsLoaded, 0);
    EXPECT_EQ(g_rulesScroll.surfacesReady, 0);
    EXPECT_EQ(g_rulesScroll.leaving, 0);
    EXPECT_EQ(g_rulesScroll.game, 0);
  }
  EXPECT_EQ(kRulesEndOffset[4] + 1, 813);
  // A later call loads it again and starts from the top.
  EXPECT_EQ(update(2), kRulesRunning);
  EXPECT_EQ(g_rulesScroll.assetsLoaded, 1);
  EXPECT_EQ(g_rulesScroll.textOffset, 1);
  EXPECT_EQ(g_rulesScroll.animationFrame, 2);
}

TEST_F(RulesScrollTest, LeftAndFastForwardEachAddTenPixelsAFrameOnceTheScrollIsOpen) {
  struct Case {
    bool left, right, escape;
    int perFrame;  // once the scroll is open
  };
  const Case cases[] = {
      {false, false, false, 1}, {true, false, false, 11}, {false, true, false, 11},
      {false, false, true, 11}, {true, true, false, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << c.right << c.escape);
    g_rulesScroll.loadAssets(1);
    if (c.left) hold(Key::MouseLeft);
    if (c.right) hold(Key::MouseRight);
    if (c.escape) hold(Key::Escape);
    // Frames 1-27 move the text one pixel each, whatever is held.
    for (int f = 1; f <= 27; ++f) {
      const int before = g_rulesScroll.textOffset;
      update(1);
      EXPECT_EQ(g_rulesScroll.textOffset - before, 1) << "frame " << f;
    }
    EXPECT_EQ(g_rulesScroll.fastForward, c.right || c.escape ? 1 : 0) << "already seen held";
    // The update on which the scroll opens is left out of the measurement; the steady rate is
    // checked from the next one.
    update(1);
    for (int f = 0; f < 5; ++f) {
      const int before = g_rulesScroll.textOffset;
      update(1);
      // One pixel of the text's own, ten for the left button and ten for fast forward: left and
      // right together give 1 + 10 + 10 = 21.
      EXPECT_EQ(g_rulesScroll.textOffset - before, c.perFrame);
    }
    for (Key k : {Key::MouseLeft, Key::MouseRight, Key::Escape}) letGo(k);
    // The releases are handled inside update, so it has to run with the keys up before the next
    // case presses them again.
    update(1);
    update(1);
    g_rulesScroll.release();
    // Cleared by hand, so that a case without keys cannot start in the fast forward of the one
    // before.
    g_rulesScroll.fastForward = 0;
  }
}

// Each key is down for one update and up for the next two. Fast forward takes a key that stays
// down longer, so neither press may raise the flag.
TEST_F(RulesScrollTest, AOneFramePressDoesNotFastForward) {
  g_rulesScroll.loadAssets(3);
  for (Key k : {Key::MouseRight, Key::Escape}) {
    hold(k);
    update(3);
    letGo(k);
    update(3);
    update(3);
  }
  EXPECT_EQ(g_rulesScroll.fastForward, 0);
}

TEST_F(RulesScrollTest, TheScrollOpensAtFrameTwentyEightAndSoundsOnce) {
  for (int soundOn : {1, 0}) {
    SCOPED_TRACE(soundOn);
    // Has to be set before loadAssets, which fills the sound slot only when the sound is on.
    g_titleScene.soundOn = soundOn;
    const int before = sounds("40.Wav");
    g_rulesScroll.loadAssets(4);
    EXPECT_EQ(static_cast<bool>(g_soundSlots[kSoundRulesScroll]), soundOn == 1);
    // The animation counts from 1, so 27 updates bring it to 28.
    for (int f = 1; f <= 27; ++f) update(4);
    EXPECT_EQ(g_rulesScroll.animationFrame, 28);
    EXPECT_EQ(g_rulesScroll.openState, kRulesOpening);
    update(4);
    EXPECT_EQ(g_rulesScroll.animationFrame, 28) << "held at the open frame once";
    EXPECT_EQ(g_rulesScroll.openState, soundOn == 1 ? kRulesSoundPlayed : kRulesSoundDue);
    for (int f = 0; f < 100; ++f) update(4);
    EXPECT_EQ(g_rulesScroll.animationFrame, 128) << "then counting on: the last frame shows";
    EXPECT_EQ(sounds("40.Wav"), before + soundOn);
    g_rulesScroll.release();
    g_rulesScroll.openState = kRulesOpening;
  }
}

TEST_F(RulesScrollTest, TextRowsEnterAtTheWindowsBottomAndLeaveAtItsTop) {
  // A small scroll out of the text's way, and a text whose every row has a colour of its own.
  ASSERT_EQ(datakit::writePlaceholderSprite(root.path().string(), "Data\\06-000\\A-001.Zn",
                                            datakit::sameFrames(kRulesOpenFrame, 64, 48)),
            "");
  constexpr int kRows = 722;
  datakit::SpriteFrameData text;
  text.width = 230;
  text.height = kRows;
  for (int i = 1; i < 255; ++i) {
    text.palette[static_cast<size_t>(i)] = datakit::Rgb{static_cast<uint8_t>(i), 200, 100};
  }
  // The indexes run from 1 to 250 and start again at row 250; index 0 is not used. rowColour below
  // repeats the same formula.
  for (int r = 0; r < kRows; ++r) text.indexes.insert(text.indexes.end(), 230, static_cast<uint8_t>(r % 250 + 1));
  ASSERT_EQ(datakit::writeSpriteFile(root.path().string(), "Data\\06-000\\F-001.Zn", {text},
                                     datakit::SpriteKind::kRaw),
            "");
  datapath::clearCache();
  const uint16_t background = g_display.packColor(10, 10, 10);
  auto rowColour = [&](int r) {
    return datakit::packRgb565(text.palette[static_cast<size_t>(r % 250 + 1)]);
  };
  for (int offset : {0, 20, 21, 300, 700, 1022}) {
    SCOPED_TRACE(offset);
    g_rulesScroll.loadAssets(1);
    g_rulesScroll.textOffset = offset;
    // Wherever no text is drawn, the scroll's surface has to show this snapshot's colour.
    g_display.surface(kSurfaceSnapshot)->fill(background);
    update(1);
    const Surface16& shown = *g_display.surface(kSurfaceRulesScroll);
    for (int y = 100; y < 420; ++y) {
      const int r = y - 416 + offset;
      const bool inWindow = y >= 116 && y < 396 && r >= 0 && r < kRows;
      // The pixels on both sides of the column's two edges: 230 wide from 212, it ends at 441.
      for (int x : {211, 212, 441, 442}) {
        const bool column = x >= 212 && x < 442;
        ASSERT_EQ(shown.row(y)[x], inWindow && column ? rowColour(r) : background)
            << "x " << x << " y " << y;
      }
    }
    g_rulesScroll.release();
  }
}

TEST_F(RulesScrollTest, TheClosingShrinksFasterWithTheLeftButtonAndWithFastForward) {
  struct Case {
    bool left;
    int fastForward;
    int shrink;  // per frame, the zoom's own 4 included
  };
  const Case cases[] = {{false, 0, 4}, {true, 0, 14}, {false, 1, 14}, {true, 1, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << c.fastForward);
    g_rulesScroll.loadAssets(1);
    // Starts at the text's end with the scroll open, so that a single update begins the closing.
    g_rulesScroll.textOffset = kRulesEndOffset[1];
    g_rulesScroll.animationFrame = kRulesOpenFrame;
    update(1);
    ASSERT_EQ(g_rulesScroll.leaving, 1);
    g_rulesScroll.fastForward = c.fastForward;
    if (c.left) {
      hold(Key::MouseLeft);
      update(1);  // the first closing frame sees it pressed
    }
    const int width = g_screenZoom.width;
    update(1);
    EXPECT_EQ(width - g_screenZoom.width, c.shrink);
    while (g_rulesScroll.leaving != 0) update(1);
    // At 24 a frame, 640 pixels are used up within 27 frames, so both sizes have to stop at zero
    // instead of going below it.
    EXPECT_GE(g_screenZoom.width, 0);
    EXPECT_GE(g_screenZoom.height, 0);
    letGo(Key::MouseLeft);
    update(1);
    update(1);
    g_rulesScroll.release();
  }
}

}  // namespace
