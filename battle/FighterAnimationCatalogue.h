// The fighter animation catalogue: which run-length file shows a fighter's action, and into which
// of the side's two slots it goes. The right fighter (a player, 1-4) has its files in
// "Data\02-002\", the left fighter (any character 1-22) in "Data\02-003\", the strike effects in
// "Data\02-004\". Nothing is cached: BattleScene::loadRightAction and loadLeftAction read the
// files again at every request.
#pragma once

#include <string>

// What one request loads: the body file (right slot 18, left slot 19) and the second file (right
// slot 20: the effect or the second run-up picture; left slot 21: the effect). An empty name
// loads nothing; a slot that is freed and not loaded stays empty.
struct FighterAnimationFiles {
  std::string body;
  std::string second;
  // The second slot is freed before the load (otherwise it keeps what it holds).
  bool freesSecond = false;
};

class FighterAnimationCatalogue {
 public:
  static constexpr int kLastRightFighter = 4;
  static constexpr int kLastLeftFighter = 22;

  // The right fighter's files for an action; the move level counts for the strikes only.
  static FighterAnimationFiles rightAction(int fighter, int action, int weaponKind, int moveLevel);
  // The left fighter's files; variant (ReactionVariant) counts for the reactions only.
  static FighterAnimationFiles leftAction(int fighter, int action, int variant, int weaponKind,
                                          int moveLevel);

  // Whether a left fighter has the strike of that action: the players have all four, every other
  // character only its school's.
  static bool leftHasStrike(int fighter, int action);
  // The school of a character: the weapon kind it fights with (players: the one they start with).
  static int schoolKind(int character);

  // The body files of either side ("Data\02-002\R03061.Zy" is player 3's stance), the effect
  // files ("Data\02-004\SR_203.Zy": the right side's fist effect of level 3).
  static std::string rightBodyFile(int fighter, int action, int digit);
  static std::string leftBodyFile(int fighter, int action, int digit);
  static std::string effectFile(bool rightSide, int action, int moveLevel);
  // The portraits shown in the status panels.
  static std::string rightPortraitFile(int fighter);
  static std::string leftPortraitFile(int fighter);
};
