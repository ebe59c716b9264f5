// Fuzzes the quiz file's reader and the printing of what it reads: the input is a whole quiz
// file (first byte even), or patches and a cut applied to the kit's good file (first byte odd).
// Every line of an accepted file is printed through the game's text printer, as the quiz does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "places/QuizQuestionFile.h"
#include "platform/HeadlessHost.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/TrainingKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::HeadlessHost host;
  static const std::vector<uint8_t> good = datakit::quizFileBytes();
  static bool ready = [] {
    platform::setHost(&host);
    g_font.narrowFont = datakit::buildTestNarrowFont();
    g_font.wideFont = datakit::buildTestWideFont();
    return g_display.init();
  }();
  if (!ready || size < 1) return 0;
  std::vector<uint8_t> bytes;
  if ((data[0] & 1) == 0) {
    bytes.assign(data, data + size);
  } else {
    // Then a cut (two bytes) and 3-byte patches (an offset in two bytes, a value).
    bytes = good;
    if (size >= 3) bytes.resize(bytes.size() - (static_cast<size_t>(data[1] | data[2] << 8) % 512));
    for (size_t i = 3; i + 3 <= size; i += 3) {
      const size_t at = static_cast<size_t>(data[i] | data[i + 1] << 8) % (bytes.size() + 1);
      if (at < bytes.size()) bytes[at] = data[i + 2];
    }
  }
  const auto file = QuizQuestionFile::parse(bytes.data(), bytes.size());
  if (!file) return 0;
  g_display.prepareSurface(kSurfaceFrame);
  g_display.lockSurface(kSurfaceFrame);
  for (const QuizRecord& r : file->records) {
    for (int line = 0; line < kQuizLinesPerRecord; ++line) {
      g_font.printLocked(100, 50 + 40 * line, 255, 255, 255, 1, kSurfaceFrame, "%s", r.lines[line]);
    }
  }
  g_display.unlockSurface(kSurfaceFrame);
  return 0;
}
