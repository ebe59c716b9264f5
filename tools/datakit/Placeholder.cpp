#include "tools/datakit/Placeholder.h"

#include <algorithm>
#include <cmath>

#include "engine/Display.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

// Palette indexes of a placeholder frame.
constexpr uint8_t kFill = 1;
constexpr uint8_t kBorder = 2;
constexpr uint8_t kInk = 3;
constexpr uint8_t kOutline = 4;

constexpr int kMargin = 3;
constexpr int kLineHeight = 16;  // unifont glyphs at scale 1
// Labels stay small enough not to hide what the game draws over a picture (panel values).
constexpr int kMaxTextScale = 2;
// Boxes taller than this carry their label at the top, clear of the middle of the picture.
constexpr int kTopLabelHeight = 96;
// Pictures larger than the screen (scrolled boards and mazes) carry a label in every cell.
constexpr int kCellWidth = 320;
constexpr int kCellHeight = 240;
constexpr int kGridStep = 80;

Rgb hsv(double hueDegrees, double s, double v) {
  const double h = std::fmod(hueDegrees, 360.0) / 60.0;
  const double c = v * s;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  const double m = v - c;
  auto byte = [&](double u) { return static_cast<uint8_t>(std::lround((u + m) * 255)); };
  return Rgb{byte(r), byte(g), byte(b)};
}

uint32_t hashOf(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// The palette of one frame: a fill colour of its own (the file's hue, turned on per frame), a
// darker border, and ink that stands out on the fill. None of the covering colours is black in
// either 16-bit form.
RgbPalette paletteFor(std::string_view name, int frameNumber) {
  RgbPalette p{};
  const double hue = (hashOf(name) % 360) + frameNumber * 137.508;
  const Rgb fill = hsv(hue, 0.55, 0.85);
  const Rgb border = hsv(hue, 0.55, 0.50);
  const bool light = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b > 150;
  const Rgb dark{24, 24, 24}, white{250, 250, 250};
  for (Rgb& c : p) c = fill;
  p[0] = Rgb{0, 0, 0};
  p[kFill] = fill;
  p[kBorder] = border;
  p[kInk] = light ? dark : white;
  p[kOutline] = light ? white : dark;
  p[255] = Rgb{255, 0, 255};
  return p;
}

int textWidth(const std::string& utf8) {
  return drawUnifontText(utf8, 0, 0, 1, [](int, int) {});
}

// A frame being painted: indexes, and which pixels belong to the shape.
class Canvas {
 public:
  Canvas(int w, int h, const PlaceholderStyle& style)
      : w_(w), h_(h), inside_(size(), true), ink_(size(), false) {
    pixels_.assign(size(), kFill);
    if (style.shape == PlaceholderShape::kEllipse) {
      const double rx = w / 2.0, ry = h / 2.0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
          if (dx * dx + dy * dy > 1.0) {
            inside_[at(x, y)] = false;
            pixels_[at(x, y)] = static_cast<uint8_t>(style.outsideIndex);
          }
        }
      }
    }
  }

  size_t size() const { return static_cast<size_t>(w_) * static_cast<size_t>(h_); }
  size_t at(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + x; }
  bool inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && inside_[at(x, y)];
  }
  void set(int x, int y, uint8_t idx) {
    if (inside(x, y)) pixels_[at(x, y)] = idx;
  }

  // The shape's edge, and grid lines on pictures larger than the screen.
  void drawBorderAndGrid() {
    const bool big = w_ > g_screenWidth || h_ > g_screenHeight;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        if (!inside(x, y)) continue;
        const bool edge =
            !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
        const bool grid = big && (x % kGridStep == 0 || y % kGridStep == 0);
        if (edge || grid) pixels_[at(x, y)] = kBorder;
      }
    }
  }

  // Lines of text centred in the box (left, top, width, height), at the top of a tall box, as
  // large as fits up to twice the glyph size; with an
  // outline so that they read on any fill. False when not even the smallest size fits.
  bool text(const std::vector<std::string>& lines, int left, int top, int width, int height,
            bool force) {
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, textWidth(l));
    const int tall = static_cast<int>(lines.size()) * kLineHeight;
    int scale = 0;
    for (int s = kMaxTextScale; s >= 1 && scale == 0; --s) {
      if (widest * s <= width - 2 * kMargin && tall * s <= height - 2 * kMargin) scale = s;
    }
    if (scale == 0) {
      if (!force) return false;
      scale = 1;
    }
    const int right = std::min(w_, left + width), bottom = std::min(h_, top + height);
    auto inBox = [&](int px, int py) {
      return px >= left && px < right && py >= top && py < bottom && inside(px, py);
    };
    int y = height > kTopLabelHeight ? top + kMargin : top + std::max(0, (height - tall * scale) / 2);
    for (const std::string& l : lines) {
      const int x = left + std::max(kMargin, (width - textWidth(l) * scale) / 2);
      drawUnifontText(l, x, y, scale, [&](int px, int py) {
        if (inBox(px, py)) ink_[at(px, py)] = true;
      });
      y += kLineHeight * scale;
    }
    finishText(left, top, right, bottom);
    return true;
  }

  // One line of small print with its top-left corner at (x, y), clipped to the frame.
  void caption(const std::string& line, int x, int y) {
    drawUnifontText(line, x, y, 1, [&](int px, int py) {
      if (inside(px, py)) ink_[at(px, py)] = true;
    });
    finishText(std::max(0, x - 1), std::max(0, y - 1), std::min(w_, x + textWidth(line) + 1),
               std::min(h_, y + kLineHeight + 1));
  }

  // The ink drawn into the box (left, top)-(right, bottom), outlined so that it reads on any
  // fill.
  void finishText(int left, int top, int right, int bottom) {
    auto inBox = [&](int px, int py) {
      return px >= left && px < right && py >= top && py < bottom && inside(px, py);
    };
    for (int py = top; py < bottom; ++py) {
      for (int px = left; px < right; ++px) {
        if (!ink_[at(px, py)]) continue;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            if (inBox(px + dx, py + dy) && !ink_[at(px + dx, py + dy)]) {
              pixels_[at(px + dx, py + dy)] = kOutline;
            }
          }
        }
      }
    }
    for (int py = top; py < bottom; ++py) {
      for (int px = left; px < right; ++px) {
        if (ink_[at(px, py)]) pixels_[at(px, py)] = kInk;
        ink_[at(px, py)] = false;
      }
    }
  }

  std::vector<uint8_t> alphaPlane(int alpha) const {
    std::vector<uint8_t> a(size());
    for (size_t i = 0; i < a.size(); ++i) a[i] = inside_[i] ? static_cast<uint8_t>(alpha) : 0;
    return a;
  }
  std::vector<uint8_t>& pixels() { return pixels_; }

 private:
  int w_;
  int h_;
  std::vector<bool> inside_;
  std::vector<bool> ink_;  // the text being drawn
  std::vector<uint8_t> pixels_;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t from = 0; !text.empty() && from <= text.size();) {
    const size_t nl = std::min(text.find('\n', from), text.size());
    lines.push_back(text.substr(from, nl - from));
    from = nl + 1;
  }
  return lines;
}

