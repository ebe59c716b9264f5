/*
 * Turns the raw bytes of a quiz file into its 70 records, or into nothing but the first fault met.
 * parse searches for each label from the start of the data, then reads the answer digit and has
 * readLine fetch the five text lines, one offset carrying the position from line to line.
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
    // The test is >= because a line whose CR is the file's last byte leaves *at at size + 1.
    if (i >= size) return false;
    if (bytes[i] == kCr) break;
    if (i + 1 < size && bytes[i + 1] == kLf) break;
    // Stops at 119 bytes, so the last of the 120 keeps the zero it was initialised with and ends
    // the string.
    if (kept < kQuizLineBytes) line[kept++] = static_cast<char>(bytes[i]);
    ++i;
  }
  *at = i + 2;
  return true;
}

}  // namespace

std::optional<QuizQuestionFile> QuizQuestionFile::parse(const uint8_t* bytes, size_t size,
                                                        QuizFileFault* fault) {
  auto fail = [&](QuizFileFault::Kind kind, int label) -> std::optional<QuizQuestionFile> {
    if (fault != nullptr) *fault = {kind, label};
    return std::nullopt;
  };
  // Null data becomes an empty range, which fails as label 1 missing.
  if (bytes == nullptr) size = 0;
  QuizQuestionFile file;
  const uint8_t* end = bytes + size;
  for (int label = 1; label <= kQuizRecordCount; ++label) {
    char text[16];
    std::snprintf(text, sizeof text, "L%03d:", label);
    const uint8_t* found = std::search(bytes, end, text, text + kLabelBytes);
    if (found == end) return fail(QuizFileFault::kLabelMissing, label);
    size_t at = static_cast<size_t>(found - bytes) + kLabelBytes;
    if (at + kHeaderRestBytes > size) return fail(QuizFileFault::kRecordCutShort, label);
    QuizRecord& record = file.records[static_cast<size_t>(label - 1)];
    const uint8_t digit = bytes[at];
    record.rightAnswer = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    at += kHeaderRestBytes;
    for (char* line : record.lines) {
      if (!readLine(bytes, size, &at, line)) return fail(QuizFileFault::kRecordCutShort, label);
    }
  }
  if (fault != nullptr) *fault = {};
  return file;
}
