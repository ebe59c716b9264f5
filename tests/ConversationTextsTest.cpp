// The written conversations and their lines: every page fits the text box, every chapter, the
// opening and the exam introductions follow the page structure written down with them, and the
// random-talk tables hold the entries the exchanges draw from.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/ExamIntroTexts.h"
#include "data/RandomTalkTexts.h"
#include "data/SpeakerNames.h"
#include "data/StoryChapters.h"
#include "data/TermIntroTexts.h"
#include "engine/Big5.h"

namespace {

// The letters of a speaker pattern ("B A A+ B"): each one a page.
std::vector<std::string> pageLetters(const char* pattern) {
  // The stream splits at white space, so a plus sign stays with its letter: "B A A+ B" gives four
  // entries, the third being "A+".
  std::vector<std::string> out;
  std::istringstream in(pattern);
  std::string letter;
  while (in >> letter) out.push_back(letter);
  return out;
}

// Why a page breaks the rules of the text box, or an empty string.
std::string pageProblem(const ConversationPage& page, const ConversationPage* before) {
  // Speakers count from 1, so 0 is refused along with numbers past the name table. This also makes
  // -1 usable below for a role that a conversation does not have.
  if (page.speaker < 1 || page.speaker >= kSpeakerNameCount) return "no such speaker";
  int lines = 0;
  // Set at the first empty line. Empty lines may follow the written ones, but a written line after
  // an empty one is refused.
  bool gap = false;
  for (const GameText& line : page.lines) {
    if (line.empty()) {
      gap = true;
      continue;
    }
    if (gap) return "an empty line before a written one";
    ++lines;
    // The limit is in Big5 bytes, two for each Chinese character, so the UTF-8 length, at three
    // bytes each, would give a wrong answer. The exam openings have lines of 18 characters, 36
    // bytes, which fit; 19 characters, 38 bytes, do not.
    if (line.big5String().size() > static_cast<size_t>(kPageLineMaxBytes)) {
      return std::string("longer than the box: ") + line.utf8();
    }
  }
  if (lines == 0) return "no line";
  // A continuation goes on from the page before it, so it cannot be the first page and must keep
  // both the side and the speaker.
  if (page.continuation) {
    if (before == nullptr) return "a continuation with nothing to go on from";
    if (before->side != page.side || before->speaker != page.speaker) {
      return "a continuation changes the speaker";
    }
  }
  return "";
}

// Why the pages do not follow the pattern, page for page, or an empty string.
// Letters: who speaks (the speaker given for it), and a plus sign for a continuation.
std::string structureProblem(std::span<const ConversationPage> pages, const char* pattern,
                             int left, int right, int principal) {
  const std::vector<std::string> letters = pageLetters(pattern);
  if (pages.empty()) return "no page";
  // Has to come before the loop, which reads the letters with the index of the pages.
  if (pages.size() != letters.size()) return "not one page for each letter of the structure";
  for (size_t i = 0; i < pages.size(); ++i) {
    const ConversationPage& p = pages[i];
    const std::string& l = letters[i];
    const std::string at = "page " + std::to_string(i + 1) + ": ";
    // The page is checked on its own first, then against its letter; the first problem found is
    // returned, with pages counted from 1.
    const std::string why = pageProblem(p, i > 0 ? &pages[i - 1] : nullptr);
    if (!why.empty()) return at + why;
    const char who = l[0];
    // Any letter other than A or B stands for the principal. A and B take the left and right
    // speakers, but the principal speaks from the right as well, so only A belongs on the left
    // side. A caller without some role passes -1, and a page matched with that role then fails.
    const int speaker = who == 'A' ? left : who == 'B' ? right : principal;
    const PageSide side = who == 'A' ? kLeftSpeaker : kRightSpeaker;
    if (p.speaker != speaker || p.side != side) return at + "spoken by the wrong speaker";
    // Checked both ways: a plus sign needs a continuation page, and a continuation page needs a
    // plus sign.
    if (p.continuation != (l.size() == 2 && l[1] == '+')) return at + "continuation mark";
  }
  return "";
}

TEST(ConversationTexts, TheChaptersFollowTheirStructureAndFitTheBox) {
  int pages = 0;
  int continuations = 0;
  // Indexed directly by term 1 to 3 and partner 1 to 4; row 0 and column 0 stay unused.
  int perTermAndPartner[4][5] = {};
  for (const StoryChapter& c : kStoryChapters) {
    SCOPED_TRACE(testing::Message() << "term " << c.term << " partner " << c.partner << " chapter "
                                    << c.chapter);
    EXPECT_EQ(structureProblem(c.pages, c.speakers, 3, c.partner, -1), "");
    for (const std::string& l : pageLetters(c.speakers)) {
      ++pages;
      continuations += l.size() == 2;
      EXPECT_TRUE(l == "A" || l == "B" || l == "A+" || l == "B+") << l;
    }
    // These two checks stop the test before a bad term or partner is used as an index into the
    // counters.
    ASSERT_TRUE(c.term >= 1 && c.term <= 3);
    ASSERT_TRUE(c.partner == 1 || c.partner == 2 || c.partner == 4);
    // The counter goes up before the comparison, so the chapters of a term and partner must stand
    // in the table in the order 1, 2, 3, with no gap or repeat.
    EXPECT_EQ(c.chapter, ++perTermAndPartner[c.term][c.partner]) << "chapters counted from 1";
    EXPECT_GE(c.due.minRound, 1);
  }
  // The structure as the story was planned: 258 pages, 9 of them continuations.
  EXPECT_EQ(pages, 258);
  EXPECT_EQ(continuations, 9);
  for (int term = 1; term <= 3; ++term) {
    EXPECT_EQ(perTermAndPartner[term][1], 3);
    EXPECT_EQ(perTermAndPartner[term][4], 3);
    // Together with the two counts above, this makes 26 chapters: ten in term 1 and eight in each
    // of the others.
    EXPECT_EQ(perTermAndPartner[term][2], term == 1 ? 4 : 2);
  }
}

TEST(ConversationTexts, TheOpeningHasItsTwentyPages) {
  EXPECT_EQ(kOpeningPages.size(), 20u);
  EXPECT_EQ(structureProblem(kOpeningPages, kOpeningSpeakers, kOpeningLeftSpeaker,
                             kOpeningRightSpeaker, kOpeningPrincipal),
            "");
}

TEST(ConversationTexts, TheExamIntroductionsFollowTheirStructureAndOpenWithTheirGivenLines) {
  struct Planned {
    const char* speakers;
    const char* opening[2];
  };
  // Each opening sentence breaks after 18 characters, where the first line is full, and its
  // remainder stands on the second line.
  const Planned planned[kExamIntroductionCount] = {
      {"E E E E A E", {"現在開始第一學期的測驗，我是烈火陸朗", "，拳術老師。"}},
      {"E E E E+ A E", {"我是第二學期期末考主考老師，火箭剛久", "。"}},
      {"E A A E E+ A E E+ A E A E", {"這是最後一學期的測驗了，由我親自主持", "。"}},
  };
  for (int t = 0; t < kExamIntroductionCount; ++t) {
    SCOPED_TRACE(testing::Message() << "term " << t + 1);
    const ExamIntroduction& intro = kExamIntroductions[t];
    EXPECT_STREQ(intro.speakers, planned[t].speakers);
    // E speaks from the right, A (the hero) from the left.
    EXPECT_EQ(structureProblem(intro.pages, intro.speakers, kExamHero, -1, intro.examiner), "");
    // Stops the test before the first page of an empty introduction is read.
    ASSERT_FALSE(intro.pages.empty());
    EXPECT_STREQ(intro.pages[0].lines[0].utf8(), planned[t].opening[0]);
    EXPECT_STREQ(intro.pages[0].lines[1].utf8(), planned[t].opening[1]);
    EXPECT_TRUE(intro.pages[0].lines[2].empty());
  }
}

// The checks above pass when the problem text is empty, so a checker that found nothing would pass
// them too. Each page here breaks one rule and must give a text.
TEST(ConversationTexts, TheCheckCatchesPagesTheBoxCannotShow) {
  // Nineteen characters make 38 bytes; speaker, side and pattern are right, so the length alone is
  // at fault.
  const ConversationPage tooLong[] = {
      {kRightSpeaker, 1, false, {"一二三四五六七八九十一二三四五六七八九"}}};
  EXPECT_NE(structureProblem(tooLong, "B", 3, 1, -1), "");
  // Speaker 1 is right for B, but B belongs on the right side.
  const ConversationPage wrongSide[] = {{kLeftSpeaker, 1, false, {"好"}}};
  EXPECT_NE(structureProblem(wrongSide, "B", 3, 1, -1), "");
  // The pattern agrees with both pages, so the refusal has to come from the rule that a
  // continuation keeps its speaker.
  const ConversationPage strayContinuation[] = {{kLeftSpeaker, 3, false, {"好"}},
                                                {kRightSpeaker, 1, true, {"好"}}};
  EXPECT_NE(structureProblem(strayContinuation, "A B+", 3, 1, -1), "");
  const ConversationPage noLine[] = {{kRightSpeaker, 1, false, {}}};
  EXPECT_NE(structureProblem(noLine, "B", 3, 1, -1), "");
}

TEST(ConversationTexts, RandomTalkTablesAndTheirTwoLineEntries) {
  // Checks each entry's lengths and its first line, and returns the numbers, counted from 1, of
  // the entries that have a second line. The expected {3} for the taunts is therefore
  // kRivalTaunts[2].
  auto twoLines = [](const TalkEntry* table, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      EXPECT_FALSE(table[i].line1.empty());
      EXPECT_LE(table[i].line1.big5String().size(), static_cast<size_t>(kPageLineMaxBytes));
      EXPECT_LE(table[i].line2.big5String().size(), static_cast<size_t>(kPageLineMaxBytes));
      if (!table[i].line2.empty()) out.push_back(i + 1);
    }
    return out;
  };
  EXPECT_EQ(twoLines(kRivalTaunts, kRivalTauntCount), std::vector<int>{3});
  // The replies are read with the count of the taunts, so the two tables must be equally long.
  EXPECT_EQ(twoLines(kRivalReplies, kRivalTauntCount), std::vector<int>{});
  EXPECT_EQ(twoLines(kEncouragements, kEncouragementCount), (std::vector<int>{1, 9, 10}));
  EXPECT_EQ(twoLines(kEncouragementReplies, kEncouragementCount), std::vector<int>{});
  // This index counts from 1 as well, hence the subtraction.
  const std::string hurt = kRivalReplies[kGeneralRivalReplyIndex - 1].line1.utf8();
  const std::string disappointed = kGeneralRivalReply3.line1.utf8();
  EXPECT_NE(hurt.find("傷心"), std::string::npos);
  EXPECT_NE(disappointed.find("失望"), std::string::npos);
  // Taunt 3 holds 許, whose second Big5 byte is a backslash.
  EXPECT_NE(kRivalTaunts[2].line1.big5String().find('\x5C'), std::string::npos);
}

TEST(ConversationTexts, SpeakerNamesAndTheTermNotices) {
  for (int id = 1; id < kSpeakerNameCount; ++id) {
    // Two characters and the full-width colon.
    EXPECT_EQ(kSpeakerNames[id].big5String().size(), 6u) << id;
    // Bytes 0 to 3 are the two characters of the name; the colon is the pair from byte 4 on.
    EXPECT_EQ(kSpeakerNames[id].big5String().substr(4), "\xA1\x47") << id;
  }
  EXPECT_STREQ(kSpeakerNames[3].utf8(), "川田：");
  EXPECT_STREQ(kSpeakerNames[15].utf8(), "三宅：");
  for (const TermIntroText& t : kTermIntroTexts) {
    for (const GameText& line : t.lines) EXPECT_FALSE(line.empty());
  }
  EXPECT_STREQ(kTermIntroTexts[2].lines[5].utf8(), "的一個學期做準備。");
}

}  // namespace
