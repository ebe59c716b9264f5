/*
 * Turns a fighter, an action, a weapon kind and a move level into picture file names, then loads
 * those files into the battle's body and effect slots. The choosing half only builds names and
 * touches no scene state; an empty name means there is nothing to load. The two load methods at
 * the end read the scene's fighter, weapon kind and move level, so these must be set before an
 * action is loaded. They then refresh the frame counts kept for that side.
 */
#include "battle/FighterAnimationCatalogue.h"

#include <cstdio>

#include "battle/BattleScene.h"
#include "engine/SpriteSet.h"
#include "data/InitialCharacters.h"
#include "game/GameIds.h"

namespace {

constexpr int kFirstStrike = FighterAction::kStrikeSword;

bool isStrike(int action) {
  return action >= kFirstStrike && action <= FighterAction::kStrikeNinjutsu;
}
bool validLevel(int level) { return level >= 1 && level <= 6; }

// The last digit of a strike's body file: one file per level for sword and fist, one for all
// levels for the ranged kinds.
int strikeDigit(int action, int moveLevel) {
  // Sword level 4 gives digit 4, while a ranged strike at level 4 still gives 1; its effect file
  // alone varies with the level.
  return action == FighterAction::kStrikeSword || action == FighterAction::kStrikeFist ? moveLevel
                                                                                       : 1;
}

// The right run-up: two pictures by fighter and weapon kind. Players 3 and 4 have no digit-2
// file: their first picture with any kind but the sword is their sword run-up's second.
FighterAnimationFiles rightRunUp(int fighter, int weaponKind) {
  FighterAnimationFiles f;
  // The caller replaces its whole record with this one, so a flag it set earlier would be lost
  // unless it is set here too.
  f.freesSecond = true;
  const bool sword = weaponKind == WeaponKind::kSword;
  // For example, player 3 with a fist gets digits 3 and 4, player 1 with a fist gets 2 and 4, and
  // both get 1 and 3 with the sword.
  const int first = sword ? 1 : (fighter <= 2 ? 2 : 3);
  const int second = sword ? 3 : 4;
  f.body = FighterAnimationCatalogue::rightBodyFile(fighter, FighterAction::kRunUp, first);
  f.second = FighterAnimationCatalogue::rightBodyFile(fighter, FighterAction::kRunUp, second);
  return f;
}

}  // namespace

// Fighter and action are padded to two digits: fighter 2, action 9, digit 4 gives R02094.Zy.
std::string FighterAnimationCatalogue::rightBodyFile(int fighter, int action, int digit) {
  char path[40];
  std::snprintf(path, sizeof path, "Data\\02-002\\R%02d%02d%d.Zy", fighter, action, digit);
  return path;
}

std::string FighterAnimationCatalogue::leftBodyFile(int fighter, int action, int digit) {
  char path[40];
  std::snprintf(path, sizeof path, "Data\\02-003\\L%02d%02d%d.Zy", fighter, action, digit);
  return path;
}

// The action is turned back into its weapon kind, 1 to 4, by subtracting 7: action 9 at level 3 on
// the right gives SR_203.Zy.
std::string FighterAnimationCatalogue::effectFile(bool rightSide, int action, int moveLevel) {
  char path[40];
  std::snprintf(path, sizeof path, "Data\\02-004\\S%c_%d0%d.Zy", rightSide ? 'R' : 'L',
                action - (kFirstStrike - 1), moveLevel);
  return path;
}

std::string FighterAnimationCatalogue::rightPortraitFile(int fighter) {
  char path[40];
  std::snprintf(path, sizeof path, "Data\\02-001\\R-%02d-001.Zy", fighter);
  return path;
}

std::string FighterAnimationCatalogue::leftPortraitFile(int fighter) {
  char path[40];
  std::snprintf(path, sizeof path, "Data\\02-001\\L-%02d-001.Zy", fighter);
  return path;
}

// Ids start at 1 and the table at 0, hence the subtraction; an id outside the table counts as fist
// instead of reading past it.
int FighterAnimationCatalogue::schoolKind(int character) {
  if (character < 1 || character > kLastLeftFighter) return WeaponKind::kFist;
  return kInitialCharacters[character - 1].weaponKind;
}

// Players have all four strikes. Any other fighter has just the one of its school: kind 2 gives 7
// + 2 = 9, so action 8 is refused.
bool FighterAnimationCatalogue::leftHasStrike(int fighter, int action) {
  if (fighter < 1 || fighter > kLastLeftFighter || !isStrike(action)) return false;
  if (fighter <= CharacterId::kLastPlayer) return true;
  return action == kFirstStrike - 1 + schoolKind(fighter);
}

