// The developer display of the board: the turn and landing values printed while Right Alt is
// held, one line each, with the printf fields of the values that follow it.
#pragma once

#include "data/Texts.h"

struct DeveloperLine {
  int y;
  GameText format;
};

constexpr int kDeveloperLineCount = 16;
extern const DeveloperLine kDeveloperLines[kDeveloperLineCount];

namespace developertexts {
template <class F>
void forEachText(F f) {
  for (const DeveloperLine& line : kDeveloperLines) f(line.format);
}
}  // namespace developertexts
