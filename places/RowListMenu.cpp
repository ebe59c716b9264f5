/*
 * Runs a panel of five list rows and two scroll arrows. prepareFrame has the derived menu rebuild
 * its list and copies the shown entries' frames into the row buttons; runPanel relies on those
 * frames to tell filled rows from empty ones. It runs the buttons, prints the texts while the
 * surface is locked, and only then scrolls or hands the chosen entry to chooseRow.
 */
#include "places/RowListMenu.h"

#include "game/ItemTable.h"
#include "game/MenuList.h"

namespace {

constexpr int kArrowSlot = 1;
constexpr int kRowSlot = 2;
constexpr int kPanelX = 167;
constexpr int kPanelY = 42;

constexpr menupanel::ButtonPlace kArrows[2] = {{293, 57, 57, 20, 1, 2, 3},
                                               {293, 264, 57, 20, 4, 5, 6}};
constexpr int kRowX = 195;
constexpr int kRowY[kMenuRows] = {85, 121, 157, 193, 229};
constexpr int kRowWidth = 147;
constexpr int kRowHeight = 30;
// The hovered row's three menu lines.
constexpr int kMenuLineX = 206;
constexpr int kMenuLineY[3] = {304, 328, 352};

}  // namespace

RowListMenu::RowListMenu(const char* const (&pictures)[3])
    : CommandBarMenu({pictures, kPanelX, kPanelY, true}) {}

void RowListMenu::layoutButtons() {
  for (int a = 0; a < 2; ++a) menupanel::placeButton(buttons[a], kArrows[a]);
  // The rows take their frames from the list, every frame.
  for (int r = 0; r < kMenuRows; ++r) {
    menupanel::placeButton(buttons[kMenuFirstRow + r],
                           {kRowX, kRowY[r], kRowWidth, kRowHeight, 0, 0, 0});
  }
}

const MenuListEntry& RowListMenu::rowEntry(int row) const {
  return menuListAt(g_menuList, kMenuListSize, listOffset + row);
}

// The list of this frame, and the rows' frames from it.
void RowListMenu::prepareFrame() {
  rebuildList();
  for (int r = 0; r < kMenuRows; ++r) {
    const MenuListEntry& e = rowEntry(r);
    UiButton& b = buttons[kMenuFirstRow + r];
    b.normalFrame = e.normal;
    b.hoverFrame = e.hover;
    b.pressedFrame = e.pressed;
  }
}

void RowListMenu::runPanel(int surface) {
  const ButtonRun arrows = menupanel::buttonRun(sprites.image(kArrowSlot), timers, surface);
  const ButtonRun rows = menupanel::buttonRun(sprites.image(kRowSlot), timers, surface);
  // The arrows sit at indexes 0 and 1 of the table, so this result already equals kMenuScrollUp or
  // kMenuScrollDown. The rows below are run as groups of one, where 0 means that row is due.
  int acting = runButtons(buttons, 2, feedback, arrows);
  int hovered = -1;
  for (int r = 0; r < kMenuRows; ++r) {
    UiButton& b = buttons[kMenuFirstRow + r];
    if (b.normalFrame == 0) {
      // An empty row is not drawn and takes no press; its hover sound still plays.
      ButtonRun inactive = rows;
      inactive.acceptPress = 0;
      // A press begun while the row still had an entry is dropped, so it cannot act once the entry
      // is gone.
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
    // With 7 entries the offset stops at 2, which puts entries 2-6 in the rows; a list of five or
    // fewer does not scroll down.
    if (listOffset < listCount - kMenuRows) ++listOffset;
  } else if (acting >= kMenuFirstRow) {
    const MenuListEntry& e = rowEntry(acting - kMenuFirstRow);
    if (!e.empty()) chooseRow(e);
  }
}
