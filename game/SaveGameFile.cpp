#include "game/SaveGameFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>

#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/SpriteFile.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/ItemTable.h"
#include "game/StoredBytes.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

static_assert(datapath::maxFileBytes(datapath::FileKind::kSaveGame) == kSaveFileSize);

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
// a rename. The temporary file is always made new: whatever stands at its name (the leftover of
// a save that was cut off, or a link planted there) is removed first, never written through.
// A slot the player made read-only is left alone, and a replaced slot keeps its permissions.
// Returns 0, or the errno of the step that failed (the old file is then untouched).
int replaceFileSafely(const std::string& path, const uint8_t* data, size_t size) {
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) return EISDIR;
    // The permission bits, not only access(): the owner of every file may write it anyway.
    // access() tells a read-only mount (EROFS) from a file we may not write (EACCES).
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    if (::access(path.c_str(), W_OK) != 0) return errno;
  }
  const std::string temp = path + ".tmp";
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return errno;
  const int fd =
      ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = 0;
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  if (error == 0 && !writeAll(fd, data, size)) error = errno != 0 ? errno : EIO;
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

// ManData: records 0-22. Every field of a character that can play must hold a value the game's
// own rules can give it (the level-up, the exam set-up, the events, places, menus and battles
// that change it); record 0 is blank and never read. Only what nothing reads is taken as it
// stands: the name, the reserved bytes and the item counts (any count is a count).
void storeRecords(uint8_t* out) { stored::writeRecords(ManData, CharacterId::kCount, out); }

bool isExaminer(int id) {
  return id == CharacterId::kExaminerTerm1 || id == CharacterId::kExaminerTerm2 ||
         id == CharacterId::kExaminerTerm3;
}

// The highest value of each field: the level-up raises abilities to 99 and hit points while
// below 999 (by 5-7), the exam set-up makes an examiner from the hero with 2-8 more in each
// ability, 10-39 more hit points and 1-2 more defence, and anger is twice the intelligence.
constexpr int kTopAbility = 99;
constexpr int kExaminerTopAbility = kTopAbility + 8;
constexpr int kTopMaxHp = 998 + 7;
constexpr int kExaminerTopMaxHp = kTopMaxHp + 39;
constexpr int kTopDefence = 99;
constexpr int kExaminerTopDefence = kTopDefence + 2;
constexpr int kTopLevel = 99;
constexpr int kTopTotalExperience = 1'000'000'000;
constexpr int kExperiencePerLevel = 1000;
constexpr int kTopTraining = 20;       // a lesson adds 10, and above 10 turns 10 into a point
constexpr int kTopSquaresToWalk = 6;   // a throw
constexpr int kTopInvisibleRolls = 3;  // the invisibility card
constexpr int kTopStayTurns = 5;       // I_23: the events that keep a character in place
constexpr int kTopPeacefulTurns = 5;   // I_24: the charm and the disguise
constexpr int kTopAutomaticThrows = 3;  // I_25
constexpr int kTopExtraMoves = 3;       // I_26
// A character sheet holds at most this many frames per facing (a sprite file's ceiling).
constexpr int kTopFramesPerFacing = static_cast<int>(kSpriteMaxFrames / Facing::kCount);
// Where a square's anchor can be on the screen: its place in the board picture less the scroll.
constexpr int kTopSquarePixelX = -32 + kTileWidth * (kEvenHalfRowSquares - 1);
constexpr int kTopSquarePixelY = kTileHeight * (kBandCount - 1);
constexpr int kLowScreenX = -32 - kCameraMaxColumn * kTileWidth;
constexpr int kLowScreenY = -16 - kCameraMaxRow * kTileHeight;
// The walker is drawn this far from the anchor of its step, a step's pixel offset added.
constexpr int kWalkerDx = -33;
constexpr int kWalkerDy = -120;
constexpr int kStepDx = kTileWidth / 2;
constexpr int kStepDy = kTileHeight / 2;
// Square tiles run 0-100 on both axes.
constexpr int kTopTile = (kBandCount - 1) + 40;

