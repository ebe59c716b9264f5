// Which conversation a meeting plays: the rules of the choice over every row of the chapter
// conditions, and the inputs as the game state gives them.
#include <gtest/gtest.h>

#include <iterator>

#include "data/StoryChapters.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "story/ConversationChoice.h"

namespace {

constexpr int kStory = kStoryMode;
constexpr int kFree = kFreeMode;

// One row: the inputs of a choice, then the kind and chapter expected from it. The chapter is 0
// for every kind that is not a story conversation.
struct ChoiceCase {
  const char* what;
  // progress is the number of the chapter that comes next with this partner, not the number
  // already played: at 2, chapter 2 is tested for being due.
  int mode, term, left, right, round, level, progress, leftKind, rightKind;
  int kind;
  int chapter;
};

TEST(ConversationChoice, EveryRuleAndThreshold) {
  // A chapter with a level alternative is due when either limit is reached. Chapter 2 with
  // character 1 in term 1 needs round 100 or level 20: round 99 at level 19 gives kRivals, while
  // round 100 at level 1 and round 50 at level 20 both bring it. In story mode with the hero on
  // the left, a story partner whose chapter is not due gives kRivals even for equal weapon kinds.
  // With the hero on the right, chapters are not considered and the weapon kinds alone decide.
  const ChoiceCase cases[] = {
      {"free, same style", kFree, 1, 5, 9, 1, 1, 0, 2, 2, kSameWeaponKind, 0},
      {"free, other styles", kFree, 1, 5, 9, 1, 1, 0, 2, 3, kRivals, 0},
      {"free: the hero and a partner have no chapters", kFree, 1, 3, 1, 300, 90, 1, 3, 3,
       kSameWeaponKind, 0},
      {"term 1, character 1, chapter 1 from the first round", kStory, 1, 3, 1, 1, 1, 1, 3, 1,
       kStoryWithCharacter1, 1},
      {"round 99 is not yet 100", kStory, 1, 3, 1, 99, 19, 2, 3, 1, kRivals, 0},
      {"round 100", kStory, 1, 3, 1, 100, 1, 2, 3, 1, kStoryWithCharacter1, 2},
      {"level 19 is not yet 20", kStory, 1, 3, 1, 50, 19, 2, 3, 1, kRivals, 0},
      {"level 20", kStory, 1, 3, 1, 50, 20, 2, 3, 1, kStoryWithCharacter1, 2},
      {"past the last chapter of the term", kStory, 1, 3, 1, 999, 99, 4, 3, 1, kRivals, 0},
      {"not due: rivals even of the same style", kStory, 1, 3, 4, 29, 99, 1, 3, 3, kRivals, 0},
      {"character 4, term 1, round 30", kStory, 1, 3, 4, 30, 1, 1, 3, 4, kStoryWithCharacter4, 1},
      {"character 4 has no level alternative", kStory, 2, 3, 4, 169, 99, 3, 3, 4, kRivals, 0},
      {"character 4, term 3, chapter 3", kStory, 3, 3, 4, 160, 1, 3, 3, 4, kStoryWithCharacter4, 3},
      {"character 2, term 1, chapter 4 by level", kStory, 1, 3, 2, 1, 23, 4, 3, 2,
       kStoryWithCharacter2, 4},
      {"character 2, term 1, chapter 4 by round", kStory, 1, 3, 2, 130, 1, 4, 3, 2,
       kStoryWithCharacter2, 4},
      {"character 2, term 2, chapter 1 at once", kStory, 2, 3, 2, 1, 1, 1, 3, 2,
       kStoryWithCharacter2, 1},
      {"character 2 has no third chapter in term 2", kStory, 2, 3, 2, 999, 99, 3, 3, 2, kRivals, 0},
      {"term 3: a level of 55 brings chapter 1 at once", kStory, 3, 3, 1, 1, 55, 1, 3, 1,
       kStoryWithCharacter1, 1},
      {"term 3: level 54 does not", kStory, 3, 3, 1, 24, 54, 1, 3, 1, kRivals, 0},
      {"the hero on the right, same style", kStory, 1, 1, 3, 300, 90, 1, 3, 3, kSameWeaponKind, 0},
      {"the hero on the right, other styles", kStory, 1, 1, 3, 300, 90, 1, 1, 3, kRivals, 0},
      {"the hero with a student", kStory, 1, 3, 5, 300, 90, 0, 3, 1, kRivals, 0},
      {"two students of one school", kStory, 1, 6, 10, 1, 1, 0, 1, 1, kSameWeaponKind, 0},
      {"no speaker yet", kStory, 1, 0, 0, 1, 1, 0, 0, 0, kNoConversation, 0},
      {"a speaker past the portraits", kFree, 1, 3, 21, 1, 1, 0, 3, 3, kNoConversation, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object for each row, with every field the row names set, so nothing carries over
    // from the row before.
    ConversationInputs in;
    in.gameMode = c.mode;
    in.term = c.term;
    in.left = c.left;
    in.right = c.right;
    in.round = c.round;
    in.heroLevel = c.level;
    in.progress = c.progress;
    in.leftWeaponKind = c.leftKind;
    in.rightWeaponKind = c.rightKind;
    const ConversationChoice choice = chooseConversation(in);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.chapter, c.chapter);
  }
}

// Each row of the conditions as the story was planned: due exactly at its round, and (where it
// has one) at the hero's level. The table is written out here, apart from the game's own, so
// that a slip in either shows.
TEST(ConversationChoice, EveryChapterComesDueAtItsThresholds) {
  // One chapter with its limits; progress is set to the chapter's own number so that it is the one
  // tested.
  struct Planned {
    int term, partner, chapter, round, level;  // level 0: no level alternative
  };
  const Planned planned[] = {
      {1, 1, 1, 1, 0},    {1, 1, 2, 100, 20}, {1, 1, 3, 150, 25}, {1, 2, 1, 20, 0},
      {1, 2, 2, 60, 0},   {1, 2, 3, 80, 0},   {1, 2, 4, 130, 23}, {1, 4, 1, 30, 0},
      {1, 4, 2, 70, 0},   {1, 4, 3, 160, 0},  {2, 1, 1, 50, 0},   {2, 1, 2, 100, 40},
      {2, 1, 3, 150, 45}, {2, 2, 1, 1, 0},    {2, 2, 2, 120, 40}, {2, 4, 1, 30, 0},
      {2, 4, 2, 90, 0},   {2, 4, 3, 170, 0},  {3, 1, 1, 25, 55},  {3, 1, 2, 100, 60},
      {3, 1, 3, 180, 65}, {3, 2, 1, 70, 0},   {3, 2, 2, 180, 65}, {3, 4, 1, 20, 0},
      {3, 4, 2, 120, 0},  {3, 4, 3, 160, 0},
  };
  // The loop reads both tables with one index, so a difference in length has to stop the test
  // here, before an entry past the end is read.
  ASSERT_EQ(std::size(planned), std::size(kStoryChapters));
  for (size_t i = 0; i < std::size(planned); ++i) {
    const Planned& ch = planned[i];
    SCOPED_TRACE(testing::Message() << "term " << ch.term << " partner " << ch.partner
                                    << " chapter " << ch.chapter);
    // The rows are compared in place, so the order of the game's table is checked along with its
    // contents.
    EXPECT_EQ(kStoryChapters[i].term, ch.term);
    EXPECT_EQ(kStoryChapters[i].partner, ch.partner);
    EXPECT_EQ(kStoryChapters[i].chapter, ch.chapter);
    // The weapon kinds stay at their defaults: a partner whose chapter is not due gives kRivals
    // whatever the styles are.
    ConversationInputs in;
    in.gameMode = kStoryMode;
    in.term = ch.term;
    in.left = CharacterId::kStoryHero;
    in.right = ch.partner;
    in.progress = ch.chapter;
    // Below a level that brings any chapter of the game due.
    in.heroLevel = 19;
    // One round short, with a level too low to help. A chapter due at round 100 is tried at 99 and
    // then at 100; one due at round 1 is tried at 0.
    in.round = ch.round - 1;
    EXPECT_EQ(chooseConversation(in).kind, kRivals);
    in.round = ch.round;
    // storyPartnerOf turns the kind back into the partner's number, so one check serves all three
    // partners.
    EXPECT_EQ(storyPartnerOf(chooseConversation(in).kind), ch.partner);
    EXPECT_EQ(chooseConversation(in).chapter, ch.chapter);
    // Round 0 lies before every planned round, which leaves the level as the only thing that could
    // bring the chapter.
    in.round = 0;
    // With a level alternative, one level short of it: 20 is tried as 19. Without one, level 99
    // shows that even a high level does not bring the chapter early.
    in.heroLevel = ch.level > 0 ? ch.level - 1 : 99;
    EXPECT_EQ(chooseConversation(in).kind, kRivals) << "no level brings it before its round";
    if (ch.level > 0) {
      in.heroLevel = ch.level;
      EXPECT_EQ(storyPartnerOf(chooseConversation(in).kind), ch.partner);
      EXPECT_EQ(chooseConversation(in).chapter, ch.chapter);
    }
  }
}

TEST(ConversationChoice, TheInputsComeFromTheGameStateAndTheProgressIsKeptByPartner) {
  resetCharacterRecords();
  resetGameProgress();
  g_titleScene.gameMode = kStoryMode;
  g_titleScene.term = 1;
  g_encounterLeft = CharacterId::kStoryHero;
  g_encounterRight = 4;
  // Exactly the round at which chapter 2 with character 4 comes due in term 1, so the choice below
  // depends on reading both this round and that partner's progress.
  g_roundCounter = 70;
  g_storyProgress[3] = 2;  // character 4's entry
  // If the partner's number less two, or the neighbouring entry, were read in place of entry 3,
  // the progress would come out as something other than 2.
  g_storyProgress[2] = 9;  // character 2's: not read for character 4
  // Level 7 has no part in the choice, as this chapter has no level alternative; it shows that the
  // hero's level is copied from the record.
  ManData[CharacterId::kStoryHero].level = 7;
  const ConversationInputs in = conversationInputsNow();
  EXPECT_EQ(in.progress, 2);
  EXPECT_EQ(in.heroLevel, 7);
  EXPECT_EQ(in.leftWeaponKind, ManData[3].weaponKind);
  EXPECT_EQ(in.rightWeaponKind, ManData[4].weaponKind);
  const ConversationChoice choice = chooseConversation(in);
  EXPECT_EQ(choice.kind, kStoryWithCharacter4);
  EXPECT_EQ(choice.chapter, 2);
  // The entries do not follow the character numbers throughout: partners 1 and 2 have entries 1
  // and 2, but partner 4 has entry 3. Character 3 is the hero, not a partner, and gets 0.
  EXPECT_EQ(storyProgressEntry(1), 1);
  EXPECT_EQ(storyProgressEntry(2), 2);
  EXPECT_EQ(storyProgressEntry(4), 3);
  EXPECT_EQ(storyProgressEntry(3), 0);
  // Progress is global, so the values planted above are taken back before another test runs.
  resetGameProgress();
}

}  // namespace
