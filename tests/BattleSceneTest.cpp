// The battle's frame: the opening, the turns (the right side first) against the round limit, the
// bars, the knock-out check, the input gate, the developer keys, the checks and resets of a
// battle's start, and the leaving step back to the board after a meeting and after an exam.
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleScene.h"
#include "tests/BattleTestSupport.h"

namespace {

using Key = platform::Key;

// Who acted, in order, read from the turn and the round count around each frame. Within a frame
// the left side's step comes before the right side's, so a frame can hold a left action and then
// a right one.
struct ActionLog {
  std::vector<int> sides;
  int turn = kRightSide;
  int rounds = 0;
  void watch() {
    const BattleScene& b = g_battleScene;
    if (turn == kLeftSide) {
      for (int i = rounds; i < b.roundCount; ++i) sides.push_back(kLeftSide);
      if (b.roundCount > rounds && b.turn == kLeftSide) sides.push_back(kRightSide);
    } else if (b.turn == kLeftSide) {
      sides.push_back(kRightSide);
    }
    turn = b.turn;
    rounds = b.roundCount;
  }
};

TEST_F(BattleTest, AMeetingAlternatesTheSidesRightFirstEndsOnTheRoundLimitAndHandsBack) {
  meeting(5, 1);
  ManData[1].maxHp = ManData[1].hp = 30000;  // no knock-out: the rounds run out
  frame();
  ASSERT_EQ(g_battleScene.assetsLoaded, 1);
  ActionLog log;
  int decidedAt = -1;
  int leavingAt = -1;
  int frames = 0;
  while (g_sceneManager.currentSceneId == kBattle && frames < 6000) {
    playFrame();
    ++frames;
    log.watch();
    EXPECT_LE(g_battleScene.roundCount, g_roundLimit == 5 ? 5 : g_roundLimit);
    if (decidedAt < 0 && g_battleScene.decided == 1) decidedAt = frames;
    if (leavingAt < 0 && g_battleScene.leaving == 1) leavingAt = frames;
  }
  ASSERT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_EQ(log.sides, (std::vector<int>{2, 1, 2, 1, 2, 1, 2, 1, 2, 1}));
  // The end wait and the zoom-out take more than 2000 ms each, counted from the frame after
  // the one that set them off (16 ms frames).
  ASSERT_GT(decidedAt, 0);
  EXPECT_EQ(leavingAt - decidedAt, 2000 / 16 + 2);
  EXPECT_EQ(frames - leavingAt, 2000 / 16 + 2);
  EXPECT_EQ(g_encounterPhase, kPhaseDone) << "the meeting's landing is done";
  EXPECT_EQ(g_roundLimit, kMeetingRoundLimit);
  EXPECT_EQ(g_battleScene.assetsLoaded, 0) << "the battle released itself";
  EXPECT_EQ(g_battleScene.surfacesReady, 0);
  EXPECT_EQ(g_battleScene.turn, kRightSide);
  EXPECT_EQ(g_battleScene.leftHpBar, 0) << "the next battle's bars grow from 0 again";
  for (int e = 0; e <= BattleSound::kLast; ++e) EXPECT_EQ(g_soundSlots[e], nullptr) << e;
}

TEST_F(BattleTest, APlayerWhoAttacksAndTheComputerFightUntilTheRoundLimitOrAKnockOut) {
  rightPlays = kRightAttack;
  meeting(9, 2);
  const int32_t moneyBefore[2] = {ManData[9].money, ManData[2].money};
  frame();
  int attacks = 0;
  int wasRunning = 0;
  int frames = 0;
  while (g_sceneManager.currentSceneId == kBattle && frames++ < 20000) {
    playFrame();
    const BattleScene& b = g_battleScene;
    const int running = b.rightAttackRunning;
    if (running != 0 && running != wasRunning) ++attacks;
    wasRunning = running;
    EXPECT_LE(b.roundCount, kMeetingRoundLimit);
  }
  ASSERT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_GE(attacks, 1);
  EXPECT_LE(attacks, kMeetingRoundLimit);
  EXPECT_GT(g_battleScene.leftDamageTaken + g_battleScene.rightDamageTaken, 0);
  EXPECT_GE(ManData[9].hp, 1);
  EXPECT_GE(ManData[2].hp, 1);
  // One of them won and was paid.
  const int32_t gained[2] = {ManData[9].money - moneyBefore[0], ManData[2].money - moneyBefore[1]};
  EXPECT_TRUE((gained[0] == 500) != (gained[1] == 500)) << gained[0] << " " << gained[1];
  EXPECT_EQ(g_encounterPhase, kPhaseDone);
  EXPECT_EQ(g_roundLimit, kMeetingRoundLimit);
}

TEST_F(BattleTest, AnExamPlaysItsHundredRoundsAndLeavesTheLandingWordsAlone) {
  for (int phase : {kPhaseIdle, kPhaseDone}) {
    SCOPED_TRACE(phase);
    // Both sides pass, to go through the hundred rounds quickly.
    meeting(11, 3, kPlayerControl);
    g_encounterPhase = phase;
    g_roundLimit = kExamRoundLimit;
    frame();
    int maxRound = 0;
    // 50 ms frames: a pass acts in the sixth frame after its click.
    for (int n = 0; n < 8000 && g_sceneManager.currentSceneId == kBattle; ++n) {
      playFrame(50);
      maxRound = std::max(maxRound, g_battleScene.roundCount);
    }
    ASSERT_EQ(g_sceneManager.currentSceneId, kBoard);
    EXPECT_EQ(maxRound, kExamRoundLimit);
    EXPECT_EQ(g_encounterPhase, phase);
    EXPECT_EQ(g_roundLimit, kMeetingRoundLimit) << "a meeting after the exam is 5 rounds long";
    g_sceneManager.currentSceneId = kBattle;
  }
}

TEST_F(BattleTest, TheOpeningZoomsInForFiveSecondsBeforeAnySideActs) {
  meeting(9, 2);
  frame();  // loads; the opening counts from here
  const uint32_t start = g_frameTick;
  int width = g_screenZoom.width;
  while (host.tickMs() - start <= 5000) {
    frame();
    EXPECT_EQ(g_battleScene.turn, kRightSide);
    EXPECT_EQ(g_battleScene.rightHpBar, 0) << "the bars wait for the opening to end";
    EXPECT_GE(g_screenZoom.width, width);
    width = g_screenZoom.width;
  }
  EXPECT_EQ(width, 640) << "the page zoomed in";
  frame();  // the first frame after 5000 ms
  EXPECT_EQ(g_battleScene.rightHpBar, 1);
  EXPECT_EQ(g_battleScene.rightAngerBar, 1);
}

TEST_F(BattleTest, AFighterEnteringWithoutHitPointsIsKnockedOutInTheFirstFrame) {
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "left" : "right");
    resetBattleScene();
    resetCharacterRecords();
    g_sceneManager.currentSceneId = kBattle;
    g_battleScene.knockOutRound = 4;
    meeting(13, 4);
    ManData[left ? 13 : 4].hp = 0;
    frame();
    const BattleScene& b = g_battleScene;
    EXPECT_EQ(b.knockOutRound, 0);
    EXPECT_EQ(b.roundCount, g_roundLimit);
    EXPECT_EQ(left ? b.leftDamageTaken : b.rightDamageTaken, 100);
    EXPECT_EQ(left ? b.leftKnockedOut : b.rightKnockedOut, 1);
    EXPECT_EQ(ManData[left ? 13 : 4].hp, 1) << "the knock-out marker";
    frame(5001);
    EXPECT_EQ(b.result.leftDefeatStarted + b.result.rightDefeatStarted, 0)
        << "nothing is decided during the opening";
    frame();
    EXPECT_EQ(left ? b.result.leftDefeatStarted : b.result.rightDefeatStarted, 1)
        << "the end follows on the first frame after the opening";
    EXPECT_EQ(left ? b.result.rightDefeatStarted : b.result.leftDefeatStarted, 0);
    int n = 0;
    while (b.decided == 0 && n++ < 200) frame();
    EXPECT_EQ(b.decided, 1);
    EXPECT_EQ(b.turn, kRightSide) << "nobody acted";
    EXPECT_EQ(ManData[left ? 13 : 4].hp, 2);
    EXPECT_LT(runUntilBoard(1000), 1000);
  }
}

