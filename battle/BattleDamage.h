// What a blow does: the defender's reaction, the damage and a special move's anger cost. All
// random draws are the game's (random value + frame tick) % n.
#pragma once

#include "game/CharacterRecord.h"

// The defender's reactions: 1 dodge, 2 and 4 hit, 3 guard.
namespace BattleReaction {
enum : int {
  kDodge = 1,
  kHit = 2,
  kGuard = 3,
  kHitToo = 4,
};
}  // namespace BattleReaction

struct ReactionInfo {
  int action;         // the defender's FighterAction
  const char* sound;  // played with the swing
  int meleeStart;     // the strike frame a melee attacker must pass before the defender reacts
};

// Rolls a reaction, 1-4.
int rollReaction();
// The reaction's animation, sound and start; reactions outside 1-4 count as a hit.
const ReactionInfo& reactionInfo(int reaction);

// The anger a special move of that kind and level (1-6) costs.
int angerCost(int weaponKind, int moveLevel);
// "Data\Wav-F\0001.Wav" to "0024.Wav": the sound of an attack of that kind and level; empty for
// a kind or level out of range.
const char* swingSoundFile(int weaponKind, int moveLevel);

// The damage of one blow (drawing its random terms): 0 for a dodge; for a hit 6 A + 4 B + 2 x the
// attacker's level - 10 x the defender's defence and armour + 0-3, where A and B are the
// abilities of the attacker's kind, or 5-14 when that is not positive; 1-5 for a guard.
int rollBlowDamage(int reaction, const CharacterRecord& attacker, int attackerKind,
                   const CharacterRecord& defender);

// The bar change of a loss out of a maximum, in percent, truncated toward zero.
int lossPercent(int amount, int maximum);
// A bar's width for a record's value: the value in percent of its maximum, truncated; a maximum
// of 0 first becomes 1 in the record.
int barPercent(int32_t value, int32_t& maximum);
