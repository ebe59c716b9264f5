/*
 * Plays one attack from its first movement to the damage and the end of the turn, a little on each
 * call of BattleScene::runSequence. That method starts the sequence once, lets SequenceSteps
 * change the member's AttackSequenceState on the step timer, has sequencePictures turn the state
 * into an ordered picture list, and draws it. Steps and pictures share the phase numbers, so a
 * phase changed in one has to be changed in the other. The reaction is rolled while the attack is
 * still playing and kept in the state, where dealDamage reads it before endSequence clears
 * everything.
 */
#include "battle/AttackSequence.h"

#include <algorithm>

#include "battle/BattleDamage.h"
#include "engine/Display.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteSet.h"
#include "game/CharacterRecord.h"
#include "game/TitleScene.h"

namespace {

// Indexed by AttackMember. Within each side the order is basic melee, special melee, basic ranged,
// special ranged; attackMemberFor adds 1 and 2 to a side's first member and relies on exactly this
// order.
constexpr AttackMemberInfo kMembers[kAttackMemberCount] = {
    {kRightSide, false, false}, {kRightSide, true, false}, {kRightSide, false, true},
    {kRightSide, true, true},   {kLeftSide, false, false}, {kLeftSide, true, false},
    {kLeftSide, false, true},   {kLeftSide, true, true},
};

using L = EffectLayer;
// By kind (sword, fist, hidden weapon, ninjutsu) and level 1-6.
constexpr LeftEffectLayer kLeftEffectLayers[4][6] = {
    {{250, 100, L::kOver, 0},
     {250, 100, L::kOver, 0},
     {250, 100, L::kOver, 0},
     {0, 0, L::kOverThrough, 13},
     {250, 100, L::kOver, 0},
     {250, 100, L::kOver, 0}},
    {{250, 100, L::kOver, 0},
     {250, 100, L::kOver, 0},
     {0, 0, L::kOverFrom, 8},
     {0, 0, L::kOverFrom, 11},
     {250, 100, L::kOverFrom, 2},
     {0, 0, L::kOver, 0}},
    {{0, 0, L::kUnder, 0},
     {0, 0, L::kUnder, 0},
     {0, 0, L::kUnder, 0},
     {0, 0, L::kOverThrough, 5},
     {0, 0, L::kOverThrough, 9},
     {0, 0, L::kOverThrough, 15}},
    {{250, 100, L::kOverThrough, 3},
     {0, 0, L::kOverThrough, 2},
     {0, 0, L::kUnder, 0},
     {0, 0, L::kOverThrough, 1},
     {0, 0, L::kOverThrough, 6},
     {0, 0, L::kOverThrough, 14}},
};

// Where the bodies stand.
constexpr int kRightX = 407;
constexpr int kRightY = 227;
// Equals kRightY - 80, the offset that the dash phase also stores in offsetY.
constexpr int kDashY = 147;              // the right dash's second run-up picture
constexpr int kLeftDefenderX = 55;       // the left fighter struck in melee
constexpr int kLeftDefenderY = 150;
constexpr int kLeftStrikeX = 200;        // the left melee strike, at the end of its run-up
constexpr int kLeftStrikeY = 100;
// The hidden weapon's level-5 effect on the right is drawn under the left body for a while.
constexpr int kHiddenLevel5Level = 5;
// Compared with the defender's frame, not the effect's: the left body is drawn last through its
// frame 6 and first from frame 7 on.
constexpr int kHiddenLevel5UntilFrame = 7;

// A looping counter.
void advanceWrapping(int& frame, int count) {
  // With a count of 8, frame 8 is followed by 1. With a count of 0 the frame stays at 1.
  if (++frame > count) frame = 1;
}

// The defender's frame, while it reacts: held at its count; in the phases that end the reaction,
// passing the count ends it.
void advanceDefender(AttackSequenceState& s, int count, bool ends) {
  // Does nothing before the reaction has started or after it has ended, so the step methods can
  // call it on every step without checking. With a count of 5, the step after frame 5 reaches 6
  // and is put back to 5; only with `ends` set does that step also finish the defender. Otherwise
  // the last picture is held while the attacker goes on.
  if (!s.defenderReacting || s.defenderDone != 0) return;
  if (++s.defenderFrame > count) {
    s.defenderFrame = count;
    if (ends) s.defenderDone = 1;
  }
}

// Called on every step of the phase that sounds; swingPlayed lets only the first call through, so
// the sounds don't restart every step.
void playBothSounds(AttackSequenceState& s) {
  if (s.swingPlayed) return;
  playSound(BattleSound::kSwing, g_titleScene.soundOn);
  playSound(BattleSound::kReaction, g_titleScene.soundOn);
  s.swingPlayed = 1;
  s.reactionPlayed = 1;
}

void loadBattleSound(int slot, const char* path) {
  if (g_titleScene.soundOn == 1 && path[0] != '\0') createSound(slot, path);
}

// Returns a reference because runSequence tests the flag and endSequence clears it. A side's melee
// and ranged members share one flag, so the flag alone does not tell which program is running; the
// weapon kind does.
int& runningFlag(BattleScene& b, AttackMember m) {
  const AttackMemberInfo& info = kMembers[m];
  if (info.side == kLeftSide) return info.special ? b.leftSpecialRunning : b.leftAttackRunning;
  return info.special ? b.rightSpecialRunning : b.rightAttackRunning;
}

// The sequence steps of each program; b is the battle, s the member's state.
class SequenceSteps {
 public:
  // Holds references only. runSequence builds a new object on each call, so whatever must last
  // from one step to the next belongs in AttackSequenceState or the battle.
  SequenceSteps(BattleScene& b, AttackSequenceState& s, const AttackMemberInfo& info)
      : b_(b), s_(s), info_(info) {}

