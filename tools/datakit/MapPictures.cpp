/*
 * Paints pictures by asking of each pixel which diamond of the board lattice holds it.
 * latticeCellAt answers that for picture and screen alike; squareAtPixel turns the cell into a
 * square number for the board picture, and slotAtScreenPixel turns it into a view slot for the
 * pick map. The board picture takes its colours from the map's squares and gets its labels in a
 * second pass. previewBoard works from a picture already written: it reads the file back, halves
 * it and marks the start tiles.
 */
#include "tools/datakit/MapPictures.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/Display.h"
#include "game/GameIds.h"
#include "platform/PngWriter.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

// Palette indexes of the board picture (255 stays unused: the scrolled blitter skips it).
constexpr uint8_t kOffBoard = 1;
constexpr uint8_t kGrassEven = 2;
constexpr uint8_t kGrassOdd = 3;
constexpr uint8_t kGrassLine = 4;
constexpr uint8_t kStone = 5;
constexpr uint8_t kStoneEdge = 6;
constexpr uint8_t kLabel = 7;
constexpr uint8_t kLabelShadow = 8;
constexpr uint8_t kStartMark = 9;
constexpr uint8_t kFirstPlaceColour = 10;  // 10-27: place kinds 1-18

RgbPalette boardPalette() {
  RgbPalette p{};
  p[kOffBoard] = {28, 36, 30};
  p[kGrassEven] = {64, 112, 52};
  p[kGrassOdd] = {72, 122, 58};
  p[kGrassLine] = {52, 92, 44};
  p[kStone] = {206, 186, 142};
  p[kStoneEdge] = {122, 100, 70};
  p[kLabel] = {250, 248, 236};
  p[kLabelShadow] = {16, 16, 16};
  p[kStartMark] = {230, 60, 40};
  // Place colours: the event places warm, the classes blue, the shop gold, the games purple.
  const Rgb places[PlaceKind::kLast] = {
      {96, 64, 48},   {168, 48, 40},  {200, 120, 60}, {210, 150, 90}, {220, 110, 80},  {150, 110, 70},
      {180, 60, 100}, {90, 110, 190}, {70, 70, 160},  {80, 130, 200}, {120, 120, 120}, {60, 100, 150},
      {100, 150, 210}, {240, 200, 40}, {150, 80, 190}, {170, 100, 210}, {130, 70, 170}, {190, 120, 230},
  };
  // Place kinds count from 1 and this table from 0, so a kind's index is kFirstPlaceColour + kind
  // - 1, the same sum paintBoardPicture uses.
  for (int k = 0; k < PlaceKind::kLast; ++k) p[kFirstPlaceColour + k] = places[k];
  return p;
}

// Short names painted over the place squares, so a player can tell the places apart.
const char* const kPlaceLabels[PlaceKind::kLast] = {
    "暗洞", "盜賊", "寺廟", "客棧", "餐館", "古董", "城主", "學院", "忍術",
    "拳術", "浪人", "暗器", "刀術", "商店", "地鼠", "問答", "節奏", "迷宮",
};

// How far a pixel lies from a diamond's centre: 32 on its rim.
int diamondDistance(int dx, int dy) { return std::abs(dx) + 2 * std::abs(dy); }

// Rounds down for negative a too, where plain division rounds towards zero: -1 over 64 gives -1,
// not 0. Otherwise pixels just outside the origin would fall into cell 0. b must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

void putText(std::vector<uint8_t>& pixels, int width, int height, const std::string& utf8, int x,
             int y) {
  auto plot = [&](int px, int py, uint8_t index) {
    if (px >= 0 && py >= 0 && px < width && py < height) pixels[static_cast<size_t>(py) * width + px] = index;
  };
  drawUnifontText(utf8, x + 1, y + 1, 1, [&](int px, int py) { plot(px, py, kLabelShadow); });
  drawUnifontText(utf8, x, y, 1, [&](int px, int py) { plot(px, py, kLabel); });
}

int textWidth(const std::string& utf8) {
  return drawUnifontText(utf8, 0, 0, 1, [](int, int) {});
}

}  // namespace

LatticeCell latticeCellAt(int x, int y) {
  // Two diamonds can hold the pixel: the nearest even one, centred on (64k, 32b), or an odd one,
  // centred on (64k + 32, 32b + 16). Adding half a tile before dividing finds the nearest even
  // centre; odd centres lie mid-cell and need no shift. Pixel (40,20) is 48 from even centre
  // (64,32) and 16 from odd centre (32,16), so it belongs to odd column 0 of band 0.
  const int evenColumn = floorDiv(x + 32, 64);
  const int evenBand = floorDiv(y + 16, 32);
  const int oddColumn = floorDiv(x, 64);
  const int oddBand = floorDiv(y, 32);
  const int evenDistance = diamondDistance(x - 64 * evenColumn, y - 32 * evenBand);
  const int oddDistance = diamondDistance(x - (64 * oddColumn + 32), y - (32 * oddBand + 16));
  // On a shared rim both distances are equal, as at (48,8) with 32 and 32. The even diamond takes
  // such pixels, so each has one owner.
  if (evenDistance <= oddDistance) return {evenBand, false, evenColumn};
  return {oddBand, true, oddColumn};
}

int squareAtPixel(int x, int y) {
  const LatticeCell c = latticeCellAt(x, y);
  if (c.band < 0 || c.band >= kBandCount || c.column < 0) return 0;
  // Within a band the even half-row is numbered first and the odd one after it; the + 1 keeps 0
  // free for no square.
  if (!c.odd) return c.column < kEvenHalfRowSquares ? c.band * kSquaresPerBand + c.column + 1 : 0;
  return c.column < kSquaresPerBand - kEvenHalfRowSquares
             ? c.band * kSquaresPerBand + kEvenHalfRowSquares + c.column + 1
             : 0;
}

