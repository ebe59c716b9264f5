// The headless runner's starts from the command line: a new game without the title, the end of
// a game reached in seconds, a scene that comes first, a save slot that does not load, and the
// options it refuses. (RunnerStartsTest runs the starts themselves in-process.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/TempDataRoot.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/CursorKit.h"
#include "tools/datakit/GameEndKit.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MovieWriter.h"
#include "tools/datakit/SoundKit.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

RunResult runHeadless(const std::string& arguments) {
  const char* bin = std::getenv("CANGLING_BIN");
  const std::string command =
      std::string(bin != nullptr ? bin : "bin") + "/cangling-headless " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// What a game from the board to the closing movie reads.
void writeGameData(const std::string& dir) {
  ASSERT_EQ(datakit::writeCursor(dir), "");
  ASSERT_EQ(datakit::writeBoardMaps(dir), "");
  ASSERT_TRUE(datakit::writeBoardKit(dir, datakit::boardAnimationStates()));
  ASSERT_TRUE(datakit::writeDemoSounds(dir));
  ASSERT_TRUE(datakit::writeMovies(dir));
  ASSERT_TRUE(datakit::writeGameEndPictures(dir));
}

TEST(HeadlessBoardStart, ANewFreeGameBeginsAtTheBoardAndItsRoundsAreTraced) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  writeGameData(dir);
  const RunResult run =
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
  const RunResult run = runHeadless("--root " + dir +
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
  const RunResult battle =
      runHeadless("--root " + dir + " --start battle --left 5 --right 1 --trace --frames 5");
  EXPECT_EQ(battle.exitCode, 0) << battle.output;
  EXPECT_NE(battle.output.find("scene 1 0 15 4\n"), std::string::npos) << battle.output;
  const RunResult load = runHeadless("--root " + dir + " --load 2 --mode story");
  EXPECT_EQ(load.exitCode, 2) << load.output;
  EXPECT_NE(load.output.find("cannot load Data\\1-002.Dat: there is no such file"),
            std::string::npos)
      << load.output;
}

TEST(HeadlessBoardStart, OptionsOutOfRangeAreRefused) {
  for (const char* bad : {"--start title", "--start board --mode duel", "--start board --term 0",
                          "--start board --humans 5", "--start board --humans 1,x",
                          "--start board --round 1000", "--start battle --left 5",
                          "--load 1 --term 2", "--left", "--exam"}) {
    const RunResult run = runHeadless(bad);
    EXPECT_EQ(run.exitCode, 64) << bad;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << bad;
  }
}

}  // namespace
