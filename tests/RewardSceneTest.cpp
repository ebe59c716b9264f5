// The reward box over the board picture: the portrait, name and level of the character it is
// about and the notice's gains in the value column; it closes after 2500 ms or at a click with
// its closing sound, shows the plain board for 2000 ms, then lowers its flag, clears the notice
// and frees what it loaded; its two animation counters carry over to the next box.
#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/SceneId.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "game/BoardNotice.h"
#include "game/BoardScene.h"
#include "game/GameState.h"
#include "game/RewardScene.h"
#include "game/TitleScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/SoundKit.h"

namespace {

class RewardTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    g_font.loadFonts();
    ASSERT_EQ(g_soundDevice.init(), 1);
    clearSoundSlots();
    ASSERT_TRUE(datakit::writeNoticeKit(root.path().string()));
    ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
    resetCharacterRecords();
    resetGameProgress();
    g_rewardScene.resetForNewRun();
    for (int t = 0; t < kTimerCount; ++t) g_timers.reset(t);
    g_keyLButton = kKeyIdle;
    g_titleScene.soundOn = 1;
    // The board's picture under the box: one plain colour.
    g_display.prepareSurface(kSurfaceSnapshot);
    g_display.surface(kSurfaceSnapshot)->fill(g_display.packColor(4, 20, 8));
    host.setTick(1000);
  }
  void TearDown() override {
    g_rewardScene.resetForNewRun();
    g_boardScene.rewardOpen = 0;
    clearSoundSlots();
    g_display.releaseAll();
    HeadlessTest::TearDown();
  }

  // A board frame with the box up: the back buffer cleared, the box's step, the clock on.
  void frame(uint32_t ms = 16) {
    g_frameTick = host.tickMs();
    g_display.clearBackBuffer(0, 0, 0);
    g_rewardScene.update(character, kBoard);
    host.advance(ms);
  }
  void open(int who, int32_t experience, int32_t money) {
    postReward(experience, money, who);
    character = rewardCharacter();
    g_rewardPending = 0;
    g_boardScene.rewardOpen = 1;
  }

  // Pure white pixels (the texts) in a rectangle of the back buffer.
  static int whitePixels(int x, int y, int width, int height) {
    const uint16_t white = g_display.packColor(255, 255, 255);
    int n = 0;
    for (int j = y; j < y + height; ++j) {
      for (int i = x; i < x + width; ++i) n += g_display.backBuffer->row(j)[i] == white;
    }
    return n;
  }
  static bool showsTheBoardOnly() {
    const uint16_t board = g_display.packColor(4, 20, 8);
    for (int y = 0; y < g_screenHeight; y += 7) {
      for (int x = 0; x < g_screenWidth; x += 5) {
        if (g_display.backBuffer->row(y)[x] != board) return false;
      }
    }
    return true;
  }
  int soundsPlayed(const std::string& path) {
    int n = 0;
    for (const std::string& t : host.traces()) n += t == "sound " + path;
    return n;
  }

  int character = 0;
  TempDataRoot root;
};

TEST_F(RewardTest, TheBoxShowsThePortraitNameAndLevelOfItsCharacterAndTheNoticesGains) {
  ManData[2].level = 7;
  open(2, 400, 500);
  frame();
  EXPECT_EQ(g_rewardScene.character, 2) << "the fighter who was paid, not the mover";
  ASSERT_NE(g_rewardScene.sprites.image(kNoticePortraitSlot[kNoticeLeft]), nullptr);
  EXPECT_EQ(SpriteSet::frameCount(g_rewardScene.sprites.image(kNoticePortraitSlot[kNoticeLeft])),
            4);
  // Above the box the board; in it the name line, the three labels and their numbers.
  EXPECT_EQ(whitePixels(0, 0, 640, 290), 0);
  for (int row = 0; row < 4; ++row) {
    EXPECT_GT(whitePixels(158, 379 + 20 * row, 60, 16), 0) << "row " << row;
  }
  const int experienceInk = whitePixels(228, 419, 48, 16);
  const int moneyInk = whitePixels(228, 439, 48, 16);
  EXPECT_GT(whitePixels(228, 399, 48, 16), 0) << "the level";
  EXPECT_GT(experienceInk, 0);
  // With nothing gained the numbers are a single 0 each: less ink.
  g_rewardScene.resetForNewRun();
  open(2, 0, 0);
  frame();
  EXPECT_LT(whitePixels(228, 419, 48, 16), experienceInk);
  EXPECT_LT(whitePixels(228, 439, 48, 16), moneyInk);
}

