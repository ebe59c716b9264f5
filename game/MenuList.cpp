/*
 * Fills and reads fixed-size row lists, with the bounds checked on append and on lookup.
 */
#include "game/MenuList.h"

MenuListEntry g_menuList[kMenuListSize];
MenuListEntry g_specialMoveList[kSpecialMoveListSize];

MenuListEntry menuListEntry(int id, int kind, int icon) {
  return MenuListEntry{id, kind, 3 * icon - 2, 3 * icon - 1, 3 * icon};
}

MenuListBuilder::MenuListBuilder(MenuListEntry* list, int capacity)
    : list_(list), capacity_(capacity) {
  // Clears the full capacity, so rows of a longer earlier list don't linger.
  for (int i = 0; i < capacity_; ++i) list_[i] = MenuListEntry{};
}

void MenuListBuilder::append(const MenuListEntry& entry) {
  if (count_ >= capacity_) return;
  list_[count_++] = entry;
}

const MenuListEntry& menuListAt(const MenuListEntry* list, int capacity, int index) {
  // Static, so the returned reference stays valid after the call.
  static const MenuListEntry kEmpty{};
  return index >= 0 && index < capacity ? list[index] : kEmpty;
}
