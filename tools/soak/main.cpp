// cangling-soak: the game fed with seeded random input from each of the headless runner's starts,
// under a progress watchdog. A run is a start and a seed played for a number of frames; when the
// game ends before that (the closing movie), the run goes on in a new game from the same start
// (a "life"). Each life is a process of its own, forked before the game is touched, so that
// every life begins as the program does, on a fresh copy of the data; runs go side by side.
//
//   cangling-soak --root build/demo [--starts all|NAME,...] [--seeds N|FIRST-LAST]
//                 [--frames N] [--jobs N] [--chords on|off|alternate] [--stall-frames N]
//                 [--work DIR] [--record DIR] [--list]
//
// A run fails on a stall (no progress for --stall-frames frames), a message box, a sanitizer
// report, a crash or an exit code but 0. Failures print the start, the seed and the command that
// runs them again; with --record the input of every life is written as a cangling-headless script.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "tools/headless/RunnerStarts.h"
#include "tools/soak/DataCopy.h"
#include "tools/soak/SoakHost.h"

namespace fs = std::filesystem;

namespace {

// The starts, each as the headless runner's options.
struct SoakStart {
  const char* name;
  const char* options;
};

constexpr SoakStart kStarts[] = {
    {"board", "--start board --humans none"},
    {"board-humans", "--start board --humans 1,2,3,4"},
    {"story", "--start board --mode story"},
    {"story-term2", "--start board --mode story --term 2"},
    {"story-term3", "--start board --mode story --term 3"},
    {"battle", "--start battle --left 5 --right 1"},
    {"battle-two-players", "--start battle --left 2 --right 1 --left-control player"},
    {"exam-term1", "--start battle --mode story --exam --term 1"},
    {"exam-term2", "--start battle --mode story --exam --term 2"},
    {"exam-term3", "--start battle --mode story --exam --term 3"},
    {"whack", "--start whack"},
    {"quiz", "--start quiz"},
    {"rhythm", "--start rhythm"},
    {"maze", "--start maze"},
    {"shop", "--start shop"},
};

enum class Chords { kOn, kOff, kAlternate };

struct Options {
  std::string root = ".";
  std::vector<const SoakStart*> starts;
  long firstSeed = 1;
  long lastSeed = 1;
  long frames = 20000;
  int jobs = 4;
  Chords chords = Chords::kAlternate;
  long stallFrames = 30000;
  std::string work;
  std::string record;
};

// A life's ends, told to the parent through a pipe.
constexpr int kExitStalled = 12;
constexpr int kExitBox = 13;

struct Run {
  const SoakStart* start = nullptr;
  long seed = 0;
  bool chords = false;
  fs::path folder;  // the life's copy of the data, a new one for every life
  long framesLeft = 0;
  int life = 0;
  std::map<std::string, long> progress;
  long longestQuiet = 0;  // frames without progress, at most
  bool failed = false;
  // The life in progress.
  pid_t pid = 0;
  int pipe = -1;
  fs::path log;
};

int usage(const std::string& why) {
  std::cerr << "cangling-soak: " << why << "\n"
            << "usage: cangling-soak [--root DIR] [--starts all|NAME,...] [--seeds N|FIRST-LAST]\n"
            << "         [--frames N] [--jobs N] [--chords on|off|alternate] [--stall-frames N]\n"
            << "         [--work DIR] [--record DIR] [--list]\n";
  return 64;
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Alternate: on and off by turns along the seeds, and from one start to the next, so that a
// single seed over every start has both.
bool chordsFor(const Options& o, const SoakStart* start, long seed) {
  const long index = start - kStarts;
  return o.chords == Chords::kOn || (o.chords == Chords::kAlternate && (seed + index) % 2 == 1);
}

// The input's own seed: the start and the life make each life's input its own.
uint64_t inputSeed(const Run& run) {
  uint64_t h = 1469598103934665603ull;
  for (const char* c = run.start->name; *c != '\0'; ++c) h = (h ^ static_cast<uint8_t>(*c)) * 1099511628211ull;
  h ^= static_cast<uint64_t>(run.seed) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(run.life + 1) * 0xC2B2AE3D27D4EB4Full;
  return h;
}

// The game's random state of a life: the seed itself in the first.
uint32_t gameSeed(const Run& run) { return static_cast<uint32_t>(run.seed + 7919L * run.life); }

std::string replayCommand(const Options& o, const Run& run) {
  return "cangling-soak --root " + o.root + " --starts " + run.start->name + " --seeds " +
         std::to_string(run.seed) + " --frames " + std::to_string(o.frames) + " --chords " +
         (run.chords ? "on" : "off") + " --stall-frames " + std::to_string(o.stallFrames) +
         " --record DIR";
}

// The child: one life of the run, in its own process. Never returns.
[[noreturn]] void liveOnce(const Options& o, const Run& run, int resultFd) {
  // Its output goes to its log; the parent shows it when the life fails.
  const int logFd = ::open(run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (logFd >= 0) {
    ::dup2(logFd, 1);
    ::dup2(logFd, 2);
    ::close(logFd);
  }
  runner::StartOptions start;
  const std::vector<std::string> args = words(run.start->options);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string option = args[i];
    const std::string value =
        runner::startOptionTakesValue(option) && i + 1 < args.size() ? args[++i] : "";
    if (std::string why = runner::applyStartOption(option, value, start); !why.empty()) {
      std::fprintf(stderr, "bad start %s: %s\n", run.start->name, why.c_str());
      std::_Exit(64);
    }
  }
  // A frame that never ends stops no watchdog but this one (generous even under the
  // sanitizers on a busy machine).
  ::alarm(static_cast<unsigned>(600 + run.framesLeft / 50));
  soak::SoakConfig config;
  config.inputSeed = inputSeed(run);
  config.chords = run.chords;
  config.stallFrames = o.stallFrames;
  soak::SoakHost host(config);
  host.setFrameLimit(run.framesLeft);
  host.setRecording(!o.record.empty());
  setRandomState(gameSeed(run));
  if (::chdir(run.folder.c_str()) != 0) std::_Exit(64);
  platform::setHost(&host);
  int code = 0;
  if (std::string why = runner::beginStart(start); !why.empty()) {
    std::fprintf(stderr, "start %s: %s\n", run.start->name, why.c_str());
    code = kExitFatalData;
  } else {
    code = runProgram();
  }
  const bool ended = g_sceneManager.currentSceneId == kQuit;
  std::printf("end frames=%ld tick=%u scene=%d exit=%d\n", frameCount(), host.tickMs(),
              g_sceneManager.currentSceneId, code);
  if (!o.record.empty()) {
    const fs::path script = fs::path(o.record) / (std::string(run.start->name) + "-seed" +
                                                  std::to_string(run.seed) + "-life" +
                                                  std::to_string(run.life) + ".txt");
    std::ofstream out(script);
    out << "# cangling-headless --root DATA " << run.start->options << " --seed "
        << gameSeed(run) << " --frames " << run.framesLeft << " --input " << script.filename().string()
        << " --trace\n";
    for (const std::string& line : host.script()) out << line << "\n";
  }
  for (const std::string& box : host.boxesSeen()) std::printf("box: %s\n", box.c_str());
  if (host.stalledAtFrame() != 0) {
    std::printf("stalled: no progress from frame %ld to %ld\n",
                host.stalledAtFrame() - o.stallFrames, host.stalledAtFrame());
    std::printf("state: %s\n", host.stalledState().c_str());
    std::printf("last input:\n");
    for (const std::string& line : host.recentInput()) std::printf("  %s\n", line.c_str());
    code = kExitStalled;
  } else if (!host.boxesSeen().empty()) {
    code = kExitBox;
  }
  std::string result = std::to_string(frameCount()) + " " + (ended ? "1" : "0") + " " +
                       std::to_string(host.longestQuiet());
  for (const auto& [kind, count] : host.progress()) {
    std::string k = kind;
    for (char& c : k) c = c == ' ' ? '_' : c;
    result += " " + k + "=" + std::to_string(count);
  }
  result += "\n";
  [[maybe_unused]] const ssize_t written = ::write(resultFd, result.data(), result.size());
  ::close(resultFd);
  std::fflush(stdout);
  std::fflush(stderr);
  platform::setHost(nullptr);
  // exit (not _Exit): the leak check runs at exit under the sanitizers.
  std::exit(code);
}

std::string tail(const fs::path& log, size_t lines) {
  std::ifstream in(log);
  std::vector<std::string> all;
  for (std::string l; std::getline(in, l);) all.push_back(l);
  std::string out;
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) {
    out += "    " + all[i] + "\n";
  }
  return out;
}

bool startLife(const Options& o, Run& run) {
  std::error_code ec;
  fs::remove_all(run.folder, ec);
  if (!linkDataCopy(o.root, run.folder.string())) return false;
  int fds[2];
  if (::pipe(fds) != 0) return false;
  run.log = run.folder.parent_path() / (run.folder.filename().string() + "-life" +
                                        std::to_string(run.life) + ".log");
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    liveOnce(o, run, fds[1]);
  }
  ::close(fds[1]);
  run.pid = pid;
  run.pipe = fds[0];
  return true;
}

