// The final ranking, the game's regular end: after the third term the four players are ranked
// by level, and one ranking picture per player is laid over the board, two seconds apart. After
// ten seconds (Right Alt + Q ends it early) the pictures stay one second more, then the closing
// movie ends the program. The board raises BoardScene::finalRankingOpen at the end of a free
// game's third term, the battle when the story hero passes the third exam; the flag pauses the
// board's own frame.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

// The overlay's own page surface: the board picture the pictures pile up on.
constexpr int kFinalRankingPageSurface = 15;

constexpr const char* kFinalRankingPicturePath = "Data\\10-001\\002.Zy";
constexpr int kRankedPlayers = 4;
constexpr int kRankingPlaces = 3;  // there is no fourth place
// Global timers: 2 ends the ranking, 3 steps from one picture to the next.
constexpr int kFinalRankingEndTimer = 2;
constexpr int kFinalRankingStepTimer = 3;
constexpr int kFinalRankingShowMs = 10000;
constexpr int kFinalRankingStepMs = 2000;

// The place (1-3) of each player 1-4 by level: 1 + the number of the other three players
// whose level is equal or higher, at most 3. Players tied at the top are both second; with all
// four level, all are third.
int rankingPlace(const int (&levels)[kRankedPlayers], int player);
// The picture of a player in a place: frames 1-3 show player 1 in place 1-3, 4-6 player 2 and so
// on.
int rankingFrame(int player, int place);

class FinalRankingScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int pictureFrame = 1;  // the picture to draw next
  int drawPending = 1;   // pictureFrame is drawn on the next frame
  int shownCount = 0;    // pictures drawn so far, at most 4; the ranking runs once a run
  // Each player's picture, from the levels when the ranking opened: a level gained while it
  // shows cannot change the places.
  int playerFrames[kRankedPlayers] = {1, 4, 7, 10};
  TimerSet timers;  // timer 1: the last second before the closing movie
  SpriteSet sprites;

  // The board calls it with 1 and 4 (the board) while the flag is up; the ranking leads to
  // the closing movie whatever the arguments say.
  void update(int unused, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput();
  void draw();
  void updateLeaving();
  void handleClosingKeys() {}
};

extern FinalRankingScene g_finalRankingScene;
