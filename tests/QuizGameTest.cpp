// The quiz: the question picked, the answer rows, the click, the verdict and its timing, the
// score it pays, and the quiz file's faults.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "data/QuizQuestions.h"
#include "engine/FatalDataError.h"
#include "tests/MiniGameTestSupport.h"
#include "tests/SteerDraws.h"
#include "tools/datakit/SpriteWriter.h"

using platform::Key;

namespace {

// The scene is a global, so its state carries over from one start to the next within a test; the
// test of a second visit depends on that.
QuizGameScene& game() { return g_quizGameScene; }

// The middle of answer row k.
int rowY(int k) { return kQuizAnswerY0 + kQuizAnswerPitch * k + kQuizAnswerPitch / 2; }

// Tests start the quiz, let the rules close and then move it frame by frame. The helpers cover the
// two things that are awkward by hand: fixing which question is picked, and playing one question
// through to its counted verdict.
class QuizTest : public MiniGameTest {
 protected:
  // The next frame's pick is to give question 1001 + k.
  void steerPick(int k) {
    // The pick depends on the tick as well as the random value, so the tick is set to that of the
    // coming frame before the draw is steered. Steering against the present tick would give
    // another question.
    g_frameTick = now + minigametest::kFrameMs;
    steer::draws({{kQuizRecordCount, k}});
  }
  // Answers the question on screen with its right answer, or a wrong one, and waits for the
  // verdict to be counted.
  void answer(bool rightly) {
    // Needs a question on screen with no verdict showing. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(game().questionActive, 1);
    const int right = game().rightAnswer;
    // The wrong row is the next one round: 1 gives 2, 2 gives 3 and 3 gives 1, so it is always a
    // real row and never the right one.
    const int k = rightly ? right : right % 3 + 1;
    const int counted = game().right + game().wrong;
    click(300, rowY(k));
    EXPECT_EQ(game().chosenAnswer, k);
    // The sum of both counters is watched, so the wait ends whichever way the answer was judged.
    ASSERT_TRUE(frameUntil([&] { return game().right + game().wrong == counted + 1; }, 400));
    // The button is not polled while a verdict shows; one more frame lets it be read as released,
    // so that the next click counts as a new press.
    frame();
  }
  void writeQuizFile(const std::string& text) {
    // Binary mode keeps the bytes and line ends exactly as given. The path cache is cleared after
    // the file changes, as it is where a test removes the file.
    std::ofstream(root.path() / "Data" / "06-002" / "D-001.Zn", std::ios::binary) << text;
    datapath::clearCache();
  }
  std::string kitFile() {
    const auto bytes = datakit::quizFileBytes();
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(QuizTest, TheQuestionIsDrawnFromTheRandomValueAndTheTickAndReadFromTheFile) {
  start(kQuizGame);
  // Value 22 leads to question 1023 and to entry 22 of the table, because question numbers start
  // at 1001.
  steerPick(22);
  frame();
  EXPECT_EQ(game().questionNumber, 1023);
  EXPECT_STREQ(game().labelText, "1023");
  EXPECT_EQ(game().questionActive, 1);
  const QuizQuestion& q = kQuizQuestions[22];
  EXPECT_EQ(std::string(game().questionLines[0]), q.question[0].big5String());
  EXPECT_EQ(std::string(game().questionLines[1]), q.question[1].big5String());
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(std::string(game().questionLines[2 + a]), q.answers[a].big5String());
  }
  EXPECT_EQ(game().rightAnswer, q.rightAnswer);
  // An active question stays through the opening and the rules.
  frames(20);
  EXPECT_EQ(game().questionNumber, 1023);
  // Play begins with a fresh question (the same one may come again).
  host.pressKey(Key::MouseRight);
  ASSERT_TRUE(frameUntil([] { return g_rulesScroll.leaving != 0; }, 2000));
  ASSERT_TRUE(frameUntil(
      [&] {
        // Which frame opens play is not known beforehand, so the pick is steered again on each
        // check until play has begun.
        steerPick(22);
        return game().phase == kPlayPhase;
      },
      300));
  EXPECT_EQ(game().questionNumber, 1023);
  EXPECT_EQ(game().questionActive, 1);
  EXPECT_EQ(game().chosenAnswer, 0);
  host.releaseKey(Key::MouseRight);
}

TEST_F(QuizTest, TheAnswerBandsAreOpenIntervalsOfTheMousesY) {
  struct Case {
    int y, band;
  };
  // Row 1 is 131 to 169, row 2 is 171 to 209 and row 3 is 211 to 249. The shared edges 130, 170,
  // 210 and 250 belong to no row.
  const Case cases[] = {{129, 0}, {130, 0}, {131, 1}, {169, 1}, {170, 0}, {171, 2}, {209, 2},
                        {210, 0}, {211, 3}, {249, 3}, {250, 0}, {50, 0}};
  for (const Case& c : cases) EXPECT_EQ(QuizGameScene::answerBandAt(c.y), c.band) << c.y;
}

TEST_F(QuizTest, EnteringARowSoundsItAndComingBackToTheLastRowIsSilent) {
  start(kQuizGame);
  playUntilRulesClose(game());
  const int before = sounds("01.Wav");
  // The scene remembers the last row entered, even across empty space: going from row 1 to 400 and
  // back is silent, while going from row 2 to row 1 sounds. The 20 frames at each stop show that
  // resting on a row does not repeat the sound.
  const int ys[] = {rowY(1), rowY(2), rowY(1), 400, rowY(1), 300};
  const int expected[] = {1, 2, 3, 3, 3, 3};
  for (size_t i = 0; i < 6; ++i) {
    moveMouse(620, ys[i]);  // the mouse's x does not matter
    frames(20);
    EXPECT_EQ(sounds("01.Wav") - before, expected[i]) << i;
  }
  EXPECT_EQ(game().chosenAnswer, 0);
}

TEST_F(QuizTest, AClickChoosesTheRowAndTheVerdictIsCountedAfterThreeSeconds) {
  start(kQuizGame);
  playUntilRulesClose(game());
  const int right = game().rightAnswer;
  const int wrongRow = right % 3 + 1;
  const int verdicts = sounds("18.Wav");
  click(5, rowY(wrongRow));  // far left: x is not looked at
  const uint32_t shown = now;  // the button's release frame shows the verdict first
  EXPECT_EQ(game().chosenAnswer, wrongRow);
  EXPECT_EQ(sounds("18.Wav"), verdicts + 1);
  // While the verdict shows, clicks are not even read.
  click(300, rowY(right));
  // The second click was on the right row, so had it been read, the choice would have changed and
  // the answer would have counted as right.
  EXPECT_EQ(game().chosenAnswer, wrongRow);
  EXPECT_EQ(g_keyLButton, kKeyPressed) << "not polled since the click that chose";
  ASSERT_TRUE(frameUntil([] { return game().wrong == 1; }, 400));
  // The verdict must stand for more than 3000 ms; two frames of slack cover the frame on which the
  // time is noticed.
  EXPECT_GT(now - shown, 3000u);
  EXPECT_LE(now - shown, 3000u + 2 * minigametest::kFrameMs);
  EXPECT_EQ(game().right, 0);
  EXPECT_EQ(sounds("18.Wav"), verdicts + 1) << "one verdict sound";
  EXPECT_EQ(game().questionActive, 1) << "the next question is up";
  EXPECT_EQ(game().chosenAnswer, 0);
  // A click between the rows chooses nothing.
  frame();
  // 170 is the edge between rows 1 and 2.
  click(300, 170);
  EXPECT_EQ(game().chosenAnswer, 0);
}

TEST_F(QuizTest, AClickOnTheFrameAVerdictEndsDoesNotAnswerTheNextQuestion) {
  start(kQuizGame);
  playUntilRulesClose(game());
  click(300, rowY(game().rightAnswer));
  frame();
  // The loop below reads this timer's start, which means something only while the timer is
  // running.
  ASSERT_EQ(g_timers.running[kQuizVerdictTimer], 1);
  // Wait for the frame whose judge will count the verdict, and press on that very frame.
  while (static_cast<int>(now + minigametest::kFrameMs) - g_timers.start[kQuizVerdictTimer] <=
         kQuizVerdictMs) {
    frame();
  }
  moveMouse(300, rowY(2));
  host.pressKey(Key::MouseLeft);
  // This one frame both counts the old verdict and sees the button go down on row 2. The press
  // must not carry over to the question that has just come up.
  frame();
  host.releaseKey(Key::MouseLeft);
  EXPECT_EQ(game().right, 1);
  EXPECT_EQ(game().questionActive, 1);
  EXPECT_EQ(game().chosenAnswer, 0) << "the new question has no answer yet";
  const int verdicts = sounds("18.Wav");
  // A press kept for later would show up within these frames as a second verdict sound or a second
  // count.
  frames(10);
  EXPECT_EQ(sounds("18.Wav"), verdicts);
  EXPECT_EQ(game().right + game().wrong, 1);
}

TEST_F(QuizTest, RightLessWrongIsPaidAndAVerdictCutByTheClockIsNotCounted) {
  g_placePhase = kPhaseRunning;
  ManData[1].money = 10000;
  ManData[1].experience = 100;
  start(kQuizGame);
  playUntilRulesClose(game());
  answer(true);
  answer(true);
  answer(false);
  // Two right less one wrong. That single point is worth the 1000 money and 100 experience checked
  // below.
  EXPECT_EQ(game().finalScore, 1);
  // An answer whose verdict the clock's end cuts short.
  game().clockHand = 12;
  click(300, rowY(game().rightAnswer));
  ASSERT_TRUE(frameUntil([] { return game().gameOver == 1; }, 400));
  const int counted = game().right + game().wrong;
  // Forty frames of 100 ms are 4 seconds, longer than a verdict lasts, so a verdict timer still at
  // work would have counted by now.
  for (int i = 0; i < 40; ++i) frame(100);
  EXPECT_EQ(game().right + game().wrong, counted) << "never counted once the game is over";
  EXPECT_EQ(counted, 3);
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId == kBoard; }, 1000, 50));
  EXPECT_EQ(ManData[1].money, 11000);
  EXPECT_EQ(ManData[1].experience, 200);
  EXPECT_EQ(g_rewardMoney, 1000);
  EXPECT_EQ(g_rewardExperience, 100);
  EXPECT_EQ(g_placePhase, kPhaseDone);
  // Leaving for the board resets the counters and the question, so a single sum of 0 covers all
  // four.
  EXPECT_EQ(game().right + game().wrong + game().questionActive + game().questionNumber, 0);
}

