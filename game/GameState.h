// The game-progress globals: turns, landings, the dice and the walk, conversations, terms and
// exams, the reward notice and the item-use request. Every scene reads and writes them in
// place; the save files hold them (with ManData, the squares and the camera) raw. The values
// given are the values at program start.
#pragma once

#include <cstdint>

#include "game/CharacterRecord.h"

constexpr int kTurnSlotCount = 8;

// Turns.
extern int32_t g_turnOrder[kTurnSlotCount];  // CharacterId of each slot [1..8]
extern int32_t g_turnSlot;                   // current slot 0-7 [0]
extern int32_t g_lastTurnSlot;               // last slot index, never changed [7]
extern int32_t g_roundCounter;               // rounds of the current term [1]

// The landing of the current move.
extern int32_t MS_Play_Next;   // 0 moving, 1 the move is over and its landing runs [0]
extern int32_t MS_Walk_Kiss;   // 1-4: stopped by a character in direction Facing + 1 [0]
extern int32_t g_landingKind;  // LandingKind of the current landing [0]
extern int32_t MS_Play_07;     // random event 1-46 to show [0]
extern int32_t MS_Play_08;     // CardKind 1-7 of the card met [0]
// LandingPhase of each landing kind: 0 idle, 1 running, 2 done [0].
extern int32_t g_plainSquarePhase;
extern int32_t g_encounterPhase;
extern int32_t g_placePhase;
extern int32_t g_cardPhase;
extern int32_t g_skipTurnPhase;  // 2 while a skipped turn waits [0]

// The dice and the walk [0].
extern int32_t g_diceValue;
extern int32_t g_diceSettled;
extern int32_t g_diceRolling;
extern int32_t g_walking;
extern int32_t g_walkerFrame;
extern int32_t g_walkerX;
extern int32_t g_walkerY;
extern int32_t g_walkerSlotX;
extern int32_t g_walkerSlotY;
// Dice-frame and walking sub-step period in ms, indexed by the game speed 1-3 [0, 10, 50, 100].
extern int32_t g_stepPeriodMs[4];
constexpr int32_t kStepPeriodsMs[4] = {0, 10, 50, 100};

// Conversations.
extern int32_t g_encounterLeft;     // the two speakers of a meeting [0]
extern int32_t g_encounterRight;
extern int32_t g_conversationKind;  // ConversationKind of the current meeting [0]
extern int32_t g_storyProgress[4];  // next chapter with partner 1, 2, 4 (index 1-3) [0, 1, 1, 1]
extern int32_t g_openingState;      // the opening conversation has played [0]

// Terms and exams.
extern int32_t g_termStartState[4];  // index 1-3: that term has started [0]
extern int32_t g_termStartDelay;     // story-mode frames the camera rested, up to 15 [0]
extern int32_t g_charactersPlaced;   // the characters of the current board are placed [0]
extern int32_t g_scenario;           // start scenario 1-6 [0]
extern int32_t g_examAnnounced[3];   // the exam introduction of term 1-3 was raised [0]
extern int32_t g_examPending;        // term 1-3 whose exam battle is to be set up [0]
extern int32_t g_examinerBeaten;     // the term's examiner lost the exam battle [0]
extern int32_t g_finalExamPassed;    // the term-3 examiner was beaten [0]
extern int32_t g_roundLimit;         // rounds of a battle: 5, 100 for an exam [5]

// The reward notice [0].
extern int32_t g_rewardPending;
extern int32_t g_rewardExperience;
extern int32_t g_rewardMoney;
// The character who earned the notice (not saved: a loaded game's pending notice has none);
// 0 means the mover [0].
extern int32_t g_rewardCharacter;

// The item-use request and the board background [0].
extern int32_t g_itemToUse;          // item 1-21 (item id - 42) chosen in the item menu
extern int32_t g_itemEffectRequest;  // CardKind the player is to place, 0 = none
extern int32_t g_backgroundDirty;    // the board background must be redrawn

// Two words the save files carry and nothing uses [1 and 0].
extern int32_t g_reservedSaveWord1;
extern int32_t g_reservedSaveWord2;

constexpr int32_t kMeetingRoundLimit = 5;
constexpr int32_t kExamRoundLimit = 100;

// Puts every global above back to its start value (the records are resetCharacterRecords).
void resetGameProgress();

// The character whose turn it is: g_turnOrder[g_turnSlot], or the blank record 0 when the slot
// or its entry is out of range.
int moverId();
CharacterRecord& mover();

// The reward box's notice: the amounts to show and who earned them (the battle's paid fighter,
// the player of a training game), and the box raised once the board's zoom-in is complete.
void postReward(int32_t experience, int32_t money, int character);
// A level-up raises the box for the character that levelled up, without amounts of its own: it
// shows whatever is pending.
void raiseRewardNotice(int character);
// The character the reward box shows: the one who earned the notice, else the mover.
int rewardCharacter();

// The hand-over at the end of a turn, on the mover: its no-battle turns drop by one; an extra
// move keeps the slot (and is used up), otherwise the next slot; past the last slot the order
// wraps and a round is counted.
void handOverTurn();
// The end of a landing or a skipped turn: its phase word and MS_Play_Next back to 0, then the
// hand-over.
void finishTurn(int32_t& phaseWord);
