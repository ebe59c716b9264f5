// The conversation overlay and the term-start notice under test: a headless display with the
// board picture in the snapshot, the fonts, the sound device, and the pictures the overlays load
// drawn as solid blocks of their own palette index, so that one pixel tells which picture (and
// which frame) lies where.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/SceneId.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "engine/TimerSet.h"
#include "game/BoardNotice.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/RewardScene.h"
#include "game/TermIntroScene.h"
#include "game/TitleScene.h"
#include "story/DialogueScene.h"
#include "story/ExamScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/SpriteTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/SoundKit.h"

namespace overlaytest {

// Palette indexes of the fixture pictures.
inline int iconIndex(int frame) { return 10 + frame; }           // frames 1-4
constexpr int kLeftBoxIndex = 20;
constexpr int kRightBoxIndex = 21;
inline int portraitIndex(int character, int frame) { return 30 + 4 * character + frame; }  // 34-113
inline int animationIndex(int frame) { return 140 + frame; }     // frames 1-28
constexpr int kSnapshotIndex = 200;

constexpr int kIconSize = 24;
constexpr int kAnimationWidth = 400;
constexpr int kAnimationHeight = 120;

inline void writePicture(const std::string& root, const std::string& path, int frames, int width,
                         int height, int (*index)(int, int), int arg) {
  std::vector<datakit::SpriteFrameData> list;
  for (int f = 1; f <= frames; ++f) list.push_back(spritetest::solidFrame(width, height, index(arg, f)));
  ASSERT_EQ(datakit::writeSpriteFile(root, path, list, datakit::SpriteKind::kRaw), "");
}

// The continue icon, the two text boxes, the portraits of characters 1-20 and the term-start
// animation.
inline void writeOverlayPictures(const std::string& root) {
  writePicture(root, kContinueIconPath, datakit::kContinueIconFrames, kIconSize, kIconSize,
               [](int, int f) { return iconIndex(f); }, 0);
  for (int side : {kNoticeLeft, kNoticeRight}) {
    writePicture(root, kNoticeTextBoxPath[side], 1, datakit::kTextBoxWidth, datakit::kTextBoxHeight,
                 [](int s, int) { return s == kNoticeLeft ? kLeftBoxIndex : kRightBoxIndex; }, side);
  }
  for (int c = 1; c <= 20; ++c) {
    writePicture(root, noticePortraitPath(c), datakit::kPortraitFrames, datakit::kPortraitWidth,
                 datakit::kPortraitHeight, portraitIndex, c);
  }
  writePicture(root, "Data\\06-000\\A-001.Zn", datakit::kScrollFrames, kAnimationWidth, kAnimationHeight,
               [](int, int f) { return animationIndex(f); }, 0);
}

// The notice, the conversation, the reward box and the exam introduction stay up until they are
// played through: a test that leaves one up puts it away, flag and all.
inline void putOverlaysAway() {
  g_boardScene.termIntroOpen = 0;
  g_boardScene.dialogueOpen = 0;
  g_boardScene.rewardOpen = 0;
  g_boardScene.examIntroOpen = 0;
  g_termIntroScene.resetForNewRun();
  g_dialogueScene.resetForNewRun();
  g_rewardScene.resetForNewRun();
  g_examScene.resetForNewRun();
}

}  // namespace overlaytest

class OverlayTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    ASSERT_EQ(g_soundDevice.init(), 1);
    overlaytest::writeOverlayPictures(root.path().string());
    ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
    g_font.loadFonts();
    resetCharacterRecords();
    resetGameProgress();
    g_titleScene.gameMode = kStoryMode;
    g_titleScene.term = 1;
    g_titleScene.soundOn = 1;
    overlaytest::putOverlaysAway();
    g_keyLButton = kKeyIdle;
    g_timers.resetAll();
    // The board picture: its own colour, with a black band where a keyed copy shows nothing.
    g_display.prepareSurface(kSurfaceSnapshot);
    Surface16& snap = *g_display.surface(kSurfaceSnapshot);
    snap.fill(snapshotColour());
    for (int y = 400; y < 420; ++y) {
      for (int x = 0; x < g_screenWidth; ++x) snap.row(y)[x] = 0;
    }
    host.setTick(1000);
    g_frameTick = host.tickMs();
  }
  void TearDown() override {
    overlaytest::putOverlaysAway();
    clearSoundSlots();
    g_font.freeFonts();
    g_display.releaseAll();
    HeadlessTest::TearDown();
  }

  // The colour of a fixture palette index on the screen.
  static uint16_t colour(int index) {
    const datakit::Rgb c = spritetest::testPalette()[index];
    return g_display.pixelFormat == kPixelFormatRgb555 ? datakit::packRgb555(c)
                                                        : datakit::packRgb565(c);
  }
  static uint16_t snapshotColour() { return colour(overlaytest::kSnapshotIndex); }
  static uint16_t screen(int x, int y) { return g_display.backBuffer->row(y)[x]; }

  // One frame as the board runs a hosted screen: the back buffer cleared, the left button
  // polled by the screen itself (down or up), then the clock moves on.
  template <class Run>
  void frame(bool buttonDown, Run run, uint32_t ms = 16) {
    g_frameTick = host.tickMs();
    g_display.clearBackBuffer(0, 0, 0);
    if (buttonDown) {
      host.pressKey(platform::Key::MouseLeft);
    } else {
      host.releaseKey(platform::Key::MouseLeft);
    }
    host.pumpEvents();
    run();
    host.advance(ms);
  }

  // The ink of white text in a row band starting at y, between x0 and x1.
  static int whitePixels(int y, int x0 = 158, int x1 = 460, int rows = 15) {
    const uint16_t white = g_display.packColor(255, 255, 255);
    int n = 0;
    for (int r = y; r < y + rows; ++r) {
      for (int x = x0; x < x1; ++x) n += screen(x, r) == white;
    }
    return n;
  }

  std::vector<std::string> soundsPlayed(const std::string& file) const {
    std::vector<std::string> out;
    for (const std::string& t : tracesStartingWith("sound ")) {
      if (t.find(file) != std::string::npos) out.push_back(t);
    }
    return out;
  }

  TempDataRoot root;
};
