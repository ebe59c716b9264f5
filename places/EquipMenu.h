// The equipment menu, the third of the command bar's menus: the weapons and armour the
// character whose turn it is owns, and the names of the two pieces it wears. A click on a row
// puts that piece on (the one worn before goes back into the list). A weapon sets the bonus of
// its family, clears the other three, and makes its wearer fight in its style; armour sets the
// armour's defence. Nothing can be taken off without putting on another piece of its kind.
#pragma once

#include "places/RowListMenu.h"

struct CharacterRecord;

class EquipMenu : public RowListMenu {
 public:
  EquipMenu();

 protected:
  void rebuildList() override;
  void printPanelTexts(int hovered) override;
  void chooseRow(const MenuListEntry& entry) override;
};

extern EquipMenu g_equipMenu;

// Puts on weapon or armour itemId (1-42) from c's inventory: the piece worn before returns to
// it. Anything else changes nothing.
void equipItem(CharacterRecord& c, int itemId);

