// The attack sequences: a basic attack or a special move, of a melee kind (sword, fist) or a
// ranged kind (hidden weapon, ninjutsu), by the left or the right side. All eight run on one step
// mechanism: a step every 15 ms advances the phase's frame counters and applies its rule, the
// pictures are drawn every frame, and 30 ms after both the attacker's and the defender's
// animations have ended the damage is dealt and the turn passes.
//
// Each member ends in a bounded number of steps whatever its animations hold: the defender's
// reaction starts at the latest when the attacker's strike (ranged on the right: the effect) has
// run out, and the last phase runs the defender to its last frame. An empty slot counts 0 frames.
#pragma once

#include "battle/BattleScene.h"

struct AttackMemberInfo {
  int side;      // BattleSide
  bool special;  // a special move (costs anger) rather than a basic attack
  bool ranged;   // the hidden weapon and ninjutsu program
};
const AttackMemberInfo& attackMemberInfo(AttackMember member);
// The member that a side's running sequence of that kind is.
AttackMember attackMemberFor(int side, bool special, int weaponKind);

// Where a left attack's effect lies and whether the right body lies over it. A basic attack uses
// the level-1 row.
enum class EffectLayer {
  kOver,         // the right body is drawn after the effect
  kUnder,        // before it
  kOverThrough,  // over while the effect's frame is at most `frame`, under afterwards
  kOverFrom,     // under while the effect's frame is below `frame`, over from it on
};
struct LeftEffectLayer {
  int x;
  int y;
  EffectLayer layer;
  int frame;
};
const LeftEffectLayer& leftEffectLayer(int weaponKind, int moveLevel);
bool rightBodyOverLeftEffect(const LeftEffectLayer& layer, int effectFrame);

// One picture of a sequence's frame: a body or run-up picture (run-length, keyed), or an effect
// (run-length, doubled, blended).
struct SequencePicture {
  int slot;
  int frame;
  int x;
  int y;
  bool effect;
};
constexpr int kMaxSequencePictures = 3;
// The pictures of the member's current phase in drawing order; returns how many.
int sequencePictures(const BattleScene& scene, AttackMember member,
                     SequencePicture (&out)[kMaxSequencePictures]);

// The longest any member can take, in steps, for animations of at most maxFrames frames: the
// two run-ups plus the strike, the effect and the defender's reaction one after another.
constexpr int maxSequenceSteps(int maxFrames) { return 67 + 3 * (maxFrames + 1) + 2; }
