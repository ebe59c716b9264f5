#include "engine/ScreenZoom.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/KeyInput.h"

ScreenZoom g_screenZoom;

namespace {
constexpr int kStepWidth = 4;
constexpr int kStepHeight = 3;
constexpr int kHeldGrowWidth = 8;
constexpr int kHeldGrowHeight = 6;
constexpr int kHeldShrink = 10;
// From this width on the opening rectangle is placed at the top-left corner.
constexpr int kCornerWidth = 636;
}  // namespace

bool ScreenZoom::openingComplete() const {
  return width == g_screenWidth && height == g_screenHeight;
}

bool ScreenZoom::closingComplete() const { return width == 0 && height == 0; }

void ScreenZoom::grow(int dw, int dh) {
  width = std::min(width + dw, g_screenWidth);
  height = std::min(height + dh, g_screenHeight);
}

void ScreenZoom::shrink(int dw, int dh) {
  width = std::max(width - dw, 0);
  height = std::max(height - dh, 0);
}

void ScreenZoom::zoomInStep(int left, int top, int right, int bottom, int sourceSurface) {
  // The offsets come from the size before the step, so the picture sits a little right of and
  // below the exact middle while it grows.
  int ox = (g_screenWidth - width) / 2;
  int oy = (g_screenHeight - height) / 2;
  // Both sides grow until each is full: a size left out of step by the zoom keys still ends at
  // the full screen instead of a squashed picture.
  if (width < g_screenWidth || height < g_screenHeight) grow(kStepWidth, kStepHeight);
  if (width >= kCornerWidth) ox = oy = 0;
  present(ox, oy, left, top, right, bottom, sourceSurface);
}

void ScreenZoom::zoomOutStep(int left, int top, int right, int bottom, int sourceSurface) {
  const int ox = (g_screenWidth - width) / 2;
  const int oy = (g_screenHeight - height) / 2;
  if (width > 0) shrink(kStepWidth, kStepHeight);
  present(ox, oy, left, top, right, bottom, sourceSurface);
}

void ScreenZoom::present(int ox, int oy, int left, int top, int right, int bottom,
                         int sourceSurface) const {
  stretchToBackBuffer(ox, oy, width, height, left, top, right, bottom, sourceSurface);
}

void ScreenZoom::stretchToBackBuffer(int x, int y, int width, int height, int left, int top,
                                     int right, int bottom, int sourceSurface) {
  const Surface16* source = g_display.surfaceToRead(sourceSurface);
  if (source == nullptr || !g_display.isOpen()) return;
  g_display.stretchToBackBuffer(*source, Rect{left, top, right, bottom},
                                Rect{x, y, x + width, y + height}, false);
}

void ScreenZoom::handleOpeningKeys(int& skipZoom) {
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  if (g_keyLButton == kKeyHeld) grow(kHeldGrowWidth, kHeldGrowHeight);
  g_keyInput.poll(platform::Key::MouseRight, &g_keyRButton);
  g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
  if (g_keyRButton == kKeyPressed || g_keyEscape == kKeyPressed) skipZoom = 1;
  if (skipZoom != 0) {
    grow(kHeldGrowWidth, kHeldGrowHeight);
    if (openingComplete()) skipZoom = 0;
  }
}

void ScreenZoom::handleClosingKeys(int& skipZoom) {
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  if (g_keyLButton == kKeyHeld) shrink(kHeldShrink, kHeldShrink);
  g_keyInput.poll(platform::Key::MouseRight, &g_keyRButton);
  g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
  if (g_keyRButton == kKeyPressed || g_keyEscape == kKeyPressed) skipZoom = 1;
  if (skipZoom != 0) {
    shrink(kHeldShrink, kHeldShrink);
    if (closingComplete()) skipZoom = 0;
  }
}
