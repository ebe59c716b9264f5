// What the tests of the places and the random events share: a headless display and sound
// device, the places' pictures and the notices' portraits in a temporary Data folder, the game
// state reset, the frame clock moved by hand, and the left button driven through the host.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "engine/TimerSet.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/ItemTable.h"
#include "game/RandomEventScene.h"
#include "game/TitleScene.h"
#include "places/PlaceEventScene.h"
#include "places/ShopScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/PlacesKit.h"
#include "tools/datakit/SoundKit.h"

// A new game's state, with the board's flags down and its throw and walk idle, the shared timers
// and the zoom at rest and the generator at its start.
inline void resetPlayState() {
  resetCharacterRecords();
  resetGameProgress();
  resetItemTable();
  setRandomState(1);
  BoardScene& b = g_boardScene;
  b.placeEventOpen = b.randomEventOpen = b.boardCardOpen = b.itemUseOpen = 0;
  b.termIntroOpen = b.dialogueOpen = b.rewardOpen = b.examIntroOpen = 0;
  b.nextSceneId = 0;
  b.entered = 0;
  b.resetMoveState();
  g_timers.resetAll();
  g_screenZoom.width = 0;
  g_screenZoom.height = 0;
}

class PlacesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    resetPlayState();
    const std::string dir = root.path().string();
    ASSERT_TRUE(datakit::writePlacesKit(dir));
    ASSERT_TRUE(datakit::writeDemoSounds(dir));
    ASSERT_EQ(datakit::writeBoardPictures(dir), "");
    ASSERT_TRUE(datakit::writeNoticeKit(dir));
    datapath::clearCache();
    g_font.loadFonts();
    ASSERT_TRUE(g_display.init());
    ASSERT_EQ(g_soundDevice.init(), 1);
    clearSoundSlots();
    g_titleScene.soundOn = 1;
    g_titleScene.musicOn = 0;
    g_titleScene.term = 1;
    g_sceneManager.currentSceneId = kBoard;
    g_mouseX = 0;
    g_mouseY = 0;
    g_keyLButton = kKeyIdle;
    host.setTick(1000);
    g_frameTick = host.tickMs();
    // The snapshot an overlay draws over, as the board leaves it.
    g_display.prepareSurface(kSurfaceSnapshot);
  }
  void TearDown() override {
    g_randomEventScene.release();
    g_placeEventScene.release();
    g_shopScene.release();
    clearSoundSlots();
    g_display.releaseAll();
    setRandomState(1);
    HeadlessTest::TearDown();
  }

  // Moves the host's clock and the frame tick by ms.
  void advance(uint32_t ms) {
    host.advance(ms);
    g_frameTick = host.tickMs();
  }

  // The mover is character c, in slot 0 of the turn order.
  static CharacterRecord& makeMover(int c) {
    g_turnOrder[0] = c;
    g_turnSlot = 0;
    return ManData[c];
  }

  // The mouse rests at (x, y); with down, the left button is held from now on.
  void mouse(int x, int y, bool down = false) {
    g_mouseX = x;
    g_mouseY = y;
    if (down) {
      host.pressKey(platform::Key::MouseLeft);
    } else {
      host.releaseKey(platform::Key::MouseLeft);
    }
    host.pumpEvents();
  }

  int soundsPlayed(const std::string& path) {
    int n = 0;
    for (const std::string& t : host.traces()) n += t == "sound " + path;
    return n;
  }

  TempDataRoot root;
};
