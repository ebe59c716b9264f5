#include "engine/SoundBuffer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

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
  h.rate = static_cast<int>(std::min<uint32_t>(u32At(header + 24), 0x7FFFFFFF));
  h.blockAlign = u16At(header + 32);
  h.bits = u16At(header + 34);
  h.dataSize = u32At(header + 40);
  return h;
}

bool wavFormatPlayable(const WavHeader& h) {
  if (h.channels != 1 && h.channels != 2) return false;
  if (h.bits != 8 && h.bits != 16) return false;
  if (h.blockAlign != h.channels * h.bits / 8) return false;
  return h.rate >= kMinRate && h.rate <= kMaxRate;
}

uint32_t wavBytesToLoad(const WavHeader& h, uint64_t fileSize) {
  if (h.blockAlign <= 0 || fileSize <= static_cast<uint64_t>(kWavHeaderBytes)) return 0;
  uint64_t bytes = std::min<uint64_t>(h.dataSize, fileSize - kWavHeaderBytes);
  bytes -= bytes % static_cast<uint64_t>(h.blockAlign);
  return static_cast<uint32_t>(bytes);
}

SoundBuffer::~SoundBuffer() { release(); }

int SoundBuffer::load(SoundDevice* dev, const char* gamePath, int count) {
  release();
  if (gamePath == nullptr || dev == nullptr || dev->directSound == nullptr) return 0;
  voiceCount = count < 1 ? 1 : count;
  nextVoice = 0;
  path = gamePath;

  auto fsPath = datapath::resolve(gamePath);
  if (!fsPath) return 0;
  std::ifstream in(*fsPath, std::ios::binary | std::ios::ate);
  if (!in) return 0;
  const auto end = in.tellg();
  if (end < 0) return 0;
  const uint64_t fileSize = static_cast<uint64_t>(end);
  in.seekg(0);
  uint8_t header[kWavHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(header), kWavHeaderBytes)) return 0;

  const WavHeader h = readWavHeader(header);
  if (!wavFormatPlayable(h)) {
    traceDirectSoundError(kSoundErrBadFormat);
    return 0;
  }
  const uint32_t bytes = wavBytesToLoad(h, fileSize);
  if (bytes == 0) {
    traceDirectSoundError(kSoundErrInvalidParam);
    return 0;
  }
  platform::Pcm pcm;
  pcm.channels = h.channels;
  pcm.rate = h.rate;
  pcm.bits = h.bits;
  pcm.bytes.resize(bytes);
  in.seekg(kWavHeaderBytes);
  in.read(reinterpret_cast<char*>(pcm.bytes.data()), bytes);
  if (static_cast<uint64_t>(in.gcount()) != bytes) {
    char line[96];
    std::snprintf(line, sizeof line, "Data : %d, dwdata: %u, fp: %d\n",
                  static_cast<int>(in.gcount()), bytes, kWavHeaderBytes);
    dev->directSound->debugLog(line);
    return 0;
  }
  in.close();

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
  if (device != nullptr && device->directSound != nullptr && platform::hasHost()) {
    for (platform::ClipId clip : voices) device->directSound->freeClip(clip);
  }
  voices.clear();
  device = nullptr;
}
