#include "game/GameEnding.h"

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "game/BoardScene.h"

bool endingTimeIsUp(int timer, int showMs) {
  bool quit = false;
  g_keyInput.poll(platform::Key::RightAlt, &g_keyDebugGate);
  // Q must count as newly pressed, not held, to quit.
  if (g_keyDebugGate == kKeyHeld) {
    g_keyInput.poll(platform::Key::Q, &g_keyQ);
    quit = g_keyQ == kKeyPressed;
  }
  g_timers.tick(timer);
  // Running out of time resets the timer; leaving by Q alone keeps its count.
  if (g_timers.elapsed(timer, showMs)) {
    g_timers.reset(timer);
    return true;
  }
  return quit;
}

void drawEndingPicture(const SpriteSet& sprites, int frame, int pageSurface) {
  g_display.lockSurface(pageSurface);
  SpriteSet::drawRle(frame, 0, 0, kSpriteKeyed, sprites.image(kEndingPictureSlot), g_lockedPixels);
  g_display.unlockSurface(pageSurface);
}

void takeBoardPictureForEnding() {
  if (g_display.surface(kSurfaceBoardFrame) == nullptr) return;
  // A clean copy: the keyed one would leave the arena wherever the board's frame is black.
  g_display.clearSurface(kSurfaceSnapshot);
  BoardScene::takeSnapshot();
}

void composeBoardForEnding() {
  BoardScene& board = g_boardScene;
  if (board.assetsLoaded == 0 || g_display.surface(kSurfaceBoardFrame) == nullptr ||
      g_display.surface(kSurfaceBoardBackground) == nullptr) {
    return;
  }
  // The board's buttons run in its drawing: for this still picture they see no pointer and no
  // click, so that none is pressed, lit or heard.
  const int leftButton = g_keyLButton;
  const int mouseX = g_mouseX;
  const int mouseY = g_mouseY;
  g_keyLButton = kKeyIdle;
  g_mouseX = g_mouseY = -1;
  g_display.blitSurface(kSurfaceBoardBackground, kSurfaceBoardFrame);
  board.drawBoard(kSurfaceBoardFrame);
  board.drawInfoPanel(kSurfaceBoardFrame);
  board.drawCommandBar(kSurfaceBoardFrame);
  g_keyLButton = leftButton;
  g_mouseX = mouseX;
  g_mouseY = mouseY;
  takeBoardPictureForEnding();
}
