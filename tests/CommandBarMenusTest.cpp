// The status, item and equipment menus, opened from the command bar on a human's turn and run
// through the board frame by frame: the points the plus buttons spend, the closing keys, the item
// list with its filter, scrolling and choice, and what wearing a weapon or armour changes.
#include <gtest/gtest.h>

#include <cstring>

#include "game/MenuList.h"
#include "tests/MenuTestSupport.h"

namespace {

using menutest::kRow;
using menutest::kScrollDown;
using menutest::kScrollUp;
using platform::Key;

// --- status menu ---

constexpr menutest::Point kPlus[4] = {{352, 254}, {247, 292}, {352, 330}, {434, 292}};

TEST_F(MenuTest, EachPlusClickSpendsOnePointInTheFrameOfThePress) {
  struct Case {
    int button;
    uint8_t CharacterRecord::*ability;
  };
  const Case cases[] = {{0, &CharacterRecord::attack},
                        {1, &CharacterRecord::intelligence},
                        {2, &CharacterRecord::speed},
                        {3, &CharacterRecord::strength}};
  openMenu(kBoardMenuStatus);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    human().I_14 = 2;
    human().*c.ability = 40;
    mouseAt(kPlus[c.button]);
    frame();
    down(Key::MouseLeft);
    frame();  // the press is polled at the end of this frame
    EXPECT_EQ(human().*c.ability, 40);
    const int clicksBefore = clicks();
    frame();  // and spent in the next, at once
    EXPECT_EQ(human().*c.ability, 41);
    EXPECT_EQ(human().I_14, 1);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    frames(30);  // held: no more
    up(Key::MouseLeft);
    frames(2);
    EXPECT_EQ(human().*c.ability, 41);
    EXPECT_EQ(human().I_14, 1);
  }
  // No points left: only the click. An ability at 99 keeps the point.
  for (int points : {0, 1}) {
    human().I_14 = static_cast<uint8_t>(points);
    human().attack = points == 0 ? 50 : 99;
    frames(60);  // the click before has died away
    const int clicksBefore = clicks();
    clickAt(kPlus[0]);
    frames(3);
    EXPECT_EQ(human().attack, points == 0 ? 50 : 99);
    EXPECT_EQ(human().I_14, points);
    EXPECT_EQ(clicks(), clicksBefore + 1);
  }
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuStatus);
}

TEST_F(MenuTest, TheRightButtonOrEscHeldClosesTheMenuAndATapDoesNot) {
  for (int menu : {kBoardMenuStatus, kBoardMenuItem, kBoardMenuEquip}) {
    for (Key key : {Key::MouseRight, Key::Escape}) {
      SCOPED_TRACE(menu);
      openMenu(menu);
      // A tap: down at one poll, up before the next.
      down(key);
      frame();
      up(key);
      frames(3);
      EXPECT_EQ(g_boardScene.openMenu, menu);
      down(key);
      frames(2);
      up(key);
      EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
      frame();
      EXPECT_EQ(g_statusMenu.surfacesReady + g_itemMenu.surfacesReady + g_equipMenu.surfacesReady,
                0)
          << "the board released the menu";
      frames(2);
    }
  }
}

// --- item menu ---

TEST_F(MenuTest, TheItemMenuListsTheBoardItemsOwnedInIdOrder) {
  ownItems({{52, 1}, {55, 1}, {43, 1}, {61, 2}, {50, 1}});
  openMenu(kBoardMenuItem);
  EXPECT_EQ(g_itemMenu.listCount, 3);
  const int ids[3] = {43, 50, 61};
  for (int i = 0; i < 3; ++i) {
    const MenuListEntry& e = g_menuList[i];
    const int icon = ids[i] - 42;
    EXPECT_EQ(e.id, ids[i]);
    EXPECT_EQ(e.kind, ItemKind::kItem);
    EXPECT_EQ(e.normal, 3 * icon - 2);
    EXPECT_EQ(e.hover, 3 * icon - 1);
    EXPECT_EQ(e.pressed, 3 * icon);
    EXPECT_EQ(g_itemMenu.buttons[kMenuFirstRow + i].normalFrame, 3 * icon - 2);
  }
  EXPECT_TRUE(g_menuList[3].empty());
  EXPECT_EQ(g_itemMenu.buttons[kMenuFirstRow + 3].normalFrame, 0) << "an empty row";

  // Battle cards only: nothing to choose, and an empty row takes no press.
  ownItems({{52, 3}, {59, 1}});
  frame();
  EXPECT_EQ(g_itemMenu.listCount, 0);
  clickAndWait(kRow[0]);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuItem);
  EXPECT_EQ(g_boardScene.itemUseOpen, 0);
}

