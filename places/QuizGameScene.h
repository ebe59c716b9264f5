// The quiz (scene 22): a host asks questions drawn at random from the quiz file; the player
// clicks one of three answers, sees the verdict for 3000 ms, and scores a point for a right
// answer and loses one for a wrong one. Runs in the training-game frame: rules text 2, 12 clock
// periods of 3000 ms, 1000 money and 100 experience per point.
#pragma once

#include <memory>

#include "places/MiniGameScene.h"
#include "places/QuizQuestionFile.h"

constexpr const char* kQuizFilePath = "Data\\06-002\\D-001.Zn";
constexpr int kQuizFirstNumber = 1001;  // question numbers 1001-1070: labels L001-L070
constexpr int kQuizHostTimer = 3;       // global: the host's frames 4 and 5 alternate per 1000 ms
constexpr int kQuizHostMs = 1000;
constexpr int kQuizVerdictTimer = 5;    // global: the verdict shows 3000 ms
constexpr int kQuizVerdictMs = 3000;
constexpr int kQuizHostFirstFrame = 4;
constexpr int kSoundVerdict = 4;        // "Data\Wav-G\18.Wav", both verdicts
// Where the lines are printed: question lines at y 50 and 90, answer k at y 90 + 40k. The
// mouse's y chooses answer k while 90 + 40k < y < 130 + 40k (x is not looked at).
constexpr int kQuizTextX = 100;
constexpr int kQuizQuestionY[2] = {50, 90};
constexpr int kQuizAnswerY0 = 90;
constexpr int kQuizAnswerPitch = 40;

class QuizGameScene : public MiniGameScene {
 public:
  QuizGameScene();

  std::unique_ptr<QuizQuestionFile> questions;  // the file, read at load, freed with the assets
  int searchPosition = 0;
  char questionLines[kQuizLinesPerRecord][kQuizLineCapacity] = {};
  char labelText[5] = {};
  int questionNumber = 0;  // 1001-1070
  int questionActive = 0;  // from the pick until the verdict has been counted
  int rightAnswer = 0;     // 1-3 (0 when the file's digit was no 1-3: every answer is wrong)
  int chosenAnswer = 0;    // 0 none yet, else 1-3
  int right = 0;
  int wrong = 0;
  // Owned by the game for the whole run: the answer rows' hover latches, the verdict sound's
  // latch (both cleared at each load) and the host's frame in the intro and in play.
  int hoverLatch[3] = {};
  int verdictSoundLatch = 0;
  int introHostFrame = kQuizHostFirstFrame;
  int playHostFrame = kQuizHostFirstFrame;

  // Reads the quiz file; a missing file ends the program through the file-open box, a file
  // without all 70 questions whole through the same kind of box naming the fault.
  void loadQuestions();
  void freeQuestions();
  // While no question is active: a new one, (random value + tick) mod 70, from the file.
  void pickQuestion();
  void drawQuestion(int surface);
  // While no answer is chosen: a click chooses the band the mouse's y lies in; entering a band
  // plays its row sound.
  void readAnswerClick();
  // While an answer is chosen and the game is not over: the verdict, counted after 3000 ms.
  void judgeAnswer();
  // The answer band 1-3 that holds y, or 0.
  static int answerBandAt(int y);

 protected:
  void loadGameAssets() override;
  void freeGameAssets() override;
  void startVisit() override;
  void drawStaticPicture() override;
  void drawIntro(int surface) override;
  void drawGame(int surface) override;
  void playChecks() override;
  void step() override;
  void startPlay() override;
  int score() const override;
  void resetAfterReward() override;

 private:
  // The host's frame switches 4 <-> 5 each time global timer 3 has run 1000 ms.
  void advanceHost(int& hostFrame);
  void drawScreen(int surface, int& hostFrame, bool judging);
};

extern QuizGameScene g_quizGameScene;
extern const MiniGameRules kQuizGameRules;
