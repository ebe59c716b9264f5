/*
 * Rasterises shapes and text into a grid of palette indexes and hands the result over as a sprite
 * frame. A caller turns a colour into an index with colour(), passes that index to a shape or text
 * method, and takes a copy with frame() at the end; gradient() looks up its own colours. All
 * drawing goes through put(), which drops pixels outside the picture, so shapes may overhang its
 * edges. Later drawing covers earlier drawing, so backgrounds must come first.
 */
#include "tools/datakit/PaintedPicture.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/Unifont.h"

namespace datakit {

PaintedPicture::PaintedPicture(int w, int h)
    : w_(w), h_(h), px_(static_cast<size_t>(w) * h, kPictureClear) {}

uint8_t PaintedPicture::colour(Rgb c) {
  // In a 5-6-5 surface red and blue below 8 and green below 4 lose all their bits, so such a
  // colour would turn into the black colour key.
  if (c.r < 8 && c.g < 4 && c.b < 8) c = Rgb{16, 16, 16};
  for (int i = 1; i < next_; ++i) {
    if (palette_[static_cast<size_t>(i)] == c) return static_cast<uint8_t>(i);
  }
  // Indexes 1 to 254 can be given out. Stopping here keeps 255 from becoming a paint colour.
  if (next_ >= kPictureClear) return 1;
  palette_[static_cast<size_t>(next_)] = c;
  return static_cast<uint8_t>(next_++);
}

uint8_t PaintedPicture::colour(int r, int g, int b) {
  return colour(Rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
}

void PaintedPicture::put(int x, int y, uint8_t i) {
  if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = i;
}

uint8_t PaintedPicture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kPictureClear;
  return px_[static_cast<size_t>(y) * w_ + x];
}

void PaintedPicture::rect(int x, int y, int w, int h, uint8_t i) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, h_); ++yy) {
    for (int xx = std::max(x, 0); xx < std::min(x + w, w_); ++xx) put(xx, yy, i);
  }
}

void PaintedPicture::gradient(int x, int y, int w, int h, Rgb a, Rgb b, int steps) {
  for (int yy = 0; yy < h; ++yy) {
    // Rows are shared out among the bands by integer division: with h 10 and 4 steps, rows 0-2 are
    // band 0, 3-4 band 1, 5-7 band 2 and 8-9 band 3. Band 0 is exactly a and band steps - 1
    // exactly b. Each different band colour takes a palette entry.
    const int band = std::min(steps - 1, yy * steps / std::max(h, 1));
    const double t = steps > 1 ? static_cast<double>(band) / (steps - 1) : 0;
    auto mix = [&](uint8_t u, uint8_t v) {
      return static_cast<uint8_t>(std::lround(u + (v - u) * t));
    };
    const uint8_t c = colour(Rgb{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
    for (int xx = x; xx < x + w; ++xx) put(xx, y + yy, c);
  }
}

void PaintedPicture::ellipse(double cx, double cy, double rx, double ry, uint8_t i) {
  // The cast rounds toward zero, so the box is widened by a pixel on each side; the test on the
  // pixel centre decides what is painted.
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) put(x, y, i);
    }
  }
}

void PaintedPicture::ring(double cx, double cy, double outer, double inner, uint8_t i) {
  for (int y = static_cast<int>(cy - outer) - 1; y <= static_cast<int>(cy + outer) + 1; ++y) {
    for (int x = static_cast<int>(cx - outer) - 1; x <= static_cast<int>(cx + outer) + 1; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= outer && d >= inner) put(x, y, i);
    }
  }
}

void PaintedPicture::line(double ax, double ay, double bx, double by, double radius, uint8_t i) {
  // The lower limit on the squared length avoids a division by zero when both ends are the same
  // point; the result is then a round dot.
  const double dx = bx - ax, dy = by - ay, len2 = std::max(dx * dx + dy * dy, 1e-9);
  const int x0 = static_cast<int>(std::min(ax, bx) - radius) - 1;
  const int x1 = static_cast<int>(std::max(ax, bx) + radius) + 1;
  const int y0 = static_cast<int>(std::min(ay, by) - radius) - 1;
  const int y1 = static_cast<int>(std::max(ay, by) + radius) + 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // t is the place of the nearest point along the segment, 0 at a and 1 at b. Clamping it
      // makes pixels beyond an end measure their distance to that end, which rounds it.
      const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
      if (std::hypot(px - (ax + t * dx), py - (ay + t * dy)) <= radius) put(x, y, i);
    }
  }
}

