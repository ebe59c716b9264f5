// The rules of the four training games, as the rules scroll shows them. The data kit draws each
// game's lines into its text picture ("Data\06-000\F-001.Zn" to "F-004.Zn"), one line per row
// band, at most 13 characters a line (the scroll's window is 230 pixels wide).
#pragma once

#include "data/Texts.h"

constexpr int kRulesTextGames = 4;
constexpr int kRulesMaxLines = 30;

struct RulesText {
  int lineCount;
  GameText lines[kRulesMaxLines];
};

// Index 0 whack-a-mole, 1 quiz, 2 rhythm, 3 maze.
extern const RulesText kRulesTexts[kRulesTextGames];

namespace rulestexts {
template <class F>
void forEachText(F f) {
  for (const RulesText& r : kRulesTexts) {
    for (int i = 0; i < r.lineCount; ++i) f(r.lines[i]);
  }
}
}  // namespace rulestexts