std::string label(const Run& run) {
  return std::string(run.start->name) + " seed " + std::to_string(run.seed) + " chords " +
         (run.chords ? "on" : "off");
}

// The life has ended: true when the run goes on with another.
bool finishLife(const Options& o, Run& run, int status) {
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = ::read(run.pipe, buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
  ::close(run.pipe);
  run.pid = 0;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(result);
  long frames = 0;
  int ended = 0;
  long quiet = 0;
  const bool reported = static_cast<bool>(in >> frames >> ended >> quiet);
  run.longestQuiet = std::max(run.longestQuiet, quiet);
  for (std::string kv; in >> kv;) {
    const auto eq = kv.find('=');
    long n = 0;
    if (eq != std::string::npos && runner::parseLong(kv.substr(eq + 1), n)) run.progress[kv.substr(0, eq)] += n;
  }
  if (!reported || code != 0) {
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::string why = signal == SIGALRM ? "a frame that never ended (stopped by the alarm)"
                      : signal != 0     ? "killed by signal " + std::to_string(signal)
                      : code == kExitStalled ? "stalled"
                      : code == kExitBox     ? "a message box"
                                             : "exit code " + std::to_string(code);
    std::printf("FAIL %s life %d at frame %ld: %s\n%s  again: %s\n", label(run).c_str(),
                run.life, frames, why.c_str(), tail(run.log, 40).c_str(),
                replayCommand(o, run).c_str());
    run.failed = true;
    return false;
  }
  std::error_code ec;
  fs::remove(run.log, ec);
  run.framesLeft -= frames;
  if (ended == 1 && run.framesLeft > 0 && frames > 0) {
    ++run.life;
    return true;
  }
  return false;
}

std::string progressLine(const Run& run) {
  std::string s;
  for (const auto& [kind, count] : run.progress) {
    if (!s.empty()) s += ", ";
    s += kind + " " + std::to_string(count);
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string startList = "all";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long n = 0;
    if (arg == "--list") {
      for (const SoakStart& s : kStarts) std::printf("%-20s %s\n", s.name, s.options);
      return 0;
    } else if (arg == "--root") {
      if (!value(o.root)) return usage("--root needs a folder");
    } else if (arg == "--starts") {
      if (!value(startList)) return usage("--starts needs names");
    } else if (arg == "--seeds") {
      if (!value(v)) return usage("--seeds needs N or FIRST-LAST");
      const auto dash = v.find('-', 1);
      if (dash == std::string::npos) {
        if (!runner::parseLong(v, o.firstSeed)) return usage("--seeds needs N or FIRST-LAST");
        o.lastSeed = o.firstSeed;
      } else if (!runner::parseLong(v.substr(0, dash), o.firstSeed) ||
                 !runner::parseLong(v.substr(dash + 1), o.lastSeed) || o.lastSeed < o.firstSeed) {
        return usage("--seeds needs N or FIRST-LAST");
      }
    } else if (arg == "--frames") {
      if (!value(v) || !runner::parseLong(v, o.frames) || o.frames < 1) return usage("--frames needs a count");
    } else if (arg == "--jobs") {
      if (!value(v) || !runner::parseLong(v, n) || n < 1 || n > 64) return usage("--jobs needs 1-64");
      o.jobs = static_cast<int>(n);
    } else if (arg == "--stall-frames") {
      if (!value(v) || !runner::parseLong(v, o.stallFrames) || o.stallFrames < 1) {
        return usage("--stall-frames needs a count");
      }
    } else if (arg == "--chords") {
      if (!value(v)) return usage("--chords needs on, off or alternate");
      if (v == "on") o.chords = Chords::kOn;
      else if (v == "off") o.chords = Chords::kOff;
      else if (v == "alternate") o.chords = Chords::kAlternate;
      else return usage("--chords needs on, off or alternate");
    } else if (arg == "--work") {
      if (!value(o.work)) return usage("--work needs a folder");
    } else if (arg == "--record") {
      if (!value(o.record)) return usage("--record needs a folder");
    } else {
      return usage("unknown option " + arg);
    }
  }
  for (const std::string& name : [&] {
         std::vector<std::string> names;
         std::stringstream ss(startList);
         for (std::string item; std::getline(ss, item, ',');) names.push_back(item);
         return names;
       }()) {
    bool found = false;
    for (const SoakStart& s : kStarts) {
      if (name == "all" || name == s.name) {
        o.starts.push_back(&s);
        found = true;
      }
    }
    if (!found) return usage("no start named " + name + " (--list names them)");
  }
  std::error_code ec;
  o.root = fs::absolute(o.root, ec).string();
  if (!fs::is_directory(fs::path(o.root) / "Data")) return usage("no Data folder in " + o.root);
  const fs::path work = o.work.empty() ? fs::temp_directory_path() /
                                             ("cangling-soak-" + std::to_string(::getpid()))
                                       : fs::absolute(o.work);
  fs::create_directories(work, ec);
  if (!o.record.empty()) {
    o.record = fs::absolute(o.record).string();
    fs::create_directories(o.record, ec);
  }

  std::vector<Run> runs;
  for (const SoakStart* s : o.starts) {
    for (long seed = o.firstSeed; seed <= o.lastSeed; ++seed) {
      Run run;
      run.start = s;
      run.seed = seed;
      run.chords = chordsFor(o, s, seed);
      run.folder = work / (std::string(s->name) + "-seed" + std::to_string(seed));
      run.framesLeft = o.frames;
      runs.push_back(run);
    }
  }
  std::printf("soak: %zu runs of %ld frames (%zu starts, seeds %ld-%ld), %d side by side\n",
              runs.size(), o.frames, o.starts.size(), o.firstSeed, o.lastSeed, o.jobs);
  std::fflush(stdout);
  const std::time_t began = std::time(nullptr);
  size_t next = 0;
  int active = 0;
  int failures = 0;
  std::map<pid_t, Run*> byPid;
  while (next < runs.size() || active > 0) {
    while (active < o.jobs && next < runs.size()) {
      Run& run = runs[next++];
      if (!startLife(o, run)) {
        std::printf("FAIL %s: cannot prepare its run in %s\n", label(run).c_str(), run.folder.c_str());
        run.failed = true;
        ++failures;
        continue;
      }
      byPid[run.pid] = &run;
      ++active;
    }
    int status = 0;
    const pid_t pid = ::wait(&status);
    if (pid < 0) break;
    auto it = byPid.find(pid);
    if (it == byPid.end()) continue;
    Run& run = *it->second;
    byPid.erase(it);
    if (finishLife(o, run, status) && startLife(o, run)) {
      byPid[run.pid] = &run;
      continue;
    }
    --active;
    if (run.failed) {
      ++failures;
    } else {
      std::printf("ok   %s: %ld frames in %d game%s, at most %ld without progress; %s\n",
                  label(run).c_str(), o.frames - run.framesLeft, run.life + 1,
                  run.life == 0 ? "" : "s", run.longestQuiet, progressLine(run).c_str());
    }
    std::fflush(stdout);
    fs::remove_all(run.folder, ec);
  }
  if (o.work.empty()) fs::remove_all(work, ec);
  std::printf("soak: %zu runs, %d failed, %ld s\n", runs.size(), failures,
              static_cast<long>(std::time(nullptr) - began));
  return failures == 0 ? 0 : 1;
}
