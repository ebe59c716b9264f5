/*
 * Plays one conversation as an overlay on the board: the story opening, a chapter with a partner,
 * or a short exchange between two speakers. update() either hands the scene to runSceneFrame or,
 * when nothing is loaded and nothing can be played, returns straight to the caller's scene.
 * loadAssets() fixes the pictures, kind and chapter; draw() then plays pages from that choice
 * until the last one sets leaving, and updateLeaving() closes the overlay. g_openingState steers
 * this: 0 before the first conversation, 1 once that has begun or ended, 2 after its assets are
 * freed.
 */
#include "story/DialogueScene.h"

#include <string>

#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/OverlayPage.h"
#include "game/TitleScene.h"
#include "platform/Host.h"
#include "story/ConversationChoice.h"

DialogueScene g_dialogueScene;
// The opening counts its pages here, apart from the step member that playTerm() uses; both count
// from 1.
int g_openingStep = 1;

namespace {

constexpr const char* kClickSoundPath = "Data\\Wav-G\\02.Wav";

bool validTerm(int t) { return t >= 1 && t <= kTermCount; }

bool clicked() { return g_keyLButton == kKeyPressed; }

void debugLine(const std::string& line) {
  if (platform::hasHost()) platform::host().debugLog(line);
}

// Scripted runs follow which conversations play.
void traceLine(const std::string& line) {
  if (platform::hasHost()) platform::host().trace(line);
}

}  // namespace

void DialogueScene::update(int forTerm, int returnId) {
  term = forTerm;
  returnSceneId = returnId;
  // Playability is tested only while nothing is loaded. Once surfaces or assets exist, the frame
  // runs on, since skip() releases neither.
  if (!surfacesReady && !assetsLoaded && !playable()) {
    skip();
    return;
  }
  runSceneFrame(*this);
}

bool DialogueScene::openingDue() {
  return g_openingState == 0 && g_titleScene.gameMode == kStoryMode;
}

bool DialogueScene::playable() const {
  // The opening brings its own speakers, so neither the encounter pair nor the term has to be
  // valid for it.
  if (openingDue()) return true;
  return isSpeaker(g_encounterLeft) && isSpeaker(g_encounterRight) &&
         validTerm(g_titleScene.term);
}

void DialogueScene::skip() {
  debugLine("conversation skipped: speakers " + std::to_string(g_encounterLeft) + " and " +
            std::to_string(g_encounterRight) + ", term " + std::to_string(g_titleScene.term));
  g_boardScene.dialogueOpen = 0;
  g_sceneManager.currentSceneId = returnSceneId;
  // The board picture, whether or not the board drew its own frame.
  g_display.blitToBackBuffer(kSurfaceSnapshot);
}

void DialogueScene::createSurfaces() { createOverlayPage(*this, kDialoguePageSurface); }

void DialogueScene::releaseSurfaces() { releaseOverlayPage(*this, kDialoguePageSurface); }

void DialogueScene::loadAssets() {
  // Every conversation starts at its first page.
  step = 1;
  g_openingStep = 1;
  if (openingDue()) {
    PagePlayer::loadPictures(sprites, kOpeningLeftSpeaker, kOpeningRightSpeaker);
    sprites.load(kDialoguePrincipalSlot, noticePortraitPath(kOpeningPrincipal).c_str());
  } else {
    PagePlayer::loadPictures(sprites, g_encounterLeft, g_encounterRight);
  }
  // Chosen once per load and kept, so the progress added at a chapter's end cannot switch the
  // chapter still on show.
  const ConversationChoice choice = chooseConversation(conversationInputsNow());
  g_conversationKind = choice.kind;
  chapter = choice.chapter;
  traceLine(openingDue() ? std::string("conversation opening")
                         : "conversation " + std::to_string(g_encounterLeft) + " " +
                               std::to_string(g_encounterRight) + " kind " +
                               std::to_string(choice.kind) + " chapter " +
                               std::to_string(choice.chapter));
  assetsLoaded = 1;
  if (g_titleScene.soundOn == 1) {
    createSound(kDialogueClickSound, kClickSoundPath);
    soundCreated = 1;
  }
}

