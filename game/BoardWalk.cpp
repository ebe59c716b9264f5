#include "game/BoardScene.h"

const DicePosition kDiceFramePositions[32] = {};

void BoardScene::rollDice(int, int) {}
void BoardScene::walk(int, int) {}
int BoardScene::checkSquareAhead(int) { return 1; }
