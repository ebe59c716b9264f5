// Fuzzes the WAV reader: arbitrary bytes read as a sound file by the fixed 44-byte header, and
// what it accepts handed to the headless sound device and played.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/SoundBuffer.h"
#include "platform/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::HeadlessHost host;
  static const bool ready = [] {
    platform::setHost(&host);
    return true;
  }();
  (void)ready;
  const std::vector<uint8_t> file(data, data + size);
  platform::Pcm pcm;
  int error = 0;
  if (!readWav(file, pcm, &error).empty()) return 0;
  // What the reader accepts is whole sample frames of a format the device plays.
  const size_t frameBytes = static_cast<size_t>(pcm.channels) * static_cast<size_t>(pcm.bits / 8);
  if (frameBytes == 0 || pcm.bytes.empty() || pcm.bytes.size() % frameBytes != 0 ||
      pcm.bytes.size() > size) {
    __builtin_trap();
  }
  const platform::ClipId clip = host.loadClip(pcm);
  host.playClip(clip);
  host.freeClip(clip);
  return 0;
}
