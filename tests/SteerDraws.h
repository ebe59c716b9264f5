// Steers the game's random draws in tests: picks the generator's state so that the next draws,
// at the current frame tick, give the values a test asks for.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/Random.h"

namespace steer {

using Draw = std::pair<int, int>;  // randomBelow(first) is to give second

inline void draws(std::initializer_list<Draw> wanted) {
  for (uint32_t seed = 1; seed < 4000000; ++seed) {
    setRandomState(seed);
    bool all = true;
    for (const Draw& d : wanted) {
      if (randomBelow(d.first) != d.second) {
        all = false;
        break;
      }
    }
    if (all) {
      setRandomState(seed);
      return;
    }
  }
  ADD_FAILURE() << "no generator state gives the draws asked for";
}

}  // namespace steer
