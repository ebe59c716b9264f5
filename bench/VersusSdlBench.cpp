// Our software drawing beside SDL2's own software blitter doing the same work on the same 16-bit
// pixels: a keyed full-surface copy, a raw sprite frame, a run-length sprite frame, an
// alpha-blended frame and a line of Big5 text. Pairs are named Ours/<work> and Sdl/<work>; the
// program's main prints the ratio of each pair after the run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/Big5.h"
#include "engine/FontRenderer.h"
#include "tools/datakit/FontBuilder.h"

namespace {

using namespace bench;

constexpr int kSpriteW = 320;
constexpr int kSpriteH = 240;

// An SDL surface in the 5-6-5 layout holding a copy of a 16-bit picture.
SDL_Surface* surface565(const Surface16& s) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 16, SDL_PIXELFORMAT_RGB565);
  for (int y = 0; y < s.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.row(y), static_cast<size_t>(s.width) * 2);
  }
  return out;
}

// The sprite as SDL would hold it: 8-bit indexes with the frame's palette, index 255 keyed.
SDL_Surface* indexedSurface(const SpriteFrameData& f, bool rle) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Color colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = SDL_Color{f.palette[static_cast<size_t>(i)].r, f.palette[static_cast<size_t>(i)].g, f.palette[static_cast<size_t>(i)].b, 255};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
  for (int y = 0; y < f.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, f.indexes.data() + static_cast<size_t>(y) * f.width, static_cast<size_t>(f.width));
  }
  SDL_SetColorKey(s, SDL_TRUE, 255);
  SDL_SetSurfaceRLE(s, rle ? 1 : 0);
  return s;
}

SDL_Surface* screen565() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(s, nullptr, 0x4208);
  return s;
}

// Times SDL_BlitSurface of src onto dst at (x, y) (the whole of dst when at is null), then
// frees both surfaces.
void timeSdlBlits(benchmark::State& state, SDL_Surface* src, SDL_Surface* dst, const SDL_Rect* at) {
  for (auto _ : state) {
    SDL_Rect r = at != nullptr ? *at : SDL_Rect{0, 0, dst->w, dst->h};
    SDL_BlitSurface(src, nullptr, dst, &r);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

void Ours_KeyedCopy(benchmark::State& state) {
  Surface16 a(640, 480, kSurfacePitchBytes), b(640, 480, kSurfacePitchBytes);
  for (size_t i = 0; i < a.pixels.size(); ++i) a.pixels[i] = (i % 13 == 0) ? 0 : static_cast<uint16_t>(i * 31);
  for (auto _ : state) {
    Display::keyedCopy(a, b);
    benchmark::ClobberMemory();
  }
}
void Sdl_KeyedCopy(benchmark::State& state) {
  Surface16 a(640, 480, kSurfacePitchBytes);
  for (size_t i = 0; i < a.pixels.size(); ++i) a.pixels[i] = (i % 13 == 0) ? 0 : static_cast<uint16_t>(i * 31);
  SDL_Surface* src = surface565(a);
  SDL_Surface* dst = screen565();
  SDL_SetColorKey(src, SDL_TRUE, 0);
  SDL_SetSurfaceRLE(src, 1);
  timeSdlBlits(state, src, dst, nullptr);
}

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
template <bool kRle>
void Sdl_Sprite(benchmark::State& state) {
  SDL_Surface* src = indexedSurface(picture(kSpriteW, kSpriteH, false), kRle);
  SDL_Surface* dst = screen565();
  const SDL_Rect at{100, 100, kSpriteW, kSpriteH};
  timeSdlBlits(state, src, dst, &at);
}

void Ours_AlphaFrame(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(picture(kSpriteW, kSpriteH, true), SpriteKind::kRaw);
  for (auto _ : state) {
    SpriteSet::draw(1, 100, 100, kSpriteAlpha, image.get(), screen.pixels());
    benchmark::ClobberMemory();
  }
}
void Sdl_AlphaFrame(benchmark::State& state) {
  const SpriteFrameData f = picture(kSpriteW, kSpriteH, true);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < f.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + y * src->pitch);
    for (int x = 0; x < f.width; ++x) {
      const size_t i = static_cast<size_t>(y) * f.width + x;
      const datakit::Rgb c = f.palette[f.indexes[i]];
      row[x] = (uint32_t{f.alpha[i]} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  }
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_Surface* dst = screen565();
  const SDL_Rect at{100, 100, kSpriteW, kSpriteH};
  timeSdlBlits(state, src, dst, &at);
}

const std::string& textLine() {
  static const std::string line = big5::fromUtf8("蒼嶺塾院的學生們在三個學期裡比武修行，勝者得到經驗");
  return line;
}

void Ours_Big5Text(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  g_font.narrowFont = datakit::buildNarrowFont();
  g_font.wideFont = datakit::buildWideFont();
  for (auto _ : state) {
    g_font.printLocked(20, 200, 255, 255, 255, 1, kSurfaceFrame, "%s", textLine().c_str());
    benchmark::ClobberMemory();
  }
}
// SDL has no text of its own: an SDL game blits the line drawn once into a keyed surface.
void Sdl_Big5Text(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  g_font.narrowFont = datakit::buildNarrowFont();
  g_font.wideFont = datakit::buildWideFont();
  g_display.backBuffer->fill(0);
  g_font.printLocked(1, 1, 255, 255, 255, 1, kSurfaceFrame, "%s", textLine().c_str());
  Surface16 strip(640, 18, kSurfacePitchBytes);
  for (int y = 0; y < 18; ++y) std::memcpy(strip.row(y), g_display.backBuffer->row(y), 640 * 2);
  SDL_Surface* src = surface565(strip);
  SDL_SetColorKey(src, SDL_TRUE, 0);
  SDL_SetSurfaceRLE(src, 1);
  const SDL_Rect at{20, 200, 640, 18};
  timeSdlBlits(state, src, screen565(), &at);
}

BENCHMARK(Ours_KeyedCopy)->Name("Ours/KeyedCopy");
BENCHMARK(Sdl_KeyedCopy)->Name("Sdl/KeyedCopy");
BENCHMARK(Ours_Sprite<false>)->Name("Ours/RawSprite");
BENCHMARK(Sdl_Sprite<false>)->Name("Sdl/RawSprite");
BENCHMARK(Ours_Sprite<true>)->Name("Ours/RleSprite");
BENCHMARK(Sdl_Sprite<true>)->Name("Sdl/RleSprite");
BENCHMARK(Ours_AlphaFrame)->Name("Ours/AlphaFrame");
BENCHMARK(Sdl_AlphaFrame)->Name("Sdl/AlphaFrame");
BENCHMARK(Ours_Big5Text)->Name("Ours/Big5Text");
BENCHMARK(Sdl_Big5Text)->Name("Sdl/Big5Text");

}  // namespace
