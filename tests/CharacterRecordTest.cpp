/*
 * Checks the stored form of a character record, the starting characters and the rules that change
 * money, experience, items and turns. The layout tests fill records through field names and read
 * them back by byte offset, so code and hand-written table must agree. The starting characters are
 * compared with a fixture file parsed by small helpers into plain numbers. Tests of start values,
 * gains, rewards and turns begin with startFreshGame, because records, turn order and notices are
 * shared globals.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Big5.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "tests/TestFixtures.h"
#include "tests/FreshGame.h"

namespace {

// Reads four bytes, lowest first, whatever the byte order of the host. The top byte is widened to
// unsigned before the shift, since a byte promotes to int and 0x80 << 24 would reach the sign bit.
uint32_t le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Every field of the stored record at the offset worked out by hand from the layout table,
// with a setter that goes through the field's name.
struct FieldAt {
  size_t offset;
  size_t width;  // 4 for an int32, 1 for a byte
  // Takes the raw bits as uint32_t for either width, so one loop can fill the whole record.
  std::function<void(CharacterRecord&, uint32_t)> set;
};

// The lambdas capture nothing; the field name is pasted in as a member access. The cast turns a
// pattern with its top bit set into a negative int32.
#define I32(off, field) {off, 4, [](CharacterRecord& r, uint32_t v) { r.field = static_cast<int32_t>(v); }}
#define U8(off, field) {off, 1, [](CharacterRecord& r, uint32_t v) { r.field = static_cast<uint8_t>(v); }}

// Entries need not be in offset order, as each carries its own offset. A change to the stored
// layout has to be repeated here by hand; taking offsets from the struct or the writer would make
// the test agree with itself.
std::vector<FieldAt> handLayout() {
  std::vector<FieldAt> f = {
      I32(0, id), I32(24, level), I32(28, maxHp), I32(32, hp), I32(36, defence),
      I32(40, armourDefence), I32(44, totalExperience), I32(48, experiencePerLevel),
      I32(52, experience), U8(56, attack), U8(57, attackTraining), U8(58, intelligence),
      U8(59, intelligenceTraining), U8(60, strength), U8(61, strengthTraining), U8(62, speed),
      U8(63, speedTraining), U8(64, swordBonus), U8(65, fistBonus), U8(66, ninjutsuBonus),
      U8(67, hiddenWeaponBonus), U8(68, I_14), U8(69, reserved69), U8(70, weaponId),
      U8(71, armourId), I32(72, maxAnger), I32(76, anger), I32(80, reserved80),
      I32(84, weaponKind), I32(88, money), I32(92, S_00), I32(96, S_01), I32(100, S_02),
      I32(104, S_03), I32(108, S_04), I32(112, S_05), I32(116, stepScreenX),
      I32(120, stepScreenY), I32(124, tileX), I32(128, tileY), I32(132, stepSquare),
      I32(136, stepWindowSlot), I32(140, stepInProgress), U8(180, keepWalkAnimation),
      U8(181, invisibleRolls), U8(182, fixedDiceValue), U8(183, I_23), U8(184, I_24),
      U8(185, I_25), U8(186, I_26), U8(191, reserved191),
  };
  // The setter captures i by value because it is called long after this loop has ended.
  for (size_t i = 0; i < 20; ++i) {
    f.push_back({4 + i, 1, [i](CharacterRecord& r, uint32_t v) { r.name[i] = static_cast<char>(v); }});
  }
  for (size_t i = 0; i < 36; ++i) {
    f.push_back({144 + i, 1, [i](CharacterRecord& r, uint32_t v) { r.reserved144[i] = static_cast<uint8_t>(v); }});
  }
  for (size_t i = 0; i < 4; ++i) {
    f.push_back({187 + i, 1, [i](CharacterRecord& r, uint32_t v) { r.specialMoveLevel[i] = static_cast<uint8_t>(v); }});
  }
  // Each item takes two bytes, the count at the even offset and its reserved byte after it: item
  // 63 has its count at 192 + 126 = 318.
  for (size_t i = 0; i < 64; ++i) {
    f.push_back({192 + 2 * i, 1, [i](CharacterRecord& r, uint32_t v) { r.itemCount[i].count = static_cast<uint8_t>(v); }});
    f.push_back({193 + 2 * i, 1, [i](CharacterRecord& r, uint32_t v) { r.itemCount[i].reserved = static_cast<uint8_t>(v); }});
  }
  // The last of the 24 entries starts at 320 + 92 = 412 and so ends the record at byte 415.
  for (size_t i = 0; i < 24; ++i) {
    f.push_back({320 + 4 * i, 4, [i](CharacterRecord& r, uint32_t v) { r.specialMoves[i] = static_cast<int32_t>(v); }});
  }
  return f;
}

#undef I32
#undef U8

// A value that differs in every byte from field to field.
uint32_t sentinel(size_t offset, size_t width) {
  // 37 is odd, so byte fields fewer than 256 bytes apart get different values; offset 56 gives
  // 2083, stored as 35.
  if (width == 1) return static_cast<uint8_t>(offset * 37 + 11);
  // The parts do not overlap: the largest offset, 412, gives 2885 in the low part, which fits
  // below bit 12. Offset 24 gives 0x800180A9. The top bit makes each int32 negative, so sign
  // handling is exercised too.
  return 0x80000000u | static_cast<uint32_t>(offset) << 12 | static_cast<uint32_t>(offset * 7 + 1);
}

TEST(CharacterRecordLayout, EveryFieldLandsAtItsHandComputedOffset) {
  const std::vector<FieldAt> layout = handLayout();
  // The hand table covers each of the 416 bytes exactly once.
  std::array<int, CharacterRecord::kStoredBytes> covered{};
  for (const FieldAt& f : layout) {
    for (size_t b = 0; b < f.width; ++b) ++covered[f.offset + b];
  }
  // A gap shows as 0 and an overlap as 2. Either stops the test here, since the comparisons below
  // would mean little with a faulty table.
  for (size_t b = 0; b < covered.size(); ++b) ASSERT_EQ(covered[b], 1) << "byte " << b;

  CharacterRecord r{};
  // All fields are set before the one write, so a field stored over its neighbour spoils a value
  // that is checked below.
  for (const FieldAt& f : layout) f.set(r, sentinel(f.offset, f.width));
  uint8_t bytes[CharacterRecord::kStoredBytes];
  stored::writeRecord(r, bytes);
  for (const FieldAt& f : layout) {
    const uint32_t expect = sentinel(f.offset, f.width);
    const uint32_t got = f.width == 4 ? le32(bytes + f.offset) : bytes[f.offset];
    EXPECT_EQ(got, expect) << "field at " << f.offset;
  }
  // The samples worth naming.
  r.level = 77;
  r.weaponKind = 4;
  r.I_26 = 9;
  r.itemCount[63].count = 200;
  r.specialMoves[23] = -5;
  stored::writeRecord(r, bytes);
  EXPECT_EQ(le32(bytes + 24), 77u);
  EXPECT_EQ(le32(bytes + 84), 4u);
  EXPECT_EQ(bytes[186], 9);
  EXPECT_EQ(bytes[318], 200);
  // The cast gives the two's complement pattern of -5, 0xFFFFFFFB, which is what le32 returns.
  EXPECT_EQ(le32(bytes + 412), static_cast<uint32_t>(-5));
  // 23 records of 416 bytes: the blank record 0 and characters 1 to 22.
  EXPECT_EQ(kManDataBytes, 9568u);
}

TEST(CharacterRecordLayout, AnyStoredBytesComeBackUnchanged) {
  // Reserved bytes and odd values included: what a save file holds is written back as read.
  uint8_t in[CharacterRecord::kStoredBytes];
  // The odd multiplier makes the pattern run through all 256 byte values before it repeats, so the
  // 416 bytes include each value at least once.
  for (size_t i = 0; i < sizeof in; ++i) in[i] = static_cast<uint8_t>(i * 131 + 7);
  CharacterRecord r;
  stored::readRecord(r, in);
  EXPECT_EQ(r.maxHp, static_cast<int32_t>(le32(in + 28)));
  // The last byte of the reserved run, 144 + 35 = 179, just before the byte fields that start at
  // 180.
  EXPECT_EQ(r.reserved144[35], in[179]);
  uint8_t out[CharacterRecord::kStoredBytes];
  stored::writeRecord(r, out);
  EXPECT_EQ(std::vector<uint8_t>(in, in + sizeof in), std::vector<uint8_t>(out, out + sizeof out));

  std::vector<uint8_t> block(kManDataBytes);
  stored::writeRecords(ManData, CharacterId::kCount, block.data());
  CharacterRecord copy[CharacterId::kCount];
  stored::readRecords(copy, CharacterId::kCount, block.data());
  EXPECT_EQ(copy[22].money, 50000);
  // Compares the structs whole, so fields not named in this test count as well.
  EXPECT_EQ(std::memcmp(copy, ManData, sizeof copy), 0);
}

// The designers' table, read from the independent copy in tests/data.
struct ExpectedCharacter {
  int id = 0;
  std::string name;
  std::vector<int> numbers;  // maxHp defence attack intelligence strength speed
  std::vector<int> bonus, level4;
  int maxAnger = 0, weaponKind = 0, money = 0;
  std::string moves, items;
};

// Splits on white space and stops at the first thing that is not a number, keeping what came
// before. Empty text gives an empty vector, which then fails the comparison with four values.
std::vector<int> ints(const std::string& s) {
  std::vector<int> v;
  std::istringstream in(s);
  int x;
  while (in >> x) v.push_back(x);
  return v;
}

// A line with the wrong number of fields is reported and skipped, so the others are still parsed.
// ADD_FAILURE is used because the fatal ASSERT macros work only in functions returning void. A
// number field without digits makes std::stoi throw.
std::vector<ExpectedCharacter> expectedCharacters() {
  std::vector<ExpectedCharacter> out;
  for (const std::string& line : fixtureLines("initial_characters.csv")) {
    const std::vector<std::string> f = splitFields(line, ';');
    if (f.size() != 15) {
      ADD_FAILURE() << "bad fixture line: " << line;
      continue;
    }
    ExpectedCharacter e;
    e.id = std::stoi(f[0]);
    e.name = f[1];
    // Keeps the column order, so numbers[0] is column 2, maxHp, and numbers[5] is column 7, speed.
    for (int i = 2; i <= 7; ++i) e.numbers.push_back(std::stoi(f[i]));
    e.bonus = ints(f[8]);
    e.maxAnger = std::stoi(f[9]);
    e.weaponKind = std::stoi(f[10]);
    e.money = std::stoi(f[11]);
    e.level4 = ints(f[12]);
    e.moves = f[13];
    e.items = f[14];
    out.push_back(e);
  }
  return out;
}

// "1 of each kind", "sword 1", "hidden weapon 6" as learned moves per style.
std::array<int, 4> movesPerKind(const std::string& text) {
  if (text == "1 of each kind") return {1, 1, 1, 1};
  // The order is that of the kind numbers 1 to 4, so index k stands for kind k + 1. It differs
  // from the bonus column, where ninjutsu comes before hidden weapon.
  const char* kinds[4] = {"sword ", "fist ", "hidden weapon ", "ninjutsu "};
  std::array<int, 4> n{};
  for (int k = 0; k < 4; ++k) {
    // rfind with position 0 matches only at the start of the text. "hidden weapon 6" gives {0, 0,
    // 6, 0}; text that matches no style leaves all four at 0.
    if (text.rfind(kinds[k], 0) == 0) n[static_cast<size_t>(k)] = std::stoi(text.substr(std::string(kinds[k]).size()));
  }
  return n;
}

// "1, 25, 52 x2" as counts per item id.
std::array<int, 64> itemCounts(const std::string& text) {
  std::array<int, 64> counts{};
  if (text == "none") return counts;
  for (const std::string& part : splitFields(text, ',')) {
    std::istringstream in(part);
    int id = 0;
    std::string times;
    in >> id >> times;
    // A bare id means one item. For "52 x2" the second word is "x2", and dropping its first letter
    // leaves 2. An id listed twice keeps the later count, not the sum.
    counts[static_cast<size_t>(id)] = times.empty() ? 1 : std::stoi(times.substr(1));
  }
  return counts;
}

TEST(InitialCharacters, EveryRecordMatchesTheDesignersTable) {
  startFreshGame();
  const std::vector<ExpectedCharacter> table = expectedCharacters();
  // Fatal, because a short or empty table would let the loop below pass with characters unchecked.
  // Record 0 is not in the table and has its own test.
  ASSERT_EQ(table.size(), 22u);
  for (const ExpectedCharacter& e : table) {
    SCOPED_TRACE("record " + std::to_string(e.id));
    const CharacterRecord& r = ManData[e.id];
    EXPECT_EQ(r.id, e.id);
    EXPECT_EQ(big5::toUtf8(r.name), e.name);
    EXPECT_EQ(r.maxHp, e.numbers[0]);
    EXPECT_EQ(r.defence, e.numbers[1]);
    EXPECT_EQ(r.attack, e.numbers[2]);
    EXPECT_EQ(r.intelligence, e.numbers[3]);
    EXPECT_EQ(r.strength, e.numbers[4]);
    EXPECT_EQ(r.speed, e.numbers[5]);
    // The braces list sword, fist, ninjutsu, hidden weapon, which must stay the order of the
    // fixture's bonus column.
    EXPECT_EQ((std::vector<int>{r.swordBonus, r.fistBonus, r.ninjutsuBonus, r.hiddenWeaponBonus}), e.bonus);
    EXPECT_EQ(r.maxAnger, e.maxAnger);
    EXPECT_EQ(r.weaponKind, e.weaponKind);
    EXPECT_EQ(r.money, e.money);
    EXPECT_EQ((std::vector<int>{r.specialMoveLevel[0], r.specialMoveLevel[1], r.specialMoveLevel[2],
                                r.specialMoveLevel[3]}),
              e.level4);
    const std::array<int, 4> learned = movesPerKind(e.moves);
    for (int kind = 1; kind <= 4; ++kind) {
      for (int move = 1; move <= 6; ++move) {
        const int expect = move <= learned[static_cast<size_t>(kind - 1)] ? kind : 0;
        // Each kind owns six slots in a row, and a learned slot holds the kind number, not the
        // move number. Kind 3, move 2 is slot 6 * 2 + 2 - 1 = 13; "hidden weapon 6" puts 3 in
        // slots 12 to 17.
        EXPECT_EQ(r.specialMoves[6 * (kind - 1) + move - 1], expect) << "kind " << kind << " move " << move;
      }
    }
    const std::array<int, 64> counts = itemCounts(e.items);
    for (int item = 0; item < 64; ++item) {
      EXPECT_EQ(r.itemCount[item].count, counts[static_cast<size_t>(item)]) << "item " << item;
      EXPECT_EQ(r.itemCount[item].reserved, 0);
    }
    // What every record starts with.
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(r.experiencePerLevel, 1000);
    EXPECT_EQ(r.hp, r.maxHp);
    EXPECT_EQ(r.anger, r.maxAnger);
    EXPECT_EQ(r.S_05, 1);
    EXPECT_EQ(r.S_00, 0);
    EXPECT_EQ(r.experience, 0);
    EXPECT_EQ(r.weaponId, 0) << "nothing is worn at the start";
    EXPECT_EQ(r.armourId, 0);
  }
}

TEST(InitialCharacters, TheBlankRecordHoldsOnlyItsName) {
  startFreshGame();
  const CharacterRecord& r = ManData[0];
  // Four two-byte characters; the other twelve bytes are zero by initialisation and are compared
  // too, so nothing may be left behind the name.
  const uint8_t expectName[20] = {0xA4, 0x40, 0xA4, 0x40, 0xA4, 0x40, 0xA4, 0x40};
  EXPECT_EQ(std::memcmp(r.name, expectName, 20), 0);
  uint8_t bytes[CharacterRecord::kStoredBytes];
  stored::writeRecord(r, bytes);
  for (size_t i = 0; i < sizeof bytes; ++i) {
    // Bytes 4 to 23 are the name, checked above. The rest, the id included, must be zero.
    if (i >= 4 && i < 24) continue;
    EXPECT_EQ(bytes[i], 0) << "byte " << i;
  }
  EXPECT_EQ(std::string(ManData[1].name), "vivo");
}

TEST(GainRules, MoneyAndExperienceAtTheirLimits) {
  startFreshGame();
  struct MoneyCase {
    int32_t before, gain, after;
  };
  // The ceiling is tested against the money held before the gain, not the sum, so the first case
  // may end above 900,000,000.
  const MoneyCase money[] = {
      {899'999'999, 200, 900'000'199},  // below the ceiling: added whole
      {900'000'000, 200, 900'000'000},  // at the ceiling: dropped whole
      {950'000'000, 5'000, 950'000'000},
      {0, 500, 500},
      {300, -500, 0},  // a bad training score never leaves debt
  };
  for (const MoneyCase& c : money) {
    CharacterRecord r{};
    r.money = c.before;
    gainMoney(r, c.gain);
    EXPECT_EQ(r.money, c.after) << c.before << " + " << c.gain;
  }
  // Place events add first and then cut.
  CharacterRecord p{};
  // 999,999,000 + 5,000 is 1,000,004,000, which is cut to 999,999,999.
  p.money = 999'999'000;
  gainPlaceEventMoney(p, 5'000);
  EXPECT_EQ(p.money, 999'999'999);
  p.money = 950'000'000;
  gainPlaceEventMoney(p, 5'000);
  EXPECT_EQ(p.money, 950'005'000) << "no 900,000,000 ceiling for place events";

  struct ExperienceCase {
    int32_t total, experience, gain, totalAfter, experienceAfter;
  };
  // Only a total above 1,000,000,000 is cut, and it is cut to 999,999,999, one less than the
  // highest total that is kept. In the first case the sum is 1,000,000,190, while experience still
  // gets its full 200. A loss stops each of the two at 0 separately.
  const ExperienceCase experience[] = {
      {999'999'990, 100, 200, 999'999'999, 300},
      {999'999'800, 0, 200, 1'000'000'000, 200},  // exactly the threshold is kept
      {1'000, 2'400, 100, 1'100, 2'500},          // experience has no cap of its own
      {50, 30, -100, 0, 0},
  };
  for (const ExperienceCase& c : experience) {
    CharacterRecord r{};
    r.totalExperience = c.total;
    r.experience = c.experience;
    gainExperience(r, c.gain);
    EXPECT_EQ(r.totalExperience, c.totalAfter) << c.total << " + " << c.gain;
    EXPECT_EQ(r.experience, c.experienceAfter) << c.total << " + " << c.gain;
  }
}

TEST(RewardNotice, AmountsTheLevelUpsBareFlagAndWhoEarnedIt) {
  startFreshGame();
  // Makes character 7 the mover, the one rewardCharacter falls back to in the last loop.
  g_turnOrder[0] = 7;
  g_turnSlot = 0;
  raiseRewardNotice(7);
  EXPECT_EQ(g_rewardPending, 1);
  EXPECT_EQ(g_rewardExperience, 0);
  EXPECT_EQ(g_rewardMoney, 0);
  // A computer mover (7) lost to the human it walked into (2): the box is the winner's.
  postReward(400, 500, 2);
  EXPECT_EQ(g_rewardExperience, 400);
  EXPECT_EQ(g_rewardMoney, 500);
  EXPECT_EQ(rewardCharacter(), 2);
  // Only the flag is cleared; the amounts stay, which is why the next notice still shows 500.
  g_rewardPending = 0;
  raiseRewardNotice(7);
  EXPECT_EQ(g_rewardPending, 1);
  EXPECT_EQ(g_rewardMoney, 500) << "a level-up shows what is pending";
  EXPECT_EQ(rewardCharacter(), 7);
  // No one named (a loaded game's pending notice) or a value out of range: the mover.
  for (int none : {0, -3, 23, 1000}) {
    // 23 is the first id past the last record, and 0 is the blank record, which cannot earn a
    // reward.
    g_rewardCharacter = none;
    EXPECT_EQ(rewardCharacter(), 7) << none;
  }
  resetGameProgress();
}

TEST(ItemCounts, StopAt255AndAt0AndIgnoreIdsOutsideTheTable) {
  struct Case {
    int before;
    int amount;
    int after;
    // What changeItemCount returns: the change really made, not the one asked for. From 254,
    // adding 5 returns 1.
    int change;
  };
  // The last two cases guard the arithmetic: 10 + INT32_MAX does not fit in an int32, so the limit
  // has to hold without forming that sum in 32 bits.
  const Case cases[] = {
      {254, 1, 255, 1},   {254, 5, 255, 1},  {255, 1, 255, 0},     {255, -1, 254, -1},
      {0, -1, 0, 0},      {1, -5, 0, -1},    {0, 255, 255, 255},   {3, 0, 3, 0},
      {10, INT32_MIN, 0, -10}, {10, INT32_MAX, 255, 245},
  };
  for (const Case& c : cases) {
    CharacterRecord r{};
    r.itemCount[43].count = static_cast<uint8_t>(c.before);
    EXPECT_EQ(changeItemCount(r, 43, c.amount), c.change) << c.before << " + " << c.amount;
    EXPECT_EQ(r.itemCount[43].count, c.after) << c.before << " + " << c.amount;
    EXPECT_EQ(r.itemCount[43].reserved, 0);
  }
  CharacterRecord r{};
  for (int id : {-1, 64, 1000}) EXPECT_EQ(changeItemCount(r, id, 1), 0) << id;
  // 63 is the last valid id, next to the refused 64.
  EXPECT_EQ(changeItemCount(r, 63, 2), 2);
  EXPECT_EQ(r.itemCount[63].count, 2);
}

TEST(HandOver, ExtraMovesNoBattleTurnsAndRounds) {
  startFreshGame();
  // I_26 = 2: two hand-overs keep the slot, the third moves on; I_24 drops every time.
  g_turnSlot = 3;
  // The reference is bound to the character in slot 3 and stays with it when the slot moves on, so
  // the checks after the third hand-over still read the same record.
  CharacterRecord& m = ManData[g_turnOrder[3]];
  m.I_26 = 2;
  m.I_24 = 5;
  handOverTurn();
  EXPECT_EQ(g_turnSlot, 3);
  handOverTurn();
  EXPECT_EQ(g_turnSlot, 3);
  handOverTurn();
  EXPECT_EQ(g_turnSlot, 4);
  EXPECT_EQ(m.I_24, 2);
  EXPECT_EQ(m.I_26, 0);
  // Going from slot 3 to 4 does not complete a round.
  EXPECT_EQ(g_roundCounter, 1);

  struct Case {
    int extraMoves;
    int slotAfter, roundAfter;
  };
  // Slot 7 is the last. Without an extra move the turn wraps to slot 0 and the round goes from 1
  // to 2; with one, slot and round both stay.
  for (const Case& c : {Case{0, 0, 2}, Case{1, 7, 1}}) {
    g_turnSlot = 7;
    g_roundCounter = 1;
    // mover() depends on g_turnSlot, so the slot has to be set first.
    mover().I_26 = static_cast<uint8_t>(c.extraMoves);
    int32_t phase = 2;
    MS_Play_Next = 1;
    finishTurn(phase);
    // The phase and MS_Play_Next are cleared in both cases, even when the same character moves
    // again.
    EXPECT_EQ(phase, 0);
    EXPECT_EQ(MS_Play_Next, 0);
    EXPECT_EQ(g_turnSlot, c.slotAfter) << c.extraMoves;
    EXPECT_EQ(g_roundCounter, c.roundAfter) << c.extraMoves;
  }
  // A slot out of range (a damaged save) falls back to slot 0, the blank record is the mover.
  g_turnSlot = 12;
  EXPECT_EQ(moverId(), 0);
  handOverTurn();
  EXPECT_EQ(g_turnSlot, 0);
}

TEST(GameProgress, StartValues) {
  startFreshGame();
  // Each value set here differs from its start value, so a reset that skipped one of them would be
  // noticed.
  g_turnSlot = 5;
  g_roundLimit = 100;
  g_storyProgress[2] = 7;
  g_reservedSaveWord1 = 0;
  resetGameProgress();
  EXPECT_EQ(g_turnSlot, 0);
  EXPECT_EQ(g_roundLimit, 5);
  EXPECT_EQ(g_lastTurnSlot, 7);
  EXPECT_EQ(g_roundCounter, 1);
  // Slot n holds character n + 1, so the blank record 0 has no turn.
  EXPECT_EQ((std::vector<int>(g_turnOrder, g_turnOrder + 8)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ((std::vector<int>(g_storyProgress, g_storyProgress + 4)), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ((std::vector<int>(g_stepPeriodMs, g_stepPeriodMs + 4)), (std::vector<int>{0, 10, 50, 100}));
  EXPECT_EQ(g_reservedSaveWord1, 1);
  EXPECT_EQ(g_reservedSaveWord2, 0);
}

}  // namespace