TEST_F(BattleTest, AKnockOutInTheFightEndsItAtOnce) {
  meeting(5, 1);
  openFight();
  ManData[5].hp = 1;
  ManData[5].defence = 0;
  startAttack(kRightSide, false);
  AttackSequenceState& s = g_battleScene.sequences[kRightMeleeAttack];
  int n = 0;
  while (s.phase < 3 && n++ < 1000) frame();
  s.reaction = 2;  // a hit
  while (g_battleScene.rightAttackRunning && n++ < 1000) frame();
  ASSERT_EQ(g_battleScene.rightAttackRunning, 0);
  // The turn went to the left side, but the knock-out check of the same frame ended the battle.
  EXPECT_EQ(g_battleScene.turn, kLeftSide);
  EXPECT_EQ(g_battleScene.leftKnockedOut, 1);
  EXPECT_EQ(g_battleScene.roundCount, g_roundLimit);
  EXPECT_EQ(g_battleScene.knockOutRound, 0);
  EXPECT_EQ(g_battleScene.leftDamageTaken, g_battleScene.lastDamageToLeft + 100);
  frame();
  EXPECT_EQ(g_battleScene.result.leftDefeatStarted, 1);
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(g_battleScene.decided, 1);
  EXPECT_EQ(g_battleScene.leftCommand, BattleCommand::kNone) << "the left side never acts";
  EXPECT_EQ(g_battleScene.turn, kLeftSide);
  EXPECT_EQ(g_battleScene.roundCount, g_roundLimit);
}

