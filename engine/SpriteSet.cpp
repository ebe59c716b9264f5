#include "engine/SpriteSet.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/ErrorBox.h"
#include "engine/SpriteFile.h"
#include "platform/Host.h"

namespace {

bool validSlot(int slot) {
  assert(slot >= 0 && slot < kSpriteSlotCount);
  return slot >= 0 && slot < kSpriteSlotCount;
}

// Channel blending of one palette colour over the target pixel with opacity 1..254: each
// channel moves by ((source - target) * a) >> 8, the shift flooring negative differences.
struct Blender {
  int redShift;
  int greenMask;

  uint16_t blend(uint16_t target, uint16_t source, int a) const {
    const int dr = target >> redShift, dg = (target >> 5) & greenMask, db = target & 31;
    const int sr = source >> redShift, sg = (source >> 5) & greenMask, sb = source & 31;
    const int r = dr + (((sr - dr) * a) >> 8);
    const int g = dg + (((sg - dg) * a) >> 8);
    const int b = db + (((sb - db) * a) >> 8);
    return static_cast<uint16_t>((r << redShift) | (g << 5) | b);
  }

  void put(uint16_t& target, uint16_t colour, int a) const {
    if (a == 255) {
      target = colour;
    } else if (a != 0) {
      target = blend(target, colour, a);
    }
  }
};

// What every blitter needs before it draws: the frame, its palette, the target rows.
struct DrawTarget {
  uint16_t* pixels = nullptr;
  size_t pitch = 0;  // in pixels
  Blender blender{};
  uint16_t* row(int64_t y) const { return pixels + static_cast<size_t>(y) * pitch; }
};

bool openTarget(uint16_t* pixels, DrawTarget& t) {
  assert(pixels != nullptr && "a sprite is drawn with no surface locked");
  if (pixels == nullptr || g_lockedPitch < g_screenWidth * 2) return false;
  t.pixels = pixels;
  t.pitch = static_cast<size_t>(g_lockedPitch) / 2;
  if (g_display.pixelFormat == kPixelFormatRgb555) {
    t.blender = Blender{10, 31};
  } else if (g_display.pixelFormat == kPixelFormatRgb565) {
    t.blender = Blender{11, 63};
  } else {
    return false;  // nothing is drawn in the other formats
  }
  return true;
}

// A blitter's target, its frame (clamped) and the frame's palette in the display's format.
struct FrameDraw {
  DrawTarget t;
  const SpriteFrame* f = nullptr;
  const uint16_t* pal = nullptr;
  // Alpha mode with a frame that has an alpha plane (otherwise drawing is keyed).
  bool blends(int mode) const { return mode == kSpriteAlpha && f->alpha != nullptr; }
};

// Nothing when the blitter cannot draw: no surface locked, a format that is not drawn, no
// image, or (for the raw blitters) a frame with fewer pixel bytes than pixels.
std::optional<FrameDraw> beginDraw(uint16_t* pixels, const SpriteFile* image, int frame, bool raw) {
  FrameDraw d;
  if (!openTarget(pixels, d.t) || image == nullptr) return std::nullopt;
  d.f = &image->frame(frame);
  if (raw && !d.f->rawUsable) {
    image->reportUndrawable(std::clamp(frame, 1, image->frameCount()),
                            "fewer pixel bytes than pixels");
    return std::nullopt;
  }
  d.pal = d.f->palette(g_display.pixelFormat);
  return d;
}

// How a raw blitter treats its pixels.
struct RawRule {
  bool useAlpha;  // the alpha plane decides (alpha mode and a frame that has one)
  int alphaSkip;  // with alpha: this index leaves the target too
  int step;       // with alpha: only every step-th column, from (row mod step)
};

// Draws the frame's pixels (left + i, top + j), 0 <= i < w, 0 <= j < h, at screen (x + i, y + j):
// only those whose source lies in the frame and whose target lies on the screen.
void blitRaw(const FrameDraw& d, const RawRule& rule, int64_t left, int64_t top, int64_t w,
             int64_t h, int64_t x, int64_t y) {
  const SpriteFrame& f = *d.f;
  const uint16_t* pal = d.pal;
  const DrawTarget& t = d.t;
  const int64_t fw = f.info.width, fh = f.info.height;
  const int64_t i0 = std::max({int64_t{0}, -left, -x});
  const int64_t i1 = std::min({w, fw - left, int64_t{g_screenWidth} - x});
  const int64_t j0 = std::max({int64_t{0}, -top, -y});
  const int64_t j1 = std::min({h, fh - top, int64_t{g_screenHeight} - y});
  if (i0 >= i1 || j0 >= j1) return;
  for (int64_t j = j0; j < j1; ++j) {
    // Indexes are formed in 64 bits first: left, x and the row start may be negative on their
    // own, only their sums with i are not.
    const int64_t srcRow = (top + j) * fw + left;
    uint16_t* dst = t.row(y + j);
    if (!rule.useAlpha) {
      for (int64_t i = i0; i < i1; ++i) {
        const uint8_t idx = f.pixels[srcRow + i];
        if (idx != 255) dst[x + i] = pal[idx];
      }
      continue;
    }
    int64_t i = i0;
    if (rule.step > 1) {
      const int64_t first = j % rule.step;
      if (i < first) {
        i = first;
      } else {
        i += (rule.step - (i - first) % rule.step) % rule.step;
      }
    }
    for (; i < i1; i += rule.step) {
      const uint8_t idx = f.pixels[srcRow + i];
      if (idx == rule.alphaSkip) continue;
      t.blender.put(dst[x + i], pal[idx], f.alpha[srcRow + i]);
    }
  }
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

// Which run-length pixels leave the target whatever the mode.
enum class RleKey { k255, k0And255, kZeroRuns };

bool rleTransparent(RleKey key, uint8_t idx, bool single) {
  switch (key) {
    case RleKey::k255:
      return idx == 255;
    case RleKey::k0And255:
      return idx == 0 || idx == 255;
    case RleKey::kZeroRuns:
      return idx == 0 && !single;
  }
  return false;
}

// The run-length blitters: each frame pixel becomes a block of scaleX x scaleY screen pixels at
// (x + column * scaleX, y + row * scaleY); alpha comes from the pixel's place in the picture.
void blitRle(const FrameDraw& d, int mode, RleKey key, int scaleX, int scaleY, int64_t x,
             int64_t y) {
  const SpriteFrame& f = *d.f;
  const uint16_t* pal = d.pal;
  const DrawTarget& t = d.t;
  const uint8_t* alpha = mode == kSpriteAlpha ? f.alpha : nullptr;
  const int64_t w = f.info.width;
  decodeRle(f, [&](int64_t row, int64_t col, int64_t count, uint8_t idx, bool single) {
    const int64_t top = y + row * scaleY;
    if (top >= g_screenHeight) return false;  // rows only go down from here
    if (rleTransparent(key, idx, single) || top + scaleY <= 0) return true;
    // Screen columns of the piece, cut to the screen.
    const int64_t left = x + col * scaleX;
    const int64_t sx0 = std::max<int64_t>(left, 0);
    const int64_t sx1 = std::min<int64_t>(left + count * scaleX, g_screenWidth);
    if (sx0 >= sx1) return true;
    const uint16_t colour = pal[idx];
    for (int64_t sy = std::max<int64_t>(top, 0); sy < top + scaleY && sy < g_screenHeight; ++sy) {
      uint16_t* dst = t.row(sy);
      if (alpha == nullptr) {
        std::fill(dst + sx0, dst + sx1, colour);
        continue;
      }
      const uint8_t* a = alpha + row * w + col;
      for (int64_t sx = sx0; sx < sx1; ++sx) {
        t.blender.put(dst[sx], colour, a[(sx - left) / scaleX]);
      }
    }
    return true;
  });
}

void drawRleWith(RleKey key, int frame, int x, int y, int mode, int scale, const SpriteFile* image,
                 uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginDraw(pixels, image, frame, false);
  if (!d) return;
  const int scaleX = (scale & kScaleDoubleWidth) != 0 ? 2 : 1;
  const int scaleY = (scale & kScaleDoubleHeight) != 0 ? 2 : 1;
  blitRle(*d, mode, key, scaleX, scaleY, x, y);
}

}  // namespace

SpriteSet::SpriteSet() = default;
SpriteSet::~SpriteSet() = default;

void SpriteSet::load(int slot, const char* path) {
  if (!validSlot(slot) || path == nullptr) return;
  slots[slot].image.reset();
  // A file that holds nothing at all (no bytes, or nothing but zeros: an empty board picture
  // would give a black board) is as good as a missing one: the file box names it and the
  // program ends. One whose contents do not fit together, not even its first frame, is drawn
  // as nothing, as the game draws whatever a damaged file holds; the debug output and stderr
  // name it.
  std::unique_ptr<SpriteFile> file;
  bool damaged = false;
  std::string why;
  const datapath::ReadResult r = datapath::readFirstUsable(
      path, datapath::FileKind::kSprite,
      [&](std::vector<uint8_t>& bytes) {
        if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) {
          return std::string(bytes.empty() ? "empty" : "nothing but zeros");
        }
        damaged = true;
        std::string problem;
        file = SpriteFile::fromBytes(std::move(bytes), big5::toUtf8(path), &problem);
        return file != nullptr ? std::string() : problem;
      },
      &why);
  if (r != datapath::ReadResult::kRead) {
    const std::string line = "Sprite file " + big5::toUtf8(path) + " is unusable: " + why + ".";
    if (!damaged) {
      if (platform::hasHost()) platform::host().debugLog(line);
      g_errorBox.fileOpenError(path);
    }
    platform::reportProblem(line);
  }
  slots[slot].image = std::move(file);
}

