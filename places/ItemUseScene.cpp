#include "places/ItemUseScene.h"

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/ItemTable.h"
#include "places/CommandBarMenu.h"

ItemUseScene g_itemUseScene;

namespace {

constexpr int kPictureSlot = 0;
constexpr int kDiceSlot = 1;
constexpr const char* kPictureFile = "Data\\09-001\\00-01.Zn";
constexpr const char* kDiceFile = "Data\\09-001\\01-01.Zn";
constexpr const char* kSoundFile = "Data\\Wav-G\\36.Wav";
constexpr int kPictureX = 245;
constexpr int kPictureY = 122;
// The picture's clock is global timer 3.
constexpr int kPictureTimer = 3;
constexpr int kLeaveTimer = 1;

constexpr int kDicePanelFrame = 8;
constexpr int kFaceOverlayFrame = 7;
constexpr int kDicePanelX = 89;
constexpr int kDicePanelY = 296;
constexpr int kFaceX = 104;
constexpr int kFaceY = 311;
constexpr int kFaceSize = 72;

constexpr int kRemoteDiceItem = 1;
constexpr int kInvisibleRolls = 3;
constexpr int kNoBattleTurns = 3;

}  // namespace

// The ranges are tested on item ids, so the number is turned back into an id first: item 21 is id
// 63, three past the medicine box, which gives phase 11 + 3 = 14.
int itemUsePhaseOf(int item) {
  const int id = item + ItemId::kRemoteDice - 1;
  if (item == kRemoteDiceItem) return ItemUsePhase::kDieFace;
  if (id >= ItemId::kRoadblock && id <= ItemId::kMisfortuneGod) {
    // Card order carries over unchanged: item 5 is id 47, three past the roadblock, so its phase
    // is 6, and applyItem later turns that into request 4.
    return ItemUsePhase::kFirstCard + id - ItemId::kRoadblock;
  }
  if (id == ItemId::kInvisibilityCard) return ItemUsePhase::kInvisibility;
  if (id >= ItemId::kMedicineBox && id <= ItemId::kPill) {
    return ItemUsePhase::kFirstRemedy + id - ItemId::kMedicineBox;
  }
  return ItemUsePhase::kNone;
}

// The item must be stored before the frame runs, because loadAssets and draw both choose by it.
void ItemUseScene::update(int itemNumber, int returnId) {
  item = itemNumber;
  returnSceneId = returnId;
  runSceneFrame(*this);
}

// The overlay draws on the snapshot.
void ItemUseScene::createSurfaces() {
  surfacesReady = 1;
  leaving = 0;
}

void ItemUseScene::releaseSurfaces() { surfacesReady = 0; }

void ItemUseScene::loadAssets() {
  sprites.load(kPictureSlot, kPictureFile);
  // The die-face phase is reached with this item alone, so other items do without the dice sheet.
  if (item == kRemoteDiceItem) sprites.load(kDiceSlot, kDiceFile);
  layoutButtons();
  if (settings::soundOn() == 1) createSound(kItemUseSound, kSoundFile);
  // The picture's 4000 ms count from this overlay's first frame.
  g_timers.reset(kPictureTimer);
  assetsLoaded = 1;
}

void ItemUseScene::freeAssets() {
  sprites.unload(kPictureSlot);
  sprites.unload(kDiceSlot);
  deleteSound(kItemUseSound);
  assetsLoaded = 0;
}

void ItemUseScene::release() { releaseScene(*this); }

void ItemUseScene::layoutButtons() {
  // All three frames of face n are frame n.
  for (int n = 1; n <= kDieFaces; ++n) {
    // Faces stand side by side, 72 pixels apart: face 1 at x 104, face 6 at x 464. Button n - 1
    // belongs to face n.
    menupanel::placeButton(buttons[n - 1],
                           {kFaceX + kFaceSize * (n - 1), kFaceY, kFaceSize, kFaceSize, n, n, n});
  }
  feedback.reset();
}

void ItemUseScene::handleInput() { g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton); }

void ItemUseScene::draw() {
  // draw runs again frame after frame; the latch keeps the sound to one start per use and is
  // cleared in updateLeaving.
  if (!soundPlayed) {
    playSound(kItemUseSound, settings::soundOn());
    soundPlayed = 1;
  }
  if (item < 1 || item > kItemUseItems) {
    // No such item: nothing to show or do.
    startLeaving();
  } else if (phase == ItemUsePhase::kPicture) {
    showPicture();
  } else if (phase == ItemUsePhase::kDieFace) {
    chooseDieFace();
  } else {
    applyItem();
  }
  g_display.blitToBackBuffer(kSurfaceSnapshot);
}

