// Millisecond timers measured against the frame tick.
#pragma once

#include <cstdint>

constexpr int kTimerCount = 30;

class TimerSet {
 public:
  int start[kTimerCount] = {};
  int latest[kTimerCount] = {};
  int running[kTimerCount] = {};

  // Starts the timer on its first tick, otherwise records the frame tick as its latest.
  void tick(int timer);
  // 1 when more than ms milliseconds lie between the start and the latest tick.
  int elapsed(int timer, int ms) const;
  void reset(int timer);
  void resetAll();
};

// The timer set shared by the scenes.
extern TimerSet g_timers;

// Difference of two millisecond ticks, wrapping like the 32-bit system tick.
inline int32_t tickDifference(uint32_t later, uint32_t earlier) {
  return static_cast<int32_t>(later - earlier);
}
