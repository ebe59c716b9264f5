// What the four command-bar menus share. Each draws over the board's last frame: the snapshot is
// copied into its page (surface 7) when it opens, its panel is drawn onto the page once, and
// every frame the page is copied into surface 8, where the values and buttons go; then the left
// button is polled (the buttons see the previous poll) and surface 8 is shown. The menus play
// the board's hover and click sounds and time their button presses on their own timer 1; a
// press showing on one button keeps the others from taking one, so that two actions never
// fall due in one frame.
#pragma once

#include <span>

#include "engine/Display.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"

class CommandBarMenu {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int redrawBackground = 1;  // the panel must be drawn onto the page again
  TimerSet timers;           // timer 1: the 250 ms press feedback
  SpriteSet sprites;         // slot 0 the panel, then the menu's button sheets
  ButtonFeedback feedback;   // hover and click latches, and the press showing

  // The board's call, every frame while the menu is open: (1, 4).
  void update(int entryArgument, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  virtual void layoutButtons() = 0;
  // The right button or Esc held closes the menu (the system menu has no closing key).
  virtual void handleInput();
  void draw();
  virtual void runPanel(int surface) = 0;

 protected:
  struct Look {
    std::span<const char* const> pictures;  // sprite slots 0.. in order; 0 is the panel
    int panelX;
    int panelY;
    bool zoom;  // shown through the zoom step (at full size), or copied straight
  };
  explicit CommandBarMenu(const Look& look) : look_(look) {}
  virtual ~CommandBarMenu() = default;
  CommandBarMenu(const CommandBarMenu&) = delete;
  CommandBarMenu& operator=(const CommandBarMenu&) = delete;

  // The menu's buttons, for release.
  virtual std::span<UiButton> buttonTable() = 0;
  // Before the input step of every frame (the lists are rebuilt here).
  virtual void prepareFrame() {}
  // After the left button's poll, on the unlocked surface 8 (the system menu's message).
  virtual void finishFrame() {}
  // At release: what one opening of the menu showed (the system menu's save message).
  virtual void forgetShowing() {}

 private:
  Look look_;
};

namespace menupanel {

// Where a button sits and its normal, hover and pressed frames.
struct ButtonPlace {
  int x;
  int y;
  int width;
  int height;
  int normal;
  int hover;
  int pressed;
};
// The button laid out there, idle.
void placeButton(UiButton& b, const ButtonPlace& place);

constexpr int kPage = kSurfacePage;    // the board's frame with the panel on it
constexpr int kFrame = kSurfaceFrame;  // the page with this frame's values and buttons
constexpr int kPressTimer = 1;

// The board's click sound, while sound is on.
void playClick();
// A button table of a menu (or of item use): drawn on the surface with frames of image, the
// board's hover and click sounds, the press feedback on the scene's timer 1.
ButtonRun buttonRun(const SpriteFile* image, TimerSet& timers, int surface = kFrame);
// White text with the font's shadow, into the locked surface 8. Game texts are printed as data.
void printNumber(int x, int y, const char* format, int value);
void printText(int x, int y, const char* big5);

}  // namespace menupanel
