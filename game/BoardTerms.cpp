#include "game/BoardScene.h"

const ScenarioStart kScenarioStarts[kTermCount][kScenarioCount] = {};

void BoardScene::placeCharacters() {}
void BoardScene::placeCharacter(int, int, int, int) {}
void BoardScene::updateGrowthAndTerms() {}
void BoardScene::startStoryTerm() {}
void BoardScene::endStoryTerm() {}
void BoardScene::setUpExam() {}
void BoardScene::changeFreeTerm() {}
void BoardScene::loadTermBoard(int, bool) {}
