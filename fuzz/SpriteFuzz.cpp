// Fuzzes sprite files: arbitrary bytes read as a sprite file and drawn by every blitter, at
// positions and frame numbers taken from the input, in both pixel formats.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Display.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "platform/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::HeadlessHost host;
  static bool ready = [] {
    platform::setHost(&host);
    return g_display.init();
  }();
  if (!ready || size < 8) return 0;
  // The first 8 bytes steer the drawing; the rest is the file.
  const int frame = static_cast<int8_t>(data[0]);
  const int x = static_cast<int8_t>(data[1]) * 6;
  const int y = static_cast<int8_t>(data[2]) * 4;
  const int mode = data[3] & 1;
  const int step = data[3] >> 4;
  const int scale = (data[3] >> 1) & 3;
  const int part = data[4];
  g_display.pixelFormat = (data[5] & 1) ? kPixelFormatRgb555 : kPixelFormatRgb565;
  std::vector<uint8_t> bytes(data + 8, data + size);
  std::unique_ptr<SpriteFile> file = SpriteFile::fromBytes(std::move(bytes), "fuzz");
  const SpriteFile* img = file.get();
  g_display.lockBackBuffer();
  uint16_t* px = g_lockedPixels;
  SpriteSet::frameCount(img);
  SpriteSet::frameInfo(img, frame);
  SpriteSet::draw(frame, x, y, mode, img, px);
  SpriteSet::drawPart(frame, x, y, mode, part, part / 2, part * 3, part + 7, img, px);
  SpriteSet::drawScrolled(frame, x, y, mode, step, img, px);
  SpriteSet::drawThroughMask(frame, x, y, step, img, frame + 1, y, x, img, px);
  SpriteSet::drawRle(frame, x, y, mode, img, px);
  SpriteSet::drawRleZeroKey(frame, x, y, mode, img, px);
  SpriteSet::drawRleScaled(frame, x, y, mode, scale, img, px);
  g_display.unlockBackBuffer();
  return 0;
}
