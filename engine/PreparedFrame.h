// A sprite frame made ready for one way of drawing it: the pixels that way writes, already in the
// display's pixel layout, as runs of drawn pixels per row. Drawing it is then a copy of each run
// (or a blend, where the frame's opacities ask for one). It is worked out from the file's bytes
// the first time a frame is drawn that way, and gives exactly the pixels that the rules give
// for those bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct SpriteFrame;

// How a frame is drawn, which decides the pixels it writes.
struct PrepareKey {
  // kMask: the frame's bytes are the opacities of a picture seen through it (the maze's layers),
  // drawn every step-th column; the prepared frame holds where they are not 0, and no colours.
  enum class Coding : uint8_t { kRaw, kRunLength, kMask };
  // The indexes that leave the target.
  enum class Skip : uint8_t {
    kNone,             // every pixel is drawn (the picture seen through the maze's mask)
    kIndex255,         // raw keyed, scrolled, run-length keyed
    kIndex0,           // raw frames drawn with their opacities
    kIndexes0And255,   // the board's characters
    kZeroRunsAnd255s,  // the scaled run-length blitter: runs of 0 and single pixels of 255
  };
  Coding coding = Coding::kRaw;
  Skip skip = Skip::kIndex255;
  bool alpha = false;  // the frame's opacities apply (pixels of opacity 0 are not drawn)
  int pixelFormat = 0;
  // Masks only: every step-th column is drawn. Mask row v is drawn from the column
  // columnPhase + ((v + rowShift) mod step) on, each column taking the opacity p columns to its
  // left, p being that row's (v + rowShift) mod step.
  uint8_t step = 0;
  uint8_t rowShift = 0;
  uint8_t columnPhase = 0;

  bool operator==(const PrepareKey&) const = default;
};

// Pixels begin..end-1 of a row, whose colours (and opacities) start at offset.
// In a mask, the run's drawn columns are every step-th from begin; a run that does not blend
// has only opacities of 255 there (and keeps no opacities), one that blends keeps an opacity for
// every column from begin to end, 0 for the columns between the drawn ones.
struct PixelRun {
  uint32_t begin = 0;
  uint32_t end = 0;
  uint32_t offset = 0;
  uint32_t blend = 0;  // 1: the opacities of these pixels are blended (some lie below 255)
};

struct PreparedFrame {
  PrepareKey key;
  int width = 0;
  int height = 0;
  // The runs of row r are runs[rowFirst[r]] .. runs[rowFirst[r + 1] - 1], left to right.
  std::vector<uint32_t> rowFirst;
  std::vector<PixelRun> runs;
  std::vector<uint16_t> colours;  // the drawn pixels, run after run
  std::vector<uint8_t> alpha;     // with key.alpha: their opacities, 1 to 255; a mask's opacities

  // The largest frame worth preparing; bigger ones (which only damaged files have) are drawn
  // straight from their bytes.
  static constexpr uint64_t kMaxPixels = uint64_t{1} << 24;
  static bool worthPreparing(const SpriteFrame& f);
  // The steps a mask is prepared for; sparser ones are drawn straight from its bytes.
  static constexpr int kMaxMaskStep = 8;

  // The smallest rectangle of the frame's columns and rows that holds every pixel it draws (all
  // zero when it draws none): a frame with empty margins writes nothing outside it.
  int drawnLeft = 0;
  int drawnTop = 0;
  int drawnRight = 0;
  int drawnBottom = 0;

  // The memory it holds.
  size_t bytes() const;
  // Whether it draws every pixel of the frame, without opacities: its colours are then the
  // frame's, row after row.
  bool coversEveryPixel() const {
    return !key.alpha && colours.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
  }

  // Null when the frame cannot be drawn that way (a format that is not drawn, a raw frame with
  // too few bytes) or is too large.
  static std::unique_ptr<PreparedFrame> build(const SpriteFrame& f, const PrepareKey& key);
};
