// The save files. The layout and the fixtures here are written from the file's table by hand
// (offsets typed in, values put at computed positions), not with the game's own block table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/ItemTable.h"
#include "game/SaveGameFile.h"
#include "game/TitleScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/SaveFileLayout.h"
#include "tests/TempDataRoot.h"

namespace fs = std::filesystem;

namespace {

using namespace savefile;

// Checks that save files are laid out, written, read and refused as the file's table says.
// patternedSave builds one valid file by hand; the tests write it, or a damaged copy, into a
// temporary data folder and then call g_titleScene.loadGame or saveGame, which work on the game's
// global state. The results are read back either from those globals or as file bytes, and
// liveState encodes the globals so that two states can be compared whole. The expected offsets and
// sizes are typed in rather than taken from saveGameBlocks, so a slip in that table cannot hide
// itself.
constexpr size_t kSame = static_cast<size_t>(-1);
// The offset of the first byte in which two files differ, or kSame.
size_t firstDifference(const Bytes& a, const Bytes& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) return i;
  }
  // When one file is the beginning of the other, they differ where the shorter one ends: sizes 100
  // and 257016 with equal starts give 100. Only files of equal size and content give kSame.
  return a.size() == b.size() ? kSame : std::min(a.size(), b.size());
}

// A file of a game under way: every byte a pattern (reserved words, names, item counts and
// padding included), with every value the game reads set inside the range its rules keep it in.
Bytes patternedSave(int mode = 1) {
  Bytes b(kFileSize);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>((i * 37 + 11) & 0xFF);
  put32(b, 0, mode);  // gameMode
  put32(b, 4, 2);     // gameSpeed
  put32(b, 8, 0);     // musicOn
  put32(b, 12, 1);    // soundOn
  put32(b, 16, 2);    // term
  put32(b, 20, 4);    // selectedCharacter
  for (int p = 0; p < 4; ++p) put32(b, 24 + 4 * p, p % 2);
  put32(b, 40, 150);  // g_roundCounter
  const int order[8] = {1, 18, 2, 6, 3, 10, 4, 14};
  for (int s = 0; s < 8; ++s) put32(b, 44 + 4 * s, order[s]);
  put32(b, 80, 5);   // g_turnSlot
  put32(b, 84, 7);   // g_lastTurnSlot
  const int periods[4] = {0, 10, 50, 100};  // g_stepPeriodMs, the game's table
  for (int i = 0; i < 4; ++i) put32(b, 88 + 4 * i, periods[i]);
  for (int i = 0; i < 4; ++i) put32(b, 104 + 4 * i, i == 1 ? 6 : (i == 2 ? 1 : 0));
  put32(b, 120, 15);  // g_termStartDelay
  put32(b, 124, 2);   // g_openingState
  put32(b, 128, 3);   // g_encounterLeft
  put32(b, 132, 18);  // g_encounterRight
  put32(b, 136, 4);   // g_conversationKind
  for (int i = 1; i < 4; ++i) put32(b, 140 + 4 * i, i + 1);  // g_storyProgress 1-3
  put32(b, 156, 21);  // g_itemToUse
  put32(b, 160, 7);   // g_itemEffectRequest
  put32(b, 164, 1);   // g_backgroundDirty
  put32(b, 168, 6);   // g_diceValue
  put32(b, 172, 1);
  put32(b, 176, 1);
  put32(b, 180, 1);
  put32(b, 184, 17);    // g_walkerFrame
  put32(b, 188, -180);  // g_walkerX
  put32(b, 192, 95);    // g_walkerY
  put32(b, 196, -150);  // g_walkerSlotX
  put32(b, 200, 208);   // g_walkerSlotY
  put32(b, 204, 4);   // MS_Walk_Kiss
  put32(b, 208, 1);   // MS_Play_Next
  put32(b, 212, 2);   // g_plainSquarePhase
  put32(b, 216, 46);  // MS_Play_07
  put32(b, 220, 1);   // g_encounterPhase: running
  put32(b, 224, 2);
  put32(b, 228, 7);   // MS_Play_08
  put32(b, 232, 0);
  put32(b, 236, 4);   // g_landingKind
  put32(b, 240, 2);   // g_skipTurnPhase
  put32(b, 244, 1);   // g_rewardPending
  for (int id = 1; id <= 22; ++id) {
    put32(b, recordAt(id, 0), id);
    put32(b, recordAt(id, 24), 1 + id * 4);            // level
    put32(b, recordAt(id, 28), 90 + id * 40);          // maxHp
    put32(b, recordAt(id, 32), 90 + id * 39);          // hp
    put32(b, recordAt(id, 36), id);                    // defence
    put32(b, recordAt(id, 40), id % 19);               // armourDefence
    put32(b, recordAt(id, 44), id * 1000003);          // totalExperience
    put32(b, recordAt(id, 48), 1000);                  // experiencePerLevel
    put32(b, recordAt(id, 52), id * 777);              // experience
    for (int a = 0; a < 4; ++a) {
      b[recordAt(id, 56 + 2 * a)] = static_cast<uint8_t>((id * 4 + a) % 100);  // ability
      b[recordAt(id, 57 + 2 * a)] = static_cast<uint8_t>((id + a) % 3 * 10);   // training
      b[recordAt(id, 64 + a)] = static_cast<uint8_t>((id + a) % 8);            // bonus
    }
    const int maxAnger = 2 * b[recordAt(id, 58)];
    put32(b, recordAt(id, 72), maxAnger);
    put32(b, recordAt(id, 76), maxAnger / 2);
    put32(b, recordAt(id, 88), id * 12345);           // money
    put32(b, recordAt(id, 92), id % 2);       // S_00
    put32(b, recordAt(id, 96), id % 12);      // S_01 0-11
    put32(b, recordAt(id, 100), id % 4);      // S_02
    put32(b, recordAt(id, 104), id % 7);      // S_03
    put32(b, recordAt(id, 108), id % 5);      // S_04
    put32(b, recordAt(id, 112), 1 + id % 4);  // S_05
    put32(b, recordAt(id, 116), id * 10 - 100);  // stepScreenX
    put32(b, recordAt(id, 120), id * 7 - 50);    // stepScreenY
    put32(b, recordAt(id, 124), 40 + id);        // tileX
    put32(b, recordAt(id, 128), 60 - id);        // tileY
    put32(b, recordAt(id, 132), id * 200);       // stepSquare
    put32(b, recordAt(id, 84), id % 4 + 1);   // weaponKind
    b[recordAt(id, 70)] = static_cast<uint8_t>(id);                // weaponId 1-22
    b[recordAt(id, 71)] = static_cast<uint8_t>(id % 3 == 0 ? 0 : 25 + id % 18);  // armourId
    b[recordAt(id, 180)] = static_cast<uint8_t>(id % 2);  // keepWalkAnimation
    b[recordAt(id, 181)] = static_cast<uint8_t>(id % 4);  // invisibleRolls
    b[recordAt(id, 182)] = static_cast<uint8_t>(id % 7);           // fixedDiceValue
    for (int k = 0; k < 4; ++k) b[recordAt(id, 183 + k)] = static_cast<uint8_t>((id + k) % 4);
    for (int k = 0; k < 4; ++k) b[recordAt(id, 187 + k)] = static_cast<uint8_t>((id + k) % 7);
    put32(b, recordAt(id, 136), id * 15);     // stepWindowSlot
    put32(b, recordAt(id, 140), id == 1 ? 1 : 0);  // stepInProgress: 1 is between squares
    for (int m = 0; m < 24; ++m) put32(b, recordAt(id, 320 + 4 * m), (m + id) % 3 ? m / 6 + 1 : 0);
  }
  for (int n = 1; n <= 4941; ++n) {
    // The square's number and geometry: band d, position k within it.
    const int d = (n - 1) / 81;
    const int k = (n - 1) % 81;
    const int j = k - 41;
    const int geometry[7] = {n,
                             k < 41 ? d + k : d + j + 1,
                             k < 41 ? 40 + d - k : 40 + d - j,
                             k < 41 ? -32 + 64 * k : 64 * j,
                             k < 41 ? -16 + 32 * d : 32 * d,
                             k,
                             k < 41 ? 2 * d : 2 * d + 1};
    for (int f = 0; f < 7; ++f) put32(b, squareAt(n, 4 * f), geometry[f]);
    b[squareAt(n, 31)] = static_cast<uint8_t>(n % 2);   // walkable
    b[squareAt(n, 32)] = static_cast<uint8_t>(n % 19);  // place
    b[squareAt(n, 33)] = static_cast<uint8_t>(n % 8);   // card
    b[squareAt(n, 34)] = 0;                             // occupant
  }
  // Everyone with a turn on a square of their own, but character 1, who is between two.
  for (int s = 1; s < 8; ++s) b[squareAt(1000 + 37 * s, 34)] = static_cast<uint8_t>(order[s]);
  for (int s = 1; s <= 336; ++s) {
    b[viewAt(s, 32)] = static_cast<uint8_t>(s % 19);
    b[viewAt(s, 33)] = static_cast<uint8_t>(s % 8);
    b[viewAt(s, 34)] = static_cast<uint8_t>(s % 21);
    put32(b, viewAt(s, 0), 1000 + s);  // index
  }
  const int camera[12] = {2560, 1952, 12 * 64, 40 * 32, 30, 46, 12, 40, 30 * 64, 45 * 32, 30, 45};
  for (int f = 0; f < 12; ++f) put32(b, kCameraAt + 4 * f, camera[f]);
  put32(b, 256976, 1);  // g_charactersPlaced
  put32(b, 256980, 3);  // g_examPending
  put32(b, 256984, 1);  // g_examinerBeaten
  put32(b, 256988, 6);  // g_scenario
  put32(b, 256992, 100);  // g_roundLimit
  put32(b, 257000, 1);  // g_finalExamPassed
  put32(b, 257004, 1);
  put32(b, 257008, 0);
  put32(b, 257012, 1);
  return b;
}

