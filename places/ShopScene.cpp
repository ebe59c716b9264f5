/*
 * Lets the character returned by mover() fill a cart from three stock tabs and pay for it in one
 * purchase. Each frame, draw copies the prepared page to the frame surface and calls runShop,
 * which runs the button groups, passes at most one due button to act, then prints totals and texts
 * from the outcome. The cart is the cartCount of the g_itemTable records, shared by rows, total,
 * clearing and buying. A purchase sets purchaseMade, which stops presses and starts the exit wait
 * in handleInput; updateLeaving then zooms out, restores the start values and switches to
 * returnSceneId.
 */
#include "places/ShopScene.h"

#include <algorithm>

#include "data/PlaceTexts.h"
#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/ItemTable.h"

ShopScene g_shopScene;
// 1 while the short-of-money message shows: buy sets it, and runShop clears it once the message
// time has passed.
int g_shopShortOfMoney = 0;

namespace {

// The stock of each tab by term, as numbers k of the tab's row sheet. The weapons and the armour
// are the pieces whose grade is the term.
constexpr int kWeaponStock[3][8] = {
    {1, 2, 7, 8, 13, 14, 19, 20},
    {3, 4, 9, 10, 15, 16, 21, 22},
    {5, 6, 11, 12, 17, 18, 23, 24},
};
constexpr int kArmourStock1[] = {1, 2, 6, 9, 12, 17};
constexpr int kArmourStock2[] = {3, 4, 5, 7, 11, 14, 15};
constexpr int kArmourStock3[] = {8, 10, 13, 16, 18};
constexpr int kItemStock[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                              12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
// Indexed by tab - 1 and term - 1. Each count is written by hand and must follow its array's
// length: one too large reads past the end, one too small hides the last entries. The item tab
// sells the same 21 entries in every term.
constexpr ShopStockList kShopStock[kShopTabCount][3] = {
    {{kWeaponStock[0], 8}, {kWeaponStock[1], 8}, {kWeaponStock[2], 8}},
    {{kArmourStock1, 6}, {kArmourStock2, 7}, {kArmourStock3, 5}},
    {{kItemStock, 21}, {kItemStock, 21}, {kItemStock, 21}},
};
// Stock entry k of a tab is item id k + this.
constexpr int kTabItemBase[kShopTabCount] = {0, ItemId::kLastWeapon, ItemId::kLastArmour};

// The pictures, all under "Data\03-001".
enum ShopSprite : int {
  kSpriteCounter = 1,   // D-001, at (346,0) on every page
  kSpriteMessages = 2,  // E-001, at (0,345)
  kSpriteScroll = 3,    // F-001
  kSpriteBuyClear = 4,  // G-001
  kSpriteTabs = 5,      // H-001
  kSpriteWeaponRows = 6,
  kSpriteArmourRows = 7,
  kSpriteItemRows = 8,
  kSpriteWeaponsPage = 12,
  kSpriteArmourPage = 13,
  kSpriteItemsPage = 14,
};
struct ShopPicture {
  int slot;
  const char* path;
};
constexpr ShopPicture kShopPictures[] = {
    {kSpriteWeaponsPage, "Data\\03-001\\A-001.Zn"}, {kSpriteArmourPage, "Data\\03-001\\B-001.Zn"},
    {kSpriteItemsPage, "Data\\03-001\\C-001.Zn"},   {kSpriteCounter, "Data\\03-001\\D-001.Zn"},
    {kSpriteMessages, "Data\\03-001\\E-001.Zn"},    {kSpriteScroll, "Data\\03-001\\F-001.Zn"},
    {kSpriteBuyClear, "Data\\03-001\\G-001.Zn"},    {kSpriteTabs, "Data\\03-001\\H-001.Zn"},
    {kSpriteWeaponRows, "Data\\03-001\\I-001.Zn"},  {kSpriteArmourRows, "Data\\03-001\\J-001.Zn"},
    {kSpriteItemRows, "Data\\03-001\\K-001.Zn"},
};
// Per tab: its page, how many frames of it are drawn, its row sheet.
constexpr int kPageSprite[kShopTabCount] = {kSpriteWeaponsPage, kSpriteArmourPage, kSpriteItemsPage};
// The frames are drawn over one another at (0,0), so the weapons page is built from its frames 1
// to 4.
constexpr int kPageFrames[kShopTabCount] = {4, 2, 3};
constexpr int kRowSprite[kShopTabCount] = {kSpriteWeaponRows, kSpriteArmourRows, kSpriteItemRows};

constexpr const char* kHoverSoundPath = "Data\\Wav-G\\08.Wav";
constexpr const char* kClickSoundPath = "Data\\Wav-G\\03.Wav";

// The list rows' frames are those of the entry they show.
constexpr ButtonPlace kShopButtons[kShopButtonCount] = {
    {368, 24, 80, 35, 1, 2, 3},   {454, 24, 80, 35, 4, 5, 6},   {540, 24, 80, 35, 7, 8, 9},
    {373, 262, 57, 20, 1, 3, 1},  {454, 262, 57, 20, 2, 4, 2},  {530, 257, 82, 31, 1, 2, 3},
    {530, 295, 82, 31, 4, 5, 6},  {363, 73, 147, 30, 0, 0, 0},  {363, 112, 147, 30, 0, 0, 0},
    {363, 150, 147, 30, 0, 0, 0}, {363, 188, 147, 30, 0, 0, 0}, {363, 226, 147, 30, 0, 0, 0},
};

// Where the shop prints.
constexpr int kCartTotalX = 372;
constexpr int kMoneyX = 453;
constexpr int kTotalsY = 305;
constexpr int kMessageX = 80;
constexpr int kMessageY[3] = {380, 404, 428};
constexpr int kPriceX = 521;
constexpr int kCartX = 567;
constexpr int kOwnedX = 600;
// One y per list row, 10 or 11 pixels below the top of that row's button.
constexpr int kRowTextY[kShopRowCount] = {84, 122, 160, 198, 237};
// The shopkeeper's picture: the greeting shows while the mouse is inside it.
constexpr int kKeeperRight = 340;
constexpr int kKeeperBottom = 340;

// A value out of range falls back to the weapons tab, not to the nearest tab, so the result minus
// 1 is a valid index into the per-tab tables.
int clampTab(int tab) { return tab >= kWeaponsTab && tab <= kItemsTab ? tab : kWeaponsTab; }
int clampTerm(int term) { return term >= 1 && term <= 3 ? term : 1; }

// The format must take exactly one int, such as "%7d".
void printWhite(int x, int y, const char* format, int value, int surface) {
  g_font.printLocked(x, y, 255, 255, 255, 1, surface, format, value);
}
// The text goes in as an argument of "%s", so a percent sign in an item's description is printed
// and not read as a format.
void printText(int x, int y, const char* big5Text, int surface) {
  g_font.printLocked(x, y, 255, 255, 255, 1, surface, "%s", big5Text);
}

}  // namespace

ShopStockList shopStock(int tab, int term) {
  return kShopStock[clampTab(tab) - 1][clampTerm(term) - 1];
}

// k counts from 1, as the row sheets do: k 3 on the armour tab is item kLastWeapon + 3.
int shopItemOf(int tab, int k) { return kTabItemBase[clampTab(tab) - 1] + k; }

ShopStockList ShopScene::shownStock() const { return shopStock(tab, settings::term()); }

// Returns 0 for a row with nothing to sell, which callers must test before using the id. For
// example, armour in term 2 has 7 entries: at offset 2, row 4 shows entry 6, which is k 15, while
// at offset 3 the same row would need entry 7 and gives 0.
int ShopScene::rowItem(int row) const {
  const ShopStockList stock = shownStock();
  const int entry = scrollOffsets[clampTab(tab) - 1] + row;
  if (row < 0 || row >= kShopRowCount || entry < 0 || entry >= stock.count) return 0;
  return shopItemOf(tab, stock.entries[entry]);
}

// Adds up the cart over all tabs, not just the open one. The count is widened before the
// multiplication, so a large price cannot overflow 32 bits. Id 0 is left out because it stands for
// no item.
int64_t ShopScene::cartSum() {
  int64_t total = 0;
  for (int id = 1; id < ItemId::kCount; ++id) {
    total += static_cast<int64_t>(g_itemTable[id].cartCount) * g_itemTable[id].price;
  }
  return total;
}

void ShopScene::update(int, int returnId) {
  returnSceneId = returnId;
  runSceneFrame(*this);
  // Comes after the frame so that it sees assetsLoaded and startTick as that frame left them.
  g_cdAudio.replayWhenRunOut(settings::musicOn(), assetsLoaded, cdTrack, lengthSeconds, startTick);
}

void ShopScene::createSurfaces() {
  g_display.prepareSurface(kSurfacePage);
  g_display.prepareSurface(kSurfaceFrame);
  surfacesReady = 1;
}

void ShopScene::releaseSurfaces() {
  g_display.releaseSurface(kSurfacePage);
  g_display.releaseSurface(kSurfaceFrame);
  surfacesReady = 0;
  // The painted page goes with its surface, so the next draw has to paint it again.
  redrawBackground = 1;
}

void ShopScene::loadAssets() {
  for (const ShopPicture& p : kShopPictures) {
    // The pages are the shop itself: it cannot be shown without them.
    const bool page = std::find(std::begin(kPageSprite), std::end(kPageSprite), p.slot) !=
                      std::end(kPageSprite);
    page ? sprites.loadRequired(p.slot, p.path) : sprites.load(p.slot, p.path);
  }
  layoutButtons();
  if (settings::soundOn() == 1) {
    createSound(kShopHoverSound, kHoverSoundPath);
    createSound(kShopClickSound, kClickSoundPath);
  }
  g_cdAudio.startSceneTrack(settings::musicOn(), cdTrack, startTick);
  // The shop's shared timers start afresh, and no message is left over from another visit.
  g_timers.reset(kShopMessageTimer);
  g_timers.reset(kShopExitTimer);
  g_shopShortOfMoney = 0;
  // A value left at 1 would refuse every press and start the exit wait at once.
  purchaseMade = 0;
  assetsLoaded = 1;
}

void ShopScene::freeAssets() {
  sprites.unloadAll();
  // Deleted without asking the sound switch, which may have changed since loadAssets created the
  // sounds.
  deleteSound(kShopHoverSound);
  deleteSound(kShopClickSound);
  redrawBackground = 1;
  assetsLoaded = 0;
}

void ShopScene::release() { releaseScene(*this); }

void ShopScene::layoutButtons() {
  layOutButtons(buttons, kShopButtons, kShopButtonCount);
  // No press of an earlier visit is still showing.
  feedback.pressing = nullptr;
  feedback.clickPlayed = 0;
}

// Decides when the shop closes. A purchase and the developer's keys share one timer, and the
// purchase's wait also keeps the thanks on screen for a while.
void ShopScene::handleInput() {
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  g_keyInput.poll(platform::Key::RightAlt, &g_keyDebugGate);
  // The developer's way out: Right Alt and Q held together for two seconds.
  bool developerExit = false;
  if (g_keyDebugGate == kKeyHeld) {
    // Q is polled only while Right Alt is held, so Q alone does nothing here.
    g_keyInput.poll(platform::Key::Q, &g_keyQ);
    developerExit = g_keyQ == kKeyHeld;
  }
  if (purchaseMade == 1 || developerExit) {
    g_timers.tick(kShopExitTimer);
    if (g_timers.elapsed(kShopExitTimer, kShopExitWaitMs)) {
      // The closing zoom shrinks from these sizes, so it has to start at the full screen.
      g_screenZoom.width = g_screenWidth;
      g_screenZoom.height = g_screenHeight;
      leaving = 1;
      g_timers.reset(kShopExitTimer);
      // The button presses run on this same timer, so it is reset to keep their time out of the
      // closing delay.
      timers.reset(1);
    }
  } else {
    // Any frame without a reason to leave restarts the wait, so the two keys must be held without
    // a break.
    g_timers.reset(kShopExitTimer);
  }
}

void ShopScene::draw() {
  const int t = clampTab(tab) - 1;
  if (redrawBackground) {
    g_display.lockSurface(kSurfacePage);
    if (g_lockedPixels != nullptr) {
      const SpriteFile* page = sprites.image(kPageSprite[t]);
      for (int f = 1; f <= kPageFrames[t]; ++f) {
        SpriteSet::draw(f, 0, 0, kSpriteKeyed, page, g_lockedPixels);
      }
      SpriteSet::draw(1, 346, 0, kSpriteKeyed, sprites.image(kSpriteCounter), g_lockedPixels);
      SpriteSet::draw(1, 0, 345, kSpriteKeyed, sprites.image(kSpriteMessages), g_lockedPixels);
    }
    g_display.unlockSurface(kSurfacePage);
    redrawBackground = 0;
    // The snapshot receives the bare page: buttons and texts are drawn only into the frame
    // surface.
    g_display.blitSurface(kSurfacePage, kSurfaceSnapshot);
  }
  // A fresh copy every frame wipes the previous frame's buttons and numbers.
  g_display.blitSurface(kSurfacePage, kSurfaceFrame);
  runShop(kSurfaceFrame);
  handleOpeningKeys();
  g_screenZoom.zoomInStep(0, 0, g_screenWidth, g_screenHeight, kSurfaceFrame);
}

// Runs neighbouring buttons that share one picture sheet. acting is written only when a button of
// this group is due, so a result from an earlier group survives. All groups use the same feedback
// and timer.
void ShopScene::runButtonGroup(int first, int count, int sheetSlot, int& acting) {
  ButtonRun run;
  run.image = sprites.image(sheetSlot);
  run.surface = kSurfaceFrame;
  run.acceptPress = purchaseMade == 0 ? 1 : 0;
  run.soundOn = settings::soundOn();
  run.hoverSound = kShopHoverSound;
  run.clickSound = kShopClickSound;
  run.timers = &timers;
  run.timer = 1;
  updateButtonHover(buttons + first, count, feedback, run);
  // A row acts for the item it showed when it was pressed.
  for (int i = first; i < first + count; ++i) {
    // Buttons before the list give a negative row, which the test below drops.
    const int row = i - kShopFirstRow;
    if (row >= 0 && row < kShopRowCount && buttons[i].pressState == ButtonPressState::kPressed) {
      rowItemAtPress[row] = rowItem(row);
    }
  }
  const int due = drawButtons(buttons + first, count, feedback, run);
  // due counts within the group, so first turns it into the index that act expects: the second
  // button of the buy group becomes kShopBuy + 1.
  if (due >= 0) acting = first + due;
}

// The order matters: row frames are set before the buttons are drawn, and act runs before the
// printing, so the totals and counts already include this frame's press.
void ShopScene::runShop(int surface) {
  CharacterRecord& m = mover();
  const int t = clampTab(tab) - 1;

  // The rows show the entries from the tab's offset on: 3k-2, 3k-1 and 3k of the row sheet.
  const ShopStockList stock = shownStock();
  for (int row = 0; row < kShopRowCount; ++row) {
    UiButton& b = buttons[kShopFirstRow + row];
    const int entry = scrollOffsets[t] + row;
    // Entry k 5 gets frames 13, 14 and 15. A row past the end of the stock gets k 0 and so frames
    // -2, -1 and 0, all below the first frame number, 1.
    const int k = entry >= 0 && entry < stock.count ? stock.entries[entry] : 0;
    b.normalFrame = 3 * k - 2;
    b.hoverFrame = 3 * k - 1;
    b.pressedFrame = 3 * k;
  }

  int acting = -1;
  runButtonGroup(kShopTabButton, kShopTabCount, kSpriteTabs, acting);
  runButtonGroup(kShopScrollUp, 2, kSpriteScroll, acting);
  runButtonGroup(kShopBuy, 2, kSpriteBuyClear, acting);
  runButtonGroup(kShopFirstRow, kShopRowCount, kRowSprite[t], acting);
  if (acting >= 0) act(acting);

  // Capped only for the display and its int format; buy works with the full 64-bit sum.
  cartTotal = static_cast<int>(std::min<int64_t>(cartSum(), INT32_MAX));
  // Read again because act may just have changed the tab.
  const int shownTab = clampTab(tab) - 1;
  g_display.lockSurface(surface);
  // Only an idle tab button is painted over, so a press on the open tab keeps its own picture.
  if (g_lockedPixels != nullptr && buttons[shownTab].pressState == ButtonPressState::kIdle) {
    // The open tab stays lit.
    SpriteSet::draw(buttons[shownTab].hoverFrame, buttons[shownTab].x, buttons[shownTab].y,
                    kSpriteKeyed, sprites.image(kSpriteTabs), g_lockedPixels);
  }
  printWhite(kCartTotalX, kTotalsY, "%7d", cartTotal, surface);
  printWhite(kMoneyX, kTotalsY, "%7d", m.money, surface);
  if (g_mouseX > 0 && g_mouseX < kKeeperRight && g_mouseY > 0 && g_mouseY < kKeeperBottom) {
    printText(kMessageX, kMessageY[0], kShopGreeting.big5(), surface);
  }
  if (g_shopShortOfMoney == 1) {
    printText(kMessageX, kMessageY[0], kShopShortOfMoney.big5(), surface);
    g_timers.tick(kShopMessageTimer);
    if (g_timers.elapsed(kShopMessageTimer, kShopMessageMs)) {
      g_shopShortOfMoney = 0;
      g_timers.reset(kShopMessageTimer);
    }
  }
  for (int row = 0; row < kShopRowCount; ++row) {
    const int item = rowItem(row);
    if (item == 0) continue;
    const ItemRecord& r = g_itemTable[item];
    printWhite(kPriceX, kRowTextY[row], "%4d", r.price, surface);
    printWhite(kCartX, kRowTextY[row], "%3d", r.cartCount, surface);
    printWhite(kOwnedX, kRowTextY[row], "%3d", m.itemCount[item].count, surface);
    if (buttons[kShopFirstRow + row].hovered) {
      printText(kMessageX, kMessageY[0], r.description, surface);
      printText(kMessageX, kMessageY[1], r.effectText, surface);
      printText(kMessageX, kMessageY[2], r.extraText, surface);
    }
  }
  if (purchaseMade == 1) printText(kMessageX, kMessageY[0], kShopThanks.big5(), surface);
  g_display.unlockSurface(surface);
}

// Carries out one button, given by its index in buttons. Changes to tab, offset or cart are picked
// up by the rest of runShop in the same frame, while the new page is painted by the next draw.
void ShopScene::act(int button) {
  const int t = clampTab(tab) - 1;
  // The offset at which the last entry stands in the last row: 8 weapons in 5 rows give 3, 21
  // items give 16, and the 5 armour pieces of term 3 give 0, so that list does not scroll.
  const int lastOffset = std::max(0, shownStock().count - kShopRowCount);
  switch (button) {
    case kShopTabButton:
    case kShopTabButton + 1:
    case kShopTabButton + 2:
      tab = button - kShopTabButton + kWeaponsTab;
      scrollOffsets[tab - 1] = 0;
      redrawBackground = 1;
      break;
    case kShopScrollUp:
      scrollOffsets[t] = std::max(0, scrollOffsets[t] - 1);
      redrawBackground = 1;
      break;
    case kShopScrollDown:
      scrollOffsets[t] = std::min(lastOffset, scrollOffsets[t] + 1);
      redrawBackground = 1;
      break;
    case kShopBuy:
      buy();
      break;
    case kShopClear:
      // Empties the cart for every tab, including items not on show.
      for (ItemRecord& r : g_itemTable) r.cartCount = 0;
      break;
    default: {
      const int row = button - kShopFirstRow;
      if (row < 0 || row >= kShopRowCount) break;
      const int item = rowItemAtPress[row];
      // Item 0 means the row was empty when pressed.
      if (item <= 0 || item >= ItemId::kCount) break;
      ItemRecord& r = g_itemTable[item];
      r.cartCount += 1;
      // The piece just added is taken back if cart and possessions together exceed the limit: with
      // kShopOwnedMax - 2 owned, the third press leaves the cart at 2. The cart's own limit is
      // applied after that.
      if (r.cartCount + mover().itemCount[item].count > kShopOwnedMax) r.cartCount -= 1;
      if (r.cartCount > kShopCartMax) r.cartCount = kShopCartMax;
      break;
    }
  }
}

// All or nothing: if the money does not cover the whole cart, the cart is emptied and nothing is
// paid or handed over. A total equal to the money is accepted and leaves 0.
void ShopScene::buy() {
  CharacterRecord& m = mover();
  const int64_t total = cartSum();
  // Money below 0 (which no rule makes) counts as none, so an empty cart still leads out.
  if (total > std::max<int64_t>(m.money, 0)) {
    for (ItemRecord& r : g_itemTable) r.cartCount = 0;
    g_shopShortOfMoney = 1;
    // Restarted so that a repeated failure shows its message for the full time.
    g_timers.reset(kShopMessageTimer);
    return;
  }
  // The check above keeps the result from going below 0 except when money was already negative:
  // -50 with an empty cart becomes 0.
  m.money = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(m.money) - total));
  purchaseMade = 1;
  for (int id = 1; id < ItemId::kCount; ++id) {
    changeItemCount(m, id, g_itemTable[id].cartCount);
    // Cleared only after the count has been handed over, so the next visit starts with an empty
    // cart.
    g_itemTable[id].cartCount = 0;
  }
}

