/*
 * Builds the character records from the initial data table and applies the limits on money,
 * experience and item counts. The records are filled once during start-up and again whenever
 * resetCharacterRecords is called. The gain functions change a record in place, adding in 64 bits
 * so that a large sum is limited rather than overflowing.
 */
#include "game/CharacterRecord.h"

#include <algorithm>
#include <cstring>

#include "data/InitialCharacters.h"

CharacterRecord ManData[CharacterId::kCount];

namespace {

constexpr int64_t kMoneyGainCeiling = 900'000'000;  // at or above it, gains are dropped
constexpr int64_t kCapThreshold = 1'000'000'000;    // totals above it are cut back
constexpr int32_t kCappedTotal = 999'999'999;

// The lower bound is 0, not INT32_MIN, which is what keeps losses from making money or experience
// negative.
int32_t clampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
}

// Filled before any other start-up code can look at the records.
const bool kManDataReady = (resetCharacterRecords(), true);

}  // namespace

CharacterRecord initialCharacterRecord(int id) {
  CharacterRecord r{};
  // Record 0 gets nothing but a name, and an id outside the table gives an all-zero record.
  if (id <= 0 || id >= CharacterId::kCount) {
    if (id == 0) texts::copyBig5(r.name, kBlankRecordName.big5String());
    return r;
  }
  const InitialCharacter& c = kInitialCharacters[id - 1];
  r.id = id;
  texts::copyBig5(r.name, c.name.big5String());
  r.level = kInitialLevel;
  r.maxHp = c.maxHp;
  r.hp = c.maxHp;
  r.defence = c.defence;
  r.experiencePerLevel = kExperiencePerLevel;
  r.attack = c.attack;
  r.intelligence = c.intelligence;
  r.strength = c.strength;
  r.speed = c.speed;
  r.swordBonus = c.bonus[0];
  r.fistBonus = c.bonus[1];
  r.ninjutsuBonus = c.bonus[2];
  r.hiddenWeaponBonus = c.bonus[3];
  r.maxAnger = c.maxAnger;
  r.anger = c.maxAnger;
  r.weaponKind = c.weaponKind;
  r.money = c.money;
  r.S_05 = 1;
  for (int kind = 1; kind <= WeaponKind::kCount; ++kind) {
    r.specialMoveLevel[kind - 1] = c.specialMoveLevel[kind - 1];
    // Each kind owns six entries: two moves learned of kind 2 put a 2 in entries 6 and 7.
    for (int move = 0; move < c.movesLearned[kind - 1] && move < 6; ++move) {
      r.specialMoves[6 * (kind - 1) + move] = kind;
    }
  }
  for (const InitialItem& item : c.items) {
    if (item.id == 0) break;
    if (item.id < kItemSlotCount) r.itemCount[item.id].count = item.count;
  }
  return r;
}

void resetCharacterRecords() {
  for (int id = 0; id < CharacterId::kCount; ++id) ManData[id] = initialCharacterRecord(id);
}

void gainMoney(CharacterRecord& c, int32_t amount) {
  // Tests the balance before the gain, so 899,999,999 plus 500 still becomes 900,000,499.
  if (c.money >= kMoneyGainCeiling) return;
  c.money = clampToInt32(static_cast<int64_t>(c.money) + amount);
}

void gainPlaceEventMoney(CharacterRecord& c, int32_t amount) {
  int64_t money = static_cast<int64_t>(c.money) + amount;
  if (money > kCapThreshold) money = kCappedTotal;
  c.money = clampToInt32(money);
}

void gainExperience(CharacterRecord& c, int32_t amount) {
  c.experience = clampToInt32(static_cast<int64_t>(c.experience) + amount);
  int64_t total = static_cast<int64_t>(c.totalExperience) + amount;
  if (total > kCapThreshold) total = kCappedTotal;
  c.totalExperience = clampToInt32(total);
}


int changeItemCount(CharacterRecord& c, int itemId, int amount) {
  if (itemId < 0 || itemId >= kItemSlotCount) return 0;
  uint8_t& count = c.itemCount[itemId].count;
  const int64_t wanted = static_cast<int64_t>(count) + amount;
  // The change is measured after limiting: 250 plus 10 stores 255 and returns 5, while 3 minus 5
  // stores 0 and returns -3.
  const int after = wanted < 0 ? 0 : wanted > UINT8_MAX ? UINT8_MAX : static_cast<int>(wanted);
  const int change = after - count;
  count = static_cast<uint8_t>(after);
  return change;
}
