// Image buttons: a rectangle of the screen drawn with one of three frames of a sprite file.
// A press shows the pressed frame and plays the click; the action comes on the first frame more
// than 250 ms after the press. Every scene runs its button tables through runButtons, with its
// own conditions for taking a press.
#pragma once

#include <cstdint>

class SpriteFile;
class TimerSet;

namespace ButtonPressState {
enum : int {
  kIdle = 0,
  kPressed = 1,         // a press was taken this frame
  kShowingPressed = 2,  // the pressed frame shows until the delay has passed
};
}

constexpr int kButtonActionDelayMs = 250;

struct UiButton {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int normalFrame = 0;
  int hovered = 0;
  int hoverFrame = 0;
  int pressState = ButtonPressState::kIdle;
  int pressedFrame = 0;
  int latched = 0;  // the selected radio button of an options page
};

// What all the buttons of one scene share: the button the hover sound played for last and
// whether it played, whether the click played, and the button whose press is showing. While
// one button shows its press the scene's other buttons take no press (a second button pressed
// in those 250 ms would act in the same frame); the same button may take its press again.
//
// A press lasts only as long as its button is run: when the scene runs its buttons in a frame
// and the pressed button was not run in the frame before (its list closed, its page turned,
// its panel left the screen), the press is over, without its action, and the other buttons are
// free again. The frames are told apart by their tick.
struct ButtonFeedback {
  const UiButton* hoverLast = nullptr;
  int hoverPlayed = 0;
  int clickPlayed = 0;
  UiButton* pressing = nullptr;
  uint32_t runTick = 0;          // the frame in which the scene last ran its buttons
  uint32_t previousRunTick = 0;  // the one before it
  uint32_t pressingRunTick = 0;  // the last frame in which the pressed button was run

  void reset() { *this = ButtonFeedback{}; }
  // The press showing, if any, ends without acting; the hover memory stays, so that a button
  // under a resting pointer does not sound again.
  void dropPress();
};

// A button's rectangle and frames, as a scene's layout table gives them.
struct ButtonPlace {
  int x, y, width, height;
  int normalFrame, hoverFrame, pressedFrame;
};
// Lays out count buttons from the table, each idle and not hovered.
void layOutButtons(UiButton* buttons, const ButtonPlace* places, int count);

// Draw the buttons on the back buffer instead of a numbered surface.
constexpr int kButtonsOnBackBuffer = -1;

// How one scene runs one table of buttons this frame.
struct ButtonRun {
  const SpriteFile* image = nullptr;  // the file that holds the buttons' frames
  int surface = kButtonsOnBackBuffer;
  int acceptPress = 1;  // the scene's own conditions for taking a press
  int soundOn = 0;
  int hoverSound = -1;  // g_soundSlots entries, -1 for none
  int clickSound = -1;
  TimerSet* timers = nullptr;  // the press timing uses start and latest of this timer
  int timer = 1;
  int delayMs = kButtonActionDelayMs;
};

// Hover test, press and hover sound of every button (the left button was polled before, in the
// scene's input step).
void updateButtonHover(UiButton* buttons, int count, ButtonFeedback& feedback, const ButtonRun& run);
// Draws the buttons (every pressed frame as the base, then each by its state) and runs the press
// timing. Returns the index of the button whose action is due this frame, or -1.
int drawButtons(UiButton* buttons, int count, ButtonFeedback& feedback, const ButtonRun& run);
// Both, in that order: the whole frame of a button table.
int runButtons(UiButton* buttons, int count, ButtonFeedback& feedback, const ButtonRun& run);

// Ends the presses of these buttons without their actions (a scene that stops showing them).
void endPresses(UiButton* buttons, int count, ButtonFeedback& feedback);

// The hover test alone: strictly inside, so the edge pixels do not count.
bool buttonContains(const UiButton& b, int x, int y);
