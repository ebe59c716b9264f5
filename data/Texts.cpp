/*
 * Converts the tables' UTF-8 literals to Big5 on first request, walks the tables for a caller, and
 * fits Big5 bytes into fixed fields. GameText::big5() in the header goes through big5String(), so
 * both share one cache that only grows. copyBig5() does no conversion and expects bytes that are
 * Big5 already.
 */
#include "data/Texts.h"

#include <cstring>
#include <unordered_map>

#include "data/BattleDeveloperTexts.h"
#include "data/BoardCardTexts.h"
#include "data/DeveloperTexts.h"
#include "data/ExamIntroTexts.h"
#include "data/InitialCharacters.h"
#include "data/ItemData.h"
#include "data/MenuTexts.h"
#include "data/QuizQuestions.h"
#include "data/RulesTexts.h"
#include "data/PlaceTexts.h"
#include "data/RandomEventTexts.h"
#include "data/RandomTalkTexts.h"
#include "data/RewardTexts.h"
#include "data/SpeakerNames.h"
#include "data/StoryChapters.h"
#include "data/TermIntroTexts.h"
#include "data/TitleTexts.h"
#include "engine/Big5.h"
#include "platform/Host.h"

const std::string& GameText::big5String() const {
  // Keyed by the literal's address: each text is converted once. Elements of an unordered_map
  // never move, so the strings handed out stay valid.
  static std::unordered_map<const char*, std::string> converted;
  auto it = converted.find(utf8_);
  if (it == converted.end()) {
    bool ok = true;
    // A character Big5 lacks becomes '?', and that result is cached like any other, so a bad text
    // is reported at most once. One first asked for before a host exists is converted without a
    // message, then and later.
    std::string big5Text = big5::fromUtf8(utf8_, &ok);
    if (!ok && platform::hasHost()) {
      platform::host().debugLog(std::string("text not in Big5: ") + utf8_);
    }
    it = converted.emplace(utf8_, std::move(big5Text)).first;
  }
  return it->second;
}

namespace texts {

// Each table's own walker takes a one-argument callback, so a lambda adds the table name that f
// receives.
void forEachText(const std::function<void(const char* table, const GameText& text)>& f) {
  initialcharacters::forEachText([&](const GameText& t) { f("initial characters", t); });
  itemdata::forEachText([&](const GameText& t) { f("item table", t); });
  developertexts::forEachText([&](const GameText& t) { f("developer display", t); });
  menutexts::forEachText([&](const GameText& t) { f("menus", t); });
  boardcardtexts::forEachText([&](const GameText& t) { f("board cards", t); });
  quizquestions::forEachText([&](const GameText& t) { f("quiz questions", t); });
  rulestexts::forEachText([&](const GameText& t) { f("rules scroll", t); });
  randomeventtexts::forEachText([&](const GameText& t) { f("random events", t); });
  placetexts::forEachText([&](const GameText& t) { f("places", t); });
  battledevelopertexts::forEachText([&](const GameText& t) { f("battle developer display", t); });
  speakernames::forEachText([&](const GameText& t) { f("speaker names", t); });
  randomtalktexts::forEachText([&](const GameText& t) { f("random talk", t); });
  storychapters::forEachText([&](const GameText& t) { f("story chapters", t); });
  examintrotexts::forEachText([&](const GameText& t) { f("exam introductions", t); });
  termintrotexts::forEachText([&](const GameText& t) { f("term-start notice", t); });
  rewardtexts::forEachText([&](const GameText& t) { f("reward box", t); });
  titletexts::forEachText([&](const GameText& t) { f("title", t); });
}

void copyBig5(char* field, size_t capacity, std::string_view big5Text) {
  // Without this, capacity - 1 below would wrap to a huge value.
  if (capacity == 0) return;
  std::memset(field, 0, capacity);
  size_t n = 0;
  while (n < big5Text.size()) {
    // Stepping by whole characters keeps a lead byte from being stored without its second. With
    // capacity 5 and three two-byte characters, n goes 2, 4 and stops, since 6 exceeds 4; the
    // fifth byte stays NUL. A lead byte that ends the source is dropped too.
    const size_t width = big5::isLeadByte(static_cast<unsigned char>(big5Text[n])) ? 2 : 1;
    if (n + width > capacity - 1 || n + width > big5Text.size()) break;
    n += width;
  }
  std::memcpy(field, big5Text.data(), n);
}

}  // namespace texts
