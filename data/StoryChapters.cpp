#include "data/StoryChapters.h"

namespace {

// Until its words are written, a chapter has one page that names it.
constexpr const char* kNotWrittenYet = "（這一章的對話還沒有寫好）";

// Term 1, character 1, chapter 1: B A B A B A B A B A B
constexpr ConversationPage kTerm1With1Chapter1[] = {
    {kRightSpeaker, 1, false, {"第一學期　伊藤　第一章", kNotWrittenYet}},
};

// Term 1, character 1, chapter 2: B A B A B
constexpr ConversationPage kTerm1With1Chapter2[] = {
    {kRightSpeaker, 1, false, {"第一學期　伊藤　第二章", kNotWrittenYet}},
};

// Term 1, character 1, chapter 3: B A B A B B A B B+ A B B+ A B A
constexpr ConversationPage kTerm1With1Chapter3[] = {
    {kRightSpeaker, 1, false, {"第一學期　伊藤　第三章", kNotWrittenYet}},
};

// Term 1, character 2, chapter 1: B A B A B A B A B A B A
constexpr ConversationPage kTerm1With2Chapter1[] = {
    {kRightSpeaker, 2, false, {"第一學期　宮崎　第一章", kNotWrittenYet}},
};

// Term 1, character 2, chapter 2: A B A B A B A B
constexpr ConversationPage kTerm1With2Chapter2[] = {
    {kLeftSpeaker, 3, false, {"第一學期　宮崎　第二章", kNotWrittenYet}},
};

// Term 1, character 2, chapter 3: B A B A B A B A
constexpr ConversationPage kTerm1With2Chapter3[] = {
    {kRightSpeaker, 2, false, {"第一學期　宮崎　第三章", kNotWrittenYet}},
};

// Term 1, character 2, chapter 4: B A B A B A A+ B A B B A B A
constexpr ConversationPage kTerm1With2Chapter4[] = {
    {kRightSpeaker, 2, false, {"第一學期　宮崎　第四章", kNotWrittenYet}},
};

// Term 1, character 4, chapter 1: B A B A B A A+ A B
constexpr ConversationPage kTerm1With4Chapter1[] = {
    {kRightSpeaker, 4, false, {"第一學期　小野　第一章", kNotWrittenYet}},
};

// Term 1, character 4, chapter 2: B A B A B A
constexpr ConversationPage kTerm1With4Chapter2[] = {
    {kRightSpeaker, 4, false, {"第一學期　小野　第二章", kNotWrittenYet}},
};

// Term 1, character 4, chapter 3: B A B A A B A B A B A
constexpr ConversationPage kTerm1With4Chapter3[] = {
    {kRightSpeaker, 4, false, {"第一學期　小野　第三章", kNotWrittenYet}},
};

// Term 2, character 1, chapter 1: A B A B A B
constexpr ConversationPage kTerm2With1Chapter1[] = {
    {kLeftSpeaker, 3, false, {"第二學期　伊藤　第一章", kNotWrittenYet}},
};

// Term 2, character 1, chapter 2: B A B A B A B A A B
constexpr ConversationPage kTerm2With1Chapter2[] = {
    {kRightSpeaker, 1, false, {"第二學期　伊藤　第二章", kNotWrittenYet}},
};

// Term 2, character 1, chapter 3: B A B A B B A B
constexpr ConversationPage kTerm2With1Chapter3[] = {
    {kRightSpeaker, 1, false, {"第二學期　伊藤　第三章", kNotWrittenYet}},
};

// Term 2, character 2, chapter 1: B A B A B A B A B B+ A B A B A
constexpr ConversationPage kTerm2With2Chapter1[] = {
    {kRightSpeaker, 2, false, {"第二學期　宮崎　第一章", kNotWrittenYet}},
};

// Term 2, character 2, chapter 2: B A B A B A B A B A A
constexpr ConversationPage kTerm2With2Chapter2[] = {
    {kRightSpeaker, 2, false, {"第二學期　宮崎　第二章", kNotWrittenYet}},
};

// Term 2, character 4, chapter 1: B A B
constexpr ConversationPage kTerm2With4Chapter1[] = {
    {kRightSpeaker, 4, false, {"第二學期　小野　第一章", kNotWrittenYet}},
};

// Term 2, character 4, chapter 2: A B A B A
constexpr ConversationPage kTerm2With4Chapter2[] = {
    {kLeftSpeaker, 3, false, {"第二學期　小野　第二章", kNotWrittenYet}},
};

// Term 2, character 4, chapter 3: B A A B A B A
constexpr ConversationPage kTerm2With4Chapter3[] = {
    {kRightSpeaker, 4, false, {"第二學期　小野　第三章", kNotWrittenYet}},
};

// Term 3, character 1, chapter 1: B A A+ B A B A B A
constexpr ConversationPage kTerm3With1Chapter1[] = {
    {kRightSpeaker, 1, false, {"第三學期　伊藤　第一章", kNotWrittenYet}},
};

// Term 3, character 1, chapter 2: B A B A B
constexpr ConversationPage kTerm3With1Chapter2[] = {
    {kRightSpeaker, 1, false, {"第三學期　伊藤　第二章", kNotWrittenYet}},
};

// Term 3, character 1, chapter 3: B A B A B A B A B B B+ A B A B A B
constexpr ConversationPage kTerm3With1Chapter3[] = {
    {kRightSpeaker, 1, false, {"第三學期　伊藤　第三章", kNotWrittenYet}},
};

// Term 3, character 2, chapter 1: B A B A B A B A B A B A
constexpr ConversationPage kTerm3With2Chapter1[] = {
    {kRightSpeaker, 2, false, {"第三學期　宮崎　第一章", kNotWrittenYet}},
};

// Term 3, character 2, chapter 2: B A B A B A B A B A B A B A B B B+ A B
constexpr ConversationPage kTerm3With2Chapter2[] = {
    {kRightSpeaker, 2, false, {"第三學期　宮崎　第二章", kNotWrittenYet}},
};

// Term 3, character 4, chapter 1: B A B A
constexpr ConversationPage kTerm3With4Chapter1[] = {
    {kRightSpeaker, 4, false, {"第三學期　小野　第一章", kNotWrittenYet}},
};

// Term 3, character 4, chapter 2: B A B A B A B A B A
constexpr ConversationPage kTerm3With4Chapter2[] = {
    {kRightSpeaker, 4, false, {"第三學期　小野　第二章", kNotWrittenYet}},
};

// Term 3, character 4, chapter 3: B A A B A B A B A B A A+ B A B A B A
constexpr ConversationPage kTerm3With4Chapter3[] = {
    {kRightSpeaker, 4, false, {"第三學期　小野　第三章", kNotWrittenYet}},
};

// The opening: A the hero, B character 1, P the principal.
constexpr ConversationPage kOpening[] = {
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"開場對話　第１頁"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"開場對話　第２頁"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"開場對話　第３頁"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"開場對話　第４頁"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"開場對話　第５頁"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"開場對話　第６頁"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"開場對話　第７頁"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"開場對話　第８頁"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"開場對話　第９頁"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"開場對話　第１０頁"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"開場對話　第１１頁"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"開場對話　第１２頁"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"開場對話　第１３頁"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"開場對話　第１４頁"}},
    {kLeftSpeaker, kOpeningLeftSpeaker, false, {"開場對話　第１５頁"}},
    {kRightSpeaker, kOpeningRightSpeaker, false, {"開場對話　第１６頁"}},
    {kRightSpeaker, kOpeningPrincipal, false, {"開場對話　第１７頁"}},
    {kRightSpeaker, kOpeningPrincipal, false, {"開場對話　第１８頁"}},
    {kRightSpeaker, kOpeningPrincipal, true, {"開場對話　第１９頁"}},
    {kRightSpeaker, kOpeningPrincipal, false, {"開場對話　第２０頁"}},
};

}  // namespace

