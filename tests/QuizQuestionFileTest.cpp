// The quiz file's reader on good and damaged files, and the kit's file against the questions it
// is written from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/QuizQuestions.h"
#include "places/QuizQuestionFile.h"
#include "tools/datakit/TrainingKit.h"

namespace {

// One record: the header, then the five lines, each followed by its own line end.
std::string record(int label, const std::string& answer, const std::vector<std::string>& lines,
                   const std::string& lineEnd = "\r\n") {
  char header[16];
  std::snprintf(header, sizeof header, "L%03d:", label);
  std::string out = header + answer + "\r\n";
  for (const std::string& l : lines) out += l + lineEnd;
  return out;
}

std::vector<std::string> linesOf(int label) {
  const std::string n = std::to_string(label);
  return {"question " + n + " a", "question " + n + " b", "answer " + n + "-1", "answer " + n + "-2",
          "answer " + n + "-3"};
}

int answerOf(int label) { return label % 3 + 1; }

// All 70 records, in the order given.
std::string fileOf(const std::vector<int>& order, const std::string& between = "") {
  std::string out;
  for (int label : order) out += record(label, std::to_string(answerOf(label)), linesOf(label)) + between;
  return out;
}

std::vector<int> inOrder() {
  std::vector<int> v;
  for (int i = 1; i <= kQuizRecordCount; ++i) v.push_back(i);
  return v;
}

std::optional<QuizQuestionFile> parse(const std::string& text, QuizFileFault* fault = nullptr) {
  return QuizQuestionFile::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), fault);
}

void expectAllRecords(const QuizQuestionFile& f) {
  for (int label = 1; label <= kQuizRecordCount; ++label) {
    const QuizRecord& r = f.records[static_cast<size_t>(label - 1)];
    EXPECT_EQ(r.rightAnswer, answerOf(label)) << label;
    const std::vector<std::string> lines = linesOf(label);
    for (int i = 0; i < kQuizLinesPerRecord; ++i) EXPECT_EQ(std::string(r.lines[i]), lines[i]) << label;
  }
}

TEST(QuizFile, RecordsAreFoundByTheirLabelsInAnyOrderWithAnythingBetween) {
  std::vector<int> reversed = inOrder();
  std::reverse(reversed.begin(), reversed.end());
  std::vector<int> shuffled = inOrder();
  for (size_t i = 0; i < shuffled.size(); ++i) std::swap(shuffled[i], shuffled[(i * 37 + 11) % shuffled.size()]);
  static const char kJunk[] = "-- junk \xA4\x40\0 L0x: L1234 L12:3 \n\r";
  const std::string junk(kJunk, sizeof kJunk - 1);
  for (const std::string& text :
       {fileOf(inOrder()), fileOf(reversed), fileOf(shuffled), "header\r\n" + fileOf(shuffled, junk)}) {
    QuizFileFault fault;
    const auto f = parse(text, &fault);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(fault.kind, QuizFileFault::kNone);
    expectAllRecords(*f);
  }
}

TEST(QuizFile, TheFirstPlaceALabelOccursIsItsRecord) {
  // L005 first turns up inside another record's text; L007 has two records, the first wins.
  std::string text = fileOf(inOrder());
  const std::string early = record(7, "3", {"first", "", "x", "y", "z"});
  text = early + text;
  const size_t at = text.find("question 2 a");
  text.replace(at, 12, "L005:1 look");
  const auto f = parse(text);
  ASSERT_TRUE(f.has_value());
  EXPECT_STREQ(f->records[6].lines[0], "first");
  EXPECT_EQ(f->records[6].rightAnswer, 3);
  EXPECT_EQ(f->records[4].rightAnswer, 1);
  // The two bytes after the digit are skipped whatever they are; the lines follow on.
  EXPECT_STREQ(f->records[4].lines[0], "ook");
  EXPECT_STREQ(f->records[4].lines[1], "question 2 b");
}

