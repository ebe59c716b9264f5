// The board with the real notice and conversation: a story term opens with its notice, the
// opening conversation follows the click that puts it away, and a meeting's battle waits for
// the meeting's conversation.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "story/ConversationChoice.h"
#include "tests/BoardTestSupport.h"
#include "tests/OverlayTestSupport.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/PlacesKit.h"
#include "tools/datakit/SoundKit.h"

namespace {

class StoryBoardTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_EQ(datakit::writeBoardMaps(root.path().string()), "");
    ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
    ASSERT_TRUE(datakit::writeNoticeKit(root.path().string()));
    // The turns go on between the conversations: place events and random events show too.
    ASSERT_TRUE(datakit::writePlacesKit(root.path().string()));
    resetCharacterRecords();
    resetGameProgress();
    overlaytest::putOverlaysAway();
    g_titleScene.gameMode = kStoryMode;
    g_titleScene.term = 1;
    g_titleScene.musicOn = 0;
    g_titleScene.soundOn = 1;
    ManData[CharacterId::kStoryHero].S_00 = 1;
    g_sceneManager.currentSceneId = kBoard;
    g_screenZoom.width = 640;
    g_screenZoom.height = 480;
    g_keyLButton = kKeyIdle;
  }
  void TearDown() override {
    overlaytest::putOverlaysAway();
    BoardTest::TearDown();
  }
  void frame(bool down = false, uint32_t ms = 16) {
    if (down) {
      host.pressKey(platform::Key::MouseLeft);
    } else {
      host.releaseKey(platform::Key::MouseLeft);
    }
    host.pumpEvents();
    g_display.clearBackBuffer(0, 0, 0);
    g_boardScene.update(g_titleScene.term);
    advance(ms);
  }
  // Frames until the flag is up (or down), at most limit; false when it never came.
  bool until(const int& flag, int value, int limit) {
    for (int i = 0; i < limit && flag != value; ++i) frame();
    return flag == value;
  }
  void click() {
    frame(true);
    frame();
    frame(false, 500);
  }
  bool traced(const std::string& line) const {
    const auto& t = host.traces();
    return std::find(t.begin(), t.end(), line) != t.end();
  }
};

TEST_F(StoryBoardTest, ATermOpensWithItsNoticeThenTheOpeningPlaysPageByPage) {
  ASSERT_TRUE(until(g_boardScene.termIntroOpen, 1, 300)) << "the story term starts";
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(traced("term notice 1"));
  EXPECT_EQ(g_boardScene.termIntroOpen, 1) << "the notice waits for a click";
  click();
  ASSERT_TRUE(until(g_boardScene.termIntroOpen, 0, 200));
  // A few free frames of the board, then the opening (after whatever else the turns raised
  // meanwhile, a random event for one, has been clicked away).
  for (int i = 0; i < 20 && !g_boardScene.dialogueOpen; ++i) {
    if (!until(g_boardScene.dialogueOpen, 1, 10)) click();
  }
  ASSERT_EQ(g_boardScene.dialogueOpen, 1);
  EXPECT_EQ(g_termStartState[1], 6);
  frame();
  EXPECT_TRUE(traced("conversation opening"));
  int pages = 0;
  while (!g_dialogueScene.leaving && pages < 30) {
    click();
    ++pages;
  }
  EXPECT_EQ(pages, 20);
  ASSERT_TRUE(until(g_boardScene.dialogueOpen, 0, 200));
  EXPECT_EQ(g_openingState, 2);
  EXPECT_EQ(g_dialogueScene.assetsLoaded, 0);
}

// The board leaves for a meeting's battle only once the meeting's conversation is over.
TEST_F(StoryBoardTest, AMeetingsBattleWaitsForItsConversation) {
  g_openingState = 2;
  g_termStartState[1] = 6;
  g_encounterLeft = CharacterId::kStoryHero;
  g_encounterRight = 5;
  g_boardScene.takeSnapshot();
  g_boardScene.dialogueOpen = 1;
  g_boardScene.nextSceneId = kBattle;
  frame();
  EXPECT_EQ(g_conversationKind, ManData[3].weaponKind == ManData[5].weaponKind ? kSameWeaponKind
                                                                              : kRivals);
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard) << "the conversation waits for its clicks";
  click();
  click();
  ASSERT_TRUE(until(g_boardScene.dialogueOpen, 0, 200));
  EXPECT_EQ(g_boardScene.nextSceneId, kBattle);
  for (int i = 0; i < 100 && g_sceneManager.currentSceneId == kBoard; ++i) frame();
  EXPECT_EQ(g_sceneManager.currentSceneId, kBattle) << "then the board's leaving step";
}

}  // namespace
