// The exam introductions of the three story terms: before the exam battle the term's examiner
// (on the right) and the hero (on the left) speak over the board. The overlay reveals each page
// row by row (story/ExamScene); the code only plays the pages.
#pragma once

#include <span>

#include "data/StoryChapters.h"

// The hero, on the left, and the three examiners, on the right.
constexpr uint8_t kExamHero = 3;
constexpr uint8_t kFistTeacher = 11;      // term 1
constexpr uint8_t kNinjutsuTeacher = 17;  // term 2
constexpr uint8_t kPrincipal = 15;        // term 3

struct ExamIntroduction {
  int examiner;
  // One letter a page: E the examiner, A the hero; a plus sign after a letter marks a
  // continuation page.
  const char* speakers;
  std::span<const ConversationPage> pages;
};

// By term, 1-3 at index 0-2.
constexpr int kExamIntroductionCount = 3;
extern const ExamIntroduction kExamIntroductions[kExamIntroductionCount];

namespace examintrotexts {
template <class F>
void forEachText(F f) {
  for (const ExamIntroduction& intro : kExamIntroductions) storychapters::forEachLine(intro.pages, f);
}
}  // namespace examintrotexts
