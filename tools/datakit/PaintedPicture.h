// A frame being painted for the data kit: palette indexes, with colours added to the palette as
// they are asked for, and a few shapes (rectangles, gradients, ellipses, rings, lines, stars,
// polygons, text drawn with unifont). Pure black (the colour key of every surface copy) is never
// used; index 255 is the keyed (transparent) index and every pixel starts as it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/datakit/SpriteWriter.h"

namespace datakit {

constexpr uint8_t kPictureClear = 255;

class PaintedPicture {
 public:
  PaintedPicture(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }

  // The palette index of a colour, added when new (index 1 once the palette is full). A colour
  // too dark to tell from the colour key is lifted to a dark grey.
  uint8_t colour(Rgb c);
  uint8_t colour(int r, int g, int b);

  void put(int x, int y, uint8_t i);
  uint8_t at(int x, int y) const;

  void rect(int x, int y, int w, int h, uint8_t i);
  // A vertical gradient from top colour a to bottom colour b in `steps` bands.
  void gradient(int x, int y, int w, int h, Rgb a, Rgb b, int steps = 16);
  void ellipse(double cx, double cy, double rx, double ry, uint8_t i);
  void ring(double cx, double cy, double outer, double inner, uint8_t i);
  // A segment of the given half-width with round ends.
  void line(double ax, double ay, double bx, double by, double radius, uint8_t i);
  // A five-pointed star, a point upward.
  void star(double cx, double cy, double r, uint8_t i);
  // A filled polygon (pixel centres inside it), corners in order.
  void polygon(const std::vector<std::pair<double, double>>& corners, uint8_t i);

  static int textWidth(const std::string& utf8, int scale);
  // Text with an outline of the given width around its ink (none for kPictureClear).
  void text(const std::string& utf8, int x, int y, int scale, uint8_t ink,
            uint8_t outline = kPictureClear, int outlineWidth = 1);
  void centredText(const std::string& utf8, int cx, int y, int scale, uint8_t ink,
                   uint8_t outline = kPictureClear, int outlineWidth = 1);

  SpriteFrameData frame() const;

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
  RgbPalette palette_{};
  int next_ = 1;
};

}  // namespace datakit
