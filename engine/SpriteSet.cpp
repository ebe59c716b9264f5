#include "engine/SpriteSet.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/ErrorBox.h"
#include "engine/PixelKernels.h"
#include "engine/ReferenceDrawing.h"
#include "engine/SpriteDraw.h"
#include "engine/SpriteFile.h"
#include "platform/Host.h"

namespace {

bool validSlot(int slot) {
  assert(slot >= 0 && slot < kSpriteSlotCount);
  return slot >= 0 && slot < kSpriteSlotCount;
}

int64_t floorDiv(int64_t a, int64_t d) { return a >= 0 ? a / d : -((-a + d - 1) / d); }

// Room for one row of a doubled frame, kept between calls: no allocation in the frame loop.
struct DoubledRow {
  std::vector<uint16_t> colours;
  std::vector<uint8_t> alpha;
};
DoubledRow& doubledRow() {
  static DoubledRow row;
  return row;
}

// A run's pixels, src and dst never overlapping: moves of 32 bytes (one register in the wide
// builds), the last one reaching back over pixels already written with the same values; long
// runs by the library's copy.
typedef uint16_t Pixels16 __attribute__((vector_size(32)));
typedef uint16_t Pixels8 __attribute__((vector_size(16)));
template <class V>
[[gnu::always_inline]] inline void move(uint16_t* dst, const uint16_t* src) {
  V v;
  std::memcpy(&v, src, sizeof v);
  std::memcpy(dst, &v, sizeof v);
}
[[gnu::always_inline]] inline void copyRun(uint16_t* __restrict dst,
                                           const uint16_t* __restrict src, size_t n) {
  if (n >= 16) {
    if (n > 96) {
      std::memcpy(dst, src, n * sizeof(uint16_t));
      return;
    }
    size_t i = 0;
    for (; i + 16 < n; i += 16) move<Pixels16>(dst + i, src + i);
    move<Pixels16>(dst + n - 16, src + n - 16);
  } else if (n >= 8) {
    move<Pixels8>(dst, src);
    move<Pixels8>(dst + n - 8, src + n - 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 4, src + n - 4, 8);
  } else {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
  }
}

// Writes n pixels of a run at dst: a copy, or a blend by their opacities.
inline void putRun(const DrawTarget& t, uint16_t* dst, const uint16_t* colours,
                   const uint8_t* alpha, size_t n, bool blend) {
  if (blend) {
    pixels::blend(dst, colours, alpha, n, t.rgb565);
  } else {
    copyRun(dst, colours, n);
  }
}

// Where a prepared frame goes: frame pixel (c, r) of the window [c0, c1) x [r0, r1) becomes the
// block of sx x sy screen pixels at (x + c * sx, y + r * sy), cut to the screen.
struct Placement {
  int64_t x, y;
  int64_t c0, c1, r0, r1;
  int sx = 1;
  int sy = 1;
};

// The whole frame, unscaled, wholly on the screen: every run as it stands.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void drawRunsInside(const PreparedFrame& p, const DrawTarget& t, int64_t x, int64_t y) {
  const PixelRun* run = p.runs.data();
  const uint16_t* colours = p.colours.data();
  const uint8_t* alpha = p.alpha.data();
  for (int r = 0; r < p.height; ++r) {
    uint16_t* dst = t.row(y + r) + x;
    const PixelRun* last = p.runs.data() + p.rowFirst[static_cast<size_t>(r) + 1];
    for (; run != last; ++run) {
      const size_t n = run->end - run->begin;
      if (run->blend != 0) {
        pixels::blend(dst + run->begin, colours + run->offset, alpha + run->offset, n, t.rgb565);
      } else {
        copyRun(dst + run->begin, colours + run->offset, n);
      }
    }
  }
}

