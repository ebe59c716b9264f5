// The headless runner's starts from the command line: a new game without the title, the end of
// a game reached in seconds, a scene that comes first, a save slot that does not load, and the
// options it refuses. (RunnerStartsTest runs the starts themselves in-process.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/HeadlessRun.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/BattleKit.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/CursorKit.h"
#include "tools/datakit/GameEndKit.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MazeKit.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/PlacesKit.h"
#include "tools/datakit/MovieWriter.h"
#include "tools/datakit/SoundKit.h"
#include "tools/datakit/TrainingKit.h"

namespace {

// What a game from the board to the closing movie reads.
void writeGameData(const std::string& dir) {
  ASSERT_EQ(datakit::writeCursor(dir), "");
  ASSERT_EQ(datakit::writeBoardMaps(dir), "");
  ASSERT_TRUE(datakit::writeBoardKit(dir, datakit::boardAnimationStates()));
  // Story terms open with the notice; the conversations and the reward box draw the portraits
  // and text boxes.
  ASSERT_TRUE(datakit::writeNoticeKit(dir));
  ASSERT_TRUE(datakit::writePlacesKit(dir));
  // A human landing on a plain square may be sent to any of the training games.
  ASSERT_TRUE(datakit::writeTrainingKit(dir));
  ASSERT_TRUE(datakit::writeMazeKit(dir));
  ASSERT_TRUE(datakit::writeDemoSounds(dir));
  ASSERT_TRUE(datakit::writeMovies(dir));
  ASSERT_TRUE(datakit::writeGameEndPictures(dir));
}

// A script for --input in the data folder: the player of the right side clicks the button at
// (x, y) of its command panel every 300 ms once the battle's opening is over. Returns its path.
std::string clickScript(const std::string& dir, int x, int y) {
  const std::string path = dir + "/clicks.txt";
  std::ofstream(path) << "5200 every 300 400 click " << x << " " << y << "\n";
  return path;
}
constexpr int kRightPassX = 160;
constexpr int kRightAttackX = 325;
constexpr int kRightPanelY = 440;

TEST(HeadlessBoardStart, ANewFreeGameBeginsAtTheBoardAndItsRoundsAreTraced) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  const HeadlessRun run =
      runHeadless("--root " + dir + " --start board --mode free --term 2 --frames 300 --trace");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("round 1 term 2\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("end frames=300 tick=4800 scene=4 exit=0"), std::string::npos)
      << run.output;
}

TEST(HeadlessBoardStart, TheLastRoundOfTheThirdTermEndsTheGameThroughTheClosingMovie) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  const HeadlessRun run = runHeadless("--root " + dir +
                                    " --start board --mode free --term 3 --round 499 --trace"
                                    " --frames 20000");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("round 499 term 3\n"), std::string::npos) << run.output;
  // The final ranking (every player at the level a new game gives: all third) leads to the
  // closing movie, and the closing movie to the end.
  const size_t ranking = run.output.find("final ranking 3 3 3 3\n");
  ASSERT_NE(ranking, std::string::npos) << run.output;
  const size_t movie = run.output.find(" 4 0\n", ranking);
  ASSERT_NE(movie, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" 0 -1\n", movie), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scene=-1 exit=0"), std::string::npos) << run.output;
}

TEST(HeadlessBoardStart, ABattleFirstSwitchesToTheBoardAndAMissingSlotExitsWithItsReason) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  datakit::BattleKitOptions kit;
  kit.leftFighters = {5};
  kit.rightFighters = {1};
  kit.tiny = true;
  ASSERT_TRUE(datakit::writeBattleKit(dir, kit));
  const HeadlessRun battle =
      runHeadless("--root " + dir + " --start battle --left 5 --right 1 --trace --frames 2500" +
                  " --input " + clickScript(dir, kRightPassX, kRightPanelY));
  EXPECT_EQ(battle.exitCode, 0) << battle.output;
  // The battle plays its rounds (a 5000 ms opening first, the player passing, the computer
  // acting) and then switches to the board.
  const size_t back = battle.output.find(" 15 4\n");
  ASSERT_NE(back, std::string::npos) << battle.output;
  const size_t line = battle.output.rfind("scene ", back);
  EXPECT_GT(std::stol(battle.output.substr(line + 6)), 5000 / 16) << battle.output;
  const HeadlessRun load = runHeadless("--root " + dir + " --load 2 --mode story");
  EXPECT_EQ(load.exitCode, 2) << load.output;
  EXPECT_NE(load.output.find("cannot load Data\\1-002.Dat: there is no such file"),
            std::string::npos)
      << load.output;
}

