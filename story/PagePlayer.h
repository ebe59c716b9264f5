// The page player: how a conversation's pages are shown and turned. Every conversation (the
// opening, the story chapters, random talk, the exam introductions) is a list of pages played
// the same way: steps 1 to N show the pages, one left click turns one page, and step N+1, the
// end step, shows the continue icon alone. The pages are drawn with the board-notice layout
// (game/BoardNotice.h) from the pictures the scene loaded into the layout's slots.
#pragma once

#include <span>

#include "data/StoryChapters.h"
#include "game/BoardNotice.h"

class SpriteSet;

// The continue icon's and the portrait's animation of one player of conversations. Kept from
// one conversation to the next.
struct PageAnimation {
  int iconFrame = 1;      // 1-4
  int portraitFrame = 1;  // 1-2

  // Ticks the shared timers 4 and 6: the icon steps after more than 100 ms, the portrait after
  // more than 1000 ms.
  void advance();
};

// Whose portraits the scene loaded: the layout's slot of each side, plus the slot of a third
// speaker who speaks from the right (the principal in the opening).
struct PageCast {
  int rightSpeaker = 0;  // whom the right side's slot shows
  int guestSlot = 0;     // 0: no third speaker
};

// The layout's side of a page.
inline int noticeSide(PageSide side) { return side == kLeftSpeaker ? kNoticeLeft : kNoticeRight; }

class PagePlayer {
 public:
  // One frame of a conversation at step (1-based; any step past the last page is the end
  // step) into the surface: the page, if there is one, and the continue icon. A click turns the
  // page at once (step + 1, and the click sound from soundSlot when sound is on). Returns true on
  // the end step.
  static bool playStep(int& step, std::span<const ConversationPage> pages,
                       const SpriteSet& sprites, int surface, const PageCast& cast,
                       const PageAnimation& animation, bool clicked, int soundSlot);
  // A page as the layout draws it: the speaker's box and portrait, the speaker line (not on a
  // continuation page) and the text lines, the first `rows` of these rows, and the icon.
  static BoardNotice noticeOf(const ConversationPage& page, const PageCast& cast,
                              int portraitFrame, int iconFrame, int rows = kNoticeRowCount);
  // The end step's picture: the continue icon alone.
  static void drawContinueIcon(const SpriteSet& sprites, int surface, int iconFrame);
  // The pictures of a conversation of `left` with `right`, into the layout's slots: the
  // continue icon, then each side's portrait and text box, left first.
  static void loadPictures(SpriteSet& sprites, int left, int right);
  static void unloadPictures(SpriteSet& sprites);
};
