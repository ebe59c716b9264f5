// The command panels, the two lists and the battle items, played with clicks: each button acts
// a quarter second after its press and only on its side's turn; the special-move list shows the
// learned moves and the item list one row per kind owned; an item shows for 2000 ms with its
// sound, then acts and passes the turn; the effects of the twelve items on the records and the
// bars; and the presses that must not act (a second one within 250 ms, a stale one, one after
// the last round).
#include <gtest/gtest.h>

#include <string>

#include "battle/AttackSequence.h"
#include "battle/BattleItemCards.h"
#include "game/ItemTable.h"
#include "game/MenuList.h"
#include "tests/BattleTestSupport.h"

namespace {

using Key = platform::Key;

int itemsOwned(int fighter) {
  int n = 0;
  for (const ItemCount& slot : ManData[fighter].itemCount) n += slot.count;
  return n;
}

class PanelTest : public BattleTest {
 protected:
  // Two players: player 2 on the left, player 1 (sword) on the right; the opening over, the
  // bars standing, the right side to act.
  void SetUp() override {
    BattleTest::SetUp();
    meeting(2, 1, kPlayerControl);
    for (int c : {1, 2}) ManData[c].maxHp = ManData[c].hp = 900;
    openFight();
    frame();
    ASSERT_TRUE(g_battleScene.sideMayAct(kRightSide));
  }

