// The battle's pictures for the data kit: the ten arenas, the panels, buttons, lists and
// portraits of "Data\02-001\", the fighters' run-length animations of "Data\02-002\" (right) and
// "Data\02-003\" (left), and the strike effects of "Data\02-004\". Every fighter is drawn in its
// character's colour and named, each frame says which action and frame it is, so that a frame of
// a battle shows who fights whom and in which phase. The file list comes from the game's own
// animation catalogue.
#pragma once

#include <string>
#include <vector>

namespace datakit {

// The frame counts the battle counts on: the stance loops over exactly 12 frames and a defeat on
// points over exactly 8; melee strikes have enough frames for the defender's reaction to start
// (it waits for frame 7); the second run-up picture is no longer than the first; some effects
// are long enough for every layering threshold (frame 15).
constexpr int kKitStanceFrames = 12;
constexpr int kKitLoseOnPointsFrames = 8;
constexpr int kKitKnockedOutFrames = 8;
constexpr int kKitReactionFrames = 8;
constexpr int kKitRunUpFrames = 8;
constexpr int kKitMeleeStrikeFrames = 10;
constexpr int kKitRangedStrikeFrames = 8;
constexpr int kKitEffectFrames = 16;
// The frames the kit gives an action's body file (FighterAction).
int kitBodyFrames(int action);

struct BattleKitOptions {
  // The fighters whose animations and portraits are written (empty: every one, left 1-22 and
  // right 1-4).
  std::vector<int> leftFighters;
  std::vector<int> rightFighters;
  // Every picture at a few pixels, with the same frame counts: for tests that only run the
  // battle's logic.
  bool tiny = false;
};

// Writes the pictures; returns the errors, one per line, or an empty string.
std::string writeBattlePictures(const std::string& root, const BattleKitOptions& options = {});
// The same, reporting errors on stderr; false on an error.
bool writeBattleKit(const std::string& root, const BattleKitOptions& options = {});

// The game paths (UTF-8) of every fighter animation and effect file the kit writes for the
// given fighters.
std::vector<std::string> battleAnimationPaths(const BattleKitOptions& options = {});

}  // namespace datakit