TEST(QuizFile, LinesAreCutAt119BytesAndTheirEndsReadAsTheGameReadsThem) {
  struct Case {
    std::vector<std::string> lines;
    std::string lineEnd;
    std::vector<std::string> expected;
  };
  const std::string l119(119, 'a');
  const std::string l150 = std::string(119, 'b') + std::string(31, 'c');
  const Case cases[] = {
      {{"one", "", "three", "four", "five"}, "\r\n", {"one", "", "three", "four", "five"}},
      // A line ended by LF alone loses its last byte, and the next line still starts after it.
      {{"one", "two", "three", "four", "five"}, "\n", {"on", "tw", "thre", "fou", "fiv"}},
      {{l119, "x", "y", "z", "w"}, "\r\n", {l119, "x", "y", "z", "w"}},
      {{l150, "after", "y", "z", "w"}, "\r\n", {std::string(119, 'b'), "after", "y", "z", "w"}},
      // Big5 bytes are kept as they are, 0x5C trail bytes included.
      {{"\xB3\x5C\xA5\x5C", "%s%n%d", "\xA4\x40", "b", "c"}, "\r\n",
       {"\xB3\x5C\xA5\x5C", "%s%n%d", "\xA4\x40", "b", "c"}},
  };
  for (const Case& c : cases) {
    std::string text = fileOf(inOrder());
    const size_t at = text.find("L033:");
    const size_t end = text.find("L034:");
    text.replace(at, end - at, record(33, "2", c.lines, c.lineEnd));
    const auto f = parse(text);
    ASSERT_TRUE(f.has_value()) << c.lines[0];
    for (int i = 0; i < kQuizLinesPerRecord; ++i) {
      EXPECT_EQ(std::string(f->records[32].lines[i]), c.expected[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(f->records[32].rightAnswer, 2);
  }
}

TEST(QuizFile, AnAnswerByteThatIsNoDigitCountsZero) {
  for (const char* answer : {"x", "7", "0", " "}) {
    std::string text = fileOf(inOrder());
    text[text.find("L012:") + 5] = answer[0];
    const auto f = parse(text);
    ASSERT_TRUE(f.has_value());
    const int expected = answer[0] >= '0' && answer[0] <= '9' ? answer[0] - '0' : 0;
    EXPECT_EQ(f->records[11].rightAnswer, expected) << answer;
  }
}

TEST(QuizFile, AMissingLabelOrARecordCutShortMakesTheFileUnusable) {
  std::vector<int> without42 = inOrder();
  without42.erase(without42.begin() + 41);
  QuizFileFault fault;
  EXPECT_FALSE(parse(fileOf(without42), &fault).has_value());
  EXPECT_EQ(fault.kind, QuizFileFault::kLabelMissing);
  EXPECT_EQ(fault.label, 42);
  EXPECT_FALSE(parse("", &fault).has_value());
  EXPECT_EQ(fault.label, 1);
  EXPECT_FALSE(QuizQuestionFile::parse(nullptr, 100, &fault).has_value());

  // Every cut inside the last record: never a read past the end, always the record named.
  const std::string whole = fileOf(inOrder());
  const size_t last = whole.find("L070:");
  for (size_t cut = last; cut < whole.size() - 1; ++cut) {
    fault = {};
    const std::string part = whole.substr(0, cut);
    EXPECT_FALSE(parse(part, &fault).has_value()) << cut;
    EXPECT_EQ(fault.label, 70) << cut;
    EXPECT_EQ(fault.kind, cut < last + 5 ? QuizFileFault::kLabelMissing : QuizFileFault::kRecordCutShort)
        << cut;
  }
  // The last line's CR ends the record even when its LF is missing.
  EXPECT_TRUE(parse(whole.substr(0, whole.size() - 1)).has_value());
}

// A file refused whose lines end in LF alone is refused for its line ends, naming the first
// line that ends so, not the label where the reading ran out (an empty line ended by LF alone
// runs into the next one). One that reads whole all the same is taken as the game reads it.
TEST(QuizFile, AFileRefusedWithLinesEndingInLfAloneNamesTheLineEnds) {
  const auto withoutCr = [](std::string text) {
    for (size_t cr; (cr = text.find('\r')) != std::string::npos;) text.erase(cr, 1);
    return text;
  };
  const std::vector<uint8_t> kit = datakit::quizFileBytes();
  const std::string whole(kit.begin(), kit.end());
  QuizFileFault fault;
  EXPECT_FALSE(parse(withoutCr(whole), &fault).has_value());
  EXPECT_EQ(fault.kind, QuizFileFault::kLineEndsInLfAlone);
  EXPECT_EQ(fault.line, 1);

  // Only the last record so: its header is the line after the 69 records before it.
  const size_t last = whole.find("L070:");
  const int lineOfLast = 1 + static_cast<int>(std::count(whole.begin(), whole.begin() + last, '\n'));
  EXPECT_FALSE(parse(whole.substr(0, last) + withoutCr(whole.substr(last)), &fault).has_value());
  EXPECT_EQ(fault.kind, QuizFileFault::kLineEndsInLfAlone);
  EXPECT_EQ(fault.line, lineOfLast);

  // Without a line ended by LF alone a refusal names the label, and a record of such lines
  // that reads whole is taken.
  EXPECT_FALSE(parse(whole.substr(0, whole.size() - 8), &fault).has_value());
  EXPECT_EQ(fault.kind, QuizFileFault::kRecordCutShort);
  EXPECT_EQ(fault.label, 70);
  EXPECT_TRUE(parse(withoutCr(fileOf(inOrder()))).has_value());
}

TEST(QuizFile, TheKitWritesEveryQuestionAsARecordTheGameReadsBack) {
  std::string error;
  const std::vector<uint8_t> bytes = datakit::quizFileBytes(&error);
  ASSERT_EQ(error, "");
  const auto f = QuizQuestionFile::parse(bytes.data(), bytes.size());
  ASSERT_TRUE(f.has_value());
  for (int n = 1; n <= kQuizQuestionCount; ++n) {
    const QuizQuestion& q = kQuizQuestions[n - 1];
    const QuizRecord& r = f->records[static_cast<size_t>(n - 1)];
    EXPECT_EQ(r.rightAnswer, q.rightAnswer) << n;
    EXPECT_GE(q.rightAnswer, 1);
    EXPECT_LE(q.rightAnswer, 3);
    EXPECT_EQ(std::string(r.lines[0]), q.question[0].big5String()) << n;
    EXPECT_EQ(std::string(r.lines[1]), q.question[1].big5String()) << n;
    for (int a = 0; a < 3; ++a) EXPECT_EQ(std::string(r.lines[2 + a]), q.answers[a].big5String()) << n;
  }
  // Every record's lines end in CR LF.
  const std::string text(bytes.begin(), bytes.end());
  size_t lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++lines;
      EXPECT_EQ(text[i - 1], '\r');
    }
  }
  EXPECT_EQ(lines, static_cast<size_t>(kQuizQuestionCount * 6));
}

}  // namespace