  int soundsPlayed(const std::string& path) {
    int n = 0;
    for (const std::string& t : host.traces()) n += t == "sound " + path;
    return n;
  }
};

TEST_F(PanelTest, EachButtonActsAQuarterSecondAfterItsPressAndOnlyOnItsSidesTurn) {
  BattleScene& b = g_battleScene;
  struct Case {
    const char* what;
    int side;
    Point button;
    int command;
    bool attacks;
  };
  const Case cases[] = {
      {"right items", kRightSide, kRightItems, BattleCommand::kItemList, false},
      {"right specials", kRightSide, kRightSpecials, BattleCommand::kSpecialList, false},
      {"right attack", kRightSide, kRightAttack, BattleCommand::kBasicAttack, true},
      {"left items", kLeftSide, kLeftItems, BattleCommand::kItemList, false},
      {"left specials", kLeftSide, kLeftSpecials, BattleCommand::kSpecialList, false},
      {"left attack", kLeftSide, kLeftAttack, BattleCommand::kBasicAttack, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.turn = c.side;
    b.leftCommand = b.rightCommand = BattleCommand::kNone;
    b.leftMoveLevel = b.rightMoveLevel = 4;
    int& command = c.side == kLeftSide ? b.leftCommand : b.rightCommand;
    // The other side's panel is not there: a click on it does nothing.
    clickFrame(c.side == kLeftSide ? kRightPass : kLeftPass);
    for (int n = 0; n < 20; ++n) frame();
    EXPECT_EQ(b.turn, c.side);
    EXPECT_EQ(b.buttonFeedback.pressing, nullptr);
    // The press shows for 250 ms, then acts.
    const uint32_t pressed = host.tickMs();
    clickFrame(c.button);
    while (host.tickMs() - pressed <= 250) {
      EXPECT_EQ(command, BattleCommand::kNone) << host.tickMs() - pressed;
      frame();
    }
    frame();
    EXPECT_EQ(command, c.command);
    if (c.attacks) {
      EXPECT_EQ(c.side == kLeftSide ? b.leftAttackRunning : b.rightAttackRunning, 1);
      EXPECT_EQ(c.side == kLeftSide ? b.leftMoveLevel : b.rightMoveLevel, 1);
      b.leftAttackRunning = b.rightAttackRunning = 0;
      b.sequences[attackMemberFor(c.side, false, c.side == kLeftSide ? b.leftWeaponKind
                                                                      : b.rightWeaponKind)] =
          AttackSequenceState{};
    }
  }
  // A list button works while the other list is open: it switches.
  b.turn = kRightSide;
  b.rightCommand = BattleCommand::kSpecialList;
  click(kRightItems);
  EXPECT_EQ(b.rightCommand, BattleCommand::kItemList);
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\02.Wav"), 7) << "one click sound per press";
}

TEST_F(PanelTest, PassingHandsTheTurnOverAndOnlyTheLeftSidesPassCountsARound) {
  BattleScene& b = g_battleScene;
  b.leftCommand = BattleCommand::kSpecialList;
  click(kRightPass);
  EXPECT_EQ(b.turn, kLeftSide);
  EXPECT_EQ(b.rightCommand, BattleCommand::kPass);
  EXPECT_EQ(b.leftCommand, BattleCommand::kNone);
  EXPECT_EQ(b.roundCount, 0);
  b.computerChose = 1;
  click(kLeftPass);
  EXPECT_EQ(b.turn, kRightSide);
  EXPECT_EQ(b.leftCommand, BattleCommand::kPass);
  EXPECT_EQ(b.rightCommand, BattleCommand::kNone);
  EXPECT_EQ(b.roundCount, 1);
  EXPECT_EQ(b.computerChose, 0);
}

TEST_F(PanelTest, TheSpecialListShowsTheLearnedMovesOfTheKindAndARowStartsItsMove) {
  BattleScene& b = g_battleScene;
  // Player 1 fights with the sword and has learned its first three moves (and a fist move).
  for (int level = 1; level <= 3; ++level) ManData[1].specialMoves[level - 1] = WeaponKind::kSword;
  ManData[1].specialMoves[6] = WeaponKind::kFist;
  click(kRightSpecials);
  ASSERT_EQ(b.rightCommand, BattleCommand::kSpecialList);
  EXPECT_EQ(b.rightSpecialCount, 3);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(g_specialMoveList[j].id, j);
    EXPECT_EQ(g_specialMoveList[j].normal, 3 * j + 1);
    EXPECT_EQ(g_specialMoveList[j].pressed, 3 * j + 3);
  }
  EXPECT_TRUE(g_specialMoveList[3].empty());
  // A row without a move cannot be pressed; the arrows do not scroll a list of six or fewer.
  click(listRow(5));
  click(kScrollForward);
  EXPECT_EQ(b.rightSpecialScroll, 0);
  EXPECT_EQ(b.rightSpecialRunning, 0);
  click(listRow(2));
  EXPECT_EQ(b.rightSpecialRunning, 1);
  EXPECT_EQ(b.rightMoveLevel, 2);
}

TEST_F(PanelTest, TheItemListHasOneRowPerKindOwnedAndARowPutsTheItemInUseAtOnce) {
  BattleScene& b = g_battleScene;
  // Player 1 owns two anger cards, a medicine box and two pills (and items of the board).
  click(kRightItems);
  ASSERT_EQ(b.rightCommand, BattleCommand::kItemList);
  ASSERT_EQ(b.rightItemCount, 3);
  const int ids[3] = {ItemId::kAngerCard1, ItemId::kMedicineBox, ItemId::kPill};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(g_menuList[r].id, ids[r]);
    EXPECT_EQ(g_menuList[r].kind, ItemKind::kItem);
    EXPECT_EQ(g_menuList[r].normal, 3 * (ids[r] - 52) + 1);
  }
  EXPECT_TRUE(g_menuList[3].empty());
  click(listRow(1));
  EXPECT_EQ(b.rightItem, ItemId::kAngerCard1);
  EXPECT_EQ(ManData[1].itemCount[ItemId::kAngerCard1].count, 1) << "taken at once";
  EXPECT_EQ(b.rightCommand, BattleCommand::kNone) << "the list closed";
  // The card shows, acts and passes the turn; on the next turn the row is still there.
  for (int n = 0; n < 200 && b.rightItem != 0; ++n) frame();
  b.turn = kRightSide;
  b.leftAngerBarPending = b.rightAngerBarPending = 0;
  click(kRightItems);
  EXPECT_EQ(b.rightItemCount, 3);
  EXPECT_EQ(g_menuList[0].id, ItemId::kAngerCard1);
}

