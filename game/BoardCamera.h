// The camera over the board picture: it scrolls in whole tiles (64 pixels across, 32 down),
// heads for a target one column and one band per frame, and never follows a walking character
// by itself. Saved with the game as 12 int32 in this order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/StoredBytes.h"

// The largest scroll position whose view window (11 + 10 squares across, 16 bands down) stays
// inside the square table and inside whole half-rows.
constexpr int kCameraMaxColumn = 30;
constexpr int kCameraMaxRow = 45;
// Where a target square's anchor ends up on screen once the camera has arrived.
constexpr int kCameraAnchorX = 224;
constexpr int kCameraAnchorY = 240;

struct BoardCamera {
  static constexpr size_t kStoredBytes = 48;

  int32_t pictureWidth;   // board picture, trimmed to whole tiles beyond the screen
  int32_t pictureHeight;
  int32_t scrollX;  // = 64 * scrollColumn
  int32_t scrollY;  // = 32 * scrollRow
  int32_t maxScrollColumn;  // (pictureWidth - 640) / 64
  int32_t maxScrollRow;     // (pictureHeight - 480) / 32
  int32_t scrollColumn;     // first visible column of every band
  int32_t scrollRow;        // first visible band
  int32_t targetX;  // picture position the camera heads for; each step overwrites it
  int32_t targetY;
  int32_t targetColumn;
  int32_t targetRow;

  // Aims at a square's anchor: the target is the scroll position that shows it at (224, 240),
  // rounded up to whole tiles, and held inside the picture and the square table (so the board
  // picture must be measured first). A target held back at an edge, or before the picture's
  // start, is aimed at exactly, so the camera can come to rest there.
  void setCameraTarget(int pixelX, int pixelY);
  // Aims the scroll position at picture position (x, y), rounded up to whole tiles and held
  // inside the picture and the square table the same way (the maze aims with its own anchor).
  void aimAt(int x, int y);
  // Aims at the square the character stands on; a character on no square leaves the camera.
  void centreCameraOn(int character);
  // One column and one band toward the target, never past it.
  void stepCamera();
  // The target column and band are reached: the dice may be thrown.
  bool arrived() const { return targetColumn == scrollColumn && targetRow == scrollRow; }
  // The target pixels equal the scroll position: the story term start counts these frames.
  // Squares on odd half-rows never give it once the camera has arrived there.
  bool atRest() const { return targetX == scrollX && targetY == scrollY; }

  template <class R, class V>
  static constexpr void visitFields(R& r, V& v) {
    v.i32(r.pictureWidth);
    v.i32(r.pictureHeight);
    v.i32(r.scrollX);
    v.i32(r.scrollY);
    v.i32(r.maxScrollColumn);
    v.i32(r.maxScrollRow);
    v.i32(r.scrollColumn);
    v.i32(r.scrollRow);
    v.i32(r.targetX);
    v.i32(r.targetY);
    v.i32(r.targetColumn);
    v.i32(r.targetRow);
  }
};

static_assert(sizeof(BoardCamera) == BoardCamera::kStoredBytes);
static_assert(stored::fieldListBytes<BoardCamera>() == BoardCamera::kStoredBytes);
static_assert(offsetof(BoardCamera, scrollColumn) == 24);
static_assert(offsetof(BoardCamera, targetRow) == 44);

extern BoardCamera g_boardCamera;
