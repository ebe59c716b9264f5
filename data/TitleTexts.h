// The title's texts: the message a mode page shows when one of its load buttons finds nothing
// to load, one per slot.
#pragma once

#include "data/Texts.h"

namespace titletexts {

constexpr int kLoadSlots = 3;
// Printed under the page's panel after load n (index n - 1) found no save file, or a file that
// cannot be loaded; gone with the next click.
extern const GameText kNothingSaved[kLoadSlots];
extern const GameText kCannotLoad[kLoadSlots];

template <class F>
void forEachText(F f) {
  for (const GameText& t : kNothingSaved) f(t);
  for (const GameText& t : kCannotLoad) f(t);
}

}  // namespace titletexts
