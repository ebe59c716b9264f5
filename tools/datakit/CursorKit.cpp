/*
 * Draws the cursor's frames as palette indexes and writes them into one sprite file. The arrow is
 * read from a character grid, the hammer is painted in layers on a small canvas, and the frames
 * between them are labelled placeholders. Arrow and hammer share one palette, so an index means
 * the same colour in both. A frame's place in the list is its number, so the order in which the
 * frames are added must not change.
 */
#include "tools/datakit/CursorKit.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/Placeholder.h"

namespace datakit {

namespace {

constexpr const char* kCursorPath = "Data\\001.Zn";
constexpr uint8_t kClear = 255;  // the keyed index
constexpr uint8_t kOutline = 0;
constexpr uint8_t kWhite = 1;
constexpr uint8_t kWood = 2;
constexpr uint8_t kMetal = 3;
constexpr uint8_t kMetalLight = 4;
constexpr uint8_t kSpark = 5;

// The arrow, its tip (0, 0) at the mouse: X outline, o fill.
const char* const kArrow[] = {
    "X...........", "XX..........", "XoX.........", "XooX........", "XoooX.......",
    "XooooX......", "XoooooX.....", "XooooooX....", "XoooooooX...", "XooooooooX..",
    "XoooooooooX.", "XooooooXXXXX", "XoooXooX....", "XooX.XooX...", "XoX..XooX...",
    "XX....XooX..", "X.....XooX..", ".......XooX.", ".......XXX..",
};

RgbPalette cursorPalette() {
  RgbPalette p{};
  p[kOutline] = Rgb{24, 24, 24};
  p[kWhite] = Rgb{250, 250, 250};
  p[kWood] = Rgb{150, 95, 40};
  p[kMetal] = Rgb{130, 135, 150};
  p[kMetalLight] = Rgb{205, 210, 220};
  p[kSpark] = Rgb{255, 220, 60};
  p[kClear] = Rgb{0, 0, 0};
  return p;
}

// Width and height must match the grid: 19 rows of 12 characters give the 228 indexes the frame
// needs. Every character other than X and o becomes the keyed index.
SpriteFrameData arrowFrame() {
  SpriteFrameData f;
  f.width = 12;
  f.height = 19;
  f.palette = cursorPalette();
  for (const char* row : kArrow) {
    for (int c = 0; c < 12; ++c) {
      f.indexes.push_back(row[c] == 'X' ? kOutline : row[c] == 'o' ? kWhite : kClear);
    }
  }
  return f;
}

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, kClear) {}
  // Points outside the canvas are dropped, so shapes may run over its edge.
  void set(int x, int y, uint8_t v) {
    if (x >= 0 && x < w_ && y >= 0 && y < h_) px_[static_cast<size_t>(y) * w_ + x] = v;
  }
  // A rectangle with a one-pixel outline, corners inclusive.
  void box(int x0, int y0, int x1, int y1, uint8_t fill) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        set(x, y, x == x0 || x == x1 || y == y0 || y == y1 ? kOutline : fill);
      }
    }
  }
  // A thick segment, outlined.
  void bar(double ax, double ay, double bx, double by, double radius, uint8_t fill) {
    // The two ends must differ, because the squared length is a divisor below.
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        // t is the pixel's projection on the segment, 0 at the first end and 1 at the second.
        // Clamping it measures pixels beyond an end from that end, which rounds the bar's tips.
        const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0);
        const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
        // The outermost 1.2 pixels become outline: with radius 6.5, fill reaches a distance of 5.3
        // and outline goes on to 6.5.
        if (d <= radius) set(x, y, d > radius - 1.2 ? kOutline : fill);
      }
    }
  }
  SpriteFrameData frame() const {
    SpriteFrameData f;
    f.width = w_;
    f.height = h_;
    f.palette = cursorPalette();
    f.indexes = px_;
    return f;
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

SpriteFrameData hammerFrame(bool striking) {
  // Both hammer frames use the same canvas and coordinates, so the head does not shift when the
  // strike frame replaces the ready one. Later shapes cover earlier ones, hence the handle before
  // the head.
  Canvas c(400, 260);
  // The handle first, from behind the head down to the right.
  c.bar(345, 172, 392, 250, 6.5, kWood);
  // The head: its striking face is the bottom row, centred on (320, 190).
  c.box(kHammerStrikeX - 35, kHammerStrikeY - 40, kHammerStrikeX + 35, kHammerStrikeY, kMetal);
  for (int x = kHammerStrikeX - 33; x <= kHammerStrikeX + 33; ++x) {
    c.set(x, kHammerStrikeY - 38, kMetalLight);
    c.set(x, kHammerStrikeY - 37, kMetalLight);
  }
  if (striking) {
    // Sparks fly out from under the face.
    const double angles[] = {200, 235, 270, 305, 340};
    for (double a : angles) {
      const double r = a * M_PI / 180;
      // The sine is negated because y grows downwards: 270 degrees gives uy = 1, straight down.
      const double ux = std::cos(r), uy = -std::sin(r);
      for (int d = 14; d < 40; ++d) {
        const int x = kHammerStrikeX + static_cast<int>(std::lround(ux * d));
        // The fall is flattened to 0.6: at 270 degrees the spark runs from y = 202 (d = 14) to 217
        // (d = 39), clear of the face at 190.
        const int y = kHammerStrikeY + 4 + static_cast<int>(std::lround(uy * d * 0.6));
        c.set(x, y, kSpark);
        c.set(x + 1, y, kSpark);
      }
    }
  }
  return c.frame();
}

}  // namespace

std::vector<SpriteFrameData> cursorFrames() {
  std::vector<SpriteFrameData> frames;
  frames.push_back(arrowFrame());
  // No scene shows frames 2 to 18: a labelled placeholder makes one that turns up recognisable.
  for (int n = 2; n <= 18; ++n) {
    frames.push_back(placeholderFrame(kCursorPath, n, kCursorFrameCount, PlaceholderFrame{64, 32},
                                      PlaceholderStyle().ellipse().labelled("游標 " + std::to_string(n))));
  }
  frames.push_back(hammerFrame(false));
  frames.push_back(hammerFrame(true));
  return frames;
}

std::string writeCursor(const std::string& root) {
  return writeSpriteFile(root, kCursorPath, cursorFrames(), SpriteKind::kRaw);
}

}  // namespace datakit
