// The command panels, the special-move and item lists and the battle items of both sides.
//
// Stand-ins until the panels are built: a player side whose turn it is passes as soon as it may
// act (its bars settled, the last round not played), as if its player had clicked pass (or
// attacks, when the scripted run asks for it). The lists and items do nothing.
#include "battle/BattleScene.h"
#include "battle/BattleStandIns.h"

StandInAction g_standInAction = StandInAction::kPass;

void BattleScene::standInTurn(int side) {
  if (g_standInAction == StandInAction::kPass) {
    pass(side);
    return;
  }
  (side == kLeftSide ? leftCommand : rightCommand) = BattleCommand::kBasicAttack;
  (side == kLeftSide ? leftAttackRunning : rightAttackRunning) = 1;
  (side == kLeftSide ? leftMoveLevel : rightMoveLevel) = 1;
}

void BattleScene::leftCommandPanel() {
  if (sideMayAct(kLeftSide)) standInTurn(kLeftSide);
}

void BattleScene::rightCommandPanel() {
  if (sideMayAct(kRightSide)) standInTurn(kRightSide);
}

void BattleScene::leftSpecialList() {}
void BattleScene::rightSpecialList() {}
void BattleScene::leftItemList() {}
void BattleScene::rightItemList() {}
void BattleScene::useLeftItem() {}
void BattleScene::useRightItem() {}
