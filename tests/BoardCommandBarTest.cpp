// The command bar and the information panel as the board runs them, frame by frame: a menu opens
// only for the human who pressed its button, and a card waiting to be placed never goes onto a
// square hidden behind the panel.
#include <gtest/gtest.h>

#include "game/MenuList.h"
#include "tests/MenuTestSupport.h"

namespace {

using menutest::Point;

// The menus are for the mover who pressed: when the turn passes in the 250 ms between the press
// and the menu, to a computer or to another human, no menu opens, and the next mover's record
// and items stay as they were. A menu asked for on a computer's turn does not run either.
TEST_F(MenuTest, ALateCommandPressOpensNoMenuForTheNextMover) {
  // The slot after the human's, whoever holds it.
  const int nextSlot = (g_turnSlot + 1) % kTurnSlotCount;
  const int next = g_turnOrder[nextSlot];
  ASSERT_NE(next, kHuman);
  for (int nextHuman : {0, 1}) {
    for (int menu : {kBoardMenuStatus, kBoardMenuItem}) {
      SCOPED_TRACE(testing::Message() << "next mover human " << nextHuman << ", menu " << menu);
      g_turnSlot = nextSlot == 0 ? kTurnSlotCount - 1 : nextSlot - 1;
      ASSERT_EQ(moverId(), kHuman);
      MS_Play_Next = 0;
      ManData[next].S_00 = static_cast<uint8_t>(nextHuman);
      ManData[next].I_14 = 4;
      ManData[next].itemCount[ItemId::kRoadblock].count = 1;
      const CharacterRecord before = ManData[next];

      clickAt(menutest::kCommandButton[menu - 1]);
      mouseAt(menutest::kNowhere);
      frames(3);
      ASSERT_EQ(g_boardScene.openMenu, kBoardMenuNone) << "the press is still showing";
      handOverTurn();  // the human's turn ends
      ASSERT_EQ(moverId(), next);
      frames(30);
      EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
      EXPECT_EQ(g_statusMenu.assetsLoaded, 0);
      EXPECT_EQ(g_itemMenu.assetsLoaded, 0);
      EXPECT_EQ(ManData[next].I_14, before.I_14);
      EXPECT_EQ(ManData[next].itemCount[ItemId::kRoadblock].count, 1);
      EXPECT_EQ(g_itemEffectRequest, 0);
      for (const UiButton& b : g_boardScene.commandButtons) EXPECT_EQ(b.pressState, 0);
      g_boardScene.abandonMove(next);  // whatever of its own turn the next mover began
    }
  }

  // Asked for on a computer's turn, the menu closes without a frame of its own.
  ManData[next].S_00 = 0;
  g_boardScene.openMenu = kBoardMenuStatus;
  frame();
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
  EXPECT_EQ(g_statusMenu.assetsLoaded, 0);
}

// With a card waiting to be placed, clicks on the panel (its texts, the page button, a command
// button) place nothing, even where the pick map has a free square behind the panel; the
// command button opens its menu as on any click. On the board the card is placed.
TEST_F(MenuTest, AClickOnThePanelWithACardWaitingPlacesNoCard) {
  auto cardsOnBoard = [] {
    int n = 0;
    for (int i = 1; i <= kSquareCount; ++i) n += g_boardSquares[i].card != 0;
    return n;
  };
  auto squareBehind = [](Point p) -> BoardSquare* {
    g_mouseX = p.x;
    g_mouseY = p.y;
    g_boardScene.updateHover();
    const int j = g_boardScene.hoveredSlot;
    if (j < 1 || j > kViewSlotCount) return nullptr;
    const int n = g_boardView[j].index;
    return n >= 1 && n <= kSquareCount ? &g_boardSquares[n] : nullptr;
  };
  auto placeable = [](const BoardSquare* s) {
    return s != nullptr && s->walkable == 1 && s->card == 0 && s->occupant == 0;
  };
  frames(2);
  struct Case {
    const char* what;
    Point at;
    int menu;
  };
  const Case cases[] = {
      {"the help text", {520, 300}, kBoardMenuNone},
      {"the page button", {611, 28}, kBoardMenuNone},
      {"the equipment button", menutest::kCommandButton[2], kBoardMenuEquip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A free square behind the panel here.
    BoardSquare* behind = squareBehind(c.at);
    ASSERT_NE(behind, nullptr);
    behind->walkable = 1;
    behind->card = 0;
    ASSERT_TRUE(placeable(behind));
    g_itemEffectRequest = CardKind::kRoadblock;
    const int cards = cardsOnBoard();
    clickAt(c.at);
    frames(20);
    EXPECT_EQ(cardsOnBoard(), cards);
    EXPECT_EQ(g_itemEffectRequest, CardKind::kRoadblock) << "the card still waits";
    EXPECT_EQ(g_boardScene.openMenu, c.menu);
    g_boardScene.openMenu = kBoardMenuNone;
    frame();
  }

  // On the board, a free square takes it.
  Point onBoard{0, 0};
  for (int y = 40; y < 330 && onBoard.x == 0; y += 8) {
    for (int x = 40; x < 420 && onBoard.x == 0; x += 8) {
      if (placeable(squareBehind({x, y}))) onBoard = {x, y};
    }
  }
  ASSERT_NE(onBoard.x, 0);
  g_itemEffectRequest = CardKind::kRoadblock;
  const int cards = cardsOnBoard();
  clickAt(onBoard);
  frame();
  EXPECT_EQ(cardsOnBoard(), cards + 1);
  EXPECT_EQ(g_itemEffectRequest, 0);
}

}  // namespace
