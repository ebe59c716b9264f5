// The turn machine: the throw, the skipped turn, the four landings with their outcomes, the
// closing waits and the hand-over.
#include <gtest/gtest.h>

#include <climits>

#include "battle/BattleScene.h"
#include "engine/KeyInput.h"
#include "engine/SceneId.h"
#include "tests/BoardTestSupport.h"
#include "tests/SteerDraws.h"

namespace {

using boardtest::Tile;

// Drives the turn machine frame by frame with a clock moved by hand. A test puts a character on a
// tile, either waiting for its throw or with its move over, steers the draws that decide the
// outcome, calls runTurn and reads back the records, squares and phase words. A landing settled on
// the spot marks its phase done, and a closing wait then hands the turn over; one that opens an
// event, a place, a card or a battle stays running. The phase words outlive a case, so the looping
// tests clear the ones they use.
constexpr int kHuman = 1;      // sword
constexpr int kHuman2 = 2;     // hidden weapon
constexpr int kComputer = 5;   // sword
constexpr int kComputer2 = 9;  // fist
constexpr Tile kHere{50, 50};

// The event number for each draw of 24, written out apart from the game's own. Only 22 numbers are
// lucky, so 2 and 4 come twice. The two tables together cover 1 to 46, and draw 10 gives event 28
// here and 18 in the unlucky one.
const int kLucky[24] = {2,  4,  5,  6,  8,  9,  15, 21, 24, 26, 28, 30,
                        31, 32, 33, 35, 39, 41, 42, 44, 45, 46, 2,  4};
const int kUnlucky[24] = {1,  3,  7,  10, 11, 12, 13, 14, 16, 17, 18, 19,
                          20, 22, 23, 25, 27, 29, 34, 36, 37, 38, 40, 43};

class TurnTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A game under way: its term has begun.
    g_termStartState[1] = kFirstTermOpeningRaised;
    boardtest::makeLine({45, 50}, 1, 12);
    ManData[kHuman].S_00 = 1;
    ManData[kHuman2].S_00 = 1;
    for (int c = 1; c <= 20; ++c) g_boardScene.setAnimationState(c, kAnimStanding);
  }

  // The character stands on the tile with its move over: the landing is to be found.
  void landed(int character, Tile t, int facing = 1) {
    boardtest::makeMover(character);
    boardtest::stand(character, t, facing);
    MS_Play_Next = 1;
    g_landingKind = kLandingNone;
  }
  // The character waits for its throw with the camera already over it.
  void waiting(int character, Tile t) {
    boardtest::makeMover(character);
    boardtest::stand(character, t, 1);
    MS_Play_Next = 0;
    g_boardCamera.centreCameraOn(character);
    // The camera is put at its target at once, since a throw waits for it to arrive. The pixel
    // offsets must agree with the tiles, 64 to a column and 32 to a row: column 10 is pixel 640.
    g_boardCamera.scrollColumn = g_boardCamera.targetColumn;
    g_boardCamera.scrollRow = g_boardCamera.targetRow;
    g_boardCamera.scrollX = 64 * g_boardCamera.scrollColumn;
    g_boardCamera.scrollY = 32 * g_boardCamera.scrollRow;
  }
  // The turn runs first and the clock moves afterwards, so the time given here is seen by the next
  // call. That is why a wait is tested with a call that moves the clock, followed by turnFrame(0).
  void turnFrame(uint32_t ms = 16) {
    g_boardScene.runTurn();
    advance(ms);
  }
  // Frames of the turn machine until `ms` have passed.
  void runFor(uint32_t ms) {
    // Time goes in steps of 10 ms, so 1500 ms takes 150 frames.
    for (uint32_t t = 0; t < ms; t += 10) turnFrame(10);
  }

  enum Moment { kThrowing, kBetweenSquares };
  // kComputer's move of six squares, played until the moment (kComputer2 moves next, from
  // (46, 54)); false when the moment never came.
  bool moveUntil(Moment moment) {
    boardtest::clearBoard();
    boardtest::makeLine({45, 50}, 1, 12);
    boardtest::makeLine({45, 54}, 1, 12);
    g_diceRolling = g_diceSettled = g_walking = 0;
    g_boardScene.resetMoveState();
    for (int c : {kComputer, kComputer2}) {
      ManData[c].S_03 = 0;
      ManData[c].stepInProgress = 0;
      ManData[c].I_23 = 0;
    }
    ManData[kComputer].fixedDiceValue = 6;
    waiting(kComputer, kHere);
    g_turnOrder[1] = kComputer2;
    boardtest::stand(kComputer2, {46, 54}, 1);
    auto reached = [&] {
      return moment == kThrowing
                 ? g_diceRolling == 1 && g_boardScene.dice.throwInProgress == 1 &&
                       g_boardScene.dice.frameCounter > 5
                 : ManData[kComputer].stepInProgress == 1 && g_boardScene.walkStep.subStep > 5;
    };
    for (int i = 0; i < 400 && !reached(); ++i) turnFrame(10);
    return reached();
  }
  // Right Alt held, the key pressed and let go while Right Alt is still held, then both let go.
  void developerChord(platform::Key key) {
    using platform::Key;
    for (const std::initializer_list<Key> down :
         {std::initializer_list<Key>{Key::RightAlt}, {Key::RightAlt, key}, {Key::RightAlt}, {}}) {
      for (Key k : {Key::RightAlt, key}) host.releaseKey(k);
      for (Key k : down) host.pressKey(k);
      host.pumpEvents();
      g_boardScene.handleDeveloperKeys();
    }
  }
  // kComputer2, the next mover, throws and walks its whole move.
  void nextMoverPlays() {
    g_boardCamera.centreCameraOn(kComputer2);
    g_boardCamera.scrollColumn = g_boardCamera.targetColumn;
    g_boardCamera.scrollRow = g_boardCamera.targetRow;
    for (int i = 0; i < 3000 && MS_Play_Next == 0; ++i) turnFrame(10);
    EXPECT_EQ(MS_Play_Next, 1) << "the next mover's move ended";
    EXPECT_NE(boardtest::tileOf(kComputer2), (Tile{46, 54}));
    EXPECT_EQ(boardtest::squaresOccupiedBy(kComputer2), 1);
    MS_Play_Next = 0;
    g_turnSlot = 0;
  }
};

