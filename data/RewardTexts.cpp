/*
 * Defines the fixed label text that stands before each number in the reward box.
 */
#include "data/RewardTexts.h"

const GameText kRewardLevelLabel = "等級：";
const GameText kRewardExperienceLabel = "經驗：   ";
const GameText kRewardMoneyLabel = "金錢：   ";
