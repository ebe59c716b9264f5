/*
 * Keeps sound effects in a fixed table of owned buffers, where emptying an entry destroys its
 * buffer and so frees its clips.
 */
#include "engine/SoundSlots.h"

#include <cassert>

#include "engine/SoundDevice.h"

std::unique_ptr<SoundBuffer> g_soundSlots[kSoundSlotCount];

namespace {
bool validSlot(int slot) {
  // A bad slot stops a build with asserts; without them the callers skip it.
  assert(slot >= 0 && slot < kSoundSlotCount);
  return slot >= 0 && slot < kSoundSlotCount;
}
}  // namespace

void clearSoundSlots() {
  for (auto& s : g_soundSlots) s.reset();
}

void createSound(int slot, const char* path) {
  if (!validSlot(slot)) return;
  g_soundSlots[slot].reset();
  g_soundSlots[slot] = std::make_unique<SoundBuffer>();
  g_soundSlots[slot]->load(&g_soundDevice, path, 1);
}

void deleteSound(int slot) {
  if (validSlot(slot)) g_soundSlots[slot].reset();
}

void deleteSounds(int first, int last) {
  for (int s = first; s <= last; ++s) deleteSound(s);
}

int playSound(int slot, int soundOn) {
  // An entry whose load failed passes this test, and play returns 0 for it.
  if (soundOn == 0 || !validSlot(slot) || !g_soundSlots[slot]) return 0;
  return g_soundSlots[slot]->play(0, 0, 0);
}
