// The item menu, the second of the command bar's menus: the items the character whose turn it
// is owns and can use on the board (the remote dice, the seven board cards, the invisibility
// card and the four remedies; the battle cards are for battles only), with how many of each.
// Choosing one spends it, closes the menu and hands it to the item-use overlay. While a card
// waits to be placed, no other card can be chosen.
#pragma once

#include "places/RowListMenu.h"

class ItemMenu : public RowListMenu {
 public:
  ItemMenu();

 protected:
  void rebuildList() override;
  void printPanelTexts(int hovered) override;
  void chooseRow(const MenuListEntry& entry) override;
};

extern ItemMenu g_itemMenu;

// Whether the item menu takes item id now: a board card is refused while another one waits
// to be placed.
bool itemChoosable(int itemId);

