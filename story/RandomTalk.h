// Random talk: the two-page exchanges of meetings that play no story chapter. The rivals'
// exchange has a taunt by the right speaker and a reply by the left; the same-school exchange an
// encouragement and a reply. The lines are drawn when the exchange first shows, each of the five
// exchanges on its own, and drawn anew for its next conversation.
#pragma once

#include <array>

#include "data/StoryChapters.h"

// The five exchanges, each with its own pick of lines.
enum RandomTalkExchange : int {
  kRivalsWithCharacter1 = 0,  // the hero's own rivals' exchanges with the three partners
  kRivalsWithCharacter2 = 1,
  kRivalsWithCharacter4 = 2,
  kRivalsGeneral = 3,  // any other pair
  kSameSchool = 4,
  kRandomTalkExchangeCount = 5,
};

// The lines of one exchange's running conversation: entries counted from 1.
struct RandomTalkPick {
  int picked = 0;
  int openerIndex = 0;
  int replyIndex = 0;
};

class RandomTalk {
 public:
  RandomTalkPick picks[kRandomTalkExchangeCount];

  // The exchange a conversation kind plays for the speakers left and right, or -1 when the
  // kind is not random talk.
  static int exchangeFor(int kind, int left, int right);
  // The exchange's two pages (the right speaker's line, then the left speaker's reply). Draws
  // the pair of lines first when the exchange has none.
  std::array<ConversationPage, 2> pages(int exchange, int left, int right);
  // The conversation is over: the next one of this exchange draws new lines.
  void finish(int exchange);
};
