#include "places/RulesScroll.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneTable.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundSlots.h"
#include "game/TitleScene.h"

RulesScroll g_rulesScroll;

namespace {

constexpr const char* kScrollPicture = "Data\\06-000\\A-001.Zn";
constexpr const char* kOpenSound = "Data\\Wav-G\\40.Wav";
constexpr const char* kTextPaths[kRulesGameCount + 1] = {
    nullptr, "Data\\06-000\\F-001.Zn", "Data\\06-000\\F-002.Zn", "Data\\06-000\\F-003.Zn",
    "Data\\06-000\\F-004.Zn"};

// The text moves this much more per frame with the left button held, and with fast-forward.
constexpr int kFastStep = 10;
// The closing shrinks this much more per frame with the left button held, and with fast-forward.
constexpr int kFastShrink = 10;

bool validGame(int game) { return game >= 1 && game <= kRulesGameCount; }

}  // namespace

const char* rulesTextPath(int game) { return validGame(game) ? kTextPaths[game] : nullptr; }

RulesScroll::RulesScroll() { timers.resetAll(); }

int RulesScroll::update(int forGame) {
  game = forGame;
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets(game);
  if (leaving == 0) {
    handleInput();
    draw();
  } else {
    result = updateLeaving();
    handleClosingKeys();
  }
  return result;
}

void RulesScroll::loadAssets(int forGame) {
  // A scroll that a game left before it closed starts afresh.
  leaving = 0;
  fastForward = 0;
  openState = kRulesOpening;
  timers.reset(1);
  sprites.load(kRulesSlotScroll, kScrollPicture);
  if (validGame(forGame)) {
    animationFrame = 1;
    textOffset = 0;
    sprites.load(kRulesSlotText, kTextPaths[forGame]);
  }
  result = kRulesRunning;
  assetsLoaded = 1;
  if (g_titleScene.soundOn == 1) createSound(kSoundRulesScroll, kOpenSound);
}

void RulesScroll::freeAssets() {
  sprites.unload(kRulesSlotScroll);
  sprites.unload(kRulesSlotText);
  assetsLoaded = 0;
  // What the scroll created it deletes, whatever the sound switch says by now.
  deleteSound(kSoundRulesScroll);
}

void RulesScroll::release() {
  releaseScene(*this);
  // Closed or cut short, the next scroll opens afresh.
  fastForward = 0;
  openState = kRulesOpening;
  game = 0;
}

void RulesScroll::createSurfaces() {
  g_display.prepareSurface(kSurfaceRulesScroll);
  surfacesReady = 1;
  leaving = 0;
}

void RulesScroll::releaseSurfaces() {
  g_display.releaseSurface(kSurfaceRulesScroll);
  surfacesReady = 0;
}

void RulesScroll::handleInput() {
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  if (g_keyLButton == kKeyHeld && animationFrame >= kRulesOpenFrame) textOffset += kFastStep;
  g_keyInput.poll(platform::Key::MouseRight, &g_keyRButton);
  g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
  // A single-frame press is not enough: the key must be seen held.
  if (g_keyRButton == kKeyHeld || g_keyEscape == kKeyHeld) fastForward = 1;
  if (fastForward == 1 && animationFrame >= kRulesOpenFrame) textOffset += kFastStep;
}

void RulesScroll::draw() {
  g_display.blitSurface(kSurfaceSnapshot, kSurfaceRulesScroll);
  g_display.lockSurface(kSurfaceRulesScroll);
  SpriteSet::draw(animationFrame, 0, 0, kSpriteKeyed, sprites.image(kRulesSlotScroll),
                  g_lockedPixels);
  // Text row r lands at y 416 + r - textOffset; rows above the text's first row stay undrawn.
  SpriteSet::drawPart(1, kRulesWindowX, kRulesWindowY, kSpriteKeyed, 0, textOffset - kRulesTextLead,
                      kRulesWindowWidth, kRulesWindowHeight, sprites.image(kRulesSlotText),
                      g_lockedPixels);
  g_display.unlockSurface(kSurfaceRulesScroll);
  g_display.blitToBackBuffer(kSurfaceRulesScroll);

  ++animationFrame;
  if (animationFrame > kRulesOpenFrame && openState == kRulesOpening) {
    animationFrame = kRulesOpenFrame;
    openState = kRulesSoundDue;
  }
  // From here on the frame number keeps counting: past the file's last frame, the last is drawn.
  if (g_titleScene.soundOn == 1 && openState == kRulesSoundDue) {
    playSound(kSoundRulesScroll, 1);
    openState = kRulesSoundPlayed;
  }
  ++textOffset;
  const int endOffset = validGame(game) ? kRulesEndOffset[game] : 0;
  if (textOffset > endOffset) {
    leaving = game;
    g_screenZoom.width = g_screenWidth;
    g_screenZoom.height = g_screenHeight;
  }
}

int RulesScroll::updateLeaving() {
  if (leaveDelayOver(timers, kLeaveDelayLong)) {
    release();
    g_display.blitToBackBuffer(kSurfaceSnapshot);
    return kRulesClosed;
  }
  // The scroll's last picture shrinks toward the middle over the plain intro.
  g_display.blitToBackBuffer(kSurfaceSnapshot);
  g_screenZoom.zoomOutStep(0, 0, g_screenWidth, g_screenHeight, kSurfaceRulesScroll);
  return kRulesRunning;
}

void RulesScroll::handleClosingKeys() {
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  int shrink = 0;
  if (g_keyLButton == kKeyHeld) shrink += kFastShrink;
  // A fast-forward set while the text scrolled carries over into the closing; the right button
  // and Escape are not read here.
  if (fastForward == 1) shrink += kFastShrink;
  g_screenZoom.width = std::max(g_screenZoom.width - shrink, 0);
  g_screenZoom.height = std::max(g_screenZoom.height - shrink, 0);
}

namespace {
// The games release the scroll with their assets; its row gives the shutdown its release.
const bool kRegistered = registerScene(
    {kNotDispatched, kNotDispatched, nullptr,
     [] { return g_rulesScroll.surfacesReady || g_rulesScroll.assetsLoaded ? 1 : 0; },
     [] { g_rulesScroll.release(); }, /*freedWhenInactive=*/false, ShutdownOrder::kRulesScroll});
}  // namespace
