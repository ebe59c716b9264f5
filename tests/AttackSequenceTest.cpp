// The attack sequences: every member ends in a bounded number of frames whatever its animations
// hold (a strike too short for the reaction to start, a reaction longer than the attack, empty
// slots), deals its damage once and hands the turn over; the phases' timing; what each loads and
// plays; the drawing order of the effects; and the damage and anger cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/AttackSequence.h"
#include "battle/BattleDamage.h"
#include "battle/FighterAnimationCatalogue.h"
#include "engine/SpriteFile.h"
#include "tests/BattleTestSupport.h"
#include "tests/SteerDraws.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/SpriteWriter.h"

namespace {

// Who fights in each member's test: the attacker's side, fighters and weapon kinds.
struct MemberSetup {
  AttackMember member;
  int left;
  int right;
  int kind;  // the attacker's weapon kind
};
const MemberSetup kSetups[kAttackMemberCount] = {
    {kRightMeleeAttack, 5, 1, WeaponKind::kSword},
    {kRightMeleeSpecial, 5, 1, WeaponKind::kFist},
    {kRightRangedAttack, 5, 2, WeaponKind::kHiddenWeapon},
    {kRightRangedSpecial, 5, 4, WeaponKind::kNinjutsu},
    {kLeftMeleeAttack, 5, 1, WeaponKind::kSword},
    {kLeftMeleeSpecial, 9, 1, WeaponKind::kFist},
    {kLeftRangedAttack, 13, 1, WeaponKind::kHiddenWeapon},
    {kLeftRangedSpecial, 17, 1, WeaponKind::kNinjutsu},
};
constexpr int kSpecialLevel = 3;

// Frame counts of the attacker's strike and effect and of every reaction of the defender; -1
// keeps the kit's, 0 is a file without a usable frame (an empty slot).
struct FrameSet {
  const char* name;
  int strike;
  int effect;
  int reaction;
};
const FrameSet kFrameSets[] = {
    {"the kit's", -1, -1, -1},
    {"a strike too short for the reaction to start", 2, 3, 8},
    {"a reaction longer than strike and effect", 8, 2, 60},
    {"empty slots", 0, 0, 0},
};

class SequenceTest : public BattleTest {
 protected:
  // Replaces a picture of the kit with count tiny frames.
  void writeFrames(const std::string& path, int count) {
    if (count < 0) return;
    std::vector<datakit::SpriteFrameData> frames;
    datakit::SpriteFrameData f;
    f.width = f.height = 2;
    f.indexes.assign(4, 1);
    f.palette[1] = datakit::Rgb{200, 100, 50};
    frames.assign(static_cast<size_t>(count), f);
    ASSERT_TRUE(datakit::writeFileBytes(datakit::diskPath(root.path().string(), path),
                                        datakit::encodeSpriteFile(frames, datakit::SpriteKind::kRle)));
  }

  // The files of a member's attack and of the defender's reactions.
  void writeFrameSet(const MemberSetup& m, const FrameSet& set) {
    const AttackMemberInfo& info = attackMemberInfo(m.member);
    const int level = info.special ? kSpecialLevel : 1;
    const int action = FighterAction::kStrikeSword - 1 + m.kind;
    const bool right = info.side == kRightSide;
    const FighterAnimationFiles strike =
        right ? FighterAnimationCatalogue::rightAction(m.right, action, m.kind, level)
              : FighterAnimationCatalogue::leftAction(m.left, action, 1, m.kind, level);
    writeFrames(strike.body, set.strike);
    writeFrames(strike.second, set.effect);
    for (int reaction : {FighterAction::kDodge, FighterAction::kHit, FighterAction::kGuard}) {
      if (right) {
        for (int v : {1, 2}) {
          writeFrames(FighterAnimationCatalogue::leftAction(m.left, reaction, v, 1, 1).body,
                      set.reaction);
        }
      } else {
        writeFrames(FighterAnimationCatalogue::rightAction(m.right, reaction, 1, 1).body,
                    set.reaction);
      }
    }
  }

