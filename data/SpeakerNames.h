// The speaker line of every character who can speak in a conversation: a two-character name and
// a full-width colon, by CharacterId 1-20. Entry 0 (no character) is empty.
#pragma once

#include "data/Texts.h"

constexpr int kFirstSpeaker = 1;
constexpr int kLastSpeaker = 20;

extern const GameText kSpeakerNames[kLastSpeaker + 1];

namespace speakernames {
template <class F>
void forEachText(F f) {
  for (int id = kFirstSpeaker; id <= kLastSpeaker; ++id) f(kSpeakerNames[id]);
}
}  // namespace speakernames