void setAbilities(Bytes& b, int id, uint8_t value) {
  // The abilities are every second byte from 56 to 62. The training counters lie between them and
  // must not be overwritten.
  for (int a = 0; a < 4; ++a) b[recordAt(id, 56 + 2 * a)] = value;
}

class SaveGameFileTest : public HeadlessTest {
 protected:
  // The game's own names begin with a Data folder; root.data() is that folder, so tests pass the
  // bare file name.
  fs::path file(const char* name) { return root.data() / name; }
  // The live game as a file's bytes, to compare states.
  static Bytes liveState() { return encodeSaveGame(); }

  // The folder starts out empty with this argument, and a test that needs a file writes it first.
  // AMissingFileOrABadSlotChangesNothing relies on that when it checks that nothing was created.
  TempDataRoot root{false};
};

TEST(SaveGameBlocks, FollowTheFileLayout) {
  struct Expected {
    const char* name;
    int offset;
    int size;
  };
  const Expected expected[] = {
      {"gameMode", 0, 4}, {"gameSpeed", 4, 4}, {"musicOn", 8, 4}, {"soundOn", 12, 4},
      {"term", 16, 4}, {"selectedCharacter", 20, 4}, {"computerControlled", 24, 16},
      {"g_roundCounter", 40, 4}, {"g_turnOrder", 44, 32}, {"reserved word 1", 76, 4},
      {"g_turnSlot", 80, 4}, {"g_lastTurnSlot", 84, 4}, {"g_stepPeriodMs", 88, 16},
      {"g_termStartState", 104, 16}, {"g_termStartDelay", 120, 4}, {"g_openingState", 124, 4},
      {"g_encounterLeft", 128, 4}, {"g_encounterRight", 132, 4}, {"g_conversationKind", 136, 4},
      {"g_storyProgress", 140, 16}, {"g_itemToUse", 156, 4}, {"g_itemEffectRequest", 160, 4},
      {"g_backgroundDirty", 164, 4}, {"g_diceValue", 168, 4}, {"g_diceSettled", 172, 4},
      {"g_diceRolling", 176, 4}, {"g_walking", 180, 4}, {"g_walkerFrame", 184, 4},
      {"g_walkerX", 188, 4}, {"g_walkerY", 192, 4}, {"g_walkerSlotX", 196, 4},
      {"g_walkerSlotY", 200, 4}, {"MS_Walk_Kiss", 204, 4}, {"MS_Play_Next", 208, 4},
      {"g_plainSquarePhase", 212, 4}, {"MS_Play_07", 216, 4}, {"g_encounterPhase", 220, 4},
      {"g_placePhase", 224, 4}, {"MS_Play_08", 228, 4}, {"g_cardPhase", 232, 4},
      {"g_landingKind", 236, 4}, {"g_skipTurnPhase", 240, 4}, {"g_rewardPending", 244, 4},
      {"g_rewardExperience", 248, 4}, {"g_rewardMoney", 252, 4}, {"ManData", 256, 9568},
      {"g_boardView", 9824, 14828}, {"g_screenSlots", 24652, 14828},
      {"g_boardSquares", 39480, 217448}, {"g_boardCamera", 256928, 48},
      {"g_charactersPlaced", 256976, 4}, {"g_examPending", 256980, 4},
      {"g_examinerBeaten", 256984, 4}, {"g_scenario", 256988, 4}, {"g_roundLimit", 256992, 4},
      {"reserved word 2", 256996, 4}, {"g_finalExamPassed", 257000, 4},
      {"g_examAnnounced[0]", 257004, 4}, {"g_examAnnounced[1]", 257008, 4},
      {"g_examAnnounced[2]", 257012, 4},
  };
  const auto blocks = saveGameBlocks();
  // The loop below indexes both tables together, so a different count has to end the test here.
  ASSERT_EQ(blocks.size(), std::size(expected));
  // A block gives only its name and size; its place in the file is the sum of the sizes before it.
  // A single wrong size therefore fails its own line and moves the offset of every block after it.
  int offset = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_STREQ(blocks[i].name, expected[i].name) << i;
    EXPECT_EQ(offset, expected[i].offset) << expected[i].name;
    EXPECT_EQ(blocks[i].size, expected[i].size) << expected[i].name;
    offset += blocks[i].size;
  }
  EXPECT_EQ(offset, 257016);
}

