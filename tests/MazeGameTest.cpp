// The maze: its maps and what is refused, the walker's moves and walls, the camera, the layers
// the walker is drawn between, the goal and its bonus, and the board's camera, view and layers
// given back when the maze leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/FatalDataError.h"
#include "tests/MiniGameTestSupport.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/MazeKit.h"

using platform::Key;

namespace {

MazeGameScene& game() { return g_mazeGameScene; }

int squareAt(int tx, int ty) { return squareAtTile(tx, ty); }

// The kit's diamond walled up but for an open room of tiles x 14-20, y 40-46, the start in its
// corner at (14, 46) and the goal at (20, 40).
constexpr int kRoomLeft = 14, kRoomRight = 20, kRoomTop = 40, kRoomBottom = 46;
const datakit::Tile kRoomStart{14, 46};
const datakit::Tile kRoomGoal{20, 40};

// Every tile of the kit's range outside the room becomes a wall, which leaves 7 x 7 = 49 open
// tiles whose distances and edges the tests know exactly.
std::unique_ptr<MapFile> roomMap() {
  datakit::MazePlan plan;
  for (int tx = datakit::kMazeFirstTileX; tx < datakit::kMazeFirstTileX + datakit::kMazeTilesX; ++tx) {
    for (int ty = datakit::kMazeFirstTileY; ty < datakit::kMazeFirstTileY + datakit::kMazeTilesY; ++ty) {
      if (tx < kRoomLeft || tx > kRoomRight || ty < kRoomTop || ty > kRoomBottom) plan.walls.push_back({tx, ty});
    }
  }
  plan.start = kRoomStart;
  plan.goal = kRoomGoal;
  return datakit::buildMazeMap(plan);
}

// All pixels carry one index, and every other palette entry is dark grey, so a pixel drawn through
// a wrong index does not show the expected colour.
datakit::SpriteFrameData solidFrame(int width, int height, uint8_t index, datakit::Rgb colour) {
  datakit::SpriteFrameData f;
  f.width = width;
  f.height = height;
  for (int i = 0; i < 256; ++i) f.palette[static_cast<size_t>(i)] = datakit::Rgb{40, 40, 40};
  f.palette[index] = colour;
  f.indexes.assign(static_cast<size_t>(width) * height, index);
  return f;
}

// Screen pixels are 16 bits in one of two layouts. Packing the expected colour in the display's
// current layout lets the two be compared for equality.
uint16_t packed(datakit::Rgb c) {
  return g_display.pixelFormat == kPixelFormatRgb555 ? datakit::packRgb555(c) : datakit::packRgb565(c);
}

// Gives each test a maze kit on disk and a board state that is visibly not the default. Copies of
// that state are kept, so a test can call expectBoardGivenBack after the maze has let go.
class MazeTest : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    ASSERT_TRUE(datakit::writeMazeKit(root.path().string(), {}, {1}));
    // Files have just been written, so paths looked up earlier must not be answered from the
    // cache.
    datapath::clearCache();
    // The board's state as a game under way leaves it: what the maze must give back.
    g_boardCamera = BoardCamera{2560, 1920, 192, 96, 30, 45, 3, 3, 200, 100, 4, 5};
    g_boardMap.fillView();
    // Two layers with unusual contents make a table that was cleared, or left holding the maze's
    // layers, differ from the saved copy.
    g_mapLayerCount = 2;
    g_mapLayers[1].frame = 77;
    g_mapLayers[2].squares[0] = 4000;
    // The copies are taken last, after the view and layers have their final contents. A change to
    // the board's state below this point would make expectBoardGivenBack fail.
    boardCamera = g_boardCamera;
    std::copy(std::begin(g_boardView), std::end(g_boardView), boardView);
    std::copy(std::begin(g_mapLayers), std::end(g_mapLayers), boardLayers);
  }
  void TearDown() override {
    // The globals are reset before the base class cleans up, so the unusual board state does not
    // leak into the next test.
    minigametest::resetTrainingGames();
    g_mapLayerCount = 0;
    std::fill(std::begin(g_mapLayers), std::end(g_mapLayers), MapLayer{});
    g_boardCamera = BoardCamera{};
    MiniGameTest::TearDown();
  }

  // The tables are compared whole, so a stray write shows even in a layer past the layer count or
  // in a slot that no check names.
  void expectBoardGivenBack() {
    EXPECT_EQ(std::memcmp(&g_boardCamera, &boardCamera, sizeof boardCamera), 0) << "camera";
    EXPECT_EQ(std::memcmp(g_boardView, boardView, sizeof boardView), 0) << "view";
    EXPECT_EQ(g_mapLayerCount, 2);
    EXPECT_EQ(std::memcmp(g_mapLayers, boardLayers, sizeof boardLayers), 0) << "layers";
  }
  // The same map under all six names, so that whichever maze is drawn plays it.
  void useMap(const std::vector<uint8_t>& bytes) {
    for (int m = 1; m <= kMazeCount; ++m) {
      ASSERT_TRUE(datakit::writeFileBytes(datakit::diskPath(root.path().string(), mazeMapPath(m)), bytes));
    }
    datapath::clearCache();
  }
  void useMap(const MapFile& map) { useMap(map.bytes()); }
  void writeSprite(const std::string& path, const std::vector<datakit::SpriteFrameData>& frames,
                   datakit::SpriteKind kind) {
    // An empty text from the writer means success. The cache is dropped afterwards so that the
    // next load finds the new file.
    ASSERT_EQ(datakit::writeSpriteFile(root.path().string(), path, frames, kind), "");
    datapath::clearCache();
  }
  // From the first frame to the first frame of play.
  void load() {
    // A single frame is enough: the assets are loaded within the first frame after the start, and
    // a bad map throws from that same frame.
    start(kMazeGame);
    frame();
    ASSERT_EQ(game().assetsLoaded, 1);
  }
  void toPlay() {
    load();
    playUntilRulesClose(game());
    ASSERT_EQ(game().phase, kPlayPhase);
  }
  void press(Key k) { host.pressKey(k); }
  void releaseArrows() {
    for (Key k : {Key::Up, Key::Left, Key::Down, Key::Right}) host.releaseKey(k);
  }
  // The frame clock moved by hand (the play checks called alone).
  void tickTo(uint32_t ms) {
    // The fixture's time, the host's tick and the frame tick move together. If one lagged behind,
    // code reading another clock would measure a different wait.
    now = ms;
    host.setTick(now);
    g_frameTick = now;
  }
  // The walker's tile.
  datakit::Tile tile() const { return {game().walkerTileX, game().walkerTileY}; }

  // These have the same lengths as the global tables, which is why memcmp can use their own size.
  BoardCamera boardCamera{};
  BoardSquare boardView[kViewSlotCount + 1] = {};
  MapLayer boardLayers[kMapLayerCount] = {};
};