  // A battle of the member's fighters with its side to act, strong enough not to fall.
  void prepare(const MemberSetup& m) {
    resetBattleScene();
    resetCharacterRecords();
    g_sceneManager.currentSceneId = kBattle;
    for (int c : {m.left, m.right}) {
      ManData[c].maxHp = ManData[c].hp = 900;
      ManData[c].maxAnger = 60;
      ManData[c].anger = 50;
    }
    const AttackMemberInfo& info = attackMemberInfo(m.member);
    (info.side == kRightSide ? ManData[m.right] : ManData[m.left]).weaponKind = m.kind;
    // The left side is a player's, so that no computer decision draws numbers in between.
    meeting(m.left, m.right, kPlayerControl);
    openFight();
    g_battleScene.turn = info.side;
    startAttack(info.side, info.special, kSpecialLevel);
  }

  // One frame whose first draw of 0-3 (a reaction roll, or a hit's extra) gives value.
  void steeredFrame(int value) {
    g_frameTick = host.tickMs();
    steer::draws({{4, value}});
    g_battleScene.update(1, kBoard);
    host.advance(16);
  }

  static int& runningFlag(const AttackMemberInfo& info) {
    BattleScene& b = g_battleScene;
    if (info.side == kLeftSide) return info.special ? b.leftSpecialRunning : b.leftAttackRunning;
    return info.special ? b.rightSpecialRunning : b.rightAttackRunning;
  }
};

class SequenceMatrix : public SequenceTest,
                       public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(SequenceMatrix, EndsInBoundedTimeDealsItsDamageOnceAndHandsTheTurnOver) {
  const MemberSetup& m = kSetups[std::get<0>(GetParam())];
  const FrameSet& set = kFrameSets[std::get<1>(GetParam())];
  const AttackMemberInfo& info = attackMemberInfo(m.member);
  writeFrameSet(m, set);
  const int longest = std::max({set.strike, set.effect, set.reaction, datakit::kKitEffectFrames});
  const int bound = 2 * maxSequenceSteps(longest) + 4;
  for (int reaction = 1; reaction <= 4; ++reaction) {
    SCOPED_TRACE(testing::Message() << "member " << m.member << ", " << set.name << ", reaction "
                                    << reaction);
    prepare(m);
    const bool right = info.side == kRightSide;
    const CharacterRecord& defender = ManData[right ? m.left : m.right];
    const CharacterRecord& attacker = ManData[right ? m.right : m.left];
    int hpChanges = 0;
    int angerChanges = 0;
    int frames = 0;
    while (runningFlag(info) != 0 && frames < bound) {
      const int hp = defender.hp;
      const int anger = attacker.anger;
      steeredFrame(reaction - 1);
      ++frames;
      hpChanges += defender.hp != hp;
      angerChanges += attacker.anger != anger;
    }
    const BattleScene& b = g_battleScene;
    ASSERT_EQ(runningFlag(info), 0) << "still running after " << frames << " frames";
    EXPECT_EQ(b.sequences[m.member].reaction, 0) << "reset at its end";
    EXPECT_EQ(b.sequences[m.member].started, 0);
    EXPECT_EQ(hpChanges, reaction == BattleReaction::kDodge ? 0 : 1);
    EXPECT_EQ(angerChanges, info.special ? 1 : 0);
    // (The right side's stand-in panel passes in the same frame as a left action ends when no
    // bar moves.)
    EXPECT_TRUE(right ? b.turn == kLeftSide
                      : b.turn == kRightSide || b.rightCommand == BattleCommand::kPass);
    EXPECT_EQ(b.roundCount, right ? 0 : 1) << "only a left action counts a round";
    EXPECT_EQ(b.leftCommand, BattleCommand::kNone);
    EXPECT_EQ(b.backgroundFrame, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMemberAndAnimation, SequenceMatrix,
                         testing::Combine(testing::Range(0, int{kAttackMemberCount}),
                                          testing::Range(0, 4)));

// Which file a slot holds.
std::string slotFile(int slot) {
  const SpriteFile* image = g_battleScene.sprites.image(slot);
  return image == nullptr ? "" : image->name();
}

TEST_F(SequenceTest, TheRightRunUpTakes67StepsAndTheLeftOne51AtAStepEverySecondFrame) {
  prepare(kSetups[kRightMeleeAttack]);
  int frames = 0;
  int backgroundTwoAt = 0;
  int backgroundThreeAt = 0;
  while (backgroundThreeAt == 0 && frames < 400) {
    frame();
    ++frames;
    if (backgroundTwoAt == 0 && g_battleScene.backgroundFrame == 2) backgroundTwoAt = frames;
    if (g_battleScene.backgroundFrame == 3) backgroundThreeAt = frames;
  }
  EXPECT_EQ(backgroundTwoAt, 2 * 21);
  EXPECT_EQ(backgroundThreeAt, 2 * 67);

  prepare(kSetups[kLeftMeleeAttack]);
  frames = 0;
  while (g_battleScene.sequences[kLeftMeleeAttack].phase == 1 && frames < 400) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 2 * 51);
  EXPECT_EQ(g_battleScene.backgroundFrame, 1) << "the left run-up keeps the still view";
}

TEST_F(SequenceTest, EachMemberLoadsItsRunUpStrikeEffectAndTheDefendersReaction) {
  // Right melee, sword: the run-up pair, then strike and effect with the left's reaction
  // against melee.
  prepare(kSetups[kRightMeleeAttack]);
  steeredFrame(1);
  EXPECT_EQ(slotFile(BattleSlot::kRightBody), "Data\\02-002\\R01071.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightEffect), "Data\\02-002\\R01073.Zy");
  while (g_battleScene.sequences[kRightMeleeAttack].phase < 3) steeredFrame(1);
  EXPECT_EQ(slotFile(BattleSlot::kRightBody), "Data\\02-002\\R01081.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightEffect), "Data\\02-004\\SR_101.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kLeftBody), "Data\\02-003\\L05022.Zy") << "hit, against melee";
  // Right ranged: strike and effect at once, the reaction against ranged after the strike.
  prepare(kSetups[kRightRangedAttack]);
  steeredFrame(2);
  EXPECT_EQ(slotFile(BattleSlot::kRightBody), "Data\\02-002\\R02101.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightEffect), "Data\\02-004\\SR_301.Zy");
  while (g_battleScene.sequences[kRightRangedAttack].phase < 2) steeredFrame(2);
  EXPECT_EQ(slotFile(BattleSlot::kLeftBody), "Data\\02-003\\L05051.Zy") << "guard, against ranged";
  // Left melee: the run-up leaves the effect slot alone; then strike, effect, the right's dodge.
  prepare(kSetups[kLeftMeleeAttack]);
  steeredFrame(0);
  EXPECT_EQ(slotFile(BattleSlot::kLeftBody), "Data\\02-003\\L05071.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kLeftEffect), "Data\\02-003\\L05061.Zy");
  EXPECT_EQ(g_battleScene.leftEffectFrames, datakit::kKitStanceFrames);
  while (g_battleScene.sequences[kLeftMeleeAttack].phase < 2) steeredFrame(0);
  EXPECT_EQ(slotFile(BattleSlot::kLeftBody), "Data\\02-003\\L05081.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kLeftEffect), "Data\\02-004\\SL_101.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightBody), "Data\\02-002\\R01011.Zy");
  // A special move of the left ranged kind: one body file for every level, the level's effect.
  prepare(kSetups[kLeftRangedSpecial]);
  steeredFrame(3);
  EXPECT_EQ(slotFile(BattleSlot::kLeftBody), "Data\\02-003\\L17111.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kLeftEffect), "Data\\02-004\\SL_403.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightBody), "Data\\02-002\\R01021.Zy");
  // At the end both fighters stand again.
  while (g_battleScene.leftSpecialRunning) steeredFrame(3);
  EXPECT_EQ(slotFile(BattleSlot::kLeftBody), "Data\\02-003\\L17061.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightBody), "Data\\02-002\\R01061.Zy");
}

TEST_F(SequenceTest, BothSoundsStartTogetherAtTheFirstStepOfTheStrikesPhase) {
  struct Case {
    AttackMember member;
    const char* swing;
    int phase;  // the phase whose first step plays them
  };
  const Case cases[] = {
      {kRightMeleeAttack, "sound Data\\Wav-F\\0001.Wav", 4},
      {kRightMeleeSpecial, "sound Data\\Wav-F\\0009.Wav", 4},
      {kRightRangedAttack, "sound Data\\Wav-F\\0013.Wav", 2},
      {kLeftMeleeAttack, "sound Data\\Wav-F\\0001.Wav", 2},
      {kLeftRangedSpecial, "sound Data\\Wav-F\\0021.Wav", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swing);
    const AttackMemberInfo& info = attackMemberInfo(c.member);
    for (int soundOn : {1, 0}) {
      g_titleScene.soundOn = soundOn;
      prepare(kSetups[c.member]);
      const size_t before = tracesStartingWith("sound ").size();
      bool played = false;
      int frames = 0;
      while (runningFlag(info) != 0 && frames++ < 1000) {
        const AttackSequenceState s = g_battleScene.sequences[c.member];
        steeredFrame(1);
        const auto sounds = tracesStartingWith("sound ");
        if (!played && sounds.size() > before) {
          played = true;
          ASSERT_EQ(sounds.size(), before + 2) << "both at once";
          EXPECT_EQ(sounds[before], c.swing);
          EXPECT_EQ(sounds[before + 1], "sound Data\\Wav-F\\001.Wav") << "a hit's";
          // The phase's first step: its counter had not moved yet.
          EXPECT_EQ(s.phase, c.phase);
          const bool effectPhase = info.side == kRightSide;
          EXPECT_EQ(effectPhase ? s.effectFrame : s.attackerFrame, 1);
        }
      }
      EXPECT_EQ(played, soundOn == 1);
      if (soundOn == 0) {
        EXPECT_EQ(g_soundSlots[BattleSound::kSwing], nullptr);
      }
    }
  }
}

TEST_F(SequenceTest, ALeftEffectLiesUnderOrOverTheRightBodyByKindLevelAndFrame) {
  struct Case {
    int kind;
    int level;
    int effectFrame;
    int x;
    int y;
    bool rightBodyOver;
  };
  const Case cases[] = {
      {WeaponKind::kSword, 1, 5, 250, 100, true},
      {WeaponKind::kSword, 4, 13, 0, 0, true},
      {WeaponKind::kSword, 4, 14, 0, 0, false},
      {WeaponKind::kFist, 3, 7, 0, 0, false},
      {WeaponKind::kFist, 3, 8, 0, 0, true},
      {WeaponKind::kFist, 5, 1, 250, 100, false},
      {WeaponKind::kHiddenWeapon, 2, 1, 0, 0, false},
      {WeaponKind::kHiddenWeapon, 6, 15, 0, 0, true},
      {WeaponKind::kHiddenWeapon, 6, 16, 0, 0, false},
      {WeaponKind::kNinjutsu, 1, 3, 250, 100, true},
      {WeaponKind::kNinjutsu, 1, 4, 250, 100, false},
  };
  BattleScene b;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.level << " frame " << c.effectFrame);
    b.leftWeaponKind = c.kind;
    b.leftMoveLevel = c.level;
    const bool ranged = c.kind >= WeaponKind::kHiddenWeapon;
    const AttackMember m = attackMemberFor(kLeftSide, true, c.kind);
    b.sequences[m].phase = ranged ? 2 : 3;
    b.sequences[m].effectFrame = c.effectFrame;
    SequencePicture p[kMaxSequencePictures];
    ASSERT_EQ(sequencePictures(b, m, p), 3);
    EXPECT_EQ(p[0].slot, BattleSlot::kLeftBody);
    const int effect = p[1].effect ? 1 : 2;
    EXPECT_TRUE(p[effect].effect);
    EXPECT_EQ(p[effect].slot, BattleSlot::kLeftEffect);
    EXPECT_EQ(p[effect].x, c.x);
    EXPECT_EQ(p[effect].y, c.y);
    EXPECT_EQ(p[effect].frame, c.effectFrame);
    EXPECT_EQ(effect == 1, c.rightBodyOver);
  }
  // On the right the effect is drawn at (0, 0); the hidden weapon's level 5 lies under the
  // left body until the reaction's frame 7.
  b.rightWeaponKind = WeaponKind::kHiddenWeapon;
  for (int level : {4, 5}) {
    for (int defenderFrame : {6, 7}) {
      b.rightMoveLevel = level;
      b.sequences[kRightRangedSpecial].phase = 2;
      b.sequences[kRightRangedSpecial].defenderFrame = defenderFrame;
      SequencePicture p[kMaxSequencePictures];
      ASSERT_EQ(sequencePictures(b, kRightRangedSpecial, p), 3);
      const bool leftLast = level == 5 && defenderFrame < 7;
      EXPECT_EQ(p[leftLast ? 2 : 0].slot, BattleSlot::kLeftBody) << level << " " << defenderFrame;
      EXPECT_EQ(p[leftLast ? 1 : 2].slot, BattleSlot::kRightEffect);
      EXPECT_EQ(p[leftLast ? 1 : 2].x, 0);
    }
  }
}

// --- damage ---

CharacterRecord fighter(int attack, int intelligence, int strength, int speed, int level,
                        int defence, int armour) {
  CharacterRecord r{};
  r.attack = static_cast<uint8_t>(attack);
  r.intelligence = static_cast<uint8_t>(intelligence);
  r.strength = static_cast<uint8_t>(strength);
  r.speed = static_cast<uint8_t>(speed);
  r.level = level;
  r.defence = defence;
  r.armourDefence = armour;
  return r;
}

TEST(BattleDamage, HitsGuardsAndDodgesByTheAttackersKind) {
  const CharacterRecord a = fighter(10, 7, 9, 8, 5, 0, 0);
  const CharacterRecord d = fighter(0, 0, 0, 0, 1, 2, 1);
  const CharacterRecord wall = fighter(0, 0, 0, 0, 1, 50, 9);
  struct Case {
    int reaction;
    int kind;
    const CharacterRecord* defender;
    std::initializer_list<steer::Draw> draws;
    int damage;
  };
  const Case cases[] = {
      // 6 A + 4 B + 2 level - 10 (defence + armour) + 0-3
      {2, WeaponKind::kSword, &d, {{4, 2}}, 60 + 28 + 10 - 30 + 2},     // attack, intelligence
      {2, WeaponKind::kFist, &d, {{4, 0}}, 54 + 40 + 10 - 30},          // strength, attack
      {4, WeaponKind::kHiddenWeapon, &d, {{4, 3}}, 48 + 36 + 10 - 30 + 3},  // speed, strength
      {2, WeaponKind::kNinjutsu, &d, {{4, 1}}, 42 + 32 + 10 - 30 + 1},  // intelligence, speed
      // nothing left after the defence: 5-14
      {2, WeaponKind::kSword, &wall, {{4, 3}, {10, 0}}, 5},
      {4, WeaponKind::kFist, &wall, {{4, 0}, {10, 9}}, 14},
      // a guard: 1-5 whatever the abilities
      {3, WeaponKind::kSword, &d, {{5, 0}}, 1},
      {3, WeaponKind::kNinjutsu, &wall, {{5, 4}}, 5},
      {1, WeaponKind::kSword, &d, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reaction " << c.reaction << " kind " << c.kind);
    if (c.draws.size() > 0) steer::draws(c.draws);
    EXPECT_EQ(rollBlowDamage(c.reaction, a, c.kind, *c.defender), c.damage);
  }
  // Every draw stays in its range when the frame tick is near the end of its 32 bits.
  g_frameTick = 0xFFFFFFF0u;
  for (int i = 0; i < 200; ++i) {
    const int r = rollReaction();
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 4);
    const int d = rollBlowDamage(2, a, WeaponKind::kSword, wall);
    EXPECT_GE(d, 5);
    EXPECT_LE(d, 14);
    g_frameTick += 7;
  }
  g_frameTick = 0;
  setRandomState(1);
}

TEST(BattleDamage, AngerCostsSwingSoundsAndBarChanges) {
  EXPECT_EQ(angerCost(WeaponKind::kSword, 6), 9);
  EXPECT_EQ(angerCost(WeaponKind::kFist, 5), 6);
  EXPECT_EQ(angerCost(WeaponKind::kHiddenWeapon, 4), 5);
  EXPECT_EQ(angerCost(WeaponKind::kNinjutsu, 2), 4);
  EXPECT_EQ(angerCost(WeaponKind::kNinjutsu, 6), 11);
  EXPECT_EQ(angerCost(0, 3), 0);
  EXPECT_STREQ(swingSoundFile(WeaponKind::kSword, 1), "Data\\Wav-F\\0001.Wav");
  EXPECT_STREQ(swingSoundFile(WeaponKind::kFist, 1), "Data\\Wav-F\\0007.Wav");
  EXPECT_STREQ(swingSoundFile(WeaponKind::kHiddenWeapon, 4), "Data\\Wav-F\\0016.Wav");
  EXPECT_STREQ(swingSoundFile(WeaponKind::kNinjutsu, 6), "Data\\Wav-F\\0024.Wav");
  EXPECT_STREQ(swingSoundFile(5, 1), "");
  EXPECT_EQ(lossPercent(30, 90), -33) << "truncated toward zero";
  EXPECT_EQ(lossPercent(3, 60), -5);
  EXPECT_EQ(lossPercent(250, 90), -277);
  EXPECT_EQ(lossPercent(7, 0), -700) << "a maximum of 0 counts as 1";
  EXPECT_EQ(reactionInfo(1).meleeStart, 3);
  EXPECT_EQ(reactionInfo(3).action, FighterAction::kGuard);
  EXPECT_EQ(reactionInfo(4).action, reactionInfo(2).action);
}

TEST_F(SequenceTest, ASpecialMovePaysItsAngerEvenWhenDodgedAndABlowCanPassTheLastHitPoint) {
  // A right sword special of level 3 against maxAnger 60, dodged: -5 on the bar, no damage.
  MemberSetup m = kSetups[kRightMeleeSpecial];
  m.kind = WeaponKind::kSword;
  prepare(m);
  ManData[m.right].anger = 1;
  g_battleScene.lastDamageToLeft = 77;
  while (g_battleScene.rightSpecialRunning) steeredFrame(0);
  EXPECT_EQ(ManData[m.right].anger, 0) << "no lower than 0";
  EXPECT_EQ(g_battleScene.rightAngerBarPending, -5) << "the whole price on the bar";
  EXPECT_EQ(g_battleScene.lastDamageToLeft, 77) << "a dodge deals nothing";
  EXPECT_EQ(ManData[m.left].hp, 900);
  EXPECT_EQ(g_battleScene.leftDamageTaken, 0);
  // A hit for more than the defender has: hp 0, the whole blow on the bar (which passes 0).
  prepare(kSetups[kLeftMeleeAttack]);
  ManData[1].hp = 10;
  ManData[1].maxHp = 40;
  ManData[1].defence = ManData[1].armourDefence = 0;
  while (g_battleScene.leftAttackRunning) steeredFrame(1);
  const int d = g_battleScene.lastDamageToRight;
  EXPECT_GT(d, 10);
  EXPECT_EQ(g_battleScene.rightDamageTaken, d + 100) << "the blow, and the knock-out's 100";
  EXPECT_EQ(g_battleScene.rightHpBarPending, -100 * d / 40 + 1) << "less the frame's pixel";
  EXPECT_EQ(ManData[1].hp, 1) << "knocked out by the same frame's check";
  EXPECT_EQ(g_battleScene.rightKnockedOut, 1);
}

}  // namespace