// Unscaled, cut to the window [c0, c1) x [r0, r1) of the frame and to the screen.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void drawRunsCut(const PreparedFrame& p, const DrawTarget& t, const Placement& at) {
  // The frame columns and rows that are drawn.
  const int64_t c0 = std::max({at.c0, int64_t{0}, -at.x});
  const int64_t c1 = std::min({at.c1, int64_t{p.width}, int64_t{g_screenWidth} - at.x});
  const int64_t r0 = std::max({at.r0, int64_t{0}, -at.y});
  const int64_t r1 = std::min({at.r1, int64_t{p.height}, int64_t{g_screenHeight} - at.y});
  if (c0 >= c1 || r0 >= r1) return;
  const uint16_t* colours = p.colours.data();
  const uint8_t* alpha = p.alpha.data();
  for (int64_t r = r0; r < r1; ++r) {
    uint16_t* row = t.row(at.y + r);
    const PixelRun* run = p.runs.data() + p.rowFirst[static_cast<size_t>(r)];
    const PixelRun* last = p.runs.data() + p.rowFirst[static_cast<size_t>(r) + 1];
    for (; run != last; ++run) {
      if (run->end <= c0) continue;
      if (run->begin >= c1) break;
      const int64_t a = std::max<int64_t>(run->begin, c0);
      const int64_t b = std::min<int64_t>(run->end, c1);
      const size_t k = run->offset + static_cast<size_t>(a - run->begin);
      const size_t n = static_cast<size_t>(b - a);
      uint16_t* dst = row + (at.x + a);
      if (run->blend != 0) {
        pixels::blend(dst, colours + k, alpha + k, n, t.rgb565);
      } else {
        copyRun(dst, colours + k, n);
      }
    }
  }
}

#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void drawRuns(const PreparedFrame& p, const DrawTarget& t, const Placement& at) {
  if (at.sx == 1 && at.sy == 1 && at.c0 <= 0 && at.c1 >= p.width && at.r0 <= 0 &&
      at.r1 >= p.height && at.x >= 0 && at.y >= 0 && at.x + p.width <= g_screenWidth &&
      at.y + p.height <= g_screenHeight) {
    drawRunsInside(p, t, at.x, at.y);
    return;
  }
  if (at.sx == 1 && at.sy == 1) {
    drawRunsCut(p, t, at);
    return;
  }
  const int64_t c0 = std::max<int64_t>(at.c0, 0), c1 = std::min<int64_t>(at.c1, p.width);
  // The frame rows with a block on the screen.
  const int64_t r0 = std::max({at.r0, int64_t{0}, floorDiv(-at.y, at.sy)});
  const int64_t r1 =
      std::min({at.r1, int64_t{p.height}, floorDiv(g_screenHeight - 1 - at.y, at.sy) + 1});
  if (c0 >= c1 || r0 >= r1) return;
  const bool hasAlpha = p.key.alpha;
  for (int64_t r = r0; r < r1; ++r) {
    const PixelRun* run = p.runs.data() + p.rowFirst[static_cast<size_t>(r)];
    const PixelRun* last = p.runs.data() + p.rowFirst[static_cast<size_t>(r) + 1];
    const int64_t top = at.y + r * at.sy;
    const int64_t rowsFrom = std::max<int64_t>(top, 0);
    const int64_t rowsTo = std::min<int64_t>(top + at.sy, g_screenHeight);
    for (; run != last; ++run) {
      const int64_t a = std::max<int64_t>(run->begin, c0);
      const int64_t b = std::min<int64_t>(run->end, c1);
      if (a >= b) {
        if (run->begin >= c1) break;
        continue;
      }
      // The run's screen columns, cut to the screen.
      const int64_t qa = std::max<int64_t>(at.x + a * at.sx, 0);
      const int64_t qb = std::min<int64_t>(at.x + b * at.sx, g_screenWidth);
      if (qa >= qb) continue;
      const size_t n = static_cast<size_t>(qb - qa);
      const uint16_t* colours;
      const uint8_t* alpha = nullptr;
      if (at.sx == 1) {
        const size_t k = run->offset + static_cast<size_t>(qa - at.x - run->begin);
        colours = p.colours.data() + k;
        if (hasAlpha) alpha = p.alpha.data() + k;
      } else {
        // Every frame pixel twice: the doubled pixels of the frame columns the screen shows.
        const int64_t fa = (qa - at.x) / 2, fb = (qb - 1 - at.x) / 2 + 1;
        const size_t k = run->offset + static_cast<size_t>(fa - run->begin);
        const size_t m = static_cast<size_t>(fb - fa);
        DoubledRow& d = doubledRow();
        if (d.colours.size() < 2 * m) d.colours.resize(2 * m);
        pixels::copyDoubled(d.colours.data(), p.colours.data() + k, m);
        const size_t skip = static_cast<size_t>(qa - at.x - 2 * fa);
        colours = d.colours.data() + skip;
        if (hasAlpha) {
          if (d.alpha.size() < 2 * m) d.alpha.resize(2 * m);
          for (size_t i = 0; i < m; ++i) d.alpha[2 * i] = d.alpha[2 * i + 1] = p.alpha[k + i];
          alpha = d.alpha.data() + skip;
        }
      }
      for (int64_t sy = rowsFrom; sy < rowsTo; ++sy) {
        putRun(t, t.row(sy) + qa, colours, alpha, n, run->blend != 0);
      }
    }
  }
}