TEST_F(MazeTest, EveryKitMazeLoadsWithItsWalkerOnTheStartAndTheBoardGetsItsStateBack) {
  for (int m = 1; m <= kMazeCount; ++m) {
    SCOPED_TRACE(m);
    std::string why;
    // Reading with the maze content type is the file's own check, while mazeMapProblem below
    // judges whether the map can be played. An empty text means it can.
    const std::unique_ptr<MapFile> map = MapFile::read(mazeMapPath(m).c_str(), SquareContent::kMaze, &why);
    ASSERT_NE(map, nullptr) << why;
    EXPECT_EQ(std::filesystem::file_size(root.path() / "Data" / "06-004" / ("Map0" + std::to_string(m) + ".Map")),
              308588u);
    EXPECT_EQ(mazeMapProblem(*map), "");
  }
  load();
  const BoardSquare& start = game().squares[game().walkerSquare];
  EXPECT_EQ(start.marker, kMazeStartMarker);
  EXPECT_EQ(start.mazeWalker(), 1);
  EXPECT_EQ(tile(), (datakit::Tile{start.tileX, start.tileY}));
  EXPECT_EQ(g_boardCamera.pictureWidth, datakit::kMazePictureWidth);
  // The screen is 640 wide and a column 64, so the 1280 wide picture scrolls at most (1280 - 640)
  // / 64 = 10 columns.
  EXPECT_EQ(g_boardCamera.maxScrollColumn, (datakit::kMazePictureWidth - 640) / 64);
  EXPECT_EQ(g_boardCamera.scrollColumn, 0) << "the camera starts at the picture's top-left";
  EXPECT_GT(g_mapLayerCount, 0);
  // Releasing alone must restore the board, without the maze having been played or left in the
  // usual way.
  game().release();
  expectBoardGivenBack();
}

