// WAV files for the data kit: the game's sound effects, synthesized, and WAV fixtures for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// A PCM WAV file: "RIFF", 36 + size, "WAVE", "fmt ", 16, 1, channels, rate,
// rate x blockAlign, blockAlign, bits, "data", size, samples. With extraFmtBytes the fmt chunk
// is that much longer (18 bytes and more, as some editors write it), which moves the data chunk
// past offset 44.
std::vector<uint8_t> wavFile(int channels, int rate, int bits, const std::vector<uint8_t>& samples,
                             int extraFmtBytes = 0);

// A synthesized effect: a tone gliding from startHz to endHz over ms milliseconds with a quick
// attack and a decay, as 8-bit unsigned or 16-bit signed samples, the same in every channel.
std::vector<uint8_t> toneSamples(int rate, int bits, int channels, int ms, double startHz,
                                 double endHz);

// The game paths of every sound effect the game plays ("Data\Wav-G\02.Wav" ...).
const std::vector<std::string>& soundEffectPaths();

// Writes every sound effect under root/Data.
bool writeDemoSounds(const std::string& root);

}  // namespace datakit
