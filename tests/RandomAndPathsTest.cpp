/*
 * Checks the game's random draws against fixed values, and the lookup and reading of data files
 * under a temporary working directory. The random tests start from a fresh game and then set the
 * two things a draw depends on, the generator state and g_frameTick. The path tests build real
 * folders and files, ask for them by backslash paths, and compare the "./" path that comes back.
 * Folder listings are cached, so a test that changes the disk behind a cached listing calls
 * clearCache first, unless the refresh itself is being tested.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "engine/Random.h"
#include "tests/FreshGame.h"

namespace fs = std::filesystem;

namespace {

// The loop depends on startFreshGame leaving the generator in state 1. Setting state 1 again
// brings back 41, so the state alone decides the sequence.
TEST(Random, ReproducesTheClassicUnseededSequence) {
  startFreshGame();
  // The first values of the C library generator that starts from state 1.
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int v : expected) EXPECT_EQ(gameRandom(), v);
  setRandomState(1);
  EXPECT_EQ(gameRandom(), 41);
}

// Ticks from 0x80000000 up turn negative as a signed int, and a signed remainder would then give
// draws below 0. The values around both limits catch that, and n = 1 allows no result but 0.
TEST(Random, DrawsStayInRangeWhateverTheTick) {
  startFreshGame();
  for (uint32_t tick : {0u, 1000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
    g_frameTick = tick;
    for (int n : {1, 2, 7, 24, 100}) {
      for (int i = 0; i < 50; ++i) {
        int v = randomBelow(n);
        ASSERT_GE(v, 0) << tick << " " << n;
        ASSERT_LT(v, n) << tick << " " << n;
      }
    }
  }
}

TEST(Random, DrawAddsTheFrameTick) {
  startFreshGame();
  setRandomState(1);
  g_frameTick = 9;
  // The tick is added before the remainder is taken: 41 + 9 = 50, and 50 % 100 = 50.
  EXPECT_EQ(randomBelow(100), (41 + 9) % 100);
}

class DataPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart. Tests within one process
    // reuse the same root, which is why both SetUp and TearDown drop the cached listings.
    root = fs::temp_directory_path() / ("cangling-paths-" + std::to_string(::getpid()));
    fs::create_directories(root / "data" / "07-001");
    fs::create_directories(root / "outside");
    old = fs::current_path();
    fs::current_path(root);
    datapath::clearCache();
  }
  void TearDown() override {
    // The working directory has to move out of the root before the root is deleted.
    fs::current_path(old);
    fs::remove_all(root);
    datapath::clearCache();
  }
  static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

  fs::path root;
  fs::path old;
};

TEST_F(DataPathTest, ResolvesCaseInsensitively) {
  touch(root / "data" / "07-001" / "010.zn");
  auto p = datapath::resolve("Data\\07-001\\010.Zn");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(*p, "./data/07-001/010.zn");
  EXPECT_FALSE(datapath::resolve("Data\\07-001\\011.Zn").has_value());
}

TEST_F(DataPathTest, FindsBig5NamesStoredAsUtf8OrAsBig5Bytes) {
  // 功 is A5 5C in Big5: its trail byte is a backslash.
  const std::string big5Name = big5::fromUtf8("功能.Zn");
  ASSERT_EQ(static_cast<unsigned char>(big5Name[1]), 0x5C);
  touch(root / "data" / "07-001" / "功能.Zn");
  auto p = datapath::resolve("Data\\07-001\\" + big5Name);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(*p, "./data/07-001/功能.Zn");

  // This file's name on disk is the Big5 bytes themselves, so the result must carry those bytes
  // and not a UTF-8 form.
  const std::string rawName = big5::fromUtf8("事件-1.Zn");
  touch(root / "data" / rawName);
  auto q = datapath::resolve("Data\\" + rawName);
  ASSERT_TRUE(q.has_value());
  EXPECT_EQ(*q, "./data/" + rawName);
}

// Both characters end in 5C. Cutting at each 5C byte would give five pieces instead of three, so a
// lead byte must take its trail byte with it.
TEST_F(DataPathTest, SplitsOnlyOutsideBig5Characters) {
  auto parts = datapath::splitComponents(big5::fromUtf8("Data\\許功\\x.Zn"));
  ASSERT_TRUE(parts.has_value());
  ASSERT_EQ(parts->size(), 3u);
  EXPECT_EQ(big5::toUtf8((*parts)[1]), "許功");
}

TEST_F(DataPathTest, RefusesPathsThatLeaveTheWorkingDirectory) {
  // The target exists, so the first two paths are refused for leaving the root and not because
  // nothing is there.
  touch(root / "outside" / "secret");
  for (const char* bad : {"..\\outside\\secret", "Data\\..\\outside\\secret", "\\etc\\passwd",
                          "/etc/passwd", "C:\\Data\\x", "Data\\\\x", "Data\\.\\07-001", ""}) {
    EXPECT_FALSE(datapath::resolve(bad).has_value()) << bad;
    EXPECT_FALSE(datapath::resolveForWrite(bad).has_value()) << bad;
  }
}

TEST_F(DataPathTest, WritePathReusesAnExistingNameOrMakesAUtf8One) {
  touch(root / "data" / "1-001.dat");
  // An existing file keeps its spelling on disk. A new one takes the requested spelling inside the
  // folder's real name, and a folder that does not exist gives no path.
  EXPECT_EQ(datapath::resolveForWrite("Data\\1-001.Dat").value(), "./data/1-001.dat");
  EXPECT_EQ(datapath::resolveForWrite("Data\\2-001.Dat").value(), "./data/2-001.Dat");
  EXPECT_FALSE(datapath::resolveForWrite("Nowhere\\2-001.Dat").has_value());
  touch(root / "data" / "2-001.Dat");
  EXPECT_TRUE(datapath::resolve("Data\\2-001.Dat").has_value()) << "the listing was refreshed";
}

// Names that differ only in case: an exact match first, then every other in turn, down the
// whole path, before a file counts as missing.
TEST_F(DataPathTest, EveryCaseInsensitiveCandidateIsTriedInTurn) {
  fs::create_directories(root / "DATA");  // an empty folder that sorts before data/
  touch(root / "data" / "EFont.Fon");
  EXPECT_EQ(datapath::resolve("Data\\EFont.Fon").value_or(""), "./data/EFont.Fon");

  fs::create_directories(root / "Data");  // the exact name comes first, then the others
  touch(root / "Data" / "EFont.Fon");
  datapath::clearCache();
  EXPECT_EQ(datapath::resolveAll("Data\\EFont.Fon"),
            (std::vector<std::string>{"./Data/EFont.Fon", "./data/EFont.Fon"}));

  // Reading takes the first that its reader can use.
  std::ofstream(root / "data" / "07-001" / "X.ZN") << std::string(64, '\0');
  std::ofstream(root / "data" / "07-001" / "x.zn") << "good";
  datapath::clearCache();
  std::string taken;
  std::string why;
  // An empty string accepts the bytes; other text is the reason for refusing them. Reading
  // bytes[0] needs a file that is not empty, which holds for both files here.
  const auto take = [&](std::vector<uint8_t>& bytes) {
    if (bytes[0] == 0) return std::string("zeroed");
    taken.assign(bytes.begin(), bytes.end());
    return std::string();
  };
  EXPECT_EQ(datapath::readFirstUsable("Data\\07-001\\x.Zn", datapath::FileKind::kSprite, take, &why),
            datapath::ReadResult::kRead);
  EXPECT_EQ(taken, "good");
  fs::remove(root / "data" / "07-001" / "x.zn");
  datapath::clearCache();
  // With the good file gone, the zeroed one still matches, so the result is kUnusable with its
  // path and reason. kMissing is kept for a name that nothing matches.
  EXPECT_EQ(datapath::readFirstUsable("Data\\07-001\\x.Zn", datapath::FileKind::kSprite, take, &why),
            datapath::ReadResult::kUnusable);
  EXPECT_EQ(why, "./data/07-001/X.ZN: zeroed");
  EXPECT_EQ(datapath::readFirstUsable("Data\\07-001\\y.Zn", datapath::FileKind::kSprite, take, &why),
            datapath::ReadResult::kMissing);
}

// Only regular files within their kind's size are read: a named pipe is refused without
// waiting for a writer, and a file larger than memory without being allocated.
TEST_F(DataPathTest, TheReaderTakesOnlyRegularFilesWithinTheirSize) {
  ASSERT_EQ(::mkfifo((root / "data" / "pipe.Zn").c_str(), 0644), 0);
  fs::create_directories(root / "data" / "folder.Zn");
  {
    std::ofstream huge(root / "data" / "huge.Zn");
  }
  fs::resize_file(root / "data" / "huge.Zn", uint64_t{64} << 30);  // sparse: nothing on disk
  std::ofstream(root / "data" / "map.Dat") << std::string(308589, 'm');
  std::ofstream(root / "data" / "ok.Dat") << std::string(308588, 'm');
  datapath::clearCache();
  struct Case {
    const char* path;
    datapath::FileKind kind;
    const char* why;
  };
  // The limit belongs to the kind and not to the file: 308588 bytes is exactly a full map and is
  // read below, one byte more is refused, and the same 308588 bytes are too many for a save.
  const Case cases[] = {
      {"Data\\pipe.Zn", datapath::FileKind::kSprite, "not a regular file"},
      {"Data\\folder.Zn", datapath::FileKind::kSprite, "not a regular file"},
      {"Data\\huge.Zn", datapath::FileKind::kSprite, "68719476736 bytes, more than a sprite file"},
      {"Data\\map.Dat", datapath::FileKind::kBoardMap, "308589 bytes, more than a map file"},
      {"Data\\ok.Dat", datapath::FileKind::kSaveGame, "more than a save file"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(datapath::readFile(c.path, c.kind, &why).has_value()) << c.path;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
  }
  EXPECT_EQ(datapath::readFile("Data\\ok.Dat", datapath::FileKind::kBoardMap).value_or(
                std::vector<uint8_t>{}).size(),
            308588u);
}

}  // namespace
