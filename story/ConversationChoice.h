// Which conversation a meeting plays: the next story chapter of the hero with one of the other
// three players, a rivals' exchange or a same-school exchange. Chosen once, when the
// conversation overlay loads, from the game mode, the term, the two speakers, the story progress
// with the partner, the round counter, the hero's level and the two fighting styles.
#pragma once

#include <cstdint>

struct StoryChapter;

// g_conversationKind.
enum ConversationKind : int32_t {
  kNoConversation = 0,  // nothing chosen yet, or speakers the game has no portraits for
  kStoryWithCharacter1 = 1,
  kStoryWithCharacter2 = 2,
  kStoryWithCharacter4 = 3,
  kRivals = 4,          // a taunt by the right speaker, a reply by the left
  kSameWeaponKind = 5,  // an encouragement by the right speaker, a reply by the left
};

// What the choice reads.
struct ConversationInputs {
  int gameMode = 0;  // GameMode
  int term = 0;
  int left = 0;   // g_encounterLeft
  int right = 0;  // g_encounterRight
  int round = 0;  // g_roundCounter
  int heroLevel = 0;
  int progress = 0;  // the right speaker's entry of g_storyProgress (0 when not a partner)
  int leftWeaponKind = 0;
  int rightWeaponKind = 0;
};

struct ConversationChoice {
  ConversationKind kind = kNoConversation;
  int chapter = 0;  // story kinds: the chapter of the term with that partner
};

ConversationChoice chooseConversation(const ConversationInputs& in);
// The inputs as the game state holds them now.
ConversationInputs conversationInputsNow();

// Characters 1-20 can speak: they have portraits and speaker lines.
bool isSpeaker(int character);
// The story partners 1, 2 and 4 and their entry of g_storyProgress (1, 2, 3); 0 for others.
int storyProgressEntry(int partner);
// The partner of a story kind (1, 2 or 4); 0 for other kinds.
int storyPartnerOf(int kind);
// The chapter, or null when the term has no such chapter with that partner.
const StoryChapter* findStoryChapter(int term, int partner, int chapter);
