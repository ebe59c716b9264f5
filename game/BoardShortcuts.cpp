#include "game/BoardScene.h"

void BoardScene::handleDeveloperKeys() {}
void BoardScene::drawDeveloperDisplay() {}
