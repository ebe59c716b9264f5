// The application shell: start-up, the message and frame loop, one frame, the window's events
// and the shutdown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Host.h"

// The tick taken at the start of the current frame: the game's only clock.
extern uint32_t g_frameTick;
// 1 while the window is not minimised; frames run only then.
extern uint8_t g_appActive;
// The cursor position from the last mouse-move event.
extern int g_mouseX;
extern int g_mouseY;

enum ExitCode : int {
  kExitNormal = 0,
  kExitStartupFailed = 1,
  kExitFatalData = 2,
  kExitFault = 3,  // an unexpected fault (out of memory, say), told on stderr
};

// A check that start-up runs first, before the fonts and the window, of a table that the game's
// files fill from their own initialisers: it returns what is wrong, or an empty string. Returns
// true so that a file can add one with a namespace-scope initialiser.
using StartupCheck = std::string (*)();
bool addStartupCheck(StartupCheck check);

// Start-up once the global objects exist: the window and display, the sound device, the sound
// slots, the cursor. 1 when the program may run.
int initInstance();
// One frame: tick, clear, scenes, present, and the shutdown after the frame that wrote kQuit.
void runFrame();
// Releases everything the program holds and asks the window to close. Runs once.
void shutdownGame();
// The window procedure's cases.
void handleWindowEvent(const platform::Event& event);
// The whole program on the current host: returns its exit code.
int runProgram();

// Frames run so far (for scripted runs and tests).
long frameCount();
// Puts the shell's loop, clock, activation and mouse back as the program starts them (a test
// runs the program again in the same process).
void resetShell();
