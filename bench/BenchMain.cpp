// The benchmark program: runs every benchmark, then prints ours/SDL's time for each pair and each
// seen frame's time (the board, the maze, a battle, a training game) over a copy of one frame's
// bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class PairReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.iterations == 0) continue;
      // Seconds per iteration, whatever unit the benchmark reports in: the median of the
      // repetitions where there are several (a busy machine slows single runs), else the run.
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!median && r.run_type != Run::RT_Iteration) continue;
      if (!median && medians_.count(r.run_name.function_name) != 0) continue;
      if (median) medians_.insert(r.run_name.function_name);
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
    auto copy = times_.find("Frame/Memcpy");
    if (copy == times_.end() || copy->second <= 0) return;
    header = false;
    for (const auto& [name, time] : times_) {
      if (name.rfind("Frame/", 0) != 0 || name == copy->first) continue;
      if (!header) std::printf("\na frame as the player sees it / a memcpy of one frame (614,400 bytes):\n");
      header = true;
      std::printf("  %-18s %6.2f\n", name.substr(6).c_str(), time / copy->second);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // Unless told otherwise, every benchmark runs five times and the ratios take the medians.
  std::vector<char*> args(argv, argv + argc);
  bool repetitionsGiven = false;
  for (int i = 1; i < argc; ++i) {
    repetitionsGiven |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  }
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
  if (!repetitionsGiven) {
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  argc = count;
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
