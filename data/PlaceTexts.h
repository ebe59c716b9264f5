// The texts of the places on the board: what each of the thirteen place events says on arrival
// and once its offer is taken, and the shop's three messages.
#pragma once

#include "data/Texts.h"

// Up to four outcomes per place (the cave 2, the temple 3, the lord's castle 4); a place with
// one outcome, or one text for all of them, has it in entry 0.
constexpr int kPlaceOutcomeMax = 4;

struct PlaceEventText {
  GameText arrival[kPlaceOutcomeMax];
  GameText secondLine[kPlaceOutcomeMax];  // the arrival's second line, where there is one
  GameText accepted[kPlaceOutcomeMax];
};

constexpr int kPlaceEventKinds = 13;
// Index = PlaceKind 1-13; row 0 is empty.
extern const PlaceEventText kPlaceEventTexts[kPlaceEventKinds + 1];
// What an offer that is turned down (or cannot be paid) says.
extern const GameText kPlaceDeclinedText;

// The shop's messages.
extern const GameText kShopGreeting;
extern const GameText kShopShortOfMoney;
extern const GameText kShopThanks;

namespace placetexts {
template <class F>
void forEachText(F f) {
  for (const PlaceEventText& row : kPlaceEventTexts) {
    for (int i = 0; i < kPlaceOutcomeMax; ++i) {
      f(row.arrival[i]);
      f(row.secondLine[i]);
      f(row.accepted[i]);
    }
  }
  f(kPlaceDeclinedText);
  f(kShopGreeting);
  f(kShopShortOfMoney);
  f(kShopThanks);
}
}  // namespace placetexts
