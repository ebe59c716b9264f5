// The item-use overlay, raised on a human's turn and run through the board: the item's picture
// for more than 4000 ms, then each item's effect on the mover, the remote dice's faces, the
// 200 ms leave step; items with nothing to do close with no effect.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/MenuTestSupport.h"

namespace {

using menutest::Point;

class ItemUseTest : public MenuTest {
 protected:
  // Raises the overlay for item number n as the item menu does.
  void use(int item) {
    BoardScene::takeSnapshot();
    g_itemToUse = item;
    g_boardScene.itemUseOpen = 1;
  }
  // Runs the overlay until its picture is over: the tick of the first frame, and of the frame
  // in which the item's phase began.
  void runPicture(uint32_t* first, uint32_t* over) {
    *first = g_frameTick;
    *over = 0;
    for (int i = 0; i < 400 && g_boardScene.itemUseOpen == 1; ++i) {
      const uint32_t tick = g_frameTick;
      frame();
      if (g_itemUseScene.phase != ItemUsePhase::kPicture || g_itemUseScene.leaving) {
        *over = tick;
        return;
      }
    }
  }
  bool runUntilClosed(int limit = 100) {
    return frameUntil([] { return g_boardScene.itemUseOpen == 0; }, limit);
  }
};

TEST(ItemUsePhases, EveryUsableItemHasItsPhase) {
  EXPECT_EQ(itemUsePhaseOf(1), ItemUsePhase::kDieFace);
  for (int item = 2; item <= 8; ++item) EXPECT_EQ(itemUsePhaseOf(item), item + 1);
  EXPECT_EQ(itemUsePhaseOf(9), ItemUsePhase::kInvisibility);
  for (int item = 10; item <= 17; ++item) EXPECT_EQ(itemUsePhaseOf(item), ItemUsePhase::kNone);
  for (int item = 18; item <= 21; ++item) EXPECT_EQ(itemUsePhaseOf(item), item - 7);
  EXPECT_EQ(itemUsePhaseOf(0), ItemUsePhase::kNone);
}

TEST_F(ItemUseTest, ThePictureShowsMoreThanFourSecondsThenTheItemTakesEffect) {
  writeShortSheet(kHuman, kAnimWalkingInvisible);
  struct Case {
    int item;
    int hpBefore;
    int hpAfter;
    int request;  // the card to place, or 0
  };
  CharacterRecord& m = human();
  const int top = m.maxHp;
  const Case cases[] = {
      {2, 50, 50, 1}, {5, 50, 50, 4}, {8, 50, 50, 7},
      {18, top - 100, top, 0},  // a remedy never heals above the maximum
      {21, 5, 85, 0},
      {9, 50, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    m.hp = c.hpBefore;
    g_itemEffectRequest = 0;
    const int sounds = count("sound Data\\Wav-G\\36.Wav");
    use(c.item);
    uint32_t first = 0;
    uint32_t over = 0;
    runPicture(&first, &over);
    EXPECT_GT(over - first, 4000u);
    EXPECT_LE(over - first, 4016u);
    EXPECT_EQ(count("sound Data\\Wav-G\\36.Wav"), sounds + 1) << "the first frame's sound";
    ASSERT_TRUE(runUntilClosed());
    EXPECT_EQ(m.hp, c.hpAfter);
    EXPECT_EQ(g_itemEffectRequest, c.request);
    EXPECT_EQ(g_itemUseScene.assetsLoaded, 0);
    EXPECT_EQ(g_itemUseScene.phase, ItemUsePhase::kPicture);
    frames(60);  // the sound has died away
  }
  // The invisibility card, the last case.
  EXPECT_EQ(m.keepWalkAnimation, 1);
  EXPECT_EQ(m.invisibleRolls, 3);
  EXPECT_EQ(m.I_24, 3);
  EXPECT_EQ(m.S_01, kAnimWalkingInvisible);
  EXPECT_EQ(m.S_04, 2) << "the board loaded the invisible walking sheet";
}

TEST_F(ItemUseTest, AUseReleasedPartWayLeavesNothingForTheNext) {
  // The overlay let go during its picture (its flag lowered, so the board's hook releases it).
  use(2);
  frames(10);
  ASSERT_EQ(g_itemUseScene.soundPlayed, 1);
  g_boardScene.itemUseOpen = 0;
  frame();
  ASSERT_EQ(g_itemUseScene.assetsLoaded, 0);
  EXPECT_EQ(g_itemUseScene.soundPlayed, 0);
  EXPECT_EQ(g_itemUseScene.item, 0);
  EXPECT_EQ(g_itemUseScene.phase, ItemUsePhase::kPicture);
  frames(60);  // the sound has died away
  // The next use sounds and shows its picture for its whole time.
  const int sounds = count("sound Data\\Wav-G\\36.Wav");
  use(5);
  uint32_t first = 0;
  uint32_t over = 0;
  runPicture(&first, &over);
  EXPECT_GT(over - first, 4000u);
  EXPECT_EQ(count("sound Data\\Wav-G\\36.Wav"), sounds + 1);
  ASSERT_TRUE(runUntilClosed());
  EXPECT_EQ(g_itemEffectRequest, 4);
}

TEST_F(ItemUseTest, TheLeaveStepTakesMoreThan200Ms) {
  use(21);
  frameUntil([] { return g_itemUseScene.leaving == 1; }, 400);
  const uint32_t leaving = g_frameTick - 16;
  ASSERT_TRUE(runUntilClosed());
  const uint32_t closed = g_frameTick - 16;
  EXPECT_GT(closed - leaving, 200u);
  EXPECT_LE(closed - leaving, 232u);
  EXPECT_EQ(g_boardScene.itemUseOpen, 0);
}

TEST_F(ItemUseTest, ItemsWithNothingToDoCloseWithNoEffect) {
  for (int item : {10, 17, 0, 22, -3}) {
    SCOPED_TRACE(item);
    const CharacterRecord before = human();
    use(item);
    ASSERT_TRUE(runUntilClosed(400));
    EXPECT_EQ(std::memcmp(&before, &human(), sizeof before), 0);
    EXPECT_EQ(g_itemEffectRequest, 0);
  }
}

TEST_F(ItemUseTest, ACardWaitingToBePlacedGoesBackWhenAnotherTakesItsPlace) {
  human().itemCount[ItemId::kEarthDragon].count = 0;
  g_itemEffectRequest = CardKind::kEarthDragon;
  use(ItemId::kBomb - 42);
  ASSERT_TRUE(runUntilClosed(400));
  EXPECT_EQ(g_itemEffectRequest, CardKind::kBomb);
  EXPECT_EQ(human().itemCount[ItemId::kEarthDragon].count, 1);
}

TEST_F(ItemUseTest, TheRemoteDiceWaitsForAFaceAndTheNextThrowShowsIt) {
  use(1);
  frames(300);  // the picture, then nearly five seconds more: no time limit
  ASSERT_EQ(g_itemUseScene.phase, ItemUsePhase::kDieFace);
  ASSERT_EQ(g_boardScene.itemUseOpen, 1);
  const Point face4{104 + 72 * 3 + 36, 311 + 36};
  mouseAt(face4);
  frame();
  EXPECT_EQ(human().fixedDiceValue, 0);
  down(platform::Key::MouseLeft);
  const uint32_t pressed = g_frameTick;
  frame();  // the overlay polls the button itself: the press sets the value at once
  up(platform::Key::MouseLeft);
  EXPECT_EQ(human().fixedDiceValue, 4);
  EXPECT_EQ(g_itemUseScene.leaving, 0);
  ASSERT_TRUE(frameUntil([] { return g_itemUseScene.leaving == 1; }, 60));
  EXPECT_GT(g_frameTick - 16 - pressed, 500u);
  EXPECT_LE(g_frameTick - 16 - pressed, 516u);
  ASSERT_TRUE(runUntilClosed());

  // The human throws, once the camera rests on it: the dice shows 4.
  mouseAt({200, 200});
  for (int tries = 0; tries < 100 && g_diceRolling == 0; ++tries) {
    frames(10);
    down(platform::Key::MouseLeft);
    frame();
    up(platform::Key::MouseLeft);
    frame();
  }
  ASSERT_TRUE(frameUntil([] { return g_diceSettled == 1; }, 500));
  EXPECT_EQ(g_diceValue, 4);
  EXPECT_EQ(human().fixedDiceValue, 0) << "for one throw";
}

}  // namespace
