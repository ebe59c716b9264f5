// The conversation overlay: the page protocol and its 2000 ms tail, what loads and plays for
// each opening state, the page layout, the click sound, the animation kept between
// conversations, the story progress a chapter moves, random talk, and conversations that
// cannot be played.
#include <gtest/gtest.h>

#include "data/RandomTalkTexts.h"
#include "data/SpeakerNames.h"
#include "story/ConversationChoice.h"
#include "tests/OverlayTestSupport.h"
#include "tests/SteerDraws.h"

namespace {

using overlaytest::iconIndex;
using overlaytest::kLeftBoxIndex;
using overlaytest::kRightBoxIndex;
using overlaytest::portraitIndex;

class DialogueTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    g_openingState = 2;  // the opening is behind us
  }
  // A meeting of left and right: their styles, the flag raised.
  void meet(int left, int right, int leftKind, int rightKind) {
    g_encounterLeft = left;
    g_encounterRight = right;
    ManData[left].weaponKind = leftKind;
    ManData[right].weaponKind = rightKind;
    g_boardScene.dialogueOpen = 1;
  }
  void step(bool down = false, uint32_t ms = 16) {
    frame(down, [] { g_dialogueScene.update(g_titleScene.term, kBoard); }, ms);
  }
  // A click: one frame with the button down, two with it up (the state word goes back to idle
  // only at the second), long enough for the click sound to have ended.
  void click() {
    step(true);
    step(false);
    step(false, 1000);
  }
  // The next frame's draws (made at its tick).
  void steerDraws(std::initializer_list<steer::Draw> wanted) {
    g_frameTick = host.tickMs();
    steer::draws(wanted);
  }
  // Frames until the flag is down (at most limit).
  int runToEnd(int limit = 400) {
    int frames = 0;
    while (g_boardScene.dialogueOpen && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
  // Which box, which portrait: the pixels at the box's corner and in each portrait's place.
  static uint16_t boxPixel() { return screen(10, 300); }
  static uint16_t leftPortraitPixel() { return screen(70, 400); }
  static uint16_t rightPortraitPixel() { return screen(570, 400); }
  static uint16_t iconPixel() { return screen(460, 435); }
};

TEST_F(DialogueTest, OnePagePerClickThenTheIconAloneThenTwoSecondsOfBoard) {
  meet(3, 5, 3, 1);  // the hero and a student of another school: a rivals' exchange
  step();
  EXPECT_EQ(g_conversationKind, kRivals);
  // Page 1: the right speaker with the taunt.
  EXPECT_EQ(boxPixel(), colour(kRightBoxIndex));
  EXPECT_EQ(rightPortraitPixel(), colour(portraitIndex(5, 1)));
  EXPECT_EQ(leftPortraitPixel(), colour(kRightBoxIndex)) << "only the speaker's portrait";
  EXPECT_GT(whitePixels(379), 0) << "speaker line";
  EXPECT_GT(whitePixels(399), 0) << "first text line";
  EXPECT_EQ(iconPixel(), colour(iconIndex(1)));
  // The frame of the click still shows page 1; the next one page 2.
  step(true);
  EXPECT_EQ(boxPixel(), colour(kRightBoxIndex));
  step(true);  // held: no second page turn
  EXPECT_EQ(boxPixel(), colour(kLeftBoxIndex));
  EXPECT_EQ(leftPortraitPixel(), colour(portraitIndex(3, 1)));
  EXPECT_EQ(rightPortraitPixel(), colour(kLeftBoxIndex));
  step(false);
  step(false, 1000);
  EXPECT_EQ(g_dialogueScene.step, 2);
  step(true);
  step(false);
  // The end step: the board picture and the icon alone, with nothing left of the last page
  // where the board picture is black.
  EXPECT_EQ(g_dialogueScene.leaving, 1);
  EXPECT_EQ(boxPixel(), snapshotColour());
  EXPECT_EQ(screen(10, 405), 0);
  EXPECT_EQ(screen(200, 405), 0);
  EXPECT_EQ(iconPixel(), colour(iconIndex(g_dialogueScene.termAnimations[0].iconFrame)));
  // The pause: the board alone, clicks do nothing, the flag goes down on the first frame more
  // than 2000 ms after it began.
  step(true, 1000);  // the pause's first frame: its clock starts
  EXPECT_EQ(iconPixel(), snapshotColour());
  step(false, 1000);
  step(false, 1);  // 2000 ms
  EXPECT_EQ(g_boardScene.dialogueOpen, 1) << "exactly 2000 ms is not yet more";
  step(false);
  EXPECT_EQ(g_boardScene.dialogueOpen, 0);
  EXPECT_EQ(boxPixel(), snapshotColour());
  // Everything it held is given back.
  EXPECT_EQ(g_dialogueScene.assetsLoaded, 0);
  EXPECT_EQ(g_display.surface(kDialoguePageSurface), nullptr);
  for (int slot : {1, 11, 12, 13, 14, 15}) EXPECT_EQ(g_dialogueScene.sprites.image(slot), nullptr);
  EXPECT_EQ(g_soundSlots[kDialogueClickSound], nullptr);
  EXPECT_EQ(g_dialogueScene.step, 1);
  EXPECT_EQ(soundsPlayed("02.Wav").size(), 2u) << "one click sound per page turned";
}

TEST_F(DialogueTest, WithSoundOffNoClickSoundIsMadeOrPlayed) {
  g_titleScene.soundOn = 0;
  meet(3, 5, 3, 1);
  step();
  EXPECT_EQ(g_soundSlots[kDialogueClickSound], nullptr);
  click();
  click();
  runToEnd();
  EXPECT_EQ(g_boardScene.dialogueOpen, 0);
  EXPECT_TRUE(soundsPlayed("02.Wav").empty());
}

// What loads and plays for each opening state and mode.
TEST_F(DialogueTest, TheOpeningStateDecidesWhatPlays) {
  struct Case {
    const char* what;
    int mode;
    int openingState;
    bool principalLoaded;
    uint16_t firstFrameBox;  // 0: the board picture only
    int stateAfterFirstFrame;
    int stateAtTheEnd;
  };
  const Case cases[] = {
      {"story, new game: the opening", kStoryMode, 0, true, colour(kLeftBoxIndex), 0, 2},
      {"free, new game: nothing in the first frame", kFreeMode, 0, false, 0, 1, 2},
      {"story, after the opening: the meeting", kStoryMode, 2, false, colour(kRightBoxIndex), 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_titleScene.gameMode = c.mode;
    g_openingState = c.openingState;
    meet(6, 10, 1, 1);
    g_timers.resetAll();  // the animation's shared timers, left running by the case before
    step();
    EXPECT_EQ(g_dialogueScene.sprites.image(kDialoguePrincipalSlot) != nullptr, c.principalLoaded);
    EXPECT_EQ(boxPixel(), c.firstFrameBox == 0 ? snapshotColour() : c.firstFrameBox);
    EXPECT_EQ(g_openingState, c.stateAfterFirstFrame);
    if (c.openingState == 0 && c.mode == kStoryMode) {
      EXPECT_EQ(leftPortraitPixel(), colour(portraitIndex(3, 1))) << "the hero opens";
    } else {
      step();
      EXPECT_EQ(rightPortraitPixel(),
                colour(portraitIndex(10, g_dialogueScene.termAnimations[0].portraitFrame)))
          << "the meeting's speaker";
    }
    for (int i = 0; i < 25 && !g_dialogueScene.leaving; ++i) click();
    runToEnd();
    EXPECT_EQ(g_boardScene.dialogueOpen, 0);
    EXPECT_EQ(g_openingState, c.stateAtTheEnd);
    EXPECT_EQ(g_dialogueScene.sprites.image(kDialoguePrincipalSlot), nullptr);
  }
}

TEST_F(DialogueTest, TheOpeningPlaysItsTwentyPagesWithThePrincipalAndCanPlayAgain) {
  g_titleScene.gameMode = kStoryMode;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    g_openingState = 0;
    g_boardScene.dialogueOpen = 1;
    int pages = 0;
    step();
    while (!g_dialogueScene.leaving && pages < 30) {
      ++pages;
      // Pages 17 to 20: the principal, from the right, in his own portrait.
      if (pages >= 17) {
        EXPECT_EQ(rightPortraitPixel(), colour(portraitIndex(15, g_dialogueScene.openingAnimation.portraitFrame)))
            << "page " << pages;
      }
      // The speaker line, unless the page goes on with the one before (page 19), then the
      // page's lines, each in its row.
      const ConversationPage& page = kOpeningPages[pages - 1];
      int rows = page.continuation ? 0 : 1;
      for (const GameText& line : page.lines) rows += line.empty() ? 0 : 1;
      EXPECT_EQ(page.continuation, pages == 19);
      for (int row = 0; row < kNoticeRowCount; ++row) {
        EXPECT_EQ(whitePixels(kNoticeFirstRowY + row * kNoticeRowStep) > 0, row < rows)
            << "page " << pages << " row " << row;
      }
      click();
    }
    EXPECT_EQ(pages, 20);
    EXPECT_EQ(g_openingState, 1);
    runToEnd();
    EXPECT_EQ(g_openingState, 2);
    EXPECT_EQ(g_openingStep, 1);
  }
}

// The page layout: a continuation page has no speaker line and starts its lines at y 379.
TEST_F(DialogueTest, AContinuationPageStartsItsLinesWhereTheSpeakerLineWouldBe) {
  const ConversationPage first = {kRightSpeaker, 1, false, {"二", "三", "四"}};
  const ConversationPage more = {kRightSpeaker, 1, true, {"二", "三"}};
  const SpriteSet noPictures;
  g_display.prepareSurface(kDialoguePageSurface);
  for (const ConversationPage* p : {&first, &more}) {
    g_display.clearSurface(kDialoguePageSurface);
    drawBoardNotice(PagePlayer::noticeOf(*p, PageCast{1, 0}, 1, 1), noPictures,
                    kDialoguePageSurface);
    g_display.clearBackBuffer(0, 0, 0);
    g_display.blitToBackBuffer(kDialoguePageSurface);
    // The speaker line is three characters wide, a text line one.
    const int speakerWidth = whitePixels(379, 158 + 20, 460);
    EXPECT_EQ(speakerWidth > 0, !p->continuation);
    EXPECT_GT(whitePixels(379, 158, 174), 0);
    EXPECT_GT(whitePixels(p->continuation ? 399 : 439, 158, 174), 0);
    EXPECT_EQ(whitePixels(p->continuation ? 419 : 459, 158, 174), 0);
  }
  // The exam introduction reveals its rows one by one.
  const BoardNotice firstTwo = PagePlayer::noticeOf(first, PageCast{1, 0}, 1, 1, 2);
  EXPECT_EQ(firstTwo.rowCount, 2);
  EXPECT_STREQ(firstTwo.rows[1], first.lines[0].big5());
}

TEST_F(DialogueTest, TheIconAndPortraitAnimationGoesOnFromTheLastConversationOfTheTerm) {
  meet(3, 5, 3, 1);
  // The icon steps every frame more than 100 ms after the last step, the portrait after 1000.
  // (A step resets the timer; the next frame starts it again.)
  for (int i = 0; i < 4; ++i) step(false, 101);
  PageAnimation& term1 = g_dialogueScene.termAnimations[0];
  EXPECT_EQ(term1.iconFrame, 3);
  EXPECT_EQ(term1.portraitFrame, 1);
  step(false, 800);
  step(false);
  EXPECT_EQ(term1.portraitFrame, 2);
  click();
  click();
  runToEnd();
  const PageAnimation kept = term1;
  // The next conversation of term 1 starts where the last one stopped; term 2 has its own.
  meet(3, 5, 3, 1);
  g_timers.resetAll();
  step();
  EXPECT_EQ(iconPixel(), colour(iconIndex(kept.iconFrame)));
  EXPECT_EQ(rightPortraitPixel(), colour(portraitIndex(5, kept.portraitFrame)));
  EXPECT_EQ(g_dialogueScene.termAnimations[1].iconFrame, 1);
  EXPECT_EQ(g_dialogueScene.openingAnimation.iconFrame, 1);
}

// A chapter's end adds exactly 1 to its partner's progress; random talk leaves it alone.
TEST_F(DialogueTest, AChapterMovesItsPartnersProgressAndTheNextMeetingIsRivalry) {
  g_roundCounter = 30;
  meet(3, 4, 3, 4);
  step();
  EXPECT_EQ(g_conversationKind, kStoryWithCharacter4);
  EXPECT_EQ(rightPortraitPixel(), colour(portraitIndex(4, 1)));
  while (!g_dialogueScene.leaving) click();
  EXPECT_EQ((std::vector<int>(g_storyProgress, g_storyProgress + 4)), (std::vector<int>{0, 1, 1, 2}));
  runToEnd();
  // Chapter 2 needs round 70: the pair's own rivals' exchange, which moves nothing.
  meet(3, 4, 3, 4);
  step();
  EXPECT_EQ(g_conversationKind, kRivals);
  EXPECT_EQ(g_dialogueScene.randomTalk.picks[kRivalsWithCharacter4].picked, 1);
  click();
  click();
  runToEnd();
  EXPECT_EQ((std::vector<int>(g_storyProgress, g_storyProgress + 4)), (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(g_dialogueScene.randomTalk.picks[kRivalsWithCharacter4].picked, 0);
}

TEST_F(DialogueTest, TheChoiceIsMadeOnceWhenTheOverlayLoads) {
  g_roundCounter = 30;
  meet(3, 4, 3, 4);
  step();
  g_roundCounter = 1;  // a later change does not undo the chapter
  ManData[3].level = 99;
  step();
  EXPECT_EQ(g_conversationKind, kStoryWithCharacter4);
}

// Random talk: both lines drawn in the first frame, the opener on the right speaker's page (a
// second line below the first), the reply on the left's; the next exchange draws anew.
TEST_F(DialogueTest, RandomTalkDrawsItsLinesOnceAndTheNextExchangeDrawsAnew) {
  meet(6, 10, 1, 2);
  steerDraws({{10, 2}, {10, 6}});  // taunt 3 (two lines), reply 7
  step();
  const RandomTalkPick& pick = g_dialogueScene.randomTalk.picks[kRivalsGeneral];
  EXPECT_EQ(pick.picked, 1);
  EXPECT_EQ(pick.openerIndex, 3);
  EXPECT_EQ(pick.replyIndex, 7);
  EXPECT_GT(whitePixels(419), 0) << "taunt 3 has a second line";
  steerDraws({{10, 0}, {10, 0}});
  step();
  EXPECT_EQ(pick.openerIndex, 3) << "drawn once per conversation";
  click();
  EXPECT_EQ(whitePixels(419), 0) << "reply 7 has one line";
  click();
  runToEnd();
  meet(6, 10, 1, 2);
  steerDraws({{10, 0}, {10, 9}});
  step();
  EXPECT_EQ(pick.openerIndex, 1);
  EXPECT_EQ(pick.replyIndex, 10);
  EXPECT_EQ(g_dialogueScene.randomTalk.picks[kSameSchool].picked, 0) << "each exchange its own";
}

TEST_F(DialogueTest, TheHerosExchangesAreHurtWhereTheGeneralOneIsDisappointed) {
  RandomTalk talk;
  talk.picks[kRivalsWithCharacter2] = {1, 3, 3};
  talk.picks[kRivalsGeneral] = {1, 3, 3};
  talk.picks[kSameSchool] = {1, 1, 11};
  const auto hero = talk.pages(RandomTalk::exchangeFor(kRivals, 3, 2), 3, 2);
  EXPECT_EQ(hero[0].side, kRightSpeaker);
  EXPECT_EQ(hero[0].speaker, 2);
  EXPECT_STREQ(hero[0].lines[1].utf8(), "我失望。");
  EXPECT_EQ(hero[1].speaker, 3);
  EXPECT_STREQ(hero[1].lines[0].utf8(), "我看你不要讓我傷心才是。");
  const auto general = talk.pages(RandomTalk::exchangeFor(kRivals, 3, 7), 3, 7);
  EXPECT_STREQ(general[1].lines[0].utf8(), "我看你不要讓我失望才是。");
  const auto school = talk.pages(RandomTalk::exchangeFor(kSameWeaponKind, 3, 1), 3, 1);
  EXPECT_STREQ(school[0].lines[1].utf8(), "油喔！");
  EXPECT_STREQ(school[1].lines[0].utf8(), kEncouragementReplies[10].line1.utf8());
  EXPECT_EQ(RandomTalk::exchangeFor(kRivals, 1, 3), kRivalsGeneral) << "the hero on the right";
  EXPECT_EQ(RandomTalk::exchangeFor(kStoryWithCharacter1, 3, 1), -1);
}

// Speakers without portraits, or a term without players: the flag goes down at once, nothing
// is loaded or written, and a debug line says why.
TEST_F(DialogueTest, AConversationThatCannotBePlayedEndsAtOnce) {
  struct Case {
    const char* what;
    int mode;
    int openingState;
    int left;
    int right;
    int term;
  };
  const Case cases[] = {
      {"a new free game, no meeting yet", kFreeMode, 0, 0, 0, 1},
      {"a speaker past 20", kStoryMode, 2, 3, 21, 1},
      {"a negative speaker", kStoryMode, 2, -4, 3, 1},
      {"no term 4", kStoryMode, 2, 3, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_titleScene.gameMode = c.mode;
    g_titleScene.term = c.term;
    g_openingState = c.openingState;
    g_conversationKind = kSameWeaponKind;
    g_encounterLeft = c.left;
    g_encounterRight = c.right;
    g_boardScene.dialogueOpen = 1;
    const size_t lines = host.debugLines().size();
    step();
    EXPECT_EQ(g_boardScene.dialogueOpen, 0);
    EXPECT_EQ(g_dialogueScene.assetsLoaded, 0);
    EXPECT_EQ(g_dialogueScene.surfacesReady, 0);
    EXPECT_EQ(g_conversationKind, kSameWeaponKind);
    EXPECT_EQ(g_openingState, c.openingState);
    EXPECT_EQ(host.debugLines().size(), lines + 1);
    EXPECT_EQ(screen(10, 10), snapshotColour());
  }
}

// The term-start notice and a conversation up at once: each has its own page surface and sound
// slot, so the one that closes first leaves the other's alone.
TEST_F(DialogueTest, TwoOverlaysUpAtOnceKeepTheirOwnPageAndSound) {
  meet(3, 5, 3, 1);
  g_boardScene.termIntroOpen = 1;
  auto both = [] {
    if (g_boardScene.termIntroOpen) g_termIntroScene.update(1, kBoard);
    if (g_boardScene.dialogueOpen) g_dialogueScene.update(1, kBoard);
  };
  frame(false, both);
  ASSERT_NE(g_soundSlots[kTermIntroSound], nullptr);
  ASSERT_NE(g_soundSlots[kDialogueClickSound], nullptr);
  for (int i = 0; i < 30; ++i) frame(false, both);
  frame(true, both);  // the notice's text is up: this click closes it
  frame(false, both, 2100);
  frame(false, both);
  ASSERT_EQ(g_boardScene.termIntroOpen, 0);
  EXPECT_EQ(g_termIntroScene.assetsLoaded, 0);
  EXPECT_EQ(g_display.surface(kTermIntroPageSurface), nullptr);
  EXPECT_EQ(g_soundSlots[kTermIntroSound], nullptr);
  // The conversation still draws and still clicks.
  ASSERT_EQ(g_boardScene.dialogueOpen, 1);
  EXPECT_NE(g_display.surface(kDialoguePageSurface), nullptr);
  EXPECT_NE(g_soundSlots[kDialogueClickSound], nullptr);
  // The click that closed the notice was the notice's: polled a second time in its frame, the
  // button reads held for the conversation. The next click is the conversation's.
  EXPECT_EQ(g_dialogueScene.step, 1);
  frame(true, both);
  frame(false, both);
  EXPECT_EQ(boxPixel(), colour(kLeftBoxIndex));
}

}  // namespace
