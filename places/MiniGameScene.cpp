#include "places/MiniGameScene.h"

#include <algorithm>

#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "places/RulesScroll.h"

namespace {

constexpr const char* kClockPicture = "Data\\06-000\\B-001.Zn";
constexpr const char* kScorePanelPicture = "Data\\06-000\\C-001.Zn";
constexpr const char* kScoreDigitsPicture = "Data\\06-000\\D-001.Zn";
constexpr const char* kTickSound = "Data\\Wav-G\\38-1.Wav";
constexpr const char* kWarningSound = "Data\\Wav-G\\38.Wav";

// Where the score's glyphs stand: the first place, the second, the third.
constexpr int kScoreX[3] = {210, 260, 310};

int digitFrame(int64_t digit) { return digit == 0 ? 10 : static_cast<int>(digit); }

int32_t clampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

int soundOn() { return g_titleScene.soundOn; }
int musicOn() { return g_titleScene.musicOn; }

}  // namespace

std::vector<ScoreGlyph> scoreGlyphs(int score) {
  if (score == 0) return {{digitFrame(0), kScoreX[0]}};
  if (score > 0) {
    if (score <= 9) return {{digitFrame(score), kScoreX[0]}};
    return {{digitFrame(score / 10 % 10), kScoreX[0]}, {digitFrame(score % 10), kScoreX[1]}};
  }
  const int64_t magnitude = -static_cast<int64_t>(score);
  if (magnitude <= 9) return {{kMinusGlyph, kScoreX[0]}, {digitFrame(magnitude), kScoreX[1]}};
  return {{kMinusGlyph, kScoreX[0]},
          {digitFrame(magnitude / 10 % 10), kScoreX[1]},
          {digitFrame(magnitude % 10), kScoreX[2]}};
}

MiniGameReward rewardFor(int score, const MiniGameRules& rules) {
  return {clampToInt32(static_cast<int64_t>(score) * rules.moneyPerPoint),
          clampToInt32(static_cast<int64_t>(score) * rules.experiencePerPoint)};
}

void resetGameTimers() {
  for (int t = kFirstGameTimer; t <= kLastGameTimer; ++t) g_timers.reset(t);
}

MiniGameScene::MiniGameScene(const MiniGameRules& rules)
    : cdTrack(rules.cdTrack), lengthSeconds(rules.lengthSeconds), rules_(rules) {
  timers.resetAll();
}

bool MiniGameScene::openingOver() const { return timers.elapsed(kTimerOpening, kOpeningMs) != 0; }

void MiniGameScene::update(int argument, int returnTo) {
  entryArgument = argument;
  returnSceneId = returnTo;
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets();
  if (leaving == 0) {
    handleInput();
    draw();
    step();
  } else {
    updateLeaving();
    handleClosingKeys();
  }
  // Not once the game is over, and not in the frame in which it has released itself.
  if (gameOver != 1) {
    g_cdAudio.replayWhenRunOut(musicOn(), assetsLoaded, cdTrack, lengthSeconds, startTick);
  }
}

void MiniGameScene::release() {
  releaseScene(*this);
  // The next visit opens with the rules, also after one released part-way (its score is paid
  // by the leaving step, which reads it after the release).
  phase = kRulesPhase;
  skipZoom = 0;
}

void MiniGameScene::createSurfaces() {
  preparePageAndFrame();
  surfacesReady = 1;
  leaving = 0;
}

void MiniGameScene::releaseSurfaces() {
  releasePageAndFrame();
  redrawBackground = 1;
  surfacesReady = 0;
}

void MiniGameScene::loadAssets() {
  for (int slot = 0; slot < kGameImageSlots; ++slot) {
    if (rules_.images[slot] != nullptr) sprites.load(slot, rules_.images[slot]);
  }
  sprites.load(kSlotClock, kClockPicture);
  sprites.load(kSlotScorePanel, kScorePanelPicture);
  sprites.load(kSlotScoreDigits, kScoreDigitsPicture);
  loadGameAssets();
  g_rulesScroll.loadAssets(rules_.rulesText);
  // A visit starts with the opening, also after one that was released before its end.
  phase = kRulesPhase;
  timers.resetAll();
  clockHand = 0;
  gameOver = 0;
  finalScore = 0;
  startVisit();
  assetsLoaded = 1;
  resetGameTimers();
  if (soundOn() == 1) {
    for (int slot = 0; slot < kGameSoundSlots; ++slot) {
      if (rules_.sounds[slot] != nullptr) createSound(slot, rules_.sounds[slot]);
    }
    createSound(kSoundClockTick, kTickSound);
    createSound(kSoundClockWarning, kWarningSound);
  }
  g_cdAudio.startSceneTrack(musicOn(), cdTrack, startTick);
}

void MiniGameScene::freeAssets() {
  freeGameAssets();
  for (int slot = 0; slot < kGameImageSlots; ++slot) sprites.unload(slot);
  sprites.unload(kSlotClock);
  sprites.unload(kSlotScorePanel);
  sprites.unload(kSlotScoreDigits);
  g_rulesScroll.release();
  redrawBackground = 1;
  assetsLoaded = 0;
  // What the game created it deletes, whatever the sound switch says by now.
  deleteSounds(0, kSoundClockWarning);
}

void MiniGameScene::handleInput() {
  handleGameInput();
  endCheck();
}

