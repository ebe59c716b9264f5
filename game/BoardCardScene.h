// The notice of a board card: a character stepped on a card lying on the board (the board has
// stopped the walk there, taken the card off the square and raised BoardScene::boardCardOpen).
// The card's title and two lines show with the character's portrait for about four seconds,
// and the card takes effect in the first frame: roadblock, earth dragon, bomb and thunder god
// hurt (the thunder god also sets off the board's thunder, which plays once the notice has
// closed), the war god raises an ability, the wealth god gives money, and the misfortune god
// takes an ability point and money. Then the card landing is done.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "game/GameIds.h"

struct CharacterRecord;

// The sound slots of the notice: the good and the bad news.
constexpr int kCardGoodSound = 0;
constexpr int kCardBadSound = 1;
// The notice shows more than 2000 ms, then leaves over more than another 2000 ms.
constexpr int kCardShowMs = 2000;

struct BoardCardKind {
  int pose;   // the portrait's frame 1-4
  bool good;  // the good-news sound, else the bad
};
// By CardKind 1-7 (index kind - 1).
extern const BoardCardKind kBoardCards[CardKind::kLast];

// A card's effect on the character who stepped on it (CardKind 1-7; anything else does
// nothing). The war god and the misfortune god draw the ability they change.
void applyBoardCard(CharacterRecord& c, int cardKind);

class BoardCardScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int effectApplied = 0;  // the effect and the sound have run
  int character = 0;      // CharacterId 1-20 whose portrait shows: the mover
  int cardKind = 0;       // CardKind 1-7, from MS_Play_08
  int side = 1;           // 1 text box and portrait on the left, 2 on the right
  int pose = 1;
  TimerSet timers;    // timer 1: the leave step
  SpriteSet sprites;  // the side's portrait and text box

  // The board's call, every frame while the flag is up: (mover, MS_Play_08, 4).
  void update(int character, int cardKind, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput();
  void draw();
  void showCard(int surface);
  void updateLeaving();
  void handleClosingKeys() {}  // none: the notice leaves by itself

 private:
  void close();
};

extern BoardCardScene g_boardCardScene;
