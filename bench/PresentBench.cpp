// Presenting a frame on SDL's software renderer at twice its size, into a window picture of
// 1280 x 960 in the 32-bit layout: SDL scaling a converted 640 x 480 picture (the way the screen
// was shown before) beside our conversion writing the doubled picture itself straight into the
// window's picture, as the game's SDL host does on that renderer. The program's main prints the
// ratio; the time of Ours/Present2x is the present.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/ScaledPicture.h"

namespace {

constexpr int kW = 640, kH = 480, kScale = 2;

struct SoftwareWindow {
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kW * kScale, kH * kScale, 32,
                                                       SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
  std::vector<uint16_t> frame = std::vector<uint16_t>(static_cast<size_t>(656) * kH);
  std::vector<uint32_t> palette = std::vector<uint32_t>(65536);

  SoftwareWindow() {
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    for (uint32_t p = 0; p < 65536; ++p) {
      palette[p] = 0xFF000000u | ((p >> 11) << 19) | (((p >> 5) & 63) << 10) | ((p & 31) << 3);
    }
  }
  ~SoftwareWindow() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(window);
  }
};

void Present_Sdl(benchmark::State& state) {
  SoftwareWindow w;
  SDL_Texture* texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, kW, kH);
  SDL_RenderSetLogicalSize(w.renderer, kW, kH);
  std::vector<uint32_t> converted(static_cast<size_t>(kW) * kH);
  for (auto _ : state) {
    platform::convertScaled(w.frame.data(), 656 * 2, kW, kH, w.palette.data(), 1,
                            converted.data(), kW * 4);
    SDL_UpdateTexture(texture, nullptr, converted.data(), kW * 4);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
    benchmark::ClobberMemory();
  }
  SDL_DestroyTexture(texture);
}

// As the game presents on SDL's software renderer: converted straight into the window's
// picture, then presented.
void Present_Ours(benchmark::State& state) {
  SoftwareWindow w;
  for (auto _ : state) {
    platform::convertScaled(w.frame.data(), 656 * 2, kW, kH, w.palette.data(), kScale,
                            w.window->pixels, w.window->pitch);
    SDL_RenderPresent(w.renderer);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(Present_Ours)->Name("Ours/Present2x")->Unit(benchmark::kMicrosecond);
BENCHMARK(Present_Sdl)->Name("Sdl/Present2x")->Unit(benchmark::kMicrosecond);

}  // namespace
