// The shape the item menu and the equipment menu share: a panel with a list of five rows and two
// scroll arrows, over the board's last frame. Every frame the menu rebuilds the shared list
// g_menuList for the character whose turn it is, gives the rows the frames of the entries from
// listOffset on, and runs the buttons; a hovered row shows its item's three menu lines. A row
// whose entry is empty is not drawn and takes no press. The right button or Esc held closes the
// menu; listOffset is kept from one opening to the next.
#pragma once

#include "places/CommandBarMenu.h"

struct MenuListEntry;

constexpr int kMenuRows = 5;
constexpr int kMenuScrollUp = 0;
constexpr int kMenuScrollDown = 1;
constexpr int kMenuFirstRow = 2;
constexpr int kMenuButtons = kMenuFirstRow + kMenuRows;

class RowListMenu : public CommandBarMenu {
 public:
  int listCount = 0;   // entries in the list built this frame
  int listOffset = 0;  // list index shown in the first row
  UiButton buttons[kMenuButtons];  // the two arrows, then rows 1-5

  void layoutButtons() override;
  void runPanel(int surface) override;

  // The list entry row r (0-4) shows, empty past the list's end.
  const MenuListEntry& rowEntry(int row) const;

 protected:
  // The panel, the arrows and the rows (three frames per icon).
  explicit RowListMenu(const char* const (&pictures)[3]);

  std::span<UiButton> buttonTable() override { return buttons; }
  void prepareFrame() override;
  // Rebuilds g_menuList for the mover and sets listCount.
  virtual void rebuildList() = 0;
  // The menu's own texts over the rows (counts, worn pieces), on the locked surface 8; hovered
  // is the row under the mouse (0-4), or -1.
  virtual void printPanelTexts(int hovered) = 0;
  // A row's action, 250 ms after its press.
  virtual void chooseRow(const MenuListEntry& entry) = 0;
};
