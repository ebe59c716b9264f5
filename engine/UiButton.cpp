#include "engine/UiButton.h"

#include <algorithm>
#include <cassert>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FrameShortcuts.h"
#include "engine/KeyInput.h"
#include "engine/PreparedFrame.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

namespace {

void lockTarget(int surface) {
  if (surface == kButtonsOnBackBuffer) {
    g_display.lockBackBuffer();
  } else {
    g_display.lockSurface(surface);
  }
}

void unlockTarget(int surface) {
  if (surface == kButtonsOnBackBuffer) {
    g_display.unlockBackBuffer();
  } else {
    g_display.unlockSurface(surface);
  }
}

void drawFrame(const ButtonRun& run, int frame, const UiButton& b) {
  // Without locked pixels only the painting is skipped; the press states in drawButtons still
  // advance.
  if (g_lockedPixels == nullptr) return;
  SpriteSet::draw(frame, b.x, b.y, kSpriteKeyed, run.image, g_lockedPixels);
}

// Whether the frame over, drawn keyed at the button, writes every pixel the frame under wrote
// there before it: with the frame's shortcuts on, under is then left out.
bool hides(const ButtonRun& run, int over, int under) {
  if (!g_frameShortcuts || run.image == nullptr) return false;
  const SpriteFrameInfo* o = SpriteSet::frameInfo(run.image, over);
  const SpriteFrameInfo* u = SpriteSet::frameInfo(run.image, under);
  if (o == nullptr || u == nullptr || o->width < u->width || o->height < u->height) return false;
  const int index = std::clamp(over, 1, run.image->frameCount()) - 1;
  const PreparedFrame* p = run.image->prepared(
      index, PrepareKey{PrepareKey::Coding::kRaw, PrepareKey::Skip::kIndex255, false,
                        g_display.pixelFormat});
  return p != nullptr && p->coversEveryPixel();
}

// The frame a button shows over its base pressed frame this frame, or 0 for none.
int frameOver(const UiButton& b) {
  switch (b.pressState) {
    case ButtonPressState::kPressed:
      return b.pressedFrame;
    case ButtonPressState::kShowingPressed:
      return 0;
    default:
      return b.hovered != 0 ? b.hoverFrame : b.normalFrame;
  }
}

// Whether a press of b may start: no other button of the scene is showing its press.
bool pressFree(const ButtonFeedback& feedback, const UiButton& b) {
  // An idle button left in pressing does not block the others, so laying the table out again in
  // mid-press cannot lock them out.
  return feedback.pressing == nullptr || feedback.pressing == &b ||
         feedback.pressing->pressState == ButtonPressState::kIdle;
}

// Every run of a table starts here: a new frame moves the run ticks on, and a press whose
// button was not run in the scene's frame before this one is over.
void beginRun(ButtonFeedback& feedback) {
  if (feedback.runTick != g_frameTick) {
    feedback.previousRunTick = feedback.runTick;
    feedback.runTick = g_frameTick;
  }
  const UiButton* p = feedback.pressing;
  // A press just taken (kPressed, also one a scene sets for a computer player) is fresh.
  if (p == nullptr || p->pressState != ButtonPressState::kShowingPressed) return;
  if (feedback.pressingRunTick != feedback.runTick &&
      feedback.pressingRunTick != feedback.previousRunTick) {
    feedback.dropPress();
  }
}

}  // namespace

void ButtonFeedback::dropPress() {
  if (pressing != nullptr) pressing->pressState = ButtonPressState::kIdle;
  pressing = nullptr;
  clickPlayed = 0;
}

void endPresses(UiButton* buttons, int count, ButtonFeedback& feedback) {
  for (int i = 0; i < count; ++i) {
    if (feedback.pressing == &buttons[i]) feedback.dropPress();
    buttons[i].pressState = ButtonPressState::kIdle;
  }
}

