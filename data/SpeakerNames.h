// The speaker line of each character, by CharacterId 1-20: a two-character name and a
// full-width colon. Conversation pages and exam introductions print it above the speech; the
// data kit writes the names on the demo's portraits.
#pragma once

#include "data/Texts.h"

constexpr int kSpeakerNameCount = 21;  // index 0 is empty
extern const GameText kSpeakerNames[kSpeakerNameCount];

// The line of a character 1-20; an empty text for any other id.
const GameText& speakerName(int character);

namespace speakernames {
template <class F>
void forEachText(F f) {
  for (int c = 1; c < kSpeakerNameCount; ++c) f(kSpeakerNames[c]);
}
}  // namespace speakernames
