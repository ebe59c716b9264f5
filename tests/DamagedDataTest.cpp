// Damaged copies of the demo folder and of a saved game. Every case ends, within a bounded
// number of frames, in one of three ways: the file box and exit 2, a refusal that leaves the
// game as it was, or a normal run. Nothing crashes, hangs, freezes or is overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/DataPath.h"
#include "engine/SceneManager.h"
#include "engine/SceneId.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/SaveGameFile.h"
#include "game/TitleScene.h"
#include "tests/FreeGameStart.h"
#include "tests/HeadlessFixture.h"
#include "tests/HeadlessRun.h"
#include "tests/SaveFileLayout.h"
#include "tests/SharedDemo.h"
#include "tools/datakit/DataKit.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/MovieWriter.h"

namespace fs = std::filesystem;
using namespace savefile;

namespace {

// The demo folder, written once for the whole test program and removed at its end.
class DemoFolder {
 public:
  DemoFolder()
      : path_(fs::temp_directory_path() / ("cangling-demo-" + std::to_string(::getpid()))) {
    ok_ = linkSharedDemo(path_.string());
  }
  ~DemoFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  bool ok() const { return ok_; }

 private:
  fs::path path_;
  bool ok_ = false;
};

const DemoFolder& demo() {
  static const DemoFolder folder;
  return folder;
}

// A copy of the demo folder made of hard links, cheap to make for every case. A damaged file
// is always replaced, never written through its link.
class DemoCopy {
 public:
  DemoCopy() {
    static int counter = 0;
    path_ = fs::temp_directory_path() / ("cangling-damaged-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter++));
    fs::remove_all(path_);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(demo().path())) {
      const fs::path to = path_ / fs::relative(e.path(), demo().path());
      if (e.is_directory()) {
        fs::create_directories(to);
      } else {
        fs::create_directories(to.parent_path());
        fs::create_hard_link(e.path(), to);
      }
    }
  }
  ~DemoCopy() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  DemoCopy(const DemoCopy&) = delete;
  DemoCopy& operator=(const DemoCopy&) = delete;

  const fs::path& path() const { return path_; }
  fs::path at(const std::string& relative) const { return path_ / relative; }

  void replace(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    fs::remove(at(relative));
    ASSERT_TRUE(datakit::writeFileBytes(at(relative).string(), bytes));
  }
  void replaceWithPipe(const std::string& relative) const {
    fs::remove(at(relative));
    ASSERT_EQ(::mkfifo(at(relative).c_str(), 0644), 0);
  }
  // A file of 64 GB that takes no room on the disk.
  void replaceWithHugeFile(const std::string& relative) const {
    fs::remove(at(relative));
    replace(relative, {1, 0, 0, 0});
    fs::resize_file(at(relative), uint64_t{64} << 30);
  }
  void replaceWithMovie(const std::string& relative, const datakit::MovieSpec& spec) const {
    fs::remove(at(relative));
    std::string why;
    ASSERT_TRUE(datakit::writeMovie(at(relative).string(), spec, &why)) << why;
  }

