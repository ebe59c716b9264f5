/*
 * Checks the global item table in three ways: every numbered row against a semicolon-separated
 * fixture, the text and weapon lookups built around the rows, and the healing done by remedies.
 * The table's texts are Big5 while the fixture and the literals are UTF-8, so texts are converted
 * before comparison, but length limits are measured on the raw Big5 bytes. Each test starts a
 * fresh game before it reads the table, so none depends on what another left behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Big5.h"
#include "game/ItemTable.h"
#include "tests/TestFixtures.h"
#include "tests/FreshGame.h"

namespace {

std::string utf8(const char* big5Text) { return big5::toUtf8(big5Text); }

// Name without the padding spaces.
std::string trimmed(const char* big5Text) {
  // Only trailing spaces go, so a name made up of spaces comes back empty.
  std::string s = utf8(big5Text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(ItemTable, RowsMatchTheDesignersTables) {
  startFreshGame();
  const auto lines = fixtureLines("item_table.csv");
  ASSERT_EQ(lines.size(), 63u);
  for (const std::string& line : lines) {
    const auto f = splitFields(line, ';');
    // Asserted, not expected: the indexing up to f[8] below needs all nine fields.
    ASSERT_EQ(f.size(), 9u) << line;
    const int id = std::stoi(f[0]);
    SCOPED_TRACE("item " + f[0]);
    const ItemRecord& r = g_itemTable[id];
    EXPECT_EQ(r.id, id);
    EXPECT_EQ(trimmed(r.name), f[1]);
    // The expected name goes back to Big5 because the padding counts Big5 bytes: three Chinese
    // characters take 6 bytes and get four spaces, while a name of 10 bytes or more gets none.
    EXPECT_EQ(std::strlen(r.name), std::max<size_t>(10, std::strlen(big5::fromUtf8(f[1]).c_str())))
        << "names are padded with spaces to 10 bytes";
    EXPECT_EQ(r.price, std::stoi(f[2]));
    EXPECT_EQ(r.grade, std::stoi(f[3]));
    const int bonusOrDefence = std::stoi(f[4]);
    // The sum proves the total but not which field holds it; the weapon family test checks the
    // field.
    const int bonusSum = r.swordBonus + r.hiddenWeaponBonus + r.fistBonus + r.ninjutsuBonus;
    if (id <= 24) {
      EXPECT_EQ(bonusSum, bonusOrDefence);
      EXPECT_EQ(r.defence, 0);
    } else {
      EXPECT_EQ(bonusSum, 0);
      EXPECT_EQ(r.defence, bonusOrDefence);
    }
    EXPECT_EQ(r.dodgePercent, std::stoi(f[5]));
    EXPECT_EQ(r.effectAmount, std::stoi(f[6]));
    EXPECT_EQ(r.angerAmount, std::stoi(f[7]));
    EXPECT_EQ(r.extraValue, std::stoi(f[8]));
    EXPECT_EQ(r.cartCount, 0);
    EXPECT_EQ(r.kind, id <= 24 ? ItemKind::kWeapon : id <= 42 ? ItemKind::kArmour : ItemKind::kItem);
    // Icon numbers restart after the armour: item 42 has icon 42, item 43 has icon 1 and item 63
    // has icon 21.
    EXPECT_EQ(r.iconIndex, id <= 42 ? id : id - 42);
    EXPECT_EQ(r.extraText[0], '\0');
  }
}

TEST(ItemTable, TheEmptyRowShowsTenSpaces) {
  startFreshGame();
  const ItemRecord& r = g_itemTable[0];
  EXPECT_STREQ(r.name, "          ");
  EXPECT_EQ(r.kind, ItemKind::kNone);
  EXPECT_EQ(r.price, 0);
  EXPECT_EQ(r.iconIndex, 0);
  EXPECT_EQ(r.description[0], '\0');
  EXPECT_EQ(r.menuLine1[0], '\0');
}

TEST(ItemTable, WeaponFamiliesGiveTheirStyleAndBonusField) {
  startFreshGame();
  struct Case {
    int id;
    int weaponKind;
    const char* effect;
  };
  const Case cases[] = {
      {1, WeaponKind::kSword, "刀技 +  3."},         {6, WeaponKind::kSword, "刀技 + 30."},
      {9, WeaponKind::kHiddenWeapon, "暗器技 + 10."}, {16, WeaponKind::kFist, "拳技 + 16."},
      {19, WeaponKind::kNinjutsu, "忍術技 +  3."},    {24, WeaponKind::kNinjutsu, "忍術技 + 30."},
  };
  for (const Case& c : cases) {
    const WeaponFamily* f = weaponFamilyOf(c.id);
    ASSERT_NE(f, nullptr) << c.id;
    EXPECT_EQ(f->weaponKind, c.weaponKind) << c.id;
    EXPECT_EQ(utf8(g_itemTable[c.id].effectText), c.effect) << c.id;
    // The family's member pointer picks the bonus field, and the distance from its first item
    // indexes one bonus table shared by the families. Items 1 and 19 therefore both give 3, and
    // items 6 and 24 both give 30.
    EXPECT_EQ(g_itemTable[c.id].*(f->itemBonus), kWeaponBonuses[c.id - f->firstItem]) << c.id;
  }
  // Each family holds its bonus in its own fields and nowhere else.
  EXPECT_EQ(weaponFamilyOf(7)->characterBonus, &CharacterRecord::hiddenWeaponBonus);
  EXPECT_EQ(weaponFamilyOf(13)->characterBonus, &CharacterRecord::fistBonus);
  EXPECT_EQ(g_itemTable[13].fistBonus, 3);
  EXPECT_EQ(g_itemTable[13].hiddenWeaponBonus, 0);
  for (int id = 1; id <= 24; ++id) {
    EXPECT_EQ(g_itemTable[id].grade, kWeaponGrades[id - weaponFamilyOf(id)->firstItem]) << id;
  }
  EXPECT_EQ(weaponFamilyOf(0), nullptr);
  EXPECT_EQ(weaponFamilyOf(25), nullptr);
  EXPECT_EQ(g_itemTable[25].effectText[0], '\0') << "armour has no bonus line";
}

TEST(ItemTable, MenuLinesBreakTheDescriptionEveryFifteenCharacters) {
  startFreshGame();
  EXPECT_EQ(utf8(g_itemTable[6].menuLine1), "最著名的名刀，擁有不知名的神秘");
  EXPECT_EQ(utf8(g_itemTable[6].menuLine2), "力量。");
  EXPECT_EQ(utf8(g_itemTable[6].menuLine3), "刀技 + 30.");
  EXPECT_EQ(utf8(g_itemTable[1].menuLine1), "忍者所配備最基本的忍刀。");
  EXPECT_EQ(utf8(g_itemTable[1].menuLine2), "刀技 +  3.");
  EXPECT_EQ(g_itemTable[1].menuLine3[0], '\0');
  EXPECT_EQ(utf8(g_itemTable[60].menuLine1), "恢復生命值1000點。");
  // Every row: a description of 1 to 29 characters whose lines, with the bonus line, hold it
  // whole in three lines of at most 30 bytes.
  for (int id = 1; id < ItemId::kCount; ++id) {
    const ItemRecord& r = g_itemTable[id];
    size_t characters = 0;
    // Steps by whole characters, two bytes after a Big5 lead byte and one otherwise: the
    // description of item 60 is 18 bytes but 11 characters.
    for (const char* p = r.description; *p != '\0'; ++characters) {
      p += big5::isLeadByte(static_cast<unsigned char>(*p)) ? 2 : 1;
    }
    EXPECT_GT(characters, 0u) << id;
    EXPECT_LE(characters, 29u) << id;
    // Joined without separators, so text lost, repeated or added at a line break shows up as a
    // difference.
    const std::string joined = std::string(r.menuLine1) + r.menuLine2 + r.menuLine3;
    EXPECT_EQ(joined, std::string(r.description) + r.effectText) << id;
    for (const char* line : {r.menuLine1, r.menuLine2, r.menuLine3}) EXPECT_LE(std::strlen(line), 30u) << id;
  }
}

TEST(ItemTable, TheTellingDescriptions) {
  startFreshGame();
  EXPECT_EQ(utf8(g_itemTable[43].description), "可使自己改變所擲點數。");
  EXPECT_EQ(utf8(g_itemTable[51].description), "增加閃躲的機率，可於不用與其他人戰鬥。");
  EXPECT_EQ(utf8(g_itemTable[58].description), "可使我方補血500點。");
  EXPECT_EQ(utf8(g_itemTable[60].description), "恢復生命值1000點。");
  EXPECT_EQ(utf8(g_itemTable[63].description), "恢復生命值80點。");
}

TEST(ItemTable, RemediesHealTheirOwnAmountUpToMaxHp) {
  startFreshGame();
  struct Case {
    int item, hp, maxHp, after;
  };
  const Case cases[] = {
      {ItemId::kRiceBall, 100, 2000, 600},  // 500, never the row's 300
      {ItemId::kMedicineBox, 10, 500, 500},
      {ItemId::kHolyWater, 50, 1000, 250},
      {ItemId::kPill, 0, 1000, 80},
      {ItemId::kPill, 990, 1000, 1000},
      {ItemId::kRedHeartCard, 10, 1000, 10},  // not a remedy
  };
  for (const Case& c : cases) {
    // Zeroed first, so the outcome rests only on hp, maxHp and the item: a pill adds 80 to 0, but
    // at 990 of 1000 it adds just 10.
    CharacterRecord r{};
    r.hp = c.hp;
    r.maxHp = c.maxHp;
    applyRemedy(r, c.item);
    EXPECT_EQ(r.hp, c.after) << c.item;
  }
  // Both numbers are pinned because healing does not follow the row's effectAmount; making either
  // follow the other fails here.
  EXPECT_EQ(remedyHpGain(ItemId::kRiceBall), 500);
  EXPECT_EQ(g_itemTable[ItemId::kRiceBall].effectAmount, 300);
}

}  // namespace
