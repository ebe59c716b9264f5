// The rhythm game (scene 23): arrow signs in three lanes (left, up, right) scroll upward in rows;
// when a row reaches the target line at the top the player presses the matching arrow keys
// together, and an exact chord scores a point, flashes the signs and makes the dancer strike a
// pose. Runs in the training-game frame: rules text 3, 12 clock periods of 2000 ms, 200 money
// and 20 experience per point.
//
// Judging: a sign taken from row 0 into the target line makes its lane pending until the current
// 21-frame window ends. A key's fresh press latches its lane for the rest of the 200 ms latch
// cycle (global timer 5). A chord matches when exactly its lanes are pending and exactly their
// latches are set; it turns them to hit, and a hit lane blocks every chord until the window ends,
// so at most one chord scores per window.
#pragma once

#include "places/MiniGameScene.h"

constexpr int kRhythmLanes = 3;  // 0 left, 1 up, 2 right
constexpr int kRhythmLeft = 0;
constexpr int kRhythmUp = 1;
constexpr int kRhythmRight = 2;
constexpr int kRhythmRows = 10;       // row 9 is the entry row, row 0 feeds the target line
constexpr int kRhythmEntryRow = kRhythmRows - 1;
constexpr int kRhythmLaneX[kRhythmLanes] = {471, 521, 571};
constexpr int kRhythmTargetY = 27;    // the target line, and row 0's base y
constexpr int kRhythmRowPitch = 50;   // row r's base y is 27 + 50 r
// Sign frames of image 2 per lane: the plain sign, then its three flash frames.
constexpr int kRhythmPlainFrame[kRhythmLanes] = {5, 1, 9};
constexpr int kRhythmFirstFlash[kRhythmLanes] = {6, 2, 10};
constexpr int kRhythmShiftThreshold = -49;  // the rows shift when the offset falls below it
constexpr int kRhythmWindowLength = 20;     // a window ends when its counter exceeds this
constexpr int kRhythmSlowSpeed = 1;         // pixels per frame
constexpr int kRhythmFastSpeed = 2;         // from the clock hand 8 of play
constexpr int kRhythmSpeedUpHand = 8;
constexpr int kRhythmIdleTimer = 3;   // global: the idle dancer's next frame every 200 ms
constexpr int kRhythmLatchTimer = 5;  // global: the key latches clear every 200 ms
constexpr int kRhythmCycleMs = 200;
constexpr int kRhythmIdleFrames = 8;  // image 0 frames 1-8 the idle dancer, 1-7 the poses
constexpr int kRhythmPanelX = 451;    // image 1, the lane panel
constexpr int kRhythmPanelY = 11;
constexpr int kSoundChord = 4;        // "Data\Wav-G\05.Wav"

enum RhythmLaneState : int {
  kLaneFree = 0,
  kLanePending = 1,  // a sign waits in the target line
  kLaneHit = 2,
};

struct RhythmLane {
  int state = kLaneFree;
  int shown = 0;  // sign frame shown in the target line, 0 none
  int flash = 0;  // frames of the hit flash, 0-16
  int latch = 0;  // the lane's key was pressed within the current latch cycle
};

// A chord: which lanes (bit 0 left, bit 1 up, bit 2 right), in the order they are tried.
constexpr int kRhythmChordCount = 7;
constexpr int kRhythmChords[kRhythmChordCount] = {0b111, 0b011, 0b101, 0b110, 0b001, 0b010, 0b100};

// The dancer's pose for the three flash counters (left, up, right), or 0 to keep the pose.
int rhythmPoseFor(int left, int up, int right);

class RhythmGameScene : public MiniGameScene {
 public:
  RhythmGameScene();

  // Start values from construction and from each reward.
  int newRowWanted = 1;
  int chordsHit = 0;  // the score
  int scrollOffset = 0;
  int speed = kRhythmSlowSpeed;
  int shiftThreshold = kRhythmShiftThreshold;
  int shiftRequest = 0;
  int windowCounter = 0;
  int windowLength = kRhythmWindowLength;
  int scored = 0;
  int hitSoundDue = 0;
  int pose = 1;
  // Owned by the game: the rows (sign frame per lane, 0 none), the lanes, the idle dancer.
  int rows[kRhythmRows][kRhythmLanes] = {};
  RhythmLane lanes[kRhythmLanes];
  int idleFrame = 1;

  // Fills the entry row from one draw: lanes for bits 3, 2 and 1; none set, one lane by a
  // second draw.
  void generatePattern();
  // Draws rows 1-9 at their base y plus the offset, then moves them up by the speed; past the
  // threshold they shift up one row.
  void scrollSigns();
  void shiftRows();
  // A free lane takes row 0's sign; the shown signs are drawn on the target line.
  void drawTargetLine();
  // Reads the arrows into the latches and scores an exact chord.
  void judgeChord();
  // The 21-frame window, the score of a chord, the 200 ms latch cycle.
  void advanceWindow();
  // The hit flash: 4 frames of the first flash frame, 5 of the second, 6 of the third.
  void animateHits();
  // The pose from the flash counters, and the dancer at it.
  void drawDancer();

 protected:
  void startVisit() override;
  void drawStaticPicture() override;
  void drawIntro(int surface) override;
  void drawGame(int surface) override;
  void playChecks() override;
  void step() override;
  void startPlay() override;
  void clockAdvanced() override;
  int score() const override;
  void resetAfterReward() override;

 private:
  void drawPanelAndSigns();
};

extern RhythmGameScene g_rhythmGameScene;
extern const MiniGameRules kRhythmGameRules;
