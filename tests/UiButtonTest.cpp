#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"
#include "tests/SpriteTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/SoundKit.h"

namespace {

using spritetest::frameOf;
using spritetest::solidFrame;

constexpr int kHoverSlot = 0;
constexpr int kClickSlot = 3;

// The frame numbers count from 1 and follow the order in which SetUp lists the pictures, so 1 is
// colour 10, 2 is colour 20 and 3 is colour 30.
UiButton button(int x, int y) {
  UiButton b;
  b.x = x;
  b.y = y;
  b.width = 20;
  b.height = 10;
  b.normalFrame = 1;
  b.hoverFrame = 2;
  b.pressedFrame = 3;
  return b;
}

class ButtonTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    ASSERT_EQ(g_soundDevice.init(), 1);
    g_display.prepareSurface(kSurfaceFrame);
    // The sounds are short, so "still playing" never hides a second play here.
    for (const char* name : {"hover", "click"}) {
      ASSERT_TRUE(datakit::writeFileBytes((root.data() / "Wav" / (std::string(name) + ".Wav")).string(),
                                          datakit::wavFile(1, 1000, 8, std::vector<uint8_t>(10, 128))));
    }
    // The two files have only just been written, so cached path lookups are dropped before
    // createSound asks for them.
    datapath::clearCache();
    createSound(kHoverSlot, "Data\\Wav\\hover.Wav");
    createSound(kClickSlot, "Data\\Wav\\click.Wav");
    // Normal (index 10, with a keyed hole at (5, 5)), hovered (20) and pressed (30) frames.
    image = spritetest::imageOf(
        {frameOf(20, 10, [](int c, int r) { return c == 5 && r == 5 ? 255 : 10; }),
         solidFrame(20, 10, 20), solidFrame(20, 10, 30)},
        datakit::SpriteKind::kRaw);
    ASSERT_NE(image, nullptr);
    // run keeps a plain pointer; the fixture's image member owns the sprite and has to outlive
    // every runButtons call.
    run.image = image.get();
    run.surface = kSurfaceFrame;
    run.soundOn = 1;
    run.hoverSound = kHoverSlot;
    run.clickSound = kClickSlot;
    run.timers = &timers;
  }

  // One frame of the scene's draw step with the mouse at (x, y) and the left-button word.
  int frame(uint32_t tick, int x, int y, int left = kKeyIdle) {
    g_frameTick = tick;
    host.setTick(tick);
    g_mouseX = x;
    g_mouseY = y;
    g_keyLButton = left;
    const int acted = runButtons(table, 2, feedback, run);
    if (acted >= 0) actions.push_back({tick, acted});
    return acted;
  }
  // One frame of two tables of the same scene, A's (unless it is not run) and B's, the mouse
  // at (x, 55): which buttons acted.
  std::vector<int> runTables(uint32_t tick, bool aRuns, int x, int left) {
    g_frameTick = tick;
    host.setTick(tick);
    g_mouseX = x;
    g_mouseY = 55;
    g_keyLButton = left;
    std::vector<int> acted;
    if (aRuns && runButtons(&table[0], 1, feedback, run) == 0) acted.push_back(0);
    if (runButtons(&table[1], 1, feedback, run) == 0) acted.push_back(1);
    return acted;
  }
  int count(const char* sound) const {
    int n = 0;
    for (const std::string& t : host.traces()) n += t == std::string("sound Data\\Wav\\") + sound + ".Wav";
    return n;
  }
  uint16_t px(int x, int y) { return g_display.surface(kSurfaceFrame)->row(y)[x]; }
  static uint16_t colour(int index) { return datakit::packRgb565(spritetest::testPalette()[index]); }

  TempDataRoot root{false};
  std::unique_ptr<SpriteFile> image;
  UiButton table[2] = {button(100, 50), button(200, 50)};  // A and B
  ButtonFeedback feedback;
  TimerSet timers;
  ButtonRun run;
  std::vector<std::pair<uint32_t, int>> actions;
};

