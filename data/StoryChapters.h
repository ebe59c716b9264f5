// The written conversations: the opening of a story game and the 26 chapters of the hero with
// the other three players. A conversation is a list of pages; each page is spoken by one of the
// two speakers and holds one to three lines of the text box. The code only plays them.
//
// The structure of every chapter is fixed (who speaks each page, which pages go on with the
// speech before them): it is written down with each chapter as its speaker pattern, and the
// pages follow it.
#pragma once

#include <cstdint>
#include <span>

#include "data/Texts.h"

// The side of the text box a page is spoken from: the left speaker (box 010, the portrait at
// the left) or the right speaker (box 011, the portrait at the right).
enum PageSide : uint8_t {
  kLeftSpeaker = 0,
  kRightSpeaker = 1,
};

constexpr int kPageLineCount = 3;
// A stored line is printed as it stands, without wrapping: at most 18 full-width characters.
constexpr int kPageLineMaxBytes = 36;

struct ConversationPage {
  PageSide side;
  uint8_t speaker;    // CharacterId 1-20: the portrait and the speaker line
  bool continuation;  // goes on with the page before: same side and portrait, no speaker line
  GameText lines[kPageLineCount];  // one to three lines; the unused ones empty
};

// When a chapter comes due: the round counter has reached minRound, or the hero's level has
// reached minLevel (0: no level alternative).
struct ChapterDue {
  int minRound;
  int minLevel;
};

struct StoryChapter {
  int term;     // 1-3
  int partner;  // the right speaker: character 1, 2 or 4
  int chapter;  // counted from 1 within the term and partner
  ChapterDue due;
  // One letter a page: A the hero (left), B the partner (right); a plus sign after a letter
  // marks a continuation page.
  const char* speakers;
  std::span<const ConversationPage> pages;
};

constexpr int kStoryChapterCount = 26;
extern const StoryChapter kStoryChapters[kStoryChapterCount];

// The opening: the hero (3) on the left, character 1 on the right, and the principal (15), who
// speaks from the right on the last four pages.
constexpr int kOpeningLeftSpeaker = 3;
constexpr int kOpeningRightSpeaker = 1;
constexpr int kOpeningPrincipal = 15;
// P the principal.
extern const char* const kOpeningSpeakers;
extern const std::span<const ConversationPage> kOpeningPages;

namespace storychapters {
// Every written line of the pages.
template <class F>
void forEachLine(std::span<const ConversationPage> pages, F f) {
  for (const ConversationPage& p : pages) {
    for (const GameText& line : p.lines) {
      if (!line.empty()) f(line);
    }
  }
}

template <class F>
void forEachText(F f) {
  forEachLine(kOpeningPages, f);
  for (const StoryChapter& c : kStoryChapters) forEachLine(c.pages, f);
}
}  // namespace storychapters