TEST_F(MenuTest, TheItemListScrollsOverWhatDoesNotFitAndKeepsItsOffset) {
  // Five items: no scrolling.
  ownItems({{43, 1}, {44, 1}, {45, 1}, {46, 1}, {47, 1}});
  openMenu(kBoardMenuItem);
  clickAndWait(kScrollDown);
  EXPECT_EQ(g_itemMenu.listOffset, 0);
  // Six and then seven: one step per item past five, and never below 0.
  ownItems({{43, 1}, {44, 1}, {45, 1}, {46, 1}, {47, 1}, {48, 1}, {60, 1}});
  for (int i = 0; i < 3; ++i) clickAndWait(kScrollDown);
  EXPECT_EQ(g_itemMenu.listOffset, 2);
  EXPECT_EQ(g_itemMenu.rowEntry(0).id, 45);
  EXPECT_EQ(g_itemMenu.rowEntry(4).id, 60);

  // Closed at offset 2; three items now: only the third shows, in the first row.
  down(Key::Escape);
  frames(2);
  up(Key::Escape);
  frames(2);
  ownItems({{43, 1}, {51, 1}, {63, 1}});
  openMenu(kBoardMenuItem);
  EXPECT_EQ(g_itemMenu.listOffset, 2);
  EXPECT_EQ(g_itemMenu.rowEntry(0).id, 63);
  EXPECT_TRUE(g_itemMenu.rowEntry(1).empty());
  clickAndWait(kScrollUp);
  clickAndWait(kScrollUp);
  clickAndWait(kScrollUp);
  EXPECT_EQ(g_itemMenu.listOffset, 0);
  EXPECT_EQ(g_itemMenu.rowEntry(0).id, 43);
  EXPECT_EQ(g_itemMenu.rowEntry(2).id, 63);
}

TEST_F(MenuTest, ChoosingAnItemSpendsItAndHandsItToItemUseAfterThePressFeedback) {
  ownItems({{43, 1}, {61, 2}});
  openMenu(kBoardMenuItem);
  mouseAt(kRow[1]);
  frame();
  down(Key::MouseLeft);
  frame();
  up(Key::MouseLeft);
  frame();  // pressed now
  const uint32_t pressed = g_frameTick - 16;
  for (;;) {
    const uint32_t tick = g_frameTick;
    frame();
    if (tick - pressed > 250) break;
    ASSERT_EQ(g_boardScene.openMenu, kBoardMenuItem) << "at " << tick - pressed << " ms";
  }
  EXPECT_EQ(g_boardScene.itemUseOpen, 1);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
  EXPECT_EQ(human().itemCount[61].count, 1) << "spent on choice, before its effect";
  EXPECT_EQ(g_itemToUse, 61 - 42);
}

TEST_F(MenuTest, TwoRowsPressedCloseTogetherSpendOneItem) {
  ownItems({{43, 1}, {60, 1}, {63, 1}});
  openMenu(kBoardMenuItem);
  clickAt(kRow[0]);
  frames(4);
  clickAt(kRow[2]);  // while the first row still shows its press
  frames(30);
  EXPECT_EQ(human().itemCount[43].count, 0);
  EXPECT_EQ(human().itemCount[63].count, 1);
  EXPECT_EQ(g_itemToUse, 1);
}

TEST_F(MenuTest, AnotherCardIsRefusedWhileACardWaitsToBePlaced) {
  ownItems({{43, 1}, {44, 1}, {47, 1}});
  openMenu(kBoardMenuItem);
  g_itemEffectRequest = CardKind::kEarthDragon;
  EXPECT_FALSE(itemChoosable(ItemId::kRoadblock));
  EXPECT_TRUE(itemChoosable(ItemId::kRemoteDice));
  const int refusals = count("sound Data\\Wav-G\\03.Wav");
  clickAndWait(kRow[2]);  // the thunder god
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuItem);
  EXPECT_EQ(human().itemCount[47].count, 1);
  EXPECT_EQ(g_itemEffectRequest, CardKind::kEarthDragon);
  EXPECT_EQ(count("sound Data\\Wav-G\\03.Wav"), refusals + 1);
  clickAndWait(kRow[0]);  // the remote dice is not a card
  EXPECT_EQ(g_boardScene.itemUseOpen, 1);
  EXPECT_EQ(human().itemCount[43].count, 0);
}

