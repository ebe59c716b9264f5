// A square of the board (and of the maze maps): 44 bytes, the same in map files, in memory and
// in save files. 4,941 squares form 61 bands of 81; each band is an even half-row of 41
// squares and an odd half-row of 40 shifted half a tile. A square's pixel position is the
// top-left of its 64 x 32 tile in the board picture; the diamond's centre is 32, 16 further on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/StoredBytes.h"

constexpr int kSquareCount = 4941;         // squares 1-4941
constexpr int kSquareRecordCount = 4942;   // record 0 holds no square
constexpr int kBandCount = 61;
constexpr int kSquaresPerBand = 81;
constexpr int kEvenHalfRowSquares = 41;
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;

struct BoardSquare {
  static constexpr size_t kStoredBytes = 44;

  int32_t index;  // n, 0 in record 0
  int32_t tileX;  // Facing 1 steps to tileX + 1
  int32_t tileY;  // Facing 0 steps to tileY + 1
  int32_t pixelX;  // top-left of the tile in the board picture
  int32_t pixelY;
  int32_t column;   // 0-80 within the band
  int32_t halfRow;  // 0-121
  uint8_t unused28;
  uint8_t wall;      // maze only
  uint8_t marker;    // maze only
  uint8_t walkable;  // board: on the path (maze: the walker stands here)
  uint8_t place;     // board: PlaceKind 0-18 (maze: goal)
  uint8_t card;      // board: CardKind 0-7 lying here
  uint8_t occupant;  // board: CharacterId 1-20 standing here, 0 nobody (run-time only)
  uint8_t unused35[6];
  uint8_t padding[3];  // not copied into the view window

  uint8_t& mazeWalker() { return walkable; }
  uint8_t mazeWalker() const { return walkable; }
  uint8_t& goal() { return place; }
  uint8_t goal() const { return place; }

  template <class R, class V>
  static constexpr void visitFields(R& r, V& v) {
    v.i32(r.index);
    v.i32(r.tileX);
    v.i32(r.tileY);
    v.i32(r.pixelX);
    v.i32(r.pixelY);
    v.i32(r.column);
    v.i32(r.halfRow);
    v.u8(r.unused28);
    v.u8(r.wall);
    v.u8(r.marker);
    v.u8(r.walkable);
    v.u8(r.place);
    v.u8(r.card);
    v.u8(r.occupant);
    v.bytes(r.unused35);
    v.bytes(r.padding);
  }
};

static_assert(sizeof(BoardSquare) == BoardSquare::kStoredBytes);
static_assert(stored::fieldListBytes<BoardSquare>() == BoardSquare::kStoredBytes);
static_assert(offsetof(BoardSquare, tileX) == 4);
static_assert(offsetof(BoardSquare, tileY) == 8);
static_assert(offsetof(BoardSquare, pixelX) == 12);
static_assert(offsetof(BoardSquare, pixelY) == 16);
static_assert(offsetof(BoardSquare, column) == 20);
static_assert(offsetof(BoardSquare, halfRow) == 24);
static_assert(offsetof(BoardSquare, wall) == 29);
static_assert(offsetof(BoardSquare, marker) == 30);
static_assert(offsetof(BoardSquare, walkable) == 31);
static_assert(offsetof(BoardSquare, place) == 32);
static_assert(offsetof(BoardSquare, card) == 33);
static_assert(offsetof(BoardSquare, occupant) == 34);
static_assert(offsetof(BoardSquare, unused35) == 35);
static_assert(offsetof(BoardSquare, padding) == 41);

// Where square n (1-4941) lies.
struct SquareGeometry {
  int tileX, tileY, pixelX, pixelY, column, halfRow;
  bool operator==(const SquareGeometry&) const = default;
};

constexpr SquareGeometry squareGeometry(int n) {
  const int d = (n - 1) / kSquaresPerBand;
  const int k = (n - 1) % kSquaresPerBand;
  if (k < kEvenHalfRowSquares) {
    return {d + k, 40 + d - k, -32 + 64 * k, -16 + 32 * d, k, 2 * d};
  }
  const int j = k - kEvenHalfRowSquares;
  return {d + j + 1, 40 + d - j, 64 * j, 32 * d, k, 2 * d + 1};
}

// The square at a tile, or 0 when the board has none there.
constexpr int squareAtTile(int tileX, int tileY) {
  const int h = tileX + tileY - 40;
  if (h < 0 || h > 2 * (kBandCount - 1) + 1) return 0;
  const int d = h / 2;
  if (h % 2 == 0) {
    const int twiceK = tileX - tileY + 40;
    if (twiceK < 0 || twiceK % 2 != 0 || twiceK / 2 >= kEvenHalfRowSquares) return 0;
    return d * kSquaresPerBand + twiceK / 2 + 1;
  }
  const int twiceJ = tileX - tileY + 39;
  if (twiceJ < 0 || twiceJ % 2 != 0 || twiceJ / 2 >= kSquaresPerBand - kEvenHalfRowSquares) return 0;
  const int n = d * kSquaresPerBand + kEvenHalfRowSquares + twiceJ / 2 + 1;
  return n <= kSquareCount ? n : 0;
}

// Square n with its geometry and every content byte 0 (record 0: all zero).
constexpr BoardSquare geometrySquare(int n) {
  BoardSquare s{};
  if (n < 1 || n > kSquareCount) return s;
  const SquareGeometry g = squareGeometry(n);
  s.index = n;
  s.tileX = g.tileX;
  s.tileY = g.tileY;
  s.pixelX = g.pixelX;
  s.pixelY = g.pixelY;
  s.column = g.column;
  s.halfRow = g.halfRow;
  return s;
}

// Whether a record holds square n's geometry.
constexpr bool hasGeometryOf(const BoardSquare& s, int n) {
  const SquareGeometry g = squareGeometry(n);
  return s.index == n && s.tileX == g.tileX && s.tileY == g.tileY && s.pixelX == g.pixelX &&
         s.pixelY == g.pixelY && s.column == g.column && s.halfRow == g.halfRow;
}
