// Music without a hitch: the worst frame around the start of a track, timed as the game's frame
// pays it (the scene's play call and the frame's feed of the stream voice, the clock moving 16 ms
// a frame). Three ways side by side: the old one, which opened the file and decoded the first
// 400 ms on the frame thread (Music/OpenOnFrameThread); the frame waiting for the decoder thread
// to do the same, as the headless host does for its same-in-every-run samples
// (Music/StartWaited); and the frame that never waits, as on a sound device (Music/StartRealTime).
// Each reports, as its time, the slowest of the start frame and the 30 frames after it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/DataPath.h"
#include "platform/HeadlessHost.h"
#include "platform/MusicDecoder.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/SoundKit.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesAfterStart = 30;

// A disc of one track of a minute, 16-bit mono at 22050 Hz (resampled as it plays, like the game's
// own tracks), written once into a temporary folder.
const std::filesystem::path& disc() {
  static const std::filesystem::path root = [] {
    const std::filesystem::path r =
        std::filesystem::temp_directory_path() / ("cangling-bench-music-" + std::to_string(getpid()));
    std::filesystem::create_directories(r / "Data");
    std::filesystem::create_directories(r / "Music");
    const std::vector<uint8_t> pcm = datakit::toneSamples(22050, 16, 1, 60000, 220, 880);
    datakit::writeFileBytes((r / "Music" / "Track04.wav").string(),
                            datakit::wavFile(1, 22050, 16, pcm));
    return r;
  }();
  return root;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_OpenOnFrameThread(benchmark::State& state) {
  const std::string file = (disc() / "Music" / "Track04.wav").string();
  std::vector<int16_t> chunk(2048 * 2);
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    platform::MusicDecoder d;
    d.open(file);
    // The 400 ms lead the old feed decoded before the frame went on.
    for (size_t frames = 0; frames < 44100 * 4 / 10;) frames += d.read(chunk.data(), 2048);
    state.SetIterationTime(seconds(Clock::now() - t0));
  }
}
BENCHMARK(BM_OpenOnFrameThread)->Name("Music/OpenOnFrameThread")->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void trackStarts(benchmark::State& state, bool realTime) {
  platform::HeadlessHost host;
  host.setFrameMs(0);
  host.setRealTimeStream(realTime);
  platform::setHost(&host);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(disc());
  datapath::clearCache();
  double startFrame = 0;
  for (auto _ : state) {
    uint32_t start = 0;
    Clock::duration worst{};
    for (int frame = 0; frame <= kFramesAfterStart; ++frame) {
      const Clock::time_point t0 = Clock::now();
      if (frame == 0) g_cdAudio.startSceneTrack(1, 4, start);
      g_cdAudio.feed();
      const Clock::duration took = Clock::now() - t0;
      if (frame == 0) startFrame += seconds(took);
      worst = std::max(worst, took);
      host.advance(16);
      // The rest of a frame's 16 ms, in which the decoder thread works beside the game.
      if (realTime) usleep(1000);
    }
    state.SetIterationTime(seconds(worst));
    g_cdAudio.stop();
  }
  state.counters["startFrameUs"] =
      benchmark::Counter(startFrame * 1e6 / static_cast<double>(state.iterations()));
  g_cdAudio.close();
  std::filesystem::current_path(before);
  datapath::clearCache();
  platform::setHost(nullptr);
}

void BM_StartWaited(benchmark::State& state) { trackStarts(state, false); }
BENCHMARK(BM_StartWaited)->Name("Music/StartWaited")->UseManualTime()->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_StartRealTime(benchmark::State& state) { trackStarts(state, true); }
BENCHMARK(BM_StartRealTime)->Name("Music/StartRealTime")->UseManualTime()->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