TEST_F(MazeTest, AMazeMapThatIsMissingOrCannotBePlayedEndsTheGameWithTheBoxNamingIt) {
  const std::vector<uint8_t> good = roomMap()->bytes();
  // Each case starts from a fresh room and changes one thing, so the outcome can be laid to that
  // change alone.
  auto with = [&](auto change) {
    std::unique_ptr<MapFile> map = roomMap();
    change(*map);
    return map->bytes();
  };
  const int startSquare = squareAt(kRoomStart.first, kRoomStart.second);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no file at all
    bool plays;
  };
  // The file length must match exactly: a single byte too few or too many is refused.
  std::vector<uint8_t> shorter = good;
  shorter.pop_back();
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  const Case cases[] = {
      {"the room", good, true},
      {"missing", {}, false},
      {"one byte short", shorter, false},
      {"one byte long", longer, false},
      {"300 layers", with([](MapFile& m) { m.layerCount = 300; }), false},
      {"a negative layer count", with([](MapFile& m) { m.layerCount = -1; }), false},
      {"a layer square 5000", with([](MapFile& m) { m.layers[3].squares[7] = 5000; }), false},
      {"a layer square -1", with([](MapFile& m) { m.layers[1].squares[81] = -1; }), false},
      {"a closing square 4942", with([](MapFile& m) { m.layers[2].closingSquare = 4942; }), false},
      {"unused layer entries 0", with([](MapFile& m) { m.layers[1].squares[80] = 0; }), true},
      {"a bad square past the layer count", with([](MapFile& m) { m.layers[200].squares[0] = 9999; }), true},
      {"no start", with([&](MapFile& m) { m.squares[startSquare].marker = 0; }), false},
      {"two starts", with([](MapFile& m) { m.squares[squareAt(16, 43)].marker = kMazeStartMarker; }), false},
      {"no goal", with([](MapFile& m) { m.squares[squareAt(kRoomGoal.first, kRoomGoal.second)].goal() = 0; }), false},
      {"a square out of place", with([](MapFile& m) { m.squares[2000].tileX += 1; }), false},
      {"a walker left in the file", with([](MapFile& m) { m.squares[squareAt(18, 42)].mazeWalker() = 1; }), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bytes.empty()) {
      // The case before left a map under all six names. Each has to go, since any of them may be
      // the maze that is drawn.
      for (int m = 1; m <= kMazeCount; ++m) std::filesystem::remove(datakit::diskPath(root.path().string(), mazeMapPath(m)));
      datapath::clearCache();
    } else {
      useMap(c.bytes);
    }
    // Boxes pile up over the cases, so only the increase from here tells what this start did.
    const size_t boxes = host.boxes().size();
    start(kMazeGame);
    if (c.plays) {
      frame();
      EXPECT_EQ(game().assetsLoaded, 1);
      EXPECT_EQ(host.boxes().size(), boxes);
      int walkers = 0;
      // Summing the marks over the whole table finds a walker on any square. The mark saved at
      // (18, 42) has to be gone, leaving a total of 1.
      for (const BoardSquare& s : game().squares) walkers += s.mazeWalker();
      EXPECT_EQ(walkers, 1) << "only on the start";
    } else {
      EXPECT_THROW(frame(), FatalDataError);
      ASSERT_EQ(host.boxes().size(), boxes + 1);
      EXPECT_EQ(host.boxes().back().caption, "警告");
      // The maze number is taken from the game because the test does not choose which of the six
      // is played.
      EXPECT_EQ(host.boxes().back().text, "檔案  : " + mazeMapPath(game().mazeNumber) + " 開啟錯誤!\n");
    }
    // This also runs after a failed load: the board must come back then too, and the next case
    // relies on it.
    game().release();
    expectBoardGivenBack();
  }
}

