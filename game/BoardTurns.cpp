// The turn machine: centre the camera on the character whose turn it is, wait for its throw,
// walk, then find out what it landed on (a card, a plain square, a place or another character),
// hand the outcome to an overlay or another scene, wait for it to be done, pause a second and
// pass the turn.
#include "battle/BattleScene.h"
#include "engine/App.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/SceneId.h"
#include "engine/TimerSet.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"

namespace {

// Global timers of the closing waits and of the skipped turn.
constexpr int kCardWaitTimer = 17;
constexpr int kPlainWaitTimer = 12;
constexpr int kPlaceWaitTimer = 15;
constexpr int kMeetingWaitTimer = 13;
constexpr int kSkipWaitTimer = 18;
constexpr int kClosingWaitMs = 1000;
constexpr int kSkipWaitMs = 2000;

// The board area a human clicks to throw: inside 1-429 x 1-339.
constexpr int kThrowAreaRight = 430;
constexpr int kThrowAreaBottom = 340;

// Gains of a plain-square bonus and of a meeting of two computer characters.
constexpr int kBonusExperience = 200;
constexpr int kBonusMoney = 200;
constexpr int kBonusHp = 10;
constexpr int kBonusAnger = 2;
constexpr int kMeetingExperience = 200;
constexpr int kMeetingMoney = 500;

// The random events a plain square draws from (2 and 4 are twice as likely among the lucky).
constexpr int kEventPoolSize = 24;
constexpr int kLuckyEventPool[kEventPoolSize] = {2,  4,  5,  6,  8,  9,  15, 21, 24, 26, 28, 30,
                                                 31, 32, 33, 35, 39, 41, 42, 44, 45, 46, 2,  4};
constexpr int kUnluckyEventPool[kEventPoolSize] = {1,  3,  7,  10, 11, 12, 13, 14, 16, 17, 18, 19,
                                                   20, 22, 23, 25, 27, 29, 34, 36, 37, 38, 40, 43};

bool isHuman(const CharacterRecord& c) { return c.S_00 != 0; }

// A human's left click on the board area, read from the previous frame's poll, while no item
// is being used and no card waits to be placed.
bool throwClicked(const BoardScene& board) {
  return g_keyLButton == kKeyPressed && g_mouseX > 0 && g_mouseX < kThrowAreaRight &&
         g_mouseY > 0 && g_mouseY < kThrowAreaBottom && board.itemUseOpen == 0 &&
         g_itemEffectRequest == 0;
}

// Each phase word that ends a turn, with the timer of its wait before the hand-over.
struct TurnEnding {
  int32_t* phaseWord;
  int timer;
};
const TurnEnding kTurnEndings[] = {
    {&g_cardPhase, kCardWaitTimer},       {&g_plainSquarePhase, kPlainWaitTimer},
    {&g_placePhase, kPlaceWaitTimer},     {&g_encounterPhase, kMeetingWaitTimer},
    {&g_skipTurnPhase, kSkipWaitTimer},
};

// The turn passes once: the wait that ended it hands over, and any other phase left done (a
// stopped turn whose character had a landing still done from before) is over with it, or it
// would hand the next mover's turn over in the middle of its throw or walk.
void handOverOnce(int32_t& phaseWord, int timer) {
  finishTurn(phaseWord);
  g_timers.reset(timer);
  for (const TurnEnding& e : kTurnEndings) {
    if (*e.phaseWord == kPhaseDone) {
      *e.phaseWord = kPhaseIdle;
      g_timers.reset(e.timer);
    }
  }
}

// The closing wait of a landing: once its outcome is done, one second (counted only in frames
// the turn machine runs, so it begins after the overlay has closed), then the next turn.
void closingWait(int32_t& phaseWord, int timer) {
  if (phaseWord != kPhaseDone) return;
  g_timers.tick(timer);
  if (g_timers.elapsed(timer, kClosingWaitMs)) handOverOnce(phaseWord, timer);
}

}  // namespace