  // Runs once per sequence. A ranged attack begins with the strike itself, while a melee attack
  // loads only the run-up and leaves the strike and its sound to the end of the approach. The
  // strike actions lie in the order of the kinds: kind 1 gives kStrikeSword, kind 4 the third
  // action after it.
  void start() {
    if (info_.side == kRightSide) {
      if (info_.ranged) {
        loadSwing();
        b_.loadRightAction(FighterAction::kStrikeSword - 1 + b_.rightWeaponKind);
      } else {
        b_.loadRightAction(FighterAction::kRunUp);
        s_.runUpLoaded = 1;
      }
    } else if (info_.ranged) {
      loadSwing();
      b_.loadLeftAction(FighterAction::kStrikeSword - 1 + b_.leftWeaponKind, 1);
      // The left ranged program shows the right body by its defender frame from the first phase
      // on, so the reaction has to be loaded already here. The right ranged program shows the
      // stance first and rolls later.
      rollReactionOfRight(true);
    } else {
      b_.loadLeftAction(FighterAction::kRunUp, 1);
      s_.runUpLoaded = 1;
    }
  }

  void step() {
    if (info_.side == kRightSide) {
      info_.ranged ? rightRanged() : rightMelee();
    } else {
      info_.ranged ? leftRanged() : leftMelee();
    }
  }

 private:
  void loadSwing() {
    const int kind = info_.side == kRightSide ? b_.rightWeaponKind : b_.leftWeaponKind;
    // The command panel sets the level to 1 for a basic attack, so a special move's level cannot
    // linger here.
    const int level = info_.side == kRightSide ? b_.rightMoveLevel : b_.leftMoveLevel;
    loadBattleSound(BattleSound::kSwing, swingSoundFile(kind, level));
  }

  // The rolled reaction decides more than the pictures: dealDamage uses the same value for the
  // blow and skips the damage on a dodge. It has to be rolled before the defender's action is
  // loaded, since the action comes from it.
  void roll(bool ranged) {
    s_.reaction = rollReaction();
    const ReactionInfo& r = reactionInfo(s_.reaction);
    s_.reactionStart = ranged ? 1 : r.meleeStart;
    loadBattleSound(BattleSound::kReaction, r.sound);
  }