std::string oneLine(const std::vector<std::string>& lines) {
  std::string line;
  for (const std::string& l : lines) line += (line.empty() ? "" : " ") + l;
  return line;
}

// The label of a box, from the most to the least that is said: the first that fits is drawn.
// A label is words a player reads on the screen (what the picture is, the frame's note): never
// the file's name or a frame count.
std::vector<std::vector<std::string>> labelChoices(const PlaceholderStyle& style, int frameNumber,
                                                   const std::string& cell) {
  // A label or note of several lines ("開始\n開") keeps its lines where they fit.
  const std::vector<std::string> name = linesOf(style.label);
  const size_t noteIndex = static_cast<size_t>(frameNumber - 1);
  const std::vector<std::string> note =
      linesOf(noteIndex < style.notes.size() ? style.notes[noteIndex] : "");
  if (style.noteFirst && !note.empty()) return {note};
  std::vector<std::string> full = name;
  full.insert(full.end(), note.begin(), note.end());
  if (!cell.empty() && !full.empty()) full.push_back(cell);
  std::vector<std::vector<std::string>> choices;
  if (!full.empty()) choices.push_back(full);
  if (!name.empty() && !note.empty()) {
    choices.push_back({oneLine(name), oneLine(note)});
    choices.push_back({oneLine(name) + " " + oneLine(note)});
  }
  if (!name.empty()) choices.push_back({oneLine(name)});
  if (!note.empty()) choices.push_back({oneLine(note)});
  return choices;
}

std::string utf8PathOf(std::string_view gamePath) {
  // diskPath does the Big5 check and the folder split; the label needs only the UTF-8 form.
  std::string p = diskPath("", gamePath);
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

}  // namespace

PlaceholderStyle PlaceholderStyle::as(SpriteKind k) const {
  PlaceholderStyle s = *this;
  s.kind = k;
  return s;
}

PlaceholderStyle PlaceholderStyle::ellipse() const {
  PlaceholderStyle s = *this;
  s.shape = PlaceholderShape::kEllipse;
  return s;
}

PlaceholderStyle PlaceholderStyle::outside(int index) const {
  PlaceholderStyle s = *this;
  s.outsideIndex = index;
  return s;
}

