// The maze's data for the data kit, in "Data\06-004": six maze maps in the board's map format,
// each with its picture and the masks of its layers, the start and goal markers, and the walker
// sheets of the twenty characters.
//
// Every maze lies on the same diamond of 21 x 15 tiles of the square table, walled all round,
// its passages carved from a grid of 10 x 7 cells; the start is near the diamond's left corner
// (in view while the camera is still at the picture's top-left), the goal at the right or the
// bottom corner. The walls stand up from their tiles as blocks; each half-row of the diamond is
// one layer, whose mask covers that half-row's blocks and whose squares are all of the
// half-row's squares, so that the walker is drawn after the blocks of its own half-row and
// those nearer the viewer are repainted over it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/BoardMap.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/SpriteWriter.h"

namespace datakit {

// The diamond: tiles x 12-32, y 35-49.
constexpr int kMazeFirstTileX = 12;
constexpr int kMazeFirstTileY = 35;
constexpr int kMazeTilesX = 21;
constexpr int kMazeTilesY = 15;
// The picture holds the diamond with a margin, in whole tiles.
constexpr int kMazePictureWidth = 1280;
constexpr int kMazePictureHeight = 704;
// How far a wall's top stands above its tile.
constexpr int kMazeWallHeight = 14;
// The walker sheet's frames: drawn 31 left of and 120 above the square's anchor, so the
// figure's feet stand on the middle of the tile.
constexpr int kMazeWalkerWidth = 126;
constexpr int kMazeWalkerHeight = 140;

struct MazePlan {
  std::vector<Tile> walls;
  Tile start;
  Tile goal;
};

// The plan of maze m (1-6), the same on every run.
MazePlan mazePlan(int maze);
// The map of a plan: the square geometry, walls, start (marker 1), goal (goal byte and marker 2)
// and one layer per half-row of the diamond.
std::unique_ptr<MapFile> buildMazeMap(const MazePlan& plan);
// Why a maze map cannot be played, or "": refused by the game, no layers, the goal out of reach
// of the start, a way out of the walls, a mask outside the picture (masks: the mask file's
// frames, by layer).
std::string validateMazeMap(const MapFile& map, const std::vector<SpriteFrameData>& masks);

// The picture of maze m and the masks of its layers (frame i for layer i).
SpriteFrameData paintMazePicture(const MapFile& map, int maze);
std::vector<SpriteFrameData> mazeMaskFrames(const MapFile& map);
// 48 run-length frames of a character's walker: facing x 12 + 1..12.
std::vector<SpriteFrameData> mazeWalkerFrames(int character);

// Writes the mazes (all six unless given), their pictures and masks, the markers and the walker
// sheets (of all twenty characters unless given). Returns false, with the errors on stderr, on
// any error.
bool writeMazeKit(const std::string& root, const std::vector<int>& mazes = {},
                  const std::vector<int>& walkers = {});

}  // namespace datakit
