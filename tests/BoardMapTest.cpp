/*
 * Checks the path from a square's number to its place on screen: square geometry, the view slots
 * filled from the scroll position, the camera that moves that position, the pick map that turns a
 * mouse pixel into a slot, and the map file that fills the squares. The tests work on shared
 * globals such as g_boardSquares, g_boardView and g_boardCamera, so those that depend on their
 * start state reset them first. Order matters in the camera tests: measurePicture sets the scroll
 * limits that setCameraTarget clamps to, and the scroll position must be set before fillView reads
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/App.h"
#include "engine/FatalDataError.h"
#include "engine/SpriteFile.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/GameState.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MapPictures.h"
#include "tools/datakit/SpriteWriter.h"
#include "tests/FreshGame.h"

namespace {

// Squares are numbered in groups of 81: 41 on an even half-row, then 40 on the odd half-row 16
// pixels lower and 32 to the right. Square 42 is therefore the first odd one, at (0, 0), and 82
// starts the next group 32 pixels below square 1. The last is 4941 = 60 * 81 + 80 + 1, in column
// 80 of half-row 121.
TEST(SquareGeometry, TheSamplesAndEveryTileBackToItsSquare) {
  EXPECT_EQ(squareGeometry(1), (SquareGeometry{0, 40, -32, -16, 0, 0}));
  EXPECT_EQ(squareGeometry(42), (SquareGeometry{1, 40, 0, 0, 41, 1}));
  EXPECT_EQ(squareGeometry(82), (SquareGeometry{1, 41, -32, 16, 0, 2}));
  EXPECT_EQ(squareGeometry(4941), (SquareGeometry{100, 61, 2496, 1920, 80, 121}));
  // The neighbour in each facing lies where the walk's sub-steps take a character.
  const int dx[4] = {-32, 32, 32, -32};
  // One tile in x moves a square by (32, 16) pixels and one in y by (-32, 16), as tiles (0, 40),
  // (1, 40) and (1, 41) above show. Both arrays are indexed by facing, so their order must match
  // Facing::kStepX and kStepY.
  const int dy[4] = {16, 16, -16, -16};
  int neighbours = 0;
  for (int n = 1; n <= kSquareCount; ++n) {
    const SquareGeometry g = squareGeometry(n);
    ASSERT_EQ(squareAtTile(g.tileX, g.tileY), n);
    for (int f = 0; f < 4; ++f) {
      const int m = squareAtTile(g.tileX + Facing::kStepX[f], g.tileY + Facing::kStepY[f]);
      if (m == 0) continue;
      ++neighbours;
      const SquareGeometry h = squareGeometry(m);
      ASSERT_EQ(h.pixelX - g.pixelX, dx[f]) << n << " facing " << f;
      ASSERT_EQ(h.pixelY - g.pixelY, dy[f]) << n << " facing " << f;
    }
  }
  // Missing neighbours are skipped above, so a squareAtTile that wrongly gave 0 would pass
  // unnoticed. This floor, 4 * 4941 - 500 = 19264, leaves room only for the squares along the
  // edges.
  EXPECT_GT(neighbours, 4 * kSquareCount - 500);
  // Tiles off the board.
  EXPECT_EQ(squareAtTile(0, 39), 0);
  EXPECT_EQ(squareAtTile(-1, 41), 0);
  EXPECT_EQ(squareAtTile(100, 22), 0);
  // Tile (40, 0) is the right end of the first half-row, square 41 at pixel (2528, -16); one tile
  // further in x is already off the board.
  EXPECT_EQ(squareAtTile(40, 0), 41);
  EXPECT_EQ(squareAtTile(41, 0), 0);
}

// Screen slots repeat the board's pattern at view size: 11 on an even half-row, then 10 on the odd
// one, 21 in a group. Slot 12 is thus the first odd slot at (0, 0), and slot 336 = 16 * 21 ends
// the sixteenth group at (64 * 9, 32 * 15) = (576, 480).
TEST(SquareTables, StartWithGeometryAndTheSlotTemplate) {
  startFreshGame();
  EXPECT_EQ(g_boardSquares[0].index, 0);
  for (int n = 1; n <= kSquareCount; ++n) {
    ASSERT_TRUE(hasGeometryOf(g_boardSquares[n], n)) << n;
    ASSERT_EQ(g_boardSquares[n].walkable + g_boardSquares[n].place + g_boardSquares[n].occupant, 0);
  }
  EXPECT_EQ(g_screenSlots[1].pixelX, -32);
  EXPECT_EQ(g_screenSlots[1].pixelY, -16);
  EXPECT_EQ(g_screenSlots[12].pixelX, 0);
  EXPECT_EQ(g_screenSlots[12].pixelY, 0);
  EXPECT_EQ(g_screenSlots[336].pixelX, 576);
  EXPECT_EQ(g_screenSlots[336].pixelY, 480);
  EXPECT_EQ(g_screenSlots[336].index, 336);
  EXPECT_EQ(g_screenSlots[0].index, 0);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startFreshGame();
    // This size gives scroll limits of (2560 - 640) / 64 = 30 columns and (1920 - 480) / 32 = 45
    // rows, which the expected targets below rely on.
    g_boardMap.measurePicture(2560, 1920);
  }
  // Tile and pixel scroll must change together, because fillView and the camera checks read them
  // as one position. The targets are left alone, so a test that steps the camera sets them itself.
  static void scrollTo(int column, int row) {
    g_boardCamera.scrollColumn = column;
    g_boardCamera.scrollRow = row;
    g_boardCamera.scrollX = 64 * column;
    g_boardCamera.scrollY = 32 * row;
  }
};

// The limits fit the table exactly: at scroll (30, 45) slot 336 shows square 45 * 81 + 30 + 15 *
// 81 + 50 + 1 = 4941, the last one. One row more would run past the end.
TEST_F(CameraTest, TheViewShowsEachSquareAtItsPixelMinusTheScroll) {
  for (int row = 0; row <= kCameraMaxRow; ++row) {
    for (int column = 0; column <= kCameraMaxColumn; ++column) {
      scrollTo(column, row);
      g_boardMap.fillView();
      for (int s = 1; s <= kViewSlotCount; ++s) {
        const BoardSquare& v = g_boardView[s];
        ASSERT_GE(v.index, 1);
        ASSERT_EQ(v.pixelX - g_boardCamera.scrollX, g_screenSlots[s].pixelX) << column << "," << row << " slot " << s;
        ASSERT_EQ(v.pixelY - g_boardCamera.scrollY, g_screenSlots[s].pixelY) << column << "," << row << " slot " << s;
      }
    }
  }
  scrollTo(3, 2);
  g_boardMap.fillView();
  // Slot 1 shows square 2 * 81 + 3 + 1 = 166. Slot 12 opens the odd half-row, 41 squares on, and
  // slot 22 the next group, 81 squares on.
  EXPECT_EQ(g_boardView[1].index, 166);
  EXPECT_EQ(g_boardView[11].index, 176);
  EXPECT_EQ(g_boardView[12].index, 207);
  EXPECT_EQ(g_boardView[22].index, 247);
}

TEST_F(CameraTest, TheViewCopiesContentButNotPaddingAndStaysInsideTheTable) {
  g_boardSquares[166].card = 5;
  g_boardSquares[166].occupant = 7;
  // Two different marks, so the check can tell a kept padding byte from a copied one.
  g_boardSquares[166].padding[0] = 0xEE;
  g_boardView[1].padding[0] = 0x11;
  scrollTo(3, 2);
  g_boardMap.fillView();
  EXPECT_EQ(g_boardView[1].card, 5);
  EXPECT_EQ(g_boardView[1].occupant, 7);
  EXPECT_EQ(g_boardView[1].padding[0], 0x11) << "the view keeps its own padding";
  // A scroll position from a damaged save: slots past square 4941 stay empty.
  scrollTo(30, 50);
  // At row 50 slot 232 begins the twelfth group and would need square 61 * 81 + 30 + 1 = 4972, so
  // the slots from there on are the empty ones.
  g_boardMap.fillView();
  int empty = 0;
  for (int s = 1; s <= kViewSlotCount; ++s) {
    if (g_boardView[s].index == 0) {
      ++empty;
      EXPECT_EQ(g_boardView[s].walkable + g_boardView[s].pixelX, 0);
    } else {
      EXPECT_LE(g_boardView[s].index, kSquareCount);
    }
  }
  EXPECT_GT(empty, 0);
  // Negative scroll must be caught as well: slot 1 would need square -2 * 81 - 3 + 1 = -164.
  scrollTo(-3, -2);
  g_boardMap.fillView();
  EXPECT_EQ(g_boardView[1].index, 0);
}

// The target is the square's pixel minus the anchor (224, 240), and the tile is that value divided
// by 64 or 32, rounded up. For (288, 256) this gives (64, 16) and tile (1, 1), while a single
// pixel past the anchor already asks for a whole tile. When the tile is clamped, the pixel target
// is replaced by the clamped tile's own position.
TEST_F(CameraTest, TargetsRoundUpToWholeTilesAndStayInRange) {
  struct Case {
    int px, py;
    int targetX, targetY, column, row;
  };
  const Case cases[] = {
      {288, 256, 64, 16, 1, 1},
      {1440, 720, 1216, 480, 19, 15},
      {224, 240, 0, 0, 0, 0},
      {225, 241, 1, 1, 1, 1},
      // Before the picture's edge: tile 0, aimed at exactly.
      {192, 208, 0, 0, 0, 0},
      {24, -200, 0, 0, 0, 0},
      // Past the last scroll position: the last one, aimed at exactly.
      {2400, 1900, 1920, 1440, 30, 45},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the flag shows that this very call asked for a redraw, even when
    // the target is clamped.
    g_backgroundDirty = 0;
    g_boardCamera.setCameraTarget(c.px, c.py);
    EXPECT_EQ(g_boardCamera.targetX, c.targetX) << c.px;
    EXPECT_EQ(g_boardCamera.targetY, c.targetY) << c.py;
    EXPECT_EQ(g_boardCamera.targetColumn, c.column) << c.px;
    EXPECT_EQ(g_boardCamera.targetRow, c.row) << c.py;
    EXPECT_EQ(g_backgroundDirty, 1);
  }
  // A smaller picture limits the camera further.
  g_boardMap.measurePicture(1280, 960);
  // The new limits are (1280 - 640) / 64 = 10 and (960 - 480) / 32 = 15.
  g_boardCamera.setCameraTarget(2400, 1900);
  EXPECT_EQ(g_boardCamera.targetColumn, 10);
  EXPECT_EQ(g_boardCamera.targetRow, 15);
}

// arrived() follows the tile target and atRest() the pixel target. The two differ when the pixel
// target is not a whole tile, so code that waits for the camera has to choose the right one.
TEST_F(CameraTest, StepsOneTileAFrameAndTellsArrivedFromAtRest) {
  scrollTo(0, 0);
  g_boardCamera.targetX = g_boardCamera.targetY = 0;
  g_boardCamera.targetColumn = 3;
  g_boardCamera.targetRow = 1;
  g_boardCamera.stepCamera();
  // The pixel target was left at 0, yet it now equals the scroll: the step that brings an axis to
  // its target tile also sets the pixel target to the tile's position. Both axes move in the same
  // step, so the row is done here while the column needs two more.
  EXPECT_EQ(g_boardCamera.targetY, g_boardCamera.scrollY);
  EXPECT_EQ(g_boardCamera.scrollY, 32);
  g_boardCamera.stepCamera();
  EXPECT_FALSE(g_boardCamera.arrived());
  g_boardCamera.stepCamera();
  EXPECT_EQ(g_boardCamera.targetX, g_boardCamera.scrollX);
  EXPECT_EQ(g_boardCamera.scrollX, 192);
  EXPECT_TRUE(g_boardCamera.arrived());
  EXPECT_TRUE(g_boardCamera.atRest());
  g_boardCamera.stepCamera();
  EXPECT_EQ(g_boardCamera.scrollColumn, 3) << "never past the target";

  // An even half-row square: arrived and at rest, anchor at (224, 240) on screen.
  g_boardCamera.setCameraTarget(squareGeometry(49 * 81 + 30 + 1).pixelX, squareGeometry(49 * 81 + 30 + 1).pixelY);
  // The square lies at (1888, 1552), so the target (1664, 1312) is exactly tile (26, 41). From (3,
  // 1) that takes 40 steps, well inside the bound of 80.
  for (int i = 0; i < 80 && !g_boardCamera.arrived(); ++i) g_boardCamera.stepCamera();
  g_boardCamera.stepCamera();
  EXPECT_TRUE(g_boardCamera.arrived());
  EXPECT_TRUE(g_boardCamera.atRest());
  // An odd half-row square (pixel 64j, 32d), aimed at every frame as a waiting turn does:
  // once arrived, the raw target never equals the scroll position.
  const SquareGeometry odd = squareGeometry(20 * 81 + 41 + 10 + 1);
  // The square lies at (640, 640), so the pixel target is (416, 400), which rounds up to tile (7,
  // 13) and scroll (448, 416). Aiming again each frame restores 416 and 400, and a step that has
  // nowhere to go leaves them unchanged.
  for (int i = 0; i < 80; ++i) {
    g_boardCamera.setCameraTarget(odd.pixelX, odd.pixelY);
    // Read before the step, because the step that arrives sets the pixel target to the scroll and
    // would look at rest for that one frame.
    const bool arrivedBefore = g_boardCamera.arrived();
    g_boardCamera.stepCamera();
    if (arrivedBefore) {
      EXPECT_FALSE(g_boardCamera.atRest()) << "frame " << i;
    }
  }
  EXPECT_TRUE(g_boardCamera.arrived());
  // Rounding up by half a tile shifts the square from the anchor (224, 240) to 640 - 448 = 192 and
  // 640 - 416 = 224.
  EXPECT_EQ(odd.pixelX - g_boardCamera.scrollX, 192);
  EXPECT_EQ(odd.pixelY - g_boardCamera.scrollY, 224);
}

TEST_F(CameraTest, CentresOnTheSquareACharacterStandsOn) {
  const int n = squareAtTile(46, 40);
  g_boardSquares[n].occupant = 3;
  g_boardCamera.targetColumn = g_boardCamera.targetRow = 7;
  g_boardCamera.centreCameraOn(5);
  EXPECT_EQ(g_boardCamera.targetColumn, 7) << "a character on no square leaves the camera";
  // Empty squares also hold occupant 0, so a plain search for 0 would find one and move the camera
  // there.
  g_boardCamera.centreCameraOn(0);
  EXPECT_EQ(g_boardCamera.targetColumn, 7) << "the blank record stands nowhere";
  g_boardCamera.centreCameraOn(3);
  // Tile (46, 40) is at pixel (1440, 720), which gives (1216, 480). That is inside the limits, so
  // no clamping hides the anchor offset.
  EXPECT_EQ(g_boardCamera.targetX, g_boardSquares[n].pixelX - 224);
  EXPECT_EQ(g_boardCamera.targetY, g_boardSquares[n].pixelY - 240);
}

// Only the part beyond the 640 by 480 screen is cut to whole tiles: 2000 leaves 1360, or 21
// columns of 64, so the width becomes 640 + 1344 = 1984. For the picture of 600 by 400 the
// division truncates toward zero, so -40 / 64 gives 0 and -80 / 32 gives -2.
TEST(MeasurePicture, TrimsToWholeTilesBeyondTheScreen) {
  startFreshGame();
  struct Case {
    int w, h, width, height, maxColumn, maxRow;
  };
  const Case cases[] = {
      {2000, 1000, 1984, 992, 21, 16},
      {2560, 1920, 2560, 1920, 30, 45},
      {640, 480, 640, 480, 0, 0},
      {600, 400, 600, 400, 0, -2},  // smaller than the screen: kept as it is
  };
  for (const Case& c : cases) {
    g_boardMap.measurePicture(c.w, c.h);
    EXPECT_EQ(g_boardCamera.pictureWidth, c.width) << c.w;
    EXPECT_EQ(g_boardCamera.pictureHeight, c.height) << c.h;
    EXPECT_EQ(g_boardCamera.maxScrollColumn, c.maxColumn) << c.w;
    EXPECT_EQ(g_boardCamera.maxScrollRow, c.maxRow) << c.h;
  }
  // Through a loaded picture's first frame.
  datakit::SpriteFrameData f;
  f.width = 2000;
  f.height = 1000;
  f.indexes.assign(2000u * 1000u, 1);
  auto image = SpriteFile::fromBytes(datakit::encodeSpriteFile({f}, datakit::SpriteKind::kRaw), "board");
  ASSERT_NE(image, nullptr);
  g_boardMap.measurePicture(image.get());
  EXPECT_EQ(g_boardCamera.pictureWidth, 1984);
  EXPECT_EQ(g_boardCamera.maxScrollRow, 16);
}

// Builds a picture with one value in all its pixels, so a lookup depends only on position and
// size. The caller must keep the returned owner alive while it uses the raw pointer.
std::unique_ptr<SpriteFile> pickMapOf(int width, int height, uint8_t fill) {
  datakit::SpriteFrameData f;
  f.width = width;
  f.height = height;
  f.indexes.assign(static_cast<size_t>(width) * height, fill);
  return SpriteFile::fromBytes(datakit::encodeSpriteFile({f}, datakit::SpriteKind::kRaw), "pick");
}

TEST(RegionAtMouse, ReadsThePickMapOnlyInsideItsFirstFrame) {
  startFreshGame();
  const auto twenty = pickMapOf(640, 480, 20);
  const auto high = pickMapOf(640, 480, 72);
  struct Case {
    const SpriteFile* pick;
    int x, y, slot;
  };
  const Case cases[] = {
      {twenty.get(), 100, 400, 275}, {twenty.get(), 100, 300, 20}, {twenty.get(), 0, 367, 20},
      {twenty.get(), 639, 479, 275}, {high.get(), 100, 368, 72},   {twenty.get(), -1, 100, 0},
      {twenty.get(), 100, -1, 0},    {twenty.get(), 640, 100, 0},  {twenty.get(), 100, 480, 0},
  };
  for (const Case& c : cases) {
    g_mouseX = c.x;
    g_mouseY = c.y;
    EXPECT_EQ(g_boardMap.regionAtMouse(c.pick), c.slot) << c.x << "," << c.y;
  }
  // Pick maps that do not cover the screen give slot 0 rather than reading past their pixels.
  const auto small = pickMapOf(320, 240, 20);
  const auto narrow = pickMapOf(639, 480, 20);
  const auto shortOne = pickMapOf(640, 479, 20);
  // The frame's size decides, not the pixel asked for: (100, 100) lies inside the 320 by 240 map
  // and still gives 0. The cast gives the null entry the same type as the others, which the braced
  // list needs.
  for (const SpriteFile* pick : {small.get(), narrow.get(), shortOne.get(), static_cast<SpriteFile*>(nullptr)}) {
    EXPECT_EQ(BoardMap::regionAt(pick, 100, 100), 0);
    EXPECT_EQ(BoardMap::regionAt(pick, 639, 479), 0);
  }
}

TEST(RegionAtMouse, TheKitsPickMapNamesTheSlotOfEveryDiamond) {
  startFreshGame();
  const auto pick = SpriteFile::fromBytes(datakit::encodeSpriteFile({datakit::paintPickMap()}, datakit::SpriteKind::kRaw), "pick");
  ASSERT_NE(pick, nullptr);
  for (int s = 1; s <= kViewSlotCount; ++s) {
    const int cx = g_screenSlots[s].pixelX + 32;
    const int cy = g_screenSlots[s].pixelY + 16;
    // Slots on the border have their centre off the screen, where no pick pixel exists.
    if (cx < 0 || cy < 0 || cx >= 640 || cy >= 480) continue;
    ASSERT_EQ(BoardMap::regionAt(pick.get(), cx, cy), s) << "centre of slot " << s;
  }
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int slot = BoardMap::regionAt(pick.get(), x, y);
      ASSERT_GE(slot, 1) << x << "," << y;
      // The last ten slots, 327 to 336, start at y 480, just below the screen, so no pixel can
      // name them.
      ASSERT_LE(slot, 326) << x << "," << y;
      ASSERT_EQ(slot, datakit::slotAtScreenPixel(x, y)) << x << "," << y;
    }
  }
}

class MapFileTest : public HeadlessTest {
 protected:
  // Returns a value, so it cannot use ASSERT; a plan that fails to build is reported and gives
  // empty bytes instead of a null access.
  std::vector<uint8_t> mapBytes(const datakit::BoardPlan& plan) {
    auto map = datakit::buildBoardMap(plan);
    EXPECT_NE(map, nullptr);
    return map ? map->bytes() : std::vector<uint8_t>();
  }
  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // before the cache is cleared and a test loads it.
  void writeMap(const std::vector<uint8_t>& bytes) {
    std::ofstream(root.data() / "M-D001.Dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    datapath::clearCache();
  }
  static constexpr const char* kPath = "Data\\M-D001.Dat";
  TempDataRoot root{false};
};

TEST_F(MapFileTest, AWholeMapReplacesTheSquaresAndLayers) {
  std::vector<uint8_t> bytes = mapBytes(datakit::placesPlan());
  stored::put32(bytes.data() + MapFile::kSquaresBytes, 3);  // three layers
  // The file holds the squares, a four-byte layer count, then the layers. Layer 1 therefore starts
  // one stored layer after the count, with its frame four bytes in.
  const size_t layer1 = MapFile::kSquaresBytes + 4 + MapLayer::kStoredBytes;
  stored::put32(bytes.data() + layer1 + 4, 9);  // layer 1's frame
  writeMap(bytes);
  ASSERT_TRUE(g_boardMap.load(kPath));
  const int n = squareAtTile(44, 48);
  EXPECT_EQ(g_boardSquares[n].walkable, 1);
  EXPECT_EQ(g_mapLayerCount, 3);
  EXPECT_EQ(g_mapLayers[1].frame, 9);
  int places = 0;
  for (const BoardSquare& s : g_boardSquares) places += s.place != 0;
  EXPECT_EQ(places, 18);
  // Written back, it is the same file.
  MapFile now;
  std::copy(std::begin(g_boardSquares), std::end(g_boardSquares), now.squares);
  now.layerCount = g_mapLayerCount;
  std::copy(std::begin(g_mapLayers), std::end(g_mapLayers), now.layers);
  // Comparing whole files also covers the fields not checked one by one above, and shows that load
  // and bytes() agree on the layout.
  EXPECT_EQ(now.bytes(), bytes);
}

// Loading is all or nothing: a file is checked in full before the board or the layer count
// changes. Several cases sit just past a limit, such as place 19, card 8, walkable 2 and 256
// layers, and others contradict the geometry that follows from the square's number.
TEST_F(MapFileTest, ABrokenMapChangesNothing) {
  const std::vector<uint8_t> good = mapBytes(datakit::corridorPlan());
  // Record 0 is stored too, so square 100 starts after 100 records.
  const size_t square100 = 100 * BoardSquare::kStoredBytes;
  struct Broken {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  const Broken cases[] = {
      {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"one byte long", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"place 19", [&](std::vector<uint8_t>& b) { b[square100 + 32] = 19; }},
      {"card 8", [&](std::vector<uint8_t>& b) { b[square100 + 33] = 8; }},
      {"walkable 2", [&](std::vector<uint8_t>& b) { b[square100 + 31] = 2; }},
      {"wrong number", [&](std::vector<uint8_t>& b) { stored::put32(b.data() + square100, 101); }},
      {"wrong tile", [&](std::vector<uint8_t>& b) { stored::put32(b.data() + square100 + 4, 5); }},
      {"wrong pixel", [&](std::vector<uint8_t>& b) { stored::put32(b.data() + square100 + 16, -1); }},
      {"layer count 256", [](std::vector<uint8_t>& b) { stored::put32(b.data() + MapFile::kSquaresBytes, 256); }},
      {"negative layer count", [](std::vector<uint8_t>& b) { stored::put32(b.data() + MapFile::kSquaresBytes, -1); }},
  };
  // Values set by hand, so a load that reset the board to blank would be noticed as well as one
  // that copied part of the file.
  g_boardSquares[7].card = 3;
  g_mapLayerCount = 2;
  std::vector<BoardSquare> before(std::begin(g_boardSquares), std::end(g_boardSquares));
  for (const Broken& c : cases) {
    // A new copy for each case, so that only one kind of damage is present at a time.
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    writeMap(bytes);
    EXPECT_FALSE(g_boardMap.load(kPath)) << c.what;
    EXPECT_EQ(std::memcmp(before.data(), g_boardSquares, sizeof g_boardSquares), 0) << c.what;
    EXPECT_EQ(g_mapLayerCount, 2) << c.what;
    // The same file makes load return false and loadOrFail throw; a caller of load has to handle
    // the failure itself.
    EXPECT_THROW(g_boardMap.loadOrFail(kPath), FatalDataError) << c.what;
  }
  EXPECT_FALSE(g_boardMap.load("Data\\M-D009.Dat")) << "missing";
  EXPECT_THROW(g_boardMap.loadOrFail("Data\\M-D009.Dat"), FatalDataError);
}

TEST_F(MapFileTest, OccupantsInAMapFileAreCleared) {
  std::vector<uint8_t> bytes = mapBytes(datakit::corridorPlan());
  const int n = squareAtTile(44, 44);
  // Byte 34 of a record is the occupant. One value no character can have and one ordinary value
  // are planted, and load must clear both.
  bytes[static_cast<size_t>(n) * BoardSquare::kStoredBytes + 34] = 200;
  bytes[static_cast<size_t>(n + 1) * BoardSquare::kStoredBytes + 34] = 5;
  writeMap(bytes);
  ASSERT_TRUE(g_boardMap.load(kPath));
  for (const BoardSquare& s : g_boardSquares) ASSERT_EQ(s.occupant, 0);
  // A saved board may hold characters, but only the ones that can stand on it.
  std::string why;
  // The same bytes are refused when parsed as a saved board, because there occupants are kept and
  // so have to be checked; the message names the value that failed.
  auto saved = MapFile::parse(bytes.data(), bytes.size(), SquareContent::kSavedBoard, &why);
  EXPECT_EQ(saved, nullptr);
  EXPECT_NE(why.find("occupant 200"), std::string::npos) << why;
}

}  // namespace
