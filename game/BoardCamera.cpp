#include "game/BoardCamera.h"

#include <algorithm>

#include "game/BoardMap.h"
#include "game/GameState.h"

BoardCamera g_boardCamera;

namespace {

// The tile a target lies in, rounded up; a target before the picture's edge is tile 0.
int tileOf(int target, int tileSize) {
  if (target <= 0) return 0;
  return target / tileSize + (target % tileSize != 0 ? 1 : 0);
}

// Clamps *tile to 0..limit; a clamped target is then aimed at exactly, so that the camera can
// come to rest there.
void aim(int32_t& targetPixels, int32_t& tile, int limit, int tileSize) {
  const int wanted = tileOf(targetPixels, tileSize);
  tile = std::clamp(wanted, 0, std::max(limit, 0));
  if (tile != wanted || targetPixels < 0) targetPixels = tile * tileSize;
}

// One step of one axis toward its target.
void stepAxis(int32_t target, int32_t& scroll, int32_t& scrollPixels, int32_t& targetPixels,
              int tileSize) {
  if (target > scroll) {
    ++scroll;
    scrollPixels = scroll * tileSize;
    targetPixels = scrollPixels;
    g_backgroundDirty = 1;
  }
  if (target < scroll) {
    --scroll;
    scrollPixels = scroll * tileSize;
    targetPixels = scrollPixels;
    g_backgroundDirty = 1;
  }
}

}  // namespace

void BoardCamera::setCameraTarget(int pixelX, int pixelY) {
  aimAt(pixelX - kCameraAnchorX, pixelY - kCameraAnchorY);
  g_backgroundDirty = 1;
}

void BoardCamera::aimAt(int x, int y) {
  targetX = x;
  targetY = y;
  aim(targetX, targetColumn, std::min(kCameraMaxColumn, maxScrollColumn), kTileWidth);
  aim(targetY, targetRow, std::min(kCameraMaxRow, maxScrollRow), kTileHeight);
}

void BoardCamera::centreCameraOn(int character) {
  if (character <= 0) return;  // 0 marks the empty squares
  // Of the squares holding the character, the camera aims at the last: looked for from the end.
  for (int n = kSquareCount; n >= 1; --n) {
    const BoardSquare& s = g_boardSquares[n];
    if (s.occupant == character) {
      setCameraTarget(s.pixelX, s.pixelY);
      return;
    }
  }
}

void BoardCamera::stepCamera() {
  stepAxis(targetColumn, scrollColumn, scrollX, targetX, kTileWidth);
  stepAxis(targetRow, scrollRow, scrollY, targetY, kTileHeight);
}