FighterAnimationFiles FighterAnimationCatalogue::rightAction(int fighter, int action,
                                                             int weaponKind, int moveLevel) {
  FighterAnimationFiles f;
  // Set before the range checks, so a run-up or strike that yields no file still clears the effect
  // slot. Other actions leave that slot as it is.
  if (action == FighterAction::kRunUp || isStrike(action)) f.freesSecond = true;
  if (fighter < 1 || fighter > kLastRightFighter) return f;
  if (action >= FighterAction::kDodge && action <= FighterAction::kStance) {
    f.body = rightBodyFile(fighter, action, 1);
  } else if (action == FighterAction::kRunUp) {
    f = rightRunUp(fighter, weaponKind);
  } else if (isStrike(action) && validLevel(moveLevel)) {
    f.body = rightBodyFile(fighter, action, strikeDigit(action, moveLevel));
    f.second = effectFile(true, action, moveLevel);
  }
  return f;
}

FighterAnimationFiles FighterAnimationCatalogue::leftAction(int fighter, int action, int variant,
                                                            int weaponKind, int moveLevel) {
  FighterAnimationFiles f;
  // Unlike on the right, a left run-up is a single picture and does not free the effect slot.
  if (isStrike(action)) f.freesSecond = true;
  if (fighter < 1 || fighter > kLastLeftFighter) return f;
  switch (action) {
    case FighterAction::kDodge:
    case FighterAction::kHit:
    case FighterAction::kGuard:
      // The variant is itself the file's last digit, so any other value leaves the name empty:
      // fighter 5 dodging a melee attacker loads L05012.Zy.
      if (variant == ReactionVariant::kAgainstRanged || variant == ReactionVariant::kAgainstMelee) {
        f.body = leftBodyFile(fighter, action, variant);
      }
      break;
    case FighterAction::kLoseOnPoints:
    case FighterAction::kKnockedOut:
    case FighterAction::kStance:
      f.body = leftBodyFile(fighter, action, 1);
      break;
    case FighterAction::kRunUp:
      // Players run up by their weapon; the other schools with a run-up have one picture for
      // all; the hidden-weapon and ninjutsu schools (13-20) never run up.
      if (fighter <= CharacterId::kLastPlayer) {
        f.body = leftBodyFile(fighter, action, weaponKind == WeaponKind::kSword ? 1 : 2);
      } else if (fighter <= 12 || fighter >= CharacterId::kRonin) {
        f.body = leftBodyFile(fighter, action, 1);
      }
      break;
    default:
      // Unknown action numbers also land here and are turned away by leftHasStrike, leaving both
      // names empty.
      if (leftHasStrike(fighter, action) && validLevel(moveLevel)) {
        f.body = leftBodyFile(fighter, action, strikeDigit(action, moveLevel));
        f.second = effectFile(false, action, moveLevel);
      }
      break;
  }
  return f;
}

// --- loading into the battle's slots ---

void BattleScene::loadRightAction(int action) {
  const FighterAnimationFiles f =
      FighterAnimationCatalogue::rightAction(rightFighter, action, rightWeaponKind, rightMoveLevel);
  // The old body goes even when no new file is named, so an invalid request leaves the slot empty
  // rather than showing the previous action.
  sprites.unload(BattleSlot::kRightBody);
  if (f.freesSecond) sprites.unload(BattleSlot::kRightEffect);
  if (!f.body.empty()) sprites.load(BattleSlot::kRightBody, f.body.c_str());
  if (!f.second.empty()) sprites.load(BattleSlot::kRightEffect, f.second.c_str());
  // Both counts are read again on each call, even if the effect slot was untouched, so they match
  // what the slots hold now.
  rightBodyFrames = SpriteSet::frameCount(sprites.image(BattleSlot::kRightBody));
  rightEffectFrames = SpriteSet::frameCount(sprites.image(BattleSlot::kRightEffect));
}

// The variant matters for dodge, hit and guard alone; the other actions ignore it.
void BattleScene::loadLeftAction(int action, int variant) {
  const FighterAnimationFiles f = FighterAnimationCatalogue::leftAction(
      leftFighter, action, variant, leftWeaponKind, leftMoveLevel);
  sprites.unload(BattleSlot::kLeftBody);
  if (f.freesSecond) sprites.unload(BattleSlot::kLeftEffect);
  if (!f.body.empty()) sprites.load(BattleSlot::kLeftBody, f.body.c_str());
  if (!f.second.empty()) sprites.load(BattleSlot::kLeftEffect, f.second.c_str());
  leftBodyFrames = SpriteSet::frameCount(sprites.image(BattleSlot::kLeftBody));
  leftEffectFrames = SpriteSet::frameCount(sprites.image(BattleSlot::kLeftEffect));
}
