/*
 * Turns board plans into map files and checks them before they are written. A plan is a set of
 * path tiles plus places and cards keyed by tile; buildBoardMap gives every square its geometry
 * and marks the plan on it, and validateBoardMap then examines the finished squares.
 * writeBoardMaps runs plan, build, check and write for each of three terms, paints the board
 * picture from the same map, and adds one pick map at the end. The small test plans share a ring
 * of tiles and differ in what they add to it.
 */
#include "tools/datakit/MapKit.h"

#include <algorithm>
#include <deque>
#include <iostream>

#include "game/GameIds.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/MapPictures.h"
#include "tools/datakit/SpriteWriter.h"

namespace datakit {

namespace {

// The ring the test boards share: the frame of tiles x 44-54, y 44-54 (40 squares).
constexpr int kRingLow = 44;
constexpr int kRingHigh = 54;

BoardPlan ringPlan() {
  BoardPlan p;
  // Each side runs over both of its corners, and the set drops the repeated tiles: 4 * 11 - 4 =
  // 40.
  for (int i = kRingLow; i <= kRingHigh; ++i) {
    p.path.insert({i, kRingLow});
    p.path.insert({i, kRingHigh});
    p.path.insert({kRingLow, i});
    p.path.insert({kRingHigh, i});
  }
  return p;
}

// The ring's tiles in walking order, starting at its top-left corner.
std::vector<Tile> ringOrder() {
  // Each loop stops one short of the corner where the next begins, giving four runs of 10 tiles
  // without repeats. Entry 10 is (54,44) and entry 30 is (44,54).
  std::vector<Tile> order;
  for (int x = kRingLow; x < kRingHigh; ++x) order.push_back({x, kRingLow});
  for (int y = kRingLow; y < kRingHigh; ++y) order.push_back({kRingHigh, y});
  for (int x = kRingHigh; x > kRingLow; --x) order.push_back({x, kRingHigh});
  for (int y = kRingHigh; y > kRingLow; --y) order.push_back({kRingLow, y});
  return order;
}

const std::vector<Tile> kTerm1Starts = {
    {41, 44}, {41, 45}, {41, 48}, {41, 50}, {42, 52}, {45, 43}, {45, 47}, {45, 54}, {46, 40},
    {46, 45}, {48, 39}, {49, 60}, {51, 41}, {53, 60}, {56, 45}, {57, 52}, {59, 54}};
const std::vector<Tile> kTerm2Starts = {
    {39, 43}, {39, 47}, {40, 51}, {42, 42}, {43, 52}, {44, 55}, {48, 42}, {48, 55}, {51, 56}, {52, 60},
    {52, 64}, {53, 42}, {54, 46}, {54, 51}, {56, 63}, {57, 52}, {57, 60}, {60, 52}, {61, 55}, {61, 59}};
const std::vector<Tile> kTerm3Starts = {
    {39, 43}, {39, 47}, {40, 50}, {42, 42}, {44, 50}, {47, 42}, {48, 47}, {48, 51}, {48, 56}, {48, 60},
    {49, 63}, {51, 50}, {53, 63}, {56, 50}, {57, 53}, {57, 62}, {58, 58}, {61, 54}, {62, 57}};

// Counts the steps, one for each facing, that land on a path square. A step off the table gives
// square 0, which must not be counted.
int walkableNeighbours(const MapFile& map, int tileX, int tileY) {
  int n = 0;
  for (int f = 0; f < Facing::kCount; ++f) {
    const int s = squareAtTile(tileX + Facing::kStepX[f], tileY + Facing::kStepY[f]);
    if (s != 0 && map.squares[s].walkable) ++n;
  }
  return n;
}

std::string tileName(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

}  // namespace

std::unique_ptr<MapFile> buildBoardMap(const BoardPlan& plan, std::string* why) {
  // The caller may pass null for why, so the reason is stored only when it is wanted. On success
  // *why is left as it was.
  auto refuse = [&](const std::string& reason) -> std::unique_ptr<MapFile> {
    if (why != nullptr) *why = reason;
    return nullptr;
  };
  auto map = std::make_unique<MapFile>();
  for (int n = 0; n < kSquareRecordCount; ++n) map->squares[n] = geometrySquare(n);
  map->layerCount = 0;
  // The path comes first because it proves that each of its tiles has a square. Places and cards
  // must lie on the path, so their own lookups below cannot give 0.
  for (const Tile& t : plan.path) {
    const int n = squareAtTile(t.first, t.second);
    if (n == 0) return refuse("no square at " + tileName(t.first, t.second));
    map->squares[n].walkable = 1;
  }
  for (const auto& [t, kind] : plan.places) {
    if (!plan.path.count(t)) return refuse("place off the path at " + tileName(t.first, t.second));
    map->squares[squareAtTile(t.first, t.second)].place = static_cast<uint8_t>(kind);
  }
  for (const auto& [t, kind] : plan.cards) {
    if (!plan.path.count(t)) return refuse("card off the path at " + tileName(t.first, t.second));
    map->squares[squareAtTile(t.first, t.second)].card = static_cast<uint8_t>(kind);
  }
  return map;
}

BoardPlan corridorPlan() { return ringPlan(); }

BoardPlan junctionPlan() {
  BoardPlan p = ringPlan();
  // Leaves out x 44 and 54, which the ring already holds; the chord makes junctions of (44,49) and
  // (54,49).
  for (int x = kRingLow + 1; x < kRingHigh; ++x) p.path.insert({x, 49});
  return p;
}

BoardPlan deadEndPlan() {
  BoardPlan p = ringPlan();
  // The spur's tip at (49,42) touches only (49,43), one neighbour where validateBoardMap asks for
  // two.
  p.path.insert({49, kRingLow - 1});
  p.path.insert({49, kRingLow - 2});
  return p;
}

BoardPlan cardPlan() {
  BoardPlan p = ringPlan();
  const std::vector<Tile> order = ringOrder();
  // Cards lie five tiles apart: kind 1 on (49,44), kind 2 on the corner (54,44), and kind 7 on
  // entry 35, still within the ring's 40.
  for (int kind = 1; kind <= CardKind::kLast; ++kind) p.cards[order[static_cast<size_t>(kind * 5)]] = kind;
  return p;
}

BoardPlan placesPlan() {
  BoardPlan p = ringPlan();
  const std::vector<Tile> order = ringOrder();
  for (int kind = 1; kind <= PlaceKind::kLast; ++kind) {
    // Places lie two tiles apart, so kind 18 takes entry 36 of 40 and a plain path tile separates
    // neighbouring places.
    p.places[order[static_cast<size_t>(kind * 2)]] = kind;
  }
  return p;
}

const std::vector<Tile>& termStartTiles(int term) {
  // Any term other than 1 or 2 gets the third list.
  return term == 1 ? kTerm1Starts : term == 2 ? kTerm2Starts : kTerm3Starts;
}

BoardPlan demoPlan(int term) {
  const std::vector<Tile>& starts = termStartTiles(term);
  int left = starts[0].first, right = left, top = starts[0].second, bottom = top;
  for (const Tile& t : starts) {
    left = std::min(left, t.first);
    right = std::max(right, t.first);
    top = std::min(top, t.second);
    bottom = std::max(bottom, t.second);
  }
  // The frame lies one tile outside the starts. Those of term 1 span x 41-59 and y 39-60, so its
  // frame runs from (40,38) to (60,61).
  --left;
  ++right;
  --top;
  ++bottom;
  BoardPlan p;
  for (int x = left; x <= right; ++x) {
    p.path.insert({x, top});
    p.path.insert({x, bottom});
  }
  for (int y = top; y <= bottom; ++y) {
    p.path.insert({left, y});
    p.path.insert({right, y});
  }
  // Each row and column runs from one side of the frame to the other, so both its ends join the
  // frame and it adds neither a dead end nor a separate piece.
  for (const Tile& t : starts) {
    for (int x = left; x <= right; ++x) p.path.insert({x, t.second});
    for (int y = top; y <= bottom; ++y) p.path.insert({t.first, y});
  }
  // One place of each kind, spread evenly over the path squares no one starts on.
  std::vector<Tile> free;
  for (const Tile& t : p.path) {
    if (std::find(starts.begin(), starts.end(), t) == starts.end()) free.push_back(t);
  }
  // The set is ordered by x, then y; sorting by square number makes the even spread follow the
  // board's own numbering.
  std::sort(free.begin(), free.end(), [](const Tile& a, const Tile& b) {
    return squareAtTile(a.first, a.second) < squareAtTile(b.first, b.second);
  });
  // Dividing by one more than the number of kinds leaves room for the shift by term. Term 1 has
  // 398 path tiles, 17 of them starts: 381 / 19 gives a step of 20, so kind 1 takes entry 21 and
  // kind 18 entry 361.
  const size_t step = free.size() / (PlaceKind::kLast + 1);
  for (int kind = 1; kind <= PlaceKind::kLast; ++kind) {
    p.places[free[step * static_cast<size_t>(kind) + static_cast<size_t>(term)]] = kind;
  }
  return p;
}

// Returns at the first rule that is broken, so the message names one reason even when several
// apply.
std::string validateBoardMap(const MapFile& map, const BoardRules& rules) {
  std::string why = checkSquareTable(map.squares, SquareContent::kSavedBoard);
  if (!why.empty()) return why;
  std::vector<int> path;
  std::vector<int> placeCount(PlaceKind::kLast + 1, 0);
  for (int n = 1; n <= kSquareCount; ++n) {
    const BoardSquare& s = map.squares[n];
    if (s.occupant != 0) return "square " + std::to_string(n) + " has an occupant";
    if (!s.walkable) {
      if (s.place != 0 || s.card != 0) return "place or card off the path at square " + std::to_string(n);
      continue;
    }
    path.push_back(n);
    // Entry 0 counts the path squares without a place, which is why the check by kind starts at 1.
    ++placeCount[s.place];
    const std::string at = "square " + std::to_string(n) + " " + tileName(s.tileX, s.tileY);
    if (walkableNeighbours(map, s.tileX, s.tileY) < 2) return "dead end at " + at;
    if (s.pixelX < kSafeLeft || s.pixelX > kSafeRight || s.pixelY < kSafeTop || s.pixelY > kSafeBottom) {
      return "outside the camera's range at " + at;
    }
    if (s.place != 0 && s.card != 0) return "card on a place at " + at;
  }
  // This also guards path[0], where the search below begins.
  if (path.empty()) return "no path";
  for (const Tile& t : rules.mustHold) {
    const int n = squareAtTile(t.first, t.second);
    if (n == 0 || !map.squares[n].walkable) return "start tile " + tileName(t.first, t.second) + " is off the path";
    if (map.squares[n].place != 0) return "a place on start tile " + tileName(t.first, t.second);
  }
  if (rules.everyPlaceKind) {
    for (int kind = 1; kind <= PlaceKind::kLast; ++kind) {
      if (placeCount[static_cast<size_t>(kind)] != 1) return "place kind " + std::to_string(kind) + " is not there once";
    }
  }
  // Every path square can be reached from every other.
  std::vector<bool> seen(kSquareRecordCount, false);
  std::deque<int> queue = {path[0]};
  seen[static_cast<size_t>(path[0])] = true;
  size_t reached = 0;
  while (!queue.empty()) {
    const BoardSquare& s = map.squares[queue.front()];
    queue.pop_front();
    ++reached;
    for (int f = 0; f < Facing::kCount; ++f) {
      const int next = squareAtTile(s.tileX + Facing::kStepX[f], s.tileY + Facing::kStepY[f]);
      // A square is marked when it is queued, not when it is taken out, so one that can be reached
      // two ways is still counted once.
      if (next != 0 && map.squares[next].walkable && !seen[static_cast<size_t>(next)]) {
        seen[static_cast<size_t>(next)] = true;
        queue.push_back(next);
      }
    }
  }
  // Only path squares are queued, so a smaller count means that some lie in another piece.
  if (reached != path.size()) return "the path falls apart into pieces";
  return "";
}

std::string writeBoardMaps(const std::string& root) {
  for (int term = 1; term <= 3; ++term) {
    std::string why;
    const std::unique_ptr<MapFile> map = buildBoardMap(demoPlan(term), &why);
    if (!map) return "term " + std::to_string(term) + " map: " + why;
    // The check comes before both writes, so a rejected board leaves no new files for its term.
    // Files of earlier terms stay on disk.
    why = validateBoardMap(*map, {termStartTiles(term), true});
    if (!why.empty()) return "term " + std::to_string(term) + " map: " + why;
    const std::string mapPath = "Data\\M-D00" + std::to_string(term) + ".Dat";
    if (!writeFileBytes(diskPath(root, mapPath), map->bytes())) return "cannot write " + mapPath;
    why = writeSpriteFile(root, "Data\\07-001\\M-S00" + std::to_string(term) + ".Zn",
                          {paintBoardPicture(*map)}, SpriteKind::kRaw);
    if (!why.empty()) return why;
  }
  return writeSpriteFile(root, "Data\\索引.Zn", {paintPickMap()}, SpriteKind::kRaw);
}

bool writeDemoBoards(const std::string& root) {
  const std::string why = writeBoardMaps(root);
  if (!why.empty()) std::cerr << "cangling-datakit: " << why << "\n";
  return why.empty();
}

}  // namespace datakit
