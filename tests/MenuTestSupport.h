// The board loaded with its maps, sounds and the menus' pictures, a human mover, the zoom
// complete, and the mouse and keys driven through the headless host: for the command bar's
// menus, item use and the board cards, run frame by frame through the board itself.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <string>

#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/KeyInput.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SoundDevice.h"
#include "game/BoardCardScene.h"
#include "game/ItemTable.h"
#include "places/EquipMenu.h"
#include "places/ItemMenu.h"
#include "places/ItemUseScene.h"
#include "places/StatusMenu.h"
#include "places/SystemMenu.h"
#include "tests/BoardTestSupport.h"
#include "tests/PlacesTestSupport.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MenusKit.h"
#include "tools/datakit/SoundKit.h"
#include "tools/datakit/SpriteWriter.h"

namespace menutest {

struct Point {
  int x;
  int y;
};

// The command bar's four buttons.
constexpr Point kCommandButton[4] = {{470, 235}, {514, 235}, {557, 235}, {600, 235}};
// The item and equipment menus: the arrows and rows 1-5.
constexpr Point kScrollUp{320, 67};
constexpr Point kScrollDown{320, 274};
constexpr Point kRow[5] = {{268, 100}, {268, 136}, {268, 172}, {268, 208}, {268, 244}};
constexpr Point kNowhere{20, 460};

}  // namespace menutest

class MenuTest : public BoardTest {
 protected:
  static constexpr int kHuman = 1;

  void SetUp() override {
    BoardTest::SetUp();
    resetPlayState();
    ASSERT_EQ(datakit::writeBoardMaps(root.path().string()), "");
    ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
    ASSERT_EQ(datakit::writeMenuPictures(root.path().string()), "");
    datapath::clearCache();
    ASSERT_EQ(g_soundDevice.init(), 1);
    g_display.prepareSurface(kSurfaceSnapshot);
    g_titleScene.gameMode = kFreeMode;
    g_titleScene.term = 1;
    g_titleScene.gameSpeed = 1;
    g_titleScene.musicOn = 0;
    g_titleScene.soundOn = 1;
    BoardScene& b = g_boardScene;
    b.openMenu = kBoardMenuNone;
    b.thunderEffectActive = 0;
    b.musicChoice = b.musicChosen = 0;
    g_itemMenu.listOffset = 0;
    g_equipMenu.listOffset = 0;
    g_systemMenu.saveMessageShown = g_systemMenu.savedSlot = g_systemMenu.saveFailed = 0;
    for (int* key : {&g_keyLButton, &g_keyRButton, &g_keyEscape}) *key = kKeyIdle;
    g_sceneManager.currentSceneId = kBoard;
    frame();  // the board loads its pictures, map and sounds, and places the characters
    g_screenZoom.width = 640;
    g_screenZoom.height = 480;
    // The human's own slot of the term's turn order (a save holds each character once).
    for (int slot = 0; slot < kTurnSlotCount; ++slot) {
      if (g_turnOrder[slot] == kHuman) g_turnSlot = slot;
    }
    ASSERT_EQ(moverId(), kHuman);
    ManData[kHuman].S_00 = 1;
    mouseAt(menutest::kNowhere);
  }
  void TearDown() override {
    g_statusMenu.release();
    g_itemMenu.release();
    g_equipMenu.release();
    g_systemMenu.release();
    g_itemUseScene.release();
    g_boardCardScene.release();
    // What these tests changed goes back as a fresh run has it, for the tests that follow.
    g_cdAudio.close();
    BoardScene& b = g_boardScene;
    b.openMenu = kBoardMenuNone;
    b.thunderEffectActive = 0;
    b.musicChoice = b.musicChosen = 0;
    b.timers.resetAll();
    resetPlayState();
    g_titleScene.gameMode = kStoryMode;
    g_titleScene.term = 1;
    g_titleScene.gameSpeed = 1;
    g_titleScene.musicOn = 1;
    g_titleScene.soundOn = 1;
    for (int* key : {&g_keyLButton, &g_keyRButton, &g_keyEscape}) *key = kKeyIdle;
    BoardTest::TearDown();
  }

  // One board frame, then the clock moves on.
  void frame(uint32_t ms = 16) {
    g_boardScene.update(g_titleScene.term);
    advance(ms);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until the condition holds (at most limit frames); true when it did.
  template <class F>
  bool frameUntil(F done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) frame();
    return done();
  }
  void pump() {
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
  }
  void mouseAt(menutest::Point p) {
    host.moveMouse(p.x, p.y);
    pump();
  }
  void down(platform::Key k) {
    host.pressKey(k);
    pump();
  }
  void up(platform::Key k) {
    host.releaseKey(k);
    pump();
  }
  // The mouse rests on the point for a frame, then the left button is down for one frame and
  // up again: the menu polls the press at the end of that frame and acts on it in the next.
  void clickAt(menutest::Point p) {
    mouseAt(p);
    frame();
    down(platform::Key::MouseLeft);
    frame();
    up(platform::Key::MouseLeft);
  }
  // A click, then frames until its 250 ms have passed and it acted.
  void clickAndWait(menutest::Point p) {
    clickAt(p);
    frames(20);
  }
  // Opens menu 1-4 from the command bar.
  void openMenu(int menu) {
    clickAt(menutest::kCommandButton[menu - 1]);
    ASSERT_TRUE(frameUntil([&] { return g_boardScene.openMenu == menu; }, 40));
    frame();  // the menu's first frame
    mouseAt(menutest::kNowhere);
  }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(host.traces().begin(), host.traces().end(), line));
  }
  int clicks() const { return count("sound Data\\Wav-G\\02.Wav"); }

  CharacterRecord& human() { return ManData[kHuman]; }
  // A sheet of character c in state s with two frames per facing (the kit's have four), so that
  // S_04 tells which sheet the board loaded last.
  void writeShortSheet(int c, int s) {
    datakit::SpriteFrameData figure;
    figure.width = figure.height = 8;
    figure.palette[1] = datakit::Rgb{200, 40, 40};
    figure.indexes.assign(64, 1);
    char path[32];
    std::snprintf(path, sizeof path, "Data\\08-001\\%02d-%02d.Zy", c, s);
    ASSERT_EQ(datakit::writeSpriteFile(root.path().string(), path,
                                       std::vector<datakit::SpriteFrameData>(8, figure),
                                       datakit::SpriteKind::kRle),
              "");
    datapath::clearCache();
  }
  // The human owns exactly these items (ids 43-63), counts 1 unless given.
  void ownItems(std::initializer_list<std::pair<int, int>> items) {
    for (int id = ItemId::kRemoteDice; id < ItemId::kCount; ++id) human().itemCount[id].count = 0;
    for (const auto& [id, n] : items) human().itemCount[id].count = static_cast<uint8_t>(n);
  }
};
