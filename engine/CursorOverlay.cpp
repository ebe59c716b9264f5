/*
 * Draws the mouse pointer into the back buffer at the last mouse position. update() loads the
 * surface and sprites if state is still 0, settles the frame number, then draws.
 */
#include "engine/CursorOverlay.h"

#include "engine/App.h"
#include "engine/Display.h"

CursorOverlay g_cursor;
int g_cursorFrame = 1;

void CursorOverlay::load() {
  g_display.prepareSurface(kSurfaceSnapshot);
  sprites.load(0, "Data\\001.Zn");
  state = 1;
}

void CursorOverlay::unload() {
  g_display.releaseSurface(kSurfaceSnapshot);
  sprites.unload(0);
  state = 0;
}

void CursorOverlay::update() {
  if (state == 0) load();
  animate();
  draw();
}

void CursorOverlay::animate() {
  // Other kinds keep the frame number already set.
  if (kind == kCursorNormal) g_cursorFrame = 1;
}

void CursorOverlay::draw() {
  int x = g_mouseX;
  int y = g_mouseY;
  if (kind == kCursorScene) {
    x -= kCursorSceneOffsetX;
    y -= kCursorSceneOffsetY;
  }
  g_display.lockBackBuffer();
  if (g_lockedPixels != nullptr) {
    SpriteSet::draw(g_cursorFrame, x, y, kSpriteKeyed, sprites.image(0), g_lockedPixels);
    const SpriteFrameInfo* f = SpriteSet::frameInfo(sprites.image(0), g_cursorFrame);
    // Without frame information the drawn size is unknown, so the whole screen is noted.
    g_display.noteBackBufferDrawing(f != nullptr ? Rect{x, y, x + f->width, y + f->height}
                                                 : Rect{0, 0, g_screenWidth, g_screenHeight});
  }
  g_display.unlockBackBuffer();
}
