// The computer's decision for the left side, with its random draws steered: a basic attack, a
// special move of any level once it has the anger, or a battle item it owns when the item's
// condition holds (else a basic attack); one decision per left turn, taken once the bars have
// settled; every draw in range whatever the frame tick.
#include <gtest/gtest.h>

#include "game/ItemTable.h"
#include "tests/BattleTestSupport.h"
#include "tests/SteerDraws.h"

namespace {

// The decision code works on globals, so every test starts from the state SetUp writes: two equal
// fighters and empty bags. The tests then change the one or two values their rule depends on.
class ComputerTest : public BattleTest {
 protected:
  // Character 5 (computer) against player 1, the opening over, the left side to act.
  void SetUp() override {
    BattleTest::SetUp();
    meeting(5, 1);
    openFight();
    // Both bags are emptied, so an item the computer finds is one the test put there, and
    // leftItemCount can be checked exactly.
    for (CharacterRecord* r : {&left(), &right()}) {
      r->maxHp = 900;
      r->hp = 900;
      r->maxAnger = 100;
      r->anger = 50;
      for (ItemCount& c : r->itemCount) c.count = 0;
    }
    // chooseComputerAction decides only while the turn is the left side's; on the right side's
    // turn it draws but chooses nothing.
    g_battleScene.turn = kLeftSide;
  }
  static CharacterRecord& left() { return ManData[5]; }
  static CharacterRecord& right() { return ManData[1]; }

