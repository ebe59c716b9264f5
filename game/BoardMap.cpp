/*
 * Loads board maps, picks out the squares that show on screen and finds the view slot at a screen
 * pixel. File bytes pass through MapFile::parse into a MapFile of their own, and BoardMap::load
 * copies that into the global tables only once it has been accepted. The view is a separate copy
 * taken at the camera's scroll position, so fillView has to run again after a load or a scroll
 * before g_boardView matches. Picking uses neither table: it reads one byte of the pick map and
 * yields a slot number, not a square number.
 */
#include "game/BoardMap.h"

#include <algorithm>
#include <cstring>

#include "engine/App.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/ErrorBox.h"
#include "engine/SpriteFile.h"
#include "game/BoardCamera.h"
#include "game/GameIds.h"
#include "platform/Host.h"

BoardSquare g_boardSquares[kSquareRecordCount];
int32_t g_mapLayerCount;
MapLayer g_mapLayers[kMapLayerCount];
BoardSquare g_boardView[kViewSlotCount + 1];
BoardSquare g_screenSlots[kViewSlotCount + 1];
BoardMap g_boardMap;

static_assert(datapath::maxFileBytes(datapath::FileKind::kBoardMap) == MapFile::kStoredBytes);

namespace {

constexpr int kMaxOccupant = CharacterId::kLastOnBoard;

// Runs while this file's globals are initialised, so an initialiser in another source file cannot
// count on the tables being filled.
const bool kTablesReady = [] {
  for (int n = 0; n < kSquareRecordCount; ++n) g_boardSquares[n] = geometrySquare(n);
  for (int s = 0; s <= kViewSlotCount; ++s) g_screenSlots[s] = screenSlotTemplate(s);
  return true;
}();

// Geometry is tested for every kind of content, since view and drawing positions rest on it.
// Occupants are tested only for a saved board, because parse clears those of a board map
// afterwards.
std::string squareProblem(const BoardSquare& s, int n, SquareContent content) {
  if (!hasGeometryOf(s, n)) return "square " + std::to_string(n) + " has the wrong number or geometry";
  if (content == SquareContent::kMaze) return "";
  if (s.walkable > 1) return "square " + std::to_string(n) + " has walkable " + std::to_string(s.walkable);
  if (s.place > PlaceKind::kLast) return "square " + std::to_string(n) + " has place " + std::to_string(s.place);
  if (s.card > CardKind::kLast) return "square " + std::to_string(n) + " has card " + std::to_string(s.card);
  if (content == SquareContent::kSavedBoard && s.occupant > kMaxOccupant) {
    return "square " + std::to_string(n) + " has occupant " + std::to_string(s.occupant);
  }
  return "";
}

// Copies the fields the view shows (not the padding) of square n into a slot, or empties the
// slot when n is outside the table.
void showInSlot(BoardSquare& slot, const BoardSquare* squares, int64_t n) {
  // Starts zeroed, so a number outside the table empties the slot; the slot's own padding is put
  // back because the whole record is assigned.
  BoardSquare shown{};
  if (n >= 1 && n <= kSquareCount) shown = squares[n];
  std::memcpy(shown.padding, slot.padding, sizeof shown.padding);
  slot = shown;
}

}  // namespace

// Even half-rows start half a tile up and to the left of the odd ones. Slot 22 gives b 1, k 0 and
// lands at (-32, 16); slot 33 gives b 1, k 11 and lands at (0, 32).
BoardSquare screenSlotTemplate(int slot) {
  BoardSquare s = geometrySquare(slot);
  if (slot < 1 || slot > kViewSlotCount) return s;
  const int b = (slot - 1) / kViewSlotsPerBand;
  const int k = (slot - 1) % kViewSlotsPerBand;
  s.pixelX = k < 11 ? -32 + 64 * k : 64 * (k - 11);
  s.pixelY = k < 11 ? -16 + 32 * b : 32 * b;
  return s;
}

std::string checkSquareTable(const BoardSquare* squares, SquareContent content) {
  for (int n = 1; n <= kSquareCount; ++n) {
    std::string why = squareProblem(squares[n], n, content);
    if (!why.empty()) return why;
  }
  return "";
}

std::unique_ptr<MapFile> MapFile::parse(const uint8_t* bytes, size_t size, SquareContent content,
                                        std::string* why) {
  auto refuse = [&](std::string reason) -> std::unique_ptr<MapFile> {
    if (why != nullptr) *why = std::move(reason);
    return nullptr;
  };
  // Must come before the reads below, which take fixed offsets from the buffer without looking at
  // size.
  if (size != kStoredBytes) {
    return refuse(std::to_string(size) + " bytes, where a map file holds " +
                  std::to_string(kStoredBytes));
  }
  auto map = std::make_unique<MapFile>();
  stored::readRecords(map->squares, kSquareRecordCount, bytes);
  map->layerCount = stored::get32(bytes + kSquaresBytes);
  stored::readRecords(map->layers, kMapLayerCount, bytes + kSquaresBytes + 4);
  std::string problem = checkSquareTable(map->squares, content);
  if (!problem.empty()) return refuse(problem);
  // Record 0 is unused, so 255 is the highest count that still indexes inside the 256 records.
  if (map->layerCount < 0 || map->layerCount >= kMapLayerCount) {
    return refuse("layer count " + std::to_string(map->layerCount));
  }
  if (content == SquareContent::kBoardMap) {
    for (BoardSquare& s : map->squares) s.occupant = 0;
  }
  return map;
}