  void rollReactionOfLeft(bool ranged) {
    roll(ranged);
    b_.loadLeftAction(reactionInfo(s_.reaction).action,
                      ranged ? ReactionVariant::kAgainstRanged : ReactionVariant::kAgainstMelee);
  }

  void rollReactionOfRight(bool ranged) {
    roll(ranged);
    b_.loadRightAction(reactionInfo(s_.reaction).action);
  }

  // The reaction starts once the watched frame has passed reactionStart.
  void startReactionAfter(int watchedFrame) {
    // With a reactionStart of 4, the step that brings the watched frame to 5 starts the reaction.
    // The callers run advanceDefender before this, so the defender's frame first moves on the
    // following step.
    if (!s_.defenderReacting && watchedFrame > s_.reactionStart) s_.defenderReacting = 1;
  }

  // Right melee: run-up, dash, strike, effect, settle.
  void rightMelee() {
    switch (s_.phase) {
      case 1:
        s_.offsetX -= 4;
        s_.offsetY -= 2;
        advanceWrapping(s_.attackerFrame, b_.rightBodyFrames);
        // Counted from 0, both limits are first passed on step 21, at -84 and -42.
        if (s_.offsetX < -80 && s_.offsetY < -40) {
          s_.phase = 2;
          b_.backgroundFrame = 2;
          b_.redrawPage = 1;
          b_.loadRightAction(FighterAction::kRunUp);
          s_.offsetX = 40;
          s_.offsetY = -80;
        }
        break;
      case 2:
        s_.offsetX -= 8;
        // The dash shows the second picture, counted by the first one's frames.
        advanceWrapping(s_.attackerFrame, b_.rightBodyFrames);
        // From 40 in steps of 8, the limit is passed on step 46, at -328. With the 21 steps of the
        // first run-up this makes the 67 in maxSequenceSteps.
        if (s_.offsetX < -320) {
          s_.phase = 3;
          b_.backgroundFrame = 3;
          b_.redrawPage = 1;
          loadSwing();
          b_.loadRightAction(FighterAction::kStrikeSword - 1 + b_.rightWeaponKind);
          rollReactionOfLeft(false);
          // Both bodies have just been given other pictures, so both frames start over.
          s_.attackerFrame = 1;
          s_.defenderFrame = 1;
        }
        break;
      case 3:
        ++s_.attackerFrame;
        advanceDefender(s_, b_.leftBodyFrames, false);
        startReactionAfter(s_.attackerFrame);
        if (s_.attackerFrame > b_.rightBodyFrames) {
          s_.phase = 4;
          s_.attackerFrame = b_.rightBodyFrames;
          s_.effectFrame = 1;
          s_.defenderReacting = 1;  // a strike too short for the reaction starts it now
        }
        break;
      case 4:
        // On the right, the sounds wait for the effect; the left programs play them with the
        // strike.
        playBothSounds(s_);
        ++s_.effectFrame;
        advanceDefender(s_, b_.leftBodyFrames, false);
        if (s_.effectFrame > b_.rightEffectFrames) {
          s_.phase = 5;
          s_.effectFrame = b_.rightEffectFrames;
          s_.attackerDone = 1;
        }
        break;
      default:
        // Reached once the effect is over. This is the first phase of the right melee program that
        // may finish the defender, so its attacker is always done first.
        advanceDefender(s_, b_.leftBodyFrames, true);
        break;
    }
  }

  // Right ranged: strike, effect, settle.
  void rightRanged() {
    switch (s_.phase) {
      case 1:
        if (++s_.attackerFrame > b_.rightBodyFrames) {
          s_.phase = 2;
          s_.attackerFrame = b_.rightBodyFrames;
          s_.effectFrame = 1;
          // Rolled only now because the left body shows its stance during the strike; loading the
          // reaction earlier would replace the pictures of that stance.
          rollReactionOfLeft(true);
        }
        break;
      case 2:
        playBothSounds(s_);
        ++s_.effectFrame;
        advanceDefender(s_, b_.leftBodyFrames, false);
        startReactionAfter(s_.effectFrame);
        if (s_.effectFrame > b_.rightEffectFrames) {
          s_.phase = 3;
          s_.effectFrame = b_.rightEffectFrames;
          s_.attackerDone = 1;
          s_.defenderReacting = 1;
        }
        break;
      default:
        advanceDefender(s_, b_.leftBodyFrames, true);
        break;
    }
  }

