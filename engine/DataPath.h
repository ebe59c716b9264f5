// Game paths ("Data\02-001\A-001.Zn", Big5 bytes, Windows case) resolved to files under the
// working directory: case-insensitively, with Big5 names stored either as Big5 bytes or as
// UTF-8. Paths that would leave the working directory are refused. Every data file the game
// reads comes through readFirstUsable (or readFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datapath {

// Splits on '\' and '/' outside Big5 characters (a Big5 trail byte may be 0x5C). Returns
// nothing for a path that is absolute, names a drive, or has an empty, "." or ".." component.
std::optional<std::vector<std::string>> splitComponents(std::string_view gamePath);

// Every file or folder a game path may name, in the order they are tried: at each step down
// the path an entry of exactly that name first, then the others that match it without regard
// to case or encoding, in name order. Folders along the way must be folders.
std::vector<std::string> resolveAll(std::string_view gamePath);

// The file-system path of an existing file or folder (the first of resolveAll), or nothing.
std::optional<std::string> resolve(std::string_view gamePath);

// The file-system path to write a file at: its folder must exist; an existing file of that name
// (in any case or encoding) is reused, otherwise the name is given in UTF-8.
std::optional<std::string> resolveForWrite(std::string_view gamePath);

// The kinds of file the game reads, each with the most bytes a file of its kind may hold: a
// board map and a save file have exact sizes, the others a ceiling no real file comes near. A
// larger file is refused without being read.
enum class FileKind : uint8_t { kSprite, kFont, kSound, kQuiz, kBoardMap, kSaveGame };

constexpr uint64_t maxFileBytes(FileKind kind) {
  switch (kind) {
    case FileKind::kSprite: return uint64_t{64} << 20;
    case FileKind::kFont: return uint64_t{4} << 20;
    case FileKind::kSound: return uint64_t{64} << 20;
    case FileKind::kQuiz: return uint64_t{1} << 20;
    case FileKind::kBoardMap: return 308588;
    case FileKind::kSaveGame: return 257016;
  }
  return 0;
}

enum class ReadResult : uint8_t {
  kRead,      // a file was read and taken
  kMissing,   // no file of that name
  kUnusable,  // files of that name exist, but none could be read or none was taken
};

// Given the bytes of one file, takes them (and may move them away) and returns "", or returns
// why they are unusable.
using FileTaker = std::function<std::string(std::vector<uint8_t>& bytes)>;

// Reads the files a game path names (resolveAll), in turn, until take accepts one. Only
// regular files are opened, never blocking on anything else, and only within the kind's size.
// On failure *why names every file tried and what was wrong with it.
ReadResult readFirstUsable(std::string_view gamePath, FileKind kind, const FileTaker& take,
                           std::string* why = nullptr);

// The bytes of the first file of a game path that can be read, whatever they hold. Nothing,
// with the reason in *why, when none can.
std::optional<std::vector<uint8_t>> readFile(std::string_view gamePath, FileKind kind,
                                             std::string* why = nullptr);

// Forgets the cached folder listings (after files were created or removed behind our back).
void clearCache();

}  // namespace datapath