// The edges themselves are outside: for x = 100 and width 20 only 101 to 119 count, and for y = 50
// and height 10 only 51 to 59.
TEST_F(ButtonTest, HoverEdgesAreStrict) {
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{100, 55, false}, {101, 55, true},  {119, 55, true},  {120, 55, false},
                        {110, 50, false}, {110, 51, true},  {110, 59, true},  {110, 60, false},
                        {101, 51, true},  {119, 59, true},  {99, 55, false},  {110, 61, false}};
  uint32_t tick = 1000;
  for (const Case& c : cases) {
    // A fresh feedback and a fresh button A keep the press of one case from blocking the press of
    // the next.
    feedback.reset();
    table[0] = button(100, 50);
    frame(tick, c.x, c.y, kKeyPressed);
    EXPECT_EQ(table[0].hovered, c.inside ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(table[0].pressState,
              c.inside ? ButtonPressState::kShowingPressed : ButtonPressState::kIdle)
        << c.x << "," << c.y;
    tick += 1000;
  }
  EXPECT_TRUE(buttonContains(table[1], 210, 55));
}

TEST_F(ButtonTest, OnlyAFreshPressStartsAButton) {
  for (int word : {kKeyHeld, kKeyReleased, kKeyIdle}) {
    frame(1000, 110, 55, word);
    EXPECT_EQ(table[0].pressState, ButtonPressState::kIdle) << word;
  }
  run.acceptPress = 0;  // the scene's own condition says no
  // Position and button word are those that would start A, so acceptPress alone makes the
  // difference.
  frame(1100, 110, 55, kKeyPressed);
  EXPECT_EQ(table[0].pressState, ButtonPressState::kIdle);
}

// The limit is strict: at 1250 exactly 250 ms have passed and nothing happens, while at 1251 the
// action comes. It follows the clock and not the button word, which is still held at 1250 and
// released at 1251.
TEST_F(ButtonTest, TheActionComesOnceOnTheFirstFrameMoreThan250MsAfterThePress) {
  EXPECT_EQ(frame(1000, 110, 55, kKeyPressed), -1);
  EXPECT_EQ(count("click"), 0) << "the click plays from the next frame";
  EXPECT_EQ(frame(1016, 110, 55, kKeyHeld), -1);
  EXPECT_EQ(count("click"), 1);
  EXPECT_EQ(frame(1250, 110, 55, kKeyHeld), -1);
  EXPECT_EQ(frame(1251, 110, 55, kKeyReleased), 0);
  for (uint32_t t = 1267; t < 3000; t += 16) frame(t, 110, 55);
  EXPECT_EQ(actions, (std::vector<std::pair<uint32_t, int>>{{1251, 0}}));
  EXPECT_EQ(count("click"), 1);
  EXPECT_EQ(table[0].pressState, ButtonPressState::kIdle);
}

// The second press at 1200 moves the action from 1251 to 1451, so the frame at 1450, 250 ms after
// it, still returns -1.
TEST_F(ButtonTest, APressAgainRestartsTheDelayAndActsOnce) {
  frame(1000, 110, 55, kKeyPressed);
  frame(1100, 110, 55, kKeyReleased);
  frame(1200, 110, 55, kKeyPressed);
  for (uint32_t t = 1300; t <= 1450; t += 50) EXPECT_EQ(frame(t, 110, 55), -1) << t;
  EXPECT_EQ(frame(1451, 110, 55), 0);
  for (uint32_t t = 1500; t < 2500; t += 50) frame(t, 110, 55);
  EXPECT_EQ(actions.size(), 1u);
  EXPECT_EQ(count("click"), 1) << "the click still sounding from the first press";
}

TEST_F(ButtonTest, MovingAwayDoesNotCancel) {
  frame(1000, 110, 55, kKeyPressed);
  frame(1100, 400, 400);
  EXPECT_EQ(table[0].hovered, 0);
  EXPECT_EQ(frame(1251, 400, 400), 0);
}

TEST_F(ButtonTest, AnotherButtonTakesNoPressWhileOneShowsItsPress) {
  auto runBoth = [&](uint32_t tick, int x, int left) { return runTables(tick, true, x, left); };
  runBoth(1000, 110, kKeyPressed);
  runBoth(1100, 210, kKeyPressed);
  EXPECT_EQ(table[1].pressState, ButtonPressState::kIdle) << "B waits for A";
  EXPECT_EQ(runBoth(1251, 210, kKeyIdle), std::vector<int>{0});
  for (uint32_t t = 1300; t < 2000; t += 50) EXPECT_TRUE(runBoth(t, 210, kKeyIdle).empty()) << t;
  runBoth(2000, 210, kKeyPressed);
  EXPECT_TRUE(runBoth(2250, 210, kKeyIdle).empty());
  EXPECT_EQ(runBoth(2251, 210, kKeyIdle), std::vector<int>{1});
}