TEST_F(QuizTest, TheVerdictSoundOfTheNextVisitIsNotLostToAVerdictCutShort) {
  start(kQuizGame);
  playUntilRulesClose(game());
  game().clockHand = 12;
  click(300, rowY(1));
  ASSERT_TRUE(frameUntil([] { return game().gameOver == 1; }, 400));
  // The latch keeps a verdict's sound from playing twice. It is still set here because the verdict
  // was never counted, and if it survived into the next visit, the first verdict there would be
  // silent.
  EXPECT_EQ(game().verdictSoundLatch, 1) << "the verdict was cut short";
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId == kBoard; }, 1000, 50));
  start(kQuizGame);
  playUntilRulesClose(game());
  const int verdicts = sounds("18.Wav");
  click(300, rowY(2));
  frame();
  EXPECT_EQ(sounds("18.Wav"), verdicts + 1);
}

TEST_F(QuizTest, WithoutInputTheQuizRunsOutOnItsClockAndReturnsToTheBoard) {
  runWithoutInput(kQuizGame, game());
}

TEST_F(QuizTest, TheQuestionsAreShownInWhiteAndTheRowUnderTheMouseInRed) {
  start(kQuizGame);
  playUntilRulesClose(game());
  // x is 10, left of the text, so the row turns red by the mouse's y alone.
  moveMouse(10, rowY(2));
  frame();
  // Some pixels of each printed line carry its colour.
  const Surface16& shown = *g_display.surface(kSurfaceFrame);
  auto hasColour = [&](int y, uint16_t colour) {
    for (int row = y; row < y + 16; ++row) {
      for (int x = kQuizTextX; x < 600; ++x) {
        if (shown.row(row)[x] == colour) return true;
      }
    }
    return false;
  };
  const uint16_t white = g_display.packColor(255, 255, 255);
  const uint16_t red = g_display.packColor(255, 0, 0);
  EXPECT_TRUE(hasColour(kQuizQuestionY[0], white));
  EXPECT_TRUE(hasColour(kQuizAnswerY0 + kQuizAnswerPitch, white));
  EXPECT_TRUE(hasColour(kQuizAnswerY0 + 2 * kQuizAnswerPitch, red));
  // The row must be drawn in red instead of white, not in both colours.
  EXPECT_FALSE(hasColour(kQuizAnswerY0 + 2 * kQuizAnswerPitch, white));
}

