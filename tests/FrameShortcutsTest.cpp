// The frame's shortcuts change no pixel and no event: the same games played by the headless
// runner with them on and with --no-shortcuts show the same picture in every frame (the runner
// hashes each presented frame) and trace the same scene switches, sounds, music, turns and rounds;
// and a run that only dumps some frames (so that nobody sees the others) dumps the same pictures.
// The games reach the board with computers and with humans clicking, story mode with its
// notices and conversations, a meeting's battle and an exam, the training games, the shop and
// the end of a game, in both pixel layouts, so that every screen the board hosts (and the ones that replace it) is
// seen with and without them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/HeadlessRun.h"
#include "tests/SharedDemo.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/DataKit.h"

namespace {

struct ShortcutGame {
  const char* name;
  const char* arguments;  // after --root and the script
  const char* script;     // the input script, or "" for none
};

// Clicks on the board, the page button and each command button in turn (each menu's own
// buttons and its closing get clicks from the ones that follow), then the board again.
constexpr const char* kHumanClicks =
    "1000 every 700 200 click 200 200\n"
    "3000 every 2300 40 click 610 28\n"
    "5000 every 9100 12 click 470 235\n"
    "7000 every 9100 12 click 515 235\n"
    "9000 every 9100 12 click 557 235\n"
    "11000 every 9100 12 click 600 235\n"
    "13000 every 1300 80 click 320 400\n"
    "14000 every 1900 60 click 560 440\n";

// A battle's right side attacks, opens its items and its special moves and takes their first
// rows.
constexpr const char* kBattleClicks =
    "5500 down rbutton\n"
    "9000 up rbutton\n"
    "6000 every 700 300 click 325 440\n"
    "9000 every 3100 40 click 215 440\n"
    "9350 every 3100 40 click 320 141\n"
    "12000 every 4100 30 click 270 440\n"
    "12350 every 4100 30 click 320 141\n";

// The rules scroll fast-forwarded, then chords of the rhythm game and walks through the maze
// (each game reads the keys it knows), then the board's clicks once the game has handed back.
constexpr const char* kTrainingKeys =
    "5500 down rbutton\n"
    "9000 up rbutton\n"
    "10000 every 230 200 down left\n"
    "10100 every 230 200 up left\n"
    "10050 every 310 150 down up\n"
    "10150 every 310 150 up up\n"
    "10020 every 470 100 down right\n"
    "10320 every 470 100 up right\n"
    "30000 every 700 200 click 200 200\n";

const ShortcutGame kGames[] = {
    {"BattleAttacks", "--start battle --left 5 --right 1 --frames 3000", kBattleClicks},
    {"ExamBattle", "--start battle --mode story --exam --term 2 --frames 3000", kBattleClicks},
    {"RhythmThenBoard", "--start rhythm --frames 3000", kTrainingKeys},
    {"MazeThenBoard", "--start maze --frames 3000", kTrainingKeys},
    {"FreeComputers", "--start board --humans none --frames 4000", ""},
    {"FreeHumans", "--start board --humans 1,2 --frames 4000", kHumanClicks},
    {"Story", "--start board --mode story --frames 4000", kHumanClicks},
    {"StoryTermTwo555", "--start board --mode story --term 2 --format 555 --frames 3000",
     kHumanClicks},
    {"WhackThenBoard", "--start whack --frames 3000", kHumanClicks},
    {"QuizThenBoard", "--start quiz --frames 3000", kHumanClicks},
    {"ShopThenBoard", "--start shop --frames 3000", kHumanClicks},
    {"EndOfGame", "--start board --term 3 --round 499 --frames 4000", ""},
};

class FrameShortcuts : public ::testing::TestWithParam<ShortcutGame> {};

TEST_P(FrameShortcuts, ChangeNoFrameAndNoTrace) {
  const ShortcutGame& game = GetParam();
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_TRUE(linkSharedDemo(dir));
  std::string arguments = "--root " + dir + " --trace --hash-frames " + game.arguments;
  if (*game.script != '\0') {
    const std::string script = dir + "/input.txt";
    std::ofstream(script) << game.script;
    arguments += " --input " + script;
  }
  // Frames dumped along the way: without hashing, the frames between them are seen by nobody.
  std::string dumps;
  for (int f = 37; f < 4000; f += 97) {
    dumps += " --dump " + std::to_string(f) + "=" + dir + "/%s-" + std::to_string(f) + ".png";
  }
  auto dumpsOf = [&](const std::string& run) {
    std::string out = dumps;
    for (size_t at; (at = out.find("%s")) != std::string::npos;) out.replace(at, 2, run);
    return out;
  };
  const HeadlessRun on = runHeadless(arguments);
  const HeadlessRun off = runHeadless(arguments + " --no-shortcuts" + dumpsOf("off"));
  const HeadlessRun unseen = runHeadless(
      std::string(arguments).replace(arguments.find(" --hash-frames"), 14, "") + dumpsOf("on"));
  ASSERT_EQ(on.exitCode, 0) << on.output.substr(0, 2000);
  ASSERT_EQ(off.exitCode, 0) << off.output.substr(0, 2000);
  ASSERT_EQ(unseen.exitCode, 0) << unseen.output.substr(0, 2000);
  // The dumped frames of the run that saw no others, beside those of the run without shortcuts.
  int dumped = 0;
  for (int f = 37; f < 4000; f += 97) {
    auto bytesOf = [&](const std::string& run) {
      std::ifstream in(dir + "/" + run + "-" + std::to_string(f) + ".png", std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string a = bytesOf("on"), b = bytesOf("off");
    EXPECT_EQ(a.empty(), b.empty()) << "frame " << f << " dumped by one run only";
    EXPECT_TRUE(a == b) << "dumped frame " << f << " differs";
    dumped += !a.empty();
  }
  EXPECT_GT(dumped, 20);
  // Its trace is the other runs' without the frame hashes.
  std::string offTrace;
  std::istringstream offLines(off.output);
  for (std::string l; std::getline(offLines, l);) {
    if (l.rfind("frame ", 0) != 0) offTrace += l + "\n";
  }
  EXPECT_TRUE(unseen.output == offTrace) << "the trace of the run that dumped its frames only differs";
  std::istringstream a(on.output), b(off.output);
  std::string lineOn, lineOff;
  long line = 0, frames = 0;
  while (true) {
    const bool moreOn = static_cast<bool>(std::getline(a, lineOn));
    const bool moreOff = static_cast<bool>(std::getline(b, lineOff));
    if (!moreOn || !moreOff) {
      EXPECT_EQ(moreOn, moreOff) << "one run traced more than the other, after line " << line;
      break;
    }
    ++line;
    frames += lineOn.rfind("frame ", 0) == 0;
    ASSERT_EQ(lineOn, lineOff) << "line " << line << " differs (shortcuts on, then off)";
  }
  EXPECT_GT(frames, 1000) << "the runs presented their frames";
}

INSTANTIATE_TEST_SUITE_P(Games, FrameShortcuts, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<ShortcutGame>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
