/*
 * Runs a maze walk on the board's own camera, view and layer globals, which loadMap saves before
 * overwriting and freeGameAssets puts back. The squares table is the master copy: one square
 * carries the walker's mark, and g_boardView must be refilled from it after the mark or the camera
 * moves. In play, a frame draws the markers and then the layers, with the walker slotted in
 * between them, and only afterwards moves the walker and the camera for the next frame. checkGoal
 * runs after presenting and ends the game once the goal is reached and its delay is over.
 */
#include "places/MazeGameScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/ErrorBox.h"
#include "engine/FrameShortcuts.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/SceneId.h"
#include "engine/SceneTable.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteFile.h"
#include "game/GameIds.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

namespace {

// Ties a key to the global word that poll fills in for it and to the facing a move in that
// direction takes.
struct ArrowKey {
  platform::Key key;
  int* word;
  int facing;
};
// Polled and tested in this order, so that the last held one wins.
const ArrowKey kArrowKeys[] = {
    {platform::Key::Up, &g_keyUp, Facing::kTileYMinus},
    {platform::Key::Left, &g_keyLeft, Facing::kTileXMinus},
    {platform::Key::Down, &g_keyDown, Facing::kTileYPlus},
    {platform::Key::Right, &g_keyRight, Facing::kTileXPlus},
};

// The walker's drawing offset per step of a move, by facing: half a tile's way in two steps.
constexpr int kStepDx[Facing::kCount] = {-16, 16, 16, -16};
constexpr int kStepDy[Facing::kCount] = {8, 8, -8, -8};

std::string numbered(const char* format, int n) {
  char path[40];
  std::snprintf(path, sizeof path, format, n);
  return path;
}

// Square numbers count from 1, and 0 stands for no square, so this is the test to make before a
// number indexes squares.
bool inTable(int32_t n) { return n >= 1 && n <= kSquareCount; }

// Advances an animation counter within first..last.
void advanceCounter(int timer, int& counter, int first, int last) {
  g_timers.tick(timer);
  if (g_timers.elapsed(timer, kMazeCycleMs)) {
    // The counter wraps from last to first; a value already past last also falls back to first.
    counter = counter >= last ? first : counter + 1;
    g_timers.reset(timer);
  }
}

int screenX(int slot) { return g_screenSlots[slot].pixelX; }
int screenY(int slot) { return g_screenSlots[slot].pixelY; }

}  // namespace

const MiniGameRules kMazeGameRules = {
    kMazeGame,
    /*rulesText=*/4,
    /*cdTrack=*/12,
    /*lengthSeconds=*/65,
    /*clockTimer=*/4,
    /*introPeriodMs=*/4000,
    /*playPeriodMs=*/6000,
    /*moneyPerPoint=*/200,
    /*experiencePerPoint=*/20,
    /*developerEnd=*/false,
    // The maze picture, its masks (slots 0 and 1) and the walker (4) depend on the maze and the
    // mover: they are loaded with the map.
    {nullptr, nullptr, "Data\\06-004\\B-001.Zn", "Data\\06-004\\C-001.Zn", nullptr},
    {nullptr, nullptr, nullptr, nullptr, "Data\\Wav-G\\36.Wav"},
};

MazeGameScene g_mazeGameScene;

std::string mazeMapPath(int maze) { return numbered("Data\\06-004\\Map%02d.Map", maze); }
std::string mazePicturePath(int maze) { return numbered("Data\\06-004\\A-%03d.Zn", maze); }
std::string mazeMaskPath(int maze) { return numbered("Data\\06-004\\A-A%02d.Zn", maze); }
std::string mazeWalkerPath(int character) { return numbered("Data\\06-004\\%02d-03.Zy", character); }

// Returns what is wrong with the map, or an empty string when it can be played. Layers may hold 0
// for an unused entry, but any other number has to be in the table. There must be exactly one
// start, because placeWalkerOnStart marks each start square it finds and drawWalker draws a walker
// at each mark in view; several goals are fine.
std::string mazeMapProblem(const MapFile& map) {
  for (int i = 1; i <= map.layerCount; ++i) {
    const MapLayer& layer = map.layers[i];
    for (int32_t n : layer.squares) {
      if (n != 0 && !inTable(n)) {
        return "layer " + std::to_string(i) + " names square " + std::to_string(n);
      }
    }
    if (layer.closingSquare != 0 && !inTable(layer.closingSquare)) {
      return "layer " + std::to_string(i) + " closes on square " + std::to_string(layer.closingSquare);
    }
  }
  int starts = 0, goals = 0;
  for (int n = 1; n <= kSquareCount; ++n) {
    starts += map.squares[n].marker == kMazeStartMarker ? 1 : 0;
    goals += map.squares[n].goal() == 1 ? 1 : 0;
  }
  if (starts != 1) return std::to_string(starts) + " start squares, a maze has one";
  if (goals == 0) return "no goal square";
  return "";
}

