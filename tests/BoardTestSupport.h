// A small board for tests: the square table with its geometry, paths of walkable tiles, the
// characters put on tiles, the random draw steered, the frame clock moved by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/ScreenZoom.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/BoardKit.h"

namespace boardtest {

using Tile = std::pair<int, int>;

// Every square with its geometry and nothing on it.
inline void clearBoard() {
  for (int n = 0; n <= kSquareCount; ++n) g_boardSquares[n] = geometrySquare(n);
}

inline BoardSquare& squareAt(Tile t) {
  const int n = squareAtTile(t.first, t.second);
  EXPECT_NE(n, 0) << "no square at tile " << t.first << "," << t.second;
  return g_boardSquares[n];
}

inline void makeWalkable(std::initializer_list<Tile> tiles) {
  for (const Tile& t : tiles) squareAt(t).walkable = 1;
}

// Walkable tiles from `from`, `count` squares in direction `facing` (from included).
inline void makeLine(Tile from, int facing, int count) {
  for (int i = 0; i < count; ++i) {
    squareAt({from.first + Facing::kStepX[facing] * i, from.second + Facing::kStepY[facing] * i})
        .walkable = 1;
  }
}

inline void stand(int character, Tile t, int facing) {
  squareAt(t).occupant = static_cast<uint8_t>(character);
  ManData[character].S_02 = facing;
}

// The tile the character stands on, or (-1, -1).
inline Tile tileOf(int character) {
  for (int n = 1; n <= kSquareCount; ++n) {
    if (g_boardSquares[n].occupant == character) return {g_boardSquares[n].tileX, g_boardSquares[n].tileY};
  }
  return {-1, -1};
}

inline int squaresOccupiedBy(int character) {
  int count = 0;
  for (int n = 1; n <= kSquareCount; ++n) count += g_boardSquares[n].occupant == character;
  return count;
}

// The value of the next randomBelow(n) at the current frame tick, without using it up.
inline int peekDraw(int n) {
  const uint32_t saved = randomState();
  const int value = randomBelow(n);
  setRandomState(saved);
  return value;
}

// Chooses the generator's state so that the next randomBelow(n) gives `value`.
inline void steerNextDraw(int n, int value) {
  for (uint32_t seed = 1; seed < 100000; ++seed) {
    setRandomState(seed);
    if (peekDraw(n) == value) return;
  }
  ADD_FAILURE() << "no seed gives " << value << " of " << n;
}

// The mover is character c, in slot 0 of the turn order.
inline void makeMover(int c) {
  g_turnOrder[0] = c;
  g_turnSlot = 0;
}

}  // namespace boardtest

// A headless display with the board's surfaces, the clock at 0 and moved by the tests, the
// board's pictures and sheets in a temporary Data folder.
class BoardTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
    ASSERT_TRUE(datakit::writeBoardKit(root.path().string(), datakit::boardAnimationStates()));
    boardtest::clearBoard();
    g_boardScene.createSurfaces();
    host.setTick(1000);
    g_frameTick = host.tickMs();
  }
  void TearDown() override {
    g_boardScene.release();
    g_display.releaseAll();
    HeadlessTest::TearDown();
  }
  // Moves the host's clock and the frame tick by ms.
  void advance(uint32_t ms) {
    host.advance(ms);
    g_frameTick = host.tickMs();
  }

  TempDataRoot root;
};
