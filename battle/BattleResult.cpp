// The end of the battle, called by the frame every frame once the round count has reached the
// limit (after the last left action, or at once after a knock-out): who lost, by knock-out or on
// points, the rewards and the reward notice, the result display (the loser's defeat while the
// winner keeps its stance) and, when the display has run, the exam outcome.
//
// Who is knocked out comes from the knock-out check's own flags, not from an hp of 1: a fighter
// that simply ends on 1 hit point lost nothing by knock-out, and the round of a knock-out in an
// earlier battle counts for nothing. Exactly one side loses: a knocked-out left fighter always
// (also when both were knocked out, both having entered without hit points), then a knocked-out
// right fighter, then the side that took at least as much damage, a tie going against the left.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/BattleScene.h"
#include "engine/Display.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

namespace {

namespace BattleResult {
enum : int { kWinner = 0, kKnockedOut = 1, kLostOnPoints = 2 };
}

constexpr int32_t kWinnerExperience = 400;
constexpr int32_t kWinnerMoney = 500;
constexpr int32_t kLoserExperience = 100;  // after a decision on points
// A knock-out pays the winner's experience only while it came in rounds 0-5.
constexpr int kLastPayingKnockOutRound = 5;
constexpr const char* kKnockOutSound = "Data\\Wav-F\\002.Wav";
constexpr const char* kLostOnPointsSound = "Data\\Wav-F\\004.Wav";
// The winner's stance and the points loser's defeat loop; the display ends after five loops.
constexpr int kLostOnPointsFrames = 8;
constexpr int kResultLoops = 5;

bool isExaminer(int fighter) {
  return std::find(std::begin(kExaminer), std::end(kExaminer), fighter) != std::end(kExaminer);
}

// A decision on points adds to experience alone (the total stays as it is).
void gainBattleExperienceOnly(CharacterRecord& c, int32_t amount) {
  c.experience = static_cast<int32_t>(
      std::min<int64_t>(int64_t{c.experience} + amount, INT32_MAX));
}

// One step of a fighter's result animation; a finished loop counts.
void stepResult(int result, int& frame, int& loops) {
  ++frame;
  if (result == BattleResult::kWinner && frame > kStanceFrames) {
    frame = 1;
    ++loops;
  } else if (result == BattleResult::kLostOnPoints && frame > kLostOnPointsFrames) {
    frame = 1;
    ++loops;
  }
  // A knocked-out fighter stays on its last frame (the draw holds a frame past the end).
}

}  // namespace

void BattleScene::finishBattle() {
  if (decided == 0 && result.leftDefeatStarted == 0 && result.rightDefeatStarted == 0) {
    // The last left action ends in the frame its blow or its item took the other side's last
    // hit points: that is a knock-out, and the frame's own check comes only after the drawing.
    knockOutCheck();
    decideBattle();
  }
  SpriteSet::drawRle(result.leftResultFrame, 0, 0, kSpriteKeyed,
                     sprites.image(BattleSlot::kLeftBody), g_lockedPixels);
  SpriteSet::drawRle(result.rightResultFrame, 407, 227, kSpriteKeyed,
                     sprites.image(BattleSlot::kRightBody), g_lockedPixels);
  if (decided != 0) return;
  g_timers.tick(kStepTimer);
  if (g_timers.elapsed(kStepTimer, kStepMs)) {
    g_timers.reset(kStepTimer);
    stepResult(result.leftResult, result.leftResultFrame, result.loops);
    stepResult(result.rightResult, result.rightResultFrame, result.loops);
  }
  if (result.loops >= kResultLoops) endResultDisplay();
}