MazeGameScene::MazeGameScene() : MiniGameScene(kMazeGameRules) {
  for (int n = 0; n < kSquareRecordCount; ++n) squares[n] = geometrySquare(n);
}

void MazeGameScene::loadMap(const char* gamePath) {
  std::string why;
  std::unique_ptr<MapFile> map = MapFile::read(gamePath, SquareContent::kMaze, &why);
  if (map) why = mazeMapProblem(*map);
  if (!map || !why.empty()) {
    if (platform::hasHost()) platform::host().debugLog("maze map refused: " + why);
    g_errorBox.fileOpenError(gamePath, why);
  }
  // From here on the maze has the board's camera, view and layers: keep the board's.
  if (!holdingBoard_) {
    // Done on the first load only: a second load before freeGameAssets would otherwise save the
    // maze's own camera and layers as the board's.
    boardCamera_ = g_boardCamera;
    std::copy(std::begin(g_boardView), std::end(g_boardView), boardView_);
    boardLayerCount_ = g_mapLayerCount;
    std::copy(std::begin(g_mapLayers), std::end(g_mapLayers), boardLayers_);
    holdingBoard_ = true;
  }
  std::copy(std::begin(map->squares), std::end(map->squares), squares);
  // Where the walker stands is the game's own business, whatever the file says.
  for (BoardSquare& s : squares) s.mazeWalker() = 0;
  g_mapLayerCount = map->layerCount;
  std::copy(std::begin(map->layers), std::end(map->layers), g_mapLayers);
}

void MazeGameScene::fillView() { g_boardMap.fillViewFrom(squares); }

// Sets only the target, less the anchor so that the point does not end up in the screen's corner.
// The scrolling itself is left to stepCamera.
void MazeGameScene::setCameraTarget(int pixelX, int pixelY) {
  g_boardCamera.aimAt(pixelX - kMazeCameraAnchorX, pixelY - kMazeCameraAnchorY);
}

// With no square bearing the mark the target stays as it was; with several, the highest-numbered
// one wins.
void MazeGameScene::aimCameraAtMark(int mark) {
  for (int n = 1; n <= kSquareCount; ++n) {
    if (squares[n].mazeWalker() == mark) setCameraTarget(squares[n].pixelX, squares[n].pixelY);
  }
}

// Returns 0 when no slot shows the square, which is possible because the view covers only part of
// the maze.
int MazeGameScene::viewSlotOf(int square) const {
  for (int slot = kViewSlotCount; slot >= 1; --slot) {
    if (g_boardView[slot].index == square) return slot;
  }
  return 0;
}

// The order matters: the view is refilled from the camera's new position, and only then can the
// walker's slot be looked up in it. If no square is marked, walkerSquare keeps its last value.
void MazeGameScene::stepCamera() {
  g_boardCamera.stepCamera();
  fillView();
  for (int n = kSquareCount; n >= 1; --n) {
    if (squares[n].mazeWalker() == 1) {
      walkerSquare = n;
      break;
    }
  }
  walkerSlot = viewSlotOf(walkerSquare);
  // The walker's own square tells its column and half-row, also when no slot shows it.
  if (inTable(walkerSquare)) {
    walkerLayer = layerFor(squares[walkerSquare].column, squares[walkerSquare].halfRow);
  }
}

// Tells after which layer the walker is drawn, 0 meaning before the first. Later layers override
// earlier ones. Say layer 1 lists a square at column 5, half-row 4, and layer 2 one at column 5,
// half-row 8, neither with a closing square: a walker in that column at half-row 6 gets 1, at
// half-row 9 gets 2 and at half-row 3 gets 0.
int MazeGameScene::layerFor(int column, int halfRow) const {
  int result = 0;
  const int count = std::clamp<int32_t>(g_mapLayerCount, 0, kMapLayerCount - 1);
  for (int i = 1; i <= count; ++i) {
    const MapLayer& layer = g_mapLayers[i];
    for (int32_t n : layer.squares) {
      if (!inTable(n)) continue;
      const BoardSquare& s = squares[n];
      if (s.column == column && halfRow >= s.halfRow && s.halfRow > 1) result = i;
    }
    if (inTable(layer.closingSquare)) {
      const BoardSquare& c = squares[layer.closingSquare];
      // At or above the closing square the walker belongs under layer i, whatever the earlier
      // layers gave: layer 2 closing at half-row 7 yields 1 for half-row 3, even if layer 1 did
      // not match.
      if (c.column == column && halfRow <= c.halfRow) result = i - 1;
    }
  }
  return std::max(result, 0);
}

