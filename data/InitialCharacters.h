// The character records a game starts from: the players, the students, the teachers, the
// ronin and the bandits, as the game's designers set them up.
#pragma once

#include <cstdint>

#include "data/Texts.h"

struct InitialItem {
  uint8_t id;
  uint8_t count;
};

struct InitialCharacter {
  GameText name;
  int32_t maxHp;
  int32_t defence;
  uint8_t attack;
  uint8_t intelligence;
  uint8_t strength;
  uint8_t speed;
  uint8_t bonus[4];  // in stored order: sword, fist, ninjutsu, hidden weapon
  int32_t maxAnger;
  int32_t weaponKind;
  int32_t money;
  uint8_t specialMoveLevel[4];
  uint8_t movesLearned[4];  // per fighting style: how many of its first moves are learned
  InitialItem items[10];    // ends at the first id 0
};

// Every record 1-22 starts at this level, with this much experience per level.
constexpr int32_t kInitialLevel = 5;
constexpr int32_t kExperiencePerLevel = 1000;

// Records 1-22 (index 0 is record 1).
extern const InitialCharacter kInitialCharacters[22];
// Record 0 holds nothing but this name.
extern const GameText kBlankRecordName;

namespace initialcharacters {
template <class F>
void forEachText(F f) {
  f(kBlankRecordName);
  for (const InitialCharacter& c : kInitialCharacters) f(c.name);
}
}  // namespace initialcharacters
