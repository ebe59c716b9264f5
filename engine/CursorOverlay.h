// The mouse cursor: a sprite drawn on the back buffer after the scene, so it is always on top.
// A scene may take its picture over (the whack-a-mole hammer). Loading it also creates the
// snapshot surface.
#pragma once

#include "engine/SpriteSet.h"

enum CursorKind : int {
  // Frame 1 at the mouse position.
  kCursorNormal = 1,
  // The frame the scene wrote into g_cursorFrame, 320 left of and 190 above the mouse.
  kCursorScene = 6,
};

class CursorOverlay {
 public:
  int state = 0;  // 1 while loaded
  int kind = kCursorNormal;
  SpriteSet sprites;  // slot 0: "Data\001.Zn"

  // Creates kSurfaceSnapshot and reads the cursor picture (a missing file ends the program).
  void load();
  void unload();
  // Once per frame, after the scene: load when needed, animate, draw.
  void update();
  void animate();
  void draw();
};

extern CursorOverlay g_cursor;
// The frame of "Data\001.Zn" the cursor shows.
extern int g_cursorFrame;

// Where the scene kind puts the picture's top-left corner, relative to the mouse.
constexpr int kCursorSceneOffsetX = 320;
constexpr int kCursorSceneOffsetY = 190;
