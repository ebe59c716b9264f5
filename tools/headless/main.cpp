// cangling-headless: the real game on the headless backend, for tests and scripted runs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FrameShortcuts.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "platform/HeadlessHost.h"
#include "tools/headless/RunnerStarts.h"

namespace {

// Prints the reason and the option summary to stderr and returns the exit status, so a caller can
// refuse with a single return statement.
int usage(const std::string& why) {
  std::cerr << "cangling-headless: " << why << "\n"
            << "usage: cangling-headless [--root DIR] [--frames N] [--frame-ms MS] [--input FILE]\n"
            << "         [--dump F=PATH.png]... [--trace] [--seed N] [--format 555|565]\n"
            << "         [--start board|battle|whack|quiz|rhythm|maze|shop [--mode free|story]\n"
            << "          [--term 1-3] [--round 1-999] [--humans 1,3|none]]\n"
            << "         [--start battle --left 1-20 --right 1-4\n"
            << "          [--left-control computer|player]]\n"
            << "         [--start battle --mode story --exam [--term 1-3]]\n"
            << "         [--load 1-3 [--mode free|story]] [--hash-frames] [--no-shortcuts]\n";
  return 64;
}

}  // namespace

// Works in a fixed order: parse the options, read the input script, check the start options
// together, enter the data folder, install the host, make the start, run the program. Refusals
// before the host is installed go through usage(); a start that fails afterwards must take the
// host out again, because it is a local of this function.
int main(int argc, char** argv) {
  platform::HeadlessHost host;
  std::string root = ".";
  std::string inputFile;
  runner::StartOptions start;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop doesn't read
    // it as an option. At the end of the list it returns false and leaves out unchanged.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long n = 0;
    if (arg == "--root") {
      if (!value(root)) return usage("--root needs a folder");
    } else if (arg == "--frames") {
      if (!value(v) || !runner::parseLong(v, n) || n < 0) return usage("--frames needs a count");
      host.setFrameLimit(n);
    } else if (arg == "--frame-ms") {
      if (!value(v) || !runner::parseLong(v, n) || n < 0) return usage("--frame-ms needs milliseconds");
      host.setFrameMs(static_cast<uint32_t>(n));
    } else if (arg == "--input") {
      if (!value(inputFile)) return usage("--input needs a file");
    } else if (arg == "--dump") {
      if (!value(v)) return usage("--dump needs F=PATH");
      // Splits at the first '=', so "120=out/a=b.png" means frame 120 and path "out/a=b.png".
      auto eq = v.find('=');
      if (eq == std::string::npos || !runner::parseLong(v.substr(0, eq), n)) return usage("--dump needs F=PATH");
      std::string path = v.substr(eq + 1);
      // A relative path is fixed to the launching folder now, because the chdir to the root comes
      // before any frame is run.
      if (!path.empty() && path[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) != nullptr) path = std::string(cwd) + "/" + path;
      }
      host.dumpFrameAt(n, path);
    } else if (arg == "--trace") {
      host.setTraceOutput(true);
    } else if (arg == "--hash-frames") {
      host.setHashFrames(true);
    } else if (arg == "--no-shortcuts") {
      g_frameShortcuts = false;
    } else if (arg == "--seed") {
      if (!value(v) || !runner::parseLong(v, n)) return usage("--seed needs a number");
      // The cast wraps modulo 2^32, so a seed of -1 becomes 4294967295.
      setRandomState(static_cast<uint32_t>(n));
    } else if (arg == "--format") {
      if (!value(v) || (v != "555" && v != "565")) return usage("--format is 555 or 565");
      Display::requestedLayout = v == "555" ? platform::Layout::Rgb555 : platform::Layout::Rgb565;
    } else if (runner::isStartOption(arg)) {
      // For --exam, v stays empty and no argument is consumed.
      if (runner::startOptionTakesValue(arg) && !value(v)) return usage(arg + " needs a value");
      const std::string why = runner::applyStartOption(arg, v, start);
      if (!why.empty()) return usage(why);
    } else {
      return usage("unknown option " + arg);
    }
  }
  // Read before the chdir, so a relative script path also counts from the launching folder.
  if (!inputFile.empty()) {
    std::ifstream in(inputFile);
    if (!in) return usage("cannot read " + inputFile);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err = host.loadScript(ss.str());
    if (!err.empty()) return usage(inputFile + ": " + err);
  }
  // Checked only after the whole command line is parsed, so --left may come before --start battle.
  if (std::string why = runner::checkStartOptions(start); !why.empty()) return usage(why);
  // The runner reads no frame but those it dumps.
  host.setKeepFrames(!g_frameShortcuts);
  if (chdir(root.c_str()) != 0) return usage("cannot enter " + root);

  // Must precede beginStart: loading a save slot looks up the installed host to quote its last
  // debug line as the reason for a failure.
  platform::setHost(&host);
  if (std::string why = runner::beginStart(start); !why.empty()) {
    std::cerr << "cangling-headless: " << why << "\n";
    platform::setHost(nullptr);
    return kExitFatalData;
  }
  const int code = runProgram();
  std::printf("end frames=%ld tick=%u scene=%d exit=%d\n", frameCount(), host.tickMs(),
              g_sceneManager.currentSceneId, code);
  std::fflush(stdout);
  platform::setHost(nullptr);
  return code;
}
