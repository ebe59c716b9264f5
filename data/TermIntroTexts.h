// The term-start notice of story mode: each term's title and the six lines of its rules (when
// the exam comes, who holds it, which level brings it earlier).
#pragma once

#include "data/Texts.h"

constexpr int kTermIntroLineCount = 6;

struct TermIntroText {
  GameText title;
  GameText lines[kTermIntroLineCount];
};

// Terms 1-3, index term - 1.
extern const TermIntroText kTermIntroTexts[3];

namespace termintrotexts {
template <class F>
void forEachText(F f) {
  for (const TermIntroText& t : kTermIntroTexts) {
    f(t.title);
    for (const GameText& line : t.lines) f(line);
  }
}
}  // namespace termintrotexts
