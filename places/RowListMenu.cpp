#include "places/RowListMenu.h"

#include "engine/ScreenZoom.h"
#include "game/ItemTable.h"
#include "game/MenuList.h"
#include "places/MenuPanel.h"

namespace {

constexpr int kPanelSlot = 0;
constexpr int kArrowSlot = 1;
constexpr int kRowSlot = 2;
constexpr int kPanelX = 167;
constexpr int kPanelY = 42;

struct ButtonRect {
  int x;
  int y;
  int width;
  int height;
};
constexpr ButtonRect kArrowRects[2] = {{293, 57, 57, 20}, {293, 264, 57, 20}};
constexpr int kArrowFrames[2][3] = {{1, 2, 3}, {4, 5, 6}};
constexpr int kRowX = 195;
constexpr int kRowY[kMenuRows] = {85, 121, 157, 193, 229};
constexpr int kRowWidth = 147;
constexpr int kRowHeight = 30;
// The hovered row's three menu lines.
constexpr int kMenuLineX = 206;
constexpr int kMenuLineY[3] = {304, 328, 352};

void place(UiButton& b, const ButtonRect& r) {
  b = UiButton{};
  b.x = r.x;
  b.y = r.y;
  b.width = r.width;
  b.height = r.height;
}

}  // namespace

RowListMenu::RowListMenu(const char* const (&pictures)[3]) : pictures_(pictures) {}

void RowListMenu::update(int, int returnId) {
  returnSceneId = returnId;
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets();
  rebuildList();
  giveRowsTheirFrames();
  handleInput();
  draw();
}

void RowListMenu::createSurfaces() {
  menupanel::createSurfaces();
  surfacesReady = 1;
  leaving = 0;
}

void RowListMenu::releaseSurfaces() {
  menupanel::releaseSurfaces();
  redrawBackground = 1;
  surfacesReady = 0;
}

void RowListMenu::loadAssets() {
  for (int slot = kPanelSlot; slot <= kRowSlot; ++slot) sprites.load(slot, pictures_[slot]);
  layoutButtons();
  assetsLoaded = 1;
}

void RowListMenu::freeAssets() {
  for (int slot = kPanelSlot; slot <= kRowSlot; ++slot) sprites.unload(slot);
  assetsLoaded = 0;
}

void RowListMenu::release() {
  if (surfacesReady) releaseSurfaces();
  if (assetsLoaded) freeAssets();
  leaving = 0;
  // A press still showing when the menu closed is forgotten with it.
  for (UiButton& b : buttons) b.pressState = ButtonPressState::kIdle;
  feedback.reset();
  timers.resetAll();
}

void RowListMenu::layoutButtons() {
  for (int a = 0; a < 2; ++a) {
    place(buttons[a], kArrowRects[a]);
    buttons[a].normalFrame = kArrowFrames[a][0];
    buttons[a].hoverFrame = kArrowFrames[a][1];
    buttons[a].pressedFrame = kArrowFrames[a][2];
  }
  for (int r = 0; r < kMenuRows; ++r) {
    place(buttons[kMenuFirstRow + r], {kRowX, kRowY[r], kRowWidth, kRowHeight});
  }
  feedback.reset();
}

const MenuListEntry& RowListMenu::rowEntry(int row) const {
  return menuListAt(g_menuList, kMenuListSize, listOffset + row);
}

void RowListMenu::giveRowsTheirFrames() {
  for (int r = 0; r < kMenuRows; ++r) {
    const MenuListEntry& e = rowEntry(r);
    UiButton& b = buttons[kMenuFirstRow + r];
    b.normalFrame = e.normal;
    b.hoverFrame = e.hover;
    b.pressedFrame = e.pressed;
  }
}

void RowListMenu::handleInput() { menupanel::closeOnHeldKeys(); }

void RowListMenu::draw() {
  menupanel::composeFrame(redrawBackground, sprites.image(kPanelSlot), kPanelX, kPanelY);
  runPanel(menupanel::kFrame);
  menupanel::pollLeftButton();
  g_screenZoom.zoomInStep(0, 0, g_screenWidth, g_screenHeight, menupanel::kFrame);
}

void RowListMenu::runPanel(int surface) {
  const ButtonRun arrows = menupanel::buttonRun(sprites.image(kArrowSlot), timers);
  ButtonRun rows = menupanel::buttonRun(sprites.image(kRowSlot), timers);
  rows.surface = surface;
  int acting = runButtons(buttons, 2, feedback, arrows);
  int hovered = -1;
  for (int r = 0; r < kMenuRows; ++r) {
    UiButton& b = buttons[kMenuFirstRow + r];
    if (b.normalFrame == 0) {
      // An empty row is not drawn and takes no press; its hover sound still plays.
      ButtonRun inactive = rows;
      inactive.acceptPress = 0;
      b.pressState = ButtonPressState::kIdle;
      updateButtonHover(&b, 1, feedback, inactive);
      continue;
    }
    if (runButtons(&b, 1, feedback, rows) == 0) acting = kMenuFirstRow + r;
    if (b.hovered) hovered = r;
  }
  g_display.lockSurface(surface);
  printPanelTexts(hovered);
  if (hovered >= 0) {
    const int id = rowEntry(hovered).id;
    if (id > 0 && id < ItemId::kCount) {
      const ItemRecord& item = g_itemTable[id];
      const char* lines[3] = {item.menuLine1, item.menuLine2, item.menuLine3};
      for (int l = 0; l < 3; ++l) menupanel::printText(kMenuLineX, kMenuLineY[l], lines[l]);
    }
  }
  g_display.unlockSurface(surface);

  // The actions, 250 ms after the press.
  if (acting == kMenuScrollUp) {
    if (listOffset > 0) --listOffset;
  } else if (acting == kMenuScrollDown) {
    if (listOffset < listCount - kMenuRows) ++listOffset;
  } else if (acting >= kMenuFirstRow) {
    const MenuListEntry& e = rowEntry(acting - kMenuFirstRow);
    if (!e.empty()) chooseRow(e);
  }
}
