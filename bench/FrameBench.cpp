// Speed targets: the cost of the per-frame work every scene pays.
#include <benchmark/benchmark.h>

#include "engine/Display.h"
#include "platform/HeadlessHost.h"

namespace {

void BM_ClearAndPresent(benchmark::State& state) {
  platform::HeadlessHost host;
  host.setFrameMs(0);
  platform::setHost(&host);
  g_display.init();
  for (auto _ : state) {
    g_display.clearBackBuffer(0, 0, 0);
    g_display.present();
  }
  g_display.releaseAll();
  platform::setHost(nullptr);
}
BENCHMARK(BM_ClearAndPresent);

void BM_KeyedCopy(benchmark::State& state) {
  Surface16 a(640, 480, kSurfacePitchBytes), b(640, 480, kSurfacePitchBytes);
  a.fill(0x1234);
  for (auto _ : state) {
    Display::keyedCopy(a, b);
    benchmark::DoNotOptimize(b.pixels.data());
  }
}
BENCHMARK(BM_KeyedCopy);

}  // namespace


