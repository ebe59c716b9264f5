#include "places/ItemMenu.h"

#include "data/MenuTexts.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/ItemTable.h"
#include "game/MenuList.h"

namespace {

constexpr const char* kPictures[3] = {
    "Data\\05-001\\52-001.Zn",  // the panel
    "Data\\05-001\\52-002.Zn",  // the arrows
    "Data\\05-001\\52-003.Zn",  // the rows, three frames per item icon
};

constexpr int kCountX = 404;
constexpr int kCountY[kMenuRows] = {91, 128, 164, 200, 236};
// Where the refusal of a card shows: the third menu line, which no card's description needs.
constexpr int kNoticeX = 206;
constexpr int kNoticeY = 352;

bool isBattleCard(int id) { return id >= ItemId::kAngerCard1 && id <= ItemId::kBlackHeartCard; }
bool isBoardCard(int id) { return id >= ItemId::kRoadblock && id <= ItemId::kMisfortuneGod; }

}  // namespace

ItemMenu g_itemMenu;

ItemMenu::ItemMenu() : RowListMenu(kPictures) {}

bool itemChoosable(int itemId) { return !(isBoardCard(itemId) && g_itemEffectRequest != 0); }

void ItemMenu::rebuildList() {
  const CharacterRecord& m = mover();
  MenuListBuilder list(g_menuList, kMenuListSize);
  for (int id = ItemId::kRemoteDice; id < ItemId::kCount; ++id) {
    if (m.itemCount[id].count == 0 || isBattleCard(id)) continue;
    const ItemRecord& item = g_itemTable[id];
    list.append(menuListEntry(id, item.kind, item.iconIndex));
  }
  listCount = list.count();
}

void ItemMenu::printPanelTexts(int hovered) {
  const CharacterRecord& m = mover();
  for (int r = 0; r < kMenuRows; ++r) {
    const MenuListEntry& e = rowEntry(r);
    if (e.empty()) continue;
    menupanel::printNumber(kCountX, kCountY[r], "%2d", m.itemCount[e.id].count);
  }
  if (hovered >= 0 && !itemChoosable(rowEntry(hovered).id)) {
    menupanel::printText(kNoticeX, kNoticeY, menutexts::kCardStillToPlace.big5());
  }
}

void ItemMenu::chooseRow(const MenuListEntry& entry) {
  // A second card would take the place of the one still waiting, which was spent already.
  if (!itemChoosable(entry.id)) {
    BoardScene::playSound(kSoundRefusal);
    return;
  }
  CharacterRecord& m = mover();
  if (changeItemCount(m, entry.id, -1) == 0) return;
  g_boardScene.openMenu = kBoardMenuNone;
  g_boardScene.itemUseOpen = 1;
  g_itemToUse = entry.pressed / 3;
}

// The board hosts the item menu inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedItemMenu, hostedEntry<g_itemMenu>());
}  // namespace