  // Left melee: run-up, strike, effect, end.
  void leftMelee() {
    switch (s_.phase) {
      case 1:
        s_.offsetX += 4;
        s_.offsetY += 2;
        advanceWrapping(s_.attackerFrame, b_.leftBodyFrames);
        // Counted from 0, both limits are first passed on step 51, at 204 and 102. The offsets are
        // then set back to 200 and 100, the place where the strike is drawn.
        if (s_.offsetX > 200 && s_.offsetY > 100) {
          s_.phase = 2;
          loadSwing();
          b_.loadLeftAction(FighterAction::kStrikeSword - 1 + b_.leftWeaponKind, 1);
          rollReactionOfRight(false);
          s_.offsetX = kLeftStrikeX;
          s_.offsetY = kLeftStrikeY;
          s_.attackerFrame = 1;
          s_.defenderFrame = 1;
        }
        break;
      case 2:
        playBothSounds(s_);
        ++s_.attackerFrame;
        advanceDefender(s_, b_.rightBodyFrames, false);
        startReactionAfter(s_.attackerFrame);
        if (s_.attackerFrame > b_.leftBodyFrames) {
          s_.phase = 3;
          s_.attackerFrame = b_.leftBodyFrames;
          s_.effectFrame = 1;
          // defenderDone is set only in advanceDefender, which does nothing until the reaction has
          // started. A strike of 4 frames with a reactionStart of 6 reaches no further than 5, and
          // without this line the sequence would never end.
          s_.defenderReacting = 1;
        }
        break;
      case 3:
        ++s_.effectFrame;
        // The defender may finish here before the effect does; runSequence waits until both are
        // done.
        advanceDefender(s_, b_.rightBodyFrames, true);
        if (s_.effectFrame > b_.leftEffectFrames) {
          s_.phase = 4;
          s_.effectFrame = b_.leftEffectFrames;
          s_.attackerDone = 1;
        }
        break;
      default:
        // The reaction may outlast the effect: it runs to its last frame here.
        advanceDefender(s_, b_.rightBodyFrames, true);
        break;
    }
  }

  // Left ranged: strike, effect (which also runs the reaction to its end).
  void leftRanged() {
    if (s_.phase == 1) {
      playBothSounds(s_);
      ++s_.attackerFrame;
      advanceDefender(s_, b_.rightBodyFrames, true);
      startReactionAfter(s_.attackerFrame);
      if (s_.attackerFrame > b_.leftBodyFrames) {
        s_.phase = 2;
        s_.attackerFrame = b_.leftBodyFrames;
        s_.effectFrame = 1;
        s_.defenderReacting = 1;
      }
      return;
    }
    // This phase has no successor, so the check of attackerDone comes first and keeps the effect
    // on its last frame while the reaction plays on.
    if (s_.attackerDone == 0 && ++s_.effectFrame > b_.leftEffectFrames) {
      s_.effectFrame = b_.leftEffectFrames;
      s_.attackerDone = 1;
    }
    advanceDefender(s_, b_.rightBodyFrames, true);
  }

