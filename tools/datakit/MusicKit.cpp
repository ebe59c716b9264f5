#include "tools/datakit/MusicKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/SoundKit.h"

namespace datakit {

namespace {
constexpr int kTrackRate = 11025;
// A major pentatonic scale over two octaves, in semitones above the root.
constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
}  // namespace

std::vector<uint8_t> tuneSamples(int track, int rate, int seconds) {
  const double root = 196.0 * std::pow(2.0, (track % 7) / 12.0);
  const int beatMs = 200 + 25 * (track % 4);
  const int frames = rate * seconds;
  const int beatFrames = rate * beatMs / 1000;
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(frames) * 2);
  uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(track + 1);
  int note = 0;
  double melodyPhase = 0, bassPhase = 0;
  for (int i = 0; i < frames; ++i) {
    const int beat = i / beatFrames;
    const int inBeat = i % beatFrames;
    if (inBeat == 0) {
      // A random walk along the scale keeps the melody singable.
      seed = seed * 1664525u + 1013904223u;
      note = std::clamp(note + static_cast<int>((seed >> 24) % 5) - 2, 0, 9);
    }
    const double melodyHz = root * 2 * std::pow(2.0, kScale[note] / 12.0);
    const double bassHz = root / 2 * std::pow(2.0, ((beat / 8) % 2 == 0 ? 0 : 5) / 12.0);
    melodyPhase += 2 * M_PI * melodyHz / rate;
    bassPhase += 2 * M_PI * bassHz / rate;
    const double t = static_cast<double>(inBeat) / beatFrames;
    const double melody = std::sin(melodyPhase) * std::exp(-3.0 * t);
    const double bass = std::sin(bassPhase) + 0.25 * std::sin(2 * bassPhase);
    // Fade in and out over a quarter of a second so the replay does not click.
    const double edge = std::min({1.0, i / (rate * 0.25), (frames - i) / (rate * 0.25)});
    const double v = edge * (0.35 * melody + 0.2 * bass);
    const auto s = static_cast<int16_t>(std::lround(32767 * std::clamp(v, -1.0, 1.0)));
    out.push_back(static_cast<uint8_t>(s));
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return out;
}

const std::vector<DemoTrack>& demoTracks() {
  // title 2; board 4, 5, 8; rhythm 6; battle 9, 10, 11; maze 12. The shortest lengths the
  // scenes assume are 41 s for track 5 and 50 s for track 8; all tracks stay well below.
  static const std::vector<DemoTrack> tracks = {{2, 20}, {4, 20}, {5, 20}, {6, 20}, {8, 20},
                                                {9, 20}, {10, 20}, {11, 20}, {12, 20}};
  return tracks;
}

bool writeDemoMusic(const std::string& root) {
  bool ok = true;
  for (const DemoTrack& t : demoTracks()) {
    char name[32];
    std::snprintf(name, sizeof name, "/Music/Track%02d.wav", t.track);
    ok = writeFileBytes(root + name,
                        wavFile(1, kTrackRate, 16, tuneSamples(t.track, kTrackRate, t.seconds))) &&
         ok;
  }
  return ok;
}

}  // namespace datakit