void DialogueScene::freeAssets() {
  PagePlayer::unloadPictures(sprites);
  sprites.unload(kDialoguePrincipalSlot);
  // The opening (or a free game's first conversation) is over: from now on every
  // conversation is a meeting's.
  if (g_openingState == 1) g_openingState = 2;
  assetsLoaded = 0;
  // Goes by what was created, not by soundOn, which may have changed since loading.
  if (soundCreated) {
    deleteSound(kDialogueClickSound);
    soundCreated = 0;
  }
}

void DialogueScene::release() { releaseScene(*this); }

void DialogueScene::handleInput() { g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton); }

void DialogueScene::draw() {
  if (openingDue()) {
    playOpening();
  } else if (g_openingState == 0) {
    // A free game's first conversation shows its first page from the next frame on.
    g_openingState = 1;
  } else {
    playTerm(g_titleScene.term);
  }
  g_display.blitToBackBuffer(kDialoguePageSurface);
  restoreOverlayPage(kDialoguePageSurface);
}

void DialogueScene::playOpening() {
  const PageCast cast{kOpeningRightSpeaker, kDialoguePrincipalSlot};
  if (PagePlayer::playStep(g_openingStep, kOpeningPages, sprites, kDialoguePageSurface, cast,
                           openingAnimation, clicked(), kDialogueClickSound)) {
    leaving = 1;
    // From here openingDue() is false; freeAssets() later moves the state on to 2.
    g_openingState = 1;
  }
  openingAnimation.advance();
}

void DialogueScene::playTerm(int forTerm) {
  // Also guards the array index below: term 1 uses termAnimations[0], term kTermCount the last
  // entry used.
  if (!validTerm(forTerm)) {
    leaving = 1;
    return;
  }
  PageAnimation& animation = termAnimations[forTerm - 1];
  const PageCast cast{g_encounterRight, 0};
  // True means the pages are finished, and each caller then sets leaving.
  auto play = [&](std::span<const ConversationPage> pages) {
    return PagePlayer::playStep(step, pages, sprites, kDialoguePageSurface, cast, animation,
                                clicked(), kDialogueClickSound);
  };
  const int kind = g_conversationKind;
  const int partner = storyPartnerOf(kind);
  if (partner != 0) {
    const StoryChapter* c = findStoryChapter(forTerm, partner, chapter);
    if (c == nullptr) {
      // The term has no further chapter with this partner: nothing to show.
      leaving = 1;
    } else if (play(c->pages)) {
      leaving = 1;
      // Counted only when the chapter has been played through. The index is the partner's entry,
      // not the character number: kind 3 gives partner 4, whose entry is 3.
      ++g_storyProgress[storyProgressEntry(partner)];
    }
  } else if (const int exchange = RandomTalk::exchangeFor(kind, g_encounterLeft, g_encounterRight);
             exchange >= 0) {
    // Kept in a named array because the span given to play() only views the pages and does not own
    // them.
    const std::array<ConversationPage, 2> talk =
        randomTalk.pages(exchange, g_encounterLeft, g_encounterRight);
    if (play(talk)) {
      leaving = 1;
      randomTalk.finish(exchange);
    }
  } else {
    // Neither a story partner nor an exchange fits the kind, so the overlay closes without a page.
    leaving = 1;
  }
  animation.advance();
}

void DialogueScene::updateLeaving() {
  if (leaveOverlay(*this, g_boardScene.dialogueOpen, kDialogueLeavePauseMs, returnSceneId,
                   kSurfaceSnapshot)) {
    step = 1;
    g_openingStep = 1;
  }
}

void DialogueScene::resetForNewRun() {
  // Loaded things are released first, while the fields that record them still hold.
  release();
  step = 1;
  g_openingStep = 1;
  chapter = 0;
  timers.resetAll();
  openingAnimation = PageAnimation{};
  for (PageAnimation& a : termAnimations) a = PageAnimation{};
  randomTalk = RandomTalk{};
}

// The board hosts the conversations inside its frame (game/HostedScreens.h).
namespace {
// The constant exists for its initializer, which registers the scene during static initialization
// without a call from elsewhere.
const bool kHosted = registerHostedScreen(kHostedDialogue, hostedEntry<g_dialogueScene>());
}  // namespace