TEST_F(PanelTest, AScrolledItemListShowsTheEntriesFromItsOffset) {
  BattleScene& b = g_battleScene;
  // Kept from an earlier battle: scrolled to 3 with three kinds owned, no row shows.
  b.rightItemScroll = 3;
  click(kRightItems);
  click(listRow(1));
  EXPECT_EQ(b.rightItem, 0);
  EXPECT_EQ(b.rightItemScroll, 3) << "the forward arrow stops at count - 6";
  click(kScrollBack);
  EXPECT_EQ(b.rightItemScroll, 2);
  click(listRow(1));
  EXPECT_EQ(b.rightItem, ItemId::kPill) << "row 1 shows entry 3";
  // With all twelve kinds the list scrolls forward to 6 and no further.
  for (int n = 0; n < 200 && b.rightItem != 0; ++n) frame();
  b.turn = kRightSide;
  b.rightHpBarPending = 0;
  b.rightCommand = BattleCommand::kItemList;
  for (int id = 52; id <= 63; ++id) ManData[1].itemCount[id].count = 1;
  b.rightItemScroll = 0;
  for (int n = 0; n < 8; ++n) click(kScrollForward);
  EXPECT_EQ(b.rightItemScroll, 6);
  click(listRow(6));
  EXPECT_EQ(b.rightItem, 63);
}

TEST_F(PanelTest, AnItemShowsTwoSecondsWithItsSoundOnceThenActsAndPassesTheTurn) {
  BattleScene& b = g_battleScene;
  for (int side : {kRightSide, kLeftSide}) {
    SCOPED_TRACE(side);
    b.turn = side;
    b.computerChose = 1;
    const int rounds = b.roundCount;
    CharacterRecord& own = ManData[side == kLeftSide ? 2 : 1];
    own.hp = 100;
    int& item = side == kLeftSide ? b.leftItem : b.rightItem;
    item = ItemId::kRedHeartCard;
    const int soundsBefore = soundsPlayed("Data\\Wav-G\\24.Wav");
    frame();
    const uint32_t shown = g_frameTick;
    while (g_frameTick - shown <= 2000) {
      ASSERT_EQ(item, ItemId::kRedHeartCard) << g_frameTick - shown;
      EXPECT_EQ(own.hp, 100);
      frame();
    }
    EXPECT_EQ(item, 0) << "the first frame past 2000 ms";
    EXPECT_EQ(own.hp, 600);
    EXPECT_EQ(soundsPlayed("Data\\Wav-G\\24.Wav") - soundsBefore, 1);
    EXPECT_EQ(b.turn, side == kLeftSide ? kRightSide : kLeftSide);
    EXPECT_EQ(b.leftCommand, BattleCommand::kNone);
    EXPECT_EQ(b.rightCommand, BattleCommand::kNone);
    EXPECT_EQ(b.roundCount - rounds, side == kLeftSide ? 1 : 0);
    EXPECT_EQ(b.computerChose, side == kLeftSide ? 0 : 1);
    b.leftHpBarPending = b.rightHpBarPending = 0;
  }
  // With the sound off no item sound is loaded.
  g_titleScene.soundOn = 0;
  b.turn = kRightSide;
  b.rightItem = ItemId::kDodgeCard;
  for (int n = 0; n < 200 && b.rightItem != 0; ++n) frame();
  EXPECT_EQ(b.rightItem, 0);
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\14.Wav"), 0);
}