TEST_F(MazeTest, AHeldArrowMovesTheWalkerOneSquareInThreeStepsOfMoreThanTenMs) {
  useMap(*roomMap());
  toPlay();
  ASSERT_EQ(tile(), kRoomStart);
  // Up: tileY - 1, drawn half a tile up and right per two steps.
  press(Key::Up);
  frame();
  EXPECT_EQ(game().moving, 0) << "a key just pressed does not move yet";
  frame();
  EXPECT_EQ(game().moving, 1);
  EXPECT_EQ(game().facing, Facing::kTileYMinus);
  struct Seen {
    int x, y, moving;
    datakit::Tile at;
  };
  std::vector<Seen> seen;
  // The arrows are let go at once. A move that has begun still runs to its end, and no second one
  // follows.
  releaseArrows();
  for (int f = 0; f < 6; ++f) {
    // Steps fall on every other frame here: (16, -8) on the first, (32, -16) on the third, and on
    // the fifth the tile changes and the offset returns to zero. A full tile is (32, -16) on
    // screen, so the picture does not jump on arrival.
    frame(16);
    seen.push_back({game().offsetX, game().offsetY, game().moving, tile()});
  }
  const datakit::Tile up{kRoomStart.first, kRoomStart.second - 1};
  const std::vector<Seen> expected = {{16, -8, 1, kRoomStart}, {16, -8, 1, kRoomStart},
                                      {32, -16, 1, kRoomStart}, {32, -16, 1, kRoomStart},
                                      {0, 0, 0, up},            {0, 0, 0, up}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].x, expected[i].x);
    EXPECT_EQ(seen[i].y, expected[i].y);
    EXPECT_EQ(seen[i].moving, expected[i].moving);
    EXPECT_EQ(seen[i].at, expected[i].at);
  }
  // The walker's mark, square number and tile have to change together; a mark left on the old
  // square would show two walkers.
  EXPECT_EQ(game().squares[squareAt(up.first, up.second)].mazeWalker(), 1);
  EXPECT_EQ(game().squares[squareAt(kRoomStart.first, kRoomStart.second)].mazeWalker(), 0);
  EXPECT_EQ(game().walkerSquare, squareAt(up.first, up.second));
  // Each of the three steps advances the walk frame once, from 1 to 4.
  EXPECT_EQ(game().walkFrame, 4);

  // At 5 ms a frame a step waits for the third frame after the timer started.
  press(Key::Right);
  frame(5);
  frame(5);
  ASSERT_EQ(game().moving, 1);
  // After this frame and the next, 5 and 10 ms have passed, and neither is more than 10. The third
  // frame reaches 15 ms and takes the step.
  frame(5);
  frame(5);
  EXPECT_EQ(game().offsetX, 0);
  frame(5);
  EXPECT_EQ(game().offsetX, 16);
  EXPECT_EQ(game().offsetY, 8);
  releaseArrows();
}

TEST_F(MazeTest, OfSeveralHeldArrowsTheLastOfUpLeftDownRightWins) {
  useMap(*roomMap());
  toPlay();
  struct Case {
    std::vector<Key> keys;
    int facing;
  };
  const Case cases[] = {
      {{Key::Up, Key::Left, Key::Down, Key::Right}, Facing::kTileXPlus},
      {{Key::Up, Key::Left}, Facing::kTileXMinus},
      {{Key::Down, Key::Up}, Facing::kTileYPlus},
      {{Key::Left}, Facing::kTileXMinus},
  };
  // The order of pressing does not matter. With Down pressed before Up, Down still wins, because
  // it comes later in the fixed order.
  for (const Case& c : cases) {
    releaseArrows();
    // A move still under way would keep its old facing, so it must end first. The extra frame lets
    // the released keys be seen as up.
    frameUntil([] { return game().moving == 0; }, 50);
    frame();
    for (Key k : c.keys) press(k);
    // The first frame only registers the keys, and the second starts the move.
    frame();
    frame();
    EXPECT_EQ(game().moving, 1);
    EXPECT_EQ(game().facing, c.facing);
  }
  releaseArrows();
}

