#include "game/TermIntroScene.h"

#include <string>

#include "data/TermIntroTexts.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/HostedScreens.h"
#include "game/OverlayPage.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

TermIntroScene g_termIntroScene;

namespace {

constexpr int kAnimationSlot = 0;
constexpr const char* kAnimationPath = "Data\\06-000\\A-001.Zn";
constexpr const char* kSoundPath = "Data\\Wav-G\\36.Wav";

// Dark ink on the unrolled panel, without shadow.
void printNoticeLine(int y, const GameText& text) {
  // Draws into locked pixels, so calls belong between lockSurface() and unlockSurface().
  g_font.printLocked(kTermIntroTextX, y, 10, 10, 10, 0, kTermIntroPageSurface, "%s", text.big5());
}

}  // namespace

void TermIntroScene::update(int forTerm, int returnId) {
  term = forTerm;
  returnSceneId = returnId;
  runSceneFrame(*this);
}

void TermIntroScene::createSurfaces() { createOverlayPage(*this, kTermIntroPageSurface); }

void TermIntroScene::releaseSurfaces() { releaseOverlayPage(*this, kTermIntroPageSurface); }

void TermIntroScene::loadAssets() {
  // Scripted runs follow the notices.
  if (platform::hasHost()) platform::host().trace("term notice " + std::to_string(term));
  sprites.load(kAnimationSlot, kAnimationPath);
  assetsLoaded = 1;
  if (g_titleScene.soundOn == 1) {
    createSound(kTermIntroSound, kSoundPath);
    soundCreated = 1;
    playSound(kTermIntroSound, 1);
  }
}

void TermIntroScene::freeAssets() {
  sprites.unload(kAnimationSlot);
  assetsLoaded = 0;
  // Goes by soundCreated, not by the sound switch, which may have changed since loadAssets()
  // tested it.
  if (soundCreated) {
    deleteSound(kTermIntroSound);
    soundCreated = 0;
  }
}

void TermIntroScene::release() { releaseScene(*this); }

void TermIntroScene::handleInput() { g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton); }

void TermIntroScene::draw() {
  drawIntro();
  g_display.blitToBackBuffer(kTermIntroPageSurface);
  restoreOverlayPage(kTermIntroPageSurface);
}

void TermIntroScene::drawIntro() {
  g_display.lockSurface(kTermIntroPageSurface);
  SpriteSet::draw(animationFrame, 0, 0, kSpriteKeyed, sprites.image(kAnimationSlot),
                  g_lockedPixels);
  ++animationFrame;
  if (animationFrame > kTermIntroAnimationFrames) {
    // The panel is open: its texts stay with the last frame until a click.
    animationFrame = kTermIntroAnimationFrames;
    if (term >= 1 && term <= 3) {
      const TermIntroText& text = kTermIntroTexts[term - 1];
      printNoticeLine(kTermIntroTitleY, text.title);
      for (int i = 0; i < kTermIntroLineCount; ++i) {
        printNoticeLine(kTermIntroFirstLineY + i * kTermIntroLineSpacing, text.lines[i]);
      }
    }
    if (g_keyLButton == kKeyPressed) {
      animationFrame = 1;
      leaving = 1;
      // The click is the notice's: nobody polls the button while it leaves, and the board,
      // running again, must not read the same press as a throw.
      g_keyLButton = kKeyHeld;
    }
  }
  g_display.unlockSurface(kTermIntroPageSurface);
}

void TermIntroScene::updateLeaving() {
  leaveOverlay(*this, g_boardScene.termIntroOpen, kTermIntroLeavePauseMs, returnSceneId,
               kSurfaceSnapshot);
}

void TermIntroScene::resetForNewRun() {
  release();
  animationFrame = 1;
  timers.resetAll();
}

// The board hosts the term-start notice inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedTermIntro, hostedEntry<g_termIntroScene>());
}  // namespace