void BattleScene::decideBattle() {
  const bool leftLoses =
      leftKnockedOut != 0 || (rightKnockedOut == 0 && leftDamageTaken >= rightDamageTaken);
  // Scripted runs follow the outcomes.
  if (platform::hasHost()) {
    const bool knockOut = leftLoses ? leftKnockedOut != 0 : rightKnockedOut != 0;
    const int winner = leftLoses ? rightFighter : leftFighter;
    const int loser = leftLoses ? leftFighter : rightFighter;
    platform::host().trace("battle winner " + std::to_string(winner) + " loser " +
                           std::to_string(loser) + (knockOut ? " knock-out" : " points"));
  }
  if (leftLoses) {
    if (isExaminer(leftFighter)) g_examinerBeaten = 1;
    startDefeat(kLeftSide, leftKnockedOut != 0);
  } else {
    startDefeat(kRightSide, rightKnockedOut != 0);
  }
}

void BattleScene::startDefeat(int side, bool knockedOut) {
  const bool left = side == kLeftSide;
  (left ? result.leftDefeatStarted : result.rightDefeatStarted) = 1;
  (left ? result.leftResult : result.rightResult) =
      knockedOut ? BattleResult::kKnockedOut : BattleResult::kLostOnPoints;
  const int action = knockedOut ? FighterAction::kKnockedOut : FighterAction::kLoseOnPoints;
  if (left) {
    loadLeftAction(action, 1);
  } else {
    loadRightAction(action);
  }
  const int sound = left ? BattleSound::kSwing : BattleSound::kReaction;
  if (g_titleScene.soundOn == 1) {
    createSound(sound, knockedOut ? kKnockOutSound : kLostOnPointsSound);
    playSound(sound, 1);
  }
  payWinner(left ? kRightSide : kLeftSide, knockedOut);
}

void BattleScene::payWinner(int winnerSide, bool knockedOut) {
  const bool right = winnerSide == kRightSide;
  CharacterRecord& winner = fighterRecord(right ? rightFighter : leftFighter);
  CharacterRecord& loser = fighterRecord(right ? leftFighter : rightFighter);
  // knockOutRound is this battle's: the flag says a knock-out happened here.
  const bool paysExperience = !knockedOut || knockOutRound <= kLastPayingKnockOutRound;
  if (!knockedOut) {
    gainBattleExperienceOnly(winner, kWinnerExperience);
    gainBattleExperienceOnly(loser, kLoserExperience);
  } else if (paysExperience) {
    gainExperience(winner, kWinnerExperience);
  }
  gainMoney(winner, kWinnerMoney);
  if (!right) return;  // a left win writes no notice
  // The notice is written for every right win (a late knock-out leaves its experience as it
  // was); the reward box comes only when the loser is no examiner.
  const int32_t experience = paysExperience ? kWinnerExperience : g_rewardExperience;
  if (isExaminer(leftFighter)) {
    g_rewardExperience = experience;
    g_rewardMoney = kWinnerMoney;
    g_rewardCharacter = rightFighter;
  } else {
    postReward(experience, kWinnerMoney, rightFighter);
  }
}

void BattleScene::endResultDisplay() {
  decided = 1;
  result = ResultDisplayState{};
  // The knocked-out fighters leave with 2 hit points.
  for (int fighter : {leftKnockedOut != 0 ? leftFighter : 0,
                      rightKnockedOut != 0 ? rightFighter : 0}) {
    if (fighter != 0 && fighterRecord(fighter).hp < 2) fighterRecord(fighter).hp = 2;
  }
  g_roundLimit = kMeetingRoundLimit;
  // The exam's outcome: the next term, the final ranking, or the game-over picture.
  for (int t = 1; t <= kTermCount; ++t) {
    if (leftFighter != kExaminer[t - 1]) continue;
    if (platform::hasHost()) {
      platform::host().trace("exam " + std::to_string(t) +
                             (g_examinerBeaten == 1 ? " passed" : " failed"));
    }
    if (g_examinerBeaten != 1) {
      g_boardScene.gameOverOpen = 1;
    } else if (t < kTermCount) {
      g_titleScene.term = t + 1;
    } else {
      g_finalExamPassed = 1;
      g_boardScene.finalRankingOpen = 1;
    }
  }
}