TEST_F(MazeTest, AWallOrTheEdgeOfTheTableTurnsTheWalkerWithoutMovingIt) {
  useMap(*roomMap());
  toPlay();
  // Left of the start is the room's wall: each attempt turns and steps the walk frame once.
  press(Key::Left);
  std::vector<int> walkFrames;
  for (int f = 0; f < 8; ++f) {
    frame();
    walkFrames.push_back(game().walkFrame);
  }
  releaseArrows();
  EXPECT_EQ(tile(), kRoomStart);
  EXPECT_EQ(game().facing, Facing::kTileXMinus);
  // The offset stays at zero, so the walker is not drawn sliding into the wall and back.
  EXPECT_EQ(game().offsetX, 0);
  EXPECT_EQ(walkFrames, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}))
      << "held 2 frames, a move, a step after more than 10 ms, then the next attempt";
  game().release();

  // A start on the table's first square, without walls: nothing lies up or left of it.
  std::unique_ptr<MapFile> edge = roomMap();
  // The old start marker goes as well, since a map with two starts is refused.
  for (BoardSquare& s : edge->squares) s.wall = s.marker = 0;
  edge->squares[1].marker = kMazeStartMarker;
  edge->layerCount = 0;
  useMap(*edge);
  toPlay();
  ASSERT_EQ(game().walkerSquare, 1);
  for (Key k : {Key::Left, Key::Up}) {
    press(k);
    // Eight frames leave room for the two that register the key and for several refused attempts.
    frames(8);
    releaseArrows();
    frames(2);
    EXPECT_EQ(game().walkerSquare, 1);
    EXPECT_EQ(tile(), (datakit::Tile{0, 40}));
  }
  press(Key::Right);
  // Moving right still works, which shows that the refused attempts did not leave the walker
  // stuck.
  ASSERT_TRUE(frameUntil([] { return game().walkerSquare != 1; }, 20));
  releaseArrows();
  EXPECT_EQ(tile(), (datakit::Tile{1, 40}));
}

TEST_F(MazeTest, TheCameraAimsInWholeTilesInsideThePictureAndFollowsOneTileAFrame) {
  load();
  struct Case {
    int px, py;
    int column, row, targetX, targetY;
  };
  // The kit's picture is 1280 x 704: ten columns and seven bands beyond the screen.
  const Case cases[] = {
      {640, 400, 5, 5, 320, 144},  {384, 288, 1, 1, 64, 32},    {385, 289, 2, 2, 65, 33},
      {320, 256, 0, 0, 0, 0},      {288, 256, 0, 0, 0, 0},      {100, 100, 0, 0, 0, 0},
      {2000, 1500, 10, 7, 640, 224}, {-5000, 300, 0, 2, 0, 44},
  };
  // The target is the point less (320, 256), held inside the picture, and tiles are rounded up. A
  // px of 384 gives 64 and column 1, while 385 gives 65 and column 2. A px of 2000 is held at 640,
  // which is column 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
    game().setCameraTarget(c.px, c.py);
    EXPECT_EQ(g_boardCamera.targetColumn, c.column);
    EXPECT_EQ(g_boardCamera.targetRow, c.row);
    EXPECT_EQ(g_boardCamera.targetX, c.targetX);
    EXPECT_EQ(g_boardCamera.targetY, c.targetY);
  }
  // From the top-left toward (5, 3): one column and one band a frame.
  g_boardCamera.scrollColumn = g_boardCamera.scrollRow = g_boardCamera.scrollX = g_boardCamera.scrollY = 0;
  // The row comes from 336 - 256 = 80, and 80 / 32 = 2.5 rounds up to 3.
  game().setCameraTarget(640, 336);
  ASSERT_EQ(g_boardCamera.targetRow, 3);
  std::vector<std::pair<int, int>> path;
  // Each axis stops by itself: the rows arrive on the third frame, the columns on the fifth, and
  // the sixth changes nothing.
  for (int f = 0; f < 6; ++f) {
    game().stepCamera();
    path.push_back({g_boardCamera.scrollColumn, g_boardCamera.scrollRow});
    EXPECT_EQ(g_boardCamera.scrollX, 64 * g_boardCamera.scrollColumn);
    EXPECT_EQ(g_boardCamera.scrollY, 32 * g_boardCamera.scrollRow);
  }
  EXPECT_EQ(path, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {5, 3}}));
  // The view shows the maze's own squares from there.
  EXPECT_EQ(g_boardView[1].index, 3 * 81 + 5 + 1);
  // A band holds 81 squares, so the first slot at column 5, band 3 is square 3 * 81 + 6 = 249.
  EXPECT_EQ(g_boardView[1].wall, game().squares[3 * 81 + 6].wall);

  // The camera is aimed again only once the walker is more than five tiles from the last aim.
  const int aimX = game().aimTileX, aimY = game().aimTileY;
  game().squares[game().walkerSquare].mazeWalker() = 0;
  for (int away : {5, 6}) {
    SCOPED_TRACE(away);
    const int to = squareAt(aimX + away, aimY);
    // Mark, square number and tile are set together, the way a finished step leaves them.
    game().squares[to].mazeWalker() = 1;
    game().walkerSquare = to;
    game().walkerTileX = aimX + away;
    game().walkerTileY = aimY;
    // The camera's last column is 10, so 99 can only remain if no new aim was taken.
    g_boardCamera.targetColumn = 99;
    game().moveWalker();
    if (away == 5) {
      EXPECT_EQ(game().aimTileX, aimX);
      EXPECT_EQ(g_boardCamera.targetColumn, 99);
    } else {
      EXPECT_EQ(game().aimTileX, aimX + 6);
      const int aimed = g_boardCamera.targetColumn;
      // Aiming again at the square's own pixels gives the expected column without repeating the
      // formula here.
      game().setCameraTarget(game().squares[to].pixelX, game().squares[to].pixelY);
      EXPECT_EQ(aimed, g_boardCamera.targetColumn) << "at the walker's square";
    }
    game().squares[to].mazeWalker() = 0;
  }
}

