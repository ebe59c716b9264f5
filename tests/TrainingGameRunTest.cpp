// Whole training games as the program plays them: started as the headless runner starts them,
// played with the runner's script verbs, and reached from the board by a computer's landing on
// a training place. The score is paid to the mover and the board takes the turn back.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "tests/MiniGameTestSupport.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MazeKit.h"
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
    // Back on the board the score's reward box shows.
    ASSERT_TRUE(datakit::writeNoticeKit(dir));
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

// The player presses the arrows of the signs that have just reached the target line: exactly
// those for the first rows, one more for the next ones, nothing after that. Only the exact
// chords score, and only those not judged on the last frame of their window.
TEST_F(TrainingRun, ScriptedChordsOnARhythmStartScoreTheExactOnesOnly) {
  begin(runner::Start::kRhythm);
  ManData[1].money = 5000;
  ManData[1].experience = 300;
  script({{5500, "down rbutton"}, {9000, "up rbutton"}});
  const platform::Key keys[3] = {platform::Key::Left, platform::Key::Up, platform::Key::Right};
  RhythmGameScene& g = g_rhythmGameScene;
  int exact = 0, spoiled = 0, expected = 0, pendingBefore = 0, pressed = 0, chords = 0;
  ASSERT_TRUE(frameUntil(
      [&] {
        if (g_sceneManager.currentSceneId != kRhythmGame) return true;
        chords = g.chordsHit;
        for (int lane = 0; lane < 3; ++lane) {
          if (pressed >> lane & 1) host.releaseKey(keys[lane]);
        }
        pressed = 0;
        int pending = 0;
        for (int lane = 0; lane < 3; ++lane) pending |= g.lanes[lane].state == kLanePending ? 1 << lane : 0;
        if (g.phase == kPlayPhase && g.gameOver == 0 && pending != 0 && pendingBefore == 0) {
          if (exact < 6) {
            pressed = pending;
            ++exact;
            // Judged in the next frame: that one must not end the window.
            if (g.windowCounter < kRhythmWindowLength) ++expected;
          } else if (spoiled < 4 && pending != 0b111) {
            int extra = 1;
            while ((pending & extra) != 0) extra <<= 1;
            pressed = pending | extra;
            ++spoiled;
          }
        }
        pendingBefore = pending;
        for (int lane = 0; lane < 3; ++lane) {
          if (pressed >> lane & 1) host.pressKey(keys[lane]);
        }
        return false;
      },
      4000, kMs));
  EXPECT_EQ(exact, 6);
  EXPECT_EQ(spoiled, 4);
  EXPECT_GE(expected, 4);
  EXPECT_EQ(chords, expected);
  EXPECT_EQ(g_rewardMoney, 200 * expected);
  EXPECT_EQ(g_rewardExperience, 20 * expected);
  EXPECT_EQ(ManData[1].money, 5000 + 200 * expected);
  EXPECT_EQ(ManData[1].experience, 300 + 20 * expected);
  EXPECT_EQ(switches(), std::vector<std::string>{"23 -> 4"});
  expectTurnHandedOn(g_plainSquarePhase);
}

// The way from the walker's square to the goal through the maze's open squares.
std::vector<datakit::Tile> wayToGoal(const MazeGameScene& maze) {
  const BoardSquare& from = maze.squares[maze.walkerSquare];
  std::map<datakit::Tile, datakit::Tile> cameFrom;
  std::deque<datakit::Tile> queue = {{from.tileX, from.tileY}};
  cameFrom[queue.front()] = queue.front();
  while (!queue.empty()) {
    const datakit::Tile t = queue.front();
    queue.pop_front();
    if (maze.squares[squareAtTile(t.first, t.second)].goal() == 1) {
      std::vector<datakit::Tile> way = {t};
      while (way.back() != cameFrom[way.back()]) way.push_back(cameFrom[way.back()]);
      return {way.rbegin(), way.rend()};
    }
    for (int f = 0; f < Facing::kCount; ++f) {
      const datakit::Tile next{t.first + Facing::kStepX[f], t.second + Facing::kStepY[f]};
      const int n = squareAtTile(next.first, next.second);
      if (n == 0 || maze.squares[n].wall == 1 || cameFrom.count(next)) continue;
      cameFrom[next] = t;
      queue.push_back(next);
    }
  }
  return {};
}

