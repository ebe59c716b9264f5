// Board maps for the demo and the tests: a plan (which tiles form the path, where the places
// and cards lie) becomes a map file with the square geometry computed, and a validator checks
// that a board can be played on: no dead ends, everything reachable, every start tile on the
// path, the path inside the camera's range.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/BoardMap.h"

namespace datakit {

using Tile = std::pair<int, int>;  // tileX, tileY

struct BoardPlan {
  std::set<Tile> path;
  std::map<Tile, int> places;  // PlaceKind 1-18
  std::map<Tile, int> cards;   // CardKind 1-7
};

// The map file of a plan; null (with the reason) when a tile of the plan has no square or a
// place or card lies off the path.
std::unique_ptr<MapFile> buildBoardMap(const BoardPlan& plan, std::string* why = nullptr);

// Small boards for tests, all around the middle of the standard grid.
BoardPlan corridorPlan();  // a closed ring, no junction
BoardPlan junctionPlan();  // the ring with one chord across
BoardPlan deadEndPlan();   // the ring with a spur that ends
BoardPlan cardPlan();      // the ring with one card of each kind
BoardPlan placesPlan();    // the ring with one place of each kind

// The tiles the characters start the term on (every scenario of the term).
const std::vector<Tile>& termStartTiles(int term);
// The demo board of a term: the frame of its start tiles' bounding box and the full row and
// column through each start tile, with one place of every kind.
BoardPlan demoPlan(int term);

struct BoardRules {
  std::vector<Tile> mustHold;  // tiles that must be on the path (the start tiles)
  bool everyPlaceKind = false; // one square of each place kind 1-18
};
// Why a board map cannot be played, or "".
std::string validateBoardMap(const MapFile& map, const BoardRules& rules);

// The squares a camera can show without clamping: anchors in this rectangle.
constexpr int kSafeLeft = 224;
constexpr int kSafeRight = 2144;
constexpr int kSafeTop = 240;
constexpr int kSafeBottom = 1680;

// Writes "Data\M-D001.Dat" to "Data\M-D003.Dat", the board pictures "Data\07-001\M-S001.Zn" to
// "M-S003.Zn" and the pick map "Data\索引.Zn" under root. Returns an error message or "".
std::string writeBoardMaps(const std::string& root);
// The same for the demo: false, with the reason on stderr, on any error.
bool writeDemoBoards(const std::string& root);

}  // namespace datakit
