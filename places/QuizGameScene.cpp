#include "places/QuizGameScene.h"

#include <cstdio>
#include <cstring>

#include "data/QuizQuestions.h"
#include "engine/App.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/ErrorBox.h"
#include "engine/FatalDataError.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/SceneId.h"
#include "engine/SceneTable.h"
#include "engine/SoundSlots.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

namespace {

constexpr const char* kRowSound = "Data\\Wav-G\\01.Wav";

// The box for a quiz file that was read but cannot be used, and the end of the program, as for
// a file that cannot be opened.
[[noreturn]] void quizFileUnusable(const QuizFileFault& fault) {
  char label[8];
  std::snprintf(label, sizeof label, "L%03d", fault.label);
  char text[256];
  if (fault.kind == QuizFileFault::kLineEndsInLfAlone) {
    std::snprintf(text, sizeof text, kQuizFileLineEnds.big5(), kQuizFilePath, fault.line);
  } else {
    const GameText& format = fault.kind == QuizFileFault::kLabelMissing ? kQuizFileLabelMissing
                                                                        : kQuizFileRecordCutShort;
    std::snprintf(text, sizeof text, format.big5(), kQuizFilePath, label);
  }
  g_errorBox.warning(text);
  throw FatalDataError(kQuizFilePath);
}

int soundOn() { return g_titleScene.soundOn; }

void printLine(int y, bool lit, int surface, const char* line) {
  if (lit) {
    g_font.printLocked(kQuizTextX, y, 255, 0, 0, 1, surface, "%s", line);
  } else {
    g_font.printLocked(kQuizTextX, y, 255, 255, 255, 1, surface, "%s", line);
  }
}

}  // namespace

const MiniGameRules kQuizGameRules = {
    kQuizGame,
    /*rulesText=*/2,
    /*cdTrack=*/8,
    /*lengthSeconds=*/50,
    /*clockTimer=*/4,
    /*introPeriodMs=*/3000,
    /*playPeriodMs=*/3000,
    /*moneyPerPoint=*/1000,
    /*experiencePerPoint=*/100,
    /*developerEnd=*/true,
    {"Data\\06-002\\A-001.Zn", "Data\\06-002\\B-001.Zn", "Data\\06-002\\C-001.Zn", nullptr,
     nullptr},
    // Slot 3 is loaded with the others and nothing plays it; both verdicts sound slot 4.
    {kRowSound, kRowSound, kRowSound, "Data\\Wav-G\\11.Wav", "Data\\Wav-G\\18.Wav"},
};

QuizGameScene g_quizGameScene;

QuizGameScene::QuizGameScene() : MiniGameScene(kQuizGameRules) {}

int QuizGameScene::answerBandAt(int y) {
  for (int k = 1; k <= 3; ++k) {
    const int top = kQuizAnswerY0 + kQuizAnswerPitch * k;
    if (y > top && y < top + kQuizAnswerPitch) return k;
  }
  return 0;
}

void QuizGameScene::loadQuestions() {
  std::optional<QuizQuestionFile> parsed;
  QuizFileFault fault;
  std::string why;
  const datapath::ReadResult read = datapath::readFirstUsable(
      kQuizFilePath, datapath::FileKind::kQuiz,
      [&](std::vector<uint8_t>& bytes) {
        QuizFileFault f;
        parsed = QuizQuestionFile::parse(bytes.data(), bytes.size(), &f);
        if (parsed) return std::string();
        fault = f;
        if (f.kind == QuizFileFault::kLineEndsInLfAlone) {
          return "line " + std::to_string(f.line) + " ends in LF alone, where every line of the " +
                 "quiz file ends in CR LF";
        }
        char label[8];
        std::snprintf(label, sizeof label, "L%03d", f.label);
        return std::string(label) +
               (f.kind == QuizFileFault::kLabelMissing ? " is missing" : " is cut short");
      },
      &why);
  if (read == datapath::ReadResult::kRead) {
    questions = std::make_unique<QuizQuestionFile>(*parsed);
    return;
  }
  platform::reportProblem(std::string("quiz file: ") + why);
  // Not there, or no file of that name could be read: the file box. Read but incomplete: the
  // same kind of box, naming what is missing.
  if (fault.kind == QuizFileFault::kNone) g_errorBox.fileOpenError(kQuizFilePath, why);
  quizFileUnusable(fault);
}

void QuizGameScene::freeQuestions() { questions.reset(); }

void QuizGameScene::pickQuestion() {
  if (questionActive != 0 || !questions) return;
  questionNumber = randomBelow(kQuizRecordCount) + kQuizFirstNumber;
  // The decimal text of 1001-1070: its last three digits are the label's.
  std::snprintf(labelText, sizeof labelText, "%04u", static_cast<unsigned>(questionNumber) % 10000u);
  questionActive = 1;
  g_timers.reset(kQuizVerdictTimer);
  const QuizRecord& record = questions->records[static_cast<size_t>(questionNumber - kQuizFirstNumber)];
  rightAnswer = record.rightAnswer;
  std::memcpy(questionLines, record.lines, sizeof questionLines);
  // A click taken on the frame the last verdict ended was made before this question existed.
  chosenAnswer = 0;
  searchPosition = 0;
}