  BattleScene& b_;
  AttackSequenceState& s_;
  const AttackMemberInfo& info_;
};

// The damage of the finished sequence, and a special move's anger.
void dealDamage(BattleScene& b, AttackMember m) {
  // Called once per sequence, before endSequence clears the state it reads. On a dodge the
  // defender's hp, damage total and bar stay as they are.
  const AttackMemberInfo& info = kMembers[m];
  const AttackSequenceState& s = b.sequences[m];
  const bool right = info.side == kRightSide;
  CharacterRecord& attacker = fighterRecord(right ? b.rightFighter : b.leftFighter);
  CharacterRecord& defender = fighterRecord(right ? b.leftFighter : b.rightFighter);
  const int kind = right ? b.rightWeaponKind : b.leftWeaponKind;
  if (s.reaction != BattleReaction::kDodge) {
    const int d = rollBlowDamage(s.reaction, attacker, kind, defender);
    (right ? b.lastDamageToLeft : b.lastDamageToRight) = d;
    int& taken = right ? b.leftDamageTaken : b.rightDamageTaken;
    // Added in 64 bits and capped, so a long battle's total cannot wrap to a negative number.
    taken = static_cast<int>(std::min<int64_t>(int64_t{taken} + d, INT32_MAX));
    // Stops at 0, while the damage total and the bar take the full blow: with 30 hp left, a blow
    // of 45 leaves 0 hp but counts as 45.
    defender.hp = static_cast<int32_t>(std::max<int64_t>(int64_t{defender.hp} - d, 0));
    // Raised to 1 in the record itself, so that lossPercent is not given a maximum of 0.
    if (defender.maxHp == 0) defender.maxHp = 1;
    (right ? b.leftHpBarPending : b.rightHpBarPending) = lossPercent(d, defender.maxHp);
  }
  if (info.special) {
    // The move costs its anger whatever the reaction, and the bar moves by the whole price even
    // when the anger runs out.
    const int cost = angerCost(kind, right ? b.rightMoveLevel : b.leftMoveLevel);
    attacker.anger = std::max(attacker.anger - cost, 0);
    if (attacker.maxAnger == 0) attacker.maxAnger = 1;
    (right ? b.rightAngerBarPending : b.leftAngerBarPending) = lossPercent(cost, attacker.maxAnger);
  }
}

void endSequence(BattleScene& b, AttackMember m) {
  const AttackMemberInfo& info = kMembers[m];
  // Also clears `started`, so that the next run of this member goes through start() again.
  b.sequences[m] = AttackSequenceState{};
  // The next sequence's steps and damage delay count from its own start.
  g_timers.reset(kStepTimer);
  g_timers.reset(kDamageTimer);
  b.loadRightAction(FighterAction::kStance);
  b.loadLeftAction(FighterAction::kStance, 1);
  b.leftCommand = BattleCommand::kNone;
  b.rightCommand = BattleCommand::kNone;
  // If this stayed set, runSequence would begin the same attack again on the side's next turn.
  runningFlag(b, m) = 0;
  if (info.side == kRightSide) {
    // Undoes the background changes of the right melee program. The left programs do not change
    // the background.
    b.backgroundFrame = 1;
    b.redrawPage = 1;
  }
  b.handTurnOver(info.side);
}

void drawPicture(const BattleScene& b, const SequencePicture& p) {
  const SpriteFile* image = b.sprites.image(p.slot);
  if (p.effect) {
    SpriteSet::drawRleScaled(p.frame, p.x, p.y, kSpriteAlpha, kScaleDouble, image, g_lockedPixels);
  } else {
    SpriteSet::drawRle(p.frame, p.x, p.y, kSpriteKeyed, image, g_lockedPixels);
  }
}

}  // namespace

const AttackMemberInfo& attackMemberInfo(AttackMember member) { return kMembers[member]; }

AttackMember attackMemberFor(int side, bool special, int weaponKind) {
  // Any other value counts as melee, even one that is no kind at all; the run methods at the end
  // check the kind beforehand. A left special with ninjutsu gives kLeftMeleeAttack + 3.
  const bool ranged = weaponKind == WeaponKind::kHiddenWeapon || weaponKind == WeaponKind::kNinjutsu;
  const int first = side == kLeftSide ? kLeftMeleeAttack : kRightMeleeAttack;
  return static_cast<AttackMember>(first + (ranged ? 2 : 0) + (special ? 1 : 0));
}