TEST_F(MazeTest, TheWalkerIsDrawnAfterTheLastLayerItStandsInFrontOf) {
  load();
  // Two half-rows share a band of 81 squares. Column 10 on half-row 20 is square 10 * 81 + 11 =
  // 821, and column 45 on half-row 21 is 856.
  auto square = [](int halfRow, int column) {
    const int band = halfRow / 2;
    return band * 81 + column + 1;  // column 0-40 on even half-rows, 41-80 on odd ones
  };
  // Entries not given stay 0, which counts as unused, and a closing square of 0 means there is
  // none.
  auto layerWith = [](std::vector<int> squares, int closing = 0) {
    MapLayer l{};
    for (size_t k = 0; k < squares.size(); ++k) l.squares[k] = squares[k];
    l.closingSquare = closing;
    return l;
  };
  struct Case {
    const char* what;
    std::vector<MapLayer> layers;
    int column, halfRow, layer;
  };
  const Case cases[] = {
      {"no layers", {}, 10, 20, 0},
      {"level with the layer's square", {layerWith({square(20, 10)})}, 10, 20, 1},
      {"behind it", {layerWith({square(20, 10)})}, 10, 18, 0},
      {"in front of it", {layerWith({square(20, 10)})}, 10, 30, 1},
      {"another column", {layerWith({square(20, 10)})}, 11, 20, 0},
      {"the first half-rows never count", {layerWith({square(0, 10)})}, 10, 6, 0},
      {"between two layers", {layerWith({square(10, 10)}), layerWith({square(14, 10)})}, 10, 12, 1},
      {"in front of both", {layerWith({square(10, 10)}), layerWith({square(14, 10)})}, 10, 16, 2},
      {"behind a closing square", {layerWith({square(10, 10)}), layerWith({square(14, 10)}, square(20, 10))}, 10, 16, 1},
      {"past the closing square", {layerWith({square(10, 10)}), layerWith({square(14, 10)}, square(20, 10))}, 10, 22, 2},
      {"closing the first layer", {layerWith({square(10, 10)}, square(20, 10))}, 10, 16, 0},
      {"odd half-rows", {layerWith({square(21, 45)})}, 45, 23, 1},
      {"unused entries", {layerWith({0, square(20, 10)})}, 10, 20, 1},
  };
  // A layer counts once the walker's half-row has reached the layer's square in the same column.
  // With squares at 10 and 14, half-row 12 gives layer 1 and 16 gives layer 2. A closing square
  // holds its layer back: with one at 20, half-row 16 does not count that layer, but 22 does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_mapLayerCount = static_cast<int32_t>(c.layers.size());
    // Layers are numbered from 1, so the first goes to entry 1, and a result of 0 means that the
    // walker is drawn before all of them.
    for (size_t i = 0; i < c.layers.size(); ++i) g_mapLayers[i + 1] = c.layers[i];
    EXPECT_EQ(game().layerFor(c.column, c.halfRow), c.layer);
  }
}

