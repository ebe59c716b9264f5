// The hosts' key table: each key's state now, and whether it went down since it was last
// polled. A press and release that both fall between two polls (a touchpad tap, a synthetic
// click) would otherwise never be seen: such a key reads as down for one poll, then up.
#pragma once

#include <array>
#include <cstddef>

#include "platform/Host.h"

namespace platform {

class KeyTable {
 public:
  void set(Key key, bool down) {
    const size_t k = static_cast<size_t>(key);
    if (down && !down_[k]) pressedSincePoll_[k] = true;
    down_[k] = down;
  }
  bool down(Key key) const { return down_[static_cast<size_t>(key)]; }
  // The key's state for one poll: down, or pressed since the last poll (that press is then used).
  bool poll(Key key) {
    const size_t k = static_cast<size_t>(key);
    const bool seen = down_[k] || pressedSincePoll_[k];
    pressedSincePoll_[k] = false;
    return seen;
  }

 private:
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> pressedSincePoll_{};
};

}  // namespace platform
