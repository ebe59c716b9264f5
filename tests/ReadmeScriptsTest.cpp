// The scripts that README.md gives for the headless runner, run as they stand there: each block
// that begins with a "# cangling-headless ..." line is run with that command line over the demo
// data, for a bounded number of frames, and must get where its text says it gets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/HeadlessRun.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/DataKit.h"

namespace {

struct ReadmeScript {
  std::string arguments;  // the command line after the program's name
  std::string text;       // the script's lines
};

std::filesystem::path readmePath() {
  const char* source = std::getenv("CANGLING_SOURCE");
  return source != nullptr && *source != '\0'
             ? std::filesystem::path(source) / "README.md"
             : std::filesystem::path(__FILE__).parent_path().parent_path() / "README.md";
}

// The README's scripts by the file name their command line reads (--input NAME).
std::map<std::string, ReadmeScript> readmeScripts() {
  std::map<std::string, ReadmeScript> scripts;
  std::ifstream in(readmePath());
  const std::string command = "# cangling-headless ";
  std::string line;
  ReadmeScript* current = nullptr;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(' ');
    const bool codeLine = start != std::string::npos && start >= 4;
    if (codeLine && line.compare(start, command.size(), command) == 0) {
      std::istringstream words(line.substr(start + command.size()));
      std::string arguments, word, name;
      while (words >> word) {
        if (word == "--input" && words >> name) continue;
        arguments += word + " ";
      }
      current = name.empty() ? nullptr : &scripts[name];
      if (current != nullptr) current->arguments = arguments;
    } else if (current != nullptr && codeLine) {
      current->text += line.substr(start) + "\n";
    } else {
      current = nullptr;
    }
  }
  return scripts;
}

struct Expected {
  const char* script;
  const char* extraArguments;  // added to the README's own (a start of its own, the bound)
  std::vector<std::string> traced;  // lines the run must print, in part
};

TEST(ReadmeScripts, EveryScriptPlaysAsWritten) {
  const std::map<std::string, ReadmeScript> scripts = readmeScripts();
  const Expected cases[] = {
      {"throw.txt", "--frames 9000", {"round 2 term 1\n", "end frames=7500 "}},
      {"attack.txt", "--frames 6000", {"battle winner ", " 15 4\n"}},
      // Each training game ends, and the board shows its reward box.
      {"whack.txt", "--frames 6000", {" 21 4\n", "reward character 1 "}},
      {"rhythm.txt", "--frames 6000", {" 23 4\n", "reward character 1 "}},
      {"maze.txt", "--frames 7000", {" 24 4\n", "reward character 1 "}},
      {"shop.txt", "--frames 1500", {" 25 4\n"}},
      // The story game past its first place events (the first comes in round 7) ...
      {"story.txt", "--frames 100000", {"conversation opening\n", "round 10 term 1\n"}},
      // ... and out of the shop.
      {"story.txt", "--start shop --mode story --frames 1500", {" 25 4\n"}},
  };
  ASSERT_EQ(scripts.size(), 7u) << "the README's scripts have gone: " << readmePath();
  TempDataRoot root(false);
  const std::string demo = root.path().string() + "/demo";
  ASSERT_TRUE(datakit::writeDemo(demo));
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.script);
    const auto found = scripts.find(c.script);
    ASSERT_NE(found, scripts.end());
    const std::string input = root.path().string() + "/" + c.script;
    std::ofstream(input) << found->second.text;
    std::string arguments = found->second.arguments;
    const std::string readmeRoot = "--root build/demo ";
    ASSERT_EQ(arguments.rfind(readmeRoot, 0), 0u) << arguments;
    arguments.replace(0, readmeRoot.size(), "--root " + demo + " ");
    std::string extra = c.extraArguments;
    if (extra.rfind("--start ", 0) == 0) {
      // A start of the test's own in place of the README's.
      const size_t at = arguments.find("--start ");
      ASSERT_NE(at, std::string::npos);
      const size_t end = arguments.find(' ', at + 8);
      arguments.erase(at, end + 1 - at);
      if (const size_t mode = arguments.find("--mode story "); mode != std::string::npos) {
        arguments.erase(mode, 13);
      }
    }
    const HeadlessRun run = runHeadless(arguments + extra + " --input " + input);
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    const size_t tail = run.output.size() > 3000 ? run.output.size() - 3000 : 0;
    for (const std::string& line : c.traced) {
      EXPECT_NE(run.output.find(line), std::string::npos)
          << arguments << extra << " did not print " << line << "\n" << run.output.substr(tail);
    }
  }
}

}  // namespace
