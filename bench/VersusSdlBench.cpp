// Our software drawing beside SDL2's own software blitter doing the same work on the same 16-bit
// pixels, each on SDL's best path: sprites converted once to the screen's 5-6-5 layout with a
// colour key and run-length acceleration, surface copies keyed on black with run-length
// acceleration, blended pictures on SDL's run-length alpha, text blitted glyph by glyph from
// keyed surfaces of one glyph each, the maze's layers from keyed surfaces made once for the
// camera's position, the zoom on SDL's scaled copy. Pairs are named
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
#include "tools/datakit/MazeKit.h"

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

// ---- the maze's layers ----

// Maze 1 of the demo data as the game draws it in play: every layer of its map over its picture
// at step 2, the camera in the middle of the maze.
struct MazeLayers {
  std::unique_ptr<MapFile> map = datakit::buildMazeMap(datakit::mazePlan(1));
  std::unique_ptr<SpriteFile> picture =
      imageOf(datakit::paintMazePicture(*map, 1), SpriteKind::kRaw);
  std::unique_ptr<SpriteFile> masks = SpriteFile::fromBytes(
      datakit::encodeSpriteFile(datakit::mazeMaskFrames(*map), SpriteKind::kRaw), "masks");
  static constexpr int kScrollX = 320, kScrollY = 128;

  void draw(int i, uint16_t* pixels) const {
    const MapLayer& layer = map->layers[i];
    SpriteSet::drawThroughMask(1, kScrollX, kScrollY, 2, picture.get(), layer.frame, layer.x,
                               layer.y, masks.get(), pixels);
  }
};

void Ours_MazeLayers(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  const MazeLayers maze;
  for (auto _ : state) {
    for (int i = 1; i <= maze.map->layerCount; ++i) maze.draw(i, screen.pixels());
    benchmark::ClobberMemory();
  }
}
// SDL has no drawing through a mask: the pixels each layer writes at this camera position are
// made once into a keyed surface of the layer's place on the screen (the demo's masks hold only
// opacities 0 and 255, so that a keyed blit writes the same pixels), blitted on SDL's faster
// keyed path for them (plain keyed: run-length coding a checkerboard of single pixels is slower).
void Sdl_MazeLayers(benchmark::State& state) {
  const MazeLayers maze;
  struct Layer {
    SDL_Surface* surface;
    SDL_Rect at;
  };
  std::vector<Layer> layers;
  {
    Screen screen(platform::Layout::Rgb565);
    constexpr uint16_t kKey = 0x0001;  // a colour the maze's picture does not have
    for (int i = 1; i <= maze.map->layerCount; ++i) {
      g_display.backBuffer->fill(kKey);
      maze.draw(i, screen.pixels());
      const MapLayer& l = maze.map->layers[i];
      const SpriteFrameInfo* m = SpriteSet::frameInfo(maze.masks.get(), l.frame);
      const int x0 = std::max(l.x - MazeLayers::kScrollX, 0);
      const int y0 = std::max(l.y - MazeLayers::kScrollY, 0);
      const int x1 = std::min(l.x + m->width - MazeLayers::kScrollX, 640);
      const int y1 = std::min(l.y + m->height - MazeLayers::kScrollY, 480);
      if (x0 >= x1 || y0 >= y1) continue;
      SDL_Surface* s = newSurface565(x1 - x0, y1 - y0);
      for (int y = y0; y < y1; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + (y - y0) * s->pitch,
                    g_display.backBuffer->row(y) + x0, static_cast<size_t>(x1 - x0) * 2);
      }
      SDL_SetColorKey(s, SDL_TRUE, kKey);
      layers.push_back(Layer{s, SDL_Rect{x0, y0, x1 - x0, y1 - y0}});
    }
  }
  SDL_Surface* dst = screen565();
  auto blitAll = [&] {
    for (const Layer& l : layers) {
      SDL_Rect at = l.at;
      SDL_BlitSurface(l.surface, nullptr, dst, &at);
    }
  };
  blitAll();
  for (auto _ : state) {
    blitAll();
    benchmark::ClobberMemory();
  }
  for (const Layer& l : layers) SDL_FreeSurface(l.surface);
  SDL_FreeSurface(dst);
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
// SDL has no text of its own: an SDL game keeps each glyph, shadow included, in a keyed surface
// of its own and blits the line glyph by glyph. Plain keyed blits are SDL's fastest route for
// glyphs this small (run-length coded ones cost more per blit than they save, and run-length
// blits of a part of one surface holding all the glyphs walk the coding from its top).
void Sdl_Big5Text(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  useBenchFonts();
  // The glyphs, each drawn in a cell of 17 x 16 with its shadow.
  const std::string& line = textLine();
  std::vector<SDL_Surface*> glyphs;
  for (int g = 0; g < kGlyphs; ++g) {
    g_display.backBuffer->fill(0);
    g_font.printLocked(1, 1, 255, 255, 255, 1, kSurfaceFrame, "%s",
                       line.substr(static_cast<size_t>(2 * g), 2).c_str());
    Surface16 cell(17, 16, kSurfacePitchBytes);
    for (int y = 0; y < 16; ++y) std::memcpy(cell.row(y), g_display.backBuffer->row(y + 1) + 1, 17 * 2);
    SDL_Surface* glyph = surface565(cell);
    SDL_SetColorKey(glyph, SDL_TRUE, 0);
    glyphs.push_back(glyph);
  }
  SDL_Surface* dst = screen565();
  auto blitLine = [&] {
    for (int g = 0; g < kGlyphs; ++g) {
      SDL_Rect to{20 + 16 * g, 200, 17, 16};
      SDL_BlitSurface(glyphs[static_cast<size_t>(g)], nullptr, dst, &to);
    }
  };
  blitLine();
  for (auto _ : state) {
    blitLine();
    benchmark::ClobberMemory();
  }
  for (SDL_Surface* glyph : glyphs) SDL_FreeSurface(glyph);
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
BENCHMARK(Ours_MazeLayers)->Name("Ours/MazeLayers");
BENCHMARK(Sdl_MazeLayers)->Name("Sdl/MazeLayers");
BENCHMARK(Ours_Big5Text)->Name("Ours/Big5Text");
BENCHMARK(Sdl_Big5Text)->Name("Sdl/Big5Text");
BENCHMARK(Ours_ZoomStretch)->Name("Ours/ZoomStretch");
BENCHMARK(Sdl_ZoomStretch)->Name("Sdl/ZoomStretch");

}  // namespace
