// Speed targets: the cost of the per-frame work every scene pays, and whole frames of the game
// on the demo data as the player sees them (composed into the back buffer, as the game always
// does; the headless runner leaves that out of frames nobody reads), beside a copy of one frame's
// 614,400 bytes in the same process (the main prints the ratios): the board of a free game of
// computer players, the maze, a battle and whack-a-mole.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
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
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "game/BoardScene.h"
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

// A headless host whose every frame is seen, as on a screen: the display composes each one into
// the back buffer. The host itself keeps none (the present to a window is timed on its own), and
// its music is decoded ahead and never waited for, as on a sound device.
class SeenFramesHost : public platform::HeadlessHost {
 public:
  SeenFramesHost() { setRealTimeStream(true); }
  bool nextFrameSeen() const override { return true; }
};

// The game, begun at one of the runner's starts the way the headless runner begins it (a free
// game, all four players computers, the training games and the battle with player 1 human),
// past its loading and opening; it plays on from one run of a benchmark to the next, and a
// benchmark of another start begins that one anew in the same process.
class PlayedGame {
 public:
  static PlayedGame& at(runner::Start start, int framesBefore) {
    static PlayedGame game;
    if (game.start_ != start) game.begin(start, framesBefore);
    return game;
  }
  void frame() {
    for (const platform::Event& e : host_.pumpEvents()) handleWindowEvent(e);
    runFrame();
  }
  // Whether the scene the start began is still the one playing.
  bool inScene() const { return g_sceneManager.currentSceneId == scene_; }

 private:
  PlayedGame() {
    host_.setFrameMs(16);
    host_.setKeepFrames(false);
    platform::setHost(&host_);
    std::filesystem::current_path(demoRoot());
    datapath::clearCache();
    g_font.loadFonts();
    if (initInstance() != 1) std::abort();
  }
  void begin(runner::Start start, int framesBefore) {
    g_sceneManager.releaseLoadedScenes();
    runner::StartOptions o;
    o.start = start;
    o.humansGiven = start == runner::Start::kBoard;
    if (start == runner::Start::kBattle) {
      o.left = 5;
      o.right = 1;
    }
    if (!runner::beginStart(o).empty()) std::abort();
    start_ = start;
    scene_ = g_sceneManager.currentSceneId;
    for (int i = 0; i < framesBefore; ++i) frame();
  }

  SeenFramesHost host_;
  runner::Start start_ = runner::Start::kNone;
  int scene_ = 0;
};

// framesBefore: past the loading and the opening zoom; for the training games past their
// opening and rules too, into play.
template <runner::Start kStart, int kFramesBefore>
void BM_SeenFrame(benchmark::State& state) {
  PlayedGame& game = PlayedGame::at(kStart, kFramesBefore);
  for (auto _ : state) game.frame();
  // Shown on the repetitions' own lines (printed when --benchmark_repetitions is given).
  if (!game.inScene()) state.SetLabel("the scene ended during the run");
}
BENCHMARK(BM_SeenFrame<runner::Start::kBoard, 300>)
    ->Name("Frame/Board")
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
// The maze's play lasts 72 s of its clock (4500 frames), after about 1500 frames of opening.
BENCHMARK(BM_SeenFrame<runner::Start::kMaze, 1600>)
    ->Name("Frame/Maze")
    ->Iterations(800)
    ->Unit(benchmark::kMicrosecond);
// Whack-a-mole plays from about frame 1450 to 3300.
BENCHMARK(BM_SeenFrame<runner::Start::kWhack, 1500>)
    ->Name("Frame/Whack")
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
// A meeting's battle, its 5000 ms opening over, waiting for player 1's commands.
BENCHMARK(BM_SeenFrame<runner::Start::kBattle, 400>)
    ->Name("Frame/Battle")
    ->Iterations(800)
    ->Unit(benchmark::kMicrosecond);

// The board's own frames alone (no overlay, menu or switch to another scene: the frames the
// game plays on between them are run but not timed), with the frame's shortcuts on and off.
void seenBoardsOwnFrames(benchmark::State& state, bool shortcuts) {
  PlayedGame& game = PlayedGame::at(runner::Start::kBoard, 300);
  g_frameShortcuts = shortcuts;
  auto boardsOwnFrame = [] {
    const BoardScene& b = g_boardScene;
    return g_sceneManager.currentSceneId == kBoard && b.modalOverlayOpen() == 0 &&
           b.openMenu == 0 && b.nextSceneId == 0 && b.thunderEffectActive == 0;
  };
  for (auto _ : state) {
    while (!boardsOwnFrame()) game.frame();
    const auto t0 = std::chrono::steady_clock::now();
    game.frame();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  g_frameShortcuts = true;
}
void BM_BoardsOwnFrame(benchmark::State& state) { seenBoardsOwnFrames(state, true); }
BENCHMARK(BM_BoardsOwnFrame)
    ->Name("Frame/BoardOwn")
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
void BM_BoardsOwnFrameNoShortcuts(benchmark::State& state) { seenBoardsOwnFrames(state, false); }
BENCHMARK(BM_BoardsOwnFrameNoShortcuts)
    ->Name("Frame/BoardOwnNoShortcuts")
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
