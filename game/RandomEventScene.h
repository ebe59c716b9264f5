// The random event: the notice a plain square can raise, with the event's picture, the mover's
// portrait, its title, description and status line, and the event's change to the mover's
// record (and, for a few events, to the other characters of the turn order). The board runs it
// while its randomEventOpen flag is up; the notice shows for about a second, stays for two more
// and closes, marking the plain-square landing done.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

// The event pictures' sprite slot ("Data\10-001\003.Zy", frame = event number); the portrait
// and the text box take the board notices' slots of their side (game/BoardNotice.h).
constexpr int kEventPictureSlot = 0;
// The good-news and the bad-news sound.
constexpr int kEventGoodSound = 0;
constexpr int kEventBadSound = 1;
// The shared timer that ends the notice's first second.
constexpr int kEventNoticeTimer = 3;
constexpr int kEventNoticeMs = 1000;

constexpr int kFirstRandomEvent = 1;
constexpr int kLastRandomEvent = 46;

// What an event is like: its portrait pose (1-4) and whether it is good news.
struct RandomEventKind {
  int pose;
  bool good;
};
// Index = event number; row 0 is not an event.
extern const RandomEventKind kRandomEventKinds[kLastRandomEvent + 1];

// Applies event eventNumber (1-46) to the mover and, where the event says so, to the others of
// the turn order. Returns its lifeCut: 1 when a life-loss event (1, 11, 18, 27) made its larger
// cut, else 0. Any other number changes nothing.
int applyRandomEvent(int eventNumber);

class RandomEventScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  TimerSet timers;  // timer 1: the leave delay
  SpriteSet sprites;

  int effectApplied = 0;  // the effect and the sound have run
  int character = 0;      // whose portrait shows (1-20)
  int eventNumber = 0;    // 1-46
  int side = 1;           // 1 box and portrait on the left, 2 on the right
  int pose = 1;           // the portrait frame
  int lifeCut = 0;        // the branch the life-loss events took

  // The board's call, every frame while randomEventOpen is up: the mover, MS_Play_07 and the
  // board's id.
  void update(int forCharacter, int event, int returnId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput() {}
  void draw();
  void showEvent();
  void updateLeaving();
  void handleClosingKeys() {}

 private:
  // The overlay is down and the landing is over.
  void close();
};

extern RandomEventScene g_randomEventScene;