TEST_F(BattleTest, TheEntryIsCheckedWhenTheBattleLoads) {
  // Fighters out of range: back to the board at once, the meeting done, nothing loaded.
  const std::pair<int, int> badFighters[] = {{0, 1}, {23, 1}, {5, 0}, {5, 5}, {-3, 2}};
  for (const auto& [left, right] : badFighters) {
    SCOPED_TRACE(testing::Message() << left << " against " << right);
    g_sceneManager.currentSceneId = kBattle;
    g_encounterPhase = kPhaseRunning;
    g_roundLimit = kExamRoundLimit;
    g_battleScene.leftFighter = left;
    g_battleScene.rightFighter = right;
    frame();
    EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
    EXPECT_EQ(g_encounterPhase, kPhaseDone);
    EXPECT_EQ(g_roundLimit, kMeetingRoundLimit);
    EXPECT_EQ(g_battleScene.assetsLoaded, 0);
    EXPECT_EQ(g_battleScene.surfacesReady, 0);
  }
  EXPECT_FALSE(host.debugLines().empty());
  // Weapon kinds out of 1-4 become the fighter's own; a round limit below 1 counts as 5.
  g_sceneManager.currentSceneId = kBattle;
  meeting(13, 3);
  g_battleScene.leftWeaponKind = 0;
  g_battleScene.rightWeaponKind = 9;
  g_roundLimit = 0;
  frame();
  EXPECT_EQ(g_battleScene.assetsLoaded, 1);
  EXPECT_EQ(g_battleScene.leftWeaponKind, WeaponKind::kHiddenWeapon);
  EXPECT_EQ(g_battleScene.rightWeaponKind, ManData[3].weaponKind);
  EXPECT_EQ(g_roundLimit, kMeetingRoundLimit);
  EXPECT_LT(runUntilBoard(3000), 3000);
}

TEST_F(BattleTest, EverythingABattleHoldsIsResetWhenTheNextOneLoads) {
  meeting(5, 1);
  openFight();
  startAttack(kRightSide, false);
  for (int i = 0; i < 30; ++i) frame();
  ASSERT_NE(g_battleScene.sequences[kRightMeleeAttack].offsetX, 0) << "the run-up is under way";
  // The developer quits in the middle of the attack, with a computer decision taken.
  g_battleScene.computerChose = 1;
  g_battleScene.result.leftDefeatStarted = 1;
  g_battleScene.leftItemDisplayStarted = 1;
  g_roundLimit = 7;
  holdKeys({Key::RightAlt, Key::Q});
  EXPECT_LT(runUntilBoard(1000), 1000);
  releaseKeys({Key::RightAlt, Key::Q});
  EXPECT_EQ(g_roundLimit, 7) << "the developer's quit decides nothing";
  EXPECT_EQ(g_encounterPhase, kPhaseDone);
  g_battleScene.leftItemScroll = 3;
  g_battleScene.knockOutRound = 2;
  g_timers.tick(kStanceTimer);
  g_timers.tick(kEndWaitTimer);

  g_sceneManager.currentSceneId = kBattle;
  meeting(9, 2);
  g_roundLimit = kMeetingRoundLimit;
  frame();
  const BattleScene& b = g_battleScene;
  for (const AttackSequenceState& s : b.sequences) {
    EXPECT_EQ(s.phase, 1);
    EXPECT_EQ(s.started, 0);
    EXPECT_EQ(s.offsetX, 0);
  }
  EXPECT_EQ(b.computerChose, 0);
  EXPECT_EQ(b.result.leftDefeatStarted, 0);
  EXPECT_EQ(b.leftItemDisplayStarted, 0);
  EXPECT_EQ(b.leftStanceFrame, 1);
  EXPECT_EQ(b.leftHpBar, 0);
  EXPECT_EQ(b.leftItemScroll, 3) << "the list offsets are kept";
  EXPECT_EQ(b.knockOutRound, 2) << "the last knock-out's round is kept";
  EXPECT_EQ(g_timers.running[kEndWaitTimer], 0);
  // And the battle runs its rounds to the end.
  EXPECT_LT(runUntilBoard(20000), 20000);
  EXPECT_EQ(b.assetsLoaded, 0) << "back on the board";
}