std::unique_ptr<MapFile> MapFile::read(const char* gamePath, SquareContent content,
                                       std::string* why) {
  std::unique_ptr<MapFile> map;
  datapath::readFirstUsable(
      gamePath, datapath::FileKind::kBoardMap,
      [&](std::vector<uint8_t>& bytes) {
        std::string problem;
        // A refused buffer sets map back to null, so the result is non-null only if the last
        // buffer tried was accepted.
        map = parse(bytes.data(), bytes.size(), content, &problem);
        return map != nullptr ? std::string() : problem;
      },
      why);
  return map;
}

// Mirrors the offsets of parse and checks nothing; occupants are written as they stand.
std::vector<uint8_t> MapFile::bytes() const {
  std::vector<uint8_t> out(kStoredBytes);
  stored::writeRecords(squares, kSquareRecordCount, out.data());
  stored::put32(out.data() + kSquaresBytes, layerCount);
  stored::writeRecords(layers, kMapLayerCount, out.data() + kSquaresBytes + 4);
  return out;
}

bool BoardMap::load(const char* gamePath, std::string* why) {
  std::string problem;
  const std::unique_ptr<MapFile> map = MapFile::read(gamePath, SquareContent::kBoardMap, &problem);
  if (!map) {
    if (platform::hasHost()) platform::host().debugLog("board map refused: " + problem);
    if (why != nullptr) *why = problem;
    return false;
  }
  std::copy(std::begin(map->squares), std::end(map->squares), g_boardSquares);
  g_mapLayerCount = map->layerCount;
  std::copy(std::begin(map->layers), std::end(map->layers), g_mapLayers);
  return true;
}

void BoardMap::loadOrFail(const char* gamePath) {
  std::string why;
  if (!load(gamePath, &why)) g_errorBox.fileOpenError(gamePath, why);
}

void BoardMap::measurePicture(const SpriteFile* image) {
  const SpriteFrameInfo* info = SpriteSet::frameInfo(image, 1);
  if (info != nullptr) measurePicture(info->width, info->height);
}

void BoardMap::measurePicture(int width, int height) {
  // Drops the partial tile at the edge, as the scroll limits count whole tiles. A picture exactly
  // as large as the screen gets limits of 0.
  if (width > g_screenWidth) width -= width % kTileWidth;
  if (height > g_screenHeight) height -= height % kTileHeight;
  g_boardCamera.pictureWidth = width;
  g_boardCamera.pictureHeight = height;
  g_boardCamera.maxScrollColumn = (width - g_screenWidth) / kTileWidth;
  g_boardCamera.maxScrollRow = (height - g_screenHeight) / kTileHeight;
}

void BoardMap::fillView() { fillViewFrom(g_boardSquares); }

void BoardMap::fillViewFrom(const BoardSquare* squares) {
  // With no scroll, slot 1 shows square 1 and slot 22 shows square 1 + kSquaresPerBand. Only the
  // table's ends are tested later, so scrollColumn must stay within its limit or a row runs on
  // into the next half-row's squares.
  const int64_t first = static_cast<int64_t>(g_boardCamera.scrollRow) * kSquaresPerBand +
                        g_boardCamera.scrollColumn + 1;
  for (int b = 0; b < kViewBands; ++b) {
    const int64_t bandStart = first + static_cast<int64_t>(b) * kSquaresPerBand;
    const int slot = b * kViewSlotsPerBand + 1;
    for (int i = 0; i < 11; ++i) showInSlot(g_boardView[slot + i], squares, bandStart + i);
    for (int i = 0; i < 10; ++i) {
      showInSlot(g_boardView[slot + 11 + i], squares, bandStart + kEvenHalfRowSquares + i);
    }
  }
}

int BoardMap::regionAtMouse(const SpriteFile* pickMap) const {
  return regionAt(pickMap, g_mouseX, g_mouseY);
}

int BoardMap::regionAt(const SpriteFile* pickMap, int x, int y) {
  // Keeps the pixel index below from going negative or past the frame's rows.
  if (x < 0 || y < 0 || x >= g_screenWidth || y >= g_screenHeight) return 0;
  if (pickMap == nullptr || pickMap->frameCount() < 1) return 0;
  const SpriteFrame& frame = pickMap->frame(1);
  // Only a whole 640-wide raw frame maps screen pixels to bytes.
  if (!frame.rawUsable || frame.info.width != g_screenWidth || frame.info.height < g_screenHeight) {
    return 0;
  }
  int slot = frame.pixels[static_cast<size_t>(y) * g_screenWidth + static_cast<size_t>(x)];
  // At y 400 a byte of 20 becomes slot 275 and 71 becomes 326, while 72 stays 72.
  if (y >= kPickMapWideRowsFrom && slot < kPickMapLowSlotLimit) slot += 255;
  return slot;
}
