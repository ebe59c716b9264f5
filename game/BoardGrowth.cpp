#include "game/BoardScene.h"

void BoardScene::levelUpMover() {}