void SpriteSet::unload(int slot) {
  if (validSlot(slot)) slots[slot].image.reset();
}

void SpriteSet::unloadAll() {
  for (SpriteSlot& s : slots) s.image.reset();
}

const SpriteFile* SpriteSet::image(int slot) const {
  return validSlot(slot) ? slots[slot].image.get() : nullptr;
}

int SpriteSet::frameCount(const SpriteFile* image) {
  return image != nullptr ? image->frameCount() : 0;
}

const SpriteFrameInfo* SpriteSet::frameInfo(const SpriteFile* image, int frame) {
  return image != nullptr ? &image->frame(frame).info : nullptr;
}

void SpriteSet::draw(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginDraw(pixels, image, frame, true);
  if (!d) return;
  blitRaw(*d, RawRule{d->blends(mode), 0, 1}, 0, 0, d->f->info.width, d->f->info.height, x, y);
}

void SpriteSet::drawPart(int frame, int x, int y, int mode, int left, int top, int width,
                         int height, const SpriteFile* image, uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginDraw(pixels, image, frame, true);
  if (!d) return;
  blitRaw(*d, RawRule{d->blends(mode), 0, 1}, left, top, width, height, x, y);
}

void SpriteSet::drawScrolled(int frame, int srcX, int srcY, int mode, int step,
                             const SpriteFile* image, uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginDraw(pixels, image, frame, true);
  if (!d) return;
  const SpriteFrameInfo& info = d->f->info;
  blitRaw(*d, RawRule{d->blends(mode), 255, std::max(step, 1)}, srcX, srcY,
          std::min(info.width, g_screenWidth), std::min(info.height, g_screenHeight), info.x,
          info.y);
}

