// The save files: three slots per game mode, each a raw copy of the game state in 60 blocks,
// 257,016 bytes of little-endian words and records, without header or checksum.
//
// One table of blocks drives both directions. Saving writes the whole file beside the target
// and renames it over the old one only once every byte is on disk. Loading reads the whole file,
// checks its size and every stored value that the game uses as an index, and only then replaces
// the game state, all blocks at once; a refused file leaves the game as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/DataPath.h"

constexpr int kSaveFileSize = 257016;

// "Data\1-001.Dat" .. "Data\2-003.Dat" for game mode 1-2 and slot 1-3, or null.
const char* saveGameFileName(int gameMode, int slot);

// The range a stored word must lie in to be loaded (every step-th value from lo to hi).
// Words before firstChecked are taken as stored.
struct SaveWordRange {
  int lo = INT32_MIN;
  int hi = INT32_MAX;
  int step = 1;
  int firstChecked = 0;
};

struct SaveBlock {
  const char* name;
  int size;  // bytes in the file
  // A block of 32-bit words: the live words and their range.
  int32_t* words = nullptr;
  SaveWordRange range{};
  // Any other block: its own transfer and check.
  void (*store)(uint8_t* out) = nullptr;
  // What makes the stored block unusable, or "" (null: every value is usable).
  std::string (*check)(const uint8_t* in) = nullptr;
  void (*restore)(const uint8_t* in) = nullptr;  // null: the live value stays
};

// The 60 blocks in file order.
std::span<const SaveBlock> saveGameBlocks();

// The live game state as a save file's bytes.
std::vector<uint8_t> encodeSaveGame();
// Whether bytes are a save file the game can use; names the first faulty block in why.
bool saveGameUsable(const uint8_t* bytes, size_t size, std::string* why = nullptr);
// Replaces the game state with a usable save file's blocks.
void applySaveGame(const uint8_t* bytes);

// Writes the live state into the file of a game path. 1 on success; 0 leaves any old file as
// it was, and stderr says why.
int writeSaveGameFile(const char* gamePath);
// Loads the file of a game path. 1 on success; 0 (missing, wrong size or unusable values)
// leaves the game state as it was, with what happened in *result (missing or unusable) and
// why in *why.
int readSaveGameFile(const char* gamePath, datapath::ReadResult* result = nullptr,
                     std::string* why = nullptr);