TEST(HeadlessBoardStart, BattlesStartedByTheRunnerFightAndHandTheGameBack) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  datakit::BattleKitOptions kit;
  kit.leftFighters = {5, 11, 15, 17};
  kit.rightFighters = {1, 3};
  kit.tiny = true;
  ASSERT_TRUE(datakit::writeBattleKit(dir, kit));
  const std::string attack = " --input " + clickScript(dir, kRightAttackX, kRightPanelY);
  // The player attacks: the swing of a basic sword attack sounds, the battle is decided and the
  // game goes back to the board, where a win of the player shows its reward box.
  const HeadlessRun fight =
      runHeadless("--root " + dir + " --start battle --left 5 --right 1 --trace --frames 3000" +
                  attack);
  EXPECT_EQ(fight.exitCode, 0) << fight.output;
  EXPECT_NE(fight.output.find("sound Data\\Wav-F\\0001.Wav"), std::string::npos) << fight.output;
  const size_t decided = fight.output.find("battle winner ");
  ASSERT_NE(decided, std::string::npos) << fight.output;
  const size_t back = fight.output.find(" 15 4\n", decided);
  EXPECT_NE(back, std::string::npos) << fight.output;
  const bool playerWon = fight.output.compare(decided, 16, "battle winner 1 ") == 0;
  EXPECT_EQ(fight.output.find("reward character 1 level ", back) != std::string::npos, playerWon)
      << fight.output;
  EXPECT_EQ(fight.output.find("box "), std::string::npos) << fight.output;
  // The exam of every term ends in the outcome its table gives: the next term after a pass,
  // else the game-over picture; the final ranking after the third. Both pictures end the game
  // through the closing movie.
  for (int term = 1; term <= 3; ++term) {
    SCOPED_TRACE(term);
    const HeadlessRun exam =
        runHeadless("--root " + dir + " --start battle --mode story --exam --term " +
                    std::to_string(term) + " --trace --frames 30000" + attack);
    EXPECT_EQ(exam.exitCode, 0) << exam.output;
    EXPECT_EQ(exam.output.find("box "), std::string::npos) << exam.output;
    const std::string passed = "exam " + std::to_string(term) + " passed\n";
    const std::string failed = "exam " + std::to_string(term) + " failed\n";
    const size_t pass = exam.output.find(passed);
    const size_t fail = exam.output.find(failed);
    ASSERT_NE(pass == std::string::npos, fail == std::string::npos) << exam.output;
    const size_t outcome = pass != std::string::npos ? pass : fail;
    const size_t back = exam.output.find(" 15 4\n", outcome);
    ASSERT_NE(back, std::string::npos) << exam.output;
    if (pass != std::string::npos && term < 3) {
      EXPECT_NE(exam.output.find("term " + std::to_string(term + 1) + "\n", back),
                std::string::npos)
          << exam.output;
      EXPECT_EQ(exam.output.find(" 4 0\n", back), std::string::npos) << exam.output;
    } else {
      const char* ending = pass != std::string::npos ? "final ranking " : "game over\n";
      const size_t shown = exam.output.find(ending, back);
      EXPECT_NE(shown, std::string::npos) << exam.output;
      EXPECT_NE(exam.output.find(" 4 0\n", shown), std::string::npos) << exam.output;
      EXPECT_NE(exam.output.find("scene=-1 exit=0"), std::string::npos) << exam.output;
    }
    // No reward box after an exam.
    EXPECT_EQ(exam.output.find("reward character"), std::string::npos) << exam.output;
  }
}

// Where each of the lines is found in the output, in this order; npos for the first missing.
size_t findInOrder(const std::string& output, std::initializer_list<std::string> lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    at = output.find(line, at);
    if (at == std::string::npos) {
      ADD_FAILURE() << "missing, or out of order: " << line;
      return at;
    }
  }
  return at;
}

// A whole story game with a scripted hero: he clicks through every page and throws his dice,
// attacks in every battle, and every four seconds holds Right Alt for the developer keys (T
// knocks out the left fighter of a battle, P brings the round counter to the round before the
// exam). Each term opens with its notice, ends with its examiner's introduction and exam, and
// the third exam passed ends the game with the final ranking and the closing movie.
TEST(HeadlessBoardStart, AStoryGamePlayedThroughItsThreeExamsEndsWithTheFinalRanking) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  datakit::BattleKitOptions kit;
  kit.tiny = true;
  ASSERT_TRUE(datakit::writeBattleKit(dir, kit));
  const std::string script = dir + "/hero.txt";
  std::ofstream(script) << "500 every 700 2000 click 200 200\n"
                        << "850 every 700 2000 click " << kRightAttackX << " " << kRightPanelY
                        << "\n"
                        << "1000 every 4000 400 down ralt\n"
                        << "1100 every 4000 400 down t\n"
                        << "1200 every 4000 400 up t\n"
                        << "1250 every 4000 400 down p\n"
                        << "1300 every 4000 400 up p\n"
                        << "1400 every 4000 400 up ralt\n";
  const HeadlessRun run = runHeadless("--root " + dir +
                                      " --start board --mode story --term 1 --trace"
                                      " --frames 40000 --input " + script);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(findInOrder(run.output,
                        {"term notice 1\n", "conversation opening\n", "exam introduction 1\n",
                         " 4 15\n", "exam 1 passed\n", " 15 4\n", "term notice 2\n",
                         "exam introduction 2\n", " 4 15\n", "exam 2 passed\n", " 15 4\n",
                         "term notice 3\n", "exam introduction 3\n", " 4 15\n",
                         "exam 3 passed\n", " 15 4\n", "final ranking ", " 4 0\n", " 0 -1\n",
                         "scene=-1 exit=0"}),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("game over"), std::string::npos) << run.output;
}