// --- equipment menu ---

TEST_F(MenuTest, AWeaponSetsItsFamilysBonusAndStyleAndArmourOnlyItsDefence) {
  struct Case {
    int id;
    uint8_t CharacterRecord::*bonus;
    uint8_t value;
    int weaponKind;
  };
  const Case weapons[] = {
      {2, &CharacterRecord::swordBonus, 5, WeaponKind::kSword},
      {12, &CharacterRecord::hiddenWeaponBonus, 30, WeaponKind::kHiddenWeapon},
      {13, &CharacterRecord::fistBonus, 3, WeaponKind::kFist},
      {21, &CharacterRecord::ninjutsuBonus, 10, WeaponKind::kNinjutsu},
  };
  uint8_t CharacterRecord::*const bonuses[4] = {
      &CharacterRecord::swordBonus, &CharacterRecord::fistBonus, &CharacterRecord::ninjutsuBonus,
      &CharacterRecord::hiddenWeaponBonus};
  for (const Case& w : weapons) {
    SCOPED_TRACE(w.id);
    CharacterRecord c = initialCharacterRecord(1);  // a sword student with sword bonus 7
    c.armourId = 30;
    c.armourDefence = 3;
    c.itemCount[w.id].count = 1;
    equipItem(c, w.id);
    EXPECT_EQ(c.weaponId, w.id);
    EXPECT_EQ(c.itemCount[w.id].count, 0);
    for (auto bonus : bonuses) EXPECT_EQ(c.*bonus, bonus == w.bonus ? w.value : 0);
    EXPECT_EQ(c.weaponKind, w.weaponKind);
    EXPECT_EQ(c.armourId, 30);
    EXPECT_EQ(c.armourDefence, 3);
  }
  CharacterRecord c = initialCharacterRecord(1);
  c.itemCount[41].count = 1;
  equipItem(c, 41);
  EXPECT_EQ(c.armourId, 41);
  EXPECT_EQ(c.armourDefence, 6);
  EXPECT_EQ(c.weaponId, 0);
  EXPECT_EQ(c.swordBonus, 7) << "armour never touches the weapon fields";
  EXPECT_EQ(c.weaponKind, WeaponKind::kSword);
  // Not a weapon or armour: nothing.
  const CharacterRecord before = c;
  equipItem(c, 43);
  equipItem(c, 0);
  EXPECT_EQ(std::memcmp(&c, &before, sizeof c), 0);
}

TEST_F(MenuTest, WearingAPieceReturnsTheOneWornAndTheMenuStaysOpen) {
  CharacterRecord& m = human();
  for (int id = 1; id <= 42; ++id) m.itemCount[id].count = 0;
  m.weaponId = 2;
  m.itemCount[1].count = 1;
  m.itemCount[14].count = 2;
  m.itemCount[25].count = 1;
  openMenu(kBoardMenuEquip);
  ASSERT_EQ(g_equipMenu.listCount, 3);  // 1, 14, 25: the worn sword 2 is not listed
  clickAndWait(kRow[0]);                // sword 1
  EXPECT_EQ(m.weaponId, 1);
  EXPECT_EQ(m.itemCount[2].count, 1) << "sword 2 is back";
  EXPECT_EQ(m.itemCount[1].count, 0);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuEquip);
  EXPECT_EQ(g_menuList[0].id, 2);
  EXPECT_EQ(g_menuList[1].id, 14);
  // The same fist weapon twice, owning two: one worn, one listed.
  clickAndWait(kRow[1]);
  EXPECT_EQ(m.weaponId, 14);
  EXPECT_EQ(m.weaponKind, WeaponKind::kFist);
  EXPECT_EQ(m.fistBonus, 5);
  EXPECT_EQ(m.swordBonus, 0);
  clickAndWait(kRow[2]);  // the list is now 1, 2, 14, 25
  EXPECT_EQ(m.weaponId, 14);
  EXPECT_EQ(m.itemCount[14].count, 1);
  EXPECT_EQ(g_equipMenu.listCount, 4);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuEquip);
}

}  // namespace