 private:
  fs::path path_;
};

// --- damaged data folders, through the headless game ---

enum class Outcome { kFileBox, kNormalRun };

struct FolderCase {
  const char* what;
  std::function<void(const DemoCopy&)> damage;
  const char* arguments;  // besides --root and --trace
  Outcome outcome;
  const char* expected;  // the box's path, or what the normal run shows
};

constexpr const char* kTitle = " scene=3 exit=0";  // the end of a run that reached the title

TEST(DamagedDataFolders, EndInTheFileBoxOrInANormalRun) {
  ASSERT_TRUE(demo().ok());
  datakit::MovieSpec jumping;
  jumping.frames = 60;
  jumping.fps = 15;
  jumping.label = "Data\\A01.Avi";
  jumping.jumpAt = 20;
  jumping.jumpMs = 3600 * 1000;  // an hour
  const FolderCase cases[] = {
      {"a sparse 64 GB board picture",
       [](const DemoCopy& d) { d.replaceWithHugeFile("Data/07-001/M-S001.Zn"); },
       "--start board --mode free --frames 100", Outcome::kFileBox, "Data\\07-001\\M-S001.Zn"},
      {"a sparse 64 GB board map",
       [](const DemoCopy& d) { d.replaceWithHugeFile("Data/M-D001.Dat"); },
       "--start board --mode free --frames 100", Outcome::kFileBox, "Data\\M-D001.Dat"},
      {"a named pipe for the title picture",
       [](const DemoCopy& d) { d.replaceWithPipe("Data/01-002/001.Zn"); }, "--frames 400",
       Outcome::kFileBox, "Data\\01-002\\001.Zn"},
      {"an empty board picture", [](const DemoCopy& d) { d.replace("Data/07-001/M-S001.Zn", {}); },
       "--start board --mode free --frames 100", Outcome::kFileBox, "Data\\07-001\\M-S001.Zn"},
      {"an empty narrow font", [](const DemoCopy& d) { d.replace("Data/EFont.Fon", {}); },
       "--frames 100", Outcome::kFileBox, "Data\\EFont.Fon"},
      {"a zeroed wide font",
       [](const DemoCopy& d) { d.replace("Data/CFont.Fon", std::vector<uint8_t>(410130, 0)); },
       "--frames 100", Outcome::kFileBox, "Data\\CFont.Fon"},
      {"a named pipe for every music track",
       [](const DemoCopy& d) {
         for (const fs::directory_entry& e : fs::directory_iterator(d.at("Music"))) {
           d.replaceWithPipe(fs::relative(e.path(), d.path()).string());
         }
       },
       "--frames 400", Outcome::kNormalRun, "music: cannot play"},
      {"a sparse 64 GB sound",
       [](const DemoCopy& d) {
         for (const fs::directory_entry& e : fs::directory_iterator(d.at("Data/Wav-G"))) {
           d.replaceWithHugeFile(fs::relative(e.path(), d.path()).string());
         }
       },
       "--start board --mode free --frames 300", Outcome::kNormalRun, "stays silent"},
      {"DATA beside an empty data",
       [](const DemoCopy& d) {
         fs::rename(d.at("Data"), d.at("DATA"));
         fs::create_directory(d.at("data"));
       },
       "--frames 400", Outcome::kNormalRun, kTitle},
      {"data beside an empty DATA",
       [](const DemoCopy& d) {
         fs::rename(d.at("Data"), d.at("data"));
         fs::create_directory(d.at("DATA"));
       },
       "--frames 400", Outcome::kNormalRun, kTitle},
      {"a zeroed EFONT.FON beside a good efont.fon",
       [](const DemoCopy& d) {
         fs::rename(d.at("Data/EFont.Fon"), d.at("Data/efont.fon"));
         d.replace("Data/EFONT.FON", std::vector<uint8_t>(4096, 0));
       },
       "--frames 400", Outcome::kNormalRun, kTitle},
      {"an opening movie with an hour's jump in its timestamps",
       [jumping](const DemoCopy& d) { d.replaceWithMovie("Data/A01.Avi", jumping); },
       "--frames 400", Outcome::kNormalRun, kTitle},
      {"a zeroed opening movie",
       [](const DemoCopy& d) { d.replace("Data/A01.Avi", std::vector<uint8_t>(593248, 0)); },
       "--frames 400", Outcome::kNormalRun, kTitle},
      {"a named pipe for the opening movie",
       [](const DemoCopy& d) { d.replaceWithPipe("Data/A01.Avi"); }, "--frames 400",
       Outcome::kNormalRun, kTitle},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DemoCopy copy;
    c.damage(copy);
    const HeadlessRun run = runHeadless("--root " + copy.path().string() + " --trace " + c.arguments);
    if (c.outcome == Outcome::kFileBox) {
      EXPECT_EQ(run.exitCode, kExitFatalData) << run.output;
      EXPECT_NE(run.output.find(std::string("box 警告 | 檔案  : ") + c.expected + " 開啟錯誤!"),
                std::string::npos)
          << run.output;
      EXPECT_NE(run.output.find(" exit=2\n"), std::string::npos) << run.output;
    } else {
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(run.output.find("box "), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
  }
}

// A file that is there but cannot be used is named on stderr with what is wrong with it (its
// size and what was expected), never with the hint for a game started in the wrong folder.
TEST(DamagedDataFolders, SayWhatIsWrongWithAFileThatIsThere) {
  ASSERT_TRUE(demo().ok());
  const auto flipWidth = [](const std::string& relative) {
    return [relative](const DemoCopy& d) {
      Bytes bytes = readFile(d.at(relative));
      ASSERT_GT(bytes.size(), 17u);
      bytes[17] ^= 0xFF;  // frame 1's width, second byte
      d.replace(relative, bytes);
    };
  };
  struct Case {
    const char* what;
    std::function<void(const DemoCopy&)> damage;
    const char* arguments;
    const char* box;   // the box's path, or null for a run that goes on
    const char* said;  // on stderr
  };
  const Case cases[] = {
      {"a board map cut to half its size",
       [](const DemoCopy& d) { d.replace("Data/M-D001.Dat", Bytes(308588 / 2, 1)); },
       "--start board --mode free --frames 100", "Data\\M-D001.Dat",
       "Data\\M-D001.Dat is there but cannot be used: ./Data/M-D001.Dat: 154294 bytes, where a "
       "map file holds 308588"},
      {"a folder in place of the board map",
       [](const DemoCopy& d) {
         fs::remove(d.at("Data/M-D001.Dat"));
         fs::create_directory(d.at("Data/M-D001.Dat"));
       },
       "--start board --mode free --frames 100", "Data\\M-D001.Dat",
       "Data\\M-D001.Dat is there but cannot be used: ./Data/M-D001.Dat: not a regular file"},
      {"an empty title picture", [](const DemoCopy& d) { d.replace("Data/01-002/001.Zn", {}); },
       "--frames 400", "Data\\01-002\\001.Zn",
       "Data\\01-002\\001.Zn is there but cannot be used: ./Data/01-002/001.Zn: 0 bytes, empty"},
      {"the main menu's buttons with a flipped frame width", flipWidth("Data/01-002/002.Zn"),
       "--frames 400", nullptr,
       "Sprite file Data\\01-002\\002.Zn is damaged: frame 1 of 8 is 65515 x 23 pixels"},
      {"a shop page with a flipped frame width", flipWidth("Data/03-001/A-001.Zn"),
       "--start shop --frames 100", "Data\\03-001\\A-001.Zn",
       "Data\\03-001\\A-001.Zn is there but cannot be used: frame 1 of 4 is 64896 x 480 pixels"},
      {"every maze's board with a flipped frame width",
       [flipWidth](const DemoCopy& d) {
         for (const char* maze : {"1", "2", "3", "4", "5", "6"}) {
           flipWidth(std::string("Data/06-004/A-00") + maze + ".Zn")(d);
         }
       },
       "--start maze --frames 100", "Data\\06-004\\A-00",
       ".Zn is there but cannot be used: frame 1 of 1 is 64000 x 704 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DemoCopy copy;
    c.damage(copy);
    const HeadlessRun run = runHeadless("--root " + copy.path().string() + " --trace " + c.arguments);
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the folder that holds Data/"), std::string::npos) << run.output;
    if (c.box != nullptr) {
      EXPECT_EQ(run.exitCode, kExitFatalData) << run.output;
      EXPECT_NE(run.output.find(std::string("box 警告 | 檔案  : ") + c.box), std::string::npos)
          << run.output;
    } else {
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(run.output.find("box "), std::string::npos) << run.output;
    }
  }
}

// --- damaged copies of a saved game, loaded from the title ---

// A free game of four computer players run for a while in the demo folder, then saved.
class DamagedSaveTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(demo().ok());
    old_ = fs::current_path();
    fs::current_path(copy.path());
    datapath::clearCache();
    host.setFrameMs(16);
    startFreeGameOfComputers();
    frames(600);
    ASSERT_EQ(g_titleScene.saveGame(1), 1);
    saved = readFile(slot(1));
    ASSERT_EQ(saved.size(), kFileSize);
  }
  void TearDown() override {
    shutdownGame();
    fs::current_path(old_);
    datapath::clearCache();
    HeadlessTest::TearDown();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
      runFrame();
    }
  }
  fs::path slot(int n) const { return copy.at("Data/2-00" + std::to_string(n) + ".Dat"); }
  void replaceSlot(int n, const Bytes& bytes) const {
    fs::remove(slot(n));
    writeFile(slot(n), bytes);
    datapath::clearCache();
  }
  bool logged(const std::string& text) const {
    for (const std::string& line : host.debugLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  const DemoCopy copy;
  Bytes saved;

 private:
  fs::path old_;
};

TEST_F(DamagedSaveTest, AreRefusedWholeAndTheGameGoesOnUnchanged) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* reason;  // in the debug output
  };
  const Case cases[] = {
      {"S_05 = INT_MAX", [](Bytes& b) { put32(b, recordAt(3, kS05At), INT32_MAX); }, "S_05"},
      {"maxHp = INT_MIN", [](Bytes& b) { put32(b, recordAt(5, kMaxHpAt), INT32_MIN); }, "maxHp"},
      {"maxAnger = INT_MIN", [](Bytes& b) { put32(b, recordAt(1, kMaxAngerAt), INT32_MIN); },
       "maxAnger"},
      {"g_stepPeriodMs = INT_MAX", [](Bytes& b) { put32(b, kStepPeriodsAt + 8, INT32_MAX); },
       "g_stepPeriodMs"},
      {"every S_03 = INT_MAX",
       [](Bytes& b) {
         for (int id = 0; id <= 22; ++id) put32(b, recordAt(id, kS03At), INT32_MAX);
       },
       "S_03"},
      {"no occupant on any square",
       [](Bytes& b) {
         for (int n = 0; n <= 4941; ++n) b[squareAt(n, kOccupantAt)] = 0;
       },
       "stands on 0 squares"},
      {"g_roundCounter = INT_MIN", [](Bytes& b) { put32(b, kRoundCounterAt, INT32_MIN); },
       "g_roundCounter"},
      {"a special move outside the table",
       [](Bytes& b) { put32(b, recordAt(2, kSpecialMovesAt + 4 * 7), 99); }, "specialMoves[7]"},
  };
  const Bytes before = encodeSaveGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = saved;
    c.damage(damaged);
    replaceSlot(2, damaged);
    EXPECT_EQ(g_titleScene.loadGame(2), 0);
    EXPECT_TRUE(encodeSaveGame() == before) << "the game is as it was";
    EXPECT_TRUE(logged("save file Data\\2-002.Dat refused")) << c.what;
    EXPECT_TRUE(logged(c.reason)) << c.reason;
  }
  // Neither a named pipe nor a file larger than memory is read.
  fs::remove(slot(2));
  ASSERT_EQ(::mkfifo(slot(2).c_str(), 0644), 0);
  datapath::clearCache();
  EXPECT_EQ(g_titleScene.loadGame(2), 0);
  EXPECT_TRUE(logged("not a regular file"));
  fs::remove(slot(2));
  replaceSlot(2, {0});
  fs::resize_file(slot(2), uint64_t{64} << 30);
  EXPECT_EQ(g_titleScene.loadGame(2), 0);
  EXPECT_TRUE(logged("more than a save file"));
  EXPECT_TRUE(encodeSaveGame() == before);

