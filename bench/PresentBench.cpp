// Presenting a frame at twice its size on SDL's software renderer, into a window of 1280 x 960
// (SDL's dummy video driver, or its offscreen one, when no display is wanted), the upload to the
// window included: our conversion writing the doubled picture straight into the window's
// picture, as the game's SDL host does on that renderer, beside SDL's fastest route to the same
// pixels: the frame converted at its own size into a streaming texture in the window's layout,
// never blended, which the renderer doubles into the window. The program's main prints the
// ratio; the time of Ours/Present2x is the present.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/ScaledPicture.h"

namespace {

constexpr int kW = 640, kH = 480, kScale = 2;

struct SoftwareWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;
  std::vector<uint16_t> frame = std::vector<uint16_t>(static_cast<size_t>(656) * kH);
  std::vector<uint32_t> palette = std::vector<uint32_t>(65536);

  SoftwareWindow() {
    // The dummy driver is offered only when asked for by name.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    for (const char* driver : {"dummy", "offscreen"}) {
      if (SDL_VideoInit(driver) == 0) break;
    }
    window = SDL_CreateWindow("present", 0, 0, kW * kScale, kH * kScale, 0);
    if (window == nullptr) return;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    surface = SDL_GetWindowSurface(window);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    for (uint32_t p = 0; p < 65536; ++p) {
      palette[p] = 0xFF000000u | ((p >> 11) << 19) | (((p >> 5) & 63) << 10) | ((p & 31) << 3);
    }
  }
  ~SoftwareWindow() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_VideoQuit();
  }
  bool usable(benchmark::State& state) const {
    const bool ok = renderer != nullptr && surface != nullptr && surface->format != nullptr &&
                    surface->format->BytesPerPixel == 4;
    if (!ok) state.SkipWithError("no 32-bit software window");
    return ok;
  }
  std::vector<uint32_t> shown() const {
    std::vector<uint32_t> out(static_cast<size_t>(kW * kScale) * kH * kScale);
    for (int y = 0; y < kH * kScale; ++y) {
      std::memcpy(out.data() + static_cast<size_t>(y) * kW * kScale,
                  static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                  static_cast<size_t>(kW * kScale) * 4);
    }
    return out;
  }
};

// The pixels our present shows, to check SDL's route against.
std::vector<uint32_t> oursShown() {
  SoftwareWindow w;
  if (w.surface == nullptr) return {};
  platform::convertScaled(w.frame.data(), 656 * 2, kW, kH, w.palette.data(), kScale,
                          w.surface->pixels, w.surface->pitch);
  return w.shown();
}

void Present_Sdl(benchmark::State& state) {
  const std::vector<uint32_t> expected = oursShown();
  SoftwareWindow w;
  if (!w.usable(state)) return;
  SDL_Texture* texture = SDL_CreateTexture(w.renderer, w.surface->format->format,
                                           SDL_TEXTUREACCESS_STREAMING, kW, kH);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderSetLogicalSize(w.renderer, kW, kH);
  auto present = [&] {
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &out, &pitch) == 0) {
      platform::convertScaled(w.frame.data(), 656 * 2, kW, kH, w.palette.data(), 1, out, pitch);
      SDL_UnlockTexture(texture);
    }
    SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
  };
  present();
  if (w.shown() != expected) state.SetLabel("SDL's route shows other pixels");
  for (auto _ : state) {
    present();
    benchmark::ClobberMemory();
  }
  SDL_DestroyTexture(texture);
}

// As the game presents on SDL's software renderer: converted straight into the window's
// picture, then presented.
void Present_Ours(benchmark::State& state) {
  SoftwareWindow w;
  if (!w.usable(state)) return;
  for (auto _ : state) {
    platform::convertScaled(w.frame.data(), 656 * 2, kW, kH, w.palette.data(), kScale,
                            w.surface->pixels, w.surface->pitch);
    SDL_RenderPresent(w.renderer);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(Present_Ours)->Name("Ours/Present2x")->Unit(benchmark::kMicrosecond);
BENCHMARK(Present_Sdl)->Name("Sdl/Present2x")->Unit(benchmark::kMicrosecond);

}  // namespace