const LeftEffectLayer& leftEffectLayer(int weaponKind, int moveLevel) {
  // Values out of range use the nearest row: kind 0 reads the sword's, level 9 reads level 6.
  const int k = std::clamp(weaponKind, 1, 4);
  const int l = std::clamp(moveLevel, 1, 6);
  return kLeftEffectLayers[k - 1][l - 1];
}

// The sword's level 4 (kOverThrough, 13) has the body on top through frame 13 and below from 14.
// The fist's level 3 (kOverFrom, 8) has it below through frame 7 and on top from 8.
bool rightBodyOverLeftEffect(const LeftEffectLayer& layer, int effectFrame) {
  switch (layer.layer) {
    case L::kOver:
      return true;
    case L::kUnder:
      return false;
    case L::kOverThrough:
      return effectFrame <= layer.frame;
    case L::kOverFrom:
      return effectFrame >= layer.frame;
  }
  return true;
}

// Later entries cover earlier ones. No path adds more than three pictures, and the two helpers do
// not check the bound, so a fourth would need a larger kMaxSequencePictures.
int sequencePictures(const BattleScene& b, AttackMember member,
                     SequencePicture (&out)[kMaxSequencePictures]) {
  const AttackMemberInfo& info = kMembers[member];
  const AttackSequenceState& s = b.sequences[member];
  int n = 0;
  auto body = [&](int slot, int frame, int x, int y) { out[n++] = {slot, frame, x, y, false}; };
  auto effect = [&](int slot, int frame, int x, int y) { out[n++] = {slot, frame, x, y, true}; };
  using namespace BattleSlot;
  if (info.side == kRightSide && !info.ranged) {
    switch (s.phase) {
      case 1:
        body(kLeftBody, b.leftStanceFrame, 0, 0);
        body(kRightBody, s.attackerFrame, kRightX + s.offsetX, kRightY + s.offsetY);
        break;
      case 2:
        // The second run-up picture lies in the effect slot but is drawn as a body. The runner is
        // alone on the screen, moving from x 447 to 87 at a fixed height.
        body(kRightEffect, s.attackerFrame, kRightX + s.offsetX, kDashY);
        break;
      default:
        body(kRightBody, s.attackerFrame, 0, 0);
        if (s.phase == 4) effect(kRightEffect, s.effectFrame, 0, 0);
        // Added last, so the struck fighter lies over both the attacker and the effect.
        body(kLeftBody, s.defenderFrame, kLeftDefenderX, kLeftDefenderY);
        break;
    }
  } else if (info.side == kRightSide) {
    if (s.phase == 1) {
      body(kLeftBody, b.leftStanceFrame, 0, 0);
      body(kRightBody, s.attackerFrame, kRightX, kRightY);
    } else {
      const bool leftOnTop = b.rightWeaponKind == WeaponKind::kHiddenWeapon &&
                             b.rightMoveLevel == kHiddenLevel5Level &&
                             s.defenderFrame < kHiddenLevel5UntilFrame;
      if (!leftOnTop) body(kLeftBody, s.defenderFrame, 0, 0);
      body(kRightBody, s.attackerFrame, kRightX, kRightY);
      if (s.phase == 2) effect(kRightEffect, s.effectFrame, 0, 0);
      if (leftOnTop) body(kLeftBody, s.defenderFrame, 0, 0);
    }
  } else {
    // The left effect and the right body, in the order the kind and level give.
    auto layered = [&](int effectFrame) {
      const LeftEffectLayer& layer = leftEffectLayer(b.leftWeaponKind, b.leftMoveLevel);
      const bool over = rightBodyOverLeftEffect(layer, effectFrame);
      if (!over) body(kRightBody, s.defenderFrame, kRightX, kRightY);
      effect(kLeftEffect, effectFrame, layer.x, layer.y);
      if (over) body(kRightBody, s.defenderFrame, kRightX, kRightY);
    };
    if (info.ranged) {
      body(kLeftBody, s.attackerFrame, 0, 0);
      layered(s.effectFrame);
    } else if (s.phase == 1) {
      body(kRightBody, b.rightStanceFrame, kRightX, kRightY);
      body(kLeftBody, s.attackerFrame, s.offsetX, s.offsetY);
    } else {
      // From the strike on, the place comes from the constants and no longer from the offsets.
      body(kLeftBody, s.attackerFrame, kLeftStrikeX, kLeftStrikeY);
      if (s.phase == 3) {
        layered(s.effectFrame);
      } else {
        body(kRightBody, s.defenderFrame, kRightX, kRightY);
      }
    }
  }
  return n;
}