TEST(SaveGameBlocks, FileNamesFollowModeAndSlot) {
  EXPECT_STREQ(saveGameFileName(1, 1), "Data\\1-001.Dat");
  EXPECT_STREQ(saveGameFileName(1, 3), "Data\\1-003.Dat");
  EXPECT_STREQ(saveGameFileName(2, 1), "Data\\2-001.Dat");
  EXPECT_STREQ(saveGameFileName(2, 2), "Data\\2-002.Dat");
  // The first pair spells out its type so that the bare braces after it are read as pairs too. A
  // mode or slot out of range has to give a null pointer, not a name made from the bad number.
  for (auto [mode, slot] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 4}, {2, -1}}) {
    EXPECT_EQ(saveGameFileName(mode, slot), nullptr) << mode << " " << slot;
  }
}

TEST_F(SaveGameFileTest, SavedValuesSitAtTheirOffsets) {
  g_titleScene.gameMode = 2;
  g_titleScene.gameSpeed = 3;
  g_titleScene.computerControlled[3] = 0;
  g_turnOrder[7] = 19;
  // Four different bytes, so that the byte order is visible in the file: 04 must come first, at
  // 256992, and 01 last, at 256995.
  g_roundLimit = 0x01020304;
  g_examAnnounced[2] = 1;
  g_reservedSaveWord1 = -7;
  ManData[3].money = 123456;
  // The last move of the last record: 256 + 22 * 416 + 320 + 92 is 9820, the final word before the
  // board view at 9824. An error in the record size would show most clearly here.
  ManData[22].specialMoves[23] = 4;
  g_boardSquares[100].occupant = 17;
  g_boardSquares[4941].card = 5;
  g_boardCamera.scrollRow = 9;
  g_boardCamera.targetRow = 44;
  ASSERT_EQ(g_titleScene.saveGame(1), 1);
  const Bytes b = readFile(file("2-001.Dat"));
  ASSERT_EQ(b.size(), kFileSize);
  EXPECT_EQ(get32(b, 0), 2);
  EXPECT_EQ(get32(b, 4), 3);
  EXPECT_EQ(get32(b, 36), 0);
  EXPECT_EQ(get32(b, 72), 19);
  EXPECT_EQ(get32(b, 76), -7);
  // This word and the step period below are not set by the test; they show that the game's
  // starting values are written too.
  EXPECT_EQ(get32(b, 84), 7);
  EXPECT_EQ(get32(b, 88 + 4 * 3), 100);  // g_stepPeriodMs[3]
  EXPECT_EQ(b[256992], 0x04);
  EXPECT_EQ(b[256995], 0x01);
  EXPECT_EQ(get32(b, 257012), 1);
  EXPECT_EQ(get32(b, recordAt(3, 88)), 123456);
  EXPECT_EQ(get32(b, recordAt(22, 320 + 4 * 23)), 4);
  EXPECT_EQ(b[squareAt(100, 34)], 17);
  EXPECT_EQ(b[squareAt(4941, 33)], 5);
  EXPECT_EQ(get32(b, kCameraAt + 28), 9);
  EXPECT_EQ(get32(b, kCameraAt + 44), 44);
  // The slot template: slot s has index s and its screen anchor.
  EXPECT_EQ(get32(b, kScreenSlotsAt + 1 * kSquareBytes), 1);
  EXPECT_EQ(get32(b, kScreenSlotsAt + 12 * kSquareBytes + 12), 0);   // slot 12: (0, 0)
  EXPECT_EQ(get32(b, kScreenSlotsAt + 22 * kSquareBytes + 16), 16);  // slot 22: (-32, 16)
  // The save goes through a temporary file beside the target, and none may be left once it has
  // succeeded.
  EXPECT_FALSE(fs::exists(file("2-001.Dat.tmp")));
}

