#include "game/SaveGameFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/DataPath.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/StoredBytes.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

namespace {

bool inRange(int32_t v, const SaveWordRange& r) {
  if (v < r.lo || v > r.hi) return false;
  return (static_cast<int64_t>(v) - r.lo) % r.step == 0;
}

void logLine(const std::string& line) {
  if (platform::hasHost()) platform::host().debugLog(line);
}

// Writes all of data to fd; false on any failed or short write.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Puts data into the file at path so that the old file stays whole until the new one is: the
// bytes go into "<path>.tmp" beside it, reach the disk, and only then replace the old file by
// a rename. Returns 0, or the errno of the step that failed (the old file is then untouched).
int replaceFileSafely(const std::string& path, const uint8_t* data, size_t size) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = 0;
  if (!writeAll(fd, data, size)) error = errno != 0 ? errno : EIO;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  // Make the rename itself durable; the new file is in place either way.
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return 0;
}

// --- the blocks ---

constexpr SaveWordRange kAny{};
constexpr SaveWordRange kFlag{0, 1};
constexpr SaveWordRange kPhase{0, 2};  // LandingPhase: idle, running, done
constexpr int kTermCount = 3;

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// ManData: records 0-22. Of every character that can play, the fields that name files, index
// tables or pick frames must lie in their ranges; record 0 is blank and never read.
void storeRecords(uint8_t* out) { stored::writeRecords(ManData, CharacterId::kCount, out); }

std::string recordProblem(const CharacterRecord& r) {
  // S_01 is 0 for a character the board never animated: no sheet is loaded for it.
  if (!between(r.S_00, 0, 1)) return "S_00";
  if (!between(r.S_01, 0, 11)) return "S_01";
  if (!between(r.S_02, 0, Facing::kCount - 1)) return "S_02";
  if (!between(r.weaponKind, WeaponKind::kSword, WeaponKind::kNinjutsu)) return "weaponKind";
  if (!between(r.weaponId, 0, 24)) return "weaponId";
  if (r.armourId != 0 && !between(r.armourId, 25, 42)) return "armourId";
  if (!between(r.fixedDiceValue, 0, 6)) return "fixedDiceValue";
  if (!between(r.stepWindowSlot, 0, kViewSlotCount)) return "stepWindowSlot";
  for (uint8_t level : r.specialMoveLevel) {
    if (!between(level, 0, 6)) return "specialMoveLevel";
  }
  return "";
}

std::string recordsProblem(const uint8_t* in) {
  for (int id = 1; id < CharacterId::kCount; ++id) {
    CharacterRecord r;
    stored::readRecord(r, in + static_cast<size_t>(id) * CharacterRecord::kStoredBytes);
    const std::string field = recordProblem(r);
    if (!field.empty()) return "record " + std::to_string(id) + " " + field;
  }
  return "";
}

void restoreRecords(const uint8_t* in) { stored::readRecords(ManData, CharacterId::kCount, in); }

// The view: copies of squares, whose place, card and character index their tables.
void storeView(uint8_t* out) { stored::writeRecords(g_boardView, kViewSlotCount + 1, out); }

std::string viewProblem(const uint8_t* in) {
  for (int slot = 1; slot <= kViewSlotCount; ++slot) {
    BoardSquare s;
    stored::readRecord(s, in + static_cast<size_t>(slot) * BoardSquare::kStoredBytes);
    if (!between(s.place, 0, PlaceKind::kLast) || !between(s.card, 0, CardKind::kLast) ||
        !between(s.occupant, 0, CharacterId::kLastOnBoard)) {
      return "slot " + std::to_string(slot);
    }
  }
  return "";
}

void restoreView(const uint8_t* in) { stored::readRecords(g_boardView, kViewSlotCount + 1, in); }

// The slot template is a constant of the game: written for the file's sake, never read back,
// so that no file can move the view slots on the screen.
void storeScreenSlots(uint8_t* out) {
  stored::writeRecords(g_screenSlots, kViewSlotCount + 1, out);
}

// The squares: checked as the board checks its map files, with the characters standing there.
void storeSquares(uint8_t* out) { stored::writeRecords(g_boardSquares, kSquareRecordCount, out); }

std::string squaresProblem(const uint8_t* in) {
  std::vector<BoardSquare> squares(kSquareRecordCount);
  stored::readRecords(squares.data(), kSquareRecordCount, in);
  return checkSquareTable(squares.data(), SquareContent::kSavedBoard);
}

void restoreSquares(const uint8_t* in) {
  stored::readRecords(g_boardSquares, kSquareRecordCount, in);
}

// The camera: its scroll position and the one it heads for decide which squares the view
// takes, which must stay squares 1-4941 in whole half-rows.
void storeCamera(uint8_t* out) { stored::writeRecord(g_boardCamera, out); }