const char* const kOpeningSpeakers = "A A B A B A B A B A B B A B A B P P P+ P";
const std::span<const ConversationPage> kOpeningPages = kOpening;

const StoryChapter kStoryChapters[kStoryChapterCount] = {
    {1, 1, 1, {1, 0}, "B A B A B A B A B A B", kTerm1With1Chapter1},
    {1, 1, 2, {100, 20}, "B A B A B", kTerm1With1Chapter2},
    {1, 1, 3, {150, 25}, "B A B A B B A B B+ A B B+ A B A", kTerm1With1Chapter3},
    {1, 2, 1, {20, 0}, "B A B A B A B A B A B A", kTerm1With2Chapter1},
    {1, 2, 2, {60, 0}, "A B A B A B A B", kTerm1With2Chapter2},
    {1, 2, 3, {80, 0}, "B A B A B A B A", kTerm1With2Chapter3},
    {1, 2, 4, {130, 23}, "B A B A B A A+ B A B B A B A", kTerm1With2Chapter4},
    {1, 4, 1, {30, 0}, "B A B A B A A+ A B", kTerm1With4Chapter1},
    {1, 4, 2, {70, 0}, "B A B A B A", kTerm1With4Chapter2},
    {1, 4, 3, {160, 0}, "B A B A A B A B A B A", kTerm1With4Chapter3},
    {2, 1, 1, {50, 0}, "A B A B A B", kTerm2With1Chapter1},
    {2, 1, 2, {100, 40}, "B A B A B A B A A B", kTerm2With1Chapter2},
    {2, 1, 3, {150, 45}, "B A B A B B A B", kTerm2With1Chapter3},
    {2, 2, 1, {1, 0}, "B A B A B A B A B B+ A B A B A", kTerm2With2Chapter1},
    {2, 2, 2, {120, 40}, "B A B A B A B A B A A", kTerm2With2Chapter2},
    {2, 4, 1, {30, 0}, "B A B", kTerm2With4Chapter1},
    {2, 4, 2, {90, 0}, "A B A B A", kTerm2With4Chapter2},
    {2, 4, 3, {170, 0}, "B A A B A B A", kTerm2With4Chapter3},
    {3, 1, 1, {25, 55}, "B A A+ B A B A B A", kTerm3With1Chapter1},
    {3, 1, 2, {100, 60}, "B A B A B", kTerm3With1Chapter2},
    {3, 1, 3, {180, 65}, "B A B A B A B A B B B+ A B A B A B", kTerm3With1Chapter3},
    {3, 2, 1, {70, 0}, "B A B A B A B A B A B A", kTerm3With2Chapter1},
    {3, 2, 2, {180, 65}, "B A B A B A B A B A B A B A B B B+ A B", kTerm3With2Chapter2},
    {3, 4, 1, {20, 0}, "B A B A", kTerm3With4Chapter1},
    {3, 4, 2, {120, 0}, "B A B A B A B A B A", kTerm3With4Chapter2},
    {3, 4, 3, {160, 0}, "B A A B A B A B A B A A+ B A B A B A", kTerm3With4Chapter3},
};
