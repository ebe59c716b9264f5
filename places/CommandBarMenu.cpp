/*
 * Each update call runs one frame of an open menu: it builds what is not there yet, lets the
 * derived class prepare, reads the closing keys, then composes and shows the picture. The two
 * ready flags carry over between frames, so clearing one makes the next update rebuild that part.
 * Closing here only resets the board's openMenu; surfaces and sprites stay until they are
 * released.
 */
#include "places/CommandBarMenu.h"

#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"

void CommandBarMenu::update(int, int returnId) {
  returnSceneId = returnId;
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets();
  prepareFrame();
  handleInput();
  draw();
}

void CommandBarMenu::createSurfaces() {
  g_display.prepareSurface(menupanel::kPage);
  g_display.prepareSurface(menupanel::kFrame);
  g_display.blitSurface(kSurfaceSnapshot, menupanel::kPage);
  surfacesReady = 1;
  leaving = 0;
}

void CommandBarMenu::releaseSurfaces() {
  g_display.releaseSurface(menupanel::kPage);
  g_display.releaseSurface(menupanel::kFrame);
  // The next opening copies a new snapshot over the page, which wipes the panel; without this flag
  // the menu would reopen without it.
  redrawBackground = 1;
  surfacesReady = 0;
}

void CommandBarMenu::loadAssets() {
  // The index in the picture list is the sprite slot, so three pictures fill slots 0 to 2;
  // freeAssets walks the same list.
  for (size_t slot = 0; slot < look_.pictures.size(); ++slot) {
    sprites.load(static_cast<int>(slot), look_.pictures[slot]);
  }
  layoutButtons();
  feedback.reset();
  assetsLoaded = 1;
}

void CommandBarMenu::freeAssets() {
  for (size_t slot = 0; slot < look_.pictures.size(); ++slot) {
    sprites.unload(static_cast<int>(slot));
  }
  assetsLoaded = 0;
}

void CommandBarMenu::release() {
  releaseScene(*this);
  // A press still showing when the menu closed is forgotten with it.
  for (UiButton& b : buttonTable()) b.pressState = ButtonPressState::kIdle;
  feedback.reset();
  forgetShowing();
}

void CommandBarMenu::handleInput() {
  // Both keys are polled before either is tested, so neither state goes stale.
  g_keyInput.poll(platform::Key::MouseRight, &g_keyRButton);
  g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
  // Held, not just pressed: a tap that is never read as held does not close the menu.
  if (g_keyRButton != kKeyHeld && g_keyEscape != kKeyHeld) return;
  // The current update still goes on to draw, so the menu is composed once more after this.
  g_boardScene.openMenu = kBoardMenuNone;
  menupanel::playClick();
}

void CommandBarMenu::draw() {
  if (redrawBackground) {
    g_display.lockSurface(menupanel::kPage);
    SpriteSet::draw(1, look_.panelX, look_.panelY, kSpriteKeyed, sprites.image(0), g_lockedPixels);
    g_display.unlockSurface(menupanel::kPage);
    redrawBackground = 0;
  }
  // Overwriting the frame with the page erases the last frame's values and button pictures.
  g_display.blitSurface(menupanel::kPage, menupanel::kFrame);
  runPanel(menupanel::kFrame);
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  finishFrame();
  if (look_.zoom) {
    // The board's zoom is complete: at full size.
    g_screenZoom.zoomInStep(0, 0, g_screenWidth, g_screenHeight, menupanel::kFrame);
  } else {
    g_display.blitToBackBuffer(menupanel::kFrame);
  }
}

namespace menupanel {

void playClick() { playSound(kSoundClick, settings::soundOn()); }

void placeButton(UiButton& b, const ButtonPlace& place) {
  // Clears fields the place does not set, so laying out again also drops a press in progress.
  b = UiButton{};
  b.x = place.x;
  b.y = place.y;
  b.width = place.width;
  b.height = place.height;
  b.normalFrame = place.normal;
  b.hoverFrame = place.hover;
  b.pressedFrame = place.pressed;
}

// The run keeps pointers to the image and timers, so both must outlive it.
ButtonRun buttonRun(const SpriteFile* image, TimerSet& timers, int surface) {
  ButtonRun run;
  run.image = image;
  run.surface = surface;
  run.soundOn = settings::soundOn();
  run.hoverSound = kSoundHover;
  run.clickSound = kSoundClick;
  run.timers = &timers;
  run.timer = kPressTimer;
  return run;
}

// The format must take exactly one int: "%3d" with 7 prints two spaces and a 7.
void printNumber(int x, int y, const char* format, int value) {
  g_font.printLocked(x, y, 255, 255, 255, 1, kFrame, format, value);
}

void printText(int x, int y, const char* big5) {
  g_font.printLocked(x, y, 255, 255, 255, 1, kFrame, "%s", big5);
}

}  // namespace menupanel
