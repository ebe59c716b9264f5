// The character records: everything the game knows about one of the 23 characters, read and
// changed in place by every scene. The record is also a stored format (the save files hold
// ManData as 23 raw records of 416 bytes), so every byte is a named member and the layout is
// pinned by the asserts below; stored::writeRecord / stored::readRecord convert it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/GameIds.h"
#include "game/StoredBytes.h"

constexpr int kItemSlotCount = 64;
constexpr int kSpecialMoveCount = 24;  // six per fighting style

// a + b worked out wide and held to the int32 range: the board's sums over record fields, which
// no stored value can make overflow.
constexpr int32_t addClamped(int64_t a, int64_t b) {
  const int64_t sum = a + b;
  return static_cast<int32_t>(sum < INT32_MIN ? INT32_MIN : (sum > INT32_MAX ? INT32_MAX : sum));
}

// How many of one item a character owns.
struct ItemCount {
  uint8_t count;
  uint8_t reserved;
};

struct CharacterRecord {
  static constexpr size_t kStoredBytes = 416;

  int32_t id;
  char name[20];  // Big5, NUL-padded; no text reads it
  int32_t level;  // 1-99
  int32_t maxHp;
  int32_t hp;  // 0..maxHp
  int32_t defence;  // 0-99
  int32_t armourDefence;  // of the armour worn
  int32_t totalExperience;  // over the whole game, at most 999,999,999
  int32_t experiencePerLevel;  // 1000 in every record but 0
  int32_t experience;  // toward the next level
  uint8_t attack;  // the four abilities, 0-99, each with its training counter
  uint8_t attackTraining;
  uint8_t intelligence;
  uint8_t intelligenceTraining;
  uint8_t strength;
  uint8_t strengthTraining;
  uint8_t speed;
  uint8_t speedTraining;
  uint8_t swordBonus;  // bonuses of the weapon worn (shown by the status menu)
  uint8_t fistBonus;
  uint8_t ninjutsuBonus;
  uint8_t hiddenWeaponBonus;
  uint8_t I_14;  // ability points still to distribute
  uint8_t reserved69;
  uint8_t weaponId;  // item 1-24 worn, 0 = none
  uint8_t armourId;  // item 25-42 worn, 0 = none
  int32_t maxAnger;
  int32_t anger;  // spent by special moves
  int32_t reserved80;
  int32_t weaponKind;  // WeaponKind 1-4
  int32_t money;  // 0 or more
  int32_t S_00;  // 1 human, 0 computer
  int32_t S_01;  // board animation state 1-11 (names the sheet file)
  int32_t S_02;  // Facing 0-3
  int32_t S_03;  // squares still to walk in the current move
  int32_t S_04;  // frames per facing of the loaded sheet
  int32_t S_05;  // current frame 1..S_04; the frame drawn is S_02 * S_04 + S_05
  int32_t stepScreenX;  // screen position where the current step started
  int32_t stepScreenY;
  int32_t tileX;  // tile of the walking character
  int32_t tileY;
  int32_t stepSquare;  // square where the current step started
  int32_t stepWindowSlot;  // view slot 1-336 of that square
  int32_t stepInProgress;  // 1 while a one-square step is under way
  uint8_t reserved144[36];
  uint8_t keepWalkAnimation;  // stay in the walking animation after a move
  uint8_t invisibleRolls;  // throws left under the invisibility card
  uint8_t fixedDiceValue;  // 1-6 for the next throw, 0 = random
  uint8_t I_23;  // turns to stay put
  uint8_t I_24;  // turns without conversation or battle
  uint8_t I_25;  // turns with an automatic throw
  uint8_t I_26;  // extra moves: the same character moves again
  uint8_t specialMoveLevel[WeaponKind::kCount];  // index weaponKind - 1: moves unlocked, 0-6
  uint8_t reserved191;
  ItemCount itemCount[kItemSlotCount];  // index = item id
  // Entry 6 * (kind - 1) + (move - 1) holds kind once that move is learned, else 0.
  int32_t specialMoves[kSpecialMoveCount];

