/*
 * Draws lines by packing the colour, clipping to the surface, then writing pixels between a lock
 * and its unlock. The packed colours stay in the object, so each line sets them anew before
 * picking the one for the display's format.
 */
#include "engine/LineDrawer.h"

#include <algorithm>

#include "engine/Display.h"

LineDrawer g_lineDrawer;

void LineDrawer::setColor(int red, int green, int blue) {
  // Each component is cut to 8 bits before packing; a large one still spills upwards.
  red &= 0xFF;
  green &= 0xFF;
  blue &= 0xFF;
  color555 = Display::packColor(kPixelFormatRgb555, red, green, blue);
  color565 = Display::packColor(kPixelFormatRgb565, red, green, blue);
}

bool LineDrawer::colorForDisplay(uint16_t& out) const {
  if (g_display.pixelFormat == kPixelFormatRgb555) {
    out = color555;
    return true;
  }
  if (g_display.pixelFormat == kPixelFormatRgb565) {
    out = color565;
    return true;
  }
  return false;
}

void LineDrawer::drawHLine(int y, int x1, int x2, int red, int green, int blue, int surface) {
  setColor(red, green, blue);
  Surface16* s = g_display.surface(surface);
  uint16_t color = 0;
  // Every early return comes before the lock, so no lock is left without its unlock.
  if (s == nullptr || !colorForDisplay(color)) return;
  // On a surface 640 wide, x1 = -5 and x2 = 700 fill columns 0 to 639.
  const int from = std::max(x1, 0);
  const int to = std::min(x2, s->width);
  if (y < 0 || y >= s->height || to <= from) return;
  g_display.lockSurface(surface);
  // The pitch is in bytes and a pixel takes two, so a pitch of 1312 steps 656 pixels a row.
  uint16_t* row = g_lockedPixels + static_cast<long>(y) * (g_lockedPitch / 2);
  std::fill(row + from, row + to, color);
  g_display.unlockSurface(surface);
}

void LineDrawer::drawVLine(int x, int y1, int y2, int red, int green, int blue, int surface) {
  setColor(red, green, blue);
  Surface16* s = g_display.surface(surface);
  uint16_t color = 0;
  if (s == nullptr || !colorForDisplay(color)) return;
  const int from = std::max(y1, 0);
  const int to = std::min(y2, s->height);
  if (x < 0 || x >= s->width || to <= from) return;
  g_display.lockSurface(surface);
  const int pitch = g_lockedPitch / 2;
  uint16_t* p = g_lockedPixels + static_cast<long>(from) * pitch + x;
  for (int y = from; y < to; ++y, p += pitch) *p = color;
  g_display.unlockSurface(surface);
}

// The right column supplies the corner (x2, y1) and the bottom row supplies (x1, y2), which the
// other two lines stop short of.
void LineDrawer::drawRect(int x1, int y1, int x2, int y2, int red, int green, int blue,
                          int surface) {
  drawVLine(x1, y1, y2, red, green, blue, surface);
  drawVLine(x2, y1, y2, red, green, blue, surface);
  drawHLine(y1, x1, x2, red, green, blue, surface);
  drawHLine(y2, x1, x2, red, green, blue, surface);
}
