// Our software drawing beside SDL2's own software blitter doing the same work on the same 16-bit
// pixels, each on SDL's best path: sprites converted once to the screen's 5-6-5 layout with a
// colour key and run-length acceleration, surface copies keyed on black with run-length
// acceleration, blended pictures on SDL's run-length alpha, text blitted glyph by glyph from a
// surface that holds the font's glyphs, the zoom on SDL's scaled copy. Pairs are named
// Ours/<work> and Sdl/<work>; the program's main prints the ratio of each pair after the run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Big5.h"
#include "engine/FontRenderer.h"
#include "engine/ScreenZoom.h"
#include "tools/datakit/FontBuilder.h"

namespace {

using namespace bench;

constexpr int kSpriteW = 320;
constexpr int kSpriteH = 240;
constexpr int kCharacterW = 96;
constexpr int kCharacterH = 128;

SDL_Surface* newSurface565(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
}

// An SDL surface in the 5-6-5 layout holding a copy of a 16-bit picture.
SDL_Surface* surface565(const Surface16& s) {
  SDL_Surface* out = newSurface565(s.width, s.height);
  for (int y = 0; y < s.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.row(y),
                static_cast<size_t>(s.width) * 2);
  }
  return out;
}

// The frame as an SDL program holds a sprite on its fast path: converted once to the screen's
// 5-6-5 layout, the transparent pixels in a key colour no drawn pixel has, run-length
// accelerated. transparent(i) says which pixels the blitter leaves.
template <class Transparent>
SDL_Surface* convertedSprite(const SpriteFrameData& f, Transparent transparent) {
  std::vector<bool> used(65536, false);
  for (size_t i = 0; i < f.indexes.size(); ++i) {
    if (!transparent(i)) used[datakit::packRgb565(f.palette[f.indexes[i]])] = true;
  }
  uint32_t key = 1;
  while (used[key]) ++key;
  SDL_Surface* s = newSurface565(f.width, f.height);
  for (int y = 0; y < f.height; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < f.width; ++x) {
      const size_t i = static_cast<size_t>(y) * f.width + x;
      row[x] = transparent(i) ? static_cast<uint16_t>(key)
                              : datakit::packRgb565(f.palette[f.indexes[i]]);
    }
  }
  SDL_SetColorKey(s, SDL_TRUE, key);
  SDL_SetSurfaceRLE(s, 1);
  return s;
}

// A blended frame as SDL's run-length alpha takes it: 32-bit with its opacities, run-length
// accelerated (SDL codes it for the target's layout at the first blit).
SDL_Surface* alphaSprite(const SpriteFrameData& f) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < f.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < f.width; ++x) {
      const size_t i = static_cast<size_t>(y) * f.width + x;
      const datakit::Rgb c = f.palette[f.indexes[i]];
      row[x] = (uint32_t{f.alpha[i]} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  }
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(s, 1);
  return s;
}

SDL_Surface* screen565() {
  SDL_Surface* s = newSurface565(640, 480);
  SDL_FillRect(s, nullptr, 0x4208);
  return s;
}

// Times SDL_BlitSurface of src onto dst at (x, y) (the whole of dst when at is null), after one
// blit outside the timing (which does SDL's run-length coding), then frees both surfaces.
void timeSdlBlits(benchmark::State& state, SDL_Surface* src, SDL_Surface* dst, const SDL_Rect* at) {
  SDL_Rect first = at != nullptr ? *at : SDL_Rect{0, 0, dst->w, dst->h};
  SDL_BlitSurface(src, nullptr, dst, &first);
  for (auto _ : state) {
    SDL_Rect r = at != nullptr ? *at : SDL_Rect{0, 0, dst->w, dst->h};
    SDL_BlitSurface(src, nullptr, dst, &r);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// ---- keyed copies of whole pages ----

// A page without black (opaque), or with a few black patches (sparsely keyed).
Surface16 page(bool patches) {
  Surface16 a(640, 480, kSurfacePitchBytes);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool black = patches && (x / 40 + y / 30) % 9 == 0 && (x % 40) < 30 && (y % 30) < 20;
      a.row(y)[x] = black ? 0 : static_cast<uint16_t>(1 + (x * 7 + y * 131) % 65535);
    }
  }
  return a;
}

template <bool kPatches>
void Ours_KeyedCopy(benchmark::State& state) {
  const Surface16 a = page(kPatches);
  Surface16 b(640, 480, kSurfacePitchBytes);
  for (auto _ : state) {
    Display::keyedCopy(a, b);
    benchmark::ClobberMemory();
  }
}
template <bool kPatches>
void Sdl_KeyedCopy(benchmark::State& state) {
  SDL_Surface* src = surface565(page(kPatches));
  SDL_SetColorKey(src, SDL_TRUE, 0);
  SDL_SetSurfaceRLE(src, 1);
  timeSdlBlits(state, src, screen565(), nullptr);
}

// ---- sprites ----

