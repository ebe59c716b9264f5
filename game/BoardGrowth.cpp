// Experience turns into levels on the board, one level per frame and only for the character
// whose turn it is: hit points, defence, anger and special moves grow with it, a human collects
// ability points for the status menu, a computer spends its point at once, and the reward box
// is asked for.
#include <cstdint>

#include "engine/Random.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"

namespace {

constexpr int kExperiencePerLevelUp = 1000;
constexpr int kTopLevel = 99;
constexpr int kTopAbility = 99;
constexpr int kTopDefence = 99;
constexpr int kHpGrowthLimit = 999;

// Defence rises only while below the cap of the new level's band of ten levels (1-10, 11-20,
// ..., 91-100).
constexpr int kDefenceCap[10] = {7, 10, 13, 15, 16, 19, 21, 25, 30, 38};

// The cap for a level, or 0 for a level outside 1-100 (no band: defence never rises).
int defenceCap(int level) {
  if (level < 1 || level > 100) return 0;
  return kDefenceCap[(level - 1) / 10];
}

// How many special moves of its own style a character of this level commands: one more every
// ten levels, six from level 50; from level 60 on the count no longer changes (0).
constexpr int kTierUnchangedFromLevel = 60;
int specialMoveTier(int level) {
  if (level >= kTierUnchangedFromLevel) return 0;
  if (level < 0) return 1;
  return level / 10 + 1;
}

// A computer raises one ability at random with its point.
void spendComputerPoint(CharacterRecord& c) {
  uint8_t* abilities[4] = {&c.attack, &c.intelligence, &c.strength, &c.speed};
  uint8_t& ability = *abilities[randomBelow(4)];
  if (ability < kTopAbility) ability += 1;
  c.I_14 = 0;  // any further points are dropped
}

void growSpecialMoves(CharacterRecord& c) {
  const int kind = c.weaponKind;
  if (kind < 1 || kind > WeaponKind::kCount) return;
  uint8_t& learned = c.specialMoveLevel[kind - 1];
  if (learned > 6) return;
  const int tier = specialMoveTier(c.level);
  if (tier != 0) learned = static_cast<uint8_t>(tier);
  for (int i = 0; i < learned; ++i) c.specialMoves[6 * (kind - 1) + i] = kind;
}

}  // namespace

void BoardScene::levelUpMover() {
  if (moverId() == CharacterId::kBlank) return;
  CharacterRecord& c = ManData[moverId()];
  if (c.experience < kExperiencePerLevelUp) return;

  c.experience -= kExperiencePerLevelUp;
  if (c.level < kTopLevel) c.level += 1;
  if (c.level % 2 == 0 && c.I_14 < UINT8_MAX) c.I_14 += 1;
  if (c.S_00 == 0 && c.I_14 > 0) spendComputerPoint(c);
  // The refill belongs to the growth: a character at the top of its hit points keeps the hp
  // it has.
  if (c.maxHp < kHpGrowthLimit) {
    c.maxHp += randomBelow(3) + 5;
    c.hp = c.maxHp;
  }
  if (c.defence < kTopDefence) {
    if (randomBelow(3) == 0 && c.defence < defenceCap(c.level)) c.defence += 1;
  }
  c.maxAnger = 2 * c.intelligence;
  c.anger = c.maxAnger;
  growSpecialMoves(c);
  raiseRewardNotice(moverId());
}
