// One sound effect: a WAV file loaded whole into the sound device, played once per call, never
// restarted while it still plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Host.h"

class SoundDevice;

// The WAV fields the game reads, at their fixed offsets of a canonical 44-byte header.
struct WavHeader {
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bits = 0;
  uint32_t dataSize = 0;
};
constexpr int kWavHeaderBytes = 44;

// Reads the fields at offsets 22, 24, 32, 34 and 40 of the first 44 bytes.
WavHeader readWavHeader(const uint8_t* header);
// Whether the device can play the format: 1 or 2 channels, 8 or 16 bits, a block alignment that
// matches them and 1,000 to 192,000 samples a second.
bool wavFormatPlayable(const WavHeader& h);
// The bytes of samples to load from a file of fileSize bytes: the data size, cut to what the file
// holds after the header and to whole sample frames.
uint32_t wavBytesToLoad(const WavHeader& h, uint64_t fileSize);
// Reads a whole WAV file's bytes by the fixed header into pcm. "" when there is something to
// play; otherwise why not, with the sound device's error that stands for it in *error (0 for
// none).
std::string readWav(const std::vector<uint8_t>& file, platform::Pcm& pcm, int* error = nullptr);

class SoundBuffer {
 public:
  int voiceCount = 1;
  int nextVoice = 0;
  std::string path;
  // The device the sound was loaded on; null while not loaded.
  SoundDevice* device = nullptr;
  std::vector<platform::ClipId> voices;

  SoundBuffer() = default;
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Loads a WAV file (a game path) with the given number of voices. 1 when the sound is ready;
  // 0 leaves it unloaded and silent.
  int load(SoundDevice* device, const char* path, int voiceCount);
  // Plays the sound once (the game always passes 0, 0, 0: once, centred, full volume). 1 when it
  // started, or while the device is disabled; 0 when it is not loaded or still plays.
  int play(int flags, int pan, int volume);
  void release();
};