// The prepared frame of a draw, or null when it is to be drawn by the reference loop.
const PreparedFrame* preparedFor(const FrameDraw& d, PrepareKey::Coding coding,
                                 PrepareKey::Skip skip, bool alpha) {
  return d.image->prepared(d.frameIndex, PrepareKey{coding, skip, alpha, d.pixelFormat});
}

using Coding = PrepareKey::Coding;
using Skip = PrepareKey::Skip;

// A raw frame's window: frame pixel (left + i, top + j) at screen (x + i, y + j).
void drawRawWindow(const FrameDraw& d, const PreparedFrame& p, int64_t left, int64_t top,
                   int64_t w, int64_t h, int64_t x, int64_t y) {
  drawRuns(p, d.t, Placement{x - left, y - top, left, left + w, top, top + h});
}

void drawRleWith(Skip skip, int frame, int x, int y, int mode, int scale, const SpriteFile* image,
                 uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, false);
  if (!d) return;
  const PreparedFrame* p = preparedFor(*d, Coding::kRunLength, skip, d->blends(mode));
  if (p == nullptr) {
    if (skip == Skip::kIndex255) reference::drawRle(frame, x, y, mode, image, pixels);
    if (skip == Skip::kIndexes0And255) reference::drawRleZeroKey(frame, x, y, mode, image, pixels);
    if (skip == Skip::kZeroRunsAnd255s) {
      reference::drawRleScaled(frame, x, y, mode, scale, image, pixels);
    }
    return;
  }
  Placement at{x, y, 0, p->width, 0, p->height};
  at.sx = (scale & kScaleDoubleWidth) != 0 ? 2 : 1;
  at.sy = (scale & kScaleDoubleHeight) != 0 ? 2 : 1;
  drawRuns(*p, d->t, at);
}

}  // namespace

std::optional<FrameDraw> beginSpriteDraw(uint16_t* pixels, const SpriteFile* image, int frame,
                                         bool raw) {
  assert(pixels != nullptr && "a sprite is drawn with no surface locked");
  if (pixels == nullptr || g_lockedPitch < g_screenWidth * 2 || image == nullptr) {
    return std::nullopt;
  }
  const int format = g_display.pixelFormat;
  if (format != kPixelFormatRgb555 && format != kPixelFormatRgb565) return std::nullopt;
  FrameDraw d;
  d.t.pixels = pixels;
  d.t.pitch = static_cast<size_t>(g_lockedPitch) / 2;
  d.t.rgb565 = format == kPixelFormatRgb565;
  d.image = image;
  d.frameIndex = std::clamp(frame, 1, image->frameCount()) - 1;
  d.f = &image->frame(frame);
  d.pixelFormat = format;
  if (raw && !d.f->rawUsable) {
    image->reportUndrawable(d.frameIndex + 1, "fewer pixel bytes than pixels");
    return std::nullopt;
  }
  d.pal = d.f->palette(format);
  return d;
}

SpriteSet::SpriteSet() = default;
SpriteSet::~SpriteSet() = default;

