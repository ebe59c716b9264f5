// The reward box's labels: the level, the experience and the money of the notice, each followed
// by its number at x 228. The two gains are stored with three spaces after the colon.
#pragma once

#include "data/Texts.h"

extern const GameText kRewardLevelLabel;
extern const GameText kRewardExperienceLabel;
extern const GameText kRewardMoneyLabel;

namespace rewardtexts {
template <class F>
void forEachText(F f) {
  f(kRewardLevelLabel);
  f(kRewardExperienceLabel);
  f(kRewardMoneyLabel);
}
}  // namespace rewardtexts
