// Speed targets: the cost of the per-frame work every scene pays, and a whole board frame of a
// free game of computer players on the demo data, beside a copy of one frame's 614,400 bytes in
// the same process (the main prints the ratio).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/FrameShortcuts.h"
#include "platform/HeadlessHost.h"
#include "tools/datakit/DataKit.h"
#include "tools/headless/RunnerStarts.h"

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

// The demo data: CANGLING_DEMO, else build/demo beside the program, else written now into a
// temporary folder.
std::filesystem::path demoRoot() {
  if (const char* given = std::getenv("CANGLING_DEMO")) return given;
  std::error_code ec;
  const std::filesystem::path beside =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "demo";
  if (!ec && std::filesystem::exists(beside / "Data")) return beside;
  const std::filesystem::path written =
      std::filesystem::temp_directory_path() / ("cangling-bench-demo-" + std::to_string(getpid()));
  if (!std::filesystem::exists(written / "Data")) datakit::writeDemo(written.string());
  return written;
}

// A new free game of four computer players, begun at the board the way the headless runner's
// --start board --humans none begins it, past its loading and its opening zoom; it plays on
// from one run of the benchmark to the next.
class FreeGame {
 public:
  FreeGame() {
    host_.setFrameMs(16);
    // As the headless runner plays: no frame kept that nobody reads.
    host_.setKeepFrames(!g_frameShortcuts);
    platform::setHost(&host_);
    std::filesystem::current_path(demoRoot());
    datapath::clearCache();
    g_font.loadFonts();
    runner::StartOptions start;
    start.start = runner::Start::kBoard;
    start.humansGiven = true;
    if (initInstance() != 1 || !runner::beginStart(start).empty()) std::abort();
    for (int i = 0; i < 300; ++i) frame();
  }
  void frame() {
    for (const platform::Event& e : host_.pumpEvents()) handleWindowEvent(e);
    runFrame();
  }

 private:
  platform::HeadlessHost host_;
};

void BM_BoardFrame(benchmark::State& state) {
  static FreeGame game;
  for (auto _ : state) game.frame();
}
BENCHMARK(BM_BoardFrame)->Name("Frame/Board")->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpy(benchmark::State& state) {
  constexpr size_t kFrameBytes = 640 * 480 * 2;
  std::vector<uint8_t> from(kFrameBytes, 0x5A), to(kFrameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy)->Name("Frame/Memcpy")->Unit(benchmark::kMicrosecond);

}  // namespace
