#include "game/BoardScene.h"

void BoardScene::layoutPageButton() {}
void BoardScene::layoutCommandBar() {}
void BoardScene::drawBoard(int) {}
void BoardScene::drawInfoPanel(int) {}
void BoardScene::drawCommandBar(int) {}
void BoardScene::drawCardPlacement(int, int) {}
void BoardScene::drawThunderEffect(int) {}
void BoardScene::setAnimationState(int, int) {}
void BoardScene::updateHover() {}
