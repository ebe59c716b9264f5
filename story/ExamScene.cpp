#include "story/ExamScene.h"

#include <algorithm>
#include <string>

#include "data/ExamIntroTexts.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "game/BoardNotice.h"
#include "game/BoardScene.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/OverlayPage.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

ExamScene g_examScene;

namespace {

constexpr const char* kOpeningSoundPath = "Data\\Wav-G\\36.Wav";

// The pages speak with the examiners the board sets up the exams against.
static_assert(kFistTeacher == kExaminer[0] && kNinjutsuTeacher == kExaminer[1] &&
              kPrincipal == kExaminer[2]);

bool validTerm(int t) { return t >= 1 && t <= kTermCount; }

bool clicked() { return g_keyLButton == kKeyPressed; }

}  // namespace

int examPageRows(const ConversationPage& page) {
  int rows = page.continuation ? 0 : 1;
  for (const GameText& line : page.lines) rows += line.empty() ? 0 : 1;
  return rows;
}

void ExamScene::update(int forTerm, int returnId) {
  term = forTerm;
  returnSceneId = returnId;
  if (!surfacesReady && !assetsLoaded && !validTerm(g_titleScene.term)) {
    // No introduction for such a term: the overlay ends at once rather than hold the board.
    if (platform::hasHost()) {
      platform::host().debugLog("exam introduction skipped: term " +
                                std::to_string(g_titleScene.term));
    }
    g_boardScene.examIntroOpen = 0;
    g_sceneManager.currentSceneId = returnSceneId;
    g_display.blitToBackBuffer(kSurfaceSnapshot);
    return;
  }
  runSceneFrame(*this);
}

void ExamScene::createSurfaces() { createOverlayPage(*this, kExamPageSurface); }

void ExamScene::releaseSurfaces() { releaseOverlayPage(*this, kExamPageSurface); }

void ExamScene::loadAssets() {
  const int t = g_titleScene.term;
  if (platform::hasHost()) platform::host().trace("exam introduction " + std::to_string(t));
  PagePlayer::loadPictures(sprites, kExamHero, kExamIntroductions[t - 1].examiner);
  // An introduction always starts at its first page, with its box and portrait alone.
  step = 1;
  reveals[t - 1] = ExamReveal{};
  assetsLoaded = 1;
  if (g_titleScene.soundOn == 1) {
    createSound(kExamOpeningSound, kOpeningSoundPath);
    soundCreated = 1;
    playSound(kExamOpeningSound, 1);
  }
}

void ExamScene::freeAssets() {
  PagePlayer::unloadPictures(sprites);
  assetsLoaded = 0;
  if (soundCreated) {
    deleteSound(kExamOpeningSound);
    soundCreated = 0;
  }
}

void ExamScene::release() { releaseScene(*this); }

void ExamScene::handleInput() { g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton); }

void ExamScene::draw() {
  playTerm(g_titleScene.term);
  g_display.blitToBackBuffer(kExamPageSurface);
  restoreOverlayPage(kExamPageSurface);
}

void ExamScene::playTerm(int forTerm) {
  if (!validTerm(forTerm)) {
    leaving = 1;
    return;
  }
  const ExamIntroduction& intro = kExamIntroductions[forTerm - 1];
  ExamReveal& reveal = reveals[forTerm - 1];
  PageAnimation& animation = animations[forTerm - 1];
  // A click turns the page only once every row of it is shown.
  if (clicked() && reveal.complete == 1) {
    ++step;
    reveal.complete = 0;
    reveal.revealedRows = 0;
    BoardScene::playSound(kSoundClick);
  }
  const int pageCount = static_cast<int>(intro.pages.size());
  if (step >= 1 && step <= pageCount) {
    const ConversationPage& page = intro.pages[step - 1];
    const int rows = examPageRows(page);
    const PageCast cast{intro.examiner, 0};
    drawBoardNotice(PagePlayer::noticeOf(page, cast, animation.portraitFrame,
                                         animation.iconFrame, std::min(reveal.revealedRows, rows)),
                    sprites, kExamPageSurface);
    if (reveal.revealedRows >= rows + 1) reveal.complete = 1;
  } else {
    // The step after the last page: the exam battle is asked for (the board sets it up in this
    // same frame), and the next term's chapters start again from their first.
    leaving = 1;
    g_examPending = forTerm;
    for (int entry = 1; entry <= 3; ++entry) g_storyProgress[entry] = 1;
    PagePlayer::drawContinueIcon(sprites, kExamPageSurface, animation.iconFrame);
  }
  g_timers.tick(kExamRevealTimer);
  if (g_timers.elapsed(kExamRevealTimer, kExamRevealStepMs)) {
    if (reveal.complete == 0) ++reveal.revealedRows;
    g_timers.reset(kExamRevealTimer);
  }
  animation.advance();
}

void ExamScene::updateLeaving() {
  if (leaveOverlay(*this, g_boardScene.examIntroOpen, kExamLeavePauseMs, returnSceneId,
                   kSurfaceSnapshot)) {
    step = 1;
  }
}

void ExamScene::resetForNewRun() {
  release();
  step = 1;
  timers.resetAll();
  for (ExamReveal& r : reveals) r = ExamReveal{};
  for (PageAnimation& a : animations) a = PageAnimation{};
}

// The board hosts the exam introduction inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedExam, hostedEntry<g_examScene>());
}  // namespace
