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
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SceneId.h"
#include "game/CharacterRecord.h"
#include "game/TitleScene.h"
#include "platform/HeadlessHost.h"

namespace {

int usage(const char* why) {
  std::cerr << "cangling-headless: " << why << "\n"
            << "usage: cangling-headless [--root DIR] [--frames N] [--frame-ms MS] [--input FILE]\n"
            << "         [--dump F=PATH.png]... [--trace] [--seed N] [--format 555|565]\n"
            << "         [--start board --mode free|story [--term N] [--humans 1,3|none]]\n";
  return 64;
}

bool parseLong(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && end != nullptr && *end == '\0';
}

// A new game begun straight at the board, as the title's start buttons begin it.
struct BoardStart {
  bool wanted = false;
  int mode = kFreeMode;
  int term = 1;
  bool humansGiven = false;
  bool human[5] = {};
};

// "1,3" -> players 1 and 3 are human; "none" -> all four are computer-controlled.
bool parseHumans(const std::string& list, BoardStart& start) {
  start.humansGiven = true;
  if (list == "none") return true;
  std::stringstream ss(list);
  std::string item;
  long n = 0;
  while (std::getline(ss, item, ',')) {
    if (!parseLong(item, n) || n < 1 || n > 4) return false;
    start.human[n] = true;
  }
  return true;
}

void beginAtBoard(const BoardStart& start) {
  g_titleScene.gameMode = start.mode;
  g_titleScene.term = start.term;
  for (int p = 1; p <= 4; ++p) {
    bool human = start.human[p];
    // Story mode: the hero is the one human, unless the players are named.
    if (start.mode == kStoryMode && !start.humansGiven) human = p == CharacterId::kStoryHero;
    ManData[p].S_00 = human ? 1 : 0;
  }
  g_sceneManager.currentSceneId = kBoard;
}

}  // namespace

int main(int argc, char** argv) {
  platform::HeadlessHost host;
  // A data file that cannot be opened is told on stderr, as the real game tells it.
  host.setErrorOutput(true);
  std::string root = ".";
  std::string inputFile;
  BoardStart boardStart;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
      if (!value(v) || !parseLong(v, n) || n < 0) return usage("--frames needs a count");
      host.setFrameLimit(n);
    } else if (arg == "--frame-ms") {
      if (!value(v) || !parseLong(v, n) || n < 0) return usage("--frame-ms needs milliseconds");
      host.setFrameMs(static_cast<uint32_t>(n));
    } else if (arg == "--input") {
      if (!value(inputFile)) return usage("--input needs a file");
    } else if (arg == "--dump") {
      if (!value(v)) return usage("--dump needs F=PATH");
      auto eq = v.find('=');
      if (eq == std::string::npos || !parseLong(v.substr(0, eq), n)) return usage("--dump needs F=PATH");
      std::string path = v.substr(eq + 1);
      if (!path.empty() && path[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) != nullptr) path = std::string(cwd) + "/" + path;
      }
      host.dumpFrameAt(n, path);
    } else if (arg == "--trace") {
      host.setTraceOutput(true);
    } else if (arg == "--seed") {
      if (!value(v) || !parseLong(v, n)) return usage("--seed needs a number");
      setRandomState(static_cast<uint32_t>(n));
    } else if (arg == "--format") {
      if (!value(v) || (v != "555" && v != "565")) return usage("--format is 555 or 565");
      Display::requestedLayout = v == "555" ? platform::Layout::Rgb555 : platform::Layout::Rgb565;
    } else if (arg == "--start") {
      if (!value(v) || v != "board") return usage("--start takes board");
      boardStart.wanted = true;
    } else if (arg == "--mode") {
      if (!value(v) || (v != "free" && v != "story")) return usage("--mode is free or story");
      boardStart.mode = v == "free" ? kFreeMode : kStoryMode;
    } else if (arg == "--term") {
      if (!value(v) || !parseLong(v, n) || n < 1 || n > 3) return usage("--term is 1, 2 or 3");
      boardStart.term = static_cast<int>(n);
    } else if (arg == "--humans") {
      if (!value(v) || !parseHumans(v, boardStart)) return usage("--humans lists players 1-4");
    } else {
      return usage(("unknown option " + arg).c_str());
    }
  }
  if (!inputFile.empty()) {
    std::ifstream in(inputFile);
    if (!in) return usage(("cannot read " + inputFile).c_str());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err = host.loadScript(ss.str());
    if (!err.empty()) return usage((inputFile + ": " + err).c_str());
  }
  if (chdir(root.c_str()) != 0) return usage(("cannot enter " + root).c_str());

  if (boardStart.wanted) beginAtBoard(boardStart);
  platform::setHost(&host);
  const int code = runProgram();
  std::printf("end frames=%ld tick=%u scene=%d exit=%d\n", frameCount(), host.tickMs(),
              g_sceneManager.currentSceneId, code);
  std::fflush(stdout);
  platform::setHost(nullptr);
  return code;
}
