// The headless host's scripts: a click presses the left button where it moves the mouse and lets
// go after the next frame, "every" repeats an event, and lines it cannot read are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessHost.h"

namespace {

using platform::EventType;
using platform::HeadlessHost;
using platform::Key;

// The program's loop in small: pump, then a frame while the window is up.
class Script : public ::testing::Test {
 protected:
  void SetUp() override {
    host.setFrameMs(10);
    ASSERT_TRUE(host.openScreen(640, 480, platform::Layout::Rgb565, "test"));
    pixels.assign(640 * 480, 0);
    host.pumpEvents();  // the activation
  }
  // One pump and one frame; what the frame saw of the left button.
  bool step() {
    for (const platform::Event& e : host.pumpEvents()) {
      if (e.type == EventType::MouseMove) {
        lastX = e.x;
        lastY = e.y;
      }
    }
    const bool down = host.keyDown(Key::MouseLeft);
    host.present(pixels.data(), 640 * 2);
    return down;
  }
  // The frames (counted from 0) in which the left button was seen down, over n frames.
  std::vector<int> framesDown(int n) {
    std::vector<int> out;
    for (int f = 0; f < n; ++f) {
      if (step()) out.push_back(f);
    }
    return out;
  }

  HeadlessHost host;
  std::vector<uint16_t> pixels;
  int lastX = -1;
  int lastY = -1;
};

TEST_F(Script, AClickIsSeenDownForOneFrameWhereItMovedTheMouse) {
  ASSERT_EQ(host.loadScript("30 click 200 150  # throw the dice\n"), "");
  EXPECT_EQ(framesDown(8), std::vector<int>{3});
  EXPECT_EQ(lastX, 200);
  EXPECT_EQ(lastY, 150);
}

TEST_F(Script, EveryRepeatsAClickAtItsPeriod) {
  ASSERT_EQ(host.loadScript("20 every 40 3 click 10 20\n500 every 100 2 down a\n"), "");
  EXPECT_EQ(framesDown(20), (std::vector<int>{2, 6, 10}));
  ASSERT_EQ(host.loadScript("0 every 30 2 move 5 6\n"), "");
  step();
  EXPECT_EQ(lastX, 5);
  EXPECT_EQ(lastY, 6);
}

// Events of one time come in the order the script gives them, whichever line scheduled them,
// and the ones of later lines at an earlier time come first.
TEST_F(Script, InterleavedLinesDeliverByTimeThenByScriptOrder) {
  ASSERT_EQ(host.loadScript("20 every 20 3 move 1 0\n"
                            "10 every 10 4 move 2 0\n"
                            "40 move 3 0\n"
                            "20 every 30 2 move 4 0\n"
                            "0 move 5 0\n"),
            "");
  host.setFrameMs(0);
  std::vector<std::pair<uint32_t, int>> seen;
  for (uint32_t ms = 0; ms <= 60; ms += 5) {
    host.setTick(ms);
    for (const platform::Event& e : host.pumpEvents()) {
      if (e.type == EventType::MouseMove) seen.push_back({ms, e.x});
    }
  }
  const std::vector<std::pair<uint32_t, int>> expected = {
      {0, 5},  {10, 2}, {20, 1}, {20, 2}, {20, 4}, {30, 2},
      {40, 1}, {40, 2}, {40, 3}, {50, 4}, {60, 1}};
  EXPECT_EQ(seen, expected);
}

TEST_F(Script, AClickThatNoFrameSeesIsStillReleasedWhenTheProgramWaits) {
  ASSERT_EQ(host.loadScript("0 click 1 1\n"), "");
  host.pumpEvents();
  EXPECT_TRUE(host.keyDown(Key::MouseLeft));
  host.waitForEvent(100);  // minimised: no frame will come
  host.pumpEvents();
  EXPECT_FALSE(host.keyDown(Key::MouseLeft));
}

TEST_F(Script, LinesItCannotReadAreRefusedWithTheirNumber) {
  const char* const bad[] = {
      "click 1 2",                     // no time
      "10 click 5",                    // no y
      "10 click 1 2 3",                // a word too many
      "10 every 0 3 click 1 2",        // no period
      "10 every 10 0 click 1 2",       // no count
      "10 every 10 100001 click 1 2",  // too many
      "10 every 10 2 every 5 2 click 1 2",
      "10 every 10 2",                 // no event
      "10 every 10 2 tap 1 2",
      "10 every 5000000000 2 click 1 2",
      "10 down shift",
      "10 jump",
  };
  for (const char* line : bad) {
    HeadlessHost fresh;
    const std::string error = fresh.loadScript(std::string("0 move 1 1\n") + line + "\n");
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << " -> " << error;
  }
}

}  // namespace