namespace {

// Reads a sprite file into a slot. A file that is missing, or holds nothing at all (no bytes,
// or nothing but zeros: an empty board picture would give a black board), ends the program
// through the file box. One whose contents do not fit together is named on stderr; the frames
// that fit are kept, and the game goes on drawing what it can, unless the picture is required:
// a screen that cannot do without it (the maze's board, a shop page, an arena) ends the program
// through the same box, as a missing one does, when any of its frames is cut off or not whole.
void loadSlot(SpriteSlot& slot, const char* path, bool required) {
  SpriteFile::keep(std::move(slot.image));
  std::unique_ptr<SpriteFile> file;
  bool damaged = false;
  std::string why;
  const datapath::ReadResult r = datapath::readFirstUsable(
      path, datapath::FileKind::kSprite,
      [&](std::vector<uint8_t>& bytes) {
        if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) {
          return bytes.empty() ? std::string("0 bytes, empty")
                               : std::to_string(bytes.size()) + " bytes, nothing but zeros";
        }
        damaged = true;
        std::string problem;
        const size_t size = bytes.size();
        file = SpriteFile::fromBytesOrKept(std::move(bytes), big5::toUtf8(path), &problem);
        return file != nullptr ? std::string() : std::to_string(size) + " bytes, " + problem;
      },
      &why);
  if (r == datapath::ReadResult::kRead && !file->faults().empty()) why = file->faults();
  if (r != datapath::ReadResult::kRead || !why.empty()) {
    if (!damaged || required) g_errorBox.fileOpenError(path, why);
    platform::reportProblem("Sprite file " + big5::toUtf8(path) +
                            (file != nullptr ? " is damaged: " : " is unusable: ") + why + ".");
  }
  slot.image = std::move(file);
}

}  // namespace

void SpriteSet::load(int slot, const char* path) {
  if (validSlot(slot) && path != nullptr) loadSlot(slots[slot], path, false);
}

void SpriteSet::loadRequired(int slot, const char* path) {
  if (validSlot(slot) && path != nullptr) loadSlot(slots[slot], path, true);
}

void SpriteSet::unload(int slot) {
  if (validSlot(slot)) SpriteFile::keep(std::move(slots[slot].image));
}

void SpriteSet::unloadAll() {
  for (SpriteSlot& s : slots) SpriteFile::keep(std::move(s.image));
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
  drawPart(frame, x, y, mode, 0, 0, INT_MAX, INT_MAX, image, pixels);
}

void SpriteSet::drawPart(int frame, int x, int y, int mode, int left, int top, int width,
                         int height, const SpriteFile* image, uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, true);
  if (!d) return;
  const bool blends = d->blends(mode);
  const PreparedFrame* p = preparedFor(*d, Coding::kRaw, blends ? Skip::kIndex0 : Skip::kIndex255,
                                       blends);
  if (p == nullptr) {
    reference::drawPart(frame, x, y, mode, left, top, width, height, image, pixels);
    return;
  }
  drawRawWindow(*d, *p, left, top, width, height, x, y);
}

void SpriteSet::drawScrolled(int frame, int srcX, int srcY, int mode, int step,
                             const SpriteFile* image, uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, true);
  if (!d) return;
  const bool blends = d->blends(mode);
  // Blending only every step-th column is left to the plain loop: nothing in the game asks
  // for it.
  const PreparedFrame* p =
      blends && step > 1 ? nullptr : preparedFor(*d, Coding::kRaw, Skip::kIndex255, blends);
  if (p == nullptr) {
    reference::drawScrolled(frame, srcX, srcY, mode, step, image, pixels);
    return;
  }
  const SpriteFrameInfo& info = d->f->info;
  drawRawWindow(*d, *p, srcX, srcY, std::min(info.width, g_screenWidth),
                std::min(info.height, g_screenHeight), info.x, info.y);
}

void SpriteSet::drawThroughMask(int frame, int srcX, int srcY, int step, const SpriteFile* image,
                                int maskFrame, int maskX, int maskY, const SpriteFile* maskImage,
                                uint16_t* pixels) {
  drawThroughMask(frame, srcX, srcY, step, image, maskFrame, maskX, maskY, maskImage, pixels,
                  Rect{0, 0, g_screenWidth, g_screenHeight});
}