std::string cameraProblem(const uint8_t* in) {
  BoardCamera c;
  stored::readRecord(c, in);
  const bool ok = between(c.scrollColumn, 0, kCameraMaxColumn) &&
                  between(c.scrollRow, 0, kCameraMaxRow) &&
                  between(c.targetColumn, 0, kCameraMaxColumn) &&
                  between(c.targetRow, 0, kCameraMaxRow) &&
                  between(c.scrollX, 0, kCameraMaxColumn * kTileWidth) &&
                  between(c.scrollY, 0, kCameraMaxRow * kTileHeight);
  return ok ? "" : "scroll position";
}

void restoreCamera(const uint8_t* in) { stored::readRecord(g_boardCamera, in); }

SaveBlock words(const char* name, int32_t* w, int count, SaveWordRange range) {
  SaveBlock b{name, 4 * count};
  b.words = w;
  b.range = range;
  return b;
}

SaveBlock word(const char* name, int32_t* w, SaveWordRange range) {
  return words(name, w, 1, range);
}

SaveBlock records(const char* name, int size, void (*store)(uint8_t*),
                  std::string (*check)(const uint8_t*), void (*restore)(const uint8_t*)) {
  SaveBlock b{name, size};
  b.store = store;
  b.check = check;
  b.restore = restore;
  return b;
}

std::vector<SaveBlock> makeBlocks() {
  TitleScene& t = g_titleScene;
  constexpr int kSquareBytes = static_cast<int>(BoardSquare::kStoredBytes);
  return {
      word("gameMode", &t.gameMode, {kStoryMode, kFreeMode}),
      word("gameSpeed", &t.gameSpeed, {1, 3}),
      word("musicOn", &t.musicOn, kFlag),
      word("soundOn", &t.soundOn, kFlag),
      word("term", &t.term, {1, kTermCount}),
      word("selectedCharacter", &t.selectedCharacter, {1, 4}),
      words("computerControlled", t.computerControlled, 4, kFlag),
      word("g_roundCounter", &g_roundCounter, kAny),
      words("g_turnOrder", g_turnOrder, kTurnSlotCount, {1, CharacterId::kLastOnBoard}),
      word("reserved word 1", &g_reservedSaveWord1, kAny),
      word("g_turnSlot", &g_turnSlot, {0, kTurnSlotCount - 1}),
      word("g_lastTurnSlot", &g_lastTurnSlot, {kTurnSlotCount - 1, kTurnSlotCount - 1}),
      words("g_stepPeriodMs", g_stepPeriodMs, 4, {0, INT32_MAX}),
      words("g_termStartState", g_termStartState, 4, {0, 6}),
      word("g_termStartDelay", &g_termStartDelay, {0, 15}),
      word("g_openingState", &g_openingState, {0, 2}),
      word("g_encounterLeft", &g_encounterLeft, {0, CharacterId::kLastOnBoard}),
      word("g_encounterRight", &g_encounterRight, {0, CharacterId::kLastOnBoard}),
      word("g_conversationKind", &g_conversationKind, {0, 5}),
      // Entry 0 is not used; 1-3 count the chapters, one past the last at most.
      words("g_storyProgress", g_storyProgress, 4, {1, 5, 1, 1}),
      word("g_itemToUse", &g_itemToUse, {0, 21}),
      word("g_itemEffectRequest", &g_itemEffectRequest, {0, CardKind::kLast}),
      word("g_backgroundDirty", &g_backgroundDirty, kFlag),
      word("g_diceValue", &g_diceValue, {0, 6}),
      word("g_diceSettled", &g_diceSettled, kFlag),
      word("g_diceRolling", &g_diceRolling, kFlag),
      word("g_walking", &g_walking, kFlag),
      word("g_walkerFrame", &g_walkerFrame, kAny),
      word("g_walkerX", &g_walkerX, kAny),
      word("g_walkerY", &g_walkerY, kAny),
      word("g_walkerSlotX", &g_walkerSlotX, kAny),
      word("g_walkerSlotY", &g_walkerSlotY, kAny),
      word("MS_Walk_Kiss", &MS_Walk_Kiss, {0, 4}),
      word("MS_Play_Next", &MS_Play_Next, kFlag),
      word("g_plainSquarePhase", &g_plainSquarePhase, kPhase),
      word("MS_Play_07", &MS_Play_07, {0, 46}),
      word("g_encounterPhase", &g_encounterPhase, kPhase),
      word("g_placePhase", &g_placePhase, kPhase),
      word("MS_Play_08", &MS_Play_08, {0, CardKind::kLast}),
      word("g_cardPhase", &g_cardPhase, kPhase),
      word("g_landingKind", &g_landingKind, {0, 4}),
      word("g_skipTurnPhase", &g_skipTurnPhase, {0, 2, 2}),
      word("g_rewardPending", &g_rewardPending, kFlag),
      word("g_rewardExperience", &g_rewardExperience, kAny),
      word("g_rewardMoney", &g_rewardMoney, kAny),
      records("ManData", static_cast<int>(kManDataBytes), storeRecords, recordsProblem,
              restoreRecords),
      records("g_boardView", (kViewSlotCount + 1) * kSquareBytes, storeView, viewProblem,
              restoreView),
      records("g_screenSlots", (kViewSlotCount + 1) * kSquareBytes, storeScreenSlots, nullptr,
              nullptr),
      records("g_boardSquares", kSquareRecordCount * kSquareBytes, storeSquares,
              squaresProblem, restoreSquares),
      records("g_boardCamera", static_cast<int>(BoardCamera::kStoredBytes), storeCamera,
              cameraProblem, restoreCamera),
      word("g_charactersPlaced", &g_charactersPlaced, kFlag),
      word("g_examPending", &g_examPending, {0, kTermCount}),
      word("g_examinerBeaten", &g_examinerBeaten, kFlag),
      word("g_scenario", &g_scenario, {1, 6}),
      word("g_roundLimit", &g_roundLimit, {1, INT32_MAX}),
      word("reserved word 2", &g_reservedSaveWord2, kAny),
      word("g_finalExamPassed", &g_finalExamPassed, kFlag),
      word("g_examAnnounced[0]", &g_examAnnounced[0], kFlag),
      word("g_examAnnounced[1]", &g_examAnnounced[1], kFlag),
      word("g_examAnnounced[2]", &g_examAnnounced[2], kFlag),
  };
}

}  // namespace

