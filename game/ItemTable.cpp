/*
 * Builds the item table at start-up from the item data, and heals characters with remedies. Each
 * row takes its kind from its id range, its bonus from the weapon family that holds the id, and
 * its menu lines from the finished description and bonus text, so those two are filled first. The
 * family table holds member pointers, so the same code serves all four fighting styles.
 */
#include "game/ItemTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/ItemData.h"
#include "engine/Big5.h"

ItemRecord g_itemTable[ItemId::kCount];

const WeaponFamily kWeaponFamilies[4] = {
    {1, 6, WeaponKind::kSword, &ItemRecord::swordBonus, &CharacterRecord::swordBonus},
    {7, 12, WeaponKind::kHiddenWeapon, &ItemRecord::hiddenWeaponBonus,
     &CharacterRecord::hiddenWeaponBonus},
    {13, 18, WeaponKind::kFist, &ItemRecord::fistBonus, &CharacterRecord::fistBonus},
    {19, 24, WeaponKind::kNinjutsu, &ItemRecord::ninjutsuBonus, &CharacterRecord::ninjutsuBonus},
};

namespace {

constexpr size_t kMenuLineBytes = 30;  // 15 full-width characters
constexpr size_t kNameWidth = 10;      // names are padded with spaces to this many bytes

int kindOf(int id) {
  if (id >= ItemId::kFirstWeapon && id <= ItemId::kLastWeapon) return ItemKind::kWeapon;
  if (id >= ItemId::kFirstArmour && id <= ItemId::kLastArmour) return ItemKind::kArmour;
  if (id >= ItemId::kRemoteDice && id < ItemId::kCount) return ItemKind::kItem;
  return ItemKind::kNone;
}

// The Big5 text cut into lines of at most 30 bytes, never inside a character.
void breakIntoLines(const std::string& big5Text, std::string* lines, int lineCount, int& used) {
  size_t at = 0;
  while (at < big5Text.size() && used < lineCount) {
    size_t end = at;
    while (end < big5Text.size()) {
      const size_t width = big5::isLeadByte(static_cast<unsigned char>(big5Text[end])) ? 2 : 1;
      // With 29 bytes taken, a two-byte character would make 31, so it starts the next line. Text
      // left after the last line is dropped.
      if (end + width - at > kMenuLineBytes) break;
      end += width;
    }
    lines[used++] = big5Text.substr(at, end - at);
    at = end;
  }
}

ItemRecord buildRow(int id) {
  const ItemData& d = kItemData[id];
  ItemRecord r{};
  r.id = id;
  r.kind = static_cast<uint8_t>(kindOf(id));
  if (r.kind == ItemKind::kNone) {
    std::memset(r.name, ' ', kNameWidth);
    return r;
  }
  // Icons restart at 1 for this kind: id 43 gives 1 and id 63 gives 21.
  r.iconIndex = r.kind == ItemKind::kItem ? id - 42 : id;
  r.price = d.price;
  std::string name = d.name.big5String();
  if (name.size() < kNameWidth) name.append(kNameWidth - name.size(), ' ');
  texts::copyBig5(r.name, name);
  r.dodgePercent = d.dodgePercent;
  r.effectAmount = d.effectAmount;
  r.angerAmount = d.angerAmount;
  r.grade = d.grade;
  r.defence = d.defence;
  r.extraValue = d.extraValue;
  texts::copyBig5(r.description, d.description.big5String());
  if (const WeaponFamily* family = weaponFamilyOf(id)) {
    // Item 9 in family 7-12 has rank 2, so its hidden weapon bonus is 10.
    const uint8_t bonus = kWeaponBonuses[id - family->firstItem];
    r.*(family->itemBonus) = bonus;
    const std::string& word = kWeaponSkillWords[family - kWeaponFamilies].big5String();
    char line[64];
    std::snprintf(line, sizeof line, "%s + %2d.", word.c_str(), bonus);
    texts::copyBig5(r.effectText, line);
  }
  std::string lines[3];
  int used = 0;
  breakIntoLines(r.description, lines, 3, used);
  // The bonus follows straight after the description and is left out when that fills all three
  // lines.
  if (r.effectText[0] != '\0' && used < 3) lines[used++] = r.effectText;
  texts::copyBig5(r.menuLine1, lines[0]);
  texts::copyBig5(r.menuLine2, lines[1]);
  texts::copyBig5(r.menuLine3, lines[2]);
  return r;
}

const bool kItemTableReady = (resetItemTable(), true);

}  // namespace

void resetItemTable() {
  for (int id = 0; id < ItemId::kCount; ++id) g_itemTable[id] = buildRow(id);
}

const WeaponFamily* weaponFamilyOf(int itemId) {
  for (const WeaponFamily& f : kWeaponFamilies) {
    if (itemId >= f.firstItem && itemId <= f.lastItem) return &f;
  }
  return nullptr;
}

void applyRemedy(CharacterRecord& c, int itemId) {
  // Summed in 64 bits, since hp near the int32_t limit plus the gain would overflow.
  const int64_t healed = static_cast<int64_t>(c.hp) + remedyHpGain(itemId);
  // Hp 950 of 1000 with a gain of 500 stops at 1000. Hp already above maxHp keeps its value, and
  // an id with no gain changes nothing.
  if (healed > c.hp) c.hp = static_cast<int32_t>(std::min<int64_t>(healed, std::max(c.hp, c.maxHp)));
}