  template <class R, class V>
  static constexpr void visitFields(R& r, V& v);
};

template <class R, class V>
constexpr void CharacterRecord::visitFields(R& r, V& v) {
  v.i32(r.id);
  v.bytes(r.name);
  v.i32(r.level);
  v.i32(r.maxHp);
  v.i32(r.hp);
  v.i32(r.defence);
  v.i32(r.armourDefence);
  v.i32(r.totalExperience);
  v.i32(r.experiencePerLevel);
  v.i32(r.experience);
  v.u8(r.attack);
  v.u8(r.attackTraining);
  v.u8(r.intelligence);
  v.u8(r.intelligenceTraining);
  v.u8(r.strength);
  v.u8(r.strengthTraining);
  v.u8(r.speed);
  v.u8(r.speedTraining);
  v.u8(r.swordBonus);
  v.u8(r.fistBonus);
  v.u8(r.ninjutsuBonus);
  v.u8(r.hiddenWeaponBonus);
  v.u8(r.I_14);
  v.u8(r.reserved69);
  v.u8(r.weaponId);
  v.u8(r.armourId);
  v.i32(r.maxAnger);
  v.i32(r.anger);
  v.i32(r.reserved80);
  v.i32(r.weaponKind);
  v.i32(r.money);
  v.i32(r.S_00);
  v.i32(r.S_01);
  v.i32(r.S_02);
  v.i32(r.S_03);
  v.i32(r.S_04);
  v.i32(r.S_05);
  v.i32(r.stepScreenX);
  v.i32(r.stepScreenY);
  v.i32(r.tileX);
  v.i32(r.tileY);
  v.i32(r.stepSquare);
  v.i32(r.stepWindowSlot);
  v.i32(r.stepInProgress);
  v.bytes(r.reserved144);
  v.u8(r.keepWalkAnimation);
  v.u8(r.invisibleRolls);
  v.u8(r.fixedDiceValue);
  v.u8(r.I_23);
  v.u8(r.I_24);
  v.u8(r.I_25);
  v.u8(r.I_26);
  v.bytes(r.specialMoveLevel);
  v.u8(r.reserved191);
  for (auto& slot : r.itemCount) {
    v.u8(slot.count);
    v.u8(slot.reserved);
  }
  v.i32s(r.specialMoves);
}