// The item number is also the picture's frame number, which is why draw checks its range first.
// The phase changes at the end of the frame, so the next step begins on the following draw.
void ItemUseScene::showPicture() {
  g_timers.tick(kPictureTimer);
  g_display.lockSurface(kSurfaceSnapshot);
  SpriteSet::draw(item, kPictureX, kPictureY, kSpriteKeyed, sprites.image(kPictureSlot),
                  g_lockedPixels);
  g_display.unlockSurface(kSurfaceSnapshot);
  if (g_timers.elapsed(kPictureTimer, kItemPictureMs)) {
    g_timers.reset(kPictureTimer);
    phase = itemUsePhaseOf(item);
    // An item with nothing to do (a battle card) leaves after its picture.
    if (phase == ItemUsePhase::kNone) startLeaving();
  }
}

void ItemUseScene::chooseDieFace() {
  const SpriteFile* dice = sprites.image(kDiceSlot);
  g_display.lockSurface(kSurfaceSnapshot);
  SpriteSet::draw(kDicePanelFrame, kDicePanelX, kDicePanelY, kSpriteKeyed, dice, g_lockedPixels);
  g_display.unlockSurface(kSurfaceSnapshot);

  ButtonRun run = menupanel::buttonRun(dice, timers, kSurfaceSnapshot);
  run.delayMs = kDieFaceLeaveMs;
  updateButtonHover(buttons, kDieFaces, feedback, run);
  // The face's value is the next throw's at once; the overlay leaves 500 ms after the press.
  for (int n = 1; n <= kDieFaces; ++n) {
    // The button index is one less than the face, so the third button writes 3.
    if (buttons[n - 1].pressState == ButtonPressState::kPressed) {
      mover().fixedDiceValue = static_cast<uint8_t>(n);
    }
  }
  const int done = drawButtons(buttons, kDieFaces, feedback, run);
  g_display.lockSurface(kSurfaceSnapshot);
  // This pass comes after drawButtons so that the overlay frame lies on top of the face. Testing
  // pressState as well keeps a pressed face marked when the mouse moves off it.
  for (const UiButton& b : buttons) {
    if (b.hovered || b.pressState != ButtonPressState::kIdle) {
      SpriteSet::draw(kFaceOverlayFrame, b.x, b.y, kSpriteKeyed, dice, g_lockedPixels);
    }
  }
  g_display.unlockSurface(kSurfaceSnapshot);
  if (done >= 0) startLeaving();
}

void ItemUseScene::applyItem() {
  CharacterRecord& m = mover();
  if (phase >= ItemUsePhase::kFirstCard && phase <= ItemUsePhase::kLastCard) {
    // A card still waiting to be placed (the item menu refuses a second one, but a loaded game
    // may hold one) goes back to its owner rather than being lost.
    if (g_itemEffectRequest >= 1 && g_itemEffectRequest <= CardKind::kLast) {
      // Requests count from 1 and item ids from the roadblock, hence the - 1: a waiting request 3
      // gives back the item two past the roadblock. This must come before the new request
      // overwrites the old one.
      changeItemCount(m, ItemId::kRoadblock + g_itemEffectRequest - 1, 1);
    }
    // Phase 3 becomes request 1 and phase 9 becomes request 7.
    g_itemEffectRequest = phase - ItemUsePhase::kFirstCard + 1;
  } else if (phase == ItemUsePhase::kInvisibility) {
    m.keepWalkAnimation = 1;
    m.invisibleRolls = kInvisibleRolls;
    m.I_24 = kNoBattleTurns;
    m.S_01 = kAnimWalkingInvisible;
    // The record and the board scene both get the same animation value, so the two agree on how
    // the mover walks.
    g_boardScene.setAnimationState(moverId(), kAnimWalkingInvisible);
  } else if (phase >= ItemUsePhase::kFirstRemedy && phase <= ItemUsePhase::kLastRemedy) {
    applyRemedy(m, ItemId::kMedicineBox + phase - ItemUsePhase::kFirstRemedy);
  }
  // Reached from all branches, and also by a phase that matches none of them, so the overlay
  // cannot stay open here.
  startLeaving();
}

// The leave step's 200 ms count from here (the face's press used the same timer).
void ItemUseScene::startLeaving() {
  leaving = 1;
  timers.reset(kLeaveTimer);
}

// Keeps the snapshot on screen until the delay is over, then undoes the visit in one go.
void ItemUseScene::updateLeaving() {
  g_display.blitToBackBuffer(kSurfaceSnapshot);
  if (!leaveDelayOver(timers, kLeaveDelayItemUse)) return;
  g_boardScene.itemUseOpen = 0;
  soundPlayed = 0;
  leaving = 0;
  g_sceneManager.currentSceneId = returnSceneId;
  release();
  item = 0;
  // Without this the next item would start in the last one's phase and skip its picture.
  phase = ItemUsePhase::kPicture;
  timers.resetAll();
}

// The board hosts item use inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedItemUse, hostedEntry<g_itemUseScene>());
}  // namespace