  // The undamaged copy loads, and the board plays on from it.
  replaceSlot(2, saved);
  ASSERT_EQ(g_titleScene.loadGame(2), 1);
  EXPECT_TRUE(encodeSaveGame() == saved);
  frames(300);
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_FALSE(encodeSaveGame() == saved) << "the game goes on";
}

// The old save stays whole on every path: a link planted at the temporary name is removed, not
// written through; a slot made read-only is left alone; a temporary file left by a save that was
// cut off is cleared by the next one.
TEST_F(DamagedSaveTest, SavingNeverWritesThroughALinkNorOverAReadOnlySlot) {
  frames(100);  // the game has moved on since the save
  const Bytes now = encodeSaveGame();
  ASSERT_FALSE(now == saved);
  const fs::path temp = slot(1).string() + ".tmp";
  const fs::path victim = copy.at("victim");
  writeFile(victim, {'k', 'e', 'e', 'p'});
  fs::create_symlink(victim, temp);
  datapath::clearCache();
  EXPECT_EQ(g_titleScene.saveGame(1), 1);
  EXPECT_TRUE(readFile(victim) == (Bytes{'k', 'e', 'e', 'p'})) << "the link's target is untouched";
  EXPECT_TRUE(readFile(slot(1)) == now);
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));

  // A save cut off before its rename left its temporary file behind.
  writeFile(temp, {1, 2, 3});
  datapath::clearCache();
  EXPECT_EQ(g_titleScene.saveGame(1), 1);
  EXPECT_FALSE(fs::exists(temp));

  // The player's permissions stay, and a read-only slot is not replaced.
  fs::permissions(slot(1), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(g_titleScene.saveGame(1), 1);
  EXPECT_EQ(fs::status(slot(1)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  frames(50);
  fs::permissions(slot(1), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(g_titleScene.saveGame(1), 0);
  EXPECT_TRUE(readFile(slot(1)) == now);
  EXPECT_EQ(fs::status(slot(1)).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(fs::exists(temp));
}

}  // namespace
