/*
 * Turns a snapshot of the game state into the conversation a meeting plays. conversationInputsNow
 * copies the globals into plain values, and chooseConversation decides from that copy and the
 * chapter table alone, so equal inputs give equal answers. The progress entry read here must be
 * the one the scene raises when a chapter ends, which is why both go through storyProgressEntry.
 */
#include "story/ConversationChoice.h"

#include "data/SpeakerNames.h"
#include "data/StoryChapters.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"

namespace {

ConversationKind randomTalk(const ConversationInputs& in) {
  return in.leftWeaponKind == in.rightWeaponKind ? kSameWeaponKind : kRivals;
}

// Either condition is enough. A minLevel of 0 switches the level test off; without that check any
// level would pass it. With minRound 10 and minLevel 5, round 3 at level 5 is due.
bool due(const ChapterDue& d, const ConversationInputs& in) {
  return in.round >= d.minRound || (d.minLevel > 0 && in.heroLevel >= d.minLevel);
}

}  // namespace

bool isSpeaker(int character) { return character >= 1 && character < kSpeakerNameCount; }

int storyProgressEntry(int partner) {
  switch (partner) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return 0;
  }
}

int storyPartnerOf(int kind) {
  switch (kind) {
    case kStoryWithCharacter1: return 1;
    case kStoryWithCharacter2: return 2;
    case kStoryWithCharacter4: return 4;
    default: return 0;
  }
}

const StoryChapter* findStoryChapter(int term, int partner, int chapter) {
  // Bound by reference because the result points at the table's own entry; a copy would be gone on
  // return.
  for (const StoryChapter& c : kStoryChapters) {
    if (c.term == term && c.partner == partner && c.chapter == chapter) return &c;
  }
  return nullptr;
}

ConversationChoice chooseConversation(const ConversationInputs& in) {
  if (!isSpeaker(in.left) || !isSpeaker(in.right)) return {};
  // Free mode has no chapters.
  if (in.gameMode != kStoryMode) return {randomTalk(in), 0};
  // Only the hero on the left with one of the three partners on the right is a story pair; a
  // chapter that is not due, or past the term's last, gives the pair's rivals' exchange whatever
  // their styles.
  if (in.left == CharacterId::kStoryHero && storyProgressEntry(in.right) != 0) {
    const StoryChapter* c = findStoryChapter(in.term, in.right, in.progress);
    if (c != nullptr && due(c->due, in)) {
      const ConversationKind kind = in.right == 1   ? kStoryWithCharacter1
                                    : in.right == 2 ? kStoryWithCharacter2
                                                    : kStoryWithCharacter4;
      return {kind, in.progress};
    }
    return {kRivals, 0};
  }
  return {randomTalk(in), 0};
}

ConversationInputs conversationInputsNow() {
  ConversationInputs in;
  in.gameMode = g_titleScene.gameMode;
  in.term = g_titleScene.term;
  in.left = g_encounterLeft;
  in.right = g_encounterRight;
  in.round = g_roundCounter;
  in.heroLevel = ManData[CharacterId::kStoryHero].level;
  const int entry = storyProgressEntry(in.right);
  in.progress = entry != 0 ? g_storyProgress[entry] : 0;
  // A character out of range must not index ManData. Its kind stays 0, which does no harm:
  // chooseConversation turns such a pair away before it compares kinds.
  if (isSpeaker(in.left)) in.leftWeaponKind = ManData[in.left].weaponKind;
  if (isSpeaker(in.right)) in.rightWeaponKind = ManData[in.right].weaponKind;
  return in;
}