int slotAtScreenPixel(int x, int y) {
  const LatticeCell c = latticeCellAt(x, y);
  if (c.band < 0 || c.band >= kViewBands || c.column < 0) return 0;
  // A screen 640 pixels wide shows 11 even diamonds, the outer two cut in half, and 10 whole odd
  // ones. The first band thus has even slots 1-11 and odd slots 12-21, and pixel (40,20) gives
  // slot 12.
  if (!c.odd) return c.column < 11 ? c.band * kViewSlotsPerBand + c.column + 1 : 0;
  return c.column < 10 ? c.band * kViewSlotsPerBand + 12 + c.column : 0;
}

int pickMapByte(int slot, int y) {
  // A byte ends at 255, so slot 256 is stored as 1 and 336 as 81. With 21 slots a band, the lowest
  // slot reaching row 368 is 243, so small values there can only stand for slots above 255.
  return y >= kPickMapWideRowsFrom && slot > 255 ? slot - 255 : slot;
}

SpriteFrameData paintBoardPicture(const MapFile& map) {
  SpriteFrameData f;
  f.width = kBoardPictureWidth;
  f.height = kBoardPictureHeight;
  f.palette = boardPalette();
  f.indexes.assign(static_cast<size_t>(f.width) * f.height, kOffBoard);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      const int n = squareAtPixel(x, y);
      if (n == 0) continue;
      const BoardSquare& s = map.squares[n];
      // The square's pixel position is the top-left corner of its 64 x 32 box, so the centre lies
      // 32 right and 16 down.
      const int rim = diamondDistance(x - (s.pixelX + 32), y - (s.pixelY + 16));
      uint8_t index;
      if (s.walkable) {
        const uint8_t fill = s.place != 0 ? static_cast<uint8_t>(kFirstPlaceColour + s.place - 1) : kStone;
        // The path's border starts at distance 27 and the grass line only at 31, which makes path
        // tiles stand out with a broader edge.
        index = rim >= 27 ? kStoneEdge : fill;
      } else {
        // Tiles one step apart along x or y differ in the parity of x + y, so the two greens
        // alternate.
        index = rim >= 31 ? kGrassLine : ((s.tileX + s.tileY) & 1) ? kGrassOdd : kGrassEven;
      }
      f.indexes[static_cast<size_t>(y) * f.width + x] = index;
    }
  }
  // Labels wait until all diamonds are painted, or squares painted later could cover parts of the
  // text.
  for (int n = 1; n <= kSquareCount; ++n) {
    const BoardSquare& s = map.squares[n];
    if (s.place == 0) continue;
    const std::string label = kPlaceLabels[s.place - 1];
    // Moving 16-pixel text down by 8 centres it in the 32-pixel tile.
    putText(f.indexes, f.width, f.height, label, s.pixelX + 32 - textWidth(label) / 2, s.pixelY + 8);
  }
  return f;
}

SpriteFrameData paintPickMap() {
  SpriteFrameData f;
  f.width = g_screenWidth;
  f.height = g_screenHeight;
  for (int i = 0; i < 256; ++i) {
    // The slot is in the index, not the colour. The casts keep products modulo 256, so 40 * 7 =
    // 280 becomes 24.
    f.palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13)};
  }
  f.indexes.resize(static_cast<size_t>(f.width) * f.height);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      f.indexes[static_cast<size_t>(y) * f.width + x] = static_cast<uint8_t>(pickMapByte(slotAtScreenPixel(x, y), y));
    }
  }
  return f;
}

std::string previewBoard(const std::string& root, int term, const std::string& pngPath) {
  const std::string picturePath = diskPath(root, "Data\\07-001\\M-S00" + std::to_string(term) + ".Zn");
  std::ifstream in(picturePath, std::ios::binary);
  if (!in) return "cannot open " + picturePath;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  const auto frames = readSpriteFile(bytes, SpriteKind::kRaw, &why);
  if (!frames || frames->empty()) return picturePath + ": " + why;
  const SpriteFrameData& f = frames->front();
  // Half size: each output pixel is the top-left pixel of a 2 x 2 block.
  const int w = f.width / 2;
  const int h = f.height / 2;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb c = f.palette[f.indexes[static_cast<size_t>(2 * y) * f.width + 2 * x]];
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  }
  // The start tiles as red dots on the diamond's centre.
  for (const Tile& t : termStartTiles(term)) {
    // Positions are halved like the picture, so the 5 x 5 dot sits on the tile's centre.
    const SquareGeometry g = squareGeometry(squareAtTile(t.first, t.second));
    const int cx = (g.pixelX + 32) / 2;
    const int cy = (g.pixelY + 16) / 2;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        // Parts of a dot beyond the border are skipped, which keeps the writes inside the buffer.
        if (cx + dx < 0 || cy + dy < 0 || cx + dx >= w || cy + dy >= h) continue;
        uint8_t* p = &rgb[(static_cast<size_t>(cy + dy) * w + cx + dx) * 3];
        // The red comes from the palette of the file just read; paintBoardPicture stores it there
        // but paints no pixel with it.
        const Rgb c = f.palette[kStartMark];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
      }
    }
  }
  return platform::writePngRgb(pngPath, w, h, rgb) ? "" : "cannot write " + pngPath;
}

}  // namespace datakit