TEST_F(ButtonTest, APressEndsWithoutItsActionWhenItsButtonIsNoLongerRun) {
  // A in a list that closes while its press shows, B on a panel that stays.
  runTables(1000, true, 110, kKeyPressed);
  runTables(1050, true, 110, kKeyIdle);
  EXPECT_TRUE(runTables(1100, false, 210, kKeyIdle).empty()) << "the list closed";
  // The next frame B is free again, and its press acts.
  runTables(1120, false, 210, kKeyPressed);
  EXPECT_EQ(table[0].pressState, ButtonPressState::kIdle);
  EXPECT_EQ(table[1].pressState, ButtonPressState::kShowingPressed);
  EXPECT_EQ(runTables(1371, false, 210, kKeyIdle), std::vector<int>{1});
  // A list open again does not act for the old press; one missed frame is enough to end it.
  runTables(1400, true, 110, kKeyPressed);
  runTables(1420, false, 110, kKeyIdle);
  for (uint32_t t = 1440; t < 2000; t += 20) {
    EXPECT_TRUE(runTables(t, true, 110, kKeyIdle).empty()) << t;
  }
  EXPECT_EQ(feedback.pressing, nullptr);
  // The whole scene not run for a while (a box over it) keeps the press: it acts then.
  runTables(2000, true, 110, kKeyPressed);
  EXPECT_EQ(runTables(3000, true, 110, kKeyIdle), std::vector<int>{0});
}

// The last button to sound is remembered across a gap: going off to x = 400 and back to B leaves
// the count at 2. Changing from B to A takes two frames, the first still at 2 and the next at 3.
TEST_F(ButtonTest, TheHoverSoundPlaysOnADifferentButtonOneFrameLater) {
  struct Step {
    int x;
    int hoverSounds;  // played so far, after this frame
  };
  const Step steps[] = {
      {110, 1},  // onto A
      {110, 1},  // resting on A
      {210, 1},  // straight onto B: the flag clears
      {210, 2},  // B sounds one frame later
      {400, 2},  // off the buttons
      {210, 2},  // back onto B: silent
      {110, 2},  // onto A
      {110, 3},  // A sounds
  };
  uint32_t tick = 1000;
  for (const Step& s : steps) {
    frame(tick, s.x, 55);
    EXPECT_EQ(count("hover"), s.hoverSounds) << "at tick " << tick;
    tick += 100;
  }
}

TEST_F(ButtonTest, SoundOffKeepsTheTimingWithoutSounds) {
  run.soundOn = 0;
  frame(1000, 110, 55, kKeyPressed);
  frame(1100, 110, 55);
  EXPECT_EQ(frame(1251, 110, 55), 0);
  EXPECT_EQ(count("hover") + count("click"), 0);
  // Empty sound slots play nothing either.
  run.soundOn = 1;
  // The range takes in slots 0 and 3, the two in use. With soundOn back at 1, the silence now
  // comes from the empty slots alone.
  deleteSounds(0, 6);
  frame(2000, 210, 55, kKeyPressed);
  frame(2100, 210, 55);
  EXPECT_EQ(frame(2251, 210, 55), 1);
  EXPECT_EQ(count("hover") + count("click"), 0);
}

TEST_F(ButtonTest, FramesByStateOverThePressedBase) {
  frame(1000, 400, 400);
  EXPECT_EQ(px(100, 50), colour(10)) << "idle: the normal frame";
  // Pixel (105, 55) is column 5, row 5 of the button at (100, 50), the hole of index 255 in the
  // normal frame.
  EXPECT_EQ(px(105, 55), colour(30)) << "the pressed base shows through the keyed pixel";
  frame(1100, 110, 55);
  EXPECT_EQ(px(100, 50), colour(20)) << "hovered";
  frame(1200, 110, 55, kKeyPressed);
  EXPECT_EQ(px(100, 50), colour(30)) << "pressed";
  // The mouse button is up again, but only 100 ms have passed since the press at 1200, so the
  // pressed frame stays.
  frame(1300, 110, 55);
  EXPECT_EQ(px(100, 50), colour(30)) << "showing the press";
  EXPECT_EQ(px(200, 50), colour(10));
  EXPECT_EQ(g_lockedPixels, nullptr) << "the surface was unlocked";
}

}  // namespace