TEST_F(MazeTest, TheLayersInFrontRepaintEverySecondPixelOfTheWalkerAndNoLayersStillShowIt) {
  const datakit::Rgb pictureColour{40, 160, 60}, walkerColour{230, 40, 200};
  // The picture and the mask are uniform, so the expected colour does not depend on where the
  // walker stands. All six mazes get them, whichever is played.
  for (int m = 1; m <= kMazeCount; ++m) {
    writeSprite(mazePicturePath(m), {solidFrame(1280, 704, 1, pictureColour)}, datakit::SpriteKind::kRaw);
    writeSprite(mazeMaskPath(m), {solidFrame(1280, 704, 255, pictureColour)}, datakit::SpriteKind::kRaw);
  }
  // All 48 frames are alike, so neither the facing nor the walk frame affects the count.
  writeSprite(mazeWalkerPath(1), std::vector<datakit::SpriteFrameData>(48, solidFrame(126, 140, 2, walkerColour)),
              datakit::SpriteKind::kRle);
  const int start = squareAt(kRoomStart.first, kRoomStart.second);
  const SquareGeometry g = squareGeometry(start);
  struct Case {
    const char* what;
    int layers;
    int layerSquare;  // of layer 1
    bool dithered;
  };
  const Case cases[] = {
      {"no layers", 0, 0, false},
      {"the walker's own half-row", 1, start, false},
      {"a layer in front of the walker", 1, start + 81, true},
  };
  // Adding 81 to the start square goes down one band in the same column, which puts that layer in
  // front of the walker. A layer on the start square itself is level with the walker and is drawn
  // behind it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<MapFile> map = roomMap();
    map->layerCount = c.layers;
    // The layer is emptied first, so that no square from the kit's own map can count beside the
    // one set here.
    map->layers[1] = MapLayer{};
    map->layers[1].frame = 1;
    map->layers[1].squares[0] = c.layerSquare;
    useMap(*map);
    toPlay();
    // The walker's place on the screen depends on the scroll, so the camera has to be at rest
    // before any pixel is read.
    ASSERT_TRUE(frameUntil([] { return g_boardCamera.arrived(); }, 50));
    frame();
    // The walker's picture on the screen, away from the clock and the score.
    const int left = g.pixelX - g_boardCamera.scrollX - 31, top = g.pixelY - g_boardCamera.scrollY - 120;
    int walker = 0, other = 0;
    // A margin of 10 pixels is left inside the 126 x 140 picture, so 106 x 120 = 12720 pixels are
    // counted.
    for (int y = top + 10; y < top + 130; ++y) {
      for (int x = left + 10; x < left + 116; ++x) {
        ASSERT_TRUE(x >= 0 && y >= 0 && x < 480 && y < 400);
        (host.pixel(x, y) == packed(walkerColour) ? walker : other) += 1;
      }
    }
    if (c.dithered) {
      // Half of the 12720 pixels should show the walker. The tolerance of a twentieth allows a
      // difference of 636 between the two counts.
      EXPECT_NEAR(walker, other, (walker + other) / 20);
    } else {
      EXPECT_EQ(other, 0);
    }
    game().release();
  }
}

