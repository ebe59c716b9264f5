// The headless runner's way straight to the board: a new game without the title.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/TempDataRoot.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/CursorKit.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/SoundKit.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

RunResult runHeadless(const std::string& arguments) {
  // The runner sits beside the tests' own binary unless the test run says where.
  const char* bin = std::getenv("CANGLING_BIN");
  const std::string folder = bin != nullptr && *bin != '\0'
                                 ? std::string(bin)
                                 : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  const std::string command = folder + "/cangling-headless " + arguments + " 2>&1";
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

TEST(HeadlessBoardStart, ANewFreeGameBeginsAtTheBoardAndItsRoundsAreTraced) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_EQ(datakit::writeCursor(dir), "");
  ASSERT_EQ(datakit::writeBoardMaps(dir), "");
  ASSERT_TRUE(datakit::writeBoardKit(dir, datakit::boardAnimationStates()));
  ASSERT_TRUE(datakit::writeDemoSounds(dir));
  const RunResult run =
      runHeadless("--root " + dir + " --start board --mode free --term 2 --frames 300 --trace");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("round 1 term 2\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("end frames=300 tick=4800 scene=4 exit=0"), std::string::npos)
      << run.output;
}

TEST(HeadlessBoardStart, OptionsOutOfRangeAreRefused) {
  for (const char* bad : {"--start title", "--start board --mode duel", "--start board --term 0",
                          "--start board --humans 5", "--start board --humans 1,x"}) {
    const RunResult run = runHeadless(bad);
    EXPECT_EQ(run.exitCode, 64) << bad;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << bad;
  }
}

}  // namespace