// From the board, as a plain square's landing sends the mover: the maze walked with the arrows
// to the square before the goal, the last step taken with five clock ticks left. Back on the
// board, its camera, view, layers and picture are those it left.
TEST_F(TrainingRun, ScriptedArrowsOnAMazeReachTheGoalLateForTheBonusAndTheBoardIsAsItWas) {
  ASSERT_TRUE(datakit::writeMazeKit(root.path().string(), {}, {1}));
  datapath::clearCache();
  runner::StartOptions o;
  o.start = runner::Start::kBoard;
  o.humansGiven = true;
  o.human[1] = true;
  ASSERT_EQ(runner::beginStart(o), "");
  ASSERT_TRUE(frameUntil([] { return g_screenZoom.openingComplete() && g_boardCamera.arrived(); }, 400, kMs));
  frames(3);
  ASSERT_EQ(moverId(), 1);
  ASSERT_EQ(ManData[1].S_00, 1) << "waiting for the human's throw";
  const BoardCamera camera = g_boardCamera;
  std::vector<BoardSquare> view(std::begin(g_boardView), std::end(g_boardView));
  const int32_t layerCount = g_mapLayerCount;
  std::vector<MapLayer> layers(std::begin(g_mapLayers), std::end(g_mapLayers));
  const Surface16& background = *g_display.surface(kSurfaceBoardBackground);
  const std::vector<uint16_t> picture = background.pixels;
  ManData[1].money = 100;
  ManData[1].experience = 0;
  // The throw has landed the mover on a plain square whose outcome is the maze.
  MS_Play_Next = 1;
  g_landingKind = kLandingPlainSquare;
  g_plainSquarePhase = kPhaseRunning;
  BoardScene::takeSnapshot();
  g_boardScene.nextSceneId = kMazeGame;
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId == kMazeGame; }, 100, kMs));

  constexpr uint32_t kMazeMs = 50;
  MazeGameScene& maze = g_mazeGameScene;
  host.pressKey(platform::Key::MouseRight);
  ASSERT_TRUE(frameUntil([&] { return maze.phase == kPlayPhase; }, 1000, kMazeMs));
  host.releaseKey(platform::Key::MouseRight);
  const std::vector<datakit::Tile> way = wayToGoal(maze);
  ASSERT_GE(way.size(), 10u) << "the goal is some way off";
  const platform::Key arrowOf[Facing::kCount] = {platform::Key::Down, platform::Key::Right,
                                                 platform::Key::Up, platform::Key::Left};
  int held = -1;
  size_t at = 0;
  int bonus = 0, ticksLeft = 0;
  ASSERT_TRUE(frameUntil(
      [&] {
        if (g_sceneManager.currentSceneId != kMazeGame) return true;
        bonus = maze.bonus;
        ticksLeft = maze.ticksLeft;
        if (maze.moving != 0) return false;
        const datakit::Tile here{maze.walkerTileX, maze.walkerTileY};
        while (at + 1 < way.size() && way[at] != here) ++at;
        int want = -1;
        // The last step waits for the clock: with five ticks left the bonus is the highest.
        if (at + 1 < way.size() && (at + 2 < way.size() || maze.clockHand >= 7)) {
          for (int f = 0; f < Facing::kCount; ++f) {
            if (here.first + Facing::kStepX[f] == way[at + 1].first &&
                here.second + Facing::kStepY[f] == way[at + 1].second) {
              want = f;
            }
          }
        }
        if (want != held) {
          if (held >= 0) host.releaseKey(arrowOf[held]);
          if (want >= 0) host.pressKey(arrowOf[want]);
          held = want;
        }
        return false;
      },
      3000, kMazeMs));
  EXPECT_EQ(ticksLeft, 5);
  EXPECT_EQ(bonus, 50);
  EXPECT_EQ(g_rewardMoney, 50 * 200);
  EXPECT_EQ(g_rewardExperience, 50 * 20);
  EXPECT_EQ(ManData[1].money, 100 + 50 * 200);
  EXPECT_EQ(switches(), (std::vector<std::string>{"4 -> 24", "24 -> 4"}));
  // The frame the board takes over: what the maze borrowed is the board's again.
  EXPECT_EQ(std::memcmp(&g_boardCamera, &camera, sizeof camera), 0);
  EXPECT_EQ(std::memcmp(g_boardView, view.data(), sizeof g_boardView), 0);
  EXPECT_EQ(g_mapLayerCount, layerCount);
  EXPECT_EQ(std::memcmp(g_mapLayers, layers.data(), sizeof g_mapLayers), 0);
  frame(kMs);
  EXPECT_TRUE(g_display.surface(kSurfaceBoardBackground)->pixels == picture) << "the board's picture";
  EXPECT_EQ(g_plainSquarePhase, kPhaseDone);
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
