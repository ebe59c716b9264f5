// The notices of the seven board cards: the card's title and two lines, shown with the portrait
// of whoever stepped on it.
#pragma once

#include "data/Texts.h"

struct BoardCardText {
  GameText title;
  GameText secondLine;
  GameText thirdLine;
};

// By CardKind 1-7 (index kind - 1).
constexpr int kBoardCardKinds = 7;
extern const BoardCardText kBoardCardTexts[kBoardCardKinds];

namespace boardcardtexts {
template <class F>
void forEachText(F f) {
  for (const BoardCardText& t : kBoardCardTexts) {
    f(t.title);
    f(t.secondLine);
    f(t.thirdLine);
  }
}
}  // namespace boardcardtexts
