// Fuzzes the map file reader and the view over what it accepts: the input patches bytes of a
// good board map (and may cut or lengthen it), then the map is parsed as a board, a saved board
// and a maze, and an accepted board is shown through the camera.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "tools/datakit/MapKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> good = datakit::buildBoardMap(datakit::junctionPlan())->bytes();
  if (size < 4) return 0;
  std::vector<uint8_t> bytes = good;
  // Header: a signed length change and a camera aim, then 4-byte patches (offset, value).
  const int lengthChange = static_cast<int8_t>(data[0]);
  if (lengthChange < -100) bytes.resize(bytes.size() - static_cast<size_t>(-lengthChange));
  if (lengthChange > 100) bytes.resize(bytes.size() + static_cast<size_t>(lengthChange), 0);
  const int aimX = static_cast<int8_t>(data[1]) * 24;
  const int aimY = static_cast<int8_t>(data[2]) * 16;
  const int pictureCut = data[3];
  for (size_t i = 4; i + 4 <= size; i += 4) {
    const size_t offset = (data[i] | (data[i + 1] << 8) | (static_cast<size_t>(data[i + 2]) << 16)) % (bytes.size() + 1);
    if (offset < bytes.size()) bytes[offset] = data[i + 3];
  }
  for (SquareContent content : {SquareContent::kBoardMap, SquareContent::kSavedBoard, SquareContent::kMaze}) {
    auto map = MapFile::parse(bytes.data(), bytes.size(), content);
    if (!map || content != SquareContent::kBoardMap) continue;
    std::copy(std::begin(map->squares), std::end(map->squares), g_boardSquares);
    g_boardMap.measurePicture(2560 - pictureCut * 8, 1920 - pictureCut * 4);
    g_boardCamera.setCameraTarget(aimX, aimY);
    for (int step = 0; step < 80; ++step) g_boardCamera.stepCamera();
    g_boardMap.fillView();
    g_boardCamera.centreCameraOn(data[1] % 21);
  }
  return 0;
}