PlaceholderStyle PlaceholderStyle::labelled(std::string text) const {
  PlaceholderStyle s = *this;
  s.label = std::move(text);
  return s;
}

PlaceholderStyle PlaceholderStyle::withNotes(std::vector<std::string> perFrame) const {
  PlaceholderStyle s = *this;
  s.notes = std::move(perFrame);
  return s;
}

PlaceholderStyle PlaceholderStyle::saying(std::vector<std::string> perFrame) const {
  PlaceholderStyle s = withNotes(std::move(perFrame));
  s.noteFirst = true;
  return s;
}

PlaceholderStyle PlaceholderStyle::unlabelled() const {
  PlaceholderStyle s = *this;
  s.nameHidden = true;
  return s;
}

PlaceholderStyle PlaceholderStyle::withCaptions(std::vector<PlaceholderCaption> lines) const {
  PlaceholderStyle s = *this;
  s.captions = std::move(lines);
  return s;
}

std::vector<PlaceholderFrame> sameFrames(int count, int width, int height, int x, int y,
                                         int alpha) {
  return std::vector<PlaceholderFrame>(static_cast<size_t>(std::max(count, 0)),
                                       PlaceholderFrame{width, height, x, y, alpha});
}

SpriteKind defaultKindOf(std::string_view gamePath) {
  if (gamePath.size() < 3) return SpriteKind::kRaw;
  const std::string_view ext = gamePath.substr(gamePath.size() - 3);
  return (ext == ".Zy" || ext == ".zy" || ext == ".ZY" || ext == ".zY") ? SpriteKind::kRle
                                                                        : SpriteKind::kRaw;
}

SpriteFrameData placeholderFrame(std::string_view gamePath, int frameNumber, int /*frameCount*/,
                                 const PlaceholderFrame& frame, const PlaceholderStyle& style) {
  const std::string path = utf8PathOf(gamePath);
  SpriteFrameData d;
  d.width = std::max(frame.width, 0);
  d.height = std::max(frame.height, 0);
  d.x = frame.x;
  d.y = frame.y;
  d.palette = paletteFor(path, frameNumber);
  Canvas canvas(d.width, d.height, style);
  canvas.drawBorderAndGrid();
  const bool big = d.width > g_screenWidth || d.height > g_screenHeight;
  const int cellW = big ? std::min(d.width, kCellWidth) : d.width;
  const int cellH = big ? std::min(d.height, kCellHeight) : d.height;
  for (int top = 0; top < d.height && !style.nameHidden; top += cellH) {
    for (int left = 0; left < d.width; left += cellW) {
      const std::string cell =
          big ? "(" + std::to_string(left) + "," + std::to_string(top) + ")" : "";
      const auto choices = labelChoices(style, frameNumber, cell);
      const int w = std::min(cellW, d.width - left), h = std::min(cellH, d.height - top);
      for (size_t i = 0; i < choices.size(); ++i) {
        if (canvas.text(choices[i], left, top, w, h, i + 1 == choices.size())) break;
      }
    }
  }
  for (const PlaceholderCaption& c : style.captions) canvas.caption(c.text, c.x, c.y);
  d.indexes = std::move(canvas.pixels());
  if (frame.alpha >= 0) d.alpha = canvas.alphaPlane(std::min(frame.alpha, 255));
  return d;
}

std::string writePlaceholderSprite(const std::string& root, std::string_view gamePath,
                                   const std::vector<PlaceholderFrame>& frames,
                                   const PlaceholderStyle& style) {
  if (frames.empty()) return std::string(gamePath) + ": no frames";
  std::vector<SpriteFrameData> data;
  const int count = static_cast<int>(frames.size());
  for (int n = 1; n <= count; ++n) {
    data.push_back(placeholderFrame(gamePath, n, count, frames[static_cast<size_t>(n - 1)], style));
  }
  return writeSpriteFile(root, gamePath, data, style.kind.value_or(defaultKindOf(gamePath)));
}

std::string writePlaceholderSprite(const std::string& root, std::string_view gamePath,
                                   const std::vector<PlaceholderFrame>& frames, SpriteKind kind) {
  PlaceholderStyle style;
  style.kind = kind;
  return writePlaceholderSprite(root, gamePath, frames, style);
}

std::string writePlaceholderSprites(const std::string& root,
                                    const std::vector<PlaceholderSprite>& table) {
  std::string errors;
  for (const PlaceholderSprite& s : table) {
    const std::string e = writePlaceholderSprite(root, s.gamePath, s.frames, s.style);
    if (!e.empty()) errors += e + "\n";
  }
  return errors;
}

}  // namespace datakit
