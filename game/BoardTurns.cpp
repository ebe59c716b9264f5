#include "game/BoardScene.h"

void BoardScene::runTurn() {}
void BoardScene::landOnCard() {}
void BoardScene::landOnPlainSquare() {}
void BoardScene::landOnPlace() {}
void BoardScene::resolveEncounter() {}
