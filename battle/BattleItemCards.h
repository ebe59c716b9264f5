// The battle items (ItemId 52-63: the anger, weakness, dodge, defence and heart cards and the
// four remedies): the rows of a fighter's item list, each item's picture, sound and effect, and
// when the computer uses one it has drawn.
#pragma once

#include "game/CharacterRecord.h"

constexpr int kFirstBattleItem = 52;  // ItemId::kAngerCard1
constexpr int kLastBattleItem = 63;   // ItemId::kPill
constexpr int kBattleItemKinds = kLastBattleItem - kFirstBattleItem + 1;

// The frame of an item's picture (slot 17) and the icon of its list row (slot 16): 1-12.
constexpr int battleItemFrame(int itemId) { return itemId - kFirstBattleItem + 1; }
bool isBattleItem(int itemId);

// The item's sound, played when its picture appears; empty for anything else.
const char* battleItemSound(int itemId);

// Rebuilds g_menuList with one entry for each battle item the fighter owns, in ItemId order
// ({id, ItemRecord::kind of the row, frames 3c + 1 to 3c + 3 with c = id - 52}); returns how
// many.
int fillBattleItemList(const CharacterRecord& fighter);

// Whether the computer uses the item it has drawn, by the state of the two fighters (own: the
// computer's fighter). Dodge and defence cards always; the others only where they help.
bool computerUsesItem(int itemId, const CharacterRecord& own, const CharacterRecord& opponent);