// The end pause: 5000 ms once the game is over, or while the developer holds Right Alt and Q.
void MiniGameScene::endCheck() {
  bool shortcutHeld = false;
  if (rules_.developerEnd) {
    // The game polls Right Alt itself: the board's last word may be stale.
    g_keyInput.poll(platform::Key::RightAlt, &g_keyDebugGate);
    if (g_keyDebugGate == kKeyHeld) {
      g_keyInput.poll(platform::Key::Q, &g_keyQ);
      shortcutHeld = g_keyQ == kKeyHeld;
    }
  }
  if (gameOver == 1 || shortcutHeld) {
    g_timers.tick(kTimerEndPause);
    if (g_timers.elapsed(kTimerEndPause, kEndPauseMs)) {
      g_screenZoom.width = g_screenWidth;
      g_screenZoom.height = g_screenHeight;
      leaving = 1;
      g_timers.reset(kTimerEndPause);
    }
  } else {
    // A shortcut let go of starts again from nothing next time.
    g_timers.reset(kTimerEndPause);
  }
}

void MiniGameScene::draw() {
  timers.tick(kTimerOpening);
  if (!openingOver()) {
    if (redrawBackground == 1) {
      g_display.lockSurface(kSurfacePage);
      drawStaticPicture();
      g_display.unlockSurface(kSurfacePage);
      redrawBackground = 0;
      g_display.blitSurface(kSurfacePage, kSurfaceSnapshot);
    }
    g_display.blitSurface(kSurfacePage, kSurfaceFrame);
    drawIntro(kSurfaceFrame);
    handleOpeningKeys();
    g_screenZoom.zoomInStep(0, 0, g_screenWidth, g_screenHeight, kSurfaceFrame);
  } else if (phase == kRulesPhase) {
    // The scroll draws over the snapshot, so the intro keeps moving behind the rules.
    g_display.blitSurface(kSurfacePage, kSurfaceSnapshot);
    drawIntro(kSurfaceSnapshot);
    phase = g_rulesScroll.update(rules_.rulesText) == kRulesClosed ? kPlayPhase : kRulesPhase;
    if (phase == kPlayPhase) {
      gameOver = 0;
      clockHand = 1;
      startPlay();
    }
  } else {
    drawPlayBackground();
    drawGame(kSurfaceFrame);
    playChecks();
    g_display.blitToBackBuffer(kSurfaceFrame);
    afterPresent();
  }
}

void MiniGameScene::drawPlayBackground() { g_display.blitSurface(kSurfacePage, kSurfaceFrame); }

void MiniGameScene::updateLeaving() {
  if (!leaveDelayOver(timers, kLeaveDelayLong)) {
    g_screenZoom.zoomOutStep(0, 0, g_screenWidth, g_screenHeight, kSurfaceFrame);
    return;
  }
  // The landing that started the game is done: a training place's, or a plain square's (a game
  // started by a developer key has no landing to finish).
  if (g_placePhase == kPhaseRunning) {
    g_placePhase = kPhaseDone;
  } else if (g_plainSquarePhase == kPhaseRunning) {
    g_plainSquarePhase = kPhaseDone;
  }
  g_sceneManager.currentSceneId = returnSceneId;
  release();
  giveReward();
  g_cdAudio.stopSceneTrack(musicOn());
  entryArgument = 0;
  resetGameTimers();
}

void MiniGameScene::handleOpeningKeys() { g_screenZoom.handleOpeningKeys(skipZoom); }

void MiniGameScene::handleClosingKeys() { g_screenZoom.handleClosingKeys(skipZoom); }

void MiniGameScene::giveReward() {
  const int c = moverId();
  const MiniGameReward reward = rewardFor(finalScore, rules_);
  CharacterRecord& m = ManData[c];
  // Below 900,000,000 money the amount is added (a loss stops at 0); experience and total
  // experience never go below 0. The notice shows the amounts either way, also for 0.
  gainMoney(m, reward.money);
  gainExperience(m, reward.experience);
  clockHand = 0;
  gameOver = 0;
  finalScore = 0;
  resetAfterReward();
  postReward(reward.experience, reward.money, c);
}

void MiniGameScene::drawHeadsUp() {
  advanceClock();
  const SpriteFile* clock = sprites.image(kSlotClock);
  SpriteSet::draw(kClockDialFrame, kClockX, kClockY, kSpriteKeyed, clock, g_lockedPixels);
  SpriteSet::draw(clockHand, kClockX, kClockY, kSpriteKeyed, clock, g_lockedPixels);
  SpriteSet::draw(1, kScorePanelX, kScoreY, kSpriteKeyed, sprites.image(kSlotScorePanel),
                  g_lockedPixels);
  drawScore(score());
}

void MiniGameScene::advanceClock() {
  const int t = rules_.clockTimer;
  g_timers.tick(t);
  const int period = phase == kPlayPhase ? rules_.playPeriodMs : rules_.introPeriodMs;
  if (!g_timers.elapsed(t, period)) return;
  g_timers.reset(t);
  if (gameOver == 0) {
    ++clockHand;
    playSound(kSoundClockTick, soundOn());
  }
  if (phase != kPlayPhase) {
    if (clockHand > kClockHands) clockHand = 1;
  } else {
    if (clockHand > kClockHands) {
      gameOver = 1;
      clockHand = 1;
    }
    if (clockHand == kWarningHand) playSound(kSoundClockWarning, soundOn());
  }
  clockAdvanced();
}

void MiniGameScene::drawScore(int s) {
  const SpriteFile* digits = sprites.image(kSlotScoreDigits);
  for (const ScoreGlyph& g : scoreGlyphs(s)) {
    SpriteSet::draw(g.frame, g.x, kScoreY, kSpriteKeyed, digits, g_lockedPixels);
  }
  finalScore = s;
}