void QuizGameScene::drawQuestion(int surface) {
  printLine(kQuizQuestionY[0], false, surface, questionLines[0]);
  printLine(kQuizQuestionY[1], false, surface, questionLines[1]);
  const int band = answerBandAt(g_mouseY);
  for (int k = 1; k <= 3; ++k) {
    printLine(kQuizAnswerY0 + kQuizAnswerPitch * k, band == k, surface, questionLines[1 + k]);
  }
}

void QuizGameScene::readAnswerClick() {
  if (chosenAnswer != 0) return;
  const int band = answerBandAt(g_mouseY);
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  if (g_keyLButton == kKeyPressed) chosenAnswer = band;
  // Entering a row sounds it; leaving the rows changes nothing, so coming back is silent.
  if (band != 0 && hoverLatch[band - 1] == 0) {
    playSound(band - 1, soundOn());
    for (int k = 1; k <= 3; ++k) hoverLatch[k - 1] = k == band ? 1 : 0;
  }
}

void QuizGameScene::judgeAnswer() {
  if (chosenAnswer == 0 || gameOver != 0) return;
  if (verdictSoundLatch == 0) {
    playSound(kSoundVerdict, soundOn());
    verdictSoundLatch = 1;
  }
  const bool isRight = chosenAnswer == rightAnswer;
  const int frame = isRight ? 1 : 2;
  SpriteSet::draw(frame, 0, 0, kSpriteKeyed, sprites.image(1), g_lockedPixels);
  SpriteSet::draw(frame, 160, 120, kSpriteKeyed, sprites.image(2), g_lockedPixels);
  g_timers.tick(kQuizVerdictTimer);
  if (g_timers.elapsed(kQuizVerdictTimer, kQuizVerdictMs)) {
    if (isRight) {
      ++right;
    } else {
      ++wrong;
    }
    questionActive = 0;
    chosenAnswer = 0;
    verdictSoundLatch = 0;
    g_timers.reset(kQuizVerdictTimer);
  }
}

void QuizGameScene::advanceHost(int& hostFrame) {
  g_timers.tick(kQuizHostTimer);
  if (g_timers.elapsed(kQuizHostTimer, kQuizHostMs)) {
    hostFrame = hostFrame == kQuizHostFirstFrame ? kQuizHostFirstFrame + 1 : kQuizHostFirstFrame;
    g_timers.reset(kQuizHostTimer);
  }
}

void QuizGameScene::loadGameAssets() { loadQuestions(); }

void QuizGameScene::freeGameAssets() { freeQuestions(); }

void QuizGameScene::startVisit() {
  for (int& latch : hoverLatch) latch = 0;
  verdictSoundLatch = 0;
  questionActive = 0;
  chosenAnswer = 0;
}

void QuizGameScene::drawStaticPicture() {
  for (int frame = 1; frame <= 3; ++frame) {
    SpriteSet::draw(frame, 0, 0, kSpriteKeyed, sprites.image(0), g_lockedPixels);
  }
}

// The host is drawn after the text (the pictures leave the text's place clear); in play the
// verdict comes over both.
void QuizGameScene::drawScreen(int surface, int& hostFrame, bool judging) {
  g_display.lockSurface(surface);
  advanceHost(hostFrame);
  drawQuestion(surface);
  SpriteSet::draw(hostFrame, 0, 0, kSpriteKeyed, sprites.image(0), g_lockedPixels);
  if (judging) judgeAnswer();
  drawHeadsUp();
  g_display.unlockSurface(surface);
}

void QuizGameScene::drawIntro(int surface) { drawScreen(surface, introHostFrame, false); }

void QuizGameScene::drawGame(int surface) { drawScreen(surface, playHostFrame, true); }

void QuizGameScene::playChecks() { readAnswerClick(); }

void QuizGameScene::step() {
  if (gameOver == 0) pickQuestion();
}

// Play starts with a fresh question.
void QuizGameScene::startPlay() {
  questionActive = 0;
  chosenAnswer = 0;
}

int QuizGameScene::score() const { return right - wrong; }

void QuizGameScene::resetAfterReward() {
  questionActive = 0;
  questionNumber = 0;
  rightAnswer = 0;
  chosenAnswer = 0;
  right = 0;
  wrong = 0;
}

namespace {
const bool kRegistered = registerScene(
    {kQuizGame, kQuizGame, [](int) { g_quizGameScene.update(2, kBoard); },
     [] { return g_quizGameScene.assetsLoaded; }, [] { g_quizGameScene.release(); },
     /*freedWhenInactive=*/true, ShutdownOrder::kQuizGame});
}  // namespace