TEST_F(TurnTest, PlainSquareOutcomesFollowTheDraw) {
  enum PlainOutcome { kBonus, kEvent, kGame };
  struct Case {
    int character;
    int outcome;  // o, 1-based
    int luck;     // r of an event, 1-5
    int game;     // g of a training game, 1-4
    PlainOutcome kind;
  };
  // Outcomes 1 and 5 are the bonus and 2 to 4 an event for both kinds of character. Outcomes 6 and
  // 7, the training games, exist for humans alone.
  const Case cases[] = {
      {kHuman, 1, 0, 0, kBonus},    {kHuman, 2, 1, 0, kEvent},    {kHuman, 3, 3, 0, kEvent},
      {kHuman, 4, 5, 0, kEvent},    {kHuman, 5, 0, 0, kBonus},    {kHuman, 6, 0, 1, kGame},
      {kHuman, 7, 0, 4, kGame},     {kComputer, 1, 0, 0, kBonus}, {kComputer, 2, 2, 0, kEvent},
      {kComputer, 3, 4, 0, kEvent}, {kComputer, 4, 3, 0, kEvent}, {kComputer, 5, 0, 0, kBonus},
  };
  constexpr int kPoolEntry = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.character << " outcome " << c.outcome);
    boardtest::clearBoard();
    boardtest::makeLine({45, 50}, 1, 12);
    g_plainSquarePhase = 0;
    g_boardScene.randomEventOpen = 0;
    g_boardScene.nextSceneId = 0;
    MS_Play_07 = 0;
    CharacterRecord& m = ManData[c.character];
    // A fresh record for each case, so that gains from the case before do not push the values
    // towards their limits.
    m = initialCharacterRecord(c.character);
    m.S_00 = c.character == kHuman ? 1 : 0;
    m.hp = 50;
    m.anger = 0;
    landed(c.character, kHere);
    // A human draws from seven outcomes and a computer from five, so the steering must name the
    // right range or it would fix a different draw.
    const int sides = c.character == kHuman ? 7 : 5;
    if (c.kind == kEvent) {
      // The draws are listed in the order the landing makes them: outcome, luck, then the entry in
      // the pool. They count from zero, so outcome 2 is draw 1.
      steer::draws({{sides, c.outcome - 1}, {5, c.luck - 1}, {24, kPoolEntry}});
    } else if (c.kind == kGame) {
      steer::draws({{sides, c.outcome - 1}, {4, c.game - 1}});
    } else {
      steer::draws({{sides, c.outcome - 1}});
    }
    const CharacterRecord before = m;
    turnFrame();
    EXPECT_EQ(g_landingKind, kLandingPlainSquare);
    switch (c.kind) {
      case kBonus:
        EXPECT_EQ(m.experience, before.experience + 200);
        EXPECT_EQ(m.totalExperience, before.totalExperience + 200);
        EXPECT_EQ(m.money, before.money + 200);
        EXPECT_EQ(m.hp, 60);
        EXPECT_EQ(m.anger, 2);
        EXPECT_EQ(g_plainSquarePhase, kPhaseDone);
        EXPECT_EQ(g_boardScene.randomEventOpen, 0);
        EXPECT_EQ(g_boardScene.nextSceneId, 0);
        break;
      case kEvent: {
        // Luck 1, 2 and 4 take the lucky pool, 3 and 5 the unlucky one.
        const bool lucky = c.luck == 1 || c.luck == 2 || c.luck == 4;
        EXPECT_EQ(MS_Play_07, lucky ? kLucky[kPoolEntry] : kUnlucky[kPoolEntry]);
        EXPECT_EQ(g_boardScene.randomEventOpen, 1);
        // The landing stays running while the event is open; the event itself marks it done when
        // it closes.
        EXPECT_EQ(g_plainSquarePhase, kPhaseRunning);
        EXPECT_EQ(m.experience, before.experience);
        break;
      }
      case kGame:
        // Game 1 is kWhackGame itself, and game 4 is the scene three numbers after it.
        EXPECT_EQ(g_boardScene.nextSceneId, kWhackGame - 1 + c.game);
        EXPECT_EQ(g_plainSquarePhase, kPhaseRunning);
        EXPECT_EQ(g_boardScene.randomEventOpen, 0);
        break;
    }
  }
}