TEST_F(SaveGameFileTest, LoadThenSaveGivesTheSameBytes) {
  const Bytes original = patternedSave();
  std::string why;
  ASSERT_TRUE(saveGameUsable(original.data(), original.size(), &why)) << why;
  writeFile(file("1-002.Dat"), original);
  const Bytes templateBytes = liveState();
  g_itemTable[45].cartCount = 3;
  g_rewardCharacter = 6;

  ASSERT_EQ(g_titleScene.loadGame(2), 1);
  EXPECT_EQ(g_rewardCharacter, 0) << "who earned a pending notice is not in the file";
  EXPECT_EQ(g_titleScene.gameSpeed, 2);
  EXPECT_EQ(g_titleScene.musicOn, 0);
  EXPECT_EQ(g_titleScene.term, 2);
  EXPECT_EQ(g_turnOrder[1], 18);
  EXPECT_EQ(g_roundLimit, 100);
  EXPECT_EQ(g_examAnnounced[2], 1);
  EXPECT_EQ(ManData[7].S_01, 7);
  EXPECT_EQ(g_boardSquares[1000 + 37 * 3].occupant, 6);
  EXPECT_EQ(g_boardCamera.scrollRow, 40);
  EXPECT_EQ(g_itemTable[45].cartCount, 3);  // the item table is not in the file

  ASSERT_EQ(g_titleScene.saveGame(3), 1);
  Bytes again = readFile(file("1-003.Dat"));
  ASSERT_EQ(again.size(), kFileSize);
  // Every byte comes back, reserved words and padding included, but the slot template, which
  // is the game's own constant.
  Bytes expected = original;
  std::copy(templateBytes.begin() + kScreenSlotsAt, templateBytes.begin() + kSquaresAt,
            expected.begin() + kScreenSlotsAt);
  // The meeting the file held as running is over once loaded: its battle is not in the file.
  expected[220] = 2;  // g_encounterPhase, done
  EXPECT_EQ(firstDifference(again, expected), kSame);
}

