// scripts/check-layers: the includes that break the map of the house are found, each named by
// file and line, and the source tree itself keeps to the map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/HeadlessRun.h"
#include "tests/TempDataRoot.h"

namespace {

// A set, non-empty CANGLING_SOURCE wins; otherwise the root is two levels above this file's
// compiled path, so tests/LayersCheckTest.cpp gives the directory that holds tests.
std::filesystem::path sourceTree() {
  const char* source = std::getenv("CANGLING_SOURCE");
  return source != nullptr && *source != '\0'
             ? std::filesystem::path(source)
             : std::filesystem::path(__FILE__).parent_path().parent_path();
}

// The script comes from the real source tree even when the tree it checks is a made-up one. Its
// error stream is merged into the output, so a report is found on either stream.
HeadlessRun checkLayers(const std::filesystem::path& tree) {
  return runCommand((sourceTree() / "scripts/check-layers").string() + " " + tree.string() +
                    " 2>&1");
}

// Directories come first because an ofstream does not create them; the temporary stream closes
// with the statement, so the text is on disk before the script runs.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(LayersCheck, TheSourceTreeKeepsToTheMap) {
  const HeadlessRun run = checkLayers(sourceTree());
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(LayersCheck, EveryIncludeAgainstTheMapIsNamedAndFailsTheCheck) {
  TempDataRoot root(/*fonts=*/false);
  const std::filesystem::path tree = root.path() / "tree";
  // What each floor may include.
  writeFile(tree / "engine/Fine.h", "#include \"platform/Host.h\"\n#include <vector>\n");
  // The rule is finer than directories: game may include battle/BattleScene.h, while
  // battle/BattleDamage.h is reported below.
  writeFile(tree / "game/Fine.cpp",
            "#include \"data/Texts.h\"\n#include \"battle/BattleScene.h\"\n#include <cstdio>\n");
  writeFile(tree / "places/Fine.cpp", "#include \"game/BoardScene.h\"\n");
  // SDL.h passes from tools but is reported from engine/Sdl.cpp, so angle-bracket includes count
  // too.
  writeFile(tree / "tools/Fine.cpp", "#include \"story/DialogueScene.h\"\n#include <SDL.h>\n");
  writeFile(tree / "tests/Fine.cpp", "#include \"tools/datakit/DataKit.h\"\n");
  {
    // This must run before the faulty files join the same tree, as exit code 0 is possible only
    // until then.
    const HeadlessRun clean = checkLayers(tree);
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
  }
  // And what they may not.
  const struct {
    const char* file;
    const char* text;
    const char* reported;
  } faults[] = {
      {"platform/Up.h", "#include \"engine/App.h\"\n", "platform/Up.h:1:"},
      {"engine/Up.cpp", "\n#include \"game/BoardScene.h\"\n", "engine/Up.cpp:2:"},
      {"data/Up.h", "#include \"game/GameState.h\"\n", "data/Up.h:1:"},
      {"game/Places.cpp", "#include \"places/ItemMenu.h\"\n", "game/Places.cpp:1:"},
      {"game/Story.h", "#  include \"story/ExamScene.h\"\n", "game/Story.h:1:"},
      {"game/Battle.cpp", "#include \"battle/BattleDamage.h\"\n", "game/Battle.cpp:1:"},
      {"places/Side.cpp", "#include \"story/DialogueScene.h\"\n", "places/Side.cpp:1:"},
      {"tools/Tests.h", "#include \"tests/FreshGame.h\"\n", "tools/Tests.h:1:"},
      {"engine/Sdl.cpp", "#include <SDL.h>\n", "engine/Sdl.cpp:1:"},
      {"game/Png.cpp", "#include <png.h>\n", "game/Png.cpp:1:"},
  };
  for (const auto& f : faults) writeFile(tree / f.file, f.text);
  const HeadlessRun run = checkLayers(tree);
  EXPECT_EQ(run.exitCode, 1);
  for (const auto& f : faults) {
    EXPECT_NE(run.output.find(f.reported), std::string::npos) << f.file << "\n" << run.output;
  }
  // The allowed files share the name Fine, so one search clears them all; no faulty file may
  // contain it.
  EXPECT_EQ(run.output.find("Fine"), std::string::npos) << run.output;
  // One bad include per row makes ten, so a new row changes this number.
  EXPECT_NE(run.output.find("10 include(s)"), std::string::npos) << run.output;
}

}  // namespace