void BoardScene::runTurn() {
  const int c = moverId();
  CharacterRecord& m = ManData[c];

  if (MS_Play_Next == 0 && g_examPending == 0) {
    if (m.S_03 == 0) {
      centreCameraOn(c);
      g_landingKind = kLandingNone;
    }
    // Before a story term has begun nobody's turn starts: no throw and no skipped turn (a move
    // the term's start found under way is walked to its end).
    const bool mayStart = termBegun();
    if (m.I_23 > 0 && g_diceRolling == 0) {
      // A stopped turn: the character stands, and the turn passes after the skip wait. A stop
      // given while the mover throws or walks (Right Alt + C) waits for the move to end: handing
      // the turn over in the middle of it would leave the dice and the walk to a mover who never
      // threw, and no turn would start again.
      if (mayStart) {
        if (m.S_01 != kAnimStanding) {
          m.S_01 = kAnimStanding;
          setAnimationState(c, kAnimStanding);
        }
        m.I_23 -= 1;
        g_skipTurnPhase = kPhaseDone;
        MS_Play_Next = 1;
      }
    } else {
      if (g_boardCamera.arrived() && g_diceRolling == 0 && mayStart) {
        if (!isHuman(m)) {
          g_diceRolling = 1;
        } else {
          if (throwClicked(*this)) g_diceRolling = 1;
          if (m.I_25 > 0) {
            m.I_25 -= 1;
            g_diceRolling = 1;
          }
        }
      }
      if (g_diceRolling == 1) {
        rollDice(kSurfaceBoardFrame, c);
        if (m.S_03 > 0) walk(kSurfaceBoardFrame, c);
      }
    }
  } else {
    switch (g_landingKind) {
      case kLandingNone:
        // Tried in this order until one claims the landing: a card taken here is gone from
        // its square at once, and must not leave the square looking plain to the next one.
        landOnCard();
        if (g_landingKind == kLandingNone) landOnPlainSquare();
        if (g_landingKind == kLandingNone) landOnPlace();
        if (g_landingKind == kLandingNone) resolveEncounter();
        break;
      case kLandingCard:
        landOnCard();
        break;
      case kLandingPlainSquare:
        landOnPlainSquare();
        break;
      case kLandingPlace:
        landOnPlace();
        break;
      case kLandingMeeting:
        resolveEncounter();
        break;
      default:
        break;
    }
  }

  if (g_skipTurnPhase == kPhaseDone) {
    g_timers.tick(kSkipWaitTimer);
    if (g_timers.elapsed(kSkipWaitTimer, kSkipWaitMs)) handOverOnce(g_skipTurnPhase, kSkipWaitTimer);
  }
}

void BoardScene::abandonMove(int character) {
  CharacterRecord& c = ManData[character];
  if (g_diceRolling == 0 && g_walking == 0 && c.S_03 == 0 && c.stepInProgress == 0) return;
  if (squareOccupiedBy(character) == 0 && c.stepSquare >= 1 && c.stepSquare <= kSquareCount &&
      g_boardSquares[c.stepSquare].occupant == 0) {
    g_boardSquares[c.stepSquare].occupant = static_cast<uint8_t>(character);
  }
  c.stepInProgress = 0;
  c.S_03 = 0;
  endMove(character);
  // An invisible character keeps walking between its moves, also out of the throw's pose.
  if (c.keepWalkAnimation && c.S_01 != kAnimWalkingInvisible) {
    c.S_01 = kAnimWalkingInvisible;
    setAnimationState(character, kAnimWalkingInvisible);
  }
  resetMoveState();
}

// A card lying on the square where the move ended (one entered during the walk is taken by the
// walk itself). An invisible character leaves it lying. Like the other landings it waits while
// a skipped turn runs out or a meeting is pending, so that each move gets exactly one landing.
void BoardScene::landOnCard() {
  if (g_cardPhase == kPhaseIdle && g_skipTurnPhase == 0 && MS_Walk_Kiss == 0) {
    const int c = moverId();
    const int n = squareOccupiedBy(c);
    if (n != 0 && g_boardSquares[n].card != 0 && ManData[c].invisibleRolls == 0) {
      g_landingKind = kLandingCard;
      MS_Play_08 = g_boardSquares[n].card;
      g_boardSquares[n].card = 0;
      takeSnapshot();
      boardCardOpen = 1;
      g_cardPhase = kPhaseRunning;
    }
  }
  closingWait(g_cardPhase, kCardWaitTimer);
}

// A square with no place: the bonus, a random event, or (for a human) a training game. A card
// under an invisible character counts as absent.
void BoardScene::landOnPlainSquare() {
  if (g_skipTurnPhase == 0 && g_plainSquarePhase == kPhaseIdle && MS_Walk_Kiss == 0) {
    const int c = moverId();
    CharacterRecord& m = ManData[c];
    const int n = squareOccupiedBy(c);
    if (n != 0 && g_boardSquares[n].place == 0 &&
        (g_boardSquares[n].card == 0 || m.invisibleRolls > 0)) {
      g_landingKind = kLandingPlainSquare;
      const int outcome = isHuman(m) ? randomBelow(7) + 1 : randomBelow(5) + 1;
      if (outcome == 1 || outcome == 5) {
        gainExperience(m, kBonusExperience);
        if (m.hp < int64_t{m.maxHp} - kBonusHp) m.hp += kBonusHp;
        if (m.anger < int64_t{m.maxAnger} - kBonusAnger) m.anger += kBonusAnger;
        gainMoney(m, kBonusMoney);
        g_plainSquarePhase = kPhaseDone;
      } else if (outcome <= 4) {
        const int luck = randomBelow(5) + 1;
        const int k = randomBelow(kEventPoolSize);
        MS_Play_07 = (luck == 3 || luck == 5) ? kUnluckyEventPool[k] : kLuckyEventPool[k];
        takeSnapshot();
        randomEventOpen = 1;
        g_plainSquarePhase = kPhaseRunning;
      } else {
        const int game = randomBelow(4) + 1;
        takeSnapshot();
        nextSceneId = kWhackGame - 1 + game;
        g_plainSquarePhase = kPhaseRunning;
      }
    }
  }
  closingWait(g_plainSquarePhase, kPlainWaitTimer);
}