TEST_F(SaveGameFileTest, AStoryFileUnderAFreeNameSwitchesToStory) {
  writeFile(file("2-001.Dat"), patternedSave(1));
  // The title's mode picks the file name, here 2-001.Dat, but the mode word inside the file is 1
  // and decides what the game becomes.
  g_titleScene.gameMode = 2;
  ASSERT_EQ(g_titleScene.loadGame(1), 1);
  EXPECT_EQ(g_titleScene.gameMode, 1);
}

TEST_F(SaveGameFileTest, ALoadedGameStartsWithTheThrowAndTheWalkIdle) {
  // A throw and a step half done when the game was left: not in the file, and a load must not
  // let the loaded mover skip its throw or walk on with a stale offset.
  const auto midMove = [] {
    g_boardScene.dice.frameCounter = 17;
    g_boardScene.dice.throwInProgress = 1;
    g_boardScene.dice.soundPlayed = 1;
    g_boardScene.dice.animationSet = 1;
    g_boardScene.walkStep.subStep = 9;
    g_boardScene.walkStep.dx = -18;
    g_boardScene.walkStep.candidateCount = 2;
  };
  writeFile(file("1-001.Dat"), patternedSave(1));
  midMove();
  ASSERT_EQ(g_titleScene.loadGame(1), 1);
  // A fresh state supplies the expected frame counter, so the test does not depend on what number
  // an idle throw starts with.
  const DiceThrowState idleDice;
  EXPECT_EQ(g_boardScene.dice.frameCounter, idleDice.frameCounter);
  EXPECT_EQ(g_boardScene.dice.throwInProgress, 0);
  EXPECT_EQ(g_boardScene.dice.soundPlayed, 0);
  EXPECT_EQ(g_boardScene.dice.animationSet, 0);
  EXPECT_EQ(g_boardScene.walkStep.subStep, 0);
  EXPECT_EQ(g_boardScene.walkStep.dx, 0);
  EXPECT_EQ(g_boardScene.walkStep.candidateCount, 0);
  // A refused file changes nothing, the move state included.
  midMove();
  // The move is set up again because the successful load has just cleared it. Without that, a
  // refused load that wrongly reset the state would go unnoticed.
  writeFile(file("1-001.Dat"), Bytes(100, 0));
  ASSERT_EQ(g_titleScene.loadGame(1), 0);
  EXPECT_EQ(g_boardScene.dice.frameCounter, 17);
  EXPECT_EQ(g_boardScene.walkStep.subStep, 9);
}

