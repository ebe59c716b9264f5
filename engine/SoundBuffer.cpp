/*
 * Turns a WAV file into clips on the sound device and plays them. Loading runs the bytes through
 * readWav, which parses the fixed header, checks the format and works out how much to copy, then
 * makes one device clip per voice from the same samples. A non-null device marks a finished load:
 * play refuses without it, and release needs it to free the clips.
 */
#include "engine/SoundBuffer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "engine/SoundDevice.h"

namespace {

uint16_t u16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32At(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

}  // namespace

WavHeader readWavHeader(const uint8_t* header) {
  WavHeader h;
  h.channels = u16At(header + 22);
  // Capped before the cast so that a huge rate cannot turn negative; the format check then refuses
  // it.
  h.rate = static_cast<int>(std::min<uint32_t>(u32At(header + 24), 0x7FFFFFFF));
  h.blockAlign = u16At(header + 32);
  h.bits = u16At(header + 34);
  h.dataSize = u32At(header + 40);
  return h;
}

bool wavFormatPlayable(const WavHeader& h) {
  if (h.channels != 1 && h.channels != 2) return false;
  if (h.bits != 8 && h.bits != 16) return false;
  // For example, 16-bit stereo needs 2 * 16 / 8 = 4 bytes per sample frame.
  if (h.blockAlign != h.channels * h.bits / 8) return false;
  return h.rate >= kMinRate && h.rate <= kMaxRate;
}

uint32_t wavBytesToLoad(const WavHeader& h, uint64_t fileSize) {
  if (h.blockAlign <= 0 || fileSize <= static_cast<uint64_t>(kWavHeaderBytes)) return 0;
  // With a data size of 1000, a 1043-byte file and 4-byte frames, 999 bytes are there and 996 are
  // loaded. The early return above keeps the subtraction from wrapping and the modulo from
  // dividing by zero.
  uint64_t bytes = std::min<uint64_t>(h.dataSize, fileSize - kWavHeaderBytes);
  bytes -= bytes % static_cast<uint64_t>(h.blockAlign);
  return static_cast<uint32_t>(bytes);
}

SoundBuffer::~SoundBuffer() { release(); }

// pcm is written only once every check has passed, and *error only on a refusal.
std::string readWav(const std::vector<uint8_t>& file, platform::Pcm& pcm, int* error) {
  auto refuse = [&](const char* why, int code) {
    if (error != nullptr) *error = code;
    return std::string(why);
  };
  if (file.size() < static_cast<size_t>(kWavHeaderBytes)) {
    return refuse("shorter than a WAV header", 0);
  }
  const WavHeader h = readWavHeader(file.data());
  if (!wavFormatPlayable(h)) return refuse("a sample format the device cannot play", kSoundErrBadFormat);
  const uint32_t bytes = wavBytesToLoad(h, file.size());
  if (bytes == 0) return refuse("no samples", kSoundErrInvalidParam);
  pcm.channels = h.channels;
  pcm.rate = h.rate;
  pcm.bits = h.bits;
  pcm.bytes.assign(file.begin() + kWavHeaderBytes, file.begin() + kWavHeaderBytes + bytes);
  return "";
}

int SoundBuffer::load(SoundDevice* dev, const char* gamePath, int count) {
  release();
  if (gamePath == nullptr || dev == nullptr || dev->directSound == nullptr) return 0;
  voiceCount = count < 1 ? 1 : count;
  nextVoice = 0;
  path = gamePath;

  platform::Pcm pcm;
  int deviceError = 0;
  std::string why;
  const datapath::ReadResult r = datapath::readFirstUsable(
      gamePath, datapath::FileKind::kSound,
      [&](std::vector<uint8_t>& bytes) { return readWav(bytes, pcm, &deviceError); }, &why);
  if (r != datapath::ReadResult::kRead) {
    if (deviceError != 0) traceDirectSoundError(deviceError);
    // A missing sound is silent by design; one that is there but unusable is worth a word.
    if (r == datapath::ReadResult::kUnusable) {
      platform::reportProblem("sound " + big5::toUtf8(gamePath) + " stays silent: " + why);
    }
    return 0;
  }

  // The device member is still null here, so release() would not free these clips; a failure
  // part-way has to free them through dev.
  for (int v = 0; v < voiceCount; ++v) {
    const platform::ClipId clip = dev->directSound->loadClip(pcm);
    if (clip == 0) {
      traceDirectSoundError(kSoundErrOutOfMemory);
      for (platform::ClipId made : voices) dev->directSound->freeClip(made);
      voices.clear();
      return 0;
    }
    voices.push_back(clip);
  }
  device = dev;
  return 1;
}

int SoundBuffer::play(int flags, int pan, int volume) {
  (void)flags;
  (void)pan;
  (void)volume;
  if (device == nullptr || voices.empty()) return 0;
  if (device->disabled != 0) return 1;
  platform::Host& out = *device->directSound;
  platform::ClipId voice = voices[static_cast<size_t>(nextVoice)];
  // A free voice is used again without moving on. When it is busy, the next one in the ring is
  // taken and cut off if it still plays: with 3 voices, 2 is followed by 0.
  if (out.clipPlaying(voice)) {
    if (voiceCount == 1) return 0;
    nextVoice = (nextVoice + 1) % voiceCount;
    voice = voices[static_cast<size_t>(nextVoice)];
    out.stopClip(voice);
  }
  if (!out.playClip(voice)) return 0;
  out.trace("sound " + big5::toUtf8(path));
  return 1;
}

void SoundBuffer::release() {
  // A buffer held by a global can be destroyed at program exit, so the host is checked before its
  // clips are freed.
  if (device != nullptr && device->directSound != nullptr && platform::hasHost()) {
    for (platform::ClipId clip : voices) device->directSound->freeClip(clip);
  }
  voices.clear();
  device = nullptr;
}
