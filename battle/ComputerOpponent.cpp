// The computer's decision for a computer-driven left side: once per left turn, at once, a battle
// item, a special move or a basic attack, each drawn with the same chance. It only starts the
// action: the item display or the attack sequence plays it and passes the turn (which clears
// computerChose).
#include "battle/BattleItemCards.h"
#include "battle/BattleScene.h"
#include "engine/Random.h"
#include "game/CharacterRecord.h"
#include "game/MenuList.h"

namespace {

// Below this much anger the computer attacks instead of using a special move; every special
// move costs less, so its anger never runs out.
constexpr int32_t kComputerSpecialAnger = 15;
constexpr int kMoveLevels = 6;

}  // namespace

void BattleScene::chooseComputerAction() {
  // The draw comes on every call, also on the frames where nothing is decided.
  const int choice = randomBelow(3) + BattleCommand::kItemList;
  if (turn != kLeftSide || computerChose != 0) return;
  computerChose = 1;
  CharacterRecord& own = fighterRecord(leftFighter);
  const CharacterRecord& opponent = fighterRecord(rightFighter);
  auto basicAttack = [&] {
    leftCommand = BattleCommand::kBasicAttack;
    leftAttackRunning = 1;
    leftMoveLevel = 1;
  };
  switch (choice) {
    case BattleCommand::kSpecialList:
      if (own.anger < kComputerSpecialAnger) {
        basicAttack();
        return;
      }
      // Any level: the computer does not ask whether its fighter has learned the move.
      leftCommand = BattleCommand::kSpecialList;
      leftSpecialRunning = 1;
      leftMoveLevel = randomBelow(kMoveLevels) + 1;
      return;
    case BattleCommand::kItemList: {
      leftCommand = BattleCommand::kItemList;
      leftItemCount = fillBattleItemList(own);
      if (leftItemCount == 0) {
        basicAttack();
        return;
      }
      leftItem = menuListAt(g_menuList, kMenuListSize, randomBelow(leftItemCount)).id;
      if (computerUsesItem(leftItem, own, opponent)) {
        // The left item display shows it, applies it and passes the turn.
        changeItemCount(own, leftItem, -1);
        return;
      }
      leftItem = 0;
      basicAttack();
      return;
    }
    default:
      basicAttack();
      return;
  }
}