TEST_F(SaveGameFileTest, UnusableFilesChangeNothing) {
  struct Case {
    const char* what;
    // Works on the vector itself, so a case can change the length of the file as well as its
    // values.
    std::function<void(Bytes&)> damage;
  };
  // Each case starts from the valid file and breaks a rule, often by the smallest step past a
  // limit: 46 for a target row that may be 45, or 337 for a view slot when there are 336.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"256 bytes", [](Bytes& b) { b.resize(256); }},
      {"256,000 bytes", [](Bytes& b) { b.resize(256000); }},
      {"one byte short", [](Bytes& b) { b.pop_back(); }},
      {"one byte long", [](Bytes& b) { b.push_back(0); }},
      {"game mode 3", [](Bytes& b) { put32(b, 0, 3); }},
      {"speed 0", [](Bytes& b) { put32(b, 4, 0); }},
      {"music 2", [](Bytes& b) { put32(b, 8, 2); }},
      {"term 4", [](Bytes& b) { put32(b, 16, 4); }},
      {"selected character 5", [](Bytes& b) { put32(b, 20, 5); }},
      {"turn order 21", [](Bytes& b) { put32(b, 44 + 4 * 6, 21); }},
      {"turn order 0", [](Bytes& b) { put32(b, 44, 0); }},
      {"turn slot 8", [](Bytes& b) { put32(b, 80, 8); }},
      {"last turn slot 6", [](Bytes& b) { put32(b, 84, 6); }},
      {"negative step period", [](Bytes& b) { put32(b, 96, -1); }},
      {"story progress 0", [](Bytes& b) { put32(b, 148, 0); }},
      {"conversation kind 6", [](Bytes& b) { put32(b, 136, 6); }},
      {"skipped-turn phase 1", [](Bytes& b) { put32(b, 240, 1); }},
      {"event 47", [](Bytes& b) { put32(b, 216, 47); }},
      {"card 8", [](Bytes& b) { put32(b, 228, 8); }},
      {"scenario 7", [](Bytes& b) { put32(b, 256988, 7); }},
      {"scenario 0", [](Bytes& b) { put32(b, 256988, 0); }},
      {"round limit 0", [](Bytes& b) { put32(b, 256992, 0); }},
      {"exam announced 2", [](Bytes& b) { put32(b, 257012, 2); }},
      {"S_01 12", [](Bytes& b) { put32(b, recordAt(5, 96), 12); }},
      {"S_00 2", [](Bytes& b) { put32(b, recordAt(22, 92), 2); }},
      {"weapon kind 5", [](Bytes& b) { put32(b, recordAt(9, 84), 5); }},
      {"weapon 25", [](Bytes& b) { b[recordAt(2, 70)] = 25; }},
      {"armour 24", [](Bytes& b) { b[recordAt(2, 71)] = 24; }},
      {"special move level 7", [](Bytes& b) { b[recordAt(4, 190)] = 7; }},
      {"step window slot 337", [](Bytes& b) { put32(b, recordAt(3, 136), 337); }},
      {"occupant 25", [](Bytes& b) { b[squareAt(100, 34)] = 25; }},
      {"place 19", [](Bytes& b) { b[squareAt(4941, 32)] = 19; }},
      {"walkable 2", [](Bytes& b) { b[squareAt(77, 31)] = 2; }},
      {"square with the wrong number", [](Bytes& b) { put32(b, squareAt(300, 0), 301); }},
      {"view card 8", [](Bytes& b) { b[viewAt(336, 33)] = 8; }},
      {"scroll row 99", [](Bytes& b) { put32(b, kCameraAt + 28, 99); }},
      {"scroll column 31", [](Bytes& b) { put32(b, kCameraAt + 24, 31); }},
      {"target row 46", [](Bytes& b) { put32(b, kCameraAt + 44, 46); }},
      {"negative target column", [](Bytes& b) { put32(b, kCameraAt + 40, -1); }},
      // The record's fields by the rules that change them.
      {"level 0", [](Bytes& b) { put32(b, recordAt(4, 24), 0); }},
      {"level 100", [](Bytes& b) { put32(b, recordAt(4, 24), 100); }},
      {"maxHp past any growth", [](Bytes& b) { put32(b, recordAt(6, 28), 1006); }},
      {"negative maxHp", [](Bytes& b) { put32(b, recordAt(6, 28), INT32_MIN); }},
      {"hp above maxHp", [](Bytes& b) { put32(b, recordAt(6, 32), 90 + 6 * 40 + 1); }},
      {"defence 100", [](Bytes& b) { put32(b, recordAt(2, 36), 100); }},
      {"armour defence 19", [](Bytes& b) { put32(b, recordAt(2, 40), 19); }},
      {"negative experience", [](Bytes& b) { put32(b, recordAt(2, 52), -1); }},
      {"total experience past its cap", [](Bytes& b) { put32(b, recordAt(2, 44), 1000000001); }},
      {"experience per level 999", [](Bytes& b) { put32(b, recordAt(2, 48), 999); }},
      {"ability 100", [](Bytes& b) { b[recordAt(2, 60)] = 100; }},
      {"training counter 21", [](Bytes& b) { b[recordAt(2, 61)] = 21; }},
      {"bonus 200", [](Bytes& b) { b[recordAt(2, 65)] = 200; }},
      {"maxAnger past twice an ability", [](Bytes& b) { put32(b, recordAt(2, 72), 199); }},
      {"anger above maxAnger", [](Bytes& b) { put32(b, recordAt(2, 76), get32(b, recordAt(2, 72)) + 1); }},
      {"negative money", [](Bytes& b) { put32(b, recordAt(2, 88), -5); }},
      {"S_03 7", [](Bytes& b) { put32(b, recordAt(2, 104), 7); }},
      {"S_04 negative", [](Bytes& b) { put32(b, recordAt(2, 108), -1); }},
      {"S_05 0", [](Bytes& b) { put32(b, recordAt(2, 112), 0); }},
      {"step screen x far out", [](Bytes& b) { put32(b, recordAt(2, 116), 100000); }},
      {"tile 101", [](Bytes& b) { put32(b, recordAt(2, 124), 101); }},
      {"step square 4942", [](Bytes& b) { put32(b, recordAt(2, 132), 4942); }},
      {"invisible rolls 4", [](Bytes& b) { b[recordAt(2, 181)] = 4; }},
      {"stay turns 6", [](Bytes& b) { b[recordAt(2, 183)] = 6; }},
      {"extra moves 4", [](Bytes& b) { b[recordAt(2, 186)] = 4; }},
      {"a special move of another style", [](Bytes& b) { put32(b, recordAt(2, 320), 2); }},
      {"a record with another id", [](Bytes& b) { put32(b, recordAt(8, 0), 9); }},
      // The walk and timer words by their tables.
      {"step periods not the game's", [](Bytes& b) { put32(b, 92, 11); }},
      {"term 2 started twice", [](Bytes& b) { put32(b, 104 + 8, 2); }},
      {"term start entry 0", [](Bytes& b) { put32(b, 104, 1); }},
      {"round limit 6", [](Bytes& b) { put32(b, 256992, 6); }},
      {"walker frame negative", [](Bytes& b) { put32(b, 184, -1); }},
      {"walker far off the screen", [](Bytes& b) { put32(b, 188, INT32_MAX); }},
      {"camera aim past the last column", [](Bytes& b) { put32(b, kCameraAt + 32, 31 * 64); }},
      {"scroll pixels apart from the column", [](Bytes& b) { put32(b, kCameraAt + 8, 12 * 64 + 1); }},
      {"view slot of square 4942", [](Bytes& b) { put32(b, viewAt(3, 0), 4942); }},
      // The rounds against the term's end.
      {"round 0", [](Bytes& b) { put32(b, 40, 0); }},
      {"201 rounds before the exam", [](Bytes& b) { put32(b, 40, 201); }},
      {"501 rounds of a free term", [](Bytes& b) {
         // The mode has to change as well, because this round limit belongs to the free game; the
         // patterned file is a story file.
         put32(b, 0, 2);
         put32(b, 40, 501);
       }},
      // The turn order against the characters on the board.
      {"a character with two turns", [](Bytes& b) { put32(b, 44 + 4 * 7, 1); }},
      {"a character on the board without a turn", [](Bytes& b) { b[squareAt(77, 34)] = 20; }},
      {"a character on two squares", [](Bytes& b) { b[squareAt(77, 34)] = 18; }},
      {"a character on no square and not between two",
       [](Bytes& b) { b[squareAt(1000 + 37 * 2, 34)] = 0; }},
  };
  // These marks differ from what the file would bring: it has round 150, money 37035 for character
  // 3 and nobody on square 55. Even a partial load would then change the encoded state.
  g_roundCounter = 77;
  ManData[3].money = 4242;
  g_boardSquares[55].occupant = 3;
  const Bytes before = liveState();
  const int modeBefore = g_titleScene.gameMode;
  for (const Case& c : cases) {
    // A new copy for each case, so that one kind of damage cannot be the reason a later case is
    // refused.
    Bytes b = patternedSave();
    c.damage(b);
    writeFile(file("1-001.Dat"), b);
    EXPECT_EQ(g_titleScene.loadGame(1), 0) << c.what;
    EXPECT_TRUE(liveState() == before) << c.what;
    EXPECT_EQ(g_titleScene.gameMode, modeBefore) << c.what;
  }
  // The undamaged file loads, and so do the extremes the game itself can reach.
  writeFile(file("1-001.Dat"), patternedSave());
  EXPECT_EQ(g_titleScene.loadGame(1), 1);
  Bytes top = patternedSave();
  put32(top, 40, INT32_MAX);  // rounds count on after the exam of term 2 (index 1) was announced
  // This flag is what makes the huge round count valid. With it at 0, as in the patterned file,
  // 201 rounds are already too many.
  put32(top, 257008, 1);
  put32(top, recordAt(11, 28), 1044);  // an examiner made from a hero of 1005 hit points
  put32(top, recordAt(11, 32), 1044);
  // Record 11 may go past the usual limits: 107 is accepted here, while an ability of 100 is
  // refused for character 2. The maximum anger follows as 2 * 107 = 214, so the abilities and that
  // word must change together.
  setAbilities(top, 11, 107);
  put32(top, recordAt(11, 72), 214);
  put32(top, recordAt(3, 52), INT32_MAX);  // experience has no upper limit
  put32(top, recordAt(3, 88), INT32_MAX);
  // An exception to the rule that hit points stay within the maximum: 2 of 0 is accepted, although
  // 331 of 330 is not.
  put32(top, recordAt(4, 28), 0);  // a maximum of 0, and the 2 of a knocked-out fighter
  put32(top, recordAt(4, 32), 2);
  writeFile(file("1-001.Dat"), top);
  std::string why;
  EXPECT_TRUE(saveGameUsable(top.data(), top.size(), &why)) << why;
  EXPECT_EQ(g_titleScene.loadGame(1), 1);
}

