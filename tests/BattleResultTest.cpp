// The end of a battle: who lost (a knock-out of this battle, else the damage totals, a tie going
// against the left side), what each side gains and what the reward notice says, the result
// display's length, the hit points a knocked-out fighter leaves with, and the exam outcome.
#include <gtest/gtest.h>

#include "game/ItemTable.h"
#include "tests/BattleTestSupport.h"

namespace {

class ResultTest : public BattleTest {
 protected:
  // How a battle stood when its last round was over.
  struct Ending {
    int left = 5;
    int right = 1;
    bool leftKnockedOut = false;
    bool rightKnockedOut = false;
    int knockOutRound = 0;
    int leftDamage = 0;
    int rightDamage = 0;
    int roundLimit = kMeetingRoundLimit;
  };
  struct Record {
    int32_t experience, totalExperience, money;
  };
  static Record recordOf(int c) {
    return {ManData[c].experience, ManData[c].totalExperience, ManData[c].money};
  }

  // Plays the battle's end from the frame after its last round until the result display is
  // over; returns the frames it took.
  int finish(const Ending& e) {
    meeting(e.left, e.right);
    g_roundLimit = e.roundLimit;
    openFight();
    BattleScene& b = g_battleScene;
    b.leftKnockedOut = e.leftKnockedOut ? 1 : 0;
    b.rightKnockedOut = e.rightKnockedOut ? 1 : 0;
    if (e.leftKnockedOut) ManData[e.left].hp = 1;
    if (e.rightKnockedOut) ManData[e.right].hp = 1;
    b.knockOutRound = e.knockOutRound;
    b.leftDamageTaken = e.leftDamage;
    b.rightDamageTaken = e.rightDamage;
    b.roundCount = g_roundLimit;
    int frames = 0;
    while (b.decided == 0 && frames < 1000) {
      frame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(ResultTest, TheWinnerIsPaidByHowTheBattleWasWonAndTheNoticeTellsTheRightSidesGains) {
  struct Case {
    const char* what;
    Ending ending;
    bool rightWins;
    Record leftGain, rightGain;  // experience, total, money
    bool notice;                 // the notice written (400 or as it was, 500) and the box raised
    int32_t noticeExperience;
  };
  auto ending = [](bool lko, bool rko, int round, int ld, int rd) {
    Ending e;
    e.leftKnockedOut = lko;
    e.rightKnockedOut = rko;
    e.knockOutRound = round;
    e.leftDamage = ld;
    e.rightDamage = rd;
    return e;
  };
  const Case cases[] = {
      {"the right knocks the left out in round 3", ending(true, false, 3, 200, 10), true,
       {0, 0, 0}, {400, 400, 500}, true, 400},
      {"the right knocks the left out in round 5", ending(true, false, 5, 150, 300), true,
       {0, 0, 0}, {400, 400, 500}, true, 400},
      {"the left knocks the right out in round 0", ending(false, true, 0, 0, 100), false,
       {400, 400, 500}, {0, 0, 0}, false, 0},
      {"a knock-out in round 6 pays money only", ending(true, false, 6, 150, 0), true,
       {0, 0, 0}, {0, 0, 500}, true, 77},
      {"a tie on points goes against the left", ending(false, false, 0, 40, 40), true,
       {100, 0, 0}, {400, 0, 500}, true, 400},
      {"the right loses on points", ending(false, false, 0, 30, 80), false,
       {400, 0, 500}, {100, 0, 0}, false, 0},
      {"a stale knock-out round counts for nothing", ending(false, false, 9, 90, 10), true,
       {100, 0, 0}, {400, 0, 500}, true, 400},
      {"both knocked out: the left loses", ending(true, true, 0, 100, 100), true,
       {0, 0, 0}, {400, 400, 500}, true, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetBattleScene();
    resetCharacterRecords();
    resetGameProgress();
    g_sceneManager.currentSceneId = kBattle;
    g_rewardExperience = 77;  // what an earlier notice left
    const Record left = recordOf(5);
    const Record right = recordOf(1);
    finish(c.ending);
    const Record leftAfter = recordOf(5);
    const Record rightAfter = recordOf(1);
    EXPECT_EQ(g_battleScene.result.loops, 0) << "the display is over";
    EXPECT_EQ(leftAfter.experience - left.experience, c.leftGain.experience);
    EXPECT_EQ(leftAfter.totalExperience - left.totalExperience, c.leftGain.totalExperience);
    EXPECT_EQ(leftAfter.money - left.money, c.leftGain.money);
    EXPECT_EQ(rightAfter.experience - right.experience, c.rightGain.experience);
    EXPECT_EQ(rightAfter.totalExperience - right.totalExperience, c.rightGain.totalExperience);
    EXPECT_EQ(rightAfter.money - right.money, c.rightGain.money);
    EXPECT_EQ(g_rewardPending, c.notice ? 1 : 0);
    EXPECT_EQ(g_rewardExperience, c.notice ? c.noticeExperience : 77);
    EXPECT_EQ(g_rewardMoney, c.notice ? 500 : 0);
    if (c.notice) {
      EXPECT_EQ(g_rewardCharacter, 1) << "the box shows the paid fighter";
    }
    // Paid once, though the end runs every frame until the battle leaves.
    for (int n = 0; n < 30; ++n) frame();
    EXPECT_EQ(recordOf(1).money, rightAfter.money);
    EXPECT_EQ(recordOf(5).experience, leftAfter.experience);
  }
}

TEST_F(ResultTest, MoneyStopsAt900MillionAndTheTotalExperienceAtItsCap) {
  ManData[1].money = 900000000;
  ManData[1].totalExperience = 999999800;
  Ending e;
  e.leftKnockedOut = true;
  e.knockOutRound = 2;
  finish(e);
  EXPECT_EQ(ManData[1].money, 900000000);
  EXPECT_EQ(ManData[1].totalExperience, 999999999);
  EXPECT_EQ(g_rewardMoney, 500) << "the notice says what was won";
}

TEST_F(ResultTest, AKnockedOutFighterLeavesWithTwoHitPointsAndOneThatStandsOnOneKeepsIt) {
  Ending e;
  e.rightKnockedOut = true;
  e.leftDamage = 0;
  e.rightDamage = 100;
  ManData[5].hp = 1;  // the left simply stands on 1 hit point: it wins, and keeps its 1
  finish(e);
  EXPECT_EQ(ManData[1].hp, 2);
  EXPECT_EQ(ManData[5].hp, 1);
  EXPECT_EQ(g_roundLimit, kMeetingRoundLimit);
  EXPECT_EQ(ManData[5].money, 12500);
}

TEST_F(ResultTest, TheLastLeftActionThatTakesTheRightsLastHitPointsIsAKnockOut) {
  // The fifth left action (a black heart) ends the last round and empties the right fighter in
  // the same frame; on points the left would lose.
  meeting(5, 1);
  openFight();
  BattleScene& b = g_battleScene;
  b.roundCount = g_roundLimit - 1;
  b.turn = kLeftSide;
  b.computerChose = 1;
  b.leftItem = ItemId::kBlackHeartCard;
  b.leftDamageTaken = 500;
  ManData[1].hp = 150;
  const Record left = recordOf(5);
  const Record right = recordOf(1);
  for (int n = 0; n < 1000 && b.decided == 0; ++n) frame();
  ASSERT_EQ(b.decided, 1);
  EXPECT_EQ(b.rightKnockedOut, 1);
  EXPECT_EQ(recordOf(5).experience - left.experience, 400);
  EXPECT_EQ(recordOf(5).money - left.money, 500);
  EXPECT_EQ(recordOf(1).experience, right.experience) << "the knocked-out side gains nothing";
  EXPECT_EQ(recordOf(1).money, right.money);
  EXPECT_EQ(ManData[1].hp, 2);
  EXPECT_EQ(g_rewardPending, 0) << "a left win raises no reward box";
}

TEST_F(ResultTest, TheDisplayLastsSixtyStepsAfterAKnockOutAndTwentyFourOnPoints) {
  struct Case {
    bool knockOut;
    int steps;
  };
  for (const Case& c : {Case{true, 60}, Case{false, 24}}) {
    SCOPED_TRACE(c.knockOut ? "knock-out" : "points");
    resetBattleScene();
    g_sceneManager.currentSceneId = kBattle;
    Ending e;
    e.leftKnockedOut = c.knockOut;
    e.leftDamage = 50;
    // With 16 ms frames a step of more than 15 ms comes every second frame (the first starts
    // the step's timer).
    const int frames = finish(e);
    EXPECT_EQ(frames, 2 * c.steps);
    EXPECT_EQ(g_battleScene.result.leftResultFrame, 1) << "the display's state starts again";
    EXPECT_EQ(g_battleScene.result.leftDefeatStarted, 0);
  }
}

TEST_F(ResultTest, AnExamEndsInTheNextTermTheFinalRankingOrTheGameOverPicture) {
  struct Case {
    int term;
    bool beaten;
    int termAfter;
    int gameOver, finalRanking, finalPassed;
  };
  const Case cases[] = {
      {1, true, 2, 0, 0, 0}, {1, false, 1, 1, 0, 0}, {2, true, 3, 0, 0, 0},
      {2, false, 2, 1, 0, 0}, {3, true, 3, 0, 1, 1}, {3, false, 3, 1, 0, 0},
  };
  const int examiners[3] = {11, 17, 15};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "term " << c.term << (c.beaten ? " beaten" : " lost"));
    resetBattleScene();
    resetGameProgress();
    g_sceneManager.currentSceneId = kBattle;
    g_boardScene.gameOverOpen = g_boardScene.finalRankingOpen = 0;
    g_titleScene.term = c.term;
    g_examinerBeaten = 0;
    Ending e;
    e.left = examiners[c.term - 1];
    e.right = 3;
    e.roundLimit = kExamRoundLimit;
    e.leftKnockedOut = c.beaten;
    e.rightKnockedOut = !c.beaten;
    e.knockOutRound = 40;
    finish(e);
    EXPECT_EQ(g_examinerBeaten, c.beaten ? 1 : 0);
    EXPECT_EQ(g_titleScene.term, c.termAfter);
    EXPECT_EQ(g_boardScene.gameOverOpen, c.gameOver);
    EXPECT_EQ(g_boardScene.finalRankingOpen, c.finalRanking);
    EXPECT_EQ(g_finalExamPassed, c.finalPassed);
    EXPECT_EQ(g_roundLimit, kMeetingRoundLimit);
    EXPECT_EQ(g_rewardPending, 0) << "no reward box after an exam";
    EXPECT_EQ(g_rewardMoney, c.beaten ? 500 : 0) << "though a win writes the notice";
  }
  g_boardScene.gameOverOpen = g_boardScene.finalRankingOpen = 0;
}

}  // namespace