// A place square: its place event, the shop or a training game, through the board's place hook.
// Computers never shop: on the shop square their turn simply passes.
void BoardScene::landOnPlace() {
  if (g_skipTurnPhase == 0 && g_placePhase == kPhaseIdle && MS_Walk_Kiss == 0) {
    const int c = moverId();
    const int n = squareOccupiedBy(c);
    if (n != 0 && g_boardSquares[n].place != 0) {
      g_landingKind = kLandingPlace;
      In_Stage_Flag = g_boardSquares[n].place;
      if (!isHuman(ManData[c]) && In_Stage_Flag == PlaceKind::kShop) {
        g_placePhase = kPhaseDone;
      } else {
        takeSnapshot();
        placeEventOpen = 1;
        g_placePhase = kPhaseRunning;
      }
    }
  }
  closingWait(g_placePhase, kPlaceWaitTimer);
}

// The move was stopped by another character: the two face and trade squares, then two computers
// gain points, and a meeting with a human gives a conversation and, between styles, a battle.
void BoardScene::resolveEncounter() {
  if (MS_Walk_Kiss != 0 && g_encounterPhase == kPhaseIdle && g_skipTurnPhase == 0) {
    const int a = moverId();
    const int squareA = squareOccupiedBy(a);
    int squareB = 0;
    int b = 0;
    if (squareA != 0 && MS_Walk_Kiss >= 1 && MS_Walk_Kiss <= Facing::kCount) {
      const int dir = MS_Walk_Kiss - 1;
      squareB = squareAtTile(g_boardSquares[squareA].tileX + Facing::kStepX[dir],
                             g_boardSquares[squareA].tileY + Facing::kStepY[dir]);
      if (squareB != 0) b = g_boardSquares[squareB].occupant;
    }
    if (b < 1 || b > CharacterId::kLastOnBoard || b == a) {
      // Nobody stands there any more: the direction is stale, and another landing claims.
      MS_Walk_Kiss = 0;
    } else {
      CharacterRecord& ra = ManData[a];
      CharacterRecord& rb = ManData[b];
      ra.S_01 = kAnimStanding;
      setAnimationState(a, kAnimStanding);
      g_landingKind = kLandingMeeting;

      const bool following = ra.S_02 == rb.S_02 && (ra.I_23 == 0 || rb.I_23 == 0);
      if (!following) {
        // A character crossing the mover's path turns round; met head on, both keep facing.
        if ((ra.S_02 - rb.S_02) % 2 != 0) rb.S_02 = (rb.S_02 + 2) % 4;
        g_boardSquares[squareA].occupant = static_cast<uint8_t>(b);
        g_boardSquares[squareB].occupant = static_cast<uint8_t>(a);
      }
      ra.S_01 = kAnimStanding;
      setAnimationState(a, kAnimStanding);
      rb.S_01 = kAnimStanding;
      setAnimationState(b, kAnimStanding);

      const bool humanA = isHuman(ra);
      const bool humanB = isHuman(rb);
      int left = 0;
      int right = 0;
      if (!humanA && !humanB) {
        gainExperience(ra, kMeetingExperience);
        gainMoney(ra, kMeetingMoney);
        gainExperience(rb, kMeetingExperience);
        gainMoney(rb, kMeetingMoney);
        g_encounterPhase = kPhaseDone;
      } else if (humanA && humanB) {
        g_encounterLeft = b;
        g_encounterRight = a;
        left = b;
        right = a;
        g_battleScene.leftControl = kPlayerControl;
      } else if (ra.I_24 > 0 || rb.I_24 > 0) {
        g_encounterPhase = kPhaseDone;
      } else if (ra.weaponKind == rb.weaponKind) {
        g_encounterLeft = b;
        g_encounterRight = a;
        takeSnapshot();
        dialogueOpen = 1;
        g_encounterPhase = kPhaseDone;
      } else {
        // The human always fights on the right.
        g_encounterLeft = humanA ? a : b;
        g_encounterRight = humanA ? b : a;
        left = humanA ? b : a;
        right = humanA ? a : b;
        g_battleScene.leftControl = kComputerControl;
      }
      if (left != 0) {
        g_battleScene.leftFighter = left;
        g_battleScene.rightFighter = right;
        g_battleScene.rightControl = kPlayerControl;
        g_battleScene.leftWeaponKind = ManData[left].weaponKind;
        g_battleScene.rightWeaponKind = ManData[right].weaponKind;
        dialogueOpen = 1;
        takeSnapshot();
        nextSceneId = kBattle;
        g_encounterPhase = kPhaseRunning;
      }
      MS_Walk_Kiss = 0;
    }
  }
  closingWait(g_encounterPhase, kMeetingWaitTimer);
}
