// Fuzzes the text renderer: arbitrary font files and arbitrary text, drawn into a surface.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "platform/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::HeadlessHost host;
  static bool ready = [] {
    platform::setHost(&host);
    return g_display.init();
  }();
  if (!ready || size < 6) return 0;
  // Layout: 2 bytes narrow font size, 2 bytes wide font size (in glyph units), 2 bytes x/y
  // position, then the fonts and the text.
  const size_t narrow = (data[0] | (data[1] << 8)) % 4200;
  const size_t wide = ((data[2] | (data[3] << 8)) % 14000) * 30 / 16;
  const int x = static_cast<int8_t>(data[4]) * 6;
  const int y = static_cast<int8_t>(data[5]) * 4;
  data += 6;
  size -= 6;
  const size_t n1 = narrow < size ? narrow : size;
  g_font.narrowFont.assign(data, data + n1);
  data += n1;
  size -= n1;
  const size_t n2 = wide < size ? wide : size;
  g_font.wideFont.assign(data, data + n2);
  data += n2;
  size -= n2;
  const std::string text(reinterpret_cast<const char*>(data), size);
  g_display.prepareSurface(kSurfacePage);
  g_display.lockSurface(kSurfacePage);
  g_font.printLocked(x, y, size ? data[0] : 255, 255, 255, 1, kSurfacePage, "%s", text.c_str());
  g_display.unlockSurface(kSurfacePage);
  g_font.print(x, y, 255, 255, 255, size & 1, "%s", text.c_str());
  return 0;
}
