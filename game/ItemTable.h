// The item table: the catalogue of the 24 weapons, 18 armour pieces and 21 items and cards a
// character can own, one row per item id. Scenes read the rows in place; only the shop's cart
// count ever changes, and the table is never saved.
#pragma once

#include <cstdint>

#include "game/CharacterRecord.h"

namespace ItemKind {
enum : int {
  kNone = 0,
  kWeapon = 1,  // ids 1-24
  kArmour = 2,  // ids 25-42
  kItem = 3,    // ids 43-63
};
}  // namespace ItemKind

namespace ItemId {
enum : int {
  kNone = 0,
  kFirstWeapon = 1,
  kLastWeapon = 24,
  kFirstArmour = 25,
  kLastArmour = 42,
  kRemoteDice = 43,
  kRoadblock = 44,  // the seven board cards: CardKind = id - 43
  kEarthDragon = 45,
  kBomb = 46,
  kThunderGod = 47,
  kWarGod = 48,
  kWealthGod = 49,
  kMisfortuneGod = 50,
  kInvisibilityCard = 51,
  kAngerCard1 = 52,  // the battle cards
  kAngerCard2 = 53,
  kAngerCard3 = 54,
  kWeaknessCard = 55,
  kDodgeCard = 56,
  kDefenceCard = 57,
  kRedHeartCard = 58,
  kBlackHeartCard = 59,
  kMedicineBox = 60,  // the remedies
  kRiceBall = 61,
  kHolyWater = 62,
  kPill = 63,
};
constexpr int kCount = 64;
}  // namespace ItemId

struct ItemRecord {
  int32_t id;
  int32_t iconIndex;  // ids 1-42: the id; 43-63: id - 42 (menu frames 3i-2, 3i-1, 3i)
  int32_t price;
  int32_t cartCount;  // 0-10, the shop's cart
  char name[20];      // Big5, padded with spaces to 10 bytes
  uint8_t kind;       // ItemKind
  uint8_t swordBonus;
  uint8_t hiddenWeaponBonus;
  uint8_t fistBonus;
  uint8_t ninjutsuBonus;
  int32_t dodgePercent;  // the fields from here to extraValue are data nothing reads
  int32_t effectAmount;
  int32_t angerAmount;
  uint8_t grade;
  uint8_t defence;  // armour 1-18; the defence card's 10
  uint8_t extraValue;
  char description[60];  // Big5: the shop's first line
  char effectText[60];   // a weapon's bonus line, empty for the others
  char extraText[60];    // empty everywhere
  char menuLine1[32];    // the three lines of the item and equipment menus
  char menuLine2[32];
  char menuLine3[35];
};

extern ItemRecord g_itemTable[ItemId::kCount];

// Rebuilds every row from the item data (cart counts back to 0).
void resetItemTable();

// A weapon family: six weapons of one fighting style, whose bonus sits in its own field of the
// item row and, once worn, of the character record.
struct WeaponFamily {
  int firstItem;
  int lastItem;
  int weaponKind;  // the style the wearer fights in
  uint8_t ItemRecord::*itemBonus;
  uint8_t CharacterRecord::*characterBonus;
};

extern const WeaponFamily kWeaponFamilies[4];
// The family of a weapon id, or null for anything that is not a weapon.
const WeaponFamily* weaponFamilyOf(int itemId);

// Each family's six weapons, by rank within the family.
constexpr uint8_t kWeaponGrades[6] = {1, 1, 2, 2, 3, 3};
constexpr uint8_t kWeaponBonuses[6] = {3, 5, 10, 16, 22, 30};

// Hit points restored by the remedies 60-63 (the row's effectAmount is not used for healing).
constexpr int kFirstRemedy = ItemId::kMedicineBox;
constexpr int32_t kRemedyHpGain[4] = {1000, 500, 200, 80};
// The gain of a remedy id, 0 for anything else.
constexpr int32_t remedyHpGain(int itemId) {
  return itemId >= kFirstRemedy && itemId <= ItemId::kPill ? kRemedyHpGain[itemId - kFirstRemedy]
                                                           : 0;
}
// Heals c by the remedy's gain, never above its maxHp (and never lowers hp).
void applyRemedy(CharacterRecord& c, int itemId);
