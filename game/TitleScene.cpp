#include "game/TitleScene.h"

TitleScene g_titleScene;

void TitleScene::update(int) {}

void TitleScene::release() {
  surfacesReady = 0;
  assetsLoaded = 0;
  nextSceneId = 0;
  page = kTitleOpening;
  buttonGroup = 0;
}

int TitleScene::saveGame(int) { return 0; }
int TitleScene::loadGame(int) { return 0; }
