// The contents of the item table: names, prices and descriptions of the weapons, the armour,
// the items and the cards. The rules that fill in the rest of each row (kinds, icons, bonuses,
// menu lines) are in game/ItemTable.
#pragma once

#include <cstdint>

#include "data/Texts.h"

struct ItemData {
  GameText name;
  int32_t price;
  uint8_t grade;    // 1-3 for weapons and armour: the term in which the shop sells it
  uint8_t defence;  // armour; also the defence card's 10
  int32_t dodgePercent;
  int32_t effectAmount;
  int32_t angerAmount;
  uint8_t extraValue;
  GameText description;  // one sentence of at most 29 characters
};

// Rows 0-63 by item id; row 0 is the empty row (its name is filled in by the table).
extern const ItemData kItemData[64];

// The skill word of each weapon family's bonus line, in item order: swords, hidden weapons,
// fist weapons, ninjutsu seals.
extern const GameText kWeaponSkillWords[4];

namespace itemdata {
template <class F>
void forEachText(F f) {
  for (const ItemData& row : kItemData) {
    f(row.name);
    f(row.description);
  }
  for (const GameText& word : kWeaponSkillWords) f(word);
}
}  // namespace itemdata