// --- the eight members and their dispatch ---

void BattleScene::runSequence(AttackMember member) {
  const AttackMemberInfo& info = kMembers[member];
  // Safe to reach on every frame: nothing happens unless it is this side's turn and its flag is
  // up.
  if (turn != info.side || runningFlag(*this, member) == 0) return;
  AttackSequenceState& s = sequences[member];
  SequenceSteps steps(*this, s, info);
  if (s.started == 0) {
    s.started = 1;
    steps.start();
  }
  g_timers.tick(kStepTimer);
  // At most one step per call, and the timer then starts from zero. A slow frame therefore
  // stretches the sequence and never skips an animation frame.
  if (g_timers.elapsed(kStepTimer, kStepMs)) {
    steps.step();
    g_timers.reset(kStepTimer);
  }
  SequencePicture pictures[kMaxSequencePictures];
  const int count = sequencePictures(*this, member, pictures);
  // Drawn before the damage and the end are handled, because endSequence loads the stances into
  // the fighters' slots and clears the state the pictures were taken from.
  for (int i = 0; i < count; ++i) drawPicture(*this, pictures[i]);
  if (s.attackerDone == 1 && s.defenderDone == 1) {
    g_timers.tick(kDamageTimer);
    if (g_timers.elapsed(kDamageTimer, kDamageDelayMs)) {
      // The value 2 marks the damage as dealt, so it is dealt once; the check below then ends the
      // sequence within the same call.
      s.attackerDone = 2;
      s.defenderDone = 2;
      g_timers.reset(kDamageTimer);
      dealDamage(*this, member);
    }
  }
  if (s.attackerDone == 2 && s.defenderDone == 2) endSequence(*this, member);
}

// These eight name their program directly and do not look at the weapon kind. Melee and ranged
// share a running flag, so the caller has to choose the member that fits the kind.
void BattleScene::rightMeleeAttack() { runSequence(kRightMeleeAttack); }
void BattleScene::rightMeleeSpecial() { runSequence(kRightMeleeSpecial); }
void BattleScene::rightRangedAttack() { runSequence(kRightRangedAttack); }
void BattleScene::rightRangedSpecial() { runSequence(kRightRangedSpecial); }
void BattleScene::leftMeleeAttack() { runSequence(kLeftMeleeAttack); }
void BattleScene::leftMeleeSpecial() { runSequence(kLeftMeleeSpecial); }
void BattleScene::leftRangedAttack() { runSequence(kLeftRangedAttack); }
void BattleScene::leftRangedSpecial() { runSequence(kLeftRangedSpecial); }

namespace {
bool validKind(int kind) { return kind >= WeaponKind::kSword && kind <= WeaponKind::kNinjutsu; }

}  // namespace

// With an impossible kind nothing runs; attackMemberFor would take it for melee, and the strike
// action would be computed from it.
void BattleScene::runLeftAttack() {
  if (validKind(leftWeaponKind)) runSequence(attackMemberFor(kLeftSide, false, leftWeaponKind));
}
void BattleScene::runLeftSpecial() {
  if (validKind(leftWeaponKind)) runSequence(attackMemberFor(kLeftSide, true, leftWeaponKind));
}
void BattleScene::runRightAttack() {
  if (validKind(rightWeaponKind)) runSequence(attackMemberFor(kRightSide, false, rightWeaponKind));
}
void BattleScene::runRightSpecial() {
  if (validKind(rightWeaponKind)) runSequence(attackMemberFor(kRightSide, true, rightWeaponKind));
}