TEST_F(TurnTest, TheBonusRaisesHitPointsAngerAndMoneyOnlyBelowTheirLimits) {
  struct Case {
    int hpBelowMax;
    int angerBelowMax;
    int money;
    int hpGain;
    int angerGain;
    int moneyGain;
  };
  // Each limit is tried on both sides. With 90 of 100 hit points nothing is added, with 89 the
  // result is 99. Anger 18 of 20 stays and 17 becomes 19. Money of 899999999 still gets its 200,
  // although that takes it past 900000000, where the gain stops.
  const Case cases[] = {
      {10, 2, 899999999, 0, 0, 200},
      {11, 3, 900000000, 10, 2, 0},
      {0, 0, 0, 0, 0, 200},
  };
  for (const Case& c : cases) {
    CharacterRecord& m = ManData[kComputer];
    m.maxHp = 100;
    m.hp = 100 - c.hpBelowMax;
    m.maxAnger = 20;
    m.anger = 20 - c.angerBelowMax;
    m.money = c.money;
    g_plainSquarePhase = 0;
    landed(kComputer, kHere);
    // Draw 0 of a computer's five outcomes is the bonus.
    steer::draws({{5, 0}});
    turnFrame();
    EXPECT_EQ(m.hp, 100 - c.hpBelowMax + c.hpGain) << c.hpBelowMax;
    EXPECT_EQ(m.anger, 20 - c.angerBelowMax + c.angerGain) << c.angerBelowMax;
    EXPECT_EQ(m.money, c.money + c.moneyGain) << c.money;
  }
}

// The board's sums over record fields are worked out wide: no value a record can hold, however
// it came there, overflows them (the sanitizer build would stop at the first that did).
TEST_F(TurnTest, RecordFieldsAtTheirExtremesOverflowNoneOfTheBoardsSums) {
  CharacterRecord& m = ManData[kComputer];
  struct Case {
    int32_t maxHp, hp, maxAnger, anger;
    int32_t hpAfter, angerAfter;
  };
  // The first row would overflow if ten were taken from the smallest maximum in 32 bits, the last
  // if ten were added to the largest value. In the middle row the gaps of 11 and 3 just allow the
  // gains of 10 and 2, so both values end one below the top.
  const Case cases[] = {
      {INT32_MIN, 0, INT32_MIN, 0, 0, 0},
      {INT32_MAX, INT32_MAX - 11, INT32_MAX, INT32_MAX - 3, INT32_MAX - 1, INT32_MAX - 1},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    m.maxHp = c.maxHp;
    m.hp = c.hp;
    m.maxAnger = c.maxAnger;
    m.anger = c.anger;
    g_plainSquarePhase = 0;
    landed(kComputer, kHere);
    steer::draws({{5, 0}});
    turnFrame();
    EXPECT_EQ(m.hp, c.hpAfter) << c.maxHp;
    EXPECT_EQ(m.anger, c.angerAfter) << c.maxAnger;
  }

  // The animation clock and the frame drawn.
  m.S_02 = 3;
  // Both animation fields are at the top of their range: neither working out the sheet frame nor
  // drawing the board 200 ms later may step past it.
  m.S_04 = INT32_MAX;
  m.S_05 = INT32_MAX;
  EXPECT_EQ(sheetFrame(m), INT32_MAX);
  advance(200);
  g_boardScene.drawBoard(kSurfaceBoardFrame);
  EXPECT_EQ(m.S_05, INT32_MAX);

  // An examiner made from a hero at the top of its values.
  ManData[CharacterId::kStoryHero].maxHp = INT32_MAX;
  ManData[CharacterId::kStoryHero].defence = INT32_MAX;
  g_examPending = 1;
  g_boardScene.setUpExam();
  // The examiner gets the hero's maximum plus at least ten, so the sum has to stop at the top of
  // the range instead of wrapping to a negative number.
  EXPECT_EQ(ManData[CharacterId::kExaminerTerm1].maxHp, INT32_MAX);
  EXPECT_EQ(ManData[CharacterId::kExaminerTerm1].defence, INT32_MAX);
  g_boardScene.nextSceneId = 0;

  // The round that the last slot's hand-over counts.
  g_roundCounter = INT32_MAX;
  // Slot 7 is the last of eight, so this hand-over goes back to slot 0 and counts a round, which
  // must stay at its maximum.
  g_turnSlot = 7;
  handOverTurn();
  EXPECT_EQ(g_turnSlot, 0);
  EXPECT_EQ(g_roundCounter, INT32_MAX);
  // Nothing of this is left for the tests after.
  resetCharacterRecords();
  resetGameProgress();
}

