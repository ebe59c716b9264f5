// The maze (scene 24): the mover's figure walks square by square through one of six isometric
// mazes, drawn like the board with a scrolling camera, walls that block it and picture layers
// that hide it behind the maze's walls; reaching the goal square late in the game earns a time
// bonus. Runs in the training-game frame: rules text 4, 12 clock periods of 6000 ms in play and
// 4000 ms before, 200 money and 20 experience per point, no developer end shortcut.
//
// A maze map ("Data\06-004\Map01.Map" to "Map06.Map") is a board map file whose content bytes
// are read as wall (1 blocks), marker (1 the start, drawn with picture B; 2 drawn with picture C),
// walker (run-time state) and goal (1). Its layers each name a mask frame of the overlay picture,
// the mask's place in the maze picture and the squares the layer covers: the walker is drawn
// after the layers it stands in front of, and the later ones repaint the maze picture over it in
// a checkerboard of every second pixel.
//
// The maze borrows the board's camera, its view window and the layer table while it runs: the
// board's copies are kept when the maze loads and put back when it leaves.
#pragma once

#include <string>
#include <vector>

#include "engine/Display.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "places/MiniGameScene.h"

constexpr int kMazeCount = 6;
constexpr int kMazeStartMarker = 1;   // drawn with image 2 (picture B)
constexpr int kMazeGoalMarker = 2;    // drawn with image 3 (picture C)
constexpr int kMazeMarkerFrames = 4;
constexpr int kMazeWalkFrames = 12;   // per facing: frame = facing x 12 + walk frame
constexpr int kMazeIntroWalkerFirst = 25;  // the opening's walker: facing 2, frames 25-36
constexpr int kMazeIntroWalkerLast = 36;
constexpr int kMazeStartFacing = 2;
constexpr int kMazeMarkerTimer = 3;   // global: the markers' next frame every 200 ms
constexpr int kMazeWalkerTimer = 5;   // global: the opening walker's next frame every 200 ms
constexpr int kMazeGoalTimer = 7;     // global: the goal's 2000 ms
constexpr int kMazeStepTimer = 8;     // global: a step once more than 10 ms have passed
constexpr int kMazeCycleMs = 200;
constexpr int kMazeGoalMs = 2000;
constexpr int kMazeStepMs = 10;
constexpr int kMazeStepsPerSquare = 3;
constexpr int kMazeReaimTiles = 5;    // the camera is aimed again beyond this many tiles
constexpr int kMazeBonusPerTick = 10; // the bonus counts up to 10 per clock tick left, 1-5 ticks
constexpr int kMazeBonusMaxTicks = 5;
// The camera shows the walker's square at (320, 256) once it has arrived.
constexpr int kMazeCameraAnchorX = 320;
constexpr int kMazeCameraAnchorY = 256;
// Where pictures stand from a view slot's screen position (x, y).
constexpr int kMazeWalkerDx = -31;
constexpr int kMazeWalkerDy = -120;
constexpr int kMazeStartMarkerDx = 7;
constexpr int kMazeStartMarkerDy = -170;
constexpr int kMazeGoalMarkerDx = 7;
constexpr int kMazeGoalMarkerDy = -70;
constexpr int kMazeLayerStep = 2;     // the layers repaint every second pixel
constexpr int kSoundGoal = 4;         // "Data\Wav-G\36.Wav"
// Image slots: 0 the maze picture, 1 the layer masks, 2 and 3 the markers, 4 the walker.
constexpr int kMazeSlotPicture = 0;
constexpr int kMazeSlotMasks = 1;
constexpr int kMazeSlotStart = 2;
constexpr int kMazeSlotGoal = 3;
constexpr int kMazeSlotWalker = 4;

// Game paths of maze m (1-6) and of the walker sheet of a character (1-20).
std::string mazeMapPath(int maze);
std::string mazePicturePath(int maze);
std::string mazeMaskPath(int maze);
std::string mazeWalkerPath(int character);

// Why a maze map that MapFile has read cannot be played, or "": every layer's square numbers
// inside the table (0 marks an unused entry), exactly one start square, at least one goal.
std::string mazeMapProblem(const MapFile& map);