  // The command the computer starts: what it is, and the fields it set.
  struct Decision {
    int command;
    int attackRunning;
    int specialRunning;
    int level;
    int item;
  };
  static Decision decided() {
    const BattleScene& b = g_battleScene;
    return {b.leftCommand, b.leftAttackRunning, b.leftSpecialRunning, b.leftMoveLevel, b.leftItem};
  }
  // Makes the next call decide afresh. Clearing computerChose matters most, since with 1 left in
  // it the call would keep its hands off the command. Level 3 is a marker: the steered attack and
  // special cases expect 1, 4 or 6, so a 3 found afterwards means the level was not written.
  static void resetDecision() {
    BattleScene& b = g_battleScene;
    b.computerChose = 0;
    b.leftCommand = BattleCommand::kNone;
    b.leftAttackRunning = b.leftSpecialRunning = 0;
    b.leftMoveLevel = 3;
    b.leftItem = 0;
  }
};

// Results to steer for the first draw, which has a range of three.
constexpr int kDrawItem = 0;  // choice 2
constexpr int kDrawSpecial = 1;
constexpr int kDrawAttack = 2;

TEST_F(ComputerTest, ItAttacksUsesASpecialMoveOfAnyLevelOnceItHasTheAngerOrFallsBackToAnAttack) {
  struct Case {
    const char* what;
    int choice;
    int anger;
    // The level draw counts from 0 and the level from 1: a draw of 5 gives level 6, a draw of 3
    // gives level 4.
    int levelDraw;  // -1: no second draw
    int command, attackRunning, specialRunning, level;
  };
  // The anger limit for a special move lies between 14 and 15 and is the same for every level: 15
  // is enough even for level 6. A fallback gives the same fields as a chosen basic attack, level 1
  // included.
  const Case cases[] = {
      {"a basic attack", kDrawAttack, 50, -1, BattleCommand::kBasicAttack, 1, 0, 1},
      {"a special without the anger", kDrawSpecial, 14, -1, BattleCommand::kBasicAttack, 1, 0, 1},
      {"a special move", kDrawSpecial, 15, 5, BattleCommand::kSpecialList, 0, 1, 6},
      {"a special it has not learned", kDrawSpecial, 60, 3, BattleCommand::kSpecialList, 0, 1, 4},
      {"an item with none owned", kDrawItem, 50, -1, BattleCommand::kBasicAttack, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetDecision();
    left().anger = c.anger;
    // Each pair is the range of a draw and the result it is to give, in the order of drawing. A
    // case that falls back to an attack makes no level draw, so only the first pair is steered.
    if (c.levelDraw >= 0) {
      steer::draws({{3, c.choice}, {6, c.levelDraw}});
    } else {
      steer::draws({{3, c.choice}});
    }
    g_battleScene.chooseComputerAction();
    const Decision d = decided();
    EXPECT_EQ(d.command, c.command);
    EXPECT_EQ(d.attackRunning, c.attackRunning);
    EXPECT_EQ(d.specialRunning, c.specialRunning);
    EXPECT_EQ(d.level, c.level);
    EXPECT_EQ(d.item, 0);
    // A fallback counts as the decision of the turn too.
    EXPECT_EQ(g_battleScene.computerChose, 1);
  }
}

TEST_F(ComputerTest, ADrawnItemIsUsedOnlyWhenItsConditionHolds) {
  // One owned item with the values its condition may look at on either side. Most items have a
  // pair of rows, one on each side of the limit: item 58 is used at 299 hit points and kept at
  // 300.
  struct Case {
    int item;
    int32_t ownAnger, ownHp, opponentAnger, opponentHp;
    bool used;
  };
  // 900 hit points: a third is 300.
  const Case cases[] = {
      {52, 19, 900, 50, 900, true},  {52, 20, 900, 50, 900, false},
      {53, 19, 900, 50, 900, true},  {53, 20, 900, 50, 900, false},
      {54, 0, 900, 50, 900, true},   {54, 99, 900, 50, 900, false},
      {55, 50, 900, 1, 900, true},   {55, 50, 900, 0, 900, false},
      {56, 50, 900, 50, 900, true},  {57, 100, 900, 0, 900, true},
      {58, 50, 299, 50, 900, true},  {58, 50, 300, 50, 900, false},
      {59, 50, 900, 50, 301, true},  {59, 50, 900, 50, 300, false},
      {60, 50, 299, 50, 900, true},  {60, 50, 300, 50, 900, false},
      {61, 50, 1, 50, 900, true},    {61, 50, 900, 50, 900, false},
      {62, 50, 299, 50, 900, true},  {62, 50, 300, 50, 900, false},
      {63, 50, 299, 50, 900, true},  {63, 50, 300, 50, 900, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << (c.used ? " used" : " kept"));
    resetDecision();
    for (ItemCount& n : left().itemCount) n.count = 0;
    // Two copies, so that the count tells the outcomes apart: a used item leaves 1, a kept one
    // leaves 2.
    left().itemCount[c.item].count = 2;
    left().anger = c.ownAnger;
    left().hp = c.ownHp;
    right().anger = c.opponentAnger;
    right().hp = c.opponentHp;
    // One kind is owned, so the second draw has a range of one and can only give entry 0.
    steer::draws({{3, kDrawItem}, {1, 0}});
    g_battleScene.chooseComputerAction();
    const Decision d = decided();
    // The list counts kinds, not copies: two of the same item make one entry. It is built even
    // when the condition then refuses the item.
    EXPECT_EQ(g_battleScene.leftItemCount, 1);
    EXPECT_EQ(d.item, c.used ? c.item : 0);
    EXPECT_EQ(left().itemCount[c.item].count, c.used ? 1 : 2);
    EXPECT_EQ(d.command, c.used ? BattleCommand::kItemList : BattleCommand::kBasicAttack);
    EXPECT_EQ(d.attackRunning, c.used ? 0 : 1);
  }
  // With several kinds the draw picks an entry of the list, in ItemId order.
  resetDecision();
  // The list becomes 52, 56, 60, and a steered 1 out of 3 picks the middle entry, 56.
  for (ItemCount& n : left().itemCount) n.count = 0;
  for (int id : {52, 56, 60}) left().itemCount[id].count = 1;
  // The last case above left 300 hit points here.
  left().hp = 900;
  steer::draws({{3, kDrawItem}, {3, 1}});
  g_battleScene.chooseComputerAction();
  EXPECT_EQ(g_battleScene.leftItemCount, 3);
  EXPECT_EQ(g_battleScene.leftItem, ItemId::kDodgeCard);
}

TEST_F(ComputerTest, ItDecidesOncePerLeftTurnButDrawsOnEveryCall) {
  BattleScene& b = g_battleScene;
  b.turn = kRightSide;
  // The generator's state before and after the call shows whether a draw was made, even when no
  // decision comes of it.
  uint32_t state = randomState();
  b.chooseComputerAction();
  EXPECT_EQ(b.computerChose, 0) << "not on the right side's turn";
  EXPECT_NE(randomState(), state) << "the choice is drawn all the same";
  b.turn = kLeftSide;
  b.chooseComputerAction();
  ASSERT_EQ(b.computerChose, 1);
  resetDecision();
  // resetDecision has just cleared this flag. Setting it again gives a turn already decided with
  // an empty command, so a second decision would show up as a command.
  b.computerChose = 1;
  state = randomState();
  b.chooseComputerAction();
  EXPECT_EQ(decided().command, BattleCommand::kNone) << "decided already";
  EXPECT_NE(randomState(), state);
}

TEST_F(ComputerTest, TheBattleAsksForADecisionOnlyOnceTheBarsHaveSettled) {
  BattleScene& b = g_battleScene;
  // The pending change takes three frames to run out, during which no decision may come; the
  // fourth frame finds the bar still and decides.
  b.leftHpBarPending = -3;
  for (int n = 0; n < 3; ++n) {
    frame();
    EXPECT_EQ(b.computerChose, 0) << n;
  }
  frame();
  EXPECT_EQ(b.computerChose, 1) << "the first frame with every bar still";
  EXPECT_NE(b.leftCommand, BattleCommand::kNone);
}

TEST_F(ComputerTest, EveryDrawStaysInRangeWhenTheFrameTickIsLarge) {
  BattleScene& b = g_battleScene;
  left().anger = 100;
  // At most one item goes in each of the 80 rounds, so a stock of 200 keeps all twelve kinds in
  // the list throughout. With 1 hit point, the conditions on low hit points hold.
  for (int id = 52; id <= 63; ++id) left().itemCount[id].count = 200;
  left().hp = 1;
  // Ticks from just below 2^32 to just past the wrap.
  for (int n = 0; n < 80; ++n) {
    // Unsigned arithmetic wraps without error: n = 36 gives 0xFFFFFFFC, n = 37 gives 3, and the
    // last round ends at 297. A tick taken as a signed number would be negative before the wrap
    // and could give a negative remainder.
    const uint32_t tick = 0xFFFFFF00u + 7u * static_cast<uint32_t>(n);
    g_frameTick = tick;
    resetDecision();
    b.chooseComputerAction();
    const Decision d = decided();
    ASSERT_TRUE(d.command >= BattleCommand::kItemList && d.command <= BattleCommand::kBasicAttack)
        << tick;
    ASSERT_TRUE(d.level >= 1 && d.level <= 6) << tick;
    ASSERT_TRUE(d.item == 0 || (d.item >= 52 && d.item <= 63)) << tick;
  }
}

}  // namespace
