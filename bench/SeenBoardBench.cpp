// The board frame the player sees: a free game of four computer players on the demo data, every
// frame composed into the back buffer and presented as the game's window presents it (the upload
// to the window left out). Timed are the board's own frames (no overlay, menu or other scene:
// the frames the game plays on between them are run but not counted). SeenBoard/Frame over
// Frame/Memcpy (a copy of one frame's 614,400 bytes, in the same run) is the figure to watch;
// SeenBoard/FrameNoShortcuts is the same game with the frame's shortcuts off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/App.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/FrameShortcuts.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "game/BoardScene.h"
#include "platform/HeadlessHost.h"
#include "tools/headless/RunnerStarts.h"

namespace {

// Every frame is seen, as in a window, but none is kept.
class WindowLikeHost : public platform::HeadlessHost {
 public:
  WindowLikeHost() {
    setFrameMs(16);
    setKeepFrames(false);
  }
  bool nextFrameSeen() const override { return true; }
};

// The game begins at the board (--start board --humans none) past its loading and its opening
// zoom, and plays on from one run of the benchmark to the next. The demo is CANGLING_DEMO, else
// build/demo beside the program.
void seenBoardFrames(benchmark::State& state, bool shortcuts) {
  static WindowLikeHost host;
  static bool begun = false;
  g_frameShortcuts = shortcuts;
  if (!begun) {
    begun = true;
    platform::setHost(&host);
    const char* given = std::getenv("CANGLING_DEMO");
    std::filesystem::current_path(
        given != nullptr ? std::filesystem::path(given)
                         : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                               "demo");
    datapath::clearCache();
    g_font.loadFonts();
    runner::StartOptions start;
    start.start = runner::Start::kBoard;
    start.humansGiven = true;
    if (initInstance() != 1 || !runner::beginStart(start).empty()) std::abort();
  }
  platform::setHost(&host);
  auto frame = [] {
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    runFrame();
  };
  for (int i = 0; i < 300; ++i) frame();
  auto boardsOwnFrame = [] {
    const BoardScene& b = g_boardScene;
    return g_sceneManager.currentSceneId == kBoard && b.modalOverlayOpen() == 0 &&
           b.openMenu == 0 && b.nextSceneId == 0 && b.thunderEffectActive == 0;
  };
  for (auto _ : state) {
    while (!boardsOwnFrame()) frame();
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  g_frameShortcuts = true;
}

void BM_SeenFrame(benchmark::State& state) { seenBoardFrames(state, true); }
BENCHMARK(BM_SeenFrame)->Name("SeenBoard/Frame")->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SeenFrameNoShortcuts(benchmark::State& state) { seenBoardFrames(state, false); }
BENCHMARK(BM_SeenFrameNoShortcuts)->Name("SeenBoard/FrameNoShortcuts")->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
