// The battle's developer display: twenty lines of its values, printed while Right Alt is held,
// each with the printf fields of the values that follow it (a maximum before its value).
#pragma once

#include "data/Texts.h"

struct BattleDeveloperLine {
  int x;
  int y;
  GameText format;
};

constexpr int kBattleDeveloperLineCount = 20;
extern const BattleDeveloperLine kBattleDeveloperLines[kBattleDeveloperLineCount];

namespace battledevelopertexts {
template <class F>
void forEachText(F f) {
  for (const BattleDeveloperLine& line : kBattleDeveloperLines) f(line.format);
}
}  // namespace battledevelopertexts