void layOutButtons(UiButton* buttons, const ButtonPlace* places, int count) {
  for (int i = 0; i < count; ++i) {
    const ButtonPlace& p = places[i];
    UiButton& b = buttons[i];
    b = UiButton{};
    b.x = p.x;
    b.y = p.y;
    b.width = p.width;
    b.height = p.height;
    b.normalFrame = p.normalFrame;
    b.hoverFrame = p.hoverFrame;
    b.pressedFrame = p.pressedFrame;
  }
}

bool buttonContains(const UiButton& b, int x, int y) {
  // With x = 10 and width = 5, columns 11 to 14 hit, while 10 and 15 miss.
  return b.x < x && x < b.x + b.width && b.y < y && y < b.y + b.height;
}

void updateButtonHover(UiButton* buttons, int count, ButtonFeedback& feedback,
                       const ButtonRun& run) {
  beginRun(feedback);
  for (int i = 0; i < count; ++i) {
    UiButton& b = buttons[i];
    b.hovered = buttonContains(b, g_mouseX, g_mouseY) ? 1 : 0;
    if (b.hovered == 0) continue;
    if (run.acceptPress != 0 && g_keyLButton == kKeyPressed && pressFree(feedback, b)) {
      // Also while this button already shows a press: the delay starts again.
      b.pressState = ButtonPressState::kPressed;
      feedback.pressing = &b;
      feedback.pressingRunTick = g_frameTick;
    }
    // The hover sound plays when the mouse rests on a button other than the one it played for
    // last: one frame after coming straight from another button, never on coming back to the
    // same one.
    if (feedback.hoverPlayed == 0) {
      feedback.hoverLast = &b;
      feedback.hoverPlayed = 1;
      if (run.hoverSound >= 0) playSound(run.hoverSound, run.soundOn);
    }
    if (feedback.hoverLast != &b) feedback.hoverPlayed = 0;
  }
}

int drawButtons(UiButton* buttons, int count, ButtonFeedback& feedback, const ButtonRun& run) {
  int acting = -1;
  beginRun(feedback);
  for (int i = 0; i < count; ++i) {
    if (feedback.pressing == &buttons[i]) feedback.pressingRunTick = g_frameTick;
  }
  lockTarget(run.surface);
  for (int i = 0; i < count; ++i) {
    const UiButton& b = buttons[i];
    const int over = frameOver(b);
    if (over == 0 || !hides(run, over, b.pressedFrame)) drawFrame(run, b.pressedFrame, b);
  }
  for (int i = 0; i < count; ++i) {
    UiButton& b = buttons[i];
    switch (b.pressState) {
      case ButtonPressState::kPressed:
        if (run.timers != nullptr) run.timers->start[run.timer] = static_cast<int>(g_frameTick);
        drawFrame(run, b.pressedFrame, b);
        b.pressState = ButtonPressState::kShowingPressed;
        break;
      case ButtonPressState::kShowingPressed: {
        if (feedback.clickPlayed == 0) {
          if (run.clickSound >= 0) playSound(run.clickSound, run.soundOn);
          feedback.clickPlayed = 1;
        }
        assert(run.timers != nullptr && "a button table runs without its press timer");
        if (run.timers == nullptr) break;
        run.timers->latest[run.timer] = static_cast<int>(g_frameTick);
        const int32_t shown = tickDifference(static_cast<uint32_t>(run.timers->latest[run.timer]),
                                             static_cast<uint32_t>(run.timers->start[run.timer]));
        if (shown > run.delayMs) {
          feedback.clickPlayed = 0;
          b.pressState = ButtonPressState::kIdle;
          if (feedback.pressing == &b) feedback.pressing = nullptr;
          acting = i;
        }
        // Nothing more is drawn: the base pressed frame stays.
        break;
      }
      default:
        drawFrame(run, b.hovered != 0 ? b.hoverFrame : b.normalFrame, b);
        break;
    }
  }
  unlockTarget(run.surface);
  return acting;
}

int runButtons(UiButton* buttons, int count, ButtonFeedback& feedback, const ButtonRun& run) {
  // Hovering goes first so that a press taken now is drawn and timed in this same frame.
  updateButtonHover(buttons, count, feedback, run);
  return drawButtons(buttons, count, feedback, run);
}