TEST_F(SaveGameFileTest, AMissingFileOrABadSlotChangesNothing) {
  const Bytes before = liveState();
  EXPECT_EQ(g_titleScene.loadGame(1), 0);
  EXPECT_EQ(g_titleScene.loadGame(0), 0);
  EXPECT_EQ(g_titleScene.saveGame(4), 0);
  g_titleScene.gameMode = 3;
  EXPECT_EQ(g_titleScene.saveGame(1), 0);
  // The mode is part of the encoded state, so it has to go back to 1 before the comparison below.
  g_titleScene.gameMode = 1;
  EXPECT_TRUE(liveState() == before);
  // Neither the refused saves nor the failed loads may create a file, not even a temporary one.
  EXPECT_TRUE(fs::is_empty(root.data()));
}

// A save that cannot be completed leaves the old file as it was.
TEST_F(SaveGameFileTest, AFailedSaveKeepsTheOldFile) {
  const Bytes old = patternedSave();
  writeFile(file("1-001.Dat"), old);
  // Makes the live game differ from the old file, which has 12345 here. The last check of this
  // test can then tell a new file from the old one.
  ManData[1].money = 99;

  // The temporary file cannot be made: a folder stands in its place.
  fs::create_directory(file("1-001.Dat.tmp"));
  EXPECT_EQ(g_titleScene.saveGame(1), 0);
  EXPECT_TRUE(readFile(file("1-001.Dat")) == old);
  // The folder has to go before the next part, or that save would fail for the same reason and
  // never reach its write.
  fs::remove(file("1-001.Dat.tmp"));

  // The disk takes only part of the file: the write fails half way.
  ::signal(SIGXFSZ, SIG_IGN);
  // The file size limit stops the write part of the way. SIGXFSZ is ignored because its default
  // action ends the process; when it is ignored, the write reports an error that the save can
  // handle.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, so an ordinary process may raise it again. 100000 bytes is
  // well short of the 257016 the save needs.
  small.rlim_cur = 100000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The result is kept and checked after the limit is restored, since the limit holds for the
  // whole process and would also affect other files written meanwhile.
  const int result = g_titleScene.saveGame(1);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(readFile(file("1-001.Dat")) == old);
  EXPECT_FALSE(fs::exists(file("1-001.Dat.tmp")));

  // No Data folder at all.
  fs::remove_all(root.data());
  // The cache is cleared after each change to the folder itself, here when it is removed and below
  // when it is made again, so that the next save looks at the folder as it is now.
  datapath::clearCache();
  EXPECT_EQ(g_titleScene.saveGame(1), 0);

  // A save that goes through replaces the old file whole.
  fs::create_directory(root.data());
  datapath::clearCache();
  writeFile(file("1-001.Dat"), old);
  ASSERT_EQ(g_titleScene.saveGame(1), 1);
  const Bytes now = readFile(file("1-001.Dat"));
  // The size shows that the file was replaced whole, and the 99 below that it holds the live game
  // and not the old bytes.
  ASSERT_EQ(now.size(), kFileSize);
  EXPECT_EQ(get32(now, recordAt(1, 88)), 99);
}