void SpriteSet::drawThroughMask(int frame, int srcX, int srcY, int step, const SpriteFile* image,
                                int maskFrame, int maskX, int maskY, const SpriteFile* maskImage,
                                uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginDraw(pixels, image, frame, true);
  const std::optional<FrameDraw> md = beginDraw(pixels, maskImage, maskFrame, true);
  if (!d || !md) return;
  const SpriteFrame* f = d->f;
  const SpriteFrame* m = md->f;
  const uint16_t* pal = d->pal;
  const DrawTarget& t = d->t;
  step = std::max(step, 1);
  const int64_t fw = f->info.width, fh = f->info.height;
  const int64_t mw = m->info.width, mh = m->info.height;
  // Screen rows and columns that the mask covers.
  const int64_t r0 = std::max<int64_t>(0, int64_t{maskY} - srcY);
  const int64_t r1 = std::min<int64_t>(g_screenHeight, int64_t{maskY} + mh - srcY);
  const int64_t c0 = std::max<int64_t>(0, int64_t{maskX} - srcX);
  const int64_t c1 = std::min<int64_t>(g_screenWidth, int64_t{maskX} + mw - srcX);
  // The opacities of a row are read from the mask column under the range's first column, k
  // steps along for the k-th pixel drawn (not from under the pixel itself).
  const int64_t maskCol0 = std::max<int64_t>(int64_t{srcX} - maskX, 0);
  for (int64_t r = r0; r < r1; ++r) {
    const int64_t fy = srcY + r;
    if (fy < 0 || fy >= fh) continue;
    const uint8_t* maskRow = m->pixels + static_cast<size_t>((fy - maskY) * mw);
    const uint8_t* src = f->pixels + static_cast<size_t>(fy * fw);
    uint16_t* dst = t.row(r);
    int64_t k = 0;
    for (int64_t c = c0 + r % step; c < c1; c += step, ++k) {
      const int64_t maskCol = maskCol0 + k * step;
      const int64_t fx = srcX + c;
      if (maskCol >= mw || fx < 0 || fx >= fw) continue;
      t.blender.put(dst[c], pal[src[fx]], maskRow[maskCol]);
    }
  }
}

void SpriteSet::drawRle(int frame, int x, int y, int mode, const SpriteFile* image,
                        uint16_t* pixels) {
  drawRleWith(RleKey::k255, frame, x, y, mode, kScaleNone, image, pixels);
}

void SpriteSet::drawRleZeroKey(int frame, int x, int y, int mode, const SpriteFile* image,
                               uint16_t* pixels) {
  drawRleWith(RleKey::k0And255, frame, x, y, mode, kScaleNone, image, pixels);
}

void SpriteSet::drawRleScaled(int frame, int x, int y, int mode, int scale, const SpriteFile* image,
                              uint16_t* pixels) {
  drawRleWith(RleKey::kZeroRuns, frame, x, y, mode, scale, image, pixels);
}
