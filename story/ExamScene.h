// The exam introduction: at the end of a story term the term's examiner and the hero talk over
// the frozen picture of the board before the exam battle. Unlike a conversation, each page
// shows its box and portrait first and then one row more about every 100 ms, and a click turns
// the page only once every row is shown. The last page's click marks the exam pending (the
// board sets up the exam battle in that same frame) and starts the next term's story chapters
// again from their first; the board picture then shows for 2000 ms before the overlay lowers
// the board's flag and releases itself. The board runs it while BoardScene::examIntroOpen is
// set.
#pragma once

#include <span>

#include "data/StoryChapters.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "story/PagePlayer.h"

// The overlay's own page surface and sound slots, so that another overlay that is up at the
// same time never frees what this one draws with. Both sounds are created when the overlay
// loads with sound on, so that they follow the sound setting of that moment, not the board's.
constexpr int kExamPageSurface = 13;
constexpr int kExamOpeningSound = 18;  // "Data\Wav-G\36.Wav", played once when it opens
constexpr int kExamClickSound = 19;    // "Data\Wav-G\02.Wav", a page turned

constexpr int kExamLeavePauseMs = 2000;
// Shared timer 5 reveals the next row after more than 100 ms.
constexpr int kExamRevealTimer = 5;
constexpr int kExamRevealStepMs = 100;

// How far the page of one term's introduction is shown. Not saved; back to the start whenever
// an introduction opens.
struct ExamReveal {
  int complete = 0;      // every row of the page is shown: a click turns it
  int revealedRows = 0;  // rows shown so far
};

// The rows of a page: its speaker line (unless it goes on with the page before) and its lines.
int examPageRows(const ConversationPage& page);

class ExamScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int term = 0;  // the board's argument; the pages read the game's term themselves
  int step = 1;  // the page shown (counted from 1); the step after the last page ends it
  int soundCreated = 0;
  TimerSet timers;  // timer 1: the leaving pause
  SpriteSet sprites;
  ExamReveal reveals[3];
  // The continue icon's and the portrait's animation of each term, kept from one showing to
  // the next.
  PageAnimation animations[3];

  void update(int term, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput();
  void draw();
  void updateLeaving();
  void handleClosingKeys() {}

  void playTerm(int forTerm);

  // The overlay as the program starts.
  void resetForNewRun();
};

extern ExamScene g_examScene;