void MazeGameScene::readArrowKeys() {
  for (const ArrowKey& a : kArrowKeys) g_keyInput.poll(a.key, a.word);
  // The keys are polled even during a move, to keep their states current, but facing must not
  // change before the move ends: the remaining steps and the tile it arrives on are worked out
  // from it.
  if (moving != 0) return;
  // A fresh press reads kKeyPressed: only a key seen down a second frame starts a move.
  for (const ArrowKey& a : kArrowKeys) {
    if (*a.word == kKeyHeld) {
      facing = a.facing;
      moving = 1;
    }
  }
}

bool MazeGameScene::isBlocked() const {
  // walkerTileX and walkerTileY change only on arrival, so each step of a move tests the same tile
  // ahead.
  const int f = std::clamp(facing, 0, Facing::kCount - 1);
  // Off the table is blocked too: the walker must always stand on a square.
  const int n = squareAtTile(walkerTileX + Facing::kStepX[f], walkerTileY + Facing::kStepY[f]);
  return n == 0 || squares[n].wall == 1;
}

// Makes at most one step per call, when the step timer has run out. With two steps per square, the
// first shifts the drawing offset and the second moves the walker to the next tile and zeroes the
// offset.
void MazeGameScene::moveWalker() {
  if (moving != 0) {
    g_timers.tick(kMazeStepTimer);
    if (g_timers.elapsed(kMazeStepTimer, kMazeStepMs)) {
      g_timers.reset(kMazeStepTimer);
      ++walkFrame;
      if (isBlocked()) {
        // A wall already shows at a move's first step, so stepCounter and the offsets are still 0
        // here and need no reset.
        moving = 0;  // turned toward the wall
      } else if (++stepCounter < kMazeStepsPerSquare) {
        offsetX += kStepDx[facing];
        offsetY += kStepDy[facing];
      } else {
        stepCounter = 0;
        // The old mark has to go before the new one is set, or the walker would be drawn on both
        // squares.
        if (inTable(walkerSquare)) squares[walkerSquare].mazeWalker() = 0;
        walkerTileX += Facing::kStepX[facing];
        walkerTileY += Facing::kStepY[facing];
        offsetX = 0;
        offsetY = 0;
        // This cannot give 0: isBlocked has just refused a move to a tile without a square.
        walkerSquare = squareAtTile(walkerTileX, walkerTileY);
        squares[walkerSquare].mazeWalker() = 1;
        walkerSlot = viewSlotOf(walkerSquare);
        moving = 0;
      }
    }
  }
  // The camera is aimed again only when the walker has strayed more than kMazeReaimTiles from the
  // last aimed tile on either axis, so it does not follow every step.
  if (std::abs(walkerTileX - aimTileX) > kMazeReaimTiles ||
      std::abs(walkerTileY - aimTileY) > kMazeReaimTiles) {
    aimTileX = walkerTileX;
    aimTileY = walkerTileY;
    aimCameraAtMark(1);
  }
}

// Once goalReached is set the walker's position is not tested again, so the bonus count and the
// delay run on even if the walker steps off the goal.
void MazeGameScene::checkGoal() {
  if (goalReached == 0) {
    for (int n = kSquareCount; n >= 1; --n) {
      const BoardSquare& s = squares[n];
      if (s.tileX == walkerTileX && s.tileY == walkerTileY) {
        if (s.goal() == 1) goalReached = 1;
        break;
      }
    }
  }
  if (goalReached == 0) return;
  if (goalSoundLatch == 0) {
    playSound(kSoundGoal, g_titleScene.soundOn);
    goalSoundLatch = 1;
  }
  if (bonusTaken == 0) {
    // Taken once, on the first frame at the goal, so that the bonus's ceiling stays fixed while
    // the points are counted up.
    ticksLeft = kClockHands - clockHand;
    bonusTaken = 1;
  }
  // Late is better: with one to five ticks left, ten points for each, one point a frame.
  if (ticksLeft >= 1 && ticksLeft <= kMazeBonusMaxTicks && bonus < kMazeBonusPerTick * ticksLeft) {
    // With 3 ticks left the bonus climbs to 30 over 30 frames, unless kMazeGoalMs runs out first;
    // with 6 left it stays 0.
    ++bonus;
  }
  g_timers.tick(kMazeGoalTimer);
  if (g_timers.elapsed(kMazeGoalTimer, kMazeGoalMs)) {
    goalReached = 0;
    goalSoundLatch = 0;
    bonusTaken = 0;
    gameOver = 1;
    g_timers.reset(kMazeGoalTimer);
  }
}