static_assert(sizeof(CharacterRecord) == CharacterRecord::kStoredBytes);
static_assert(stored::fieldListBytes<CharacterRecord>() == CharacterRecord::kStoredBytes);
static_assert(offsetof(CharacterRecord, id) == 0);
static_assert(offsetof(CharacterRecord, name) == 4);
static_assert(offsetof(CharacterRecord, level) == 24);
static_assert(offsetof(CharacterRecord, maxHp) == 28);
static_assert(offsetof(CharacterRecord, hp) == 32);
static_assert(offsetof(CharacterRecord, defence) == 36);
static_assert(offsetof(CharacterRecord, armourDefence) == 40);
static_assert(offsetof(CharacterRecord, totalExperience) == 44);
static_assert(offsetof(CharacterRecord, experiencePerLevel) == 48);
static_assert(offsetof(CharacterRecord, experience) == 52);
static_assert(offsetof(CharacterRecord, attack) == 56);
static_assert(offsetof(CharacterRecord, attackTraining) == 57);
static_assert(offsetof(CharacterRecord, intelligence) == 58);
static_assert(offsetof(CharacterRecord, intelligenceTraining) == 59);
static_assert(offsetof(CharacterRecord, strength) == 60);
static_assert(offsetof(CharacterRecord, strengthTraining) == 61);
static_assert(offsetof(CharacterRecord, speed) == 62);
static_assert(offsetof(CharacterRecord, speedTraining) == 63);
static_assert(offsetof(CharacterRecord, swordBonus) == 64);
static_assert(offsetof(CharacterRecord, fistBonus) == 65);
static_assert(offsetof(CharacterRecord, ninjutsuBonus) == 66);
static_assert(offsetof(CharacterRecord, hiddenWeaponBonus) == 67);
static_assert(offsetof(CharacterRecord, I_14) == 68);
static_assert(offsetof(CharacterRecord, reserved69) == 69);
static_assert(offsetof(CharacterRecord, weaponId) == 70);
static_assert(offsetof(CharacterRecord, armourId) == 71);
static_assert(offsetof(CharacterRecord, maxAnger) == 72);
static_assert(offsetof(CharacterRecord, anger) == 76);
static_assert(offsetof(CharacterRecord, reserved80) == 80);
static_assert(offsetof(CharacterRecord, weaponKind) == 84);
static_assert(offsetof(CharacterRecord, money) == 88);
static_assert(offsetof(CharacterRecord, S_00) == 92);
static_assert(offsetof(CharacterRecord, S_01) == 96);
static_assert(offsetof(CharacterRecord, S_02) == 100);
static_assert(offsetof(CharacterRecord, S_03) == 104);
static_assert(offsetof(CharacterRecord, S_04) == 108);
static_assert(offsetof(CharacterRecord, S_05) == 112);
static_assert(offsetof(CharacterRecord, stepScreenX) == 116);
static_assert(offsetof(CharacterRecord, stepScreenY) == 120);
static_assert(offsetof(CharacterRecord, tileX) == 124);
static_assert(offsetof(CharacterRecord, tileY) == 128);
static_assert(offsetof(CharacterRecord, stepSquare) == 132);
static_assert(offsetof(CharacterRecord, stepWindowSlot) == 136);
static_assert(offsetof(CharacterRecord, stepInProgress) == 140);
static_assert(offsetof(CharacterRecord, reserved144) == 144);
static_assert(offsetof(CharacterRecord, keepWalkAnimation) == 180);
static_assert(offsetof(CharacterRecord, invisibleRolls) == 181);
static_assert(offsetof(CharacterRecord, fixedDiceValue) == 182);
static_assert(offsetof(CharacterRecord, I_23) == 183);
static_assert(offsetof(CharacterRecord, I_24) == 184);
static_assert(offsetof(CharacterRecord, I_25) == 185);
static_assert(offsetof(CharacterRecord, I_26) == 186);
static_assert(offsetof(CharacterRecord, specialMoveLevel) == 187);
static_assert(offsetof(CharacterRecord, reserved191) == 191);
static_assert(offsetof(CharacterRecord, itemCount) == 192);
static_assert(offsetof(CharacterRecord, specialMoves) == 320);

// The 23 records, indexed by CharacterId; they start with the initial data.
extern CharacterRecord ManData[CharacterId::kCount];
constexpr size_t kManDataBytes = CharacterId::kCount * CharacterRecord::kStoredBytes;
static_assert(kManDataBytes == 9568);

// The record a character starts the game with.
CharacterRecord initialCharacterRecord(int id);
// Puts every record back to its initial data.
void resetCharacterRecords();

// The gain rules every scene applies.
// Money from battles, meetings, bonuses, events, cards and training games: dropped whole while
// the character holds 900,000,000 or more. A negative amount (a training game's bad score)
// never takes the money below 0.
void gainMoney(CharacterRecord& c, int32_t amount);
// Money from place events: added, then anything above 1,000,000,000 becomes 999,999,999
// (and, for a loss, never below 0).
void gainPlaceEventMoney(CharacterRecord& c, int32_t amount);
// Experience: added to experience and totalExperience; a total above 1,000,000,000 becomes
// 999,999,999. experience has no upper bound of its own (the level-up takes 1000 at a time);
// a negative amount takes neither below 0.
void gainExperience(CharacterRecord& c, int32_t amount);

// Every gain or loss of items goes through this: adds amount (a loss when negative) to the
// one-byte count of item itemId, stopping at 255 and at 0. Returns the change actually made;
// an id outside the table (0-63) changes nothing.
int changeItemCount(CharacterRecord& c, int itemId, int amount);
