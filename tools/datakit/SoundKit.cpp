/*
 * Synthesizes a short gliding tone for each sound effect path and stores it as a WAV file under
 * the data root. The path list drives the work: a file's position in it picks the rate, sample
 * size, channels, length and pitch, so the same list gives the same sounds on each run. The
 * samples are generated first and then wrapped in a header that must be told the same format.
 */
#include "tools/datakit/SoundKit.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/FontBuilder.h"

namespace datakit {

namespace {

// Low byte first, as WAV needs; bits above the lower 16 are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A game path under root, with '/' for '\'.
std::string fileOf(const std::string& root, const std::string& gamePath) {
  std::string p = gamePath;
  std::replace(p.begin(), p.end(), '\\', '/');
  return root + "/" + p;
}

}  // namespace

std::vector<uint8_t> wavFile(int channels, int rate, int bits, const std::vector<uint8_t>& samples,
                             int extraFmtBytes) {
  const uint32_t size = static_cast<uint32_t>(samples.size());
  // Bytes for one sample across the channels: 2 channels of 16 bits give 4.
  const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  const uint32_t fmtBytes = 16 + static_cast<uint32_t>(std::max(0, extraFmtBytes));
  std::vector<uint8_t> out;
  out.reserve(44 + fmtBytes - 16 + size);
  putTag(out, "RIFF");
  // Counts what follows this field: 4 for "WAVE", 8 + fmtBytes for the fmt chunk, 8 + size for the
  // data chunk. With a 16-byte fmt chunk that is 36 + size.
  put32(out, 20 + fmtBytes + size);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, fmtBytes);
  put16(out, 1);
  put16(out, static_cast<uint32_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate) * blockAlign);
  put16(out, blockAlign);
  put16(out, static_cast<uint32_t>(bits));
  out.insert(out.end(), fmtBytes - 16, 0);  // the extension size (0) and its bytes
  putTag(out, "data");
  put32(out, size);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

std::vector<uint8_t> toneSamples(int rate, int bits, int channels, int ms, double startHz,
                                 double endHz) {
  // Whole frames, rounded down: 90 ms at 11025 Hz gives 992.
  const int frames = rate * ms / 1000;
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(frames * channels * bits / 8));
  double phase = 0;
  // The attack lasts 5 ms, about 110 frames at 22050 Hz; the lower bound of 1 keeps the division
  // below valid at very low rates.
  const double attack = std::max(1.0, rate * 0.005);
  for (int i = 0; i < frames; ++i) {
    // Runs from 0 at the first frame to 1 at the last; the bound avoids dividing by zero for a
    // single frame.
    const double t = static_cast<double>(i) / std::max(1, frames - 1);
    const double hz = startHz + (endHz - startHz) * t;
    // Adding up the phase step by step keeps the wave continuous while the pitch changes.
    phase += 2 * M_PI * hz / rate;
    // Zero at both ends of a longer tone, so it starts and stops without a click.
    const double envelope = std::min(1.0, i / attack) * std::pow(1.0 - t, 1.5);
    // A square-ish tone (sine plus a third harmonic) that reads well on small speakers.
    const double v = 0.6 * envelope * (std::sin(phase) + 0.3 * std::sin(3 * phase));
    for (int c = 0; c < channels; ++c) {
      // The amplitude stays below 0.6 * 1.3 = 0.78, so neither format can overflow: 8-bit samples
      // stay within about 29 to 227 around the midpoint 128.
      if (bits == 8) {
        out.push_back(static_cast<uint8_t>(std::lround(128 + 127 * v)));
      } else {
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767 * v))));
      }
    }
  }
  return out;
}

const std::vector<std::string>& soundEffectPaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p = {"Data\\Wav\\C29.Wav"};
    for (const char* n : {"01", "02", "03", "05", "06", "08", "09", "11", "14", "17", "18", "20",
                          "21", "22", "24", "25", "26", "27", "29", "30", "32", "34", "36",
                          "38", "38-1", "40"}) {
      p.push_back(std::string("Data\\Wav-G\\") + n + ".Wav");
    }
    // Gives 001 to 005; the next loop adds another zero and gives 0001 to 0024, so the two sets
    // are different files.
    for (int i = 1; i <= 5; ++i) p.push_back("Data\\Wav-F\\00" + std::to_string(i) + ".Wav");
    for (int i = 1; i <= 24; ++i) {
      p.push_back(std::string("Data\\Wav-F\\00") + (i < 10 ? "0" : "") + std::to_string(i) + ".Wav");
    }
    return p;
  }();
  return paths;
}

bool writeDemoSounds(const std::string& root) {
  bool ok = true;
  int n = 0;
  for (const std::string& path : soundEffectPaths()) {
    // A different pitch and length for each file, and a mix of the formats the game meets:
    // 8-bit and 16-bit, mono and stereo, 11025 and 22050 Hz. The fighting sounds carry the
    // longer fmt chunk of some editors.
    const bool fight = path.find("Wav-F") != std::string::npos;
    const int rate = n % 3 == 0 ? 11025 : 22050;
    const int bits = n % 2 == 0 ? 16 : 8;
    const int channels = n % 5 == 0 ? 2 : 1;
    const int ms = fight ? 180 + (n % 4) * 40 : 90 + (n % 6) * 50;
    const double start = 300.0 + 47.0 * (n % 17);
    const double end = n % 2 == 0 ? start * 1.8 : start * 0.55;
    const auto samples = toneSamples(rate, bits, channels, ms, start, end);
    // The write stands before ok in the condition, so one failed file does not stop the others
    // from being written.
    ok = writeFileBytes(fileOf(root, path), wavFile(channels, rate, bits, samples, fight ? 2 : 0)) &&
         ok;
    ++n;
  }
  return ok;
}

}  // namespace datakit