TEST_F(PanelTest, TheTwelveItemsChangeTheRecordsAndTheirBars) {
  struct Case {
    int item;
    int32_t ownAnger, ownHp, opponentAnger, opponentHp;  // before, of 100 anger and 900 hp
    int32_t ownAngerAfter, ownHpAfter, opponentAngerAfter, opponentHpAfter;
    int ownAngerPending, ownHpPending, opponentAngerPending, opponentHpPending;
  };
  // The shown bars stand at the records' percentages before; own hp 100 of 900 shows 11.
  const Case cases[] = {
      {52, 0, 100, 50, 900, 10, 100, 50, 900, 10, 0, 0, 0},
      {53, 100, 100, 50, 900, 100, 100, 50, 900, 0, 0, 0, 0},  // at full anger
      {54, 50, 100, 50, 900, 100, 100, 50, 900, 50, 0, 0, 0},
      {55, 50, 100, 10, 900, 50, 100, 0, 900, 0, 0, -30, 0},  // the bar moves the whole 30
      {56, 50, 100, 50, 900, 50, 100, 50, 900, 0, 0, 0, 0},
      {57, 50, 100, 50, 900, 50, 100, 50, 900, 0, 0, 0, 0},
      {58, 50, 100, 50, 900, 50, 600, 50, 900, 0, 55, 0, 0},
      {59, 50, 100, 50, 150, 50, 100, 50, 0, 0, 0, 0, -22},  // 150 hp: none left
      {60, 50, 100, 50, 900, 50, 900, 50, 900, 0, 89, 0, 0},  // at most maxHp
      {61, 50, 100, 50, 900, 50, 600, 50, 900, 0, 55, 0, 0},
      {62, 50, 100, 50, 900, 50, 300, 50, 900, 0, 22, 0, 0},
      {63, 50, 100, 50, 900, 50, 180, 50, 900, 0, 9, 0, 0},
  };
  BattleScene& b = g_battleScene;
  for (int side : {kLeftSide, kRightSide}) {
    const bool left = side == kLeftSide;
    CharacterRecord& own = ManData[left ? 2 : 1];
    CharacterRecord& opponent = ManData[left ? 1 : 2];
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "item " << c.item << (left ? " left" : " right"));
      own.maxAnger = opponent.maxAnger = 100;
      own.maxHp = opponent.maxHp = 900;
      own.anger = c.ownAnger;
      own.hp = c.ownHp;
      opponent.anger = c.opponentAnger;
      opponent.hp = c.opponentHp;
      (left ? b.leftAngerBar : b.rightAngerBar) = c.ownAnger;
      (left ? b.leftHpBar : b.rightHpBar) = c.ownHp * 100 / 900;
      (left ? b.rightAngerBar : b.leftAngerBar) = c.opponentAnger;
      (left ? b.rightHpBar : b.leftHpBar) = c.opponentHp * 100 / 900;
      b.leftAngerBarPending = b.rightAngerBarPending = b.leftHpBarPending = b.rightHpBarPending = 0;
      b.applyItemEffect(side, c.item);
      EXPECT_EQ(own.anger, c.ownAngerAfter);
      EXPECT_EQ(own.hp, c.ownHpAfter);
      EXPECT_EQ(opponent.anger, c.opponentAngerAfter);
      EXPECT_EQ(opponent.hp, c.opponentHpAfter);
      EXPECT_EQ(left ? b.leftAngerBarPending : b.rightAngerBarPending, c.ownAngerPending);
      EXPECT_EQ(left ? b.leftHpBarPending : b.rightHpBarPending, c.ownHpPending);
      EXPECT_EQ(left ? b.rightAngerBarPending : b.leftAngerBarPending, c.opponentAngerPending);
      EXPECT_EQ(left ? b.rightHpBarPending : b.leftHpBarPending, c.opponentHpPending);
    }
  }
  // A maximum of 0 becomes 1 in the record before the bar's change is taken from it.
  ManData[2].maxHp = 0;
  ManData[2].hp = 500;
  b.applyItemEffect(kRightSide, ItemId::kBlackHeartCard);
  EXPECT_EQ(ManData[2].maxHp, 1);
  EXPECT_EQ(ManData[2].hp, 300);
  EXPECT_EQ(b.leftHpBarPending, -20000);
}

TEST_F(PanelTest, ABlackHeartThatTakesTheLastHitPointsEndsTheBattleByKnockOut) {
  BattleScene& b = g_battleScene;
  ManData[2].hp = 150;
  b.rightItem = ItemId::kBlackHeartCard;
  for (int n = 0; n < 200 && b.rightItem != 0; ++n) frame();
  EXPECT_EQ(b.leftKnockedOut, 1);
  EXPECT_EQ(b.roundCount, g_roundLimit);
}

