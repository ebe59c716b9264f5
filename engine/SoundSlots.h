// The shared table of sound effects. Each scene owns the entries it creates: it creates them
// when it loads (with sound on) and deletes them when it frees its assets, whatever the sound
// setting says by then. The board owns 11 to 17, the rules scroll 10, every other scene 0 to 6.
#pragma once

#include <memory>

#include "engine/SoundBuffer.h"

constexpr int kSoundSlotCount = 20;

extern std::unique_ptr<SoundBuffer> g_soundSlots[kSoundSlotCount];

// Empties every entry (start-up, and what is left at shutdown).
void clearSoundSlots();
// Creates a sound in the entry (deleting one that is there) and loads the file with one voice
// on g_soundDevice. A file that does not load leaves a silent sound in the entry.
void createSound(int slot, const char* path);
void deleteSound(int slot);
// Deletes entries first to last.
void deleteSounds(int first, int last);
// Plays the entry's sound when soundOn is set. An empty entry, or sound off, plays nothing.
// 1 when the sound started.
int playSound(int slot, int soundOn);
