// The texts of the command bar's menus: the system menu's save messages, one per slot, and the
// item menu's refusal of a second card.
#pragma once

#include "data/Texts.h"

namespace menutexts {

constexpr int kSaveSlots = 3;
// Printed under the save buttons once slot n (index n - 1) was saved, or could not be.
extern const GameText kSaved[kSaveSlots];
extern const GameText kSaveFailed[kSaveSlots];
// Shown while a board card is hovered and another card still waits to be placed.
extern const GameText kCardStillToPlace;

template <class F>
void forEachText(F f) {
  for (const GameText& t : kSaved) f(t);
  for (const GameText& t : kSaveFailed) f(t);
  f(kCardStillToPlace);
}

}  // namespace menutexts
