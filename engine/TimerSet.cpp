#include "engine/TimerSet.h"

#include <cassert>

#include "engine/App.h"

TimerSet g_timers;

namespace {
bool validTimer(int t) {
  assert(t >= 0 && t < kTimerCount);
  return t >= 0 && t < kTimerCount;
}
}  // namespace

void TimerSet::tick(int timer) {
  if (!validTimer(timer)) return;
  if (running[timer] == 0) {
    start[timer] = static_cast<int>(g_frameTick);
    // The first tick also stands as the latest one, so a start tick past 2^31 ms does not
    // read as long elapsed.
    latest[timer] = start[timer];
    running[timer] = 1;
  } else {
    latest[timer] = static_cast<int>(g_frameTick);
  }
}

int TimerSet::elapsed(int timer, int ms) const {
  if (!validTimer(timer)) return 0;
  return tickDifference(static_cast<uint32_t>(latest[timer]), static_cast<uint32_t>(start[timer])) > ms
             ? 1
             : 0;
}

void TimerSet::reset(int timer) {
  if (!validTimer(timer)) return;
  start[timer] = 0;
  latest[timer] = 0;
  running[timer] = 0;
}

void TimerSet::resetAll() {
  for (int t = 0; t < kTimerCount; ++t) reset(t);
}