void MazeGameScene::drawWalker() {
  // Each facing has its own run of kMazeWalkFrames frames and walkFrame counts from 1, so facing 0
  // uses frames 1 to kMazeWalkFrames and facing 1 the run after it.
  const int frame = facing * kMazeWalkFrames + walkFrame;
  for (int slot = 1; slot <= kViewSlotCount; ++slot) {
    if (g_boardView[slot].mazeWalker() != 1) continue;
    const int x = screenX(slot) + offsetX + kMazeWalkerDx;
    const int y = screenY(slot) + offsetY + kMazeWalkerDy;
    SpriteSet::drawRle(frame, x, y, kSpriteKeyed, sprites.image(kMazeSlotWalker), g_lockedPixels);
    noteDrawnOver(sprites.image(kMazeSlotWalker), frame, x, y);
  }
}

void MazeGameScene::drawMarkerAt(int slot, int frame) {
  const int marker = g_boardView[slot].marker;
  if (marker != kMazeStartMarker && marker != kMazeGoalMarker) return;
  const bool start = marker == kMazeStartMarker;
  const SpriteFile* image = sprites.image(start ? kMazeSlotStart : kMazeSlotGoal);
  const int x = screenX(slot) + (start ? kMazeStartMarkerDx : kMazeGoalMarkerDx);
  const int y = screenY(slot) + (start ? kMazeStartMarkerDy : kMazeGoalMarkerDy);
  SpriteSet::draw(frame, x, y, kSpriteKeyed, image, g_lockedPixels);
  noteDrawnOver(image, frame, x, y);
}

// Remembers the screen area of a sprite drawn on top of the picture, clipped to the screen, so
// that drawLayer can limit its blending to such areas. Nothing is noted while the layers are drawn
// in full.
void MazeGameScene::noteDrawnOver(const SpriteFile* image, int frame, int x, int y) {
  const SpriteFrameInfo* info = SpriteSet::frameInfo(image, frame);
  if (!pictureUnderLayers_ || info == nullptr) return;
  Rect r{std::max(x, 0), std::max(y, 0), std::min(x + info->width, g_screenWidth),
         std::min(y + info->height, g_screenHeight)};
  if (r.left >= r.right || r.top >= r.bottom) return;
  // Rectangles that overlap become the one around both, until none overlap: a blend must not
  // be done twice on a pixel.
  for (size_t i = 0; i < drawnOver_.size();) {
    const Rect& o = drawnOver_[i];
    if (o.left < r.right && r.left < o.right && o.top < r.bottom && r.top < o.bottom) {
      r = Rect{std::min(r.left, o.left), std::min(r.top, o.top), std::max(r.right, o.right),
               std::max(r.bottom, o.bottom)};
      drawnOver_.erase(drawnOver_.begin() + static_cast<std::ptrdiff_t>(i));
      // The grown rectangle may now reach entries already passed, so the search starts over. With
      // entries 0-10 by 20-30 and 0-25 by 0-15, a new 20-30 by 10-30 misses the first and joins
      // the second into 0-30 by 0-30, which covers the first.
      i = 0;
    } else {
      ++i;
    }
  }
  drawnOver_.push_back(r);
}

