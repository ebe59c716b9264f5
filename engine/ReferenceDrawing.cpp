#include "engine/ReferenceDrawing.h"

#include <algorithm>
#include <vector>

#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/SpriteDraw.h"

namespace reference {

namespace {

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

Blender blenderOf(const DrawTarget& t) { return t.rgb565 ? Blender{11, 63} : Blender{10, 31}; }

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
  const Blender blender = blenderOf(t);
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
      blender.put(dst[x + i], pal[idx], f.alpha[srcRow + i]);
    }
  }
}

// The run-length blitters: each frame pixel becomes a block of scaleX x scaleY screen pixels at
// (x + column * scaleX, y + row * scaleY); alpha comes from the pixel's place in the picture.
void blitRle(const FrameDraw& d, int mode, RleKey key, int scaleX, int scaleY, int64_t x,
             int64_t y) {
  const SpriteFrame& f = *d.f;
  const uint16_t* pal = d.pal;
  const DrawTarget& t = d.t;
  const Blender blender = blenderOf(t);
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
      for (int64_t sx = sx0; sx < sx1; ++sx) blender.put(dst[sx], colour, a[(sx - left) / scaleX]);
    }
    return true;
  });
}

void drawRleWith(RleKey key, int frame, int x, int y, int mode, int scale, const SpriteFile* image,
                 uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, false);
  if (!d) return;
  const int scaleX = (scale & kScaleDoubleWidth) != 0 ? 2 : 1;
  const int scaleY = (scale & kScaleDoubleHeight) != 0 ? 2 : 1;
  blitRle(*d, mode, key, scaleX, scaleY, x, y);
}

constexpr int kNarrowGlyphBytes = 16;
constexpr int kWideGlyphBytes = 30;

// Draws a text's glyphs into a locked 640 x 480 surface, pixel by pixel.
class GlyphWriter {
 public:
  GlyphWriter(const FontRenderer& font, uint16_t* pixels, int pitchBytes, int pixelFormat)
      : font_(font), pixels_(pixels), pitch_(pitchBytes / 2) {
    hasInk_ = font.inkFor(pixelFormat, ink_);
  }

  void text(int x, int y, const char* s) { FontRenderer::walkText(x, y, s, *this); }

  void put(int px, int py, uint16_t value) {
    if (px > 0 && px < g_screenWidth && py > 0 && py < g_screenHeight) {
      pixels_[static_cast<size_t>(py) * pitch_ + px] = value;
    }
  }

  void ink(int px, int py) {
    if (font_.shadow != 0) put(px + 1, py + 1, kTextShadowColor);
    if (hasInk_) put(px, py, ink_);
  }

  void narrowGlyph(int x, int y, int code) {
    const size_t offset = static_cast<size_t>(code) * kNarrowGlyphBytes;
    if (offset + kNarrowGlyphBytes > font_.narrowFont.size()) return;
    const uint8_t* rows = font_.narrowFont.data() + offset;
    for (int r = 0; r < 16; ++r) {
      for (int b = 0; b < 8; ++b) {
        if (rows[r] & (0x80 >> b)) ink(x + b, y + r);
      }
    }
  }

  void wideGlyph(int x, int y, int glyph) {
    size_t offset = static_cast<size_t>(glyph) * kWideGlyphBytes;
    if (offset + kWideGlyphBytes > font_.wideFont.size()) offset = 0;  // past the font: glyph 0
    if (offset + kWideGlyphBytes > font_.wideFont.size()) return;
    const uint8_t* rows = font_.wideFont.data() + offset;
    for (int r = 0; r < 15; ++r) {
      const unsigned bits = (static_cast<unsigned>(rows[2 * r]) << 8) | rows[2 * r + 1];
      for (int b = 0; b < 16; ++b) {
        if (bits & (0x8000u >> b)) ink(x + b, y + r);
      }
    }
  }

 private:
  const FontRenderer& font_;
  uint16_t* pixels_;
  int pitch_;
  uint16_t ink_ = 0;
  bool hasInk_ = false;
};

}  // namespace

