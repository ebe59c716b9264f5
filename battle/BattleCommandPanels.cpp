// The command panels, the special-move and item lists and the battle items of both sides.
//
// Stand-ins until the panels are built: a player side whose turn it is passes as soon as it may
// act (its bars settled, the last round not played), as if its player had clicked pass. The
// lists and items do nothing.
#include "battle/BattleScene.h"

void BattleScene::leftCommandPanel() {
  if (sideMayAct(kLeftSide)) pass(kLeftSide);
}

void BattleScene::rightCommandPanel() {
  if (sideMayAct(kRightSide)) pass(kRightSide);
}

void BattleScene::leftSpecialList() {}
void BattleScene::rightSpecialList() {}
void BattleScene::leftItemList() {}
void BattleScene::rightItemList() {}
void BattleScene::useLeftItem() {}
void BattleScene::useRightItem() {}
