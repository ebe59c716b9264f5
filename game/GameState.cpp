/*
 * Keeps the progress values as plain globals and moves play from one character to the next. The
 * slot picks an entry of the turn order, that entry picks a record in ManData, and the end of a
 * turn updates that record's counters before it moves the slot. The reward functions only fill in
 * a pending notice, whose character falls back on the mover when none is set.
 */
#include "game/GameState.h"

// Given their start values by resetGameProgress during start-up (the end of this file), so the
// values are written down once.

int32_t g_turnOrder[kTurnSlotCount];
int32_t g_turnSlot;
int32_t g_lastTurnSlot;
int32_t g_roundCounter;

int32_t MS_Play_Next;
int32_t MS_Walk_Kiss;
int32_t g_landingKind;
int32_t MS_Play_07;
int32_t MS_Play_08;
int32_t g_plainSquarePhase;
int32_t g_encounterPhase;
int32_t g_placePhase;
int32_t g_cardPhase;
int32_t g_skipTurnPhase;

int32_t g_diceValue;
int32_t g_diceSettled;
int32_t g_diceRolling;
int32_t g_walking;
int32_t g_walkerFrame;
int32_t g_walkerX;
int32_t g_walkerY;
int32_t g_walkerSlotX;
int32_t g_walkerSlotY;
int32_t g_stepPeriodMs[4];

int32_t g_encounterLeft;
int32_t g_encounterRight;
int32_t g_conversationKind;
int32_t g_storyProgress[4];
int32_t g_openingState;

int32_t g_termStartState[4];
int32_t g_termStartDelay;
int32_t g_charactersPlaced;
int32_t g_scenario;
int32_t g_examAnnounced[3];
int32_t g_examPending;
int32_t g_examinerBeaten;
int32_t g_finalExamPassed;
int32_t g_roundLimit;

int32_t g_rewardPending;
int32_t g_rewardExperience;
int32_t g_rewardMoney;
int32_t g_rewardCharacter;

int32_t g_itemToUse;
int32_t g_itemEffectRequest;
int32_t g_backgroundDirty;

int32_t g_reservedSaveWord1;
int32_t g_reservedSaveWord2;

void resetGameProgress() {
  // Slots 0-7 get characters 1-8, so the four players come first.
  for (int i = 0; i < kTurnSlotCount; ++i) g_turnOrder[i] = i + 1;
  g_turnSlot = 0;
  g_lastTurnSlot = kTurnSlotCount - 1;
  g_roundCounter = 1;
  MS_Play_Next = MS_Walk_Kiss = g_landingKind = MS_Play_07 = MS_Play_08 = 0;
  g_plainSquarePhase = g_encounterPhase = g_placePhase = g_cardPhase = g_skipTurnPhase = 0;
  g_diceValue = g_diceSettled = g_diceRolling = g_walking = g_walkerFrame = 0;
  g_walkerX = g_walkerY = g_walkerSlotX = g_walkerSlotY = 0;
  for (int i = 0; i < 4; ++i) g_stepPeriodMs[i] = kStepPeriodsMs[i];
  g_encounterLeft = g_encounterRight = g_conversationKind = g_openingState = 0;
  g_storyProgress[0] = 0;
  g_storyProgress[1] = g_storyProgress[2] = g_storyProgress[3] = 1;
  for (int32_t& s : g_termStartState) s = 0;
  g_termStartDelay = g_charactersPlaced = g_scenario = 0;
  for (int32_t& a : g_examAnnounced) a = 0;
  g_examPending = g_examinerBeaten = g_finalExamPassed = 0;
  g_roundLimit = kMeetingRoundLimit;
  g_rewardPending = g_rewardExperience = g_rewardMoney = g_rewardCharacter = 0;
  g_itemToUse = g_itemEffectRequest = g_backgroundDirty = 0;
  g_reservedSaveWord1 = 1;
  g_reservedSaveWord2 = 0;
}

int moverId() {
  // A bad slot or entry ends at record 0 and never becomes an index itself.
  if (g_turnSlot < 0 || g_turnSlot >= kTurnSlotCount) return CharacterId::kBlank;
  const int id = g_turnOrder[g_turnSlot];
  return id > 0 && id < CharacterId::kCount ? id : CharacterId::kBlank;
}

CharacterRecord& mover() { return ManData[moverId()]; }

void postReward(int32_t experience, int32_t money, int character) {
  g_rewardExperience = experience;
  g_rewardMoney = money;
  g_rewardCharacter = character;
  g_rewardPending = 1;
}

void raiseRewardNotice(int character) {
  // The amounts stay untouched, so a reward still pending keeps its sums but is now shown for this
  // character.
  g_rewardCharacter = character;
  g_rewardPending = 1;
}

int rewardCharacter() {
  return g_rewardCharacter > 0 && g_rewardCharacter < CharacterId::kCount ? g_rewardCharacter
                                                                         : moverId();
}

void handOverTurn() {
  // Bound before the slot moves, so both counters belong to the character whose turn ends.
  CharacterRecord& m = mover();
  if (m.I_24 > 0) --m.I_24;
  // With I_26 at 2, two hand-overs keep the slot and count it down to 0; the third moves on.
  if (m.I_26 > 0) {
    --m.I_26;
  } else {
    ++g_turnSlot;
  }
  // A last slot from a damaged save cannot send the slot past the order.
  const int32_t last = g_lastTurnSlot >= 0 && g_lastTurnSlot < kTurnSlotCount ? g_lastTurnSlot
                                                                              : kTurnSlotCount - 1;
  // With last slot 7, the step from slot 7 gives 8, which wraps to 0 and counts a round. A slot
  // still negative after the step wraps too.
  if (g_turnSlot > last || g_turnSlot < 0) {
    g_turnSlot = 0;
    g_roundCounter = addClamped(g_roundCounter, 1);
  }
}

void finishTurn(int32_t& phaseWord) {
  phaseWord = 0;
  MS_Play_Next = 0;
  handOverTurn();
}

namespace {
// Runs during static initialisation. The globals are zero until then, so an initialiser in another
// source file can't count on the start values.
const bool kStartValuesSet = (resetGameProgress(), true);
}  // namespace
