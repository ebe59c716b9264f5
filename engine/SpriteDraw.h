// What the blitters share: the target surface of a draw, the frame and palette they draw, and the
// run-length decoder. Used by the sprite set's blitters, their reference loops and the frames
// prepared for drawing; nothing outside the engine's sprite code needs it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/SpriteFile.h"

// The locked surface a blitter draws into: 640 x 480 pixels, pitch in pixels.
struct DrawTarget {
  uint16_t* pixels = nullptr;
  size_t pitch = 0;
  bool rgb565 = true;  // otherwise 5-5-5 (nothing is drawn in the other formats)
  uint16_t* row(int64_t y) const { return pixels + static_cast<size_t>(y) * pitch; }
};

// A blitter's target, its frame (clamped) and the frame's palette in the display's format.
struct FrameDraw {
  DrawTarget t;
  const SpriteFile* image = nullptr;
  int frameIndex = 0;  // 0-based, clamped
  const SpriteFrame* f = nullptr;
  const uint16_t* pal = nullptr;
  int pixelFormat = 0;
  // Alpha mode with a frame that has an alpha plane (otherwise drawing is keyed).
  bool blends(int mode) const { return mode == kSpriteAlpha && f->alpha != nullptr; }
};

// Nothing when the blitter cannot draw: no surface locked, a format that is not drawn, no image,
// or (for the raw blitters) a frame with fewer pixel bytes than pixels, which is reported once.
std::optional<FrameDraw> beginSpriteDraw(uint16_t* pixels, const SpriteFile* image, int frame,
                                         bool raw);

// Which run-length pixels leave the target whatever the mode.
enum class RleKey : uint8_t {
  k255,       // runs and single pixels of index 255
  k0And255,   // also every pixel of index 0 (the board's characters)
  kZeroRuns,  // runs of index 0 and single pixels of 255 (the scaled blitter)
};

inline bool rleTransparent(RleKey key, uint8_t idx, bool single) {
  switch (key) {
    case RleKey::k255:
      return idx == 255;
    case RleKey::k0And255:
      return idx == 0 || idx == 255;
    case RleKey::kZeroRuns:
      return single ? idx == 255 : idx == 0;
  }
  return false;
}

// Walks a run-length stream in raster order and hands out pieces of runs that stay on one row:
// piece(row, column, count, index, single). Stops at the end of the stream, once the frame's
// pixels are all produced, or when piece returns false. A run that passes the end of a row goes
// on at the start of the next one.
template <class Piece>
void decodeRle(const SpriteFrame& f, Piece piece) {
  const uint8_t* s = f.pixels;
  const size_t len = f.pixelBytes;
  const size_t w = static_cast<size_t>(f.info.width);
  const size_t total = f.pixelCount();
  if (total == 0) return;
  size_t pos = 0, produced = 0, row = 0, col = 0;
  while (pos < len && produced < total) {
    const uint8_t b = s[pos++];
    size_t n = 1;
    uint8_t idx = b;
    const bool single = b <= 0xBF;
    if (!single) {
      if (pos >= len) break;
      n = b - 0xC0u;
      idx = s[pos++];
    }
    n = std::min(n, total - produced);
    produced += n;
    while (n > 0) {
      const size_t count = std::min(n, w - col);
      if (!piece(static_cast<int64_t>(row), static_cast<int64_t>(col), static_cast<int64_t>(count),
                 idx, single)) {
        return;
      }
      col += count;
      n -= count;
      if (col == w) {
        col = 0;
        ++row;
      }
    }
  }
}
