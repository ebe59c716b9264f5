// The level-up of the character whose turn it is.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "tests/SteerDraws.h"
#include "tests/FreshGame.h"

namespace {

class Growth : public ::testing::Test {
 protected:
  void SetUp() override {
    startFreshGame();
    g_frameTick = 5000;
    g_turnOrder[0] = kMover;
    g_turnSlot = 0;
  }
  static constexpr int kMover = 5;  // a sword student
  CharacterRecord& m = ManData[kMover];
};

TEST_F(Growth, OneLevelPerFrameOnlyForTheMover) {
  m.experience = 2500;
  ManData[6].experience = 5000;
  const int level = m.level;
  g_boardScene.levelUpMover();
  EXPECT_EQ(m.level, level + 1);
  EXPECT_EQ(m.experience, 1500);
  g_boardScene.levelUpMover();
  g_boardScene.levelUpMover();
  EXPECT_EQ(m.level, level + 2);
  EXPECT_EQ(m.experience, 500) << "below 1000 nothing more happens";
  EXPECT_EQ(ManData[6].experience, 5000) << "a character that is not the mover waits its turn";
  EXPECT_EQ(ManData[6].level, 5);
}

TEST_F(Growth, TheRewardBoxShowsTheCharacterThatLevelledUp) {
  g_rewardCharacter = 2;  // a battle's winner was paid earlier
  g_rewardPending = 0;
  m.experience = 1000;
  g_boardScene.levelUpMover();
  EXPECT_EQ(g_rewardPending, 1);
  EXPECT_EQ(rewardCharacter(), kMover);
  g_rewardPending = 0;
  g_rewardCharacter = 0;
}

TEST_F(Growth, HumanPointsOnEvenLevelsComputerSpendsOneAndDropsTheRest) {
  struct Case {
    int human;
    int levelBefore;
    int pointsBefore;
    int pointsAfter;
    int abilityGain;  // sum of the four abilities
  };
  const Case cases[] = {
      {1, 5, 0, 1, 0},  // level 6: one point to spend in the status menu
      {1, 6, 1, 1, 0},  // level 7: none
      {0, 9, 0, 0, 1},  // computer reaching 10: one ability at once, no point kept
      {0, 9, 3, 0, 1},  // points it held are dropped with it
      {0, 6, 0, 0, 0},  // computer on an odd level: nothing to spend
  };
  for (const Case& c : cases) {
    m = initialCharacterRecord(kMover);
    m.S_00 = c.human;
    m.level = c.levelBefore;
    m.I_14 = static_cast<uint8_t>(c.pointsBefore);
    m.experience = 1000;
    const int before = m.attack + m.intelligence + m.strength + m.speed;
    g_boardScene.levelUpMover();
    EXPECT_EQ(m.I_14, c.pointsAfter) << c.human << " " << c.levelBefore;
    EXPECT_EQ(m.attack + m.intelligence + m.strength + m.speed - before, c.abilityGain)
        << c.human << " " << c.levelBefore;
  }
}

TEST_F(Growth, TheComputersDrawPicksTheAbility) {
  uint8_t CharacterRecord::* const abilities[4] = {
      &CharacterRecord::attack, &CharacterRecord::intelligence, &CharacterRecord::strength,
      &CharacterRecord::speed};
  for (int pick = 0; pick < 4; ++pick) {
    m = initialCharacterRecord(kMover);
    m.level = 9;
    m.experience = 1000;
    m.*abilities[pick] = 40;
    steer::draws({{4, pick}});
    g_boardScene.levelUpMover();
    EXPECT_EQ(m.*abilities[pick], 41) << pick;
  }
  m = initialCharacterRecord(kMover);
  m.level = 9;
  m.experience = 1000;
  m.speed = 99;
  steer::draws({{4, 3}});
  g_boardScene.levelUpMover();
  EXPECT_EQ(m.speed, 99) << "an ability at 99 does not rise";
  EXPECT_EQ(m.I_14, 0);
}

TEST_F(Growth, LevelNinetyNineStillGrowsEverythingElse) {
  m.S_00 = 1;
  m.level = 99;
  m.experience = 1000;
  m.maxHp = 500;
  m.hp = 20;
  m.intelligence = 30;
  m.anger = 0;
  g_rewardPending = 0;
  g_boardScene.levelUpMover();
  EXPECT_EQ(m.level, 99);
  EXPECT_EQ(m.experience, 0);
  EXPECT_EQ(m.I_14, 0) << "99 is odd: no point";
  EXPECT_GE(m.maxHp, 505);
  EXPECT_LE(m.maxHp, 507);
  EXPECT_EQ(m.hp, m.maxHp);
  EXPECT_EQ(m.maxAnger, 60);
  EXPECT_EQ(m.anger, 60);
  EXPECT_EQ(g_rewardPending, 1);
}

TEST_F(Growth, HitPointsGrowFiveToSevenUpTo999AndRefillOnlyWhileTheyGrow) {
  for (int draw = 0; draw < 3; ++draw) {
    m = initialCharacterRecord(kMover);
    m.S_00 = 1;  // a human: the hit points take the first draw
    m.experience = 1000;
    m.maxHp = 100;
    m.hp = 1;
    steer::draws({{3, draw}});
    g_boardScene.levelUpMover();
    EXPECT_EQ(m.maxHp, 105 + draw);
    EXPECT_EQ(m.hp, m.maxHp);
  }
  m = initialCharacterRecord(kMover);
  m.maxHp = 997;
  m.experience = 2000;
  g_boardScene.levelUpMover();
  EXPECT_GE(m.maxHp, 1002);
  EXPECT_LE(m.maxHp, 1004);
  const int top = m.maxHp;
  m.hp = 10;
  g_boardScene.levelUpMover();
  EXPECT_EQ(m.maxHp, top) << "growth stops at 999 or more";
  // The refill is part of the growth: past 999 a level-up leaves the hit points as they are.
  EXPECT_EQ(m.hp, 10);
}

TEST_F(Growth, DefenceRisesOneInThreeBelowTheCapOfTheNewLevel) {
  struct Case {
    int levelBefore;
    int defence;
    int draw;  // the defence draw (mod 3)
    int after;
  };
  const Case cases[] = {
      {19, 10, 0, 10},  // level 20: cap 10, at it
      {20, 10, 0, 11},  // level 21: cap 13
      {20, 10, 1, 10},  // the draw missed
      {20, 10, 2, 10},
      {9, 6, 0, 7},     // level 10: cap 7
      {10, 7, 0, 8},    // level 11: cap 10
      {98, 37, 0, 38},  // level 99: cap 38
      {98, 99, 0, 99},  // 99 never rises (and draws nothing)
  };
  for (const Case& c : cases) {
    m = initialCharacterRecord(kMover);
    m.S_00 = 1;
    m.level = c.levelBefore;
    m.defence = c.defence;
    m.experience = 1000;
    steer::draws({{3, 0}, {3, c.draw}});
    g_boardScene.levelUpMover();
    EXPECT_EQ(m.defence, c.after) << c.levelBefore << " " << c.defence << " " << c.draw;
  }
}

TEST_F(Growth, SpecialMovesOfTheOwnStyleByTier) {
  struct Case {
    int kind;
    int levelBefore;
    int movesBefore;
    int movesAfter;
  };
  const Case cases[] = {
      {WeaponKind::kSword, 29, 3, 4},     // level 30: tier 4
      {WeaponKind::kFist, 9, 1, 2},       // level 10: tier 2
      {WeaponKind::kNinjutsu, 49, 5, 6},  // level 50: tier 6
      {WeaponKind::kSword, 59, 6, 6},     // level 60: unchanged from here on
      {WeaponKind::kHiddenWeapon, 70, 2, 2},
      {WeaponKind::kSword, 5, 4, 1},  // the tier is set, even below what was held
  };
  for (const Case& c : cases) {
    m = initialCharacterRecord(kMover);
    m.weaponKind = c.kind;
    m.level = c.levelBefore;
    m.specialMoveLevel[c.kind - 1] = static_cast<uint8_t>(c.movesBefore);
    for (int& move : m.specialMoves) move = 0;
    m.experience = 1000;
    g_boardScene.levelUpMover();
    EXPECT_EQ(m.specialMoveLevel[c.kind - 1], c.movesAfter) << c.kind << " " << c.levelBefore;
    for (int k = 1; k <= 4; ++k) {
      for (int i = 0; i < 6; ++i) {
        const int expected = (k == c.kind && i < c.movesAfter) ? k : 0;
        EXPECT_EQ(m.specialMoves[6 * (k - 1) + i], expected)
            << "kind " << c.kind << " level " << c.levelBefore << " entry " << k << "/" << i;
      }
    }
  }
  // A style outside 1-4 learns nothing, and nothing is written out of place.
  m = initialCharacterRecord(kMover);
  m.weaponKind = 7;
  m.experience = 1000;
  const CharacterRecord before = m;
  g_boardScene.levelUpMover();
  for (int i = 0; i < 24; ++i) EXPECT_EQ(m.specialMoves[i], before.specialMoves[i]);
}

}  // namespace
