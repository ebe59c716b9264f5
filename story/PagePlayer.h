// The page player: how a conversation's pages are shown and turned. Every conversation (the
// opening, the story chapters, random talk, the exam introductions) is a list of pages played
// the same way: steps 1 to N show the pages, one left click turns one page, and step N+1, the
// end step, shows the continue icon alone. The player draws into the surface its scene locked.
#pragma once

#include <span>
#include <string>

#include "data/StoryChapters.h"

class SpriteFile;

// The continue icon's and the portrait's animation of one player of conversations. Kept from
// one conversation to the next.
struct PageAnimation {
  int iconFrame = 1;      // 1-4
  int portraitFrame = 1;  // 1-2

  // Ticks the shared timers 4 and 6: the icon steps after more than 100 ms, the portrait after
  // more than 1000 ms.
  void advance();
};

// The pictures a conversation is drawn with: the scene's sprite slots.
struct PagePictures {
  const SpriteFile* continueIcon = nullptr;
  const SpriteFile* leftBox = nullptr;   // "Data\07-001\010.Zn"
  const SpriteFile* rightBox = nullptr;  // "Data\07-001\011.Zn"
  const SpriteFile* leftPortrait = nullptr;
  const SpriteFile* rightPortrait = nullptr;
  int rightSpeaker = 0;  // whom rightPortrait shows
  // A third speaker who speaks from the right (the principal in the opening).
  const SpriteFile* guestPortrait = nullptr;

  // The portrait a page shows: its side's, or the guest's for another right speaker.
  const SpriteFile* portraitFor(const ConversationPage& page) const;
};

// Where a page's parts go on the screen (top-left corners).
constexpr int kPageBoxX = 0;
constexpr int kPageBoxY = 296;
constexpr int kLeftPortraitX = 0;
constexpr int kLeftPortraitY = 321;
constexpr int kRightPortraitX = 500;
constexpr int kRightPortraitY = 320;
constexpr int kPageTextX = 158;
constexpr int kSpeakerLineY = 379;
constexpr int kPageLineSpacing = 20;
constexpr int kContinueIconX = 455;
constexpr int kContinueIconY = 430;
// A page's rows: the speaker line (unless it is a continuation page), then its text lines.
constexpr int kAllPageRows = 4;

// The speaker line of a character 1-20 (Big5), or an empty string.
const char* speakerLine(int character);
// "Data\07-001\NN-001.Zn", the portrait of a character.
std::string portraitPath(int character);

class PagePlayer {
 public:
  // One frame of a conversation at step (1-based; any step past the last page is the end
  // step) into the locked surface: the page, if there is one, then the continue icon. A click
  // turns the page at once (step + 1, the click sound from soundSlot when sound is on). Returns
  // true on the end step.
  static bool playStep(int& step, std::span<const ConversationPage> pages,
                       const PagePictures& pictures, const PageAnimation& animation, bool clicked,
                       int soundSlot);
  // One page: its box, its speaker's portrait, its first `rows` rows.
  static void drawPage(const ConversationPage& page, const PagePictures& pictures,
                       int portraitFrame, int rows = kAllPageRows);
  static void drawContinueIcon(const PagePictures& pictures, int iconFrame);
};