TEST_F(PanelTest, ASecondPressWithinAQuarterSecondDoesNotAct) {
  BattleScene& b = g_battleScene;
  // Pass, and at once attack: the pass acts alone, and nothing is carried into the next turn.
  clickFrame(kRightPass);
  for (int n = 0; n < 3; ++n) frame();
  clickFrame(kRightAttack);
  for (int n = 0; n < 30; ++n) frame();
  EXPECT_EQ(b.turn, kLeftSide);
  EXPECT_EQ(b.rightAttackRunning, 0);
  EXPECT_EQ(b.buttonFeedback.pressing, nullptr);
  for (const UiButton& button : b.rightCommandButtons) {
    EXPECT_EQ(button.pressState, ButtonPressState::kIdle);
  }
  b.turn = kRightSide;
  for (int n = 0; n < 30; ++n) frame();
  EXPECT_EQ(b.rightAttackRunning, 0) << "the next turn starts nothing by itself";
}

TEST_F(PanelTest, APressIsDroppedWhenTheGateClosesAndAStaleOneNeverActs) {
  BattleScene& b = g_battleScene;
  // A bar starts to move while the press shows: it does not act later.
  clickFrame(kRightAttack);
  b.leftHpBarPending = -5;
  for (int n = 0; n < 40; ++n) frame();
  EXPECT_EQ(b.rightAttackRunning, 0);
  EXPECT_EQ(b.turn, kRightSide);
  // A press left in the state word while the button was not polled (the bars moving) is not a
  // click once the bars have settled.
  b.rightHpBarPending = -10;
  g_mouseX = kRightPass.x;
  g_mouseY = kRightPass.y;
  g_keyLButton = kKeyPressed;
  for (int n = 0; n < 60; ++n) frame();
  EXPECT_EQ(b.turn, kRightSide);
  EXPECT_EQ(b.rightCommand, BattleCommand::kNone);
}

