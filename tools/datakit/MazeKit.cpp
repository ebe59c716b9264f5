/*
 * Carves the mazes, turns them into board maps and paints the files that go with them. For each
 * maze writeMazeKit takes a plan from mazePlan, lets buildMazeMap set the squares and layers, cuts
 * one mask per layer, and only then validates, since the check needs the mask sizes. Map, layers
 * and masks share one numbering: layer i is the half-row whose tileX + tileY is 47 + i - 1, and
 * its mask is frame i. wallBox supplies both a layer's position and its mask's size, so the walls
 * have to be set before it is called.
 */
#include "tools/datakit/MazeKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iostream>
#include <random>
#include <set>

#include "game/GameIds.h"
#include "places/MazeGameScene.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/PaintedPicture.h"

namespace datakit {

namespace {

using Corners = std::vector<std::pair<double, double>>;

// Cells sit on the odd offsets of the diamond, with walls or passages on the even offsets between
// them, so both tile counts have to be odd: 21 tiles give 10 cells and 15 give 7.
constexpr int kCellsX = (kMazeTilesX - 1) / 2;
constexpr int kCellsY = (kMazeTilesY - 1) / 2;
constexpr int kLastTileX = kMazeFirstTileX + kMazeTilesX - 1;
constexpr int kLastTileY = kMazeFirstTileY + kMazeTilesY - 1;
// Half-rows run along tileX + tileY: the diamond's first and last.
constexpr int kFirstTileSum = kMazeFirstTileX + kMazeFirstTileY;
constexpr int kLastTileSum = kLastTileX + kLastTileY;
// The sums run from 12 + 35 = 47 to 32 + 49 = 81, which makes 35 half-rows.
constexpr int kMazeLayerCount = kLastTileSum - kFirstTileSum + 1;
// Layers are numbered from 1, so the highest index in use is the count itself, 35.
static_assert(kMazeLayerCount < kMapLayerCount);
static_assert(kMazeTilesX <= 82 && kMazeTilesY <= 82, "a half-row's squares fit in a layer");

// The + 1 steps over the outer wall, and the factor 2 over the wall between cells: cell (0, 6) is
// tile (13, 48).
Tile cellTile(int cx, int cy) { return {kMazeFirstTileX + 2 * cx + 1, kMazeFirstTileY + 2 * cy + 1}; }

bool inDiamond(int tx, int ty) {
  return tx >= kMazeFirstTileX && tx <= kLastTileX && ty >= kMazeFirstTileY && ty <= kLastTileY;
}

// The tiles of a half-row of the diamond, in rising tileX.
std::vector<Tile> halfRowTiles(int tileSum) {
  std::vector<Tile> out;
  // With the sum fixed, each tileX leaves one tileY, so one pass over the columns finds them all.
  // Sum 50 gives (12, 38), (13, 37), (14, 36) and (15, 35); the longest half-rows have 15 tiles,
  // the diamond's shorter side.
  for (int tx = kMazeFirstTileX; tx <= kLastTileX; ++tx) {
    if (inDiamond(tx, tileSum - tx)) out.push_back({tx, tileSum - tx});
  }
  return out;
}

// Corners run top, right, bottom, left. With lift set to the wall height this is the top face of a
// block instead of the floor.
Corners diamondAt(int px, int py, int lift = 0) {
  return {{px + 32.0, py - lift + 0.0}, {px + 64.0, py + 16.0 - lift}, {px + 32.0, py + 32.0 - lift},
          {px + 0.0, py + 16.0 - lift}};
}

// A wall standing on the tile whose top-left is (px, py): its outline, and its three faces.
Corners blockOutline(int px, int py) {
  // The six corners run clockwise from the back corner of the raised top. The shape is 14 + 32 =
  // 46 pixels high, and wallBox has to allow for the same extent or the mask would cut it off.
  const double h = kMazeWallHeight;
  return {{px + 32.0, py - h},        {px + 64.0, py + 16.0 - h}, {px + 64.0, py + 16.0},
          {px + 32.0, py + 32.0},     {px + 0.0, py + 16.0},      {px + 0.0, py + 16.0 - h}};
}
Corners blockLeftFace(int px, int py) {
  const double h = kMazeWallHeight;
  return {{px + 0.0, py + 16.0 - h}, {px + 32.0, py + 32.0 - h}, {px + 32.0, py + 32.0}, {px + 0.0, py + 16.0}};
}
Corners blockRightFace(int px, int py) {
  const double h = kMazeWallHeight;
  return {{px + 32.0, py + 32.0 - h}, {px + 64.0, py + 16.0 - h}, {px + 64.0, py + 16.0}, {px + 32.0, py + 32.0}};
}

// Works on a copy, so one set of corners can serve both for the faces in the picture and, moved by
// the layer's position, for a mask.
Corners shifted(const Corners& c, double dx, double dy) {
  Corners out;
  for (const auto& [x, y] : c) out.push_back({x + dx, y + dy});
  return out;
}

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where the blocks of a half-row lie in the picture; a 1 x 1 box at its first tile if none.
Box wallBox(const MapFile& map, int tileSum) {
  // The bounds start inside out, so the first wall found sets all four. If left is still INT32_MAX
  // after the loop, there was no wall.
  int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  for (const Tile& t : halfRowTiles(tileSum)) {
    const BoardSquare& s = map.squares[squareAtTile(t.first, t.second)];
    if (s.wall != 1) continue;
    left = std::min(left, static_cast<int>(s.pixelX));
    right = std::max(right, static_cast<int>(s.pixelX) + kTileWidth);
    // Only the top bound is raised by the wall height: a block stands up from its tile and ends at
    // the tile's lower edge.
    top = std::min(top, static_cast<int>(s.pixelY) - kMazeWallHeight);
    bottom = std::max(bottom, static_cast<int>(s.pixelY) + kTileHeight);
  }
  // Keeps an empty half-row from asking for a picture of no size. Maps built from mazePlan do not
  // come here, because the first tile of a half-row has tileX 12 or tileY 49 and so lies on the
  // outer wall.
  if (left == INT32_MAX) {
    const std::vector<Tile> tiles = halfRowTiles(tileSum);
    const SquareGeometry g = squareGeometry(squareAtTile(tiles[0].first, tiles[0].second));
    return {g.pixelX, g.pixelY, 1, 1};
  }
  return {left, top, right - left, bottom - top};
}

// --- what each maze looks like ---

struct MazeTheme {
  const char* name;
  Rgb ground, groundDot, floorA, floorB, wallTop, wallLeft, wallRight, edge;
};

// Indexed by maze - 1. The colours are matched to the struct's fields by position, so the two
// orders have to change together.
const MazeTheme kThemes[kMazeCount] = {
    {"綠籬迷宮", {70, 120, 60}, {95, 150, 70}, {215, 195, 150}, {200, 180, 135}, {80, 160, 70},
     {45, 105, 45}, {35, 85, 35}, {30, 60, 30}},
    {"石窟迷宮", {60, 60, 72}, {80, 80, 95}, {175, 170, 160}, {160, 155, 145}, {150, 135, 115},
     {110, 95, 80}, {90, 78, 65}, {50, 44, 38}},
    {"冰雪迷宮", {225, 235, 245}, {200, 215, 235}, {170, 210, 240}, {155, 198, 232}, {250, 252, 255},
     {185, 205, 230}, {160, 185, 215}, {110, 130, 170}},
    {"沙漠迷宮", {225, 190, 120}, {205, 170, 100}, {240, 220, 170}, {232, 210, 158}, {200, 110, 70},
     {160, 80, 50}, {135, 65, 40}, {90, 45, 30}},
    {"竹林迷宮", {90, 130, 70}, {110, 150, 80}, {190, 150, 100}, {176, 138, 90}, {200, 200, 90},
     {140, 150, 50}, {115, 125, 40}, {70, 80, 30}},
    {"夜園迷宮", {40, 35, 70}, {60, 50, 95}, {120, 110, 150}, {108, 98, 138}, {200, 50, 50},
     {150, 30, 35}, {120, 25, 30}, {60, 15, 20}},
};

}  // namespace

// The walk goes from cell to unvisited neighbour and steps back at dead ends, which joins all 70
// cells by 69 openings with a single route between any two. The extra openings then add loops.
// Offsets 0, 20 and 14 on the outer sides are not opened by either step, so the diamond stays
// walled all round.
MazePlan mazePlan(int maze) {
  // open[x][y] over the diamond's tiles, carved from the cell grid by a depth-first walk.
  std::vector<std::vector<bool>> open(kMazeTilesX, std::vector<bool>(kMazeTilesY, false));
  std::vector<std::vector<bool>> seen(kCellsX, std::vector<bool>(kCellsY, false));
  // The seed depends on the maze number alone, and mt19937 gives the same sequence on every
  // platform. Adding, removing or reordering a draw below changes every plan.
  std::mt19937 rng(0x5EED0000u + 977u * static_cast<uint32_t>(maze));
  auto openCell = [&](int cx, int cy) { open[2 * cx + 1][2 * cy + 1] = true; };
  std::vector<std::pair<int, int>> stack = {{0, kCellsY - 1}};
  seen[0][kCellsY - 1] = true;
  openCell(0, kCellsY - 1);
  constexpr int kDx[4] = {1, -1, 0, 0};
  constexpr int kDy[4] = {0, 0, 1, -1};
  while (!stack.empty()) {
    const auto [cx, cy] = stack.back();
    std::vector<int> ways;
    for (int d = 0; d < 4; ++d) {
      const int nx = cx + kDx[d], ny = cy + kDy[d];
      // The bounds are tested before seen is read, because nx and ny can be -1 or one past the
      // last cell.
      if (nx >= 0 && ny >= 0 && nx < kCellsX && ny < kCellsY && !seen[nx][ny]) ways.push_back(d);
    }
    // A dead end: drop this cell and try the one before it again. The walk ends when even the
    // first cell has no unvisited neighbour left.
    if (ways.empty()) {
      stack.pop_back();
      continue;
    }
    // Plain modulo rather than a standard distribution, whose results may differ between library
    // implementations.
    const int d = ways[rng() % ways.size()];
    const int nx = cx + kDx[d], ny = cy + kDy[d];
    // Opens the tile between the two cells. From cell (0, 6) with d = 3 that is offset (1, 12),
    // and the next cell is then opened at (1, 11).
    open[2 * cx + 1 + kDx[d]][2 * cy + 1 + kDy[d]] = true;
    openCell(nx, ny);
    seen[nx][ny] = true;
    stack.push_back({nx, ny});
  }
  // A few more openings between cells, so that a wrong turn is not always a long way back.
  for (int k = 0; k < kCellsX * kCellsY / 8; ++k) {
    // The last column and row are left out, so that the opening after the cell still leads to
    // another cell: the farthest are offsets 18 and 12, inside the outer wall. A draw may hit a
    // tile that is already open and then changes nothing, so 8 is an upper limit.
    const int cx = static_cast<int>(rng() % (kCellsX - 1));
    const int cy = static_cast<int>(rng() % (kCellsY - 1));
    if (rng() % 2 == 0) {
      open[2 * cx + 2][2 * cy + 1] = true;
    } else {
      open[2 * cx + 1][2 * cy + 2] = true;
    }
  }
  MazePlan plan;
  for (int x = 0; x < kMazeTilesX; ++x) {
    for (int y = 0; y < kMazeTilesY; ++y) {
      // Offsets become table tiles here. Tiles that are neither a cell nor an opening stay walls,
      // including those with both offsets even, which nothing above opens.
      if (!open[x][y]) plan.walls.push_back({kMazeFirstTileX + x, kMazeFirstTileY + y});
    }
  }
  plan.start = cellTile(0, kCellsY - 1);
  // Odd mazes end at tile (31, 36), the right corner, and even ones at (31, 48), the bottom
  // corner.
  plan.goal = maze % 2 == 1 ? cellTile(kCellsX - 1, 0) : cellTile(kCellsX - 1, kCellsY - 1);
  return plan;
}

std::unique_ptr<MapFile> buildMazeMap(const MazePlan& plan) {
  auto map = std::make_unique<MapFile>();
  // Comes first because it replaces whole squares and would wipe out walls and markers set
  // earlier. It includes record 0, although real squares count from 1.
  for (int n = 0; n < kSquareRecordCount; ++n) map->squares[n] = geometrySquare(n);
  for (const Tile& t : plan.walls) map->squares[squareAtTile(t.first, t.second)].wall = 1;
  map->squares[squareAtTile(plan.start.first, plan.start.second)].marker = kMazeStartMarker;
  BoardSquare& goal = map->squares[squareAtTile(plan.goal.first, plan.goal.second)];
  // The goal carries both a goal byte and a marker; validateMazeMap looks for the byte, as does
  // the painter when it picks the goal's fill.
  goal.goal() = 1;
  goal.marker = kMazeGoalMarker;
  map->layerCount = kMazeLayerCount;
  for (int i = 1; i <= kMazeLayerCount; ++i) {
    MapLayer& layer = map->layers[i];
    const int tileSum = kFirstTileSum + i - 1;
    // Reads the walls set above. The position has to match the box that mazeMaskFrames computes
    // later from the same map, because the mask is drawn relative to it.
    const Box box = wallBox(*map, tileSum);
    layer.frame = i;
    layer.x = box.x;
    layer.y = box.y;
    int k = 0;
    // Open tiles are listed as well as walls, in rising tileX, while the mask covers the walls
    // only.
    for (const Tile& t : halfRowTiles(tileSum)) layer.squares[k++] = squareAtTile(t.first, t.second);
  }
  return map;
}

// Returns the first problem found. After the game's own test and the masks it floods outward from
// the start over open squares, which finds both an unreachable goal and a gap in the outer wall.
std::string validateMazeMap(const MapFile& map, const std::vector<SpriteFrameData>& masks) {
  std::string why = mazeMapProblem(map);
  if (!why.empty()) return why;
  if (map.layerCount < 1) return "no layers";
  for (int i = 1; i <= map.layerCount; ++i) {
    const MapLayer& layer = map.layers[i];
    // Frames count from 1 while the vector counts from 0, so frame 35 is masks[34]. This test has
    // to come before the mask is looked up.
    if (layer.frame < 1 || layer.frame > static_cast<int>(masks.size())) {
      return "layer " + std::to_string(i) + " has no mask";
    }
    const SpriteFrameData& mask = masks[static_cast<size_t>(layer.frame - 1)];
    if (layer.x < 0 || layer.y < 0 || layer.x + mask.width > kMazePictureWidth ||
        layer.y + mask.height > kMazePictureHeight) {
      return "the mask of layer " + std::to_string(i) + " leaves the picture";
    }
  }
  int start = 0;
  for (int n = 1; n <= kSquareCount; ++n) {
    if (map.squares[n].marker == kMazeStartMarker) start = n;
  }
  // Marked when queued rather than when taken out, so a square with several open neighbours enters
  // the queue once and the loop ends.
  std::vector<bool> seen(kSquareRecordCount, false);
  std::deque<int> queue = {start};
  seen[static_cast<size_t>(start)] = true;
  bool goalReached = false;
  while (!queue.empty()) {
    const BoardSquare& s = map.squares[queue.front()];
    queue.pop_front();
    goalReached = goalReached || s.goal() == 1;
    // The walker and its picture stay on the maze picture.
    if (s.pixelX < 0 || s.pixelY + kMazeWalkerDy < 0 || s.pixelX + kTileWidth > kMazePictureWidth ||
        s.pixelY + kTileHeight > kMazePictureHeight) {
      return "a way out of the walls at square " + std::to_string(s.index);
    }
    // Walking is along the four tile directions only, so squares that touch just at a corner do
    // not count as connected.
    for (int f = 0; f < Facing::kCount; ++f) {
      const int next = squareAtTile(s.tileX + Facing::kStepX[f], s.tileY + Facing::kStepY[f]);
      // squareAtTile gives 0 for a tile that is off the table; that is tested before the number is
      // used as an index.
      if (next == 0) return "a way off the table at square " + std::to_string(s.index);
      if (map.squares[next].wall == 1 || seen[static_cast<size_t>(next)]) continue;
      seen[static_cast<size_t>(next)] = true;
      queue.push_back(next);
    }
  }
  if (!goalReached) return "the goal cannot be reached from the start";
  return "";
}

// Paints ground, specks and title first and the diamond last. It reads the walls, start and goal
// from the map, so the picture shows the same maze as the masks cut from that map.
SpriteFrameData paintMazePicture(const MapFile& map, int maze) {
  const MazeTheme& theme = kThemes[(maze - 1) % kMazeCount];
  PaintedPicture p(kMazePictureWidth, kMazePictureHeight);
  p.rect(0, 0, kMazePictureWidth, kMazePictureHeight, p.colour(theme.ground));
  // A seed per maze, apart from the one used for the plan, so changing the specks leaves the
  // passages as they are.
  std::mt19937 rng(0xD075u + static_cast<uint32_t>(maze));
  const uint8_t dot = p.colour(theme.groundDot);
  for (int k = 0; k < 900; ++k) {
    const int x = static_cast<int>(rng() % kMazePictureWidth);
    const int y = static_cast<int>(rng() % kMazePictureHeight);
    p.ellipse(x, y, 3 + rng() % 4, 2 + rng() % 2, dot);
  }
  const uint8_t ink = p.colour(255, 255, 255);
  const uint8_t inkOutline = p.colour(40, 24, 12);
  char title[64];
  std::snprintf(title, sizeof title, "蒼嶺塾院　%s", theme.name);
  p.text(title, 16, 12, 2, ink, inkOutline, 2);
  const uint8_t floorA = p.colour(theme.floorA), floorB = p.colour(theme.floorB);
  const uint8_t start = p.colour(150, 200, 250), goal = p.colour(255, 215, 80);
  const uint8_t top = p.colour(theme.wallTop), left = p.colour(theme.wallLeft);
  const uint8_t right = p.colour(theme.wallRight), edge = p.colour(theme.edge);
  // Half-row by half-row from the back, so that every wall covers what stands behind it.
  for (int tileSum = kFirstTileSum; tileSum <= kLastTileSum; ++tileSum) {
    for (const Tile& t : halfRowTiles(tileSum)) {
      const BoardSquare& s = map.squares[squareAtTile(t.first, t.second)];
      const int px = s.pixelX, py = s.pixelY;
      if (s.wall == 1) {
        // The whole block is filled in the edge colour first. Each face is then laid over it
        // slightly moved, by one pixel sideways or 1.5 down, and the strips left uncovered become
        // the dark edge lines. The order matters: each later polygon covers part of the earlier
        // ones.
        p.polygon(blockOutline(px, py), edge);
        p.polygon(shifted(blockLeftFace(px, py), 1, 0), left);
        p.polygon(shifted(blockRightFace(px, py), -1, 0), right);
        p.polygon(diamondAt(px, py, kMazeWallHeight), edge);
        p.polygon(shifted(diamondAt(px, py, kMazeWallHeight), 0, 1.5), top);
        continue;
      }
      // Start and goal come before the plain floor. Tiles that share a side differ by one in tileX
      // + tileY, so the two floor shades alternate along every passage.
      const uint8_t fill = s.marker == kMazeStartMarker ? start
                           : s.goal() == 1            ? goal
                           : (t.first + t.second) % 2 == 0 ? floorA
                                                           : floorB;
      p.polygon(diamondAt(px, py), fill);
      const char* word = s.marker == kMazeStartMarker ? "起" : s.goal() == 1 ? "終" : nullptr;
      if (word != nullptr) p.text(word, px + 24, py + 8, 1, inkOutline);
    }
  }
  return p.frame();
}

// Takes layer i to be half-row 47 + i - 1, as buildMazeMap lays them out, and returns the frames
// in layer order so that layer.frame finds the right one.
std::vector<SpriteFrameData> mazeMaskFrames(const MapFile& map) {
  std::vector<SpriteFrameData> frames;
  for (int i = 1; i <= map.layerCount; ++i) {
    const MapLayer& layer = map.layers[i];
    const int tileSum = kFirstTileSum + i - 1;
    const Box box = wallBox(map, tileSum);
    // Sized by the same box that gave the layer its position, so the outlines moved by -layer.x
    // and -layer.y fill it exactly. A block at the box's left edge starts at x = 0.
    PaintedPicture mask(box.w, box.h);
    mask.rect(0, 0, box.w, box.h, 0);
    for (const Tile& t : halfRowTiles(tileSum)) {
      const BoardSquare& s = map.squares[squareAtTile(t.first, t.second)];
      // Uses the whole silhouette, not the single faces: 255 where a block stands and 0 elsewhere,
      // with nothing in between set here.
      if (s.wall == 1) mask.polygon(shifted(blockOutline(s.pixelX, s.pixelY), -layer.x, -layer.y), 255);
    }
    SpriteFrameData f = mask.frame();
    // The bytes are opacities; the palette only has to be a palette.
    for (int c = 0; c < 256; ++c) {
      f.palette[static_cast<size_t>(c)] = Rgb{static_cast<uint8_t>(c), static_cast<uint8_t>(c), static_cast<uint8_t>(c)};
    }
    frames.push_back(std::move(f));
  }
  return frames;
}

namespace {

// Converts hue, saturation and value to RGB. The hue picks one of six sectors of 60 degrees; c is
// the strongest channel, x the middle one, and m lifts all three. Hue 0 with 0.6 and 0.45 gives c
// = 0.27, x = 0 and m = 0.18, hence (115, 46, 46), the trousers of character 1.
Rgb hueColour(double hueDegrees, double saturation, double value) {
  const double h = std::fmod(hueDegrees, 360.0) / 60.0;
  const double c = value * saturation, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = value - c;
  double r = 0, g = 0, b = 0;
  if (h < 1) { r = c; g = x; } else if (h < 2) { r = x; g = c; } else if (h < 3) { g = c; b = x; }
  else if (h < 4) { g = x; b = c; } else if (h < 5) { r = x; b = c; } else { r = c; b = x; }
  auto byte = [&](double v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
  return Rgb{byte(r), byte(g), byte(b)};
}

// One walker frame: facing 0 (toward the viewer, left), 1 (toward the viewer, right), 2 (away,
// right), 3 (away, left), at step 1-12 of the walk.
SpriteFrameData walkerFrame(int character, int facing, int step) {
  // Everything is painted from back to front around x = 63, the middle of the 126 pixel frame, so
  // later shapes cover earlier ones. Each part is drawn larger in the outline colour and then
  // smaller in its own, which leaves a thin border.
  PaintedPicture p(kMazeWalkerWidth, kMazeWalkerHeight);
  // Steps of 18 degrees spread twenty characters over the full circle without repeating a hue.
  const double hue = (character - 1) * 18.0;
  const uint8_t outline = p.colour(40, 24, 12);
  const uint8_t coat = p.colour(hueColour(hue, 0.65, 0.9));
  const uint8_t trousers = p.colour(hueColour(hue, 0.6, 0.45));
  const uint8_t skin = p.colour(245, 205, 165);
  const uint8_t hair = p.colour(50, 35, 25);
  // One full sine per walk: 0 at step 1, 1 at step 4, 0 at step 7 and -1 at step 10, so step 12
  // leads back into step 1.
  const double swing = std::sin(2 * M_PI * (step - 1) / kMazeWalkFrames);
  const bool towardViewer = facing == Facing::kTileYPlus || facing == Facing::kTileXPlus;
  // 1 when the figure goes right in the picture and -1 when it goes left; it mirrors the stride,
  // the eyes and the ear.
  const double side = facing == Facing::kTileXPlus || facing == Facing::kTileYMinus ? 1 : -1;
  // The body rises by up to 2 pixels when the stride is widest, at steps 4 and 10. Feet and shadow
  // leave bob out, so they keep to the ground.
  const double cx = 63, bob = -2 * std::fabs(swing);
  p.ellipse(cx, 134, 22, 6, p.colour(30, 30, 34));  // the shadow
  // The legs, from the hips to the feet, swinging along the way it goes.
  for (int leg : {-1, 1}) {
    // Going right at step 4 the feet are at 80 and 46, and at step 10 at 62 and 64, so the legs
    // spread and close in turn.
    const double foot = cx + 8 * leg + 9 * swing * leg * side;
    p.line(cx + 7 * leg, 106 + bob, foot, 128, 6.5, outline);
    p.line(cx + 7 * leg, 106 + bob, foot, 128, 4.5, trousers);
    p.ellipse(foot + 3 * side, 130, 7, 4, outline);
  }
  // The body, the arms swinging against the legs, the head.
  p.ellipse(cx, 92 + bob, 19, 22, outline);
  p.ellipse(cx, 92 + bob, 17, 20, coat);
  for (int arm : {-1, 1}) {
    // The minus sign sets the arms against the legs: at step 4 the right foot is 9 pixels out
    // while the right hand is 7 pixels in.
    const double hand = cx + 20 * arm - 7 * swing * arm * side;
    p.line(cx + 15 * arm, 80 + bob, hand, 104 + bob, 5.5, outline);
    p.line(cx + 15 * arm, 80 + bob, hand, 104 + bob, 3.5, coat);
    p.ellipse(hand, 105 + bob, 4, 4, skin);
  }
  const double headY = 58 + bob;
  p.ellipse(cx, headY, 21, 21, outline);
  p.ellipse(cx, headY, 19, 19, towardViewer ? skin : hair);
  p.ellipse(cx, headY - 22, 7, 6, hair);  // the topknot
  if (towardViewer) {
    p.ellipse(cx, headY - 10, 19, 9, hair);
    // The eyes move toward the way the figure goes: at x 63 and 75 going right, 51 and 63 going
    // left.
    p.ellipse(cx + 6 * side - 6, headY + 2, 2.5, 3.5, outline);
    p.ellipse(cx + 6 * side + 6, headY + 2, 2.5, 3.5, outline);
    const std::string number = std::to_string(character);
    p.centredText(number, static_cast<int>(cx), static_cast<int>(84 + bob), 1, p.colour(255, 255, 255), outline);
  } else {
    p.ellipse(cx + 15 * side, headY + 2, 3, 5, skin);  // an ear toward the way it goes
  }
  return p.frame();
}

// Marker B over the start: an arrow bobbing above the walker's head.
std::vector<SpriteFrameData> startMarkerFrames() {
  std::vector<SpriteFrameData> frames;
  for (int k = 0; k < kMazeMarkerFrames; ++k) {
    PaintedPicture p(50, 50);
    // Offsets 0, 4, 8 and then 4 again, so the arrow sinks and rises when the frames repeat. At
    // the lowest its tip is at y = 48, still inside the 50 pixel picture.
    const double o = k == 0 ? 0 : k == 2 ? 8 : 4;
    p.polygon({{5, 6 + o}, {45, 6 + o}, {25, 40 + o}}, p.colour(40, 24, 12));
    p.polygon({{10, 9 + o}, {40, 9 + o}, {25, 33 + o}}, p.colour(255, 215, 60));
    frames.push_back(p.frame());
  }
  return frames;
}

// Marker C on the goal: a flag waving on its pole, the pole's foot on the middle of the tile.
std::vector<SpriteFrameData> goalMarkerFrames() {
  std::vector<SpriteFrameData> frames;
  for (int k = 0; k < kMazeMarkerFrames; ++k) {
    PaintedPicture p(50, 86);
    // Only the free edge of the flag moves, by up to 5 pixels; the edge at the pole stays put. The
    // star sits halfway along the cloth and so moves by half as much.
    const double w = k == 0 ? 0 : k == 2 ? 5 : 2.5;
    p.line(25, 8, 25, 84, 3, p.colour(40, 24, 12));
    p.line(25, 8, 25, 84, 1.5, p.colour(220, 220, 220));
    p.ellipse(25, 7, 4, 4, p.colour(255, 215, 60));
    p.polygon({{27, 10}, {49, 13 + w}, {49, 35 + w}, {27, 32}}, p.colour(40, 24, 12));
    p.polygon({{28, 12}, {47, 15 + w}, {47, 33 + w}, {28, 30}}, p.colour(220, 40, 40));
    p.star(37.5, 22 + w / 2, 7, p.colour(255, 230, 80));
    frames.push_back(p.frame());
  }
  return frames;
}

// Returns true when there was no error, so a caller can print a failure and fold the result into
// its own in one step.
bool report(const std::string& error) {
  if (!error.empty()) std::cerr << "cangling-datakit: " << error << "\n";
  return error.empty();
}

}  // namespace

std::vector<SpriteFrameData> mazeWalkerFrames(int character) {
  std::vector<SpriteFrameData> frames;
  // The nesting fixes the sheet order: facing 2 at step 5 is frame 2 * 12 + 5 = 29, counted from
  // 1.
  for (int facing = 0; facing < Facing::kCount; ++facing) {
    for (int step = 1; step <= kMazeWalkFrames; ++step) frames.push_back(walkerFrame(character, facing, step));
  }
  return frames;
}

// An error does not stop the run: it is reported, and the remaining files are still attempted. The
// markers are written on each call, whichever mazes and walkers were asked for.
bool writeMazeKit(const std::string& root, const std::vector<int>& mazes,
                  const std::vector<int>& walkers) {
  bool ok = true;
  std::vector<int> allMazes = mazes, allWalkers = walkers;
  if (allMazes.empty()) {
    for (int m = 1; m <= kMazeCount; ++m) allMazes.push_back(m);
  }
  if (allWalkers.empty()) {
    for (int c = 1; c <= CharacterId::kLastOnBoard; ++c) allWalkers.push_back(c);
  }
  for (int m : allMazes) {
    const std::unique_ptr<MapFile> map = buildMazeMap(mazePlan(m));
    const std::vector<SpriteFrameData> masks = mazeMaskFrames(*map);
    const std::string why = validateMazeMap(*map, masks);
    // A maze that fails the check gets no files from this run, neither map nor picture nor masks;
    // the others go on.
    if (!why.empty()) {
      ok = report("maze " + std::to_string(m) + ": " + why);
      continue;
    }
    const std::string mapPath = mazeMapPath(m);
    if (!writeFileBytes(diskPath(root, mapPath), map->bytes())) ok = report("cannot write " + mapPath);
    // The write stands to the left of && ok, so it runs even after an earlier failure; the other
    // way round it would be skipped.
    ok = report(writeSpriteFile(root, mazePicturePath(m), {paintMazePicture(*map, m)}, SpriteKind::kRaw)) && ok;
    ok = report(writeSpriteFile(root, mazeMaskPath(m), masks, SpriteKind::kRaw)) && ok;
  }
  ok = report(writeSpriteFile(root, "Data\\06-004\\B-001.Zn", startMarkerFrames(), SpriteKind::kRaw)) && ok;
  ok = report(writeSpriteFile(root, "Data\\06-004\\C-001.Zn", goalMarkerFrames(), SpriteKind::kRaw)) && ok;
  // The walkers are the only sheets here written run-length coded; pictures, masks and markers are
  // raw.
  for (int c : allWalkers) {
    ok = report(writeSpriteFile(root, mazeWalkerPath(c), mazeWalkerFrames(c), SpriteKind::kRle)) && ok;
  }
  return ok;
}

}  // namespace datakit