// Writes text into a file of /proc/self; false when it cannot.
bool writeProc(const char* name, const std::string& text) {
  FILE* f = std::fopen(name, "w");
  if (f == nullptr) return false;
  const bool ok = std::fputs(text.c_str(), f) >= 0;
  return std::fclose(f) == 0 && ok;
}

// A save onto a read-only mount says so, not that permission was denied: whether the slot is
// there already (the check before the write) or not (the temporary file that cannot be made).
// The mount is a tmpfs of its own in a user and mount namespace, in a child process; where the
// system allows no such namespace the test is skipped.
TEST_F(SaveGameFileTest, ASaveOntoAReadOnlyMountSaysSo) {
  for (const bool slotThere : {true, false}) {
    SCOPED_TRACE(slotThere ? "over an old slot" : "a new slot");
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(2);
      if (!writeProc("/proc/self/setgroups", "deny") ||
          !writeProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
          !writeProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        ::_exit(2);
      }
      const std::string data = root.data().string();
      if (::mount("none", data.c_str(), "tmpfs", 0, nullptr) != 0) ::_exit(2);
      if (slotThere) writeFile(file("1-001.Dat"), patternedSave());
      if (::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        ::_exit(2);
      }
      datapath::clearCache();
      g_titleScene.gameMode = kStoryMode;
      if (g_titleScene.saveGame(1) != 0) ::_exit(3);
      const std::string said = host.debugLines().empty() ? "" : host.debugLines().back();
      ::_exit(said.find("not written: Read-only file system") != std::string::npos ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no user and mount namespaces here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the save went through, 4: another message";
  }
}

}  // namespace
