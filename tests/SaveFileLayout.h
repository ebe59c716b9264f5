// The save file's layout as the tests write it by hand: offsets typed in from the file's table
// (not taken from the game's own block table), and the little-endian words at them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace savefile {

using Bytes = std::vector<uint8_t>;

constexpr size_t kFileSize = 257016;

// Offsets of the file, from its table.
constexpr size_t kManDataAt = 256;
constexpr size_t kRecordBytes = 416;
constexpr size_t kViewAt = 9824;
constexpr size_t kScreenSlotsAt = 24652;
constexpr size_t kSquaresAt = 39480;
constexpr size_t kSquareBytes = 44;
constexpr size_t kCameraAt = 256928;

inline size_t recordAt(int id, size_t field) { return kManDataAt + id * kRecordBytes + field; }
inline size_t squareAt(int n, size_t field) { return kSquaresAt + n * kSquareBytes + field; }
inline size_t viewAt(int slot, size_t field) { return kViewAt + slot * kSquareBytes + field; }

inline void put32(Bytes& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
inline int32_t get32(const Bytes& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

// Offsets within a character record and a square.
constexpr size_t kMaxHpAt = 28;
constexpr size_t kMaxAngerAt = 72;
constexpr size_t kS03At = 104;
constexpr size_t kS05At = 112;
constexpr size_t kSpecialMovesAt = 320;
constexpr size_t kOccupantAt = 34;
// Offsets of words of the file.
constexpr size_t kRoundCounterAt = 40;
constexpr size_t kStepPeriodsAt = 88;

inline Bytes readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void writeFile(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace savefile