void ShopScene::handleOpeningKeys() { g_screenZoom.handleOpeningKeys(skipZoom); }

void ShopScene::handleClosingKeys() { g_screenZoom.handleClosingKeys(skipZoom); }

// Called each frame while closing. Until the delay is over it only draws the next zoom step; the
// frame after that puts everything back for the next visit.
void ShopScene::updateLeaving() {
  g_screenZoom.zoomOutStep(0, 0, g_screenWidth, g_screenHeight, kSurfaceFrame);
  if (!leaveDelayOver(timers, kLeaveDelayLong)) return;
  purchaseMade = 0;
  leaving = 0;
  skipZoom = 0;
  // Only a running phase is marked done; any other value is left as it stands.
  if (g_placePhase == kPhaseRunning) g_placePhase = kPhaseDone;
  g_sceneManager.currentSceneId = returnSceneId;
  release();
  g_cdAudio.stopSceneTrack(settings::musicOn());
  // The next visit opens on the weapons tab, every list at its first entry.
  tab = kWeaponsTab;
  for (int& offset : scrollOffsets) offset = 0;
  timers.resetAll();
}

namespace {
// Initialising this constant is what registers the shop. The dispatch always returns to the board,
// and the 1 it passes is ignored by update.
const bool kRegistered = registerScene(
    {kShop, kShop, [](int) { g_shopScene.update(1, kBoard); },
     [] { return g_shopScene.assetsLoaded || g_shopScene.surfacesReady ? 1 : 0; },
     [] { g_shopScene.release(); }, /*freedWhenInactive=*/true, ShutdownOrder::kShop});
}  // namespace