TEST_F(RewardTest, ItClosesAfter2500MsWithItsSoundThenShowsTheBoardFor2000MsAndClearsTheNotice) {
  open(1, 400, 500);
  frame();
  const uint32_t first = g_frameTick;
  while (g_rewardScene.leaving == 0 && g_frameTick - first < 4000) frame();
  EXPECT_GT(g_frameTick - first, 2500u);
  EXPECT_LE(g_frameTick - first, 2500u + 16);
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\02.Wav"), 1);
  // The plain board until more than 2000 ms have passed.
  const uint32_t leaving = host.tickMs();
  int frames = 0;
  while (g_boardScene.rewardOpen == 1 && frames++ < 400) {
    frame();
    if (g_boardScene.rewardOpen == 1) {
      EXPECT_TRUE(showsTheBoardOnly());
    }
  }
  EXPECT_GT(g_frameTick - leaving, 2000u);
  EXPECT_LE(g_frameTick - leaving, 2000u + 32);
  EXPECT_EQ(g_rewardExperience, 0);
  EXPECT_EQ(g_rewardMoney, 0);
  EXPECT_EQ(g_rewardCharacter, 0);
  EXPECT_EQ(g_rewardScene.character, 0);
  EXPECT_EQ(g_rewardScene.assetsLoaded, 0);
  EXPECT_EQ(g_rewardScene.surfacesReady, 0);
  EXPECT_EQ(g_display.surface(kRewardPageSurface), nullptr);
  EXPECT_EQ(g_soundSlots[kRewardSound], nullptr);
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\02.Wav"), 1);
}

TEST_F(RewardTest, AClickInTheFirstFrameClosesItAtOnce) {
  open(3, 100, 0);
  host.pressKey(platform::Key::MouseLeft);
  host.pumpEvents();
  frame();
  EXPECT_EQ(g_rewardScene.leaving, 1);
  host.releaseKey(platform::Key::MouseLeft);
  host.pumpEvents();
  for (int n = 0; n < 10; ++n) frame();
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\02.Wav"), 1);
}

TEST_F(RewardTest, ATimerTheBoardLeftRunningDoesNotCloseTheBoxAtOnce) {
  g_timers.tick(kRewardCloseTimer);
  host.advance(10000);
  g_frameTick = host.tickMs();
  g_timers.tick(kRewardCloseTimer);
  open(1, 400, 500);
  frame();
  frame();
  EXPECT_EQ(g_rewardScene.leaving, 0);
}

TEST_F(RewardTest, TheIconAndPortraitCountersStepAndCarryOverToTheNextBox) {
  open(1, 400, 500);
  frame();  // starts the timers
  // The icon steps once more than 100 ms have passed since the frame after its last step (8
  // frames of 16 ms), the portrait likewise after 1000 ms.
  int iconSteps = 0;
  int icon = g_rewardScene.iconFrame;
  const uint32_t first = g_frameTick;
  while (g_frameTick - first < 1100) {
    frame();
    if (g_rewardScene.iconFrame != icon) {
      EXPECT_EQ(g_rewardScene.iconFrame, icon % 4 + 1);
      icon = g_rewardScene.iconFrame;
      ++iconSteps;
    }
  }
  EXPECT_EQ(iconSteps, 8);
  EXPECT_EQ(g_rewardScene.portraitFrame, 2);
  while (g_boardScene.rewardOpen == 1) frame();
  const int iconKept = g_rewardScene.iconFrame;
  const int portraitKept = g_rewardScene.portraitFrame;
  open(1, 0, 0);
  frame();
  EXPECT_EQ(g_rewardScene.portraitFrame, portraitKept);
  EXPECT_EQ(g_rewardScene.iconFrame, iconKept);
}

}  // namespace