// At slow frames too a new story game begins with its notice: nobody's turn is traced and no
// dice are thrown before it (with these seeds the first mover used to throw, walk and land
// before the notice came).
TEST(HeadlessBoardStart, NoTurnComesBeforeTheFirstTermNoticeAtAnyFrameTime) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  for (const char* frameMs : {"50", "100"}) {
    for (const char* seed : {"1", "5", "9"}) {
      SCOPED_TRACE(std::string("--frame-ms ") + frameMs + " --seed " + seed);
      const HeadlessRun run =
          runHeadless("--root " + dir + " --start board --mode story --trace --frames 400" +
                      " --frame-ms " + frameMs + " --seed " + seed);
      EXPECT_EQ(run.exitCode, 0) << run.output;
      const size_t notice = run.output.find("term notice 1\n");
      ASSERT_NE(notice, std::string::npos) << run.output;
      const std::string before = run.output.substr(0, notice);
      EXPECT_EQ(before.find("turn "), std::string::npos) << run.output;
      EXPECT_EQ(before.find("21.Wav"), std::string::npos) << "the dice sound\n" << run.output;
    }
  }
}

// A hero who only passes loses his exam to the examiner: the game-over picture, then the
// closing movie ends the program.
TEST(HeadlessBoardStart, ALostExamShowsTheGameOverPictureThenTheClosingMovie) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  datakit::BattleKitOptions kit;
  kit.leftFighters = {17};
  kit.rightFighters = {3};
  kit.tiny = true;
  ASSERT_TRUE(datakit::writeBattleKit(dir, kit));
  const HeadlessRun run =
      runHeadless("--root " + dir + " --start battle --mode story --exam --term 2 --trace" +
                  " --frames 10000 --input " + clickScript(dir, kRightPassX, kRightPanelY));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(findInOrder(run.output, {"battle winner 17 loser 3 ", "exam 2 failed\n", " 15 4\n",
                                     "game over\n", " 4 0\n", " 0 -1\n", "scene=-1 exit=0"}),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("final ranking"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("term 3\n"), std::string::npos) << "the term stays" << run.output;
}

// A board of four human players waits for a click; a press and release that both fall between
// two frames (a touchpad tap, a synthetic click) still throws the dice, and only that one throw.
TEST(HeadlessBoardStart, AClickShorterThanAFrameThrowsTheDice) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  const std::string script = dir + "/tap.in";
  {
    std::ofstream tap(script);
    tap << "0 move 200 200\n5000 down lbutton\n5005 up lbutton\n";
  }
  const std::string start = "--root " + dir + " --start board --mode free --humans 1,2,3,4 --trace";
  const std::string diceSound = "sound Data\\Wav-G\\21.Wav";
  const HeadlessRun idle = runHeadless(start + " --frames 400");
  EXPECT_EQ(idle.output.find(diceSound), std::string::npos) << "no throw without a click";
  const HeadlessRun tapped = runHeadless(start + " --frames 400 --frame-ms 16 --input " + script);
  EXPECT_EQ(tapped.exitCode, 0) << tapped.output;
  const size_t first = tapped.output.find(diceSound);
  ASSERT_NE(first, std::string::npos) << tapped.output;
  EXPECT_EQ(tapped.output.find(diceSound, first + 1), std::string::npos) << "one throw";
}

// A folder without the game's data: the runner says on stderr what was looked for, where, and
// what to do, and ends with the fatal-data exit code.
TEST(HeadlessBoardStart, AnEmptyFolderIsToldOnStderr) {
  TempDataRoot root(false);
  const HeadlessRun run = runHeadless("--root " + root.path().string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("檔案  : Data\\EFont.Fon 開啟錯誤!"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("looked for Data\\EFont.Fon as Data/EFont.Fon (in any case) "
                            "in the folder " +
                            std::filesystem::canonical(root.path()).string()),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("the folder that holds Data/"), std::string::npos) << run.output;
}

TEST(HeadlessBoardStart, OptionsOutOfRangeAreRefused) {
  for (const char* bad : {"--start title", "--start board --mode duel", "--start board --term 0",
                          "--start board --humans 5", "--start board --humans 1,x",
                          "--start board --round 1000", "--start battle --left 5",
                          "--load 1 --term 2", "--left", "--exam"}) {
    const HeadlessRun run = runHeadless(bad);
    EXPECT_EQ(run.exitCode, 64) << bad;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << bad;
  }
}

}  // namespace
