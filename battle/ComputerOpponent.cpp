// The computer's decision for a computer-driven left side, once per left turn.
//
// Stand-in until the computer opponent is built: it does what the panels' stand-in does.
#include "battle/BattleScene.h"

void BattleScene::chooseComputerAction() {
  if (computerChose != 0 || !sideMayAct(kLeftSide)) return;
  computerChose = 1;
  standInTurn(kLeftSide);
}
