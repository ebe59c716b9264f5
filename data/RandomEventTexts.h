// The random events' notices: for each of the 46 events its title, its description ("說明：",
// one line, or two for events 14, 22, 30 and 45) and its status line ("狀況："), which says
// what the event did to the mover.
#pragma once

#include "data/Texts.h"

struct RandomEventText {
  GameText title;
  GameText description;
  GameText continuation;  // the description's second line, or empty
  // The status line. The life-loss events 1, 11, 18 and 27 have two: statusAfterCut when their
  // larger cut was made, status otherwise (event 1 then shows none).
  GameText status;
  GameText statusAfterCut;
};

constexpr int kRandomEventCount = 46;
// Index = event number 1-46; row 0 is empty.
extern const RandomEventText kRandomEventTexts[kRandomEventCount + 1];

namespace randomeventtexts {
template <class F>
void forEachText(F f) {
  for (const RandomEventText& row : kRandomEventTexts) {
    f(row.title);
    f(row.description);
    f(row.continuation);
    f(row.status);
    f(row.statusAfterCut);
  }
}
}  // namespace randomeventtexts
