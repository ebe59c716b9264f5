// The conversation overlay: two characters talking over the frozen picture of the board, one
// page per left click. It plays the opening of a story game, the story chapters of the hero
// with the other three players and the random talk of other meetings; which one is chosen when
// it loads. After the last page the board picture shows for 2000 ms, then the overlay lowers
// the board's flag and releases itself. The board runs it while BoardScene::dialogueOpen is set.
#pragma once

#include <array>

#include "data/StoryChapters.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "story/PagePlayer.h"
#include "story/RandomTalk.h"

// The overlay's own page surface and sound slot, so that another overlay that is up at the same
// time (the term-start notice, the reward box) never frees what this one draws with.
constexpr int kDialoguePageSurface = 11;
constexpr int kDialogueClickSound = 8;

// Sprite slots: the board-notice layout's (continue icon 1, portraits 11 and 12, text boxes 13
// and 14), and the principal's portrait, loaded for the opening only.
constexpr int kDialoguePrincipalSlot = 15;

constexpr int kDialogueLeavePauseMs = 2000;

// The opening's page step (not saved).
extern int g_openingStep;

class DialogueScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int term = 0;     // the board's argument; the players read the game's term themselves
  int step = 1;     // the page step of the running conversation (not the opening's)
  int chapter = 0;  // the story chapter chosen at load
  int soundCreated = 0;
  TimerSet timers;  // timer 1: the leaving pause
  SpriteSet sprites;
  // The animation of the opening's pages and of each term's, kept from one conversation to
  // the next.
  PageAnimation openingAnimation;
  PageAnimation termAnimations[3];
  RandomTalk randomTalk;

  void update(int term, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput();
  void draw();
  void updateLeaving();
  void handleOpeningKeys() {}
  void handleClosingKeys() {}

  void playOpening();
  void playTerm(int forTerm);

  // The overlay as the program starts: nothing held, every counter at its start.
  void resetForNewRun();

 private:
  // While the opening has not played in a story game, whatever raises the overlay plays it.
  static bool openingDue();
  // A conversation that cannot be played (speakers without portraits, a term with no
  // players) ends at once, without touching the game.
  bool playable() const;
  void skip();
};

extern DialogueScene g_dialogueScene;
