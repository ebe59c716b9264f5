// The board's squares, the map files that fill them, the 336-slot view window of the squares
// on screen and the pick map that tells which slot lies under the mouse.
//
// Map file ("Data\M-D001.Dat" to "Data\M-D003.Dat" for the three terms; the maze maps use the
// same format), 308,588 bytes, little-endian, no header:
//        0  4,942 BoardSquare of 44 bytes (record 0 holds no square)
//  217,448  int32 layer count
//  217,452  256 MapLayer of 356 bytes (record 0 unused)
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/BoardSquare.h"

class SpriteFile;

// A picture layer of a maze: which overlay frame hides the walker behind which squares.
struct MapLayer {
  static constexpr size_t kStoredBytes = 356;
  int32_t unused0;
  int32_t frame;  // frame of the layer's mask in the overlay picture
  int32_t unused2;
  int32_t unused3;
  int32_t x;  // the mask's position in map pixels
  int32_t y;
  int32_t squares[82];   // the squares it covers
  int32_t closingSquare;  // one more square, tested on its own

  template <class R, class V>
  static constexpr void visitFields(R& r, V& v) {
    v.i32(r.unused0);
    v.i32(r.frame);
    v.i32(r.unused2);
    v.i32(r.unused3);
    v.i32(r.x);
    v.i32(r.y);
    v.i32s(r.squares);
    v.i32(r.closingSquare);
  }
};
static_assert(sizeof(MapLayer) == MapLayer::kStoredBytes);
static_assert(stored::fieldListBytes<MapLayer>() == MapLayer::kStoredBytes);

constexpr int kMapLayerCount = 256;

// What the content bytes of a square table may hold.
enum class SquareContent {
  kBoardMap,    // a board map file: walkable 0/1, place 0-18, card 0-7 (occupants are cleared)
  kSavedBoard,  // the board of a saved game: as a map, and occupants 0-20
  kMaze,        // a maze map: the maze checks its own bytes
};

struct MapFile {
  static constexpr size_t kSquaresBytes = kSquareRecordCount * BoardSquare::kStoredBytes;
  static constexpr size_t kStoredBytes =
      kSquaresBytes + 4 + kMapLayerCount * MapLayer::kStoredBytes;

  BoardSquare squares[kSquareRecordCount];
  int32_t layerCount;
  MapLayer layers[kMapLayerCount];

  // Reads a whole file's bytes: exactly kStoredBytes, every square 1-4941 with its own number
  // and geometry, content bytes in their ranges, at most 255 layers. Board maps come out with
  // no occupants. Returns null, with the reason in *why, for anything else.
  static std::unique_ptr<MapFile> parse(const uint8_t* bytes, size_t size, SquareContent content,
                                        std::string* why = nullptr);
  // Reads a file by its game path; null when it cannot be opened or parse refuses it.
  static std::unique_ptr<MapFile> read(const char* gamePath, SquareContent content,
                                       std::string* why = nullptr);
  std::vector<uint8_t> bytes() const;
};
static_assert(MapFile::kStoredBytes == 308588);

// Checks a square table (records 0-4941) as parse does: why it is refused, or "".
std::string checkSquareTable(const BoardSquare* squares, SquareContent content);

// The board's square table (saved). It starts with the geometry and no content.
extern BoardSquare g_boardSquares[kSquareRecordCount];
// The layers of the map file read last, board or maze (not saved).
extern int32_t g_mapLayerCount;
extern MapLayer g_mapLayers[kMapLayerCount];

constexpr int kViewSlotCount = 336;  // slots 1-336; slot 0 unused
constexpr int kViewBands = 16;
constexpr int kViewSlotsPerBand = 21;  // 11 of the even half-row, 10 of the odd one
// Copies of the squares on screen, refilled in every playing frame of the board (saved).
extern BoardSquare g_boardView[kViewSlotCount + 1];
// The constant template of the view: slot s's screen anchor in pixelX/pixelY (saved).
extern BoardSquare g_screenSlots[kViewSlotCount + 1];
// Slot s of the template.
BoardSquare screenSlotTemplate(int slot);

// The pick map "Data\索引.Zn" tells the slot under each screen pixel. At y 368 and below its
// bytes cannot hold slots above 255, so slots 256-326 are stored as slot - 255.
constexpr int kPickMapWideRowsFrom = 368;
constexpr int kPickMapLowSlotLimit = 72;

class BoardMap {
 public:
  int ready = 1;

  // Reads a board map and puts it in place of the squares and the layers, all at once; a file
  // that is missing, of the wrong size or with impossible contents changes nothing and gives
  // false.
  bool load(const char* gamePath, std::string* why = nullptr);
  // The board's own use: a map that does not load ends the game with the file error box.
  void loadOrFail(const char* gamePath);
  // The board picture's first frame gives the camera its picture size and scroll limits.
  void measurePicture(const SpriteFile* image);
  void measurePicture(int width, int height);
  // Copies the squares on screen into g_boardView; slots past the table stay empty.
  void fillView();
  // The same from another square table of 4,942 records (the maze's).
  void fillViewFrom(const BoardSquare* squares);
  // The view slot under the mouse, 0 outside the screen or without a usable pick map.
  int regionAtMouse(const SpriteFile* pickMap) const;
  static int regionAt(const SpriteFile* pickMap, int x, int y);
};

extern BoardMap g_boardMap;
