// The shop: a full-screen scene a human enters by stopping on the shop square. It sells the
// weapons and armour of the term's grade and all 21 items from three tabs with a five-row list
// each; the player fills a cart row by row and pays for it with one button. Paying, also for an
// empty cart, is the way out: two seconds later the shop zooms out and the board finishes the
// place landing.
#pragma once

#include <cstdint>

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"

enum ShopTab : int {
  kWeaponsTab = 1,
  kArmourTab = 2,
  kItemsTab = 3,
};
constexpr int kShopTabCount = 3;

// The buttons, by index.
constexpr int kShopTabButton = 0;  // 0, 1, 2: the weapons, armour and items tabs
constexpr int kShopScrollUp = 3;
constexpr int kShopScrollDown = 4;
constexpr int kShopBuy = 5;
constexpr int kShopClear = 6;
constexpr int kShopFirstRow = 7;  // 7-11: list rows 1-5
constexpr int kShopRowCount = 5;
constexpr int kShopButtonCount = 12;

// The shop's sound slots.
constexpr int kShopHoverSound = 0;
constexpr int kShopClickSound = 1;
// Its slots of the shared timers: the money message and the wait before the zoom-out.
constexpr int kShopMessageTimer = 2;
constexpr int kShopExitTimer = 6;
constexpr int kShopMessageMs = 2000;
constexpr int kShopExitWaitMs = 2000;

// The per-item limits of a purchase: at most 10 in the cart, and the cart with what the mover
// owns at most 200.
constexpr int kShopCartMax = 10;
constexpr int kShopOwnedMax = 200;

// The stock of one tab in one term: the numbers k of the tab's row sheet, in list order.
struct ShopStockList {
  const int* entries;
  int count;
};
// tab 1-3, term 1-3 (out-of-range values read as 1).
ShopStockList shopStock(int tab, int term);
// The item id stock entry k stands for: k (weapons), 24 + k (armour) or 42 + k (items).
int shopItemOf(int tab, int k);

class ShopScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int cdTrack = 5;
  int lengthSeconds = 45;
  uint32_t startTick = 0;
  int purchaseMade = 0;  // from a purchase until the shop has left: no button takes a press
  int tab = kWeaponsTab;
  int scrollOffsets[kShopTabCount] = {};  // per tab: the stock entry in the first row
  int cartTotal = 0;
  int skipZoom = 0;
  int redrawBackground = 1;
  TimerSet timers;  // timer 1: the buttons' press feedback and the zoom-out
  SpriteSet sprites;
  UiButton buttons[kShopButtonCount];
  // The hover and click latches of the buttons (they last for the whole run), and the item each
  // row stood for when it was pressed.
  ButtonFeedback feedback;
  int rowItemAtPress[kShopRowCount] = {};

  // The dispatcher's call: (1, 4); the first argument is not used.
  void update(int entryArgument, int returnId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void layoutButtons();
  void handleInput();
  void draw();
  void runShop(int surface);
  void handleOpeningKeys();
  void handleClosingKeys();
  void updateLeaving();

  // The shown tab's stock and its scroll offset; the item in list row 0-4, or 0.
  ShopStockList shownStock() const;
  int rowItem(int row) const;
  // Sum over the item table of cart x price.
  static int64_t cartSum();

 private:
  void runButtonGroup(int first, int count, int sheetSlot, int& acting);
  void act(int button);
  void buy();
};

extern ShopScene g_shopScene;
// 1 while the message about too little money is up.
extern int g_shopShortOfMoney;
