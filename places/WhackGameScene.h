// Whack-a-mole (scene 21): figures rise from nine holes in a 3 x 3 grid and the player strikes
// them with a hammer that takes the mouse cursor's place. A mole (kind 1) scores a point, a
// rabbit (kind 2) costs two. Runs in the training-game frame: rules text 1, 12 clock periods of
// 2000 ms, 200 money and 20 experience per point.
#pragma once

#include "places/MiniGameScene.h"

constexpr int kWhackHoles = 9;
constexpr int kWhackMaxFigures = 4;     // no spawn while this many holes are busy
constexpr int kWhackLastRiseFrame = 17; // frames 1-17 rise and sink
constexpr int kWhackFirstStruckFrame = 18;
constexpr int kWhackLastStruckFrame = 21;
constexpr int kWhackFirstHittableFrame = 3;
constexpr int kHammerRaisedFrame = 19;  // frames of the cursor file "Data\001.Zn"
constexpr int kHammerDownFrame = 20;
constexpr int kHammerTimer = 5;         // global: the hammer comes up again after 200 ms
constexpr int kHammerDownMs = 200;
constexpr int kFigureKindMole = 1;      // image slot 1, one point
constexpr int kFigureKindRabbit = 2;    // image slot 2, minus two
constexpr int kSoundStruck = 4;         // "Data\Wav-G\09.Wav"; 0-3 are the hammer's swings

// Top-left of the figure of hole 1-9 (column = (hole - 1) % 3, row = (hole - 1) / 3), and the
// mouse box (open intervals) that strikes it.
constexpr int kFigureX[3] = {70, 240, 410};
constexpr int kFigureY[3] = {7, 127, 247};
constexpr int kHitBoxLeft[3] = {250, 420, 590};
constexpr int kHitBoxTop[3] = {40, 160, 280};
constexpr int kHitBoxSize = 70;
// The foreground strip drawn over the figures of each row: frame of image 0 and its y.
constexpr int kStripFrame[3] = {4, 3, 2};
constexpr int kStripY[3] = {107, 227, 348};

struct WhackHole {
  int frame = 0;     // 0 empty, 1-17 rising and sinking, 18-21 struck
  int kind = 0;      // kFigureKindMole or kFigureKindRabbit
  int struck = 0;
  int speed = 0;     // game frames per animation frame, 1-10
  int countdown = 0; // game frames left on the current animation frame
};

class WhackGameScene : public MiniGameScene {
 public:
  WhackGameScene();

  int hoveredHole = 0;  // the hole whose box holds the mouse this frame, 0 none
  int penalties = 0;    // rabbits struck
  int hits = 0;         // moles struck
  // Owned by the game for the whole run, never reset: figures still up when a visit ends are
  // there at the next; the swings take sound slots 0-3 in turn.
  WhackHole holes[kWhackHoles + 1];  // 1-9
  int swingCounter = 1;              // 1-4

  // Three draws of the generator (without the frame tick) give a kind, a hole and a speed; the
  // figure rises there unless the hole is busy or four holes are.
  void spawnFigure();
  // Animate and draw the holes of row 1 (holes 1-3), 2 (4-6), 3 (7-9).
  void animateRow1();
  void animateRow2();
  void animateRow3();
  // The hammer comes down on a click and goes up on the 200 ms cycle of global timer 5.
  void swingHammer();
  // With the hammer down on a figure that has risen to frame 3 or more and is not struck yet:
  // struck, a hit or a penalty.
  void hitTest();
  // The hole whose mouse box holds (x, y), or 0.
  static int holeAt(int x, int y);

 protected:
  void loadGameAssets() override;
  void freeGameAssets() override;
  void startVisit() override;
  void drawStaticPicture() override;
  void drawIntro(int surface) override;
  void drawGame(int surface) override;
  void playChecks() override;
  void handleGameInput() override;
  void step() override;
  int score() const override;
  void resetAfterReward() override;

 private:
  void animateRow(int row);
};

extern WhackGameScene g_whackGameScene;
extern const MiniGameRules kWhackGameRules;
