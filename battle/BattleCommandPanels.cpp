// The command panels, the special-move and item lists and the item in use, one copy per side.
//
// On its turn a player side chooses on its panel: pass, open the item list, open the
// special-move list, or attack. A list shows six rows of the side's learned moves or owned items
// and two scroll arrows; a row starts the special move or puts the item in use. An item in use
// shows its picture for 2000 ms with its sound, then takes effect and passes the turn; the
// computer's items (ComputerOpponent.cpp) go the same way.
//
// Every button follows the image-button protocol (a press shows the pressed frame and acts
// 250 ms later). A press is taken only from a fresh click while the side may act; the four
// tables share one feedback, so one press at a time is under way; and a press still showing
// when the turn changes or the input gate closes is dropped (BattleScene.cpp).
#include <cstdint>

#include "battle/BattleItemCards.h"
#include "battle/BattleScene.h"
#include "engine/Display.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/MenuList.h"
#include "game/TitleScene.h"

namespace {

// The buttons of a command panel, in table order.
namespace CommandButton {
enum : int { kPass = 0, kItemList = 1, kSpecialList = 2, kBasicAttack = 3 };
}
// The list tables: six rows, then the arrows forward and back.
constexpr int kListRows = 6;
constexpr int kScrollForward = 6;
constexpr int kScrollBack = 7;

constexpr int kLeftPanelX = 278;
constexpr int kLeftPanelY = 0;
constexpr int kRightPanelX = 123;
constexpr int kRightPanelY = 383;
constexpr int kListPanelX = 203;
constexpr int kListPanelY = 66;
constexpr int kListTitleX = 266;
constexpr int kListTitleY = 83;
constexpr int kSpecialTitleFrame = 2;
constexpr int kItemTitleFrame = 3;
constexpr int kItemPictureX = 245;
constexpr int kItemPictureY = 122;

// The fields of one side.
struct SideFields {
  int& fighter;
  int& command;
  int& item;
  int& attackRunning;
  int& specialRunning;
  int& moveLevel;
  int& weaponKind;
  int& itemScroll;
  int& specialScroll;
  int& itemCount;
  int& specialCount;
  int& itemDisplayStarted;
  UiButton* commandButtons;
  UiButton* listButtons;
};

SideFields fieldsOf(BattleScene& b, int side) {
  if (side == kLeftSide) {
    return {b.leftFighter,       b.leftCommand,         b.leftItem,
            b.leftAttackRunning, b.leftSpecialRunning,  b.leftMoveLevel,
            b.leftWeaponKind,    b.leftItemScroll,      b.leftSpecialScroll,
            b.leftItemCount,     b.leftSpecialCount,    b.leftItemDisplayStarted,
            b.leftCommandButtons, b.leftListButtons};
  }
  return {b.rightFighter,       b.rightCommand,        b.rightItem,
          b.rightAttackRunning, b.rightSpecialRunning, b.rightMoveLevel,
          b.rightWeaponKind,    b.rightItemScroll,     b.rightSpecialScroll,
          b.rightItemCount,     b.rightSpecialCount,   b.rightItemDisplayStarted,
          b.rightCommandButtons, b.rightListButtons};
}

void drawPicture(const BattleScene& b, int slot, int frame, int x, int y) {
  SpriteSet::draw(frame, x, y, kSpriteKeyed, b.sprites.image(slot), g_lockedPixels);
}

}  // namespace

void BattleScene::leftCommandPanel() { commandPanel(kLeftSide); }
void BattleScene::rightCommandPanel() { commandPanel(kRightSide); }
void BattleScene::leftSpecialList() { specialList(kLeftSide); }
void BattleScene::rightSpecialList() { specialList(kRightSide); }
void BattleScene::leftItemList() { itemList(kLeftSide); }
void BattleScene::rightItemList() { itemList(kRightSide); }
void BattleScene::useLeftItem() { useItem(kLeftSide); }
void BattleScene::useRightItem() { useItem(kRightSide); }

// The battle's buttons all time their press on own timer 1 and draw into the composed frame.
namespace {
ButtonRun battleButtons(BattleScene& b, int slot, int acceptPress, int hoverSound,
                        int clickSound) {
  ButtonRun run;
  run.image = b.sprites.image(slot);
  run.surface = kSurfaceFrame;
  run.acceptPress = acceptPress;
  run.soundOn = g_titleScene.soundOn;
  run.hoverSound = hoverSound;
  run.clickSound = clickSound;
  run.timers = &b.timers;
  run.timer = kBattleLeaveTimer;
  return run;
}

}  // namespace

void BattleScene::commandPanel(int side) {
  SideFields s = fieldsOf(*this, side);
  if (turn != side || s.item != 0) return;
  const bool left = side == kLeftSide;
  drawPicture(*this, left ? BattleSlot::kLeftCommandPanel : BattleSlot::kRightCommandPanel, 1,
              left ? kLeftPanelX : kRightPanelX, left ? kLeftPanelY : kRightPanelY);
  const bool mayAct = sideMayAct(side);
  const ButtonRun run = battleButtons(*this, BattleSlot::kCommandButtons,
                                      clicked != 0 && mayAct ? 1 : 0, BattleSound::kHover,
                                      BattleSound::kClick);
  const int acting = runButtons(s.commandButtons, kBattleCommandButtons, buttonFeedback, run);
  if (acting < 0 || !mayAct) return;
  switch (acting) {
    case CommandButton::kPass:
      pass(side);
      break;
    case CommandButton::kItemList:
      s.command = BattleCommand::kItemList;
      break;
    case CommandButton::kSpecialList:
      s.command = BattleCommand::kSpecialList;
      break;
    case CommandButton::kBasicAttack:
      s.command = BattleCommand::kBasicAttack;
      s.attackRunning = 1;
      s.moveLevel = 1;
      break;
    default:
      break;
  }
}

