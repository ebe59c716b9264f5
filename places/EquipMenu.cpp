#include "places/EquipMenu.h"

#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/ItemTable.h"
#include "game/MenuList.h"

namespace {

constexpr const char* kPictures[3] = {
    "Data\\05-001\\53-001.Zn",  // the panel
    "Data\\05-001\\53-002.Zn",  // the arrows
    "Data\\05-001\\53-003.Zn",  // the rows, three frames per weapon or armour id
};

constexpr int kWornNameX = 372;
constexpr int kWornWeaponY = 143;
constexpr int kWornArmourY = 186;

// The name of a worn piece; nothing worn (or no such piece) prints row 0's blank name.
const char* wornName(int itemId) {
  return g_itemTable[itemId > 0 && itemId < ItemId::kCount ? itemId : 0].name;
}

}  // namespace

EquipMenu g_equipMenu;

EquipMenu::EquipMenu() : RowListMenu(kPictures) {}

void equipItem(CharacterRecord& c, int itemId) {
  if (itemId < ItemId::kFirstWeapon || itemId > ItemId::kLastArmour) return;
  const ItemRecord& item = g_itemTable[itemId];
  if (const WeaponFamily* family = weaponFamilyOf(itemId)) {
    if (c.weaponId != 0) changeItemCount(c, c.weaponId, 1);
    c.weaponId = static_cast<uint8_t>(itemId);
    changeItemCount(c, itemId, -1);
    c.swordBonus = c.fistBonus = c.ninjutsuBonus = c.hiddenWeaponBonus = 0;
    c.*(family->characterBonus) = item.*(family->itemBonus);
    c.weaponKind = family->weaponKind;
  } else {
    if (c.armourId != 0) changeItemCount(c, c.armourId, 1);
    c.armourId = static_cast<uint8_t>(itemId);
    changeItemCount(c, itemId, -1);
    c.armourDefence = item.defence;
  }
}

void EquipMenu::rebuildList() {
  const CharacterRecord& m = mover();
  MenuListBuilder list(g_menuList, kMenuListSize);
  for (int id = ItemId::kFirstWeapon; id <= ItemId::kLastArmour; ++id) {
    if (m.itemCount[id].count == 0) continue;
    const ItemRecord& item = g_itemTable[id];
    list.append(menuListEntry(id, item.kind, item.iconIndex));
  }
  listCount = list.count();
}

void EquipMenu::printPanelTexts(int) {
  const CharacterRecord& m = mover();
  menupanel::printText(kWornNameX, kWornWeaponY, wornName(m.weaponId));
  menupanel::printText(kWornNameX, kWornArmourY, wornName(m.armourId));
}

// The menu stays open; the list shows the change from the next frame.
void EquipMenu::chooseRow(const MenuListEntry& entry) {
  CharacterRecord& m = mover();
  if (m.itemCount[entry.id].count == 0) return;
  equipItem(m, entry.id);
}

// The board hosts the equipment menu inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedEquipMenu, hostedEntry<g_equipMenu>());
}  // namespace
