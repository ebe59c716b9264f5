/*
 * Turns a reaction number and two fighters' records into the figures of a blow. The reaction ties
 * the steps together: the same number selects the animation and sound and decides which damage
 * formula applies. Losses and values are then converted to percentages, which the battle's bars
 * use as pixel widths. Nothing is kept here between calls, but barPercent can write to the record
 * it is given.
 */
#include "battle/BattleDamage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/BattleScene.h"
#include "engine/Random.h"

namespace {

// Indexed by reaction - 1. Rows 2 and 4 are alike, so two of the four rolls lead to a hit.
constexpr ReactionInfo kReactions[4] = {
    {FighterAction::kDodge, "Data\\Wav-F\\005.Wav", 3},
    {FighterAction::kHit, "Data\\Wav-F\\001.Wav", 7},
    {FighterAction::kGuard, "Data\\Wav-F\\003.Wav", 7},
    {FighterAction::kHit, "Data\\Wav-F\\001.Wav", 7},
};

// Anger cost by kind (sword, fist, hidden weapon, ninjutsu) and level 1-6.
constexpr int kAngerCosts[4][6] = {
    {1, 2, 3, 5, 7, 9},
    {1, 2, 3, 5, 6, 8},
    {1, 2, 3, 5, 6, 8},
    {1, 4, 5, 6, 8, 11},
};

constexpr const char* kSwingSounds[24] = {
    "Data\\Wav-F\\0001.Wav", "Data\\Wav-F\\0002.Wav", "Data\\Wav-F\\0003.Wav",
    "Data\\Wav-F\\0004.Wav", "Data\\Wav-F\\0005.Wav", "Data\\Wav-F\\0006.Wav",
    "Data\\Wav-F\\0007.Wav", "Data\\Wav-F\\0008.Wav", "Data\\Wav-F\\0009.Wav",
    "Data\\Wav-F\\0010.Wav", "Data\\Wav-F\\0011.Wav", "Data\\Wav-F\\0012.Wav",
    "Data\\Wav-F\\0013.Wav", "Data\\Wav-F\\0014.Wav", "Data\\Wav-F\\0015.Wav",
    "Data\\Wav-F\\0016.Wav", "Data\\Wav-F\\0017.Wav", "Data\\Wav-F\\0018.Wav",
    "Data\\Wav-F\\0019.Wav", "Data\\Wav-F\\0020.Wav", "Data\\Wav-F\\0021.Wav",
    "Data\\Wav-F\\0022.Wav", "Data\\Wav-F\\0023.Wav", "Data\\Wav-F\\0024.Wav",
};

bool inKinds(int kind) { return kind >= 1 && kind <= 4; }
bool inLevels(int level) { return level >= 1 && level <= 6; }

// The two abilities that make a hit's damage, by the attacker's kind: A counts six times, B four.
void damageAbilities(const CharacterRecord& r, int kind, int* a, int* b) {
  switch (kind) {
    case WeaponKind::kSword:
      *a = r.attack;
      *b = r.intelligence;
      break;
    case WeaponKind::kFist:
      *a = r.strength;
      *b = r.attack;
      break;
    case WeaponKind::kHiddenWeapon:
      *a = r.speed;
      *b = r.strength;
      break;
    // A kind outside the first three, even an invalid one, takes this pair.
    default:
      *a = r.intelligence;
      *b = r.speed;
      break;
  }
}

int clampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

}  // namespace

int rollReaction() { return randomBelow(4) + 1; }

const ReactionInfo& reactionInfo(int reaction) {
  if (reaction < 1 || reaction > 4) reaction = BattleReaction::kHit;
  return kReactions[reaction - 1];
}

int angerCost(int weaponKind, int moveLevel) {
  if (!inKinds(weaponKind) || !inLevels(moveLevel)) return 0;
  return kAngerCosts[weaponKind - 1][moveLevel - 1];
}

const char* swingSoundFile(int weaponKind, int moveLevel) {
  if (!inKinds(weaponKind) || !inLevels(moveLevel)) return "";
  // Six sounds per kind: kind 2 at level 3 gives 6 * 1 + 3 - 1 = 8, the ninth entry.
  return kSwingSounds[6 * (weaponKind - 1) + moveLevel - 1];
}

int rollBlowDamage(int reaction, const CharacterRecord& attacker, int attackerKind,
                   const CharacterRecord& defender) {
  switch (reaction) {
    case BattleReaction::kDodge:
      return 0;
    case BattleReaction::kGuard:
      return randomBelow(5) + 1;
    default: {
      int a = 0;
      int b = 0;
      damageAbilities(attacker, attackerKind, &a, &b);
      // In 64 bits: the level and the defences come from saved records.
      const int64_t d = 6 * int64_t{a} + 4 * int64_t{b} + 2 * int64_t{attacker.level} -
                        10 * (int64_t{defender.defence} + defender.armourDefence) + randomBelow(4);
      // With A 20, B 10, level 3 and defences of 10 in total, d is 120 + 40 + 6 - 100 = 66 plus
      // 0-3. A d that is not positive costs a second draw.
      if (d <= 0) return randomBelow(10) + 5;
      return clampToInt(d);
    }
  }
}

int lossPercent(int amount, int maximum) {
  // Guards the division; unlike in barPercent, the caller's maximum stays as it was.
  if (maximum == 0) maximum = 1;
  // A loss of 200 out of 1500 gives -20000 / 1500 = -13.
  return clampToInt(-100 * int64_t{amount} / maximum);
}

int barPercent(int32_t value, int32_t& maximum) {
  if (maximum == 0) maximum = 1;
  return clampToInt(int64_t{value} * 100 / maximum);
}
