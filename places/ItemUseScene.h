// The item-use overlay: carries out the item chosen in the item menu (which has spent it
// already) for the character whose turn it is. The item's picture shows over the board for
// 4000 ms; then the remote dice lets the player pick the next throw's value, a board card asks
// the board to let the player place it, the invisibility card makes the mover invisible for
// three throws, and a remedy restores hit points. It draws on the board's snapshot and has no
// surfaces of its own.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"

// ItemUseScene::phase.
namespace ItemUsePhase {
enum : int {
  kNone = 0,  // the item has nothing to do after its picture
  kPicture = 1,
  kDieFace = 2,        // item 1, the remote dice
  kFirstCard = 3,      // 3-9: items 2-8, place card kind phase - 2
  kLastCard = 9,
  kInvisibility = 10,  // item 9
  kFirstRemedy = 11,   // 11-14: items 18-21, the remedies 60-63
  kLastRemedy = 14,
};
}  // namespace ItemUsePhase

constexpr int kItemUseItems = 21;  // item numbers 1-21 are item ids 43-63
constexpr int kDieFaces = 6;
constexpr int kItemUseSound = 0;   // g_soundSlots entry of "Data\Wav-G\36.Wav"
constexpr int kItemPictureMs = 4000;
constexpr int kDieFaceLeaveMs = 500;

// The phase an item number goes to after its picture, kNone for one without (0-21).
int itemUsePhaseOf(int item);

class ItemUseScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int soundPlayed = 0;
  int item = 0;   // 1-21: the item id - 42, from g_itemToUse
  int phase = ItemUsePhase::kPicture;
  TimerSet timers;    // timer 1: the leave step and the die faces' press
  SpriteSet sprites;  // 0 the item pictures, 1 the dice panel and faces (remote dice only)
  UiButton buttons[kDieFaces];
  ButtonFeedback feedback;

  // The board's call, every frame while BoardScene::itemUseOpen is set: (g_itemToUse, 4).
  void update(int item, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void layoutButtons();
  void handleInput();
  void draw();
  void updateLeaving();
  void handleClosingKeys() {}  // none: the overlay leaves by itself

 private:
  void startLeaving();
  void showPicture();
  void chooseDieFace();
  void applyItem();
};

extern ItemUseScene g_itemUseScene;
