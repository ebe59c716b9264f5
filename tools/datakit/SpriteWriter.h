// Writes sprite files (".Zn" raw frames, ".Zy" run-length frames) and reads them back strictly,
// so that every picture the kit writes is known to be well formed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datakit {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};
using RgbPalette = std::array<Rgb, 256>;

// The two 16-bit forms of a colour stored in every frame.
uint16_t packRgb565(Rgb c);
uint16_t packRgb555(Rgb c);

enum class SpriteKind { kRaw, kRle };

struct SpriteFrameData {
  int width = 0;
  int height = 0;
  int x = 0;  // stored screen position (used by the scrolled blitter)
  int y = 0;
  std::vector<uint8_t> indexes;  // width x height palette indexes, row-major
  std::vector<uint8_t> alpha;    // empty: no alpha plane; otherwise width x height opacities
  RgbPalette palette{};
  // When not empty, written as the frame's pixel bytes in place of the coded indexes (damaged
  // files for tests; the reader check does not apply then).
  std::vector<uint8_t> coded;

  bool operator==(const SpriteFrameData&) const = default;
};

// Run-length codes a picture row by row: runs of one index, at most 63 long, never across a
// row's end; a single pixel of an index up to 0xBF is written as itself.
std::vector<uint8_t> encodeRle(const std::vector<uint8_t>& indexes, int width, int height);

// The whole file. frameCountField, when given, is written in place of the real count.
std::vector<uint8_t> encodeSpriteFile(const std::vector<SpriteFrameData>& frames, SpriteKind kind,
                                      std::optional<uint32_t> frameCountField = std::nullopt);

// Reads a file strictly: every header inside the file, raw pixel bytes exactly width x height,
// run-length streams that fill every row exactly without crossing a row's end, alpha planes of
// width x height, both 16-bit palettes matching the RGB triples, nothing left over. Returns the
// frames, or nothing with the reason in *error.
std::optional<std::vector<SpriteFrameData>> readSpriteFile(const std::vector<uint8_t>& bytes,
                                                           SpriteKind kind,
                                                           std::string* error = nullptr);

// The file-system path of a game path under root: backslashes become folders, the name is
// UTF-8 (a game path given in Big5 is converted).
std::string diskPath(const std::string& root, std::string_view gamePath);

// Encodes, checks the result with the strict reader and writes root/<gamePath>. Returns an error
// message, or an empty string.
std::string writeSpriteFile(const std::string& root, std::string_view gamePath,
                            const std::vector<SpriteFrameData>& frames, SpriteKind kind);

}  // namespace datakit