// A layer is the maze picture again, drawn through a mask. Where the same picture already lies
// untouched underneath, that changes nothing, so with pictureUnderLayers_ set only the noted
// rectangles are repainted. Anything drawn before a layer must therefore go through noteDrawnOver,
// or the layer will fail to cover it.
void MazeGameScene::drawLayer(int i) {
  const BoardCamera& camera = g_boardCamera;
  const MapLayer& layer = g_mapLayers[i];
  const SpriteFile* picture = sprites.image(kMazeSlotPicture);
  const SpriteFile* masks = sprites.image(kMazeSlotMasks);
  if (!pictureUnderLayers_) {
    SpriteSet::drawThroughMask(1, camera.scrollX, camera.scrollY, kMazeLayerStep, picture,
                               layer.frame, layer.x, layer.y, masks, g_lockedPixels);
    return;
  }
  for (const Rect& r : drawnOver_) {
    SpriteSet::drawThroughMask(1, camera.scrollX, camera.scrollY, kMazeLayerStep, picture,
                               layer.frame, layer.x, layer.y, masks, g_lockedPixels, r);
  }
}

void MazeGameScene::drawMarkers(int frame) {
  for (int slot = 1; slot <= kViewSlotCount; ++slot) drawMarkerAt(slot, frame);
}

// Can be repeated, as the intro does each frame: it only sets the same values again. It clears no
// older mark; loadMap has done that for the whole table.
void MazeGameScene::placeWalkerOnStart() {
  for (int n = 1; n <= kSquareCount; ++n) {
    BoardSquare& s = squares[n];
    if (s.marker != kMazeStartMarker) continue;
    s.mazeWalker() = 1;
    walkerSquare = n;
    walkerTileX = aimTileX = s.tileX;
    walkerTileY = aimTileY = s.tileY;
  }
  aimCameraAtMark(1);
}

void MazeGameScene::loadGameAssets() {
  // One number picks the picture, the masks and the map, which have to match each other.
  mazeNumber = randomBelow(kMazeCount) + 1;
  sprites.loadRequired(kMazeSlotPicture, mazePicturePath(mazeNumber).c_str());
  sprites.load(kMazeSlotMasks, mazeMaskPath(mazeNumber).c_str());
  sprites.load(kMazeSlotWalker, mazeWalkerPath(moverId()).c_str());
  // Last: once the map is read, the maze holds the board's camera, view and layers.
  loadMap(mazeMapPath(mazeNumber).c_str());
  g_boardMap.measurePicture(sprites.image(kMazeSlotPicture));
  BoardCamera& camera = g_boardCamera;
  // Position and target are both cleared, since the camera still holds the board's values and
  // would otherwise start from there.
  camera.scrollColumn = camera.scrollRow = camera.scrollX = camera.scrollY = 0;
  camera.targetColumn = camera.targetRow = camera.targetX = camera.targetY = 0;
  fillView();
}

// The board gets back its camera, its view and its layers, whatever state the maze ends in.
void MazeGameScene::freeGameAssets() {
  // Without a saved board, as after a second call or when no map was loaded, copying back would
  // overwrite the board with stale data.
  if (!holdingBoard_) return;
  g_boardCamera = boardCamera_;
  std::copy(std::begin(boardView_), std::end(boardView_), g_boardView);
  g_mapLayerCount = boardLayerCount_;
  std::copy(std::begin(boardLayers_), std::end(boardLayers_), g_mapLayers);
  holdingBoard_ = false;
}

void MazeGameScene::startVisit() {
  resetAfterReward();
  stepCounter = 0;
  goalSoundLatch = 0;
  bonusTaken = 0;
  ticksLeft = 0;
  walkerLayer = walkerSlot = 0;
  // Has to follow resetAfterReward, which zeroes the aim tiles that this sets to the start square.
  placeWalkerOnStart();
}

void MazeGameScene::drawStaticPicture() {
  const BoardCamera& camera = g_boardCamera;
  SpriteSet::drawScrolled(1, camera.scrollX, camera.scrollY, kSpriteKeyed, 0,
                          sprites.image(kMazeSlotPicture), g_lockedPixels);
}

// The walker stands on the start square, walking on the spot; the camera is aimed at it but
// does not move before play.
void MazeGameScene::drawIntro(int surface) {
  g_display.lockSurface(surface);
  advanceCounter(kMazeMarkerTimer, introMarkerFrame, 1, kMazeMarkerFrames);
  advanceCounter(kMazeWalkerTimer, introWalkerFrame, kMazeIntroWalkerFirst, kMazeIntroWalkerLast);
  placeWalkerOnStart();
  // Slot by slot, so that a marker in front of the walker is drawn over it.
  for (int slot = 1; slot <= kViewSlotCount; ++slot) {
    if (g_boardView[slot].index == walkerSquare) walkerSlot = slot;
    drawMarkerAt(slot, introMarkerFrame);
    if (g_boardView[slot].mazeWalker() != 1) continue;
    SpriteSet::drawRle(introWalkerFrame, screenX(slot) + kMazeWalkerDx, screenY(slot) + kMazeWalkerDy,
                       kSpriteKeyed, sprites.image(kMazeSlotWalker), g_lockedPixels);
  }
  drawHeadsUp();
  g_display.unlockSurface(surface);
}