void PaintedPicture::star(double cx, double cy, double r, uint8_t i) {
  const double sector = 2 * M_PI / 5;
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      const double px = x + 0.5 - cx, py = y + 0.5 - cy;
      // The angle runs clockwise from straight up and is folded into one 72 degree sector, so all
      // five arms share one test. Adding a full turn first keeps fmod's result from being
      // negative. With r 10 the edge lies 10 from the centre at a point and 4.2 halfway between
      // two points.
      const double a = std::fmod(std::atan2(px, -py) + 2 * M_PI, sector);
      const double t = std::fabs(a - sector / 2) / (sector / 2);  // 1 at a point, 0 between
      if (std::hypot(px, py) <= r * (0.42 + 0.58 * t)) put(x, y, i);
    }
  }
}

void PaintedPicture::polygon(const std::vector<std::pair<double, double>>& corners, uint8_t i) {
  if (corners.size() < 3) return;
  double top = corners[0].second, bottom = top;
  for (const auto& [x, y] : corners) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // Even-odd crossings of each row's pixel centres.
  for (int y = std::max(0, static_cast<int>(std::floor(top))); y <= std::min(h_ - 1, static_cast<int>(bottom)); ++y) {
    const double py = y + 0.5;
    std::vector<double> xs;
    for (size_t k = 0; k < corners.size(); ++k) {
      const auto& [ax, ay] = corners[k];
      const auto& [bx, by] = corners[(k + 1) % corners.size()];
      // The half-open test counts a corner shared by two edges once when the outline passes
      // through the row there, and skips level edges, which would divide by zero. The crossings of
      // a closed outline therefore come in pairs.
      if ((ay <= py) != (by <= py)) xs.push_back(ax + (py - ay) * (bx - ax) / (by - ay));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Starts at the first pixel whose centre is on or right of the left crossing: crossings at
      // 2.3 and 5.5 fill pixels 2, 3 and 4.
      for (int x = static_cast<int>(std::ceil(xs[k] - 0.5)); x + 0.5 < xs[k + 1]; ++x) put(x, y, i);
    }
  }
}

int PaintedPicture::textWidth(const std::string& utf8, int scale) {
  return drawUnifontText(utf8, 0, 0, scale, [](int, int) {});
}

void PaintedPicture::text(const std::string& utf8, int x, int y, int scale, uint8_t ink,
                          uint8_t outline, int outlineWidth) {
  std::vector<std::pair<int, int>> dots;
  drawUnifontText(utf8, x, y, scale, [&](int px, int py) { dots.emplace_back(px, py); });
  if (outline != kPictureClear) {
    // The whole outline is laid down before any ink; otherwise the outline of one dot would cover
    // the ink of its neighbours. Each dot grows into a square of side 2 * outlineWidth + 1.
    for (const auto& [px, py] : dots) {
      for (int dy = -outlineWidth; dy <= outlineWidth; ++dy) {
        for (int dx = -outlineWidth; dx <= outlineWidth; ++dx) put(px + dx, py + dy, outline);
      }
    }
  }
  for (const auto& [px, py] : dots) put(px, py, ink);
}

void PaintedPicture::centredText(const std::string& utf8, int cx, int y, int scale, uint8_t ink,
                                 uint8_t outline, int outlineWidth) {
  text(utf8, cx - textWidth(utf8, scale) / 2, y, scale, ink, outline, outlineWidth);
}

SpriteFrameData PaintedPicture::frame() const {
  SpriteFrameData f;
  f.width = w_;
  f.height = h_;
  f.indexes = px_;
  f.palette = palette_;
  // The key colour is set in the copy alone; colour() never searches or fills this entry.
  f.palette[kPictureClear] = Rgb{255, 0, 255};
  return f;
}

}  // namespace datakit