// A meets B: A is the mover, walking towards tileX + 1, and B stands on the next square.
class MeetingTest : public TurnTest {
 protected:
  static constexpr Tile kA{50, 50};
  static constexpr Tile kB{51, 50};
  void meet(int a, int b, int facingB) {
    landed(a, kA, 1);
    boardtest::stand(b, kB, facingB);
    // The word holds the walking direction plus one, so that 0 can mean that nobody was met:
    // direction 1 is stored as 2.
    MS_Walk_Kiss = 1 + 1;
  }
};

TEST_F(MeetingTest, OutcomeByControlStyleAndNoBattleTurns) {
  enum MeetingOutcome { kPoints, kFight, kTalk, kNothing };
  struct Case {
    int a;
    int b;
    int noBattleA;
    int noBattleB;
    MeetingOutcome outcome;
    // The speakers' sides are not the fighters' sides. When human 1 and computer 9 fight, the
    // human speaks on the left but fights on the right.
    int left;  // speakers (g_encounterLeft, g_encounterRight)
    int right;
    int leftFighter;
    int leftControl;
  };
  const Case cases[] = {
      // two computers gain points, whatever their styles and no-battle turns
      {kComputer, kComputer2, 0, 0, kPoints, 0, 0, 0, 0},
      {kComputer, kComputer2, 1, 0, kPoints, 0, 0, 0, 0},
      // two humans always talk and fight, both sides played
      {kHuman, kHuman2, 0, 0, kFight, kHuman2, kHuman, kHuman2, kPlayerControl},
      {kHuman, kHuman2, 2, 1, kFight, kHuman2, kHuman, kHuman2, kPlayerControl},
      // a human and a computer: nothing while either has no-battle turns
      {kHuman, kComputer2, 1, 0, kNothing, 0, 0, 0, 0},
      {kComputer2, kHuman, 0, 1, kNothing, 0, 0, 0, 0},
      // the same style: a conversation only
      {kHuman, kComputer, 0, 0, kTalk, kComputer, kHuman, 0, 0},
      {kComputer, kHuman, 0, 0, kTalk, kHuman, kComputer, 0, 0},
      // styles differ: conversation and battle, the human on the right
      {kHuman, kComputer2, 0, 0, kFight, kHuman, kComputer2, kComputer2, kComputerControl},
      {kComputer2, kHuman, 0, 0, kFight, kHuman, kComputer2, kComputer2, kComputerControl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " meets " << c.b);
    boardtest::clearBoard();
    boardtest::makeLine({45, 50}, 1, 12);
    ManData[c.a] = initialCharacterRecord(c.a);
    ManData[c.b] = initialCharacterRecord(c.b);
    ManData[c.a].S_00 = c.a <= 4 ? 1 : 0;
    ManData[c.b].S_00 = c.b <= 4 ? 1 : 0;
    ManData[c.a].I_24 = static_cast<uint8_t>(c.noBattleA);
    ManData[c.b].I_24 = static_cast<uint8_t>(c.noBattleB);
    g_encounterPhase = 0;
    g_encounterLeft = g_encounterRight = 0;
    // The battle set-up is cleared for each case; otherwise fighters left by an earlier fight
    // could pass for this one's.
    g_battleScene.leftFighter = g_battleScene.rightFighter = 0;
    g_battleScene.leftControl = g_battleScene.rightControl = 0;
    g_battleScene.leftWeaponKind = g_battleScene.rightWeaponKind = 0;
    g_boardScene.dialogueOpen = 0;
    g_boardScene.nextSceneId = 0;
    // Facing 3 is head on to the mover's 1.
    meet(c.a, c.b, 3);
    // Copied after the characters are placed and before the turn runs, so the differences below
    // come from the meeting alone.
    const CharacterRecord a0 = ManData[c.a];
    const CharacterRecord b0 = ManData[c.b];
    turnFrame();
    EXPECT_EQ(g_landingKind, kLandingMeeting);
    EXPECT_EQ(MS_Walk_Kiss, 0);
    EXPECT_EQ(g_encounterLeft, c.left);
    EXPECT_EQ(g_encounterRight, c.right);
    // The other one of the pair, or 0 when the case has no battle.
    const int rightFighter = c.leftFighter == 0 ? 0 : (c.leftFighter == c.a ? c.b : c.a);
    EXPECT_EQ(g_battleScene.leftFighter, c.leftFighter);
    EXPECT_EQ(g_battleScene.rightFighter, rightFighter);
    switch (c.outcome) {
      case kPoints:
        EXPECT_EQ(ManData[c.a].experience, a0.experience + 200);
        EXPECT_EQ(ManData[c.a].totalExperience, a0.totalExperience + 200);
        EXPECT_EQ(ManData[c.a].money, a0.money + 500);
        EXPECT_EQ(ManData[c.b].experience, b0.experience + 200);
        EXPECT_EQ(ManData[c.b].totalExperience, b0.totalExperience + 200);
        EXPECT_EQ(ManData[c.b].money, b0.money + 500);
        EXPECT_EQ(g_encounterPhase, kPhaseDone);
        EXPECT_EQ(g_boardScene.dialogueOpen, 0);
        break;
      case kFight:
        EXPECT_EQ(g_battleScene.leftControl, c.leftControl);
        EXPECT_EQ(g_battleScene.rightControl, kPlayerControl);
        EXPECT_EQ(g_battleScene.leftWeaponKind, ManData[c.leftFighter].weaponKind);
        EXPECT_EQ(g_battleScene.rightWeaponKind, ManData[rightFighter].weaponKind);
        EXPECT_EQ(g_boardScene.dialogueOpen, 1);
        EXPECT_EQ(g_boardScene.nextSceneId, kBattle);
        // The battle is still to come, so the landing is not over. A talk alone is marked done at
        // once, with the dialogue still open.
        EXPECT_EQ(g_encounterPhase, kPhaseRunning);
        break;
      case kTalk:
        EXPECT_EQ(g_boardScene.dialogueOpen, 1);
        EXPECT_EQ(g_boardScene.nextSceneId, 0);
        EXPECT_EQ(g_encounterPhase, kPhaseDone);
        break;
      case kNothing:
        EXPECT_EQ(g_boardScene.dialogueOpen, 0);
        EXPECT_EQ(g_boardScene.nextSceneId, 0);
        EXPECT_EQ(g_encounterPhase, kPhaseDone);
        break;
    }
    if (c.outcome != kPoints) {
      // Points are for two computers only; one field of each character is enough to show that
      // nothing was paid.
      EXPECT_EQ(ManData[c.a].experience, a0.experience);
      EXPECT_EQ(ManData[c.b].money, b0.money);
    }
  }
}