void SpriteSet::drawThroughMask(int frame, int srcX, int srcY, int step, const SpriteFile* image,
                                int maskFrame, int maskX, int maskY, const SpriteFile* maskImage,
                                uint16_t* pixels, const Rect& within) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, true);
  const std::optional<FrameDraw> md = beginSpriteDraw(pixels, maskImage, maskFrame, true);
  if (!d || !md) return;
  step = std::max(step, 1);
  const int64_t mw = md->f->info.width, mh = md->f->info.height;
  // The mask column under the screen's first drawn column: the drawn columns of a row lie
  // (r mod step) columns after it and every step-th on, each taking its opacity (r mod step)
  // columns to its left. The columns and their opacities depend only on these phases, so the
  // mask is prepared once for each.
  const int64_t u0 = std::max<int64_t>(int64_t{srcX} - maskX, 0);
  // Every pixel of the frame, row after row: the keyed one where no pixel is keyed (as the
  // maze's picture, which the frame draws keyed too), so that it is not held twice.
  const PreparedFrame* p = preparedFor(*d, Coding::kRaw, Skip::kIndex255, false);
  if (p != nullptr && !p->coversEveryPixel()) {
    p = preparedFor(*d, Coding::kRaw, Skip::kNone, false);
  }
  const PreparedFrame* m = nullptr;
  if (p != nullptr && step <= PreparedFrame::kMaxMaskStep) {
    PrepareKey key{Coding::kMask, Skip::kNone, false, 0};
    key.step = static_cast<uint8_t>(step);
    key.rowShift = static_cast<uint8_t>(((int64_t{maskY} - srcY) % step + step) % step);
    key.columnPhase = static_cast<uint8_t>(u0 % step);
    m = maskImage->prepared(md->frameIndex, key);
  }
  if (m == nullptr) {
    reference::drawThroughMask(frame, srcX, srcY, step, image, maskFrame, maskX, maskY, maskImage,
                               pixels, &within);
    return;
  }
  const DrawTarget& t = d->t;
  const int64_t fw = p->width, fh = p->height;
  // The screen's rows and columns that are drawn.
  const int64_t top = std::max(within.top, 0), bottom = std::min(within.bottom, g_screenHeight);
  const int64_t left = std::max(within.left, 0), right = std::min(within.right, g_screenWidth);
  // Mask rows on those rows and in the frame; mask columns on those columns and in the frame.
  const int64_t v0 = std::max({int64_t{0}, top + srcY - maskY, -int64_t{maskY}});
  const int64_t v1 = std::min({mh, bottom + srcY - maskY, fh - maskY});
  const int64_t uLo = std::max({u0, -int64_t{maskX}, left + srcX - maskX});
  const int64_t uHi = std::min({mw, right + srcX - maskX, fw - maskX});
  if (v0 >= v1 || uLo >= uHi) return;
  const uint8_t* opacity = m->alpha.data();
  // Mask column u is the screen's column u + toScreen and the frame's u + maskX.
  const int64_t toScreen = int64_t{maskX} - srcX;
  for (int64_t v = v0; v < v1; ++v) {
    uint16_t* dst = t.row(maskY + v - srcY);
    const uint16_t* src = p->colours.data() + (maskY + v) * fw;
    const PixelRun* run = m->runs.data() + m->rowFirst[static_cast<size_t>(v)];
    const PixelRun* last = m->runs.data() + m->rowFirst[static_cast<size_t>(v) + 1];
    for (; run != last; ++run) {
      if (run->end <= uLo) continue;
      if (run->begin >= uHi) break;
      int64_t a = std::max<int64_t>(run->begin, uLo);
      const int64_t b = std::min<int64_t>(run->end, uHi);
      if (run->blend != 0) {
        pixels::blend(dst + (a + toScreen), src + (a + maskX),
                      opacity + run->offset + (a - run->begin), static_cast<size_t>(b - a),
                      t.rgb565);
      } else if (step == 1) {
        copyRun(dst + (a + toScreen), src + (a + maskX), static_cast<size_t>(b - a));
      } else {
        a += (a - run->begin) & 1;  // from the first drawn column on
        if (a < b) {
          pixels::copyAlternate(dst + (a + toScreen), src + (a + maskX),
                                static_cast<size_t>(b - a));
        }
      }
    }
  }
}

void SpriteSet::drawRle(int frame, int x, int y, int mode, const SpriteFile* image,
                        uint16_t* pixels) {
  drawRleWith(Skip::kIndex255, frame, x, y, mode, kScaleNone, image, pixels);
}

void SpriteSet::drawRleZeroKey(int frame, int x, int y, int mode, const SpriteFile* image,
                               uint16_t* pixels) {
  drawRleWith(Skip::kIndexes0And255, frame, x, y, mode, kScaleNone, image, pixels);
}

void SpriteSet::drawRleScaled(int frame, int x, int y, int mode, int scale, const SpriteFile* image,
                              uint16_t* pixels) {
  drawRleWith(Skip::kZeroRunsAnd255s, frame, x, y, mode, scale, image, pixels);
}