TEST_F(BattleTest, BarsMoveOnePixelAFrameAndAnAngerBarStopsAtZeroWhileItsChangeRunsOut) {
  struct Case {
    int shown;
    int pending;
    bool anger;
    int shownAfter;
  };
  const Case cases[] = {
      {0, 66, false, 66},   // a bar fills
      {90, -30, false, 60}, // a blow
      {10, -30, false, -20},  // an HP bar passes below 0 (and draws nothing)
      {10, -30, true, 0},   // an anger bar stops at 0
      {50, 0, true, 50},
  };
  for (const Case& c : cases) {
    BattleScene& b = g_battleScene;
    int& shown = c.anger ? b.leftAngerBar : b.leftHpBar;
    int& pending = c.anger ? b.leftAngerBarPending : b.leftHpBarPending;
    shown = c.shown;
    pending = c.pending;
    int frames = 0;
    while (pending != 0 && frames < 200) {
      b.animateLeftBars();
      ++frames;
    }
    EXPECT_EQ(frames, std::abs(c.pending)) << "one pixel a frame, the change used up";
    EXPECT_EQ(shown, c.shownAfter);
  }
}

TEST_F(BattleTest, NoClickReachesThePanelsWhileABarMovesOrAfterTheLastRound) {
  meeting(5, 1);
  openFight();
  frame();
  BattleScene& b = g_battleScene;
  struct Case {
    const char* what;
    int pending;
    int roundCount;
    bool clicks;
  };
  const Case cases[] = {
      {"a bar moves", -3, 0, false},
      {"after the last round", 0, 5, false},
      {"the fight", 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.leftHpBarPending = c.pending;
    b.rightHpBarPending = b.leftAngerBarPending = b.rightAngerBarPending = 0;
    b.roundCount = c.roundCount;
    g_keyLButton = kKeyIdle;
    holdKeys({Key::MouseLeft});
    b.handleInput();
    EXPECT_EQ(b.clicked, c.clicks ? 1 : 0);
    // The press is read either way: one that came while the gate was shut is spent.
    EXPECT_EQ(g_keyLButton, kKeyPressed);
    releaseKeys({Key::MouseLeft});
    b.handleInput();
  }
}

TEST_F(BattleTest, RightButtonOrEscapeClosesOnlyTheListOfTheSideWhoseTurnItIs) {
  meeting(5, 1, kPlayerControl);
  frame();
  BattleScene& b = g_battleScene;
  for (Key key : {Key::MouseRight, Key::Escape}) {
    b.turn = kRightSide;
    b.rightCommand = BattleCommand::kItemList;
    b.leftCommand = BattleCommand::kSpecialList;
    holdKeys({key});
    b.handleInput();
    EXPECT_EQ(b.rightCommand, BattleCommand::kNone);
    EXPECT_EQ(b.leftCommand, BattleCommand::kSpecialList);
    releaseKeys({key});
    b.handleInput();
    // With no list open nothing changes.
    b.rightCommand = BattleCommand::kPass;
    b.leftCommand = BattleCommand::kNone;
    holdKeys({key});
    b.handleInput();
    EXPECT_EQ(b.rightCommand, BattleCommand::kPass);
    releaseKeys({key});
  }
}

TEST_F(BattleTest, RightAltAndTKnocksTheLeftFighterOut) {
  meeting(17, 4);
  openFight();
  holdKeys({Key::RightAlt});
  frame();  // Right Alt's press
  frame();  // held: the display shows
  holdKeys({Key::T});
  frame();
  releaseKeys({Key::RightAlt, Key::T});
  const CharacterRecord& r = ManData[17];
  EXPECT_EQ(r.maxAnger, 2);
  EXPECT_EQ(r.anger, 0);
  EXPECT_EQ(r.maxHp, 2);
  EXPECT_EQ(r.hp, 1) << "knocked out by the same frame's check";
  EXPECT_EQ(g_battleScene.leftKnockedOut, 1);
  EXPECT_EQ(g_battleScene.roundCount, g_roundLimit);
  EXPECT_EQ(g_battleScene.leftAngerBarPending, 0);
}

}  // namespace