TEST_F(MazeTest, TheGoalPaysTenPerTickLeftFromOneToFiveOnePointAFrameForTwoSeconds) {
  useMap(*roomMap());
  toPlay();
  struct Case {
    int hand;
    int bonus;
  };
  const Case cases[] = {{7, 50}, {8, 40}, {11, 10}, {6, 0}, {12, 0}, {1, 0}};
  // The ticks left are 12 less the hand: hand 7 leaves 5 and pays 50, hand 11 leaves 1 and pays
  // 10. Hand 6 leaves 6, hand 12 leaves 0 and hand 1 leaves 11, all outside one to five, so they
  // pay nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    game().bonus = 0;
    game().gameOver = 0;
    game().clockHand = c.hand;
    // checkGoal is called alone, so setting the walker's tile is enough to stand on the goal.
    game().walkerTileX = kRoomGoal.first;
    game().walkerTileY = kRoomGoal.second;
    const int goalSounds = sounds("36.Wav");
    std::vector<int> bonus;
    uint32_t first = 0, over = 0;
    // The limit of 200 frames, or 3200 ms, only keeps a goal that never ends from looping for
    // ever.
    for (int f = 0; f < 200 && game().gameOver == 0; ++f) {
      tickTo(now + 16);
      if (f == 0) first = now;
      game().checkGoal();
      bonus.push_back(game().bonus);
      over = now;
    }
    EXPECT_EQ(game().gameOver, 1);
    // After 125 frames of 16 ms exactly 2000 ms have passed, which is not yet more than 2000. The
    // game therefore ends one frame later, at 2016.
    EXPECT_GT(over - first, 2000u);
    EXPECT_LE(over - first, 2016u);
    EXPECT_EQ(bonus.back(), c.bonus);
    if (c.bonus > 0) {
      EXPECT_EQ(bonus[0], 1);
      EXPECT_EQ(bonus[9], 10) << "one point a frame";
    }
    EXPECT_EQ(sounds("36.Wav"), goalSounds + 1) << "the goal sound plays once";
    // The goal is let go when its time is up, so the next case can reach it afresh.
    EXPECT_EQ(game().goalReached, 0);
  }
  // Standing on the goal in the end pause: it is reached again, with its sound and the same cap,
  // and the clock running out while the bonus counts changes nothing.
  game().bonus = 0;
  game().gameOver = 0;
  game().clockHand = 7;
  const int goalSounds = sounds("36.Wav");
  // Five points are counted before the clock runs out, so the change of hand falls in the middle
  // of the bonus.
  for (int f = 0; f < 5; ++f) {
    tickTo(now + 16);
    game().checkGoal();
  }
  game().gameOver = 1;
  game().clockHand = 1;  // the clock ran out
  // These 3200 ms run past the first 2000 but end before a second 2000 is over, so the goal is
  // reached exactly once more.
  for (int f = 0; f < 200; ++f) {
    tickTo(now + 16);
    game().checkGoal();
  }
  EXPECT_EQ(game().bonus, 50);
  EXPECT_EQ(sounds("36.Wav"), goalSounds + 2) << "reached again after 2000 ms";
  // The second arrival reads the hand again: 12 - 1 = 11 is more than five, so the bonus stays at
  // 50.
  EXPECT_EQ(game().ticksLeft, 11) << "with the stopped clock's hand there is no more bonus";
}

TEST_F(MazeTest, ANewVisitForgetsTheGoalOfTheLastOneAndItsLeaveGivesTheBoardBack) {
  useMap(*roomMap());
  toPlay();
  // A visit left while its goal was being reached again.
  game().goalSoundLatch = 1;
  // The goal's fields are left as a half-finished arrival would have them, so anything the next
  // visit fails to reset shows up below.
  game().bonusTaken = 1;
  game().ticksLeft = 3;
  game().stepCounter = 2;
  game().goalReached = 1;
  game().gameOver = 1;
  // Leaving takes two stages: the end pause sets the leaving flag, and only later does the scene
  // manager change to the board. The limits keep a stuck stage from hanging the test.
  ASSERT_TRUE(frameUntil([] { return game().leaving == 1; }, 1000));
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId != kMazeGame; }, 1000));
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_EQ(game().assetsLoaded, 0);
  expectBoardGivenBack();
  // A timer still running after the maze has left could go on measuring in the next game.
  for (int t = kFirstGameTimer; t <= kLastGameTimer; ++t) EXPECT_EQ(g_timers.running[t], 0) << t;

  // The next visit: the goal sounds again and counts its own ticks left.
  g_sceneManager.releaseLoadedScenes();
  toPlay();
  EXPECT_EQ(game().goalSoundLatch, 0);
  EXPECT_EQ(game().bonusTaken, 0);
  EXPECT_EQ(game().stepCounter, 0);
  EXPECT_EQ(game().goalReached, 0);
  game().clockHand = 9;
  game().walkerTileX = kRoomGoal.first;
  game().walkerTileY = kRoomGoal.second;
  // The sound count is taken just before the check, so the sounds of earlier visits do not matter.
  const int goalSounds = sounds("36.Wav");
  tickTo(now + 16);
  game().checkGoal();
  EXPECT_EQ(sounds("36.Wav"), goalSounds + 1);
  EXPECT_EQ(game().ticksLeft, 3);
  game().release();
  expectBoardGivenBack();
}

// A computer's landing: the walker stays on the start, and Right Alt and Q, which end the other
// games, do not end the maze before its clock.
TEST_F(MazeTest, WithoutInputTheMazeRunsOutOnItsClockEvenWithRightAltAndQHeld) {
  // Both keys go down before the game starts and come up only after it has ended, so they are held
  // in every phase.
  press(Key::RightAlt);
  press(Key::Q);
  runWithoutInput(kMazeGame, game());
  host.releaseKey(Key::RightAlt);
  host.releaseKey(Key::Q);
  expectBoardGivenBack();
}

}  // namespace
