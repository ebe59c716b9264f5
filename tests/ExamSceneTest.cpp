// The exam introduction: each page's rows revealed one by one, the click that turns a page only
// once it is complete, the last step's writes, the examiner and the sounds of each term, the
// reveal started afresh at every showing, and a term without an introduction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/ExamIntroTexts.h"
#include "engine/SceneManager.h"
#include "game/GameState.h"
#include "tests/OverlayTestSupport.h"

namespace {

using overlaytest::iconIndex;
using overlaytest::kLeftBoxIndex;
using overlaytest::kRightBoxIndex;
using overlaytest::portraitIndex;

// The rows of every page (its speaker line, if any, and its lines), as the introductions were
// planned, and the examiner of each term.
const std::vector<int> kPlannedRows[3] = {
    {3, 2, 4, 4, 3, 2},
    {3, 3, 4, 1, 2, 2},
    {3, 2, 3, 4, 1, 3, 4, 2, 3, 3, 2, 3},
};
constexpr int kPlannedExaminer[3] = {11, 17, 15};

class ExamTest : public OverlayTest {
 protected:
  void open(int term) {
    g_titleScene.term = term;
    g_boardScene.examIntroOpen = 1;
  }
  void step(bool down = false, uint32_t ms = 16) {
    frame(down, [] { g_examScene.update(g_titleScene.term, kBoard); }, ms);
  }
  ExamReveal& reveal() { return g_examScene.reveals[g_titleScene.term - 1]; }
  // The rows with text on the screen, top to bottom (the speaker line is row 0).
  static int shownRows() {
    int rows = 0;
    for (int r = 0; r < kNoticeRowCount; ++r) {
      if (whitePixels(kNoticeFirstRowY + r * kNoticeRowStep) > 0) rows = r + 1;
    }
    return rows;
  }
  static uint16_t boxPixel() { return screen(10, 300); }
  static uint16_t leftPortraitPixel() { return screen(70, 400); }
  static uint16_t rightPortraitPixel() { return screen(570, 400); }
  static uint16_t iconPixel() { return screen(460, 435); }
  // The continue icon (any of its frames) is on the screen.
  static bool iconShown() {
    for (int f = 1; f <= 4; ++f) {
      if (iconPixel() == colour(iconIndex(f))) return true;
    }
    return false;
  }
  // Character c's portrait (either frame) is at that pixel.
  static bool portraitAt(uint16_t pixel, int c) {
    return pixel == colour(portraitIndex(c, 1)) || pixel == colour(portraitIndex(c, 2));
  }
};

// Every page of every term: after k reveal steps min(k, R) rows show, a click before the page
// is complete does nothing, the page is complete after R + 1 steps, and a click then shows the
// next page with no row yet in the same frame. The step after the last page asks for the exam.
TEST_F(ExamTest, RowsAppearOneByOneAndOnlyACompletePageTurns) {
  for (int term = 1; term <= 3; ++term) {
    SCOPED_TRACE("term " + std::to_string(term));
    overlaytest::putOverlaysAway();
    g_storyProgress[0] = 7;
    g_storyProgress[1] = 3;
    g_storyProgress[2] = 4;
    g_storyProgress[3] = 2;
    g_examPending = 0;
    open(term);
    const std::vector<int>& planned = kPlannedRows[term - 1];
    ASSERT_EQ(kExamIntroductions[term - 1].pages.size(), planned.size());
    step();
    EXPECT_EQ(shownRows(), 0) << "the first page shows its box and portrait alone";
    for (size_t page = 0; page < planned.size(); ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      const int rows = planned[page];
      EXPECT_EQ(examPageRows(kExamIntroductions[term - 1].pages[page]), rows);
      ASSERT_EQ(g_examScene.step, static_cast<int>(page) + 1);
      const bool examiner = kExamIntroductions[term - 1].pages[page].side == kRightSpeaker;
      EXPECT_EQ(boxPixel(), colour(examiner ? kRightBoxIndex : kLeftBoxIndex));
      EXPECT_TRUE(iconShown()) << "the icon shows while the rows appear";
      int frames = 0;
      while (reveal().complete == 0 && frames < 50) {
        const int drawn = reveal().revealedRows;
        // One press on the page while it is incomplete (the button word idle the frame before).
        const bool down = frames == 1;
        step(down, 101);
        ++frames;
        EXPECT_EQ(shownRows(), std::min(drawn, rows)) << "after " << drawn << " steps";
        EXPECT_EQ(g_examScene.step, static_cast<int>(page) + 1);
      }
      EXPECT_EQ(reveal().revealedRows, rows + 1) << "complete one reveal step after its last row";
      step(false);
      step(false);  // the button word idle again
      EXPECT_EQ(shownRows(), rows);
      // The click turns the page in its own frame: the next page, with no row yet.
      step(true);
      EXPECT_EQ(shownRows(), 0);
      if (page + 1 < planned.size()) {
        EXPECT_EQ(g_examScene.step, static_cast<int>(page) + 2);
        EXPECT_EQ(reveal().complete, 0);
      } else {
        EXPECT_NE(boxPixel(), colour(kLeftBoxIndex)) << "the last step shows no page";
        EXPECT_NE(boxPixel(), colour(kRightBoxIndex));
        EXPECT_TRUE(iconShown());
      }
      step(false);
    }
    // The click on the last page: the icon alone, and the writes of the last step.
    EXPECT_EQ(g_examScene.leaving, 1);
    EXPECT_EQ(g_examScene.step, static_cast<int>(planned.size()) + 1);
    EXPECT_EQ(g_examPending, term);
    EXPECT_EQ(g_storyProgress[0], 7);
    for (int entry = 1; entry <= 3; ++entry) EXPECT_EQ(g_storyProgress[entry], 1);
    // The board picture for more than 2000 ms, then the flag goes down.
    int frames = 0;
    while (g_boardScene.examIntroOpen && frames < 400) {
      step();
      ++frames;
      EXPECT_EQ(screen(10, 300), snapshotColour());
    }
    EXPECT_EQ(frames, 126) << "the first 16 ms frame more than 2000 ms after the first";
    EXPECT_EQ(g_examScene.assetsLoaded, 0);
    EXPECT_EQ(g_examScene.step, 1);
    EXPECT_EQ(g_display.surface(kExamPageSurface), nullptr);
  }
}

TEST_F(ExamTest, EachTermHasItsExaminerAndTheSameOpeningSound) {
  // The board holds no click sound (sound was switched on after it loaded): the introduction
  // creates its own.
  ASSERT_EQ(g_soundSlots[kSoundClick], nullptr);
  for (int term = 1; term <= 3; ++term) {
    SCOPED_TRACE("term " + std::to_string(term));
    overlaytest::putOverlaysAway();
    const size_t openings = soundsPlayed("36.Wav").size();
    const size_t clicks = soundsPlayed("02.Wav").size();
    open(term);
    step();
    const int examiner = kPlannedExaminer[term - 1];
    EXPECT_EQ(kExamIntroductions[term - 1].examiner, examiner);
    EXPECT_TRUE(portraitAt(rightPortraitPixel(), examiner));
    EXPECT_EQ(soundsPlayed("36.Wav").size(), openings + 1);
    // Through the pages: the hero's own pages show his portrait; one click sound a page.
    bool heroShown = false;
    int pages = 0;
    while (!g_examScene.leaving && pages < 20) {
      while (reveal().complete == 0) step(false, 101);
      if (kExamIntroductions[term - 1].pages[g_examScene.step - 1].side == kLeftSpeaker) {
        EXPECT_TRUE(portraitAt(leftPortraitPixel(), kExamHero));
        heroShown = true;
      }
      step(true);
      step(false, 1000);  // the click sound ends
      ++pages;
    }
    EXPECT_TRUE(heroShown);
    EXPECT_EQ(soundsPlayed("02.Wav").size(), clicks + pages);
    EXPECT_EQ(soundsPlayed("36.Wav").size(), openings + 1) << "once, at load";
    for (int n = 0; n < 200 && g_boardScene.examIntroOpen; ++n) step();
    EXPECT_EQ(g_soundSlots[kExamClickSound], nullptr) << "freed with the overlay";
    EXPECT_EQ(g_soundSlots[kExamOpeningSound], nullptr);
  }
}

// The rule the examiners give is the exam battle's: it ends on points at its round limit.
TEST(ExamIntroTexts, TheRuleNamesTheExamsRoundLimit) {
  // The limit in full-width digits, as the game's texts write numbers.
  const std::string digits = "０１２３４５６７８９";
  std::string limit;
  for (char d : std::to_string(kExamRoundLimit)) limit += digits.substr(3 * (d - '0'), 3);
  for (int term = 1; term <= 2; ++term) {
    SCOPED_TRACE("term " + std::to_string(term));
    std::string words;
    for (const ConversationPage& page : kExamIntroductions[term - 1].pages) {
      for (const GameText& line : page.lines) words += line.utf8();
    }
    EXPECT_EQ(words.find("沒有回合的限制"), std::string::npos);
    EXPECT_NE(words.find(limit + "回合"), std::string::npos);
  }
}

TEST_F(ExamTest, WithSoundOffNothingIsCreatedAndTheClicksAreSilent) {
  createSound(kSoundClick, "Data\\Wav-G\\02.Wav");
  g_titleScene.soundOn = 0;
  open(1);
  step();
  EXPECT_EQ(g_soundSlots[kExamOpeningSound], nullptr);
  EXPECT_EQ(g_soundSlots[kExamClickSound], nullptr);
  while (reveal().complete == 0) step(false, 101);
  step(true);
  step(false);
  EXPECT_EQ(g_examScene.step, 2);
  EXPECT_TRUE(soundsPlayed("36.Wav").empty());
  EXPECT_TRUE(soundsPlayed("02.Wav").empty());
}

// A showing always starts from its first page with nothing revealed, even when the same term's
// introduction ran before and its reveal was left part way.
TEST_F(ExamTest, EveryShowingStartsAtItsFirstPageWithNoRowShown) {
  open(2);
  g_examScene.reveals[1] = ExamReveal{1, 4};
  g_examScene.step = 4;
  step(true);
  EXPECT_EQ(g_examScene.step, 1);
  EXPECT_EQ(shownRows(), 0);
  EXPECT_EQ(reveal().complete, 0) << "the click in the first frame found the page incomplete";
}

TEST_F(ExamTest, ATermWithoutAnIntroductionEndsAtOnce) {
  for (int term : {0, 4}) {
    overlaytest::putOverlaysAway();
    g_examPending = 0;
    g_sceneManager.currentSceneId = kBoard;
    open(term);
    step();
    EXPECT_EQ(g_boardScene.examIntroOpen, 0);
    EXPECT_EQ(g_examScene.assetsLoaded, 0);
    EXPECT_EQ(g_examPending, 0);
    EXPECT_EQ(screen(10, 300), snapshotColour());
  }
}

}  // namespace
