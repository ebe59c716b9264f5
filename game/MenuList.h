// The two shared lists of choosable rows: g_menuList (items, weapons and armour) and
// g_specialMoveList (special moves). Whichever screen shows such a list rebuilds it every frame:
// the battle's item and special-move lists, the computer opponent, and the board's item and
// equipment menus. Each entry names what its row stands for and the three frames it is drawn
// with; an entry whose normal frame is 0 is empty.
#pragma once

struct MenuListEntry {
  int id = 0;       // item id, or special-move number
  int kind = 0;     // for items, the ItemKind of that row of the item table
  int normal = 0;   // frames of the row's button; 0 = no entry
  int hover = 0;
  int pressed = 0;

  bool empty() const { return normal == 0; }
};

constexpr int kMenuListSize = 64;
constexpr int kSpecialMoveListSize = 24;

extern MenuListEntry g_menuList[kMenuListSize];
extern MenuListEntry g_specialMoveList[kSpecialMoveListSize];

// The entry of a row drawn with frames 3 * icon - 2, 3 * icon - 1 and 3 * icon of its sheet.
MenuListEntry menuListEntry(int id, int kind, int icon);

// A list being rebuilt: empties it, then appends entries in order. An append past the end of
// the list is dropped.
class MenuListBuilder {
 public:
  MenuListBuilder(MenuListEntry* list, int capacity);
  void append(const MenuListEntry& entry);
  int count() const { return count_; }

 private:
  MenuListEntry* list_;
  int capacity_;
  int count_ = 0;
};

// The entry at index, or an empty one outside the list.
const MenuListEntry& menuListAt(const MenuListEntry* list, int capacity, int index);
