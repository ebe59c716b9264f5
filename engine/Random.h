// The game's random draws: the classic unseeded C library generator, so that a run repeats.
#pragma once

#include <cstdint>

// The next 15-bit value (0 to 32767).
int gameRandom();
// (random value + frame tick) modulo n, in unsigned 32-bit arithmetic: always 0 to n-1.
int randomBelow(int n);
// The generator's state (1 at program start).
void setRandomState(uint32_t state);
uint32_t randomState();