TEST_F(MeetingTest, FacingsAndTheExchangeOfSquares) {
  struct Case {
    int facingB;
    int stopTurnsB;
    bool exchange;
    int facingBAfter;
  };
  const Case cases[] = {
      {1, 0, false, 1},  // walking the same way: the mover stays behind
      {1, 2, false, 1},  // ... also when the one ahead is stopped (the mover never is)
      {3, 0, true, 3},   // head on: they pass each other, facings kept
      {0, 0, true, 2},   // crossing the mover's path: it turns round, then they trade
      {2, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "B facing " << c.facingB);
    boardtest::clearBoard();
    boardtest::makeLine({45, 50}, 1, 12);
    g_encounterPhase = 0;
    // Neither character starts out standing, so the check at the end proves that the meeting
    // stopped both.
    ManData[kComputer].S_01 = kAnimWalking;
    ManData[kComputer2].S_01 = 6;
    ManData[kComputer2].I_23 = static_cast<uint8_t>(c.stopTurnsB);
    meet(kComputer, kComputer2, c.facingB);
    turnFrame();
    EXPECT_EQ(boardtest::tileOf(kComputer), c.exchange ? kB : kA);
    EXPECT_EQ(boardtest::tileOf(kComputer2), c.exchange ? kA : kB);
    // The exchange rewrites two occupants. Done in the wrong order it would leave one character on
    // both squares and lose the other.
    EXPECT_EQ(boardtest::squaresOccupiedBy(kComputer), 1);
    EXPECT_EQ(boardtest::squaresOccupiedBy(kComputer2), 1);
    EXPECT_EQ(ManData[kComputer].S_02, 1);
    // Turning round is two steps of four: 0 becomes 2 and 2 becomes 0, while 1 and 3 are kept.
    EXPECT_EQ(ManData[kComputer2].S_02, c.facingBAfter);
    EXPECT_EQ(ManData[kComputer].S_01, kAnimStanding);
    EXPECT_EQ(ManData[kComputer2].S_01, kAnimStanding);
  }
}

TEST_F(MeetingTest, AStaleDirectionWithNobodyAheadLetsAnotherLandingClaim) {
  landed(kComputer, kA, 1);
  MS_Walk_Kiss = 2;  // nobody stands at kB
  g_battleScene.leftFighter = 0;
  // The draw is steered before both frames, so the bonus comes out whichever of them makes it.
  steer::draws({{5, 0}});
  turnFrame();
  // The stale direction is used up even though nobody was met; if it stayed, it would be tried
  // again on the next frame.
  EXPECT_EQ(MS_Walk_Kiss, 0);
  EXPECT_EQ(g_encounterPhase, 0) << "no meeting with the blank record";
  EXPECT_EQ(g_battleScene.leftFighter, 0);
  steer::draws({{5, 0}});
  turnFrame();
  EXPECT_EQ(g_landingKind, kLandingPlainSquare);
  EXPECT_EQ(g_plainSquarePhase, kPhaseDone);
}