// The largest bonus byte and armour defence the item table gives (the initial data's 7 among
// the bonuses).
int topWeaponBonus() {
  int top = 7;
  for (int id = ItemId::kFirstWeapon; id <= ItemId::kLastWeapon; ++id) {
    const ItemRecord& i = g_itemTable[id];
    top = std::max({top, int{i.swordBonus}, int{i.fistBonus}, int{i.ninjutsuBonus},
                    int{i.hiddenWeaponBonus}});
  }
  return top;
}

int topArmourDefence() {
  int top = 2;  // an examiner's
  for (int id = ItemId::kFirstArmour; id <= ItemId::kLastArmour; ++id) {
    top = std::max(top, int{g_itemTable[id].defence});
  }
  return top;
}

bool between(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

std::string recordProblem(const CharacterRecord& r, int id) {
  const int topAbility = isExaminer(id) ? kExaminerTopAbility : kTopAbility;
  const int bonus = topWeaponBonus();
  struct Field {
    const char* name;
    int64_t value, lo, hi;
  };
  const Field fields[] = {
      {"id", r.id, id, id},
      {"level", r.level, 1, kTopLevel},
      {"maxHp", r.maxHp, 0, isExaminer(id) ? kExaminerTopMaxHp : kTopMaxHp},
      // A knocked-out fighter keeps 1 or 2 hit points, whatever its maximum.
      {"hp", r.hp, 0, std::max(r.maxHp, 2)},
      {"defence", r.defence, 0, isExaminer(id) ? kExaminerTopDefence : kTopDefence},
      {"armourDefence", r.armourDefence, 0, topArmourDefence()},
      {"totalExperience", r.totalExperience, 0, kTopTotalExperience},
      {"experiencePerLevel", r.experiencePerLevel, kExperiencePerLevel, kExperiencePerLevel},
      {"experience", r.experience, 0, INT32_MAX},
      {"attack", r.attack, 0, topAbility},
      {"intelligence", r.intelligence, 0, topAbility},
      {"strength", r.strength, 0, topAbility},
      {"speed", r.speed, 0, topAbility},
      {"attackTraining", r.attackTraining, 0, kTopTraining},
      {"intelligenceTraining", r.intelligenceTraining, 0, kTopTraining},
      {"strengthTraining", r.strengthTraining, 0, kTopTraining},
      {"speedTraining", r.speedTraining, 0, kTopTraining},
      {"swordBonus", r.swordBonus, 0, bonus},
      {"fistBonus", r.fistBonus, 0, bonus},
      {"ninjutsuBonus", r.ninjutsuBonus, 0, bonus},
      {"hiddenWeaponBonus", r.hiddenWeaponBonus, 0, bonus},
      {"weaponId", r.weaponId, 0, ItemId::kLastWeapon},
      {"maxAnger", r.maxAnger, 0, 2 * topAbility},
      {"anger", r.anger, 0, std::max(r.maxAnger, 0)},
      {"weaponKind", r.weaponKind, WeaponKind::kSword, WeaponKind::kNinjutsu},
      {"money", r.money, 0, INT32_MAX},
      {"S_00", r.S_00, 0, 1},
      // S_01 is 0 for a character the board never animated: no sheet is loaded for it.
      {"S_01", r.S_01, 0, kAnimStateCount},
      {"S_02", r.S_02, 0, Facing::kCount - 1},
      {"S_03", r.S_03, 0, kTopSquaresToWalk},
      {"S_04", r.S_04, 0, kTopFramesPerFacing},
      {"S_05", r.S_05, 1, kTopFramesPerFacing},
      {"stepScreenX", r.stepScreenX, kLowScreenX, kTopSquarePixelX},
      {"stepScreenY", r.stepScreenY, kLowScreenY, kTopSquarePixelY},
      {"tileX", r.tileX, 0, kTopTile},
      {"tileY", r.tileY, 0, kTopTile},
      {"stepSquare", r.stepSquare, 0, kSquareCount},
      {"stepWindowSlot", r.stepWindowSlot, 0, kViewSlotCount},
      {"stepInProgress", r.stepInProgress, 0, 1},
      {"keepWalkAnimation", r.keepWalkAnimation, 0, 1},
      {"invisibleRolls", r.invisibleRolls, 0, kTopInvisibleRolls},
      {"fixedDiceValue", r.fixedDiceValue, 0, 6},
      {"I_23", r.I_23, 0, kTopStayTurns},
      {"I_24", r.I_24, 0, kTopPeacefulTurns},
      {"I_25", r.I_25, 0, kTopAutomaticThrows},
      {"I_26", r.I_26, 0, kTopExtraMoves},
  };
  for (const Field& f : fields) {
    if (!between(f.value, f.lo, f.hi)) return std::string(f.name) + " " + std::to_string(f.value);
  }
  if (r.armourId != 0 && !between(r.armourId, ItemId::kFirstArmour, ItemId::kLastArmour)) {
    return "armourId " + std::to_string(r.armourId);
  }
  for (uint8_t level : r.specialMoveLevel) {
    if (!between(level, 0, 6)) return "specialMoveLevel " + std::to_string(level);
  }
  // A learned move holds its style's number, in that style's six entries.
  for (int i = 0; i < kSpecialMoveCount; ++i) {
    const int32_t v = r.specialMoves[i];
    if (v != 0 && v != i / 6 + 1) {
      return "specialMoves[" + std::to_string(i) + "] " + std::to_string(v);
    }
  }
  return "";
}

std::string recordsProblem(const uint8_t* in) {
  for (int id = 1; id < CharacterId::kCount; ++id) {
    CharacterRecord r;
    stored::readRecord(r, in + static_cast<size_t>(id) * CharacterRecord::kStoredBytes);
    const std::string field = recordProblem(r, id);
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
    if (!between(s.index, 0, kSquareCount) || !between(s.place, 0, PlaceKind::kLast) ||
        !between(s.card, 0, CardKind::kLast) || !between(s.occupant, 0, CharacterId::kLastOnBoard)) {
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
  // The camera aims only at whole tiles inside these limits, and steps by whole tiles.
  const bool ok = between(c.scrollColumn, 0, kCameraMaxColumn) &&
                  between(c.scrollRow, 0, kCameraMaxRow) &&
                  between(c.targetColumn, 0, kCameraMaxColumn) &&
                  between(c.targetRow, 0, kCameraMaxRow) &&
                  c.scrollX == c.scrollColumn * kTileWidth &&
                  c.scrollY == c.scrollRow * kTileHeight &&
                  between(c.targetX, 0, kCameraMaxColumn * kTileWidth) &&
                  between(c.targetY, 0, kCameraMaxRow * kTileHeight);
  if (!ok) return "scroll position";
  // The picture's size as it was measured (a sprite frame's), and the limits taken from it.
  const bool measured = between(c.pictureWidth, 0, kSpriteMaxSide) &&
                        between(c.pictureHeight, 0, kSpriteMaxSide) &&
                        between(c.maxScrollColumn, -g_screenWidth / kTileWidth,
                                static_cast<int64_t>(kSpriteMaxSide) / kTileWidth) &&
                        between(c.maxScrollRow, -g_screenHeight / kTileHeight,
                                static_cast<int64_t>(kSpriteMaxSide) / kTileHeight);
  return measured ? "" : "picture size";
}

void restoreCamera(const uint8_t* in) { stored::readRecord(g_boardCamera, in); }

// The dice and walking periods are a table of the game, never changed.
std::string stepPeriodsProblem(const uint8_t* in) {
  for (int i = 0; i < 4; ++i) {
    if (stored::get32(in + 4 * i) != kStepPeriodsMs[i]) return "not the game's table";
  }
  return "";
}

// Entry 0 is not used; term 1 counts on to 6 for its opening, terms 2 and 3 only start.
std::string termStartProblem(const uint8_t* in) {
  const int32_t tops[4] = {0, 6, 1, 1};
  for (int i = 0; i < 4; ++i) {
    if (!between(stored::get32(in + 4 * i), 0, tops[i])) return "entry " + std::to_string(i);
  }
  return "";
}

SaveBlock words(const char* name, int32_t* w, int count, SaveWordRange range) {
  SaveBlock b{name, 4 * count};
  b.words = w;
  b.range = range;
  return b;
}

SaveBlock word(const char* name, int32_t* w, SaveWordRange range) {
  return words(name, w, 1, range);
}

// Words whose values depend on each other: checked as a whole.
SaveBlock checkedWords(const char* name, int32_t* w, int count,
                       std::string (*check)(const uint8_t* in)) {
  SaveBlock b = words(name, w, count, kAny);
  b.check = check;
  return b;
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
      // Rounds count from 1; the term's end brings them back to 1 (see acrossBlocksProblem).
      word("g_roundCounter", &g_roundCounter, {1, INT32_MAX}),
      words("g_turnOrder", g_turnOrder, kTurnSlotCount, {1, CharacterId::kLastOnBoard}),
      word("reserved word 1", &g_reservedSaveWord1, kAny),
      word("g_turnSlot", &g_turnSlot, {0, kTurnSlotCount - 1}),
      word("g_lastTurnSlot", &g_lastTurnSlot, {kTurnSlotCount - 1, kTurnSlotCount - 1}),
      checkedWords("g_stepPeriodMs", g_stepPeriodMs, 4, stepPeriodsProblem),
      checkedWords("g_termStartState", g_termStartState, 4, termStartProblem),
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
      // How the walker is drawn: a frame of its sheet, near the anchor of its step.
      word("g_walkerFrame", &g_walkerFrame, {0, Facing::kCount * kTopFramesPerFacing}),
      word("g_walkerX", &g_walkerX,
           {kLowScreenX + kWalkerDx - kStepDx, kTopSquarePixelX + kWalkerDx + kStepDx}),
      word("g_walkerY", &g_walkerY,
           {kLowScreenY + kWalkerDy - kStepDy, kTopSquarePixelY + kWalkerDy + kStepDy}),
      word("g_walkerSlotX", &g_walkerSlotX, {kLowScreenX, kTopSquarePixelX}),
      word("g_walkerSlotY", &g_walkerSlotY, {kLowScreenY, kTopSquarePixelY}),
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
      // 5 rounds for a meeting, 100 for an exam, and nothing else.
      word("g_roundLimit", &g_roundLimit,
           {kMeetingRoundLimit, kExamRoundLimit, kExamRoundLimit - kMeetingRoundLimit}),
      word("reserved word 2", &g_reservedSaveWord2, kAny),
      word("g_finalExamPassed", &g_finalExamPassed, kFlag),
      word("g_examAnnounced[0]", &g_examAnnounced[0], kFlag),
      word("g_examAnnounced[1]", &g_examAnnounced[1], kFlag),
      word("g_examAnnounced[2]", &g_examAnnounced[2], kFlag),
  };
}

// Where a block of the table lies in the file, and its word there.
size_t blockOffset(const std::string& name);
int32_t storedWord(const uint8_t* file, const std::string& name, int index = 0) {
  return stored::get32(file + blockOffset(name) + 4 * static_cast<size_t>(index));
}

// What one block cannot tell alone: the rounds against the term's end, and the turn order
// against the characters standing on the board.
std::string acrossBlocksProblem(const uint8_t* file) {
  const int32_t mode = storedWord(file, "gameMode");
  const int32_t term = storedWord(file, "term");
  const int32_t rounds = storedWord(file, "g_roundCounter");
  // A free term ends at 500 rounds; a story term announces its exam at 200, and only after
  // that do its rounds count on until the exam is fought.
  if (mode == kFreeMode && rounds > kFreeTermRounds) {
    return "g_roundCounter: " + std::to_string(rounds) + " rounds in a free term";
  }
  const std::string announced = "g_examAnnounced[" + std::to_string(term - 1) + "]";
  if (mode == kStoryMode && rounds > kStoryTermRounds && storedWord(file, announced) == 0) {
    return "g_roundCounter: " + std::to_string(rounds) + " rounds before the exam";
  }

  // Before the characters are placed the board places them itself, on a fresh map.
  if (storedWord(file, "g_charactersPlaced") == 0) return "";
  bool inOrder[CharacterId::kLastOnBoard + 1] = {};
  for (int slot = 0; slot < kTurnSlotCount; ++slot) {
    const int32_t c = storedWord(file, "g_turnOrder", slot);
    if (inOrder[c]) return "g_turnOrder: character " + std::to_string(c) + " has two turns";
    inOrder[c] = true;
  }
  // Everyone with a turn stands on exactly one square, but a walker between two squares, and
  // nobody else stands on the board.
  int squaresOf[CharacterId::kLastOnBoard + 1] = {};
  const size_t squares = blockOffset("g_boardSquares");
  for (int n = 1; n <= kSquareCount; ++n) {
    const int c = file[squares + static_cast<size_t>(n) * BoardSquare::kStoredBytes +
                       offsetof(BoardSquare, occupant)];
    if (c == 0) continue;
    if (!inOrder[c]) {
      return "g_boardSquares: character " + std::to_string(c) + " stands there without a turn";
    }
    ++squaresOf[c];
  }
  const size_t records = blockOffset("ManData");
  for (int c = 1; c <= CharacterId::kLastOnBoard; ++c) {
    if (!inOrder[c] || squaresOf[c] == 1) continue;
    const int32_t stepping =
        stored::get32(file + records + static_cast<size_t>(c) * CharacterRecord::kStoredBytes +
                      offsetof(CharacterRecord, stepInProgress));
    if (squaresOf[c] > 1 || stepping == 0) {
      return "g_boardSquares: character " + std::to_string(c) + " stands on " +
             std::to_string(squaresOf[c]) + " squares";
    }
  }
  return "";
}

}  // namespace

std::span<const SaveBlock> saveGameBlocks() {
  static const std::vector<SaveBlock> blocks = makeBlocks();
  return blocks;
}


namespace {

size_t blockOffset(const std::string& name) {
  size_t offset = 0;
  for (const SaveBlock& b : saveGameBlocks()) {
    if (name == b.name) return offset;
    offset += static_cast<size_t>(b.size);
  }
  return 0;  // never: only the table's own names are asked for
}

}  // namespace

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
    if (why) {
      *why = std::to_string(size) + " bytes, where a save file holds " +
             std::to_string(kSaveFileSize);
    }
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
    }
    if (problem.empty() && b.check != nullptr) problem = b.check(in);
    if (!problem.empty()) {
      if (why) *why = std::string(b.name) + ": " + problem;
      return false;
    }
    offset += static_cast<size_t>(b.size);
  }
  const std::string problem = acrossBlocksProblem(bytes);
  if (!problem.empty()) {
    if (why) *why = problem;
    return false;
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
    platform::reportProblem("save file " + *path + " not written: " + std::strerror(error));
    return 0;
  }
  datapath::clearCache();
  return 1;
}

int readSaveGameFile(const char* gamePath, datapath::ReadResult* result, std::string* reason) {
  std::string why;
  // Of several files that differ only in case, the first that can be used is loaded.
  const datapath::ReadResult r = datapath::readFirstUsable(
      gamePath, datapath::FileKind::kSaveGame,
      [](std::vector<uint8_t>& bytes) {
        std::string problem;
        if (!saveGameUsable(bytes.data(), bytes.size(), &problem)) return problem;
        applySaveGame(bytes.data());
        // Who earned a pending notice is not saved: the loaded game's box shows the mover.
        g_rewardCharacter = 0;
        return std::string();
      },
      &why);
  if (r == datapath::ReadResult::kUnusable) {
    logLine("save file " + std::string(gamePath) + " refused: " + why);
  }
  if (result != nullptr) *result = r;
  if (reason != nullptr) *reason = r == datapath::ReadResult::kRead ? std::string() : why;
  return r == datapath::ReadResult::kRead ? 1 : 0;
}
