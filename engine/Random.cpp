/*
 * Advances one shared 32-bit state by a linear congruential step and derives bounded draws from
 * it.
 */
#include "engine/Random.h"

#include "engine/App.h"

namespace {
uint32_t g_randomState = 1;
}

int gameRandom() {
  g_randomState = g_randomState * 214013u + 2531011u;
  return static_cast<int>((g_randomState >> 16) & 0x7FFF);
}

int randomBelow(int n) {
  // A non-positive range returns 0 without advancing the state.
  if (n <= 0) return 0;
  const uint32_t sum = static_cast<uint32_t>(gameRandom()) + g_frameTick;
  return static_cast<int>(sum % static_cast<uint32_t>(n));
}

void setRandomState(uint32_t state) { g_randomState = state; }
uint32_t randomState() { return g_randomState; }
