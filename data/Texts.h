// The game's texts. Every line the game shows (names, descriptions, notices, dialogue) is
// written in the data tables as readable UTF-8 in a GameText; the game draws Big5, which
// GameText::big5() converts the first time it is asked for and keeps for the whole run.
// Never type Big5 as byte escapes: a Big5 character's second byte may be 0x5C ('\\', as in
// 許 or 功) or a letter, and only the converter gets that right.
//
// Every table of texts is listed in texts::forEachText (Texts.cpp), which the text test walks
// to prove that each one converts and that the fonts can draw it: add new tables there.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class GameText {
 public:
  // Implicit, so that tables can be written as lists of string literals. The text must live
  // for the whole run (a literal): its address is what the Big5 copy is kept under.
  constexpr GameText(const char* utf8) : utf8_(utf8) {}  // NOLINT(google-explicit-constructor)
  constexpr GameText() : utf8_("") {}

  constexpr const char* utf8() const { return utf8_; }
  // The Big5 bytes (NUL-terminated), valid for the whole run.
  const char* big5() const { return big5String().c_str(); }
  const std::string& big5String() const;
  constexpr bool empty() const { return utf8_[0] == '\0'; }

 private:
  const char* utf8_;
};

namespace texts {

// Calls f(table name, text) for every text of every table.
void forEachText(const std::function<void(const char* table, const GameText& text)>& f);

// Copies Big5 text into a fixed field of `capacity` bytes: as much as fits whole characters
// in capacity - 1 bytes, then NUL (the rest of the field is filled with NUL).
void copyBig5(char* field, size_t capacity, std::string_view big5Text);

template <size_t N>
void copyBig5(char (&field)[N], std::string_view big5Text) {
  copyBig5(field, N, big5Text);
}

}  // namespace texts
