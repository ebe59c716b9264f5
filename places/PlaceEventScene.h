// The place events: what happens when a character stops on one of the thirteen places of the
// board (the dark cave, the robbers, the temple, the inn, the restaurant, the curio shop, the
// lord's castle, the academy, the ronin house and the four classes). A panel over the board
// shows the visitor's values and a text tells what the place does; the visitor acknowledges
// with OK, or takes or turns down an offer with Yes or No (computer visitors take everything by
// themselves). The change to the visitor's record is made once, the result shows for a moment,
// and the event closes, marking the place landing done.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"

enum PlaceEventPhase : int {
  kPlaceArrival = 0,
  kPlaceAccepted = 1,  // OK or Yes pressed
  kPlaceDeclined = 2,  // No pressed, or the visitor cannot pay
};

// The buttons: Yes (or OK) and No; two more slots are never used.
constexpr int kPlaceYesButton = 0;
constexpr int kPlaceNoButton = 1;
constexpr int kPlaceButtonSlots = 4;

// The event's sound slots: the good and the bad outcome.
constexpr int kPlaceGoodSound = 0;
constexpr int kPlaceBadSound = 1;

// Own timers.
constexpr int kPlaceResultTimer = 2;
constexpr int kPlaceComputerTimer = 3;
constexpr int kPlaceResultMs = 1500;    // the result shows this long, then the event closes
constexpr int kPlaceComputerWaitMs = 1500;  // a computer visitor presses Yes or OK after this

// Each class lesson: its price, and what the training does.
constexpr int kLessonPrice = 2000;
constexpr int kLessonCounterStep = 10;

class PlaceEventScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int arrivalSoundPlayed = 0;
  int character = 0;  // the visitor
  int place = 0;      // PlaceKind 1-13
  int phase = kPlaceArrival;
  int redrawBackground = 1;
  // The arrival's first frame has run (the cave, temple and castle draw their outcome in it).
  int arrivalDone = 0;
  // A computer visitor's Yes or OK has been pressed for it.
  int computerPressed = 0;
  TimerSet timers;  // 1 the buttons' press feedback and the leave step, 2 the result, 3 the wait
  SpriteSet sprites;
  UiButton buttons[kPlaceButtonSlots];
  ButtonFeedback feedback;

  // The board's call, every frame while placeEventOpen is up: the mover, In_Stage_Flag and
  // the board's id.
  void update(int visitor, int placeKind, int returnId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void layoutButtons();
  void handleInput();
  void draw();
  void runPlace(int surface);
  void updateLeaving();
  void handleClosingKeys() {}

 private:
  void arrive();
  // The place's change on Yes or OK; false when the visitor cannot pay for the offer.
  bool accept();
  int outcomeIndex() const;
  void close();
};

extern PlaceEventScene g_placeEventScene;

// Live for the whole run: the outcome the cave, temple or castle drew; whether the event's change
// has been made (cleared when the event ends); the item the cave or curio shop drew.
extern int g_placeOutcome;
extern int g_placeOutcomeApplied;
extern int g_placeRandomItem;

// Whether a place (1-13) offers something for money (Yes and No) or only tells (OK).
bool placeHasOffer(int place);
// Whether the place's arrival (for the outcome drawn) is good news.
bool placeArrivalIsGood(int place, int outcome);
// The four abilities a class trains, each with its training counter.
namespace Ability {
enum : int { kAttack = 0, kIntelligence = 1, kStrength = 2, kSpeed = 3 };
}
// A lesson in two abilities: each counter rises by 10, then, for the first and the second in
// turn, a counter above 10 falls by 10 and raises its ability by 1, at most 99. So the first
// lesson only fills the counters, and every later one raises both abilities.
struct CharacterRecord;
void giveLesson(CharacterRecord& c, int firstAbility, int secondAbility);