TEST_F(PanelTest, AListClosedWhileARowShowsItsPressLeavesTheSidesButtonsWorking) {
  BattleScene& b = g_battleScene;
  for (int c : {1, 2}) {
    ManData[c].itemCount[ItemId::kPill].count = 2;
    ManData[c].specialMoves[6 * (ManData[c].weaponKind - 1)] = ManData[c].weaponKind;
  }
  struct Case {
    const char* what;
    int side;
    bool items;
    Key closing;
  };
  const Case cases[] = {
      {"right items, Escape", kRightSide, true, Key::Escape},
      {"right items, right button", kRightSide, true, Key::MouseRight},
      {"right specials, Escape", kRightSide, false, Key::Escape},
      {"right specials, right button", kRightSide, false, Key::MouseRight},
      {"left items, Escape", kLeftSide, true, Key::Escape},
      {"left items, right button", kLeftSide, true, Key::MouseRight},
      {"left specials, Escape", kLeftSide, false, Key::Escape},
      {"left specials, right button", kLeftSide, false, Key::MouseRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool left = c.side == kLeftSide;
    const int fighter = left ? 2 : 1;
    int& command = left ? b.leftCommand : b.rightCommand;
    const int owned = itemsOwned(fighter);
    const Point listButton =
        left ? (c.items ? kLeftItems : kLeftSpecials) : (c.items ? kRightItems : kRightSpecials);
    // A row pressed, and the list closed 100 ms later, before the row acts.
    auto cutShort = [&] {
      click(listButton);
      ASSERT_EQ(command, c.items ? BattleCommand::kItemList : BattleCommand::kSpecialList);
      clickFrame(listRow(1));
      for (int n = 0; n < 5; ++n) frame(20);
      holdKeys({c.closing});
      frame();
      releaseKeys({c.closing});
      for (int n = 0; n < 30; ++n) frame();
      ASSERT_EQ(command, BattleCommand::kNone);
      EXPECT_EQ(itemsOwned(fighter), owned) << "the row did not act";
      EXPECT_EQ(left ? b.leftItem : b.rightItem, 0);
      EXPECT_EQ(left ? b.leftSpecialRunning : b.rightSpecialRunning, 0);
    };
    b.turn = c.side;
    b.roundCount = 0;
    cutShort();
    // The side passes.
    click(left ? kLeftPass : kRightPass);
    EXPECT_EQ(b.turn, left ? kRightSide : kLeftSide) << "the pass acted";
    // And, after another cut-short press, attacks; the list opened again does not act by itself.
    b.turn = c.side;
    b.leftCommand = b.rightCommand = BattleCommand::kNone;
    cutShort();
    click(listButton);
    for (int n = 0; n < 30; ++n) frame();
    EXPECT_EQ(itemsOwned(fighter), owned);
    EXPECT_EQ(left ? b.leftSpecialRunning : b.rightSpecialRunning, 0);
    click(left ? kLeftAttack : kRightAttack);
    EXPECT_EQ(left ? b.leftAttackRunning : b.rightAttackRunning, 1) << "the attack acted";
    b.leftAttackRunning = b.rightAttackRunning = 0;
    b.sequences[attackMemberFor(c.side, false, left ? b.leftWeaponKind : b.rightWeaponKind)] =
        AttackSequenceState{};
    b.leftCommand = b.rightCommand = BattleCommand::kNone;
  }
}

TEST_F(PanelTest, AClickWhileTheBarsMoveIsSpentAndTheHoverSoundPlaysOnce) {
  BattleScene& b = g_battleScene;
  const int hoversBefore = soundsPlayed("Data\\Wav-G\\08.Wav");
  const int clicksBefore = soundsPlayed("Data\\Wav-G\\02.Wav");
  // The pointer rests on the special-move button while the bars move; a click there comes and
  // goes in one frame, the button not read as pressed until the bars stand.
  b.rightHpBarPending = -40;
  g_mouseX = kRightSpecials.x;
  g_mouseY = kRightSpecials.y;
  for (int n = 0; n < 10; ++n) frame();
  holdKeys({Key::MouseLeft});
  releaseKeys({Key::MouseLeft});
  for (int n = 0; n < 80; ++n) frame();
  ASSERT_EQ(b.rightHpBarPending, 0);
  EXPECT_EQ(b.rightCommand, BattleCommand::kNone) << "no list";
  EXPECT_EQ(b.turn, kRightSide);
  EXPECT_EQ(b.buttonFeedback.pressing, nullptr);
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\02.Wav"), clicksBefore) << "no press";
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\08.Wav") - hoversBefore, 1) << "one hover sound";
  // The same pointer, the bars standing: a click opens the list, still with no hover sound.
  click(kRightSpecials);
  EXPECT_EQ(b.rightCommand, BattleCommand::kSpecialList);
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\08.Wav") - hoversBefore, 1);
}

TEST_F(PanelTest, NothingActsAfterTheLastRoundAndTheRoundCountNeverPassesTheLimit) {
  BattleScene& b = g_battleScene;
  b.roundCount = g_roundLimit - 1;
  b.turn = kLeftSide;
  click(kLeftAttack);
  ASSERT_EQ(b.leftAttackRunning, 1);
  // The developer's knock-out of the left fighter while its attack runs.
  ManData[2].hp = 0;
  frame();
  ASSERT_EQ(b.roundCount, g_roundLimit);
  for (int n = 0; n < 2000 && b.leftAttackRunning; ++n) frame();
  EXPECT_EQ(b.roundCount, g_roundLimit) << "the attack's end counts no round past the limit";
  // Clicks on the right panel, whose turn it is now, do nothing.
  for (Point p : {kRightPass, kRightAttack, kRightItems}) click(p);
  EXPECT_EQ(b.rightAttackRunning, 0);
  EXPECT_EQ(b.rightCommand, BattleCommand::kNone);
  EXPECT_EQ(b.roundCount, g_roundLimit);
  EXPECT_LT(runUntilBoard(2000), 2000) << "the battle ends";
}

}  // namespace