int BattleScene::runList(int side, int rowSlot, int titleFrame, const MenuListEntry* list,
                         int capacity, int& scroll, int count) {
  SideFields s = fieldsOf(*this, side);
  drawPicture(*this, BattleSlot::kListPanel, 1, kListPanelX, kListPanelY);
  drawPicture(*this, BattleSlot::kListTitles, titleFrame, kListTitleX, kListTitleY);
  // The rows show entries scroll + 0 to scroll + 5; the list is filled from its start, so the
  // rows that have an entry come first. An empty row is neither drawn nor pressed.
  int rows = 0;
  for (int r = 0; r < kListRows; ++r) {
    UiButton& row = s.listButtons[r];
    const MenuListEntry& e = menuListAt(list, capacity, scroll + r);
    row.normalFrame = e.normal;
    row.hoverFrame = e.hover;
    row.pressedFrame = e.pressed;
    if (e.empty()) {
      row.pressState = ButtonPressState::kIdle;
      row.hovered = 0;
    } else if (rows == r) {
      ++rows;
    }
  }
  const int accept = clicked != 0 && sideMayAct(side) ? 1 : 0;
  const int acting = runButtons(s.listButtons, rows, buttonFeedback,
                                battleButtons(*this, rowSlot, accept, -1, BattleSound::kClick));
  const int arrowHit =
      runButtons(s.listButtons + kScrollForward, 2, buttonFeedback,
                 battleButtons(*this, BattleSlot::kScrollArrows, accept, -1,
                               BattleSound::kArrowClick));
  if (!sideMayAct(side)) return -1;
  const int arrow = arrowHit < 0 ? -1 : kScrollForward + arrowHit;
  if (arrow == kScrollForward && scroll < count - kListRows) ++scroll;
  if (arrow == kScrollBack && scroll > 0) --scroll;
  return acting;
}

void BattleScene::specialList(int side) {
  SideFields s = fieldsOf(*this, side);
  if (turn != side) return;
  const CharacterRecord& fighter = fighterRecord(s.fighter);
  // The learned moves of the side's kind, in level order; each has its own three row frames.
  MenuListBuilder list(g_specialMoveList, kSpecialMoveListSize);
  if (s.weaponKind >= WeaponKind::kSword && s.weaponKind <= WeaponKind::kNinjutsu) {
    for (int level = 1; level <= 6; ++level) {
      const int j = 6 * (s.weaponKind - 1) + (level - 1);
      if (fighter.specialMoves[j] != 0) list.append(menuListEntry(j, s.weaponKind, j + 1));
    }
  }
  s.specialCount = list.count();
  if (s.command != BattleCommand::kSpecialList) return;
  const int row = runList(side, BattleSlot::kSpecialRows, kSpecialTitleFrame, g_specialMoveList,
                          kSpecialMoveListSize, s.specialScroll, s.specialCount);
  if (row < 0) return;
  const MenuListEntry& move =
      menuListAt(g_specialMoveList, kSpecialMoveListSize, s.specialScroll + row);
  if (move.empty()) return;
  // The row's own move: its level within the kind (row r is level r while the learned moves
  // run from level 1 without a gap, as the game teaches them).
  s.specialRunning = 1;
  s.moveLevel = move.id % 6 + 1;
}

void BattleScene::itemList(int side) {
  SideFields s = fieldsOf(*this, side);
  if (turn != side || s.item != 0) return;
  CharacterRecord& fighter = fighterRecord(s.fighter);
  s.itemCount = fillBattleItemList(fighter);
  if (s.command != BattleCommand::kItemList) return;
  const int row = runList(side, BattleSlot::kItemRows, kItemTitleFrame, g_menuList,
                          kMenuListSize, s.itemScroll, s.itemCount);
  if (row < 0) return;
  const MenuListEntry& item = menuListAt(g_menuList, kMenuListSize, s.itemScroll + row);
  if (item.empty()) return;
  changeItemCount(fighter, item.id, -1);
  s.item = item.id;
  s.command = BattleCommand::kNone;
}

void BattleScene::useItem(int side) {
  SideFields s = fieldsOf(*this, side);
  // Once the battle is over (a knock-out during the display) the item is not used any more.
  if (turn != side || s.item == 0 || roundCount >= g_roundLimit) return;
  const bool first = s.itemDisplayStarted == 0;
  if (first) {
    s.itemDisplayStarted = 1;
    g_timers.reset(kItemDisplayTimer);
  }
  g_timers.tick(kItemDisplayTimer);
  drawPicture(*this, BattleSlot::kItemPictures, battleItemFrame(s.item), kItemPictureX,
              kItemPictureY);
  if (first && g_titleScene.soundOn == 1) {
    createSound(BattleSound::kItem, battleItemSound(s.item));
    playSound(BattleSound::kItem, 1);
  }
  if (!g_timers.elapsed(kItemDisplayTimer, kItemDisplayMs)) return;
  applyItemEffect(side, s.item);
  s.item = 0;
  s.itemDisplayStarted = 0;
  g_timers.reset(kItemDisplayTimer);
  handTurnOver(side);
  leftCommand = BattleCommand::kNone;
  rightCommand = BattleCommand::kNone;
}