template <bool kRle>
void Ours_Sprite(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(picture(kSpriteW, kSpriteH, false), kRle ? SpriteKind::kRle : SpriteKind::kRaw);
  for (auto _ : state) {
    if (kRle) {
      SpriteSet::drawRle(1, 100, 100, kSpriteKeyed, image.get(), screen.pixels());
    } else {
      SpriteSet::draw(1, 100, 100, kSpriteKeyed, image.get(), screen.pixels());
    }
    benchmark::ClobberMemory();
  }
}
void Sdl_Sprite(benchmark::State& state) {
  const SpriteFrameData f = picture(kSpriteW, kSpriteH, false);
  SDL_Surface* src = convertedSprite(f, [&](size_t i) { return f.indexes[i] == 255; });
  const SDL_Rect at{100, 100, kSpriteW, kSpriteH};
  timeSdlBlits(state, src, screen565(), &at);
}

// A crowd of board characters, 96 x 128 with transparent corners, partly off the screen.
constexpr int kCrowd = 12;
SDL_Rect crowdPlace(int i) { return SDL_Rect{(i * 83) % 700 - 40, (i * 47) % 500 - 40, 0, 0}; }

void Ours_CharacterSprites(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(character(kCharacterW, kCharacterH), SpriteKind::kRle);
  for (auto _ : state) {
    for (int i = 0; i < kCrowd; ++i) {
      const SDL_Rect at = crowdPlace(i);
      SpriteSet::drawRleZeroKey(1, at.x, at.y, kSpriteKeyed, image.get(), screen.pixels());
    }
    benchmark::ClobberMemory();
  }
}
void Sdl_CharacterSprites(benchmark::State& state) {
  const SpriteFrameData f = character(kCharacterW, kCharacterH);
  SDL_Surface* src =
      convertedSprite(f, [&](size_t i) { return f.indexes[i] == 0 || f.indexes[i] == 255; });
  SDL_Surface* dst = screen565();
  for (int i = 0; i < kCrowd; ++i) {
    SDL_Rect at = crowdPlace(i);
    SDL_BlitSurface(src, nullptr, dst, &at);
  }
  for (auto _ : state) {
    for (int i = 0; i < kCrowd; ++i) {
      SDL_Rect at = crowdPlace(i);
      SDL_BlitSurface(src, nullptr, dst, &at);
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// ---- blended pictures ----

void Ours_AlphaFrame(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(picture(kSpriteW, kSpriteH, true), SpriteKind::kRaw);
  for (auto _ : state) {
    SpriteSet::draw(1, 100, 100, kSpriteAlpha, image.get(), screen.pixels());
    benchmark::ClobberMemory();
  }
}
void Sdl_AlphaFrame(benchmark::State& state) {
  const SDL_Rect at{100, 100, kSpriteW, kSpriteH};
  timeSdlBlits(state, alphaSprite(picture(kSpriteW, kSpriteH, true)), screen565(), &at);
}

// A battle effect: 200 x 200, blended, drawn at twice its size (SDL blits it doubled once).
void Ours_ScaledEffect(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(picture(200, 200, true), SpriteKind::kRle);
  for (auto _ : state) {
    SpriteSet::drawRleScaled(1, 100, 40, kSpriteAlpha, kScaleDouble, image.get(), screen.pixels());
    benchmark::ClobberMemory();
  }
}
void Sdl_ScaledEffect(benchmark::State& state) {
  const SpriteFrameData f = picture(200, 200, true);
  SpriteFrameData doubled = f;
  doubled.width = 400;
  doubled.height = 400;
  doubled.indexes.assign(400 * 400, 0);
  doubled.alpha.assign(400 * 400, 0);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      const size_t from = static_cast<size_t>(y / 2) * 200 + x / 2;
      doubled.indexes[static_cast<size_t>(y) * 400 + x] = f.indexes[from];
      doubled.alpha[static_cast<size_t>(y) * 400 + x] = f.alpha[from];
    }
  }
  const SDL_Rect at{100, 40, 400, 400};
  timeSdlBlits(state, alphaSprite(doubled), screen565(), &at);
}

// The maze's window: a full-screen picture seen through 100 x 100 opacities (SDL blends a
// picture of the same size that holds them).
void Ours_MaskWindow(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(picture(640, 480, false), SpriteKind::kRaw);
  auto maskImage = imageOf(mask(100, 100), SpriteKind::kRaw);
  for (auto _ : state) {
    SpriteSet::drawThroughMask(1, 0, 0, 1, image.get(), 1, 270, 190, maskImage.get(),
                               screen.pixels());
    benchmark::ClobberMemory();
  }
}
void Sdl_MaskWindow(benchmark::State& state) {
  SpriteFrameData f = picture(100, 100, true);
  f.alpha = mask(100, 100).indexes;
  const SDL_Rect at{270, 190, 100, 100};
  timeSdlBlits(state, alphaSprite(f), screen565(), &at);
}

// ---- text ----

const std::string& textLine() {
  static const std::string line = big5::fromUtf8("蒼嶺塾院的學生們在三個學期裡比武修行，勝者得到經驗值");
  return line;
}
constexpr int kGlyphs = 26;

void useBenchFonts() {
  if (g_font.narrowFont.empty()) g_font.narrowFont = datakit::buildNarrowFont();
  if (g_font.wideFont.empty()) g_font.wideFont = datakit::buildWideFont();
}

void Ours_Big5Text(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  useBenchFonts();
  for (auto _ : state) {
    g_font.printLocked(20, 200, 255, 255, 255, 1, kSurfaceFrame, "%s", textLine().c_str());
    benchmark::ClobberMemory();
  }
}
// SDL has no text of its own: an SDL game blits each glyph, shadow included, from a keyed
// surface that holds the font's glyphs.
void Sdl_Big5Text(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  useBenchFonts();
  // The glyph surface: the line's glyphs, each in a cell of 17 x 16 with its shadow.
  g_display.backBuffer->fill(0);
  const std::string& line = textLine();
  for (int g = 0; g < kGlyphs; ++g) {
    g_font.printLocked(1 + g * 17, 1, 255, 255, 255, 1, kSurfaceFrame, "%s",
                       line.substr(static_cast<size_t>(2 * g), 2).c_str());
  }
  Surface16 strip(kGlyphs * 17 + 1, 17, kSurfacePitchBytes);
  for (int y = 0; y < 17; ++y) std::memcpy(strip.row(y), g_display.backBuffer->row(y + 1) + 1, strip.width * 2);
  SDL_Surface* glyphs = surface565(strip);
  SDL_SetColorKey(glyphs, SDL_TRUE, 0);
  SDL_SetSurfaceRLE(glyphs, 1);
  SDL_Surface* dst = screen565();
  auto blitLine = [&] {
    for (int g = 0; g < kGlyphs; ++g) {
      SDL_Rect from{g * 17, 0, 17, 16};
      SDL_Rect to{20 + 16 * g, 200, 17, 16};
      SDL_BlitSurface(glyphs, &from, dst, &to);
    }
  };
  blitLine();
  for (auto _ : state) {
    blitLine();
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(glyphs);
  SDL_FreeSurface(dst);
}

// ---- the zoom: a whole page scaled a little (the opening's last steps) ----

void Ours_ZoomStretch(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  g_display.prepareSurface(kSurfaceFrame);
  *g_display.surface(kSurfaceFrame) = page(false);
  for (auto _ : state) {
    ScreenZoom::stretchToBackBuffer(2, 1, 636, 477, 0, 0, 640, 480, kSurfaceFrame);
    benchmark::ClobberMemory();
  }
}
void Sdl_ZoomStretch(benchmark::State& state) {
  SDL_Surface* src = surface565(page(false));
  SDL_Surface* dst = screen565();
  for (auto _ : state) {
    SDL_Rect to{2, 1, 636, 477};
    SDL_BlitScaled(src, nullptr, dst, &to);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

BENCHMARK(Ours_KeyedCopy<false>)->Name("Ours/KeyedCopyOpaque");
BENCHMARK(Sdl_KeyedCopy<false>)->Name("Sdl/KeyedCopyOpaque");
BENCHMARK(Ours_KeyedCopy<true>)->Name("Ours/KeyedCopySparse");
BENCHMARK(Sdl_KeyedCopy<true>)->Name("Sdl/KeyedCopySparse");
BENCHMARK(Ours_Sprite<false>)->Name("Ours/RawSprite");
BENCHMARK(Sdl_Sprite)->Name("Sdl/RawSprite");
BENCHMARK(Ours_Sprite<true>)->Name("Ours/RleSprite");
BENCHMARK(Sdl_Sprite)->Name("Sdl/RleSprite");
BENCHMARK(Ours_CharacterSprites)->Name("Ours/CharacterSprites");
BENCHMARK(Sdl_CharacterSprites)->Name("Sdl/CharacterSprites");
BENCHMARK(Ours_AlphaFrame)->Name("Ours/AlphaFrame");
BENCHMARK(Sdl_AlphaFrame)->Name("Sdl/AlphaFrame");
BENCHMARK(Ours_ScaledEffect)->Name("Ours/ScaledEffect");
BENCHMARK(Sdl_ScaledEffect)->Name("Sdl/ScaledEffect");
BENCHMARK(Ours_MaskWindow)->Name("Ours/MaskWindow");
BENCHMARK(Sdl_MaskWindow)->Name("Sdl/MaskWindow");
BENCHMARK(Ours_Big5Text)->Name("Ours/Big5Text");
BENCHMARK(Sdl_Big5Text)->Name("Sdl/Big5Text");
BENCHMARK(Ours_ZoomStretch)->Name("Ours/ZoomStretch");
BENCHMARK(Sdl_ZoomStretch)->Name("Sdl/ZoomStretch");

}  // namespace
