// Fuzzes what the maze does with a map it accepts: the input patches bytes of the kit's first
// maze (and may cut or lengthen it); a map that the reader and the maze's own check accept is
// played on: the layers of squares the input names and of the start, the walls around the
// start, and the camera aimed at it and stepped until it arrives, filling the view each step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/GameIds.h"
#include "places/MazeGameScene.h"
#include "tools/datakit/MazeKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> good = datakit::buildMazeMap(datakit::mazePlan(1))->bytes();
  if (size < 2) return 0;
  std::vector<uint8_t> bytes = good;
  // Header: a signed length change and how much the picture is cut, then 4-byte patches
  // (offset, value); the patched offsets also name squares whose layer is asked for.
  const int lengthChange = static_cast<int8_t>(data[0]);
  if (lengthChange < -100) bytes.resize(bytes.size() - static_cast<size_t>(-lengthChange));
  if (lengthChange > 100) bytes.resize(bytes.size() + static_cast<size_t>(lengthChange), 0);
  const int pictureCut = data[1];
  std::vector<int> asked;
  for (size_t i = 2; i + 4 <= size; i += 4) {
    const size_t offset = (data[i] | (data[i + 1] << 8) | (static_cast<size_t>(data[i + 2]) << 16)) % (bytes.size() + 1);
    if (offset < bytes.size()) bytes[offset] = data[i + 3];
    if (asked.size() < 64) asked.push_back(static_cast<int>(offset % kSquareCount) + 1);
  }
  const auto map = MapFile::parse(bytes.data(), bytes.size(), SquareContent::kMaze);
  if (!map || !mazeMapProblem(*map).empty()) return 0;

  MazeGameScene& maze = g_mazeGameScene;
  std::copy(std::begin(map->squares), std::end(map->squares), maze.squares);
  g_mapLayerCount = map->layerCount;
  std::copy(std::begin(map->layers), std::end(map->layers), g_mapLayers);
  int start = 0;
  for (int n = 1; n <= kSquareCount; ++n) {
    if (maze.squares[n].marker == kMazeStartMarker) start = n;
  }
  asked.push_back(start);
  for (int n : asked) (void)maze.layerFor(maze.squares[n].column, maze.squares[n].halfRow);

  BoardSquare& s = maze.squares[start];
  s.mazeWalker() = 1;
  maze.walkerSquare = start;
  maze.walkerTileX = s.tileX;
  maze.walkerTileY = s.tileY;
  for (int f = 0; f < Facing::kCount; ++f) {
    maze.facing = f;
    (void)maze.isBlocked();
  }
  g_boardMap.measurePicture(datakit::kMazePictureWidth - pictureCut * 4, datakit::kMazePictureHeight - pictureCut * 2);
  g_boardCamera.scrollColumn = g_boardCamera.scrollRow = g_boardCamera.scrollX = g_boardCamera.scrollY = 0;
  maze.aimCameraAtMark(1);
  for (int step = 0; step < 80 && !g_boardCamera.arrived(); ++step) maze.stepCamera();
  return 0;
}
