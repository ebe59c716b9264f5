// What the four command-bar menus share. Each draws over the board's last frame: the snapshot is
// copied into its page (surface 7) when it opens, its panel is drawn onto the page once, and
// every frame the page is copied into surface 8, where the values and buttons go. The menus
// play the board's hover and click sounds and time their button presses on their own timer 1.
#pragma once

#include "engine/Display.h"
#include "engine/UiButton.h"

class SpriteFile;
class TimerSet;

namespace menupanel {

constexpr int kPage = kSurfacePage;    // the board's frame with the panel on it
constexpr int kFrame = kSurfaceFrame;  // the page with this frame's values and buttons
constexpr int kPressTimer = 1;

// Surfaces 7 and 8, with the snapshot copied into 7.
void createSurfaces();
void releaseSurfaces();

// The closing keys of the status, item and equipment menus: the right button and Esc are
// polled, and either of them held (a tap that is never read as held does not count) closes the
// menu with the board's click. True when it closed.
bool closeOnHeldKeys();
// The board's click sound, while sound is on.
void playClick();

// Draws the panel (frame 1) at (x, y) onto the page when redraw is set and clears it; then
// copies the page into surface 8.
void composeFrame(int& redraw, const SpriteFile* panel, int x, int y);
// The left button's poll of the frame, after the panel ran: the buttons see the previous poll.
void pollLeftButton();

// A button table of a menu: drawn on surface 8 with frames of image, the board's hover and
// click sounds, the press feedback on the menu's timer 1.
ButtonRun buttonRun(const SpriteFile* image, TimerSet& timers);

// White text with the font's shadow, into the locked surface 8. Game texts are printed as data.
void printNumber(int x, int y, const char* format, int value);
void printText(int x, int y, const char* big5);

}  // namespace menupanel