TEST_F(TurnTest, AHumanThrowsOnAClickInsideTheBoardArea) {
  struct Case {
    int x;
    int y;
    int button;
    int itemUseOpen;
    int cardRequest;
    bool throws;
  };
  // The area runs from 1 to 429 across and 1 to 339 down: 0, 430 and 340 are outside. Inside it
  // only a fresh press counts, and an open item screen or a waiting item effect blocks it.
  const Case cases[] = {
      {1, 1, kKeyPressed, 0, 0, true},       {429, 339, kKeyPressed, 0, 0, true},
      {0, 100, kKeyPressed, 0, 0, false},    {100, 0, kKeyPressed, 0, 0, false},
      {430, 100, kKeyPressed, 0, 0, false},  {100, 340, kKeyPressed, 0, 0, false},
      {200, 200, kKeyHeld, 0, 0, false},     {200, 200, kKeyReleased, 0, 0, false},
      {200, 200, kKeyPressed, 1, 0, false},  {200, 200, kKeyPressed, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " button " << c.button);
    g_diceRolling = 0;
    // A throw made by the case before must be undone, or the next click would find a move already
    // under way.
    g_boardScene.resetMoveState();
    ManData[kHuman].S_03 = 0;
    waiting(kHuman, kHere);
    g_mouseX = c.x;
    g_mouseY = c.y;
    g_keyLButton = c.button;
    g_boardScene.itemUseOpen = c.itemUseOpen;
    g_itemEffectRequest = c.cardRequest;
    turnFrame();
    EXPECT_EQ(g_diceRolling, c.throws ? 1 : 0);
  }
}

TEST_F(TurnTest, ComputersThrowOnceTheCameraHasArrivedAndOnlyHumansUseUpAutomaticThrows) {
  g_keyLButton = kKeyIdle;
  // I_25 counts automatic throws: with two left the human throws without a click and has one left.
  ManData[kHuman].I_25 = 2;
  waiting(kHuman, kHere);
  turnFrame();
  EXPECT_EQ(g_diceRolling, 1) << "an automatic throw needs no click";
  EXPECT_EQ(ManData[kHuman].I_25, 1);

  g_diceRolling = 0;
  g_boardScene.resetMoveState();
  boardtest::clearBoard();
  boardtest::makeLine({45, 50}, 1, 12);
  ManData[kComputer].I_25 = 2;
  waiting(kComputer, kHere);
  // Only the column is set back, which is enough to hold the throw until the camera is over the
  // mover.
  g_boardCamera.scrollColumn -= 1;  // the camera is still one column away
  turnFrame();
  EXPECT_EQ(g_diceRolling, 0);
  g_boardCamera.scrollColumn += 1;
  turnFrame();
  EXPECT_EQ(g_diceRolling, 1);
  EXPECT_EQ(ManData[kComputer].I_25, 2) << "a computer's automatic throws are never used up";
}

TEST_F(TurnTest, AStoppedTurnStandsTwoSecondsThenHandsOverOnce) {
  // One turn to stand out, used up on the first frame, which also counts the move as over without
  // any throw.
  ManData[kComputer].I_23 = 1;
  ManData[kComputer].S_01 = kAnimWalking;
  ManData[kComputer].I_24 = 1;
  // Standing on a card: a stopped turn must not take it (that would hand over twice).
  boardtest::squareAt(kHere).card = 3;
  waiting(kComputer, kHere);
  g_turnOrder[1] = kComputer2;
  boardtest::stand(kComputer2, {45, 50}, 1);
  ManData[kComputer2].I_23 = 5;  // the next mover stands too, so it hands over on its own clock
  turnFrame(0);
  EXPECT_EQ(ManData[kComputer].S_01, kAnimStanding);
  EXPECT_EQ(ManData[kComputer].I_23, 0);
  EXPECT_EQ(g_skipTurnPhase, kPhaseDone);
  EXPECT_EQ(MS_Play_Next, 1);
  EXPECT_EQ(g_diceRolling, 0);
  for (int t = 0; t < 2000; t += 100) {
    turnFrame(100);
    ASSERT_EQ(g_turnSlot, 0) << "at " << t << " ms";
  }
  // This call runs at 2000 ms and the next at 2001, so the turn must have passed by the first
  // frame beyond two seconds.
  turnFrame(1);
  turnFrame(0);
  EXPECT_EQ(g_turnSlot, 1);
  // The hand-over counts the leaving character's no-battle turns down, here from 1 to 0.
  EXPECT_EQ(ManData[kComputer].I_24, 0) << "the hand-over ran";
  EXPECT_EQ(g_cardPhase, 0);
  EXPECT_EQ(g_boardScene.boardCardOpen, 0);
  EXPECT_EQ(boardtest::squareAt(kHere).card, 3);
  // The next character's own stopped turn starts, and nothing else hands over meanwhile.
  turnFrame(0);
  EXPECT_EQ(ManData[kComputer2].I_23, 4);
  // 1500 ms is shorter than the next character's own two seconds, so a change of slot in this time
  // would be a second hand-over from the first turn.
  runFor(1500);
  EXPECT_EQ(g_turnSlot, 1);
}

