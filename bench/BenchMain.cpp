// The benchmark program: runs every benchmark, then prints ours/SDL's time for each pair and a
// board frame's time over a copy of one frame's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class PairReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      // Seconds per iteration, whatever unit the benchmark reports in.
      times_[r.run_name.function_name] = r.real_accumulated_time / static_cast<double>(r.iterations);
    }
  }
  void printRatios() const {
    bool header = false;
    for (const auto& [name, ours] : times_) {
      if (name.rfind("Ours/", 0) != 0) continue;
      auto sdl = times_.find("Sdl/" + name.substr(5));
      if (sdl == times_.end() || sdl->second <= 0) continue;
      if (!header) std::printf("\nours / SDL's software blitter:\n");
      header = true;
      std::printf("  %-18s %6.2f\n", name.substr(5).c_str(), ours / sdl->second);
    }
    auto board = times_.find("Frame/Board");
    auto copy = times_.find("Frame/Memcpy");
    if (board != times_.end() && copy != times_.end() && copy->second > 0) {
      std::printf("\na board frame / a memcpy of one frame (614,400 bytes): %.2f\n",
                  board->second / copy->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
