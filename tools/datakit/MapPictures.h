// The pictures that go with the board maps: the board picture painted from a map's squares
// (path, places, grass), and the pick map that tells the view slot under each screen pixel.
#pragma once

#include <string>

#include "game/BoardMap.h"
#include "tools/datakit/SpriteWriter.h"

namespace datakit {

// The board picture is this large, so the camera can take every scroll position the view
// window allows (30 columns and 45 bands beyond the screen).
constexpr int kBoardPictureWidth = 2560;
constexpr int kBoardPictureHeight = 1920;

// The diamond that holds a pixel of the square lattice (picture or screen coordinates: both
// have a tile's top-left at (-32 + 64k, -16 + 32b) on even half-rows and (64k, 32b) on odd
// ones). band is the row of bands, column k within its half-row.
struct LatticeCell {
  int band;
  bool odd;
  int column;
};
LatticeCell latticeCellAt(int x, int y);

// The square of the board picture at a pixel, or 0 off the table.
int squareAtPixel(int x, int y);
// The view slot of the template at a screen pixel (1-336).
int slotAtScreenPixel(int x, int y);
// A slot as the pick map stores it at row y (slots above 255 at y >= 368 drop 255).
int pickMapByte(int slot, int y);

SpriteFrameData paintBoardPicture(const MapFile& map);
SpriteFrameData paintPickMap();

// Draws the board picture of a term from the data under root (scaled to half size) with the
// start tiles marked, as a PNG. Returns an error message or "".
std::string previewBoard(const std::string& root, int term, const std::string& pngPath);

}  // namespace datakit
