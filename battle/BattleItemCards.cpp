/*
 * Lists a fighter's battle items, decides whether the computer plays one, and carries out an
 * item's effect. An effect changes the fighter's record at once, but the bar on screen gets just a
 * pending change, which the scene then plays out one pixel per frame. Items that help work on the
 * user's own record and bars, the weakness and black heart cards on the opponent's. The sound
 * table and the list both count from the first battle item's id, so the ids must stay contiguous.
 */
#include "battle/BattleItemCards.h"

#include <algorithm>
#include <cstdint>

#include "battle/BattleDamage.h"
#include "battle/BattleScene.h"
#include "game/ItemTable.h"
#include "game/MenuList.h"

namespace {

// Sounds by ItemId 52-63.
constexpr const char* kItemSounds[kBattleItemKinds] = {
    "Data\\Wav-G\\25.Wav", "Data\\Wav-G\\25.Wav", "Data\\Wav-G\\25.Wav",  // anger cards
    "Data\\Wav-G\\17.Wav",                                                // weakness
    "Data\\Wav-G\\14.Wav",                                                // dodge
    "Data\\Wav-G\\20.Wav",                                                // defence
    "Data\\Wav-G\\24.Wav",                                                // red heart
    "Data\\Wav-G\\32.Wav",                                                // black heart
    "Data\\Wav-G\\22.Wav", "Data\\Wav-G\\26.Wav", "Data\\Wav-G\\27.Wav",  // the remedies
    "Data\\Wav-G\\29.Wav",
};

constexpr int32_t kWeaknessAngerLoss = 30;
constexpr int32_t kRedHeartHpGain = 500;
constexpr int32_t kBlackHeartHpLoss = 200;
// The computer holds its anger cards back from this much anger on, and its healing until its
// hit points fall below a third.
constexpr int32_t kComputerAngerCardBelow = 20;

int32_t angerCardGain(int itemId) {
  switch (itemId) {
    case ItemId::kAngerCard1:
      return 10;
    case ItemId::kAngerCard2:
      return 30;
    case ItemId::kAngerCard3:
      return 60;
    default:
      return 0;
  }
}

// value + gain, at most maximum (a value already above it is not lowered).
int32_t raisedTo(int32_t value, int32_t gain, int32_t maximum) {
  // Widened to 64 bits so that the sum cannot overflow before it is capped.
  const int64_t raised = int64_t{value} + gain;
  // With a maximum of 100, 90 + 30 is capped at 100, while a value of 120 stays at 120.
  return static_cast<int32_t>(std::min<int64_t>(raised, std::max(value, maximum)));
}

// value - loss, at least 0.
int32_t loweredBy(int32_t value, int32_t loss) {
  return static_cast<int32_t>(std::max<int64_t>(int64_t{value} - loss, 0));
}

}  // namespace

bool isBattleItem(int itemId) { return itemId >= kFirstBattleItem && itemId <= kLastBattleItem; }

const char* battleItemSound(int itemId) {
  return isBattleItem(itemId) ? kItemSounds[itemId - kFirstBattleItem] : "";
}

int fillBattleItemList(const CharacterRecord& fighter) {
  MenuListBuilder list(g_menuList, kMenuListSize);
  for (int id = kFirstBattleItem; id <= kLastBattleItem; ++id) {
    // The count is looked up by item id itself, not by the item's place among the battle items.
    if (fighter.itemCount[id].count == 0) continue;
    list.append(menuListEntry(id, g_itemTable[id].kind, battleItemFrame(id)));
  }
  return list.count();
}

bool computerUsesItem(int itemId, const CharacterRecord& own, const CharacterRecord& opponent) {
  switch (itemId) {
    case ItemId::kAngerCard1:
    case ItemId::kAngerCard2:
    case ItemId::kAngerCard3:
      return own.anger < kComputerAngerCardBelow;
    case ItemId::kWeaknessCard:
      return opponent.anger > 0;
    case ItemId::kDodgeCard:
    case ItemId::kDefenceCard:
      return true;
    case ItemId::kBlackHeartCard:
      // Integer division: with a maximum of 1000 the card is played from 334 hit points up.
      return opponent.hp > opponent.maxHp / 3;
    case ItemId::kRedHeartCard:
    case ItemId::kMedicineBox:
    case ItemId::kRiceBall:
    case ItemId::kHolyWater:
    case ItemId::kPill:
      // With a maximum of 1000 healing starts at 332 hit points; at 333 the item is still held
      // back.
      return own.hp < own.maxHp / 3;
    default:
      return false;
  }
}

void BattleScene::applyItemEffect(int side, int itemId) {
  const bool left = side == kLeftSide;
  CharacterRecord& own = fighterRecord(left ? leftFighter : rightFighter);
  CharacterRecord& opponent = fighterRecord(left ? rightFighter : leftFighter);
  int& ownAngerPending = left ? leftAngerBarPending : rightAngerBarPending;
  int& ownHpPending = left ? leftHpBarPending : rightHpBarPending;
  const int ownAngerShown = left ? leftAngerBar : rightAngerBar;
  const int ownHpShown = left ? leftHpBar : rightHpBar;
  // An own value raised: its bar goes to the record's new percentage.
  auto toNewValue = [](int& pending, int shown, int32_t value, int32_t& maximum) {
    // Measured from the bar as shown, so any unfinished change is absorbed: a bar at 30 and a new
    // value of 800 out of 1000 give 80 - 30 = 50.
    pending = barPercent(value, maximum) - shown;
  };
  // An opponent's value lowered by a fixed loss: its bar moves by the nominal change.
  auto lowerOpponent = [](int32_t& value, int32_t loss, int32_t& maximum, int& pending) {
    // The record stops at 0 but the bar gets the full loss: 10 anger out of 100 less 30 leaves 0
    // and a pending change of -30. animateBar and drawBar cope with a bar that runs out early.
    value = loweredBy(value, loss);
    if (maximum == 0) maximum = 1;
    // Assigned, not added: a change still pending on this bar would be lost.
    pending = lossPercent(loss, maximum);
  };
  switch (itemId) {
    case ItemId::kAngerCard1:
    case ItemId::kAngerCard2:
    case ItemId::kAngerCard3:
      own.anger = raisedTo(own.anger, angerCardGain(itemId), own.maxAnger);
      toNewValue(ownAngerPending, ownAngerShown, own.anger, own.maxAnger);
      break;
    case ItemId::kWeaknessCard:
      lowerOpponent(opponent.anger, kWeaknessAngerLoss, opponent.maxAnger,
                    left ? rightAngerBarPending : leftAngerBarPending);
      break;
    case ItemId::kDodgeCard:
    case ItemId::kDefenceCard:
      // Taken, shown and heard, and the turn passes; neither changes a value.
      break;
    case ItemId::kRedHeartCard:
      own.hp = raisedTo(own.hp, kRedHeartHpGain, own.maxHp);
      toNewValue(ownHpPending, ownHpShown, own.hp, own.maxHp);
      break;
    case ItemId::kBlackHeartCard:
      lowerOpponent(opponent.hp, kBlackHeartHpLoss, opponent.maxHp,
                    left ? rightHpBarPending : leftHpBarPending);
      break;
    case ItemId::kMedicineBox:
    case ItemId::kRiceBall:
    case ItemId::kHolyWater:
    case ItemId::kPill:
      // The remedy works on the record first; the hit point bar is then worked out from the
      // result. The anger bar gets no change here.
      applyRemedy(own, itemId);
      toNewValue(ownHpPending, ownHpShown, own.hp, own.maxHp);
      break;
    default:
      break;
  }
}
