// The board with the real notice, conversation and exam introduction: a story term opens with
// its notice, the opening conversation follows the click that puts it away, a meeting's battle
// waits for the meeting's conversation, and the exam introduction's last click sets up the exam
// battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleScene.h"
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

// The click on the introduction's last page asks for the exam, and the board sets the exam
// battle up in that same frame; the introduction's 2000 ms of board picture follow, then the
// board's own leaving step to the battle.
TEST_F(StoryBoardTest, TheExamIntroductionsLastClickSetsUpTheExamBattleInTheSameFrame) {
  g_openingState = 2;
  g_termStartState[1] = 6;
  const int32_t progress[4] = {9, 3, 2, 4};
  std::copy(progress, progress + 4, g_storyProgress);
  g_boardScene.takeSnapshot();
  g_boardScene.examIntroOpen = 1;
  frame();
  EXPECT_TRUE(traced("exam introduction 1"));
  const ExamReveal& reveal = g_examScene.reveals[0];
  int pages = 0;
  while (!g_examScene.leaving && pages < 10) {
    for (int i = 0; i < 40 && reveal.complete == 0; ++i) frame(false, 60);
    frame();
    frame(true);
    ++pages;
    if (!g_examScene.leaving) {
      EXPECT_EQ(g_boardScene.nextSceneId, 0);
    }
    frame();
  }
  EXPECT_EQ(pages, 6);
  EXPECT_EQ(g_boardScene.nextSceneId, kBattle) << "set up in the frame of the last click";
  EXPECT_EQ(g_examPending, 0);
  EXPECT_EQ(g_roundLimit, kExamRoundLimit);
  EXPECT_EQ(g_battleScene.leftFighter, kExaminer[0]);
  EXPECT_EQ(g_storyProgress[0], 9);
  for (int entry = 1; entry <= 3; ++entry) EXPECT_EQ(g_storyProgress[entry], 1);
  // The pause began in the frame after the click's.
  int frames = 0;
  while (g_boardScene.examIntroOpen && frames < 300) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 126) << "the first 16 ms frame more than 2000 ms into the pause";
  EXPECT_EQ(g_examScene.assetsLoaded, 0);
  for (int i = 0; i < 100 && g_sceneManager.currentSceneId == kBoard; ++i) frame();
  EXPECT_EQ(g_sceneManager.currentSceneId, kBattle);
}

}  // namespace
