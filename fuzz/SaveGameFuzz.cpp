// Fuzzes the save-file reader through readSaveGameFile, in three ways chosen by the first byte:
//   0  the rest of the input is the whole file (mostly of a wrong size);
//   1  the rest is laid over and over across a file of the right size (arbitrary contents);
//   2  the rest patches a valid save of a game under way: chunks of a 3-byte offset and a 4-byte
//      little-endian value, so that fields change one at a time.
// A file the reader accepts is then played on: the board runs some frames of its rules from it,
// as after a load from the system menu, so that no value a save can bring in overflows or
// crashes.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/FatalDataError.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/SaveGameFile.h"
#include "game/TitleScene.h"
#include "platform/HeadlessHost.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/MapKit.h"

namespace {

constexpr int kFramesAfterALoad = 12;

// Keeps nothing of what the game reports: every input would otherwise leave a line behind, and
// the fuzzer's leak check would then scan the whole heap after each.
class QuietHost : public platform::HeadlessHost {
 public:
  void debugLog(const std::string&) override {}
  void trace(const std::string&) override {}
};

// The folder the game runs in, removed when the fuzzer ends.
struct WorkFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("cangling-savefuzz-" + std::to_string(::getpid()));
  ~WorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

WorkFolder& workFolder() {
  static WorkFolder folder;
  return folder;
}

// The game reads its files from the working directory, the fuzzer its corpus (by relative
// paths) from the one it was started in: each input runs inside the game's folder.
class InGameFolder {
 public:
  InGameFolder() : outside_(std::filesystem::current_path()) {
    std::filesystem::current_path(workFolder().path);
  }
  ~InGameFolder() { std::filesystem::current_path(outside_); }

 private:
  std::filesystem::path outside_;
};

// A folder with the board's pictures and maps, and a valid save of a game in its first turns.
std::vector<uint8_t> prepare() {
  const std::filesystem::path& root = workFolder().path;
  std::filesystem::create_directories(root / "Data");
  // The sheets of the standing state, copied for the other states the board sets: drawing the
  // placeholder art for every state would take most of the fuzzer's time.
  datakit::writeBoardPictures(root.string());
  datakit::writeCharacterSheets(root.string(), {kAnimStanding});
  datakit::writeBoardMaps(root.string());
  auto fileOf = [&](const std::string& gamePath) {
    std::string p = gamePath;
    std::replace(p.begin(), p.end(), '\\', '/');
    return root / p;
  };
  for (int c = 1; c <= kSheetCharacters; ++c) {
    for (int state : datakit::boardAnimationStates()) {
      if (state == kAnimStanding) continue;
      std::filesystem::copy_file(fileOf(characterSheetPath(c, kAnimStanding)),
                                 fileOf(characterSheetPath(c, state)),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  const InGameFolder inside;
  datapath::clearCache();
  g_display.init();
  g_titleScene.gameMode = kFreeMode;
  g_titleScene.term = 1;
  g_titleScene.musicOn = 0;
  g_titleScene.soundOn = 0;
  for (int frame = 0; frame < 40; ++frame) {
    g_frameTick += 16;
    g_boardScene.update(g_titleScene.term);
  }
  return encodeSaveGame();
}

// The board's own rules for some frames: the camera, the turn machine, the view, the drawing
// of the cards and characters with their animation clock, growth and terms. (The panels and
// the screen copies around them have fuzzers of their own, and would only slow this one.)
void runBoard() {
  for (int frame = 0; frame < kFramesAfterALoad; ++frame) {
    g_frameTick += 16;
    try {
      g_boardCamera.stepCamera();
      g_boardScene.runTurn();
      g_boardMap.fillView();
      g_boardScene.drawBoard(kSurfaceBoardFrame);
      g_boardScene.updateGrowthAndTerms();
    } catch (const FatalDataError&) {
      return;  // a file of the kit the loaded game wants is not there: the box, as in the game
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietHost host;
  static const std::vector<uint8_t> valid = [] {
    platform::setHost(&host);
    return prepare();
  }();
  if (size < 1) return 0;
  const uint8_t mode = data[0] % 3;
  ++data;
  --size;
  std::vector<uint8_t> file;
  if (mode == 0) {
    file.assign(data, data + size);
  } else if (mode == 1) {
    file.resize(valid.size());
    for (size_t i = 0; i < file.size() && size > 0; ++i) file[i] = data[i % size];
  } else {
    file = valid;
    for (size_t i = 0; i + 7 <= size; i += 7) {
      const size_t at = (data[i] | (data[i + 1] << 8) | (static_cast<size_t>(data[i + 2]) << 16)) %
                        (file.size() - 3);
      for (int k = 0; k < 4; ++k) file[at + k] = data[i + 3 + k];
    }
  }
  const InGameFolder inside;
  {
    std::ofstream out("Data/2-001.Dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  if (readSaveGameFile("Data\\2-001.Dat") == 1) runBoard();
  return 0;
}
