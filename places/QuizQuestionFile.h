// The quiz file "Data\06-002\D-001.Zn": plain 8-bit text (Big5 and ASCII) with one record per
// question, L001 to L070, in any order, anything between records ignored:
//
//   'L' d d d ':' A CR LF      the label, and the number 1-3 of the right answer line
//   question line 1 CR LF      each line at most 119 bytes
//   question line 2 CR LF
//   answer 1 CR LF
//   answer 2 CR LF
//   answer 3 CR LF
//
// A record is found by the first place its five label bytes occur. The two bytes after the
// answer digit are skipped whatever they are. A text line ends before its CR, or one byte before
// an LF (so a line ended by LF alone loses its last byte); then the two line-end bytes are
// skipped. A right-answer byte that is not a digit counts 0, which no answer matches.
//
// Reading is bounded: a line longer than 119 bytes keeps its first 119 and the rest up to its
// end is skipped; a missing label, or a record the file ends inside, makes the file unusable.
// Such a file whose lines end in LF alone (as an editor may have saved it) is refused for its
// line ends, with the first line that ends so, not for the label where the reading ran out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

constexpr int kQuizRecordCount = 70;
constexpr int kQuizLineCapacity = 120;  // 119 bytes and the terminating zero
constexpr int kQuizLineBytes = kQuizLineCapacity - 1;
constexpr int kQuizLinesPerRecord = 5;   // question 1, question 2, answers 1-3

struct QuizRecord {
  int rightAnswer = 0;
  char lines[kQuizLinesPerRecord][kQuizLineCapacity] = {};
};

// Why a file is not usable: the first label (1-70) that is missing or cut short, or the first
// line (1-based) that ends in LF alone.
struct QuizFileFault {
  enum Kind { kNone, kLabelMissing, kRecordCutShort, kLineEndsInLfAlone };
  Kind kind = kNone;
  int label = 0;
  int line = 0;
};

struct QuizQuestionFile {
  std::array<QuizRecord, kQuizRecordCount> records;  // index label - 1

  // Reads every record; nothing (and the reason in *fault) when one is missing or cut short.
  static std::optional<QuizQuestionFile> parse(const uint8_t* bytes, size_t size,
                                               QuizFileFault* fault = nullptr);
};