TEST_F(QuizTest, AQuizFileThatIsMissingOrIncompleteEndsTheGameWithABoxNamingIt) {
  struct Case {
    std::string text;  // empty: no file
    std::string boxText;
  };
  std::string without42 = kitFile();
  const size_t at = without42.find("L042:");
  without42[at + 1] = 'X';
  std::string cut = kitFile();
  cut.resize(cut.size() - 8);
  // Longer than any quiz file: refused unread, as if it could not be opened.
  const std::string huge = kitFile() + std::string(2 << 20, ' ');
  // Saved by an editor that ends its lines in LF alone: the line ends are named, not the label
  // where the reading ran out.
  std::string lfAlone = kitFile();
  for (size_t cr; (cr = lfAlone.find('\r')) != std::string::npos;) lfAlone.erase(cr, 1);
  const Case cases[] = {
      {"", "檔案  : Data\\06-002\\D-001.Zn 開啟錯誤!\n"},
      {huge, "檔案  : Data\\06-002\\D-001.Zn 開啟錯誤!\n"},
      {without42, "檔案  : Data\\06-002\\D-001.Zn 缺少第 L042 題!"},
      {cut, "檔案  : Data\\06-002\\D-001.Zn 第 L070 題不完整!"},
      {lfAlone, "檔案  : Data\\06-002\\D-001.Zn 第 1 行只以 LF 結尾，每行應以 CR LF 結尾!"},
  };
  for (const Case& c : cases) {
    if (c.text.empty()) {
      std::filesystem::remove(root.path() / "Data" / "06-002" / "D-001.Zn");
      datapath::clearCache();
    } else {
      writeQuizFile(c.text);
    }
    const size_t boxes = host.boxes().size();
    start(kQuizGame);
    EXPECT_THROW(frame(), FatalDataError);
    ASSERT_EQ(host.boxes().size(), boxes + 1);
    EXPECT_EQ(host.boxes().back().caption, "警告");
    EXPECT_EQ(host.boxes().back().text, c.boxText);
    game().release();
  }
}

TEST_F(QuizTest, AQuestionLineIsPrintedAsTextNotAsAFormat) {
  std::string text = kitFile();
  for (const char* label : {"L001:", "L002:"}) {
    // Skips the five characters of the label and the three after it; the rest of the line, up to
    // its line end, is replaced. Used as a format, %s would read and %n would write through
    // arguments that were never passed.
    const size_t at = text.find(label) + 8;
    text.replace(at, text.find("\r\n", at) - at, "%s%n%s%n %d%d");
  }
  writeQuizFile(text);
  start(kQuizGame);
  g_frameTick = now + minigametest::kFrameMs;
  steer::draws({{kQuizRecordCount, 0}});
  frames(3);
  EXPECT_STREQ(game().questionLines[0], "%s%n%s%n %d%d");
}

}  // namespace
