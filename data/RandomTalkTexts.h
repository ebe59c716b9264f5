// The lines of random talk: the rivals' exchange (a taunt by the right speaker, a reply by the
// left) and the same-school exchange (an encouragement and its reply). Each entry is one or two
// lines of the text box; the second, when there is one, is printed below the first.
#pragma once

#include "data/Texts.h"

struct TalkEntry {
  GameText line1;
  GameText line2 = {};  // empty for one-line entries
};

constexpr int kRivalTauntCount = 10;
constexpr int kEncouragementCount = 11;

extern const TalkEntry kRivalTaunts[kRivalTauntCount];
// The replies in the hero's own exchanges with characters 1, 2 and 4.
extern const TalkEntry kRivalReplies[kRivalTauntCount];
// Reply 3 of the general rivals' exchange, which says "disappoint" where the hero says "hurt";
// its other replies are those above.
constexpr int kGeneralRivalReplyIndex = 3;
extern const TalkEntry kGeneralRivalReply3;
extern const TalkEntry kEncouragements[kEncouragementCount];
extern const TalkEntry kEncouragementReplies[kEncouragementCount];

namespace randomtalktexts {
template <class F>
void forEachText(F f) {
  auto entry = [&](const TalkEntry& e) {
    f(e.line1);
    if (!e.line2.empty()) f(e.line2);
  };
  for (const TalkEntry& e : kRivalTaunts) entry(e);
  for (const TalkEntry& e : kRivalReplies) entry(e);
  entry(kGeneralRivalReply3);
  for (const TalkEntry& e : kEncouragements) entry(e);
  for (const TalkEntry& e : kEncouragementReplies) entry(e);
}
}  // namespace randomtalktexts