// Draws the picture and decides whether this frame's layers may be limited to the noted
// rectangles. Each early way out leaves pictureUnderLayers_ false, which makes drawLayer repaint
// in full.
void MazeGameScene::drawPlayBackground() {
  g_display.lockSurface(kSurfaceFrame);
  drawStaticPicture();
  g_display.unlockSurface(kSurfaceFrame);
  // Keyed drawing leaves the target under index 255, and a picture placed elsewhere than the
  // origin or scrolled from outside it shows other pixels than the layers repaint.
  const SpriteFile* picture = sprites.image(kMazeSlotPicture);
  const BoardCamera& camera = g_boardCamera;
  pictureUnderLayers_ = false;
  drawnOver_.clear();
  if (!g_frameShortcuts || picture == nullptr || camera.scrollX < 0 || camera.scrollY < 0) return;
  // Searching all the pixels for index 255 is done once per loaded picture; the serial tells when
  // another one has taken its place.
  if (picture->serial() != pictureSerial_) {
    const SpriteFrame& f = picture->frame(1);
    pictureSerial_ = picture->serial();
    pictureWhole_ = f.info.x == 0 && f.info.y == 0 && f.rawUsable &&
                    std::find(f.pixels, f.pixels + f.pixelCount(), uint8_t{255}) ==
                        f.pixels + f.pixelCount();
  }
  pictureUnderLayers_ = pictureWhole_;
}

void MazeGameScene::drawGame(int surface) {
  // The picture was drawn whole into the frame's surface only.
  if (surface != kSurfaceFrame) pictureUnderLayers_ = false;
  g_display.lockSurface(surface);
  advanceCounter(kMazeMarkerTimer, playMarkerFrame, 1, kMazeMarkerFrames);
  drawMarkers(playMarkerFrame);
  readArrowKeys();
  if (inTable(walkerSquare)) {
    walkerLayer = layerFor(squares[walkerSquare].column, squares[walkerSquare].halfRow);
  }
  const int layers = std::clamp<int32_t>(g_mapLayerCount, 0, kMapLayerCount - 1);
  // A maze without layers still shows its walker.
  if (layers == 0) drawWalker();
  for (int i = 1; i <= layers; ++i) {
    // Layers drawn after the walker cover it and earlier ones lie behind it. layerFor never
    // returns more than the layer count, so the walker gets exactly one turn.
    if (walkerLayer == 0 && i == 1) drawWalker();
    drawLayer(i);
    if (walkerLayer == i) drawWalker();
  }
  // Ends the noting of rectangles with this frame's layers; drawMarkerAt also runs in the intro,
  // where no layers follow.
  pictureUnderLayers_ = false;
  // The walker moves before stepCamera because that refills the view, carrying the new mark into
  // g_boardView for the next frame's drawing.
  moveWalker();
  stepCamera();
  // moveWalker only counts up; wrapping here, before the next drawWalker, keeps the frame within
  // the current facing's run.
  if (walkFrame > kMazeWalkFrames) walkFrame = 1;
  drawHeadsUp();
  g_display.unlockSurface(surface);
}

void MazeGameScene::afterPresent() { checkGoal(); }

void MazeGameScene::step() { fillView(); }

int MazeGameScene::score() const { return bonus; }

// Leaves the walker's mark, stepCounter and the goal latches alone; startVisit resets those that a
// new visit needs.
void MazeGameScene::resetAfterReward() {
  bonus = 0;
  facing = kMazeStartFacing;
  walkFrame = 1;
  moving = 0;
  goalReached = 0;
  offsetX = 0;
  offsetY = 0;
  aimTileX = 0;
  aimTileY = 0;
}

namespace {
// Runs during static initialisation; the lambdas touch g_mazeGameScene only when they are called
// later.
const bool kRegistered = registerScene(
    {kMazeGame, kMazeGame, [](int) { g_mazeGameScene.update(4, kBoard); },
     [] { return g_mazeGameScene.assetsLoaded; }, [] { g_mazeGameScene.release(); },
     /*freedWhenInactive=*/true, ShutdownOrder::kMazeGame});
}  // namespace
