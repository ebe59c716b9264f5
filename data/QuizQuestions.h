// The quiz's 70 questions, as the data kit writes them into the quiz file "Data\06-002\D-001.Zn"
// (the game reads them from that file, not from here). Each has two question lines (the second
// may be empty) and three answers, one of them right. Lines stay within 30 characters, which is
// what fits on the screen from x 100.
//
// Also the texts of the box that ends the program when the quiz file is not usable.
#pragma once

#include "data/Texts.h"

struct QuizQuestion {
  GameText question[2];
  GameText answers[3];
  int rightAnswer;  // 1-3
};

constexpr int kQuizQuestionCount = 70;
extern const QuizQuestion kQuizQuestions[kQuizQuestionCount];

// printf formats with the file's game path and the label ("L023") as %s.
extern const GameText kQuizFileLabelMissing;
extern const GameText kQuizFileRecordCutShort;
// The same with the number of the first line that ends in LF alone (%d) in place of the label.
extern const GameText kQuizFileLineEnds;

namespace quizquestions {
template <class F>
void forEachText(F f) {
  for (const QuizQuestion& q : kQuizQuestions) {
    for (const GameText& t : q.question) f(t);
    for (const GameText& t : q.answers) f(t);
  }
  f(kQuizFileLabelMissing);
  f(kQuizFileRecordCutShort);
  f(kQuizFileLineEnds);
}
}  // namespace quizquestions
