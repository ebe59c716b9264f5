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
  // The camera already over the character, at rest.
  static void cameraOver(int character) {
    g_boardCamera.centreCameraOn(character);
    g_boardCamera.scrollColumn = g_boardCamera.targetColumn;
    g_boardCamera.scrollRow = g_boardCamera.targetRow;
    g_boardCamera.scrollX = 64 * g_boardCamera.scrollColumn;
    g_boardCamera.scrollY = 32 * g_boardCamera.scrollRow;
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

// One click does one thing: the click that puts the notice away does not also throw the dice,
// though the board, running again, finds its camera over a human mover.
TEST_F(StoryBoardTest, TheClickThatClosesTheNoticeThrowsNoDice) {
  g_openingState = 2;
  g_termStartState[1] = kFirstTermOpeningRaised;
  g_titleScene.term = 2;
  ASSERT_TRUE(until(g_boardScene.termIntroOpen, 1, 400)) << "the term-2 start";
  // Whatever the turns did before: the mover, human, waits for its throw.
  const int m = moverId();
  ManData[m].S_00 = 1;
  ManData[m].S_03 = 0;
  MS_Play_Next = 0;
  g_diceRolling = g_diceSettled = g_walking = 0;
  g_boardScene.resetMoveState();
  cameraOver(m);
  for (int i = 0; i < 30; ++i) frame();
  g_mouseX = 200;
  g_mouseY = 200;
  click();
  ASSERT_TRUE(until(g_boardScene.termIntroOpen, 0, 200));
  for (int i = 0; i < 20; ++i) {
    frame();
    ASSERT_EQ(g_diceRolling, 0) << "frame " << i;
  }
  EXPECT_EQ(ManData[m].S_03, 0);
  EXPECT_TRUE(g_boardCamera.arrived()) << "a click now would throw";
}

// The notice of a later term, reached from the exam battle of the term before (whose count of
// resting frames ran full long ago), comes as term 1's does: once the zoom-in is complete and
// the camera has rested 15 frames, not over the old board while it zooms in.
TEST_F(StoryBoardTest, TheTermTwoNoticeComesAfterTheZoomInAndTheCamera) {
  g_openingState = 2;
  g_termStartState[1] = kFirstTermOpeningRaised;
  g_termStartDelay = kTermStartDelayFrames;
  g_titleScene.term = 2;
  g_screenZoom.width = 0;  // as the battle's zoom-out left it
  g_screenZoom.height = 0;
  int resting = 0;  // frames in a row at full size with the camera arrived
  for (int i = 0; i < 600 && g_boardScene.termIntroOpen == 0; ++i) {
    frame();
    const bool full = g_screenZoom.width == 640 && g_screenZoom.height == 480;
    resting = full && g_boardCamera.arrived() ? resting + 1 : 0;
  }
  ASSERT_EQ(g_boardScene.termIntroOpen, 1);
  EXPECT_EQ(resting, kTermStartDelayFrames);
  EXPECT_EQ(g_termStartState[2], 1);
}

// A story term's turns wait for its start, whatever the frame time: the mover, a computer with
// the camera already over it, throws nothing before the notice, nor (in term 1) after it until
// the opening conversation is raised; nor is anybody's turn traced before then.
class StoryStartTest : public StoryBoardTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(StoryStartTest, NoTurnStartsBeforeTheTermHasBegun) {
  const uint32_t ms = GetParam();
  auto computerWaiting = [this] {
    const int m = moverId();
    ManData[m].S_00 = 0;
    cameraOver(m);
  };
  auto nothingMoved = [](int slot) {
    return g_diceRolling == 0 && g_walking == 0 && MS_Play_Next == 0 && g_turnSlot == slot;
  };
  frame(false, ms);
  computerWaiting();
  const int slot = g_turnSlot;
  for (int i = 0; i < 400 && g_boardScene.termIntroOpen == 0; ++i) {
    ASSERT_TRUE(nothingMoved(slot)) << "frame " << i;
    frame(false, ms);
  }
  ASSERT_EQ(g_boardScene.termIntroOpen, 1);
  EXPECT_TRUE(nothingMoved(slot));
  // The fresh placement's mover, a computer again, waits through the notice and the frames
  // before the opening conversation.
  computerWaiting();
  for (int i = 0; i < 30; ++i) frame(false, ms);
  click();
  for (int i = 0; i < 400 && g_boardScene.dialogueOpen == 0; ++i) {
    ASSERT_TRUE(nothingMoved(slot)) << "frame " << i;
    frame(false, ms);
  }
  EXPECT_EQ(g_boardScene.dialogueOpen, 1);
  EXPECT_TRUE(nothingMoved(slot));
  for (const std::string& line : host.traces()) {
    if (line == "conversation opening") break;
    EXPECT_NE(line.rfind("turn ", 0), 0u) << "traced before the opening: " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StoryStartTest, testing::Values(16u, 50u, 100u));

}  // namespace
