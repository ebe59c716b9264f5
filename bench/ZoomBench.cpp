// Speed targets: the opening and closing zoom stretch a whole page onto the back buffer every
// frame of a scene change.
#include <benchmark/benchmark.h>

#include "engine/Display.h"
#include "engine/ScreenZoom.h"
#include "platform/HeadlessHost.h"

namespace {

class ZoomScreen {
 public:
  ZoomScreen() {
    host_.setFrameMs(0);
    platform::setHost(&host_);
    g_display.init();
    g_display.prepareSurface(kSurfaceFrame);
    g_display.surface(kSurfaceFrame)->fill(0x1234);
  }
  ~ZoomScreen() {
    g_display.releaseAll();
    platform::setHost(nullptr);
  }

 private:
  platform::HeadlessHost host_;
};

// A stretch of the full page into a rectangle of the given width (3:4 height).
void BM_ZoomStretch(benchmark::State& state) {
  ZoomScreen screen;
  const int w = static_cast<int>(state.range(0));
  const int h = w * 3 / 4;
  for (auto _ : state) {
    ScreenZoom::stretchToBackBuffer((640 - w) / 2, (480 - h) / 2, w, h, 0, 0, 640, 480,
                                    kSurfaceFrame);
    benchmark::DoNotOptimize(g_display.backBuffer->pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_ZoomStretch)->Arg(160)->Arg(320)->Arg(636)->Arg(640);

// A whole opening, 160 steps from 0 x 0 to full size.
void BM_WholeOpening(benchmark::State& state) {
  ZoomScreen screen;
  for (auto _ : state) {
    g_screenZoom = ScreenZoom{};
    while (!g_screenZoom.openingComplete()) g_screenZoom.zoomInStep(0, 0, 640, 480, kSurfaceFrame);
    benchmark::DoNotOptimize(g_display.backBuffer->pixels.data());
  }
}
BENCHMARK(BM_WholeOpening)->Unit(benchmark::kMillisecond);

}  // namespace