// A stopped turn whose character still had a landing done from before: the landing's closing
// wait hands the turn over, and the stopped turn's own wait is over with it, so that it does not
// hand the next mover's turn over again in the middle of its throw or walk.
TEST_F(TurnTest, AStoppedTurnWithALandingLeftDoneHandsOverOnce) {
  ManData[kComputer].I_23 = 1;
  g_plainSquarePhase = kPhaseDone;
  g_landingKind = kLandingPlainSquare;
  waiting(kComputer, kHere);
  g_turnOrder[1] = kComputer2;
  boardtest::makeLine({45, 54}, 1, 12);
  boardtest::stand(kComputer2, {46, 54}, 1);
  ManData[kComputer2].fixedDiceValue = 6;
  for (int i = 0; i < 300 && g_turnSlot == 0; ++i) turnFrame(10);
  ASSERT_EQ(g_turnSlot, 1);
  EXPECT_EQ(g_skipTurnPhase, kPhaseIdle);
  EXPECT_EQ(g_plainSquarePhase, kPhaseIdle);
  // The next mover throws and walks its whole move: the turn stays with it meanwhile.
  g_boardCamera.centreCameraOn(kComputer2);
  g_boardCamera.scrollColumn = g_boardCamera.targetColumn;
  g_boardCamera.scrollRow = g_boardCamera.targetRow;
  for (int i = 0; i < 3000 && MS_Play_Next == 0; ++i) {
    turnFrame(10);
    ASSERT_EQ(g_turnSlot, 1) << "handed over at frame " << i;
  }
  EXPECT_EQ(MS_Play_Next, 1) << "the next mover's move ended";
  EXPECT_EQ(boardtest::squaresOccupiedBy(kComputer2), 1);
}

TEST_F(TurnTest, AComputerOnTheShopPassesItsTurnASecondLaterWithoutLeavingTheBoard) {
  struct Case {
    int character;
    int place;
    bool placeEvent;
  };
  // The shop is for humans: a computer's landing there is done at once with no place event. At the
  // other places listed a computer gets the event too.
  const Case cases[] = {
      {kComputer, PlaceKind::kShop, false},
      {kHuman, PlaceKind::kShop, true},
      {kComputer, PlaceKind::kQuizGame, true},  // computers play the training games
      {kComputer, PlaceKind::kTemple, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.character << " on place " << c.place);
    boardtest::clearBoard();
    boardtest::makeLine({45, 50}, 1, 12);
    boardtest::squareAt(kHere).place = static_cast<uint8_t>(c.place);
    g_placePhase = 0;
    // A closing timer left running by the case before would cut this landing's wait short.
    g_timers.resetAll();
    g_boardScene.placeEventOpen = 0;
    landed(c.character, kHere);
    turnFrame(0);
    EXPECT_EQ(g_landingKind, kLandingPlace);
    EXPECT_EQ(g_boardScene.In_Stage_Flag, c.place);
    EXPECT_EQ(g_boardScene.placeEventOpen, c.placeEvent ? 1 : 0);
    EXPECT_EQ(g_placePhase, c.placeEvent ? kPhaseRunning : kPhaseDone);
    // The landing only opens the place event; the change of scene is made later by
    // runPlaceEventOverlay.
    EXPECT_EQ(g_boardScene.nextSceneId, 0);
  }
  // The computer on the shop: a second later the turn passes.
  boardtest::clearBoard();
  boardtest::makeLine({45, 50}, 1, 12);
  boardtest::squareAt(kHere).place = PlaceKind::kShop;
  g_placePhase = 0;
  g_timers.resetAll();
  landed(kComputer, kHere);
  // The frames run at 0, 500, 1000 and 1001 ms. The slot is still 0 after the second, and the turn
  // has passed once the last one is beyond a full second.
  turnFrame(500);
  turnFrame(500);
  EXPECT_EQ(g_turnSlot, 0);
  turnFrame(1);
  turnFrame(0);
  EXPECT_EQ(g_turnSlot, 1);
  EXPECT_EQ(g_placePhase, 0);
  EXPECT_EQ(MS_Play_Next, 0);
}

TEST_F(TurnTest, TheClosingWaitStartsOnlyWhenTheTurnMachineRunsAgain) {
  landed(kComputer, kHere);
  // Outcome 2, luck 1 and the first pool entry: a lucky event, so the landing is left open.
  steer::draws({{5, 1}, {5, 0}, {24, 0}});
  turnFrame();
  ASSERT_EQ(g_boardScene.randomEventOpen, 1);
  // The event is up for five seconds: the board's frame does not run the turn machine.
  advance(5000);
  g_boardScene.randomEventOpen = 0;
  g_plainSquarePhase = kPhaseDone;  // what the event does when it closes
  // The wait begins on this frame. The next one is exactly 1000 ms later and still too early; one
  // more millisecond lets the turn pass. Had the five seconds under the overlay counted, the turn
  // would have gone at once.
  turnFrame(1000);
  turnFrame(0);
  EXPECT_EQ(g_turnSlot, 0) << "the second counts from the first frame after the overlay";
  advance(1);
  turnFrame(0);
  EXPECT_EQ(g_turnSlot, 1);
  EXPECT_EQ(g_plainSquarePhase, 0);
}

