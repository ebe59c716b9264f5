// The music disc of the demo: a few short synthesized tunes as track files in root/Music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// A tune of the given length: a melody over a bass line, drawn from the track number so that
// every track sounds different. 16-bit mono samples at the given rate.
std::vector<uint8_t> tuneSamples(int track, int rate, int seconds);

// The tracks the scenes play, each no longer than the shortest length a scene assumes for it.
struct DemoTrack {
  int track;
  int seconds;
};
const std::vector<DemoTrack>& demoTracks();

// Writes root/Music/TrackNN.wav for every demo track.
bool writeDemoMusic(const std::string& root);

}  // namespace datakit
