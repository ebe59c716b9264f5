// The rules scroll of the training games: a scroll unrolls over the game's intro picture, the
// game's rules text scrolls up through a window on it, and once the text has passed the scroll
// shrinks away. It has the scene shape but no scene id: a game calls update every frame of its
// rules phase, and starts play on the frame it returns 2.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

constexpr int kRulesSlotScroll = 11;  // "Data\06-000\A-001.Zn": the unrolling scroll, frames 1-28
constexpr int kRulesSlotText = 12;    // "Data\06-000\F-00g.Zn" for game g: one tall frame
constexpr int kSoundRulesScroll = 10; // "Data\Wav-G\40.Wav": the scroll is open
constexpr int kRulesOpenFrame = 28;   // the last frame of the unrolling
// The text's window on the screen, and where text row r stands: y = 416 + r - textOffset.
constexpr int kRulesWindowX = 212;
constexpr int kRulesWindowY = 116;
constexpr int kRulesWindowWidth = 230;
constexpr int kRulesWindowHeight = 280;
constexpr int kRulesTextLead = 300;  // the window's top is row textOffset - 300
constexpr int kRulesGameCount = 4;
// The text of game g has ended once textOffset exceeds this.
constexpr int kRulesEndOffset[kRulesGameCount + 1] = {0, 1022, 990, 957, 812};

// What update returns.
enum RulesScrollResult : int {
  kRulesRunning = 1,
  kRulesClosed = 2,
};

// openState.
enum RulesOpenState : int {
  kRulesOpening = 0,
  kRulesSoundDue = 1,
  kRulesSoundPlayed = 2,
};

class RulesScroll {
 public:
  RulesScroll();

  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;   // 0 while showing; the game number while closing
  int result = kRulesRunning;
  int game = 0;      // 1 whack-a-mole, 2 quiz, 3 rhythm, 4 maze
  int animationFrame = 0;
  int textOffset = 0;
  int fastForward = 0;  // the right button or Escape was seen held
  int openState = kRulesOpening;
  TimerSet timers;      // timer 1: the 2000 ms closing
  SpriteSet sprites;

  // One frame of the scroll for game 1-4 (the caller has put its intro into kSurfaceSnapshot).
  int update(int forGame);
  void loadAssets(int forGame);
  void freeAssets();
  void release();
  void createSurfaces();
  void releaseSurfaces();
  void handleInput();
  void draw();
  int updateLeaving();
  void handleClosingKeys();
};

extern RulesScroll g_rulesScroll;

// Game path of the rules text of game 1-4.
const char* rulesTextPath(int game);
