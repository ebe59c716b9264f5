/*
 * Keeps a menu in two layers: composeFrame refills the frame from the page, wiping the previous
 * values and buttons, so new ones must be drawn after it.
 */
#include "places/MenuPanel.h"

#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteSet.h"
#include "game/BoardScene.h"

namespace menupanel {

void createSurfaces() {
  g_display.prepareSurface(kPage);
  g_display.prepareSurface(kFrame);
  // Leaves the page without a panel, so the caller's redraw flag must be set for the next
  // composeFrame.
  g_display.blitSurface(kSurfaceSnapshot, kPage);
}

void releaseSurfaces() {
  g_display.releaseSurface(kPage);
  g_display.releaseSurface(kFrame);
}

void playClick() { playSound(kSoundClick, settings::soundOn()); }

bool closeOnHeldKeys() {
  g_keyInput.poll(platform::Key::MouseRight, &g_keyRButton);
  g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
  // Both keys are polled before this test, so neither state goes stale when the other closes the
  // menu.
  if (g_keyRButton != kKeyHeld && g_keyEscape != kKeyHeld) return false;
  g_boardScene.openMenu = kBoardMenuNone;
  playClick();
  return true;
}

void composeFrame(int& redraw, const SpriteFile* panel, int x, int y) {
  if (redraw) {
    g_display.lockSurface(kPage);
    SpriteSet::draw(1, x, y, kSpriteKeyed, panel, g_lockedPixels);
    g_display.unlockSurface(kPage);
    redraw = 0;
  }
  g_display.blitSurface(kPage, kFrame);
}

void pollLeftButton() { g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton); }

ButtonRun buttonRun(const SpriteFile* image, TimerSet& timers) {
  ButtonRun run;
  run.image = image;
  run.surface = kFrame;
  run.soundOn = settings::soundOn();
  run.hoverSound = kSoundHover;
  run.clickSound = kSoundClick;
  // Only the address is kept: the timers must outlive the run.
  run.timers = &timers;
  run.timer = kPressTimer;
  return run;
}

void printNumber(int x, int y, const char* format, int value) {
  g_font.printLocked(x, y, 255, 255, 255, 1, kFrame, format, value);
}

void printText(int x, int y, const char* big5) {
  // As an argument, a text containing a percent sign is not parsed as a format.
  g_font.printLocked(x, y, 255, 255, 255, 1, kFrame, "%s", big5);
}

}  // namespace menupanel