std::span<const SaveBlock> saveGameBlocks() {
  static const std::vector<SaveBlock> blocks = makeBlocks();
  return blocks;
}


const char* saveGameFileName(int gameMode, int slot) {
  static const char* const kNames[2][3] = {
      {"Data\\1-001.Dat", "Data\\1-002.Dat", "Data\\1-003.Dat"},
      {"Data\\2-001.Dat", "Data\\2-002.Dat", "Data\\2-003.Dat"},
  };
  if (gameMode < 1 || gameMode > 2 || slot < 1 || slot > 3) return nullptr;
  return kNames[gameMode - 1][slot - 1];
}

std::vector<uint8_t> encodeSaveGame() {
  std::vector<uint8_t> bytes(kSaveFileSize, 0);
  size_t offset = 0;
  for (const SaveBlock& b : saveGameBlocks()) {
    uint8_t* out = bytes.data() + offset;
    if (b.words != nullptr) {
      for (int i = 0; i < b.size / 4; ++i) stored::put32(out + 4 * i, b.words[i]);
    } else {
      b.store(out);
    }
    offset += static_cast<size_t>(b.size);
  }
  return bytes;
}

bool saveGameUsable(const uint8_t* bytes, size_t size, std::string* why) {
  if (size != static_cast<size_t>(kSaveFileSize)) {
    if (why) *why = "wrong size";
    return false;
  }
  size_t offset = 0;
  for (const SaveBlock& b : saveGameBlocks()) {
    const uint8_t* in = bytes + offset;
    std::string problem;
    if (b.words != nullptr) {
      for (int i = b.range.firstChecked; i < b.size / 4 && problem.empty(); ++i) {
        const int32_t v = stored::get32(in + 4 * i);
        if (!inRange(v, b.range)) problem = "holds " + std::to_string(v);
      }
    } else if (b.check != nullptr) {
      problem = b.check(in);
    }
    if (!problem.empty()) {
      if (why) *why = std::string(b.name) + ": " + problem;
      return false;
    }
    offset += static_cast<size_t>(b.size);
  }
  return true;
}

void applySaveGame(const uint8_t* bytes) {
  size_t offset = 0;
  for (const SaveBlock& b : saveGameBlocks()) {
    const uint8_t* in = bytes + offset;
    if (b.words != nullptr) {
      for (int i = 0; i < b.size / 4; ++i) b.words[i] = stored::get32(in + 4 * i);
    } else if (b.restore != nullptr) {
      b.restore(in);
    }
    offset += static_cast<size_t>(b.size);
  }
}

int writeSaveGameFile(const char* gamePath) {
  const std::optional<std::string> path = datapath::resolveForWrite(gamePath);
  if (!path) return 0;
  const std::vector<uint8_t> bytes = encodeSaveGame();
  if (const int error = replaceFileSafely(*path, bytes.data(), bytes.size()); error != 0) {
    logLine("save file " + *path + " not written: " + std::strerror(error));
    return 0;
  }
  datapath::clearCache();
  return 1;
}

int readSaveGameFile(const char* gamePath) {
  const std::optional<std::string> path = datapath::resolve(gamePath);
  if (!path) return 0;
  std::string why;
  // One byte more than a save file holds is enough to tell a long file from a right one.
  const auto bytes = datapath::readFile(gamePath, kSaveFileSize + 1);
  if (!bytes) {
    why = "cannot be read";
  } else if (bytes->size() != kSaveFileSize) {
    why = bytes->size() > kSaveFileSize ? "is longer than a save file" : "is shorter than a save file";
  } else if (saveGameUsable(bytes->data(), bytes->size(), &why)) {
    applySaveGame(bytes->data());
    // Who earned a pending notice is not saved: the loaded game's box shows the mover.
    g_rewardCharacter = 0;
    return 1;
  }
  logLine("save file " + *path + " refused: " + why);
  return 0;
}
