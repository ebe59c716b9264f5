// A sprite file in memory: the whole file, with its frames found and checked once when it is
// read, so that no blitter ever walks or trusts the raw headers.
//
// Byte layout (little-endian):
//   file:  0 tag (4, ignored), 4 u32 frameCount, 8 the frames back to back
//   frame: 0x000 tag (4, ignored), 0x004 u32 hasAlpha, 0x008 u32 width, 0x00C u32 height,
//          0x010 u32 pixelBytes, 0x014 i32 x, 0x018 i32 y, 0x01C u32 alphaBytes,
//          0x020 256 RGB triples (ignored), 0x320 256 u16 5-6-5 colours,
//          0x520 256 u16 5-5-5 colours, 0x720 pixelBytes of palette indexes (raw row-major or
//          run-length coded), then alphaBytes of alpha (one byte per pixel, row-major).
//   The next frame starts right after the alpha bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataPath.h"
#include "engine/PreparedFrame.h"
#include "engine/SpriteSet.h"

constexpr size_t kSpriteFileHeaderBytes = 8;
constexpr size_t kSpriteFrameHeaderBytes = 0x720;
// Larger frames are taken for damaged headers: no picture of the game comes near this, and it
// keeps every coordinate sum far from overflowing an int.
constexpr uint32_t kSpriteMaxSide = 1u << 16;
// The most frames a sprite file can hold: every frame has its header, within the size a sprite
// file may have.
constexpr uint32_t kSpriteMaxFrames = static_cast<uint32_t>(
    datapath::maxFileBytes(datapath::FileKind::kSprite) / kSpriteFrameHeaderBytes);

// One frame, as found in the file. pixels and alpha point into the file's bytes.
struct SpriteFrame {
  SpriteFrameInfo info;
  const uint8_t* pixels = nullptr;
  size_t pixelBytes = 0;
  // The alpha plane (width x height bytes), or null when the frame has none.
  const uint8_t* alpha = nullptr;
  // Whether the frame holds width x height raw indexes (what the raw blitters need).
  bool rawUsable = false;
  // Whether its pixel data holds its pixels in one of the two codings: width x height raw
  // indexes, or a run-length stream that produces that many pixels. A frame whose header was
  // damaged (a width or a height that no longer matches the data) holds neither.
  bool whole = false;
  std::array<uint16_t, 256> palette565{};
  std::array<uint16_t, 256> palette555{};

  size_t pixelCount() const { return static_cast<size_t>(info.width) * info.height; }
  // The palette for a pixel format, or null in the formats that are not drawn.
  const uint16_t* palette(int pixelFormat) const;
};

class SpriteFile {
 public:
  // Indexes the frames of a file's bytes. Frames whose header or data do not fit in the file
  // (or whose alpha plane is shorter than its pixels) end the list there; frames whose size
  // does not match their pixel data (not whole) stay in the list. name (UTF-8) is used in debug
  // lines. Returns null, with the reason in *why, when not even frame 1 is usable.
  static std::unique_ptr<SpriteFile> fromBytes(std::vector<uint8_t> bytes, std::string name,
                                               std::string* why = nullptr);

  int frameCount() const { return static_cast<int>(frames_.size()); }
  // Frame n, clamped to 1..frameCount.
  const SpriteFrame& frame(int n) const;
  const std::string& name() const { return name_; }
  // A number no other file read in this run has: tells a file from one read later at the same
  // address.
  uint64_t serial() const { return serial_; }
  // Frames the header promised but the file does not hold.
  uint32_t framesCutOff() const { return framesCutOff_; }
  // What does not fit in the file: the frames cut off and those that are not whole, or "".
  const std::string& faults() const { return faults_; }

  // Writes one debug line naming the file, the first time one of its frames cannot be drawn.
  void reportUndrawable(int frameNumber, const char* why) const;

  // With the frame's shortcuts on, a file taken out of a sprite set is kept for a while (its
  // prepared frames with it), and reading the same bytes under the same name again gives it
  // back instead of indexing and preparing them anew; otherwise fromBytes. The kept files,
  // counted with everything they hold, stay within kKeptBytes: the one taken out longest ago
  // goes first.
  static std::unique_ptr<SpriteFile> fromBytesOrKept(std::vector<uint8_t> bytes, std::string name,
                                                     std::string* why = nullptr);
  static void keep(std::unique_ptr<SpriteFile> file);
  static constexpr size_t kKeptBytes = size_t{5} << 20;
  static constexpr size_t kKeptFiles = 64;
  // What the kept files hold, and how many they are.
  static size_t keptBytes();
  static size_t keptCount();
  // Frees every kept file.
  static void forgetKept();

  // The memory the file holds: its bytes, its frame index and its prepared frames.
  size_t memoryBytes() const;

  // Frame index (0-based) made ready for drawing one way, worked out the first time it is asked
  // for and kept with the file; null when that frame is drawn straight from its bytes.
  const PreparedFrame* prepared(int frameIndex, const PrepareKey& key) const;

 private:
  SpriteFile() = default;

  struct PreparedEntry {
    PrepareKey key;
    std::unique_ptr<PreparedFrame> frame;
  };

  std::vector<uint8_t> bytes_;
  std::vector<SpriteFrame> frames_;
  mutable std::vector<std::vector<PreparedEntry>> prepared_;
  mutable size_t preparedBytes_ = 0;
  std::string name_;
  uint64_t serial_ = 0;
  uint32_t framesCutOff_ = 0;
  std::string faults_;
  mutable bool reported_ = false;
};
