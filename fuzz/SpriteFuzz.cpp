// Fuzzes the sprite file reader and every blitter: arbitrary files (or frames built around
// arbitrary header fields and pixel bytes), drawn at arbitrary places in both modes and formats.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Display.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "platform/HeadlessHost.h"

namespace {

void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Control bytes: 0 what the rest is, 1-2 x, 3-4 y, 5 step and scale, 6 frame, 7 format.
constexpr size_t kControl = 8;

// A file of `frames` frames around the data: each frame w x h (from the data's first bytes)
// with pixel and alpha sizes taken from the data as well, so that sizes that lie are common.
std::vector<uint8_t> builtFile(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(8, 0);
  if (size < 6) return file;
  const int frames = 1 + data[0] % 3;
  putU32(file, 4, frames);
  const uint32_t w = data[1] % 97, h = data[2] % 61;
  const bool alpha = (data[3] & 1) != 0;
  const uint32_t lie = data[4];
  data += 6;
  size -= 6;
  for (int n = 0; n < frames; ++n) {
    const size_t at = file.size();
    file.resize(at + kSpriteFrameHeaderBytes, 0);
    const uint32_t pixels = static_cast<uint32_t>(size / 2) ^ (lie & 0x0F);
    const uint32_t alphaBytes = alpha ? w * h - (lie >> 7) : 0;
    putU32(file, at + 0x04, alpha ? 1 : 0);
    putU32(file, at + 0x08, w);
    putU32(file, at + 0x0C, h);
    putU32(file, at + 0x10, pixels);
    putU32(file, at + 0x14, static_cast<uint32_t>(static_cast<int8_t>(lie) * 11));
    putU32(file, at + 0x18, static_cast<uint32_t>(static_cast<int8_t>(lie) * 7));
    putU32(file, at + 0x1C, alphaBytes);
    for (size_t i = 0; i < 512; ++i) file[at + 0x320 + i] = static_cast<uint8_t>(i * 13 + 1);
    file.insert(file.end(), data, data + size);
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::HeadlessHost host;
  static bool ready = [] {
    platform::setHost(&host);
    return g_display.init();
  }();
  if (!ready || size < kControl) return 0;
  const int x = static_cast<int16_t>(data[1] | (data[2] << 8));
  const int y = static_cast<int16_t>(data[3] | (data[4] << 8));
  const int step = data[5] & 7;
  const int scale = (data[5] >> 3) & 3;
  const int frame = static_cast<int8_t>(data[6]);
  g_display.pixelFormat = (data[7] & 1) != 0 ? kPixelFormatRgb555 : kPixelFormatRgb565;
  std::vector<uint8_t> file = (data[0] & 1) != 0
                                  ? std::vector<uint8_t>(data + kControl, data + size)
                                  : builtFile(data + kControl, size - kControl);
  file.shrink_to_fit();
  auto image = SpriteFile::fromBytes(std::move(file), "fuzz.Zn");
  if (image == nullptr) return 0;
  const SpriteFile* img = image.get();
  g_display.prepareSurface(kSurfacePage);
  g_display.lockSurface(kSurfacePage);
  uint16_t* p = g_lockedPixels;
  for (int mode : {kSpriteKeyed, kSpriteAlpha}) {
    SpriteSet::draw(frame, x, y, mode, img, p);
    SpriteSet::drawPart(frame, x, y, mode, y / 3, x / 3, 40 + step * 9, 30 + step * 7, img, p);
    SpriteSet::drawScrolled(frame, x, y, mode, step, img, p);
    SpriteSet::drawRle(frame, x, y, mode, img, p);
    SpriteSet::drawRleZeroKey(frame, x, y, mode, img, p);
    SpriteSet::drawRleScaled(frame, x, y, mode, scale, img, p);
  }
  SpriteSet::drawThroughMask(frame, x, y, step, img, frame + 1, y, x, img, p);
  g_display.unlockSurface(kSurfacePage);
  return 0;
}