TEST_F(TurnTest, AnInvisibleCharacterOnACardLandsOnThePlainSquareAndLeavesTheCard) {
  boardtest::squareAt(kHere).card = 3;
  // Invisibility makes the landing pass over the card, and the square then counts as a plain one.
  ManData[kComputer].invisibleRolls = 1;
  landed(kComputer, kHere);
  steer::draws({{5, 0}});
  turnFrame();
  EXPECT_EQ(g_landingKind, kLandingPlainSquare);
  EXPECT_EQ(g_plainSquarePhase, kPhaseDone);
  EXPECT_EQ(g_boardScene.boardCardOpen, 0);
  EXPECT_EQ(boardtest::squareAt(kHere).card, 3);
  // Longer than the one-second closing wait, so a landing that never finished would show as a turn
  // still in slot 0.
  runFor(1100);
  EXPECT_EQ(g_turnSlot, 1) << "the move had its landing and the turn passed";

  // Visible, the same square gives the card.
  g_turnSlot = 0;
  ManData[kComputer].invisibleRolls = 0;
  landed(kComputer, kHere);
  turnFrame();
  EXPECT_EQ(g_landingKind, kLandingCard);
  EXPECT_EQ(MS_Play_08, 3);
  // The card leaves the square as it is given, its number now in MS_Play_08, so it cannot be
  // picked up twice.
  EXPECT_EQ(boardtest::squareAt(kHere).card, 0);
  EXPECT_EQ(g_boardScene.boardCardOpen, 1);
  EXPECT_EQ(g_cardPhase, kPhaseRunning);
  // One move has one landing: taking the card must not start the plain square's outcome as well.
  EXPECT_EQ(g_plainSquarePhase, 0);
}

// Right Alt + Z in the middle of a throw or of a step: the mover is put back on the square the
// step started from, standing, the dice are put away, and the next mover throws and walks its
// own move to the end.
TEST_F(TurnTest, RightAltZDuringAThrowOrAWalkLetsTheNextMoverPlay) {
  for (Moment moment : {kThrowing, kBetweenSquares}) {
    SCOPED_TRACE(moment == kThrowing ? "throwing" : "between two squares");
    ASSERT_TRUE(moveUntil(moment));
    developerChord(platform::Key::Z);
    EXPECT_EQ(g_turnSlot, 1);
    EXPECT_EQ(g_diceRolling, 0);
    EXPECT_EQ(g_diceSettled, 0);
    EXPECT_EQ(g_walking, 0);
    EXPECT_EQ(MS_Play_Next, 0);
    EXPECT_EQ(ManData[kComputer].S_03, 0);
    EXPECT_EQ(ManData[kComputer].S_01, kAnimStanding);
    EXPECT_EQ(boardtest::squaresOccupiedBy(kComputer), 1) << "back on a square";
    EXPECT_EQ(boardtest::tileOf(kComputer).second, 50);
    nextMoverPlays();
  }
}

// Right Alt + C (two turns to stay put) in the middle of a throw or of a step: the move goes on
// to its landing, the turn passes as after any move, and the stop holds from the mover's next
// turn on; the board never stands with the dice out and nobody to walk.
TEST_F(TurnTest, RightAltCDuringAThrowOrAWalkEndsTheMoveThenTheTurnsGoOn) {
  for (Moment moment : {kThrowing, kBetweenSquares}) {
    SCOPED_TRACE(moment == kThrowing ? "throwing" : "between two squares");
    ASSERT_TRUE(moveUntil(moment));
    developerChord(platform::Key::C);
    EXPECT_EQ(ManData[kComputer].I_23, 2);

    // The move ends with a landing, and the turn passes to the next mover.
    for (int i = 0; i < 3000 && MS_Play_Next == 0; ++i) turnFrame(10);
    EXPECT_EQ(MS_Play_Next, 1) << "the interrupted move ended";
    EXPECT_EQ(ManData[kComputer].I_23, 2) << "the stop waits for the mover's next turn";
    EXPECT_EQ(boardtest::squaresOccupiedBy(kComputer), 1);
    EXPECT_EQ(g_diceRolling, 0);
    EXPECT_EQ(g_walking, 0);
    // Whatever the landing started (an event, a game) ends as its scene would end it.
    for (int i = 0; i < 5; ++i) turnFrame(10);
    for (int32_t* phase : {&g_plainSquarePhase, &g_encounterPhase, &g_placePhase, &g_cardPhase}) {
      if (*phase == kPhaseRunning) *phase = kPhaseDone;
    }
    g_boardScene.randomEventOpen = 0;
    g_boardScene.nextSceneId = 0;
    for (int i = 0; i < 1000 && g_turnSlot == 0; ++i) turnFrame(10);
    ASSERT_EQ(g_turnSlot, 1) << "the turn passed";

    nextMoverPlays();
    g_landingKind = kLandingNone;
  }
}

}  // namespace
