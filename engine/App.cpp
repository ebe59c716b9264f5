#include "engine/App.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/CdAudio.h"
#include "engine/CursorOverlay.h"
#include "engine/Display.h"
#include "engine/ErrorBox.h"
#include "engine/FatalDataError.h"
#include "engine/FontRenderer.h"
#include "engine/MoviePlayer.h"
#include "engine/SceneManager.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"

uint32_t g_frameTick = 0;
uint8_t g_appActive = 0;
int g_mouseX = 0;
int g_mouseY = 0;

namespace {

// How long the loop waits for an event while no frame runs before it feeds the music again
// (well under the music's lead in the stream voice).
constexpr uint32_t kIdleWaitMs = 100;

bool g_shutdownDone = false;
bool g_closePosted = false;
bool g_quitPosted = false;
int g_exitCode = kExitNormal;
long g_frames = 0;

// Anything else that reaches the top of the program (out of memory, say) ends it with a clear
// message instead of an abort.
void reportFault(const std::exception& e) {
  platform::reportProblem(std::string("stopped by an unexpected fault: ") + e.what());
}

// Function-local: checks are added from other files' initialisers, in any order.
std::vector<StartupCheck>& startupChecks() {
  static std::vector<StartupCheck> checks;
  return checks;
}

// What the first failing start-up check says, or an empty string.
std::string startupProblem() {
  for (StartupCheck check : startupChecks()) {
    std::string problem = check();
    if (!problem.empty()) return problem;
  }
  return "";
}

// What the window system does with a close request: destroy the window, whose destroy message
// runs the shutdown and posts the quit message.
void destroyWindow() {
  shutdownGame();
  platform::host().closeScreen();
  g_quitPosted = true;
}

}  // namespace

bool addStartupCheck(StartupCheck check) {
  startupChecks().push_back(check);
  return true;
}

long frameCount() { return g_frames; }

void resetShell() {
  g_shutdownDone = false;
  g_closePosted = false;
  g_quitPosted = false;
  g_exitCode = kExitNormal;
  g_frames = 0;
  g_frameTick = 0;
  g_appActive = 0;
  g_mouseX = 0;
  g_mouseY = 0;
}

int initInstance() {
  if (!g_display.init()) return 0;
  if (!g_soundDevice.init()) {
    // The game does not run without it: the player is told so, not only the debug output.
    g_errorBox.noSoundDevice();
    return 0;
  }
  clearSoundSlots();
  g_cursor.load();
  return 1;
}

void runFrame() {
  ++g_frames;
  g_frameTick = platform::host().tickMs();
  g_display.clearBackBuffer(0, 0, 0);
  const int before = g_sceneManager.currentSceneId;
  g_sceneManager.update();
  g_cdAudio.feed();
  g_display.present();
  const int after = g_sceneManager.currentSceneId;
  if (after != before) {
    platform::host().trace("scene " + std::to_string(g_frames) + " " + std::to_string(g_frameTick) +
                           " " + std::to_string(before) + " " + std::to_string(after));
  }
  if (after == kQuit) shutdownGame();
}

void shutdownGame() {
  if (!g_shutdownDone) {
    g_shutdownDone = true;
    g_cdAudio.stop();
    g_moviePlayer.close();
    if (g_cursor.state != 0) g_cursor.unload();
    g_sceneManager.releaseLoadedScenes();
    clearSoundSlots();
    g_display.releaseAll();
  }
  g_closePosted = true;
}

void handleWindowEvent(const platform::Event& event) {
  switch (event.type) {
    case platform::EventType::Close:
      destroyWindow();
      break;
    case platform::EventType::Activate:
      g_appActive = event.minimised ? 0 : 1;
      break;
    case platform::EventType::MouseMove:
      g_mouseX = event.x & 0xFFFF;
      g_mouseY = event.y & 0xFFFF;
      break;
    case platform::EventType::KeyDown:
    case platform::EventType::KeyUp:
      break;  // read through the key table when a scene polls
  }
}

// The global objects are built before the program starts; the one whose construction reads
// files (the text renderer's fonts) does that here, before the window exists.
void constructGlobalObjects() { g_font.loadFonts(); }

int runProgram() {
  // A game put together without one of its parts does not start.
  if (const std::string problem = startupProblem(); !problem.empty()) {
    platform::reportProblem("cannot start: " + problem);
    return kExitStartupFailed;
  }
  try {
    constructGlobalObjects();
  } catch (const FatalDataError&) {
    return kExitFatalData;
  } catch (const std::exception& e) {
    reportFault(e);
    return kExitFault;
  }
  try {
    if (!initInstance()) {
      g_display.releaseAll();
      return kExitStartupFailed;
    }
  } catch (const FatalDataError&) {
    // The cursor picture is missing: the box has been shown.
    shutdownGame();
    platform::host().closeScreen();
    return kExitFatalData;
  } catch (const std::exception& e) {
    reportFault(e);
    shutdownGame();
    platform::host().closeScreen();
    return kExitFault;
  }
  for (;;) {
    std::vector<platform::Event> events = platform::host().pumpEvents();
    if (g_closePosted && !g_quitPosted) {
      events.push_back(platform::Event{platform::EventType::Close});
      g_closePosted = false;
    }
    if (!events.empty()) {
      for (const platform::Event& e : events) {
        handleWindowEvent(e);
        if (g_quitPosted) return g_exitCode;
      }
      continue;
    }
    if (g_appActive == 1) {
      try {
        runFrame();
      } catch (const FatalDataError&) {
        g_exitCode = kExitFatalData;
        shutdownGame();
      } catch (const std::exception& e) {
        reportFault(e);
        g_exitCode = kExitFault;
        shutdownGame();
      }
    } else {
      // The disc plays on while the game waits (minimised), as a CD would.
      g_cdAudio.feed();
      platform::host().waitForEvent(kIdleWaitMs);
    }
  }
}