class MazeGameScene : public MiniGameScene {
 public:
  MazeGameScene();

  int mazeNumber = 0;  // 1-6, chosen at load
  BoardSquare squares[kSquareRecordCount] = {};  // the maze's own table
  // Start values from construction and from each reward.
  int bonus = 0;  // the score
  int facing = kMazeStartFacing;
  int walkFrame = 1;
  int walkerLayer = 0;
  int walkerSquare = 0;
  int walkerSlot = 0;
  int walkerTileX = 0;
  int walkerTileY = 0;
  int moving = 0;
  int goalReached = 0;
  int offsetX = 0;
  int offsetY = 0;
  int aimTileX = 0;
  int aimTileY = 0;
  // Owned by the game; the step counter, the latches and the ticks left start again at every
  // load, the animation counters run on from visit to visit.
  int stepCounter = 0;
  int goalSoundLatch = 0;
  int bonusTaken = 0;
  int ticksLeft = 0;
  int introMarkerFrame = 1;
  int introWalkerFrame = kMazeIntroWalkerFirst;
  int playMarkerFrame = 1;

  // Reads maze m's map into the maze's squares and the shared layer table. A map that is
  // missing or refused ends the program through the file-open box naming it.
  void loadMap(const char* gamePath);
  // The board's view fill, from the maze's squares.
  void fillView();
  // The camera's target: the scroll position that shows (pixelX, pixelY) at (320, 256), in
  // whole tiles, held inside the maze picture as the board's camera is.
  void setCameraTarget(int pixelX, int pixelY);
  // Aims at every square whose walker byte is mark (the last one wins).
  void aimCameraAtMark(int mark);
  // One column and one band toward the target, the view filled again, the walker found in it.
  void stepCamera();
  // The number of the layer after which a walker at (column, halfRow) is drawn, 0 before all.
  int layerFor(int column, int halfRow) const;
  // While no move is under way, a held arrow starts one (Right over Down over Left over Up).
  void readArrowKeys();
  // The square ahead in the facing is a wall, or no square at all.
  bool isBlocked() const;
  // The move under way: three steps of more than 10 ms each, or a turn toward a wall.
  void moveWalker();
  // The goal: reached when the walker stands on it, the bonus counted, the game over 2000 ms on.
  void checkGoal();
  // The walker at every view slot that shows it.
  void drawWalker();

 protected:
  void loadGameAssets() override;
  void freeGameAssets() override;
  void startVisit() override;
  void drawStaticPicture() override;
  void drawIntro(int surface) override;
  void drawPlayBackground() override;
  void drawGame(int surface) override;
  void afterPresent() override;
  void step() override;
  int score() const override;
  void resetAfterReward() override;

 private:
  void drawMarkerAt(int slot, int frame);
  void drawMarkers(int frame);
  void placeWalkerOnStart();
  int viewSlotOf(int square) const;
  // Notes the screen rectangle of a frame drawn over the picture at (x, y).
  void noteDrawnOver(const SpriteFile* image, int frame, int x, int y);
  // Layer i over the frame: only where something was drawn over the picture since it was drawn
  // whole, when it was (the layer repaints the picture, which changes nothing elsewhere).
  void drawLayer(int i);
  // The picture shows on the whole frame exactly as the layers repaint it: drawn this frame
  // from a scroll inside it, at the screen's origin, with no pixel of the index it leaves out.
  bool pictureUnderLayers_ = false;
  // Whether the picture read last (by its file's serial) can show so.
  uint64_t pictureSerial_ = 0;
  bool pictureWhole_ = false;
  // What was drawn over it since, in rectangles that do not overlap.
  std::vector<Rect> drawnOver_;
  // The board's state while the maze borrows it.
  BoardCamera boardCamera_{};
  BoardSquare boardView_[kViewSlotCount + 1] = {};
  int32_t boardLayerCount_ = 0;
  MapLayer boardLayers_[kMapLayerCount] = {};
  bool holdingBoard_ = false;
};

extern MazeGameScene g_mazeGameScene;
extern const MiniGameRules kMazeGameRules;
