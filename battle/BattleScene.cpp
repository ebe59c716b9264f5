#include "battle/BattleScene.h"

BattleScene g_battleScene;
