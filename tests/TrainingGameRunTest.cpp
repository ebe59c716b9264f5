// Whole training games as the program plays them: started as the headless runner starts them,
// played with the runner's script verbs, and reached from the board by a computer's landing on
// a training place. The score is paid to the mover and the board takes the turn back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BoardMap.h"
#include "tests/MiniGameTestSupport.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/MapKit.h"
#include "tools/headless/RunnerStarts.h"

namespace {

constexpr uint32_t kMs = 32;

class TrainingRun : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    const std::string dir = root.path().string();
    ASSERT_EQ(datakit::writeBoardMaps(dir), "");
    ASSERT_TRUE(datakit::writeBoardKit(dir, datakit::boardAnimationStates()));
    datapath::clearCache();
    g_boardScene.release();
    g_boardScene.finalRankingOpen = g_boardScene.gameOverOpen = 0;
    g_titleScene.term = 1;
  }
  void TearDown() override {
    g_sceneManager.releaseLoadedScenes();
    g_boardScene.nextSceneId = 0;
    g_boardScene.entered = 0;
    MiniGameTest::TearDown();
  }
  void begin(runner::Start start, bool humans = true) {
    runner::StartOptions o;
    o.start = start;
    o.humansGiven = !humans;
    ASSERT_EQ(runner::beginStart(o), "");
  }
  // A script whose times count from now.
  void script(const std::vector<std::pair<uint32_t, std::string>>& lines) {
    std::string text;
    for (const auto& [at, event] : lines) text += std::to_string(now + at) + " " + event + "\n";
    ASSERT_EQ(host.loadScript(text), "");
  }
  // The scene switches traced so far, as "from -> to".
  std::vector<std::string> switches() const {
    std::vector<std::string> out;
    for (const std::string& t : tracesStartingWith("scene ")) {
      std::vector<std::string> f;
      for (size_t i = 0, j; i <= t.size(); i = j + 1) {
        j = t.find(' ', i);
        if (j == std::string::npos) j = t.size();
        f.push_back(t.substr(i, j - i));
      }
      if (f.size() == 5) out.push_back(f[3] + " -> " + f[4]);
    }
    return out;
  }
  // The board's closing wait after the game hands the turn on.
  void expectTurnHandedOn(int32_t& phase) {
    const int slot = g_turnSlot;
    ASSERT_TRUE(frameUntil([&] { return g_turnSlot != slot; }, 400, kMs));
    EXPECT_EQ(phase, kPhaseIdle);
  }
};

TEST_F(TrainingRun, ScriptedStrikesOnAWhackStartArePaidToThePlayer) {
  begin(runner::Start::kWhack);
  ASSERT_EQ(moverId(), 1);
  ManData[1].money = 5000;
  ManData[1].experience = 300;
  // The right button held through the rules, then a strike every 150 ms, hole by hole.
  script({{5500, "down rbutton"}, {9000, "up rbutton"}, {12000, "every 450 80 click 455 195"},
          {12150, "every 450 80 click 285 315"}, {12300, "every 450 80 click 625 75"}});
  int hits = 0, penalties = 0;
  ASSERT_TRUE(frameUntil(
      [&] {
        if (g_sceneManager.currentSceneId != kWhackGame) return true;
        hits = g_whackGameScene.hits;
        penalties = g_whackGameScene.penalties;
        return false;
      },
      4000, kMs));
  EXPECT_GT(hits + penalties, 5);
  const int s = hits - 2 * penalties;
  EXPECT_EQ(g_rewardMoney, 200 * s);
  EXPECT_EQ(g_rewardExperience, 20 * s);
  EXPECT_EQ(ManData[1].money, std::max(0, 5000 + 200 * s));
  EXPECT_EQ(ManData[1].experience, std::max(0, 300 + 20 * s));
  EXPECT_EQ(switches(), std::vector<std::string>{"21 -> 4"});
  EXPECT_EQ(g_plainSquarePhase, kPhaseDone);
  expectTurnHandedOn(g_plainSquarePhase);
}

TEST_F(TrainingRun, ScriptedAnswersOnAQuizStartArePaidToThePlayer) {
  begin(runner::Start::kQuiz);
  ManData[1].money = 20000;
  ManData[1].experience = 3000;
  script({{5500, "down rbutton"}, {9000, "up rbutton"}, {12000, "every 3500 10 click 300 150"},
          {12000 + 3500 * 10, "every 3500 10 click 300 230"}});
  int right = 0, wrong = 0;
  ASSERT_TRUE(frameUntil(
      [&] {
        if (g_sceneManager.currentSceneId != kQuizGame) return true;
        right = g_quizGameScene.right;
        wrong = g_quizGameScene.wrong;
        return false;
      },
      4000, kMs));
  EXPECT_GE(right + wrong, 8);
  const int s = right - wrong;
  EXPECT_EQ(g_rewardMoney, 1000 * s);
  EXPECT_EQ(g_rewardExperience, 100 * s);
  EXPECT_EQ(ManData[1].money, 20000 + 1000 * s);
  EXPECT_EQ(ManData[1].experience, 3000 + 100 * s);
  expectTurnHandedOn(g_plainSquarePhase);
}

// (The quiz runs out the same way on its own: QuizTest.)
TEST_F(TrainingRun, AComputerLandingOnATrainingPlacePlaysItOutWithoutInput) {
  begin(runner::Start::kBoard, /*humans=*/false);
  frame();  // the board reads its map and places everyone
  const int c = moverId();
  ASSERT_EQ(ManData[c].S_00, 0) << "a computer's turn";
  // The computer has just walked onto the whack-a-mole place.
  int square = 0;
  for (int n = 1; n <= kSquareCount && square == 0; ++n) {
    if (g_boardSquares[n].place == PlaceKind::kWhackGame && g_boardSquares[n].occupant == 0) square = n;
  }
  ASSERT_NE(square, 0);
  for (int n = 1; n <= kSquareCount; ++n) {
    if (g_boardSquares[n].occupant == c) g_boardSquares[n].occupant = 0;
  }
  g_boardScene.placeCharacter(c, g_boardSquares[square].tileX, g_boardSquares[square].tileY,
                              ManData[c].S_02);
  MS_Play_Next = 1;
  const int32_t money = ManData[c].money;
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId == kWhackGame; }, 400, kMs));
  EXPECT_EQ(g_placePhase, kPhaseRunning);
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId == kBoard; }, 4000, kMs));
  EXPECT_EQ(switches(), (std::vector<std::string>{"4 -> 21", "21 -> 4"}));
  EXPECT_EQ(g_placePhase, kPhaseDone);
  EXPECT_EQ(g_rewardPending, 1) << "a score of 0 is posted too";
  EXPECT_EQ(g_rewardMoney, 0);
  EXPECT_EQ(rewardCharacter(), c);
  EXPECT_EQ(ManData[c].money, money);
  EXPECT_EQ(g_cursor.kind, kCursorNormal) << "the hammer is gone";
  expectTurnHandedOn(g_placePhase);
}

}  // namespace