void draw(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, true);
  if (!d) return;
  blitRaw(*d, RawRule{d->blends(mode), 0, 1}, 0, 0, d->f->info.width, d->f->info.height, x, y);
}

void drawPart(int frame, int x, int y, int mode, int left, int top, int width, int height,
              const SpriteFile* image, uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, true);
  if (!d) return;
  blitRaw(*d, RawRule{d->blends(mode), 0, 1}, left, top, width, height, x, y);
}

void drawScrolled(int frame, int srcX, int srcY, int mode, int step, const SpriteFile* image,
                  uint16_t* pixels) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, true);
  if (!d) return;
  const SpriteFrameInfo& info = d->f->info;
  blitRaw(*d, RawRule{d->blends(mode), 255, std::max(step, 1)}, srcX, srcY,
          std::min(info.width, g_screenWidth), std::min(info.height, g_screenHeight), info.x,
          info.y);
}

void drawThroughMask(int frame, int srcX, int srcY, int step, const SpriteFile* image,
                     int maskFrame, int maskX, int maskY, const SpriteFile* maskImage,
                     uint16_t* pixels, const Rect* within) {
  const std::optional<FrameDraw> d = beginSpriteDraw(pixels, image, frame, true);
  const std::optional<FrameDraw> md = beginSpriteDraw(pixels, maskImage, maskFrame, true);
  if (!d || !md) return;
  const SpriteFrame* f = d->f;
  const SpriteFrame* m = md->f;
  const uint16_t* pal = d->pal;
  const DrawTarget& t = d->t;
  const Blender blender = blenderOf(t);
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
      if (within != nullptr && (c < within->left || c >= within->right || r < within->top ||
                                r >= within->bottom)) {
        continue;
      }
      blender.put(dst[c], pal[src[fx]], maskRow[maskCol]);
    }
  }
}

void drawRle(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels) {
  drawRleWith(RleKey::k255, frame, x, y, mode, kScaleNone, image, pixels);
}

void drawRleZeroKey(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels) {
  drawRleWith(RleKey::k0And255, frame, x, y, mode, kScaleNone, image, pixels);
}

void drawRleScaled(int frame, int x, int y, int mode, int scale, const SpriteFile* image,
                   uint16_t* pixels) {
  drawRleWith(RleKey::kZeroRuns, frame, x, y, mode, scale, image, pixels);
}

void drawText(const FontRenderer& font, uint16_t* pixels, int pitchBytes, int pixelFormat, int x,
              int y, const char* text) {
  GlyphWriter(font, pixels, pitchBytes, pixelFormat).text(x, y, text);
}

void keyedCopy(const Surface16& source, Surface16& target) {
  const int w = std::min({source.width, target.width, g_screenWidth});
  const int h = std::min({source.height, target.height, g_screenHeight});
  for (int y = 0; y < h; ++y) {
    const uint16_t* s = source.row(y);
    uint16_t* t = target.row(y);
    for (int x = 0; x < w; ++x) {
      if (s[x] != 0) t[x] = s[x];
    }
  }
}

void stretchBlit(const Surface16& source, const Rect& sourceRect, Surface16& target,
                 const Rect& targetRect, bool keyed) {
  const int srcW = sourceRect.width();
  const int srcH = sourceRect.height();
  const int dstW = targetRect.width();
  const int dstH = targetRect.height();
  if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
  for (int dy = 0; dy < dstH; ++dy) {
    const int ty = targetRect.top + dy;
    const int sy = sourceRect.top + static_cast<int>(static_cast<int64_t>(dy) * srcH / dstH);
    if (ty < 0 || ty >= target.height || sy < 0 || sy >= source.height) continue;
    for (int dx = 0; dx < dstW; ++dx) {
      const int tx = targetRect.left + dx;
      const int sx = sourceRect.left + static_cast<int>(static_cast<int64_t>(dx) * srcW / dstW);
      if (tx < 0 || tx >= target.width || sx < 0 || sx >= source.width) continue;
      const uint16_t p = source.row(sy)[sx];
      if (keyed && p == 0) continue;
      target.row(ty)[tx] = p;
    }
  }
}

}  // namespace reference
