/*
 * Turns the bytes of the quiz file into records, one per label from L001 up. For each label, parse
 * finds the header, takes the answer digit and passes a position to readLine, which moves it on
 * line by line. The first missing or cut-short record ends the parse with no result, so a caller
 * never gets a half-filled file.
 */
#include "places/QuizQuestionFile.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr size_t kLabelBytes = 5;        // "Lnnn:"
constexpr size_t kHeaderRestBytes = 3;   // the answer digit and the two line-end bytes

// Copies one text line from bytes[*at]; false when the file ends before the line does.
bool readLine(const uint8_t* bytes, size_t size, size_t* at, char* line) {
  size_t i = *at;
  int kept = 0;
  for (;;) {
    if (i >= size) return false;
    if (bytes[i] == kCr) break;
    if (i + 1 < size && bytes[i + 1] == kLf) break;
    // Bytes past the limit are dropped, but the scan runs on to the line's end so that the next
    // line starts in the right place.
    if (kept < kQuizLineBytes) line[kept++] = static_cast<char>(bytes[i]);
    ++i;
  }
  *at = i + 2;
  return true;
}

// The number (1-based) of the first line that ends in LF alone, or 0.
int firstLineEndingInLfAlone(const uint8_t* bytes, size_t size) {
  // "a", CR, LF, "b", LF gives 2.
  int line = 1;
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != kLf) continue;
    if (i == 0 || bytes[i - 1] != kCr) return line;
    ++line;
  }
  return 0;
}

}  // namespace

std::optional<QuizQuestionFile> QuizQuestionFile::parse(const uint8_t* bytes, size_t size,
                                                        QuizFileFault* fault) {
  if (bytes == nullptr) size = 0;
  auto fail = [&](QuizFileFault::Kind kind, int label) -> std::optional<QuizQuestionFile> {
    if (fault != nullptr) {
      // A bare LF anywhere in the file takes precedence over the fault the caller found.
      const int line = firstLineEndingInLfAlone(bytes, size);
      *fault = line != 0 ? QuizFileFault{QuizFileFault::kLineEndsInLfAlone, label, line}
                         : QuizFileFault{kind, label, 0};
    }
    return std::nullopt;
  };
  QuizQuestionFile file;
  const uint8_t* end = bytes + size;
  for (int label = 1; label <= kQuizRecordCount; ++label) {
    char text[16];
    std::snprintf(text, sizeof text, "L%03d:", label);
    // Each search starts at the first byte, so records may stand in any order and the first of two
    // equal labels wins.
    const uint8_t* found = std::search(bytes, end, text, text + kLabelBytes);
    if (found == end) return fail(QuizFileFault::kLabelMissing, label);
    size_t at = static_cast<size_t>(found - bytes) + kLabelBytes;
    if (at + kHeaderRestBytes > size) return fail(QuizFileFault::kRecordCutShort, label);
    QuizRecord& record = file.records[static_cast<size_t>(label - 1)];
    const uint8_t digit = bytes[at];
    // '2' gives 2; a non-digit gives 0, which no chosen answer equals.
    record.rightAnswer = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    at += kHeaderRestBytes;
    for (char* line : record.lines) {
      if (!readLine(bytes, size, &at, line)) return fail(QuizFileFault::kRecordCutShort, label);
    }
  }
  if (fault != nullptr) *fault = {};
  return file;
}
