#include "tools/datakit/TrainingKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/QuizQuestions.h"
#include "data/RulesTexts.h"
#include "places/QuizGameScene.h"
#include "places/QuizQuestionFile.h"
#include "places/RulesScroll.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

constexpr uint8_t kClear = 255;  // the keyed index
// What fits on the screen from x 100 at 8 pixels a byte, with a margin.
constexpr size_t kQuizVisibleBytes = 60;

// A frame being painted: palette indexes, with colours added to the palette as they are asked
// for. Pure black (the colour key of every surface copy) is never used.
class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, kClear) {}

  int width() const { return w_; }
  int height() const { return h_; }

  uint8_t colour(Rgb c) {
    if (c.r < 8 && c.g < 4 && c.b < 8) c = Rgb{16, 16, 16};
    for (int i = 1; i < next_; ++i) {
      if (palette_[static_cast<size_t>(i)] == c) return static_cast<uint8_t>(i);
    }
    if (next_ >= kClear) return 1;
    palette_[static_cast<size_t>(next_)] = c;
    return static_cast<uint8_t>(next_++);
  }
  uint8_t colour(int r, int g, int b) {
    return colour(Rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
  }

  void put(int x, int y, uint8_t i) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = i;
  }
  uint8_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
    return px_[static_cast<size_t>(y) * w_ + x];
  }

  void rect(int x, int y, int w, int h, uint8_t i) {
    for (int yy = y; yy < y + h; ++yy) {
      for (int xx = x; xx < x + w; ++xx) put(xx, yy, i);
    }
  }
  // A vertical gradient from top colour a to bottom colour b in `steps` bands.
  void gradient(int x, int y, int w, int h, Rgb a, Rgb b, int steps = 16) {
    for (int yy = 0; yy < h; ++yy) {
      const int band = std::min(steps - 1, yy * steps / std::max(h, 1));
      const double t = steps > 1 ? static_cast<double>(band) / (steps - 1) : 0;
      auto mix = [&](uint8_t u, uint8_t v) {
        return static_cast<uint8_t>(std::lround(u + (v - u) * t));
      };
      const uint8_t c = colour(Rgb{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
      for (int xx = x; xx < x + w; ++xx) put(xx, y + yy, c);
    }
  }
  void ellipse(double cx, double cy, double rx, double ry, uint8_t i) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
      for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) put(x, y, i);
      }
    }
  }
  void ring(double cx, double cy, double outer, double inner, uint8_t i) {
    for (int y = static_cast<int>(cy - outer) - 1; y <= static_cast<int>(cy + outer) + 1; ++y) {
      for (int x = static_cast<int>(cx - outer) - 1; x <= static_cast<int>(cx + outer) + 1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d <= outer && d >= inner) put(x, y, i);
      }
    }
  }
  // A segment of the given half-width with round ends.
  void line(double ax, double ay, double bx, double by, double radius, uint8_t i) {
    const double dx = bx - ax, dy = by - ay, len2 = std::max(dx * dx + dy * dy, 1e-9);
    const int x0 = static_cast<int>(std::min(ax, bx) - radius) - 1;
    const int x1 = static_cast<int>(std::max(ax, bx) + radius) + 1;
    const int y0 = static_cast<int>(std::min(ay, by) - radius) - 1;
    const int y1 = static_cast<int>(std::max(ay, by) + radius) + 1;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
        if (std::hypot(px - (ax + t * dx), py - (ay + t * dy)) <= radius) put(x, y, i);
      }
    }
  }
  // A five-pointed star, a point upward.
  void star(double cx, double cy, double r, uint8_t i) {
    const double sector = 2 * M_PI / 5;
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
      for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
        const double px = x + 0.5 - cx, py = y + 0.5 - cy;
        const double a = std::fmod(std::atan2(px, -py) + 2 * M_PI, sector);
        const double t = std::fabs(a - sector / 2) / (sector / 2);  // 1 at a point, 0 between
        if (std::hypot(px, py) <= r * (0.42 + 0.58 * t)) put(x, y, i);
      }
    }
  }

  static int textWidth(const std::string& utf8, int scale) {
    return drawUnifontText(utf8, 0, 0, scale, [](int, int) {});
  }
  // Text with an outline of the given width around its ink (none for kClear).
  void text(const std::string& utf8, int x, int y, int scale, uint8_t ink,
            uint8_t outline = kClear, int outlineWidth = 1) {
    std::vector<std::pair<int, int>> dots;
    drawUnifontText(utf8, x, y, scale, [&](int px, int py) { dots.emplace_back(px, py); });
    if (outline != kClear) {
      for (const auto& [px, py] : dots) {
        for (int dy = -outlineWidth; dy <= outlineWidth; ++dy) {
          for (int dx = -outlineWidth; dx <= outlineWidth; ++dx) put(px + dx, py + dy, outline);
        }
      }
    }
    for (const auto& [px, py] : dots) put(px, py, ink);
  }
  void centredText(const std::string& utf8, int cx, int y, int scale, uint8_t ink,
                   uint8_t outline = kClear, int outlineWidth = 1) {
    text(utf8, cx - textWidth(utf8, scale) / 2, y, scale, ink, outline, outlineWidth);
  }

  SpriteFrameData frame() const {
    SpriteFrameData f;
    f.width = w_;
    f.height = h_;
    f.indexes = px_;
    f.palette = palette_;
    f.palette[kClear] = Rgb{255, 0, 255};
    return f;
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
  RgbPalette palette_{};
  int next_ = 1;
};

constexpr Rgb kOutlineDark{40, 24, 12};

// --- the heads-up: clock, score panel, digits ---

constexpr int kClockSize = 140;
constexpr double kClockCentre = 70;

// Frames 1-12: the hand at k o'clock; frame 13: the dial.
std::vector<SpriteFrameData> clockFrames() {
  std::vector<SpriteFrameData> frames;
  for (int k = 1; k <= 12; ++k) {
    Picture p(kClockSize, kClockSize);
    const double a = k * M_PI / 6;
    const double tipX = kClockCentre + 46 * std::sin(a), tipY = kClockCentre - 46 * std::cos(a);
    p.line(kClockCentre, kClockCentre, tipX, tipY, 4.5, p.colour(kOutlineDark));
    p.line(kClockCentre, kClockCentre, tipX, tipY, 3, p.colour(200, 30, 30));
    p.ellipse(kClockCentre, kClockCentre, 7, 7, p.colour(kOutlineDark));
    p.ellipse(kClockCentre, kClockCentre, 5, 5, p.colour(230, 190, 60));
    frames.push_back(p.frame());
  }
  Picture dial(kClockSize, kClockSize);
  dial.ellipse(kClockCentre, kClockCentre, 68, 68, dial.colour(kOutlineDark));
  dial.ellipse(kClockCentre, kClockCentre, 65, 65, dial.colour(150, 95, 45));
  dial.ellipse(kClockCentre, kClockCentre, 58, 58, dial.colour(248, 238, 212));
  const uint8_t mark = dial.colour(90, 60, 30);
  for (int k = 1; k <= 12; ++k) {
    const double a = k * M_PI / 6, s = std::sin(a), c = std::cos(a);
    dial.line(kClockCentre + 50 * s, kClockCentre - 50 * c, kClockCentre + 55 * s,
              kClockCentre - 55 * c, 1.5, mark);
    const std::string number = std::to_string(k);
    dial.text(number, static_cast<int>(kClockCentre + 40 * s) - Picture::textWidth(number, 1) / 2,
              static_cast<int>(kClockCentre - 40 * c) - 8, 1, mark);
  }
  frames.push_back(dial.frame());
  return frames;
}

std::vector<SpriteFrameData> scorePanelFrames() {
  Picture p(340, 60);
  p.rect(0, 0, 340, 60, p.colour(kOutlineDark));
  p.gradient(3, 3, 334, 54, Rgb{190, 135, 80}, Rgb{140, 95, 50}, 8);
  p.rect(176, 4, 160, 52, p.colour(70, 45, 25));
  p.text("得分", 24, 14, 2, p.colour(255, 240, 200), p.colour(kOutlineDark));
  return {p.frame()};
}

// Frames 1-9 the digits 1-9, 10 the digit 0, 11 the minus sign.
std::vector<SpriteFrameData> digitFrames() {
  std::vector<SpriteFrameData> frames;
  for (int n = 1; n <= 11; ++n) {
    Picture p(46, 56);
    const std::string glyph = n <= 9 ? std::to_string(n) : n == 10 ? "0" : "-";
    p.centredText(glyph, 23, 4, 3, p.colour(255, 220, 60), p.colour(kOutlineDark), 2);
    frames.push_back(p.frame());
  }
  return frames;
}

// --- the rules texts ---

constexpr int kRulesLinePitch = 24;
constexpr int kRulesTopMargin = 8;

}  // namespace

std::vector<SpriteFrameData> rulesTextFrames(int game) {
  const RulesText& text = kRulesTexts[game - 1];
  // Tall enough that the text has just left the window when the scroll closes.
  Picture p(kRulesWindowWidth, kRulesEndOffset[game] - kRulesTextLead);
  const uint8_t title = p.colour(150, 30, 20);
  const uint8_t ink = p.colour(50, 30, 15);
  for (int i = 0; i < text.lineCount; ++i) {
    p.centredText(text.lines[i].utf8(), kRulesWindowWidth / 2,
                  kRulesTopMargin + i * kRulesLinePitch, 1, i == 0 ? title : ink);
  }
  return {p.frame()};
}

namespace {

// --- whack-a-mole ---

constexpr int kFigureWidth = 260;
constexpr int kFigureHeight = 104;
constexpr int kFigureCentre = 215;  // under the middle of the mouse box (180..250 across)
constexpr int kFigureRim = 100;     // the figure stands on the hole's rim here
constexpr int kFigureTall = 70;

// The mole (kind 1) or the rabbit (kind 2), its head's top at `top`; dizzy once struck.
void drawFigure(Picture& p, int kind, int top, bool dizzy) {
  const uint8_t outline = p.colour(kOutlineDark);
  const bool mole = kind == 1;
  const Rgb fur = mole ? Rgb{130, 85, 50} : Rgb{242, 242, 248};
  const Rgb face = mole ? Rgb{210, 170, 120} : Rgb{255, 255, 255};
  const double cx = kFigureCentre;
  if (!mole) {
    // The ears, standing up from the head.
    for (double side : {-1.0, 1.0}) {
      p.ellipse(cx + 11 * side, top - 8, 8, 20, outline);
      p.ellipse(cx + 11 * side, top - 8, 6, 18, p.colour(fur));
      p.ellipse(cx + 11 * side, top - 6, 3, 13, p.colour(250, 170, 190));
    }
  }
  // Body and head in one rounded shape down past the rim.
  p.ellipse(cx, top + 34, 31, 36, outline);
  p.rect(static_cast<int>(cx) - 31, top + 34, 63, kFigureHeight, outline);
  p.ellipse(cx, top + 34, 29, 34, p.colour(fur));
  p.rect(static_cast<int>(cx) - 29, top + 34, 59, kFigureHeight, p.colour(fur));
  p.ellipse(cx, top + 36, 20, 17, p.colour(face));
  // The eyes: open, or crossed out once struck.
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + 10 * side, ey = top + 26;
    if (dizzy) {
      p.line(ex - 4, ey - 4, ex + 4, ey + 4, 1.2, outline);
      p.line(ex - 4, ey + 4, ex + 4, ey - 4, 1.2, outline);
    } else {
      p.ellipse(ex, ey, 4, 5, p.colour(mole ? Rgb{40, 24, 12} : Rgb{200, 30, 60}));
      p.put(static_cast<int>(ex) + 1, static_cast<int>(ey) - 2, p.colour(255, 255, 255));
    }
  }
  // Nose, whiskers and teeth.
  p.ellipse(cx, top + 35, 5, 4, p.colour(240, 120, 140));
  for (double side : {-1.0, 1.0}) {
    p.line(cx + 8 * side, top + 37, cx + 26 * side, top + 33, 0.6, outline);
    p.line(cx + 8 * side, top + 39, cx + 26 * side, top + 41, 0.6, outline);
  }
  p.rect(static_cast<int>(cx) - 3, top + 40, 6, 6, p.colour(255, 255, 255));
  p.line(cx, top + 40, cx, top + 46, 0.5, outline);
  if (!mole) {
    // A red bow under the chin: this one is a friend.
    p.ellipse(cx - 7, top + 52, 7, 5, p.colour(220, 30, 40));
    p.ellipse(cx + 7, top + 52, 7, 5, p.colour(220, 30, 40));
    p.ellipse(cx, top + 52, 3, 3, p.colour(150, 10, 20));
  } else {
    // The paws on the hole's edge.
    p.ellipse(cx - 20, top + 58, 9, 6, p.colour(230, 180, 150));
    p.ellipse(cx + 20, top + 58, 9, 6, p.colour(230, 180, 150));
  }
  if (dizzy) {
    p.ellipse(cx + 6, top + 4, 9, 6, p.colour(mole ? Rgb{200, 120, 90} : Rgb{255, 200, 210}));
    for (int s = 0; s < 3; ++s) {
      p.star(cx - 26 + 26 * s, top - 12 + (s == 1 ? -6 : 0), 8, p.colour(255, 220, 40));
    }
  }
}

}  // namespace

std::vector<SpriteFrameData> whackFigureFrames(int kind) {
  std::vector<SpriteFrameData> frames;
  for (int f = 1; f <= 21; ++f) {
    Picture p(kFigureWidth, kFigureHeight);
    // Frames 1-17 rise and sink; 18-21 sink back struck.
    const double rise = f <= 17 ? std::sin(M_PI * f / 18) : (22 - f) / 4.0;
    const int top = kFigureRim - static_cast<int>(std::lround(kFigureTall * rise));
    drawFigure(p, kind, top, f >= 18);
    // Nothing below the rim: the hole's front hides it.
    for (int y = kFigureRim + 3; y < kFigureHeight; ++y) {
      for (int x = 0; x < kFigureWidth; ++x) p.put(x, y, kClear);
    }
    frames.push_back(p.frame());
  }
  return frames;
}

namespace {

// Frame 1 the field with its nine holes; frames 4, 3, 2 the strips in front of rows 1, 2, 3.
std::vector<SpriteFrameData> whackFieldFrames() {
  Picture field(640, 480);
  field.gradient(0, 0, 640, 40, Rgb{120, 180, 235}, Rgb{190, 225, 245}, 8);
  const uint8_t hill = field.colour(90, 150, 90);
  for (int x = 0; x < 640; ++x) {
    const int h = static_cast<int>(10 + 8 * std::sin(x / 47.0) + 5 * std::sin(x / 19.0));
    for (int y = 40 - h; y < 40; ++y) field.put(x, y, hill);
  }
  // Three terraces of grass, one per row of holes, a little darker toward the front.
  const int terraceTop[3] = {40, 150, 270};
  const int terraceBottom[3] = {150, 270, 480};
  for (int row = 0; row < 3; ++row) {
    const int g = 170 - 20 * row;
    field.gradient(0, terraceTop[row], 640, terraceBottom[row] - terraceTop[row],
                   Rgb{static_cast<uint8_t>(g / 2), static_cast<uint8_t>(g + 20), 60},
                   Rgb{static_cast<uint8_t>(g / 2 - 10), static_cast<uint8_t>(g - 10), 50}, 6);
    field.rect(0, terraceTop[row], 640, 3, field.colour(70, 110, 50));
  }
  field.text("蒼嶺塾院　打地鼠", 10, 6, 1, field.colour(255, 255, 255), field.colour(kOutlineDark));
  const uint8_t dirt = field.colour(150, 100, 60);
  const uint8_t dirtDark = field.colour(110, 70, 40);
  const uint8_t hole = field.colour(45, 28, 18);
  const int* rims = kWhackRimY;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const double cx = kWhackHoleCentreX[column];
      const double rim = rims[row];
      field.ellipse(cx, rim + 1, 54, 20, dirtDark);
      field.ellipse(cx, rim, 52, 18, dirt);
      field.ellipse(cx, rim - 2, 40, 12, hole);
    }
  }
  std::vector<SpriteFrameData> frames{field.frame()};
  // The strips: the front half of each hole of the row, so the figures rise from inside it.
  std::vector<SpriteFrameData> strips;
  for (int row = 0; row < 3; ++row) {
    Picture strip(640, 24);
    const int rim = rims[row];
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 640; ++x) {
        bool inHole = false;
        for (int column = 0; column < 3; ++column) {
          const double dx = (x + 0.5 - kWhackHoleCentreX[column]) / 54;
          const double dy = (rim + y + 0.5 - (rim + 1)) / 20;
          inHole = inHole || dx * dx + dy * dy <= 1.0;
        }
        if (!inHole) continue;
        const SpriteFrameData& f = frames[0];
        const Rgb c = f.palette[f.indexes[static_cast<size_t>(rim + y) * 640 + x]];
        strip.put(x, y, strip.colour(c));
      }
    }
    strips.push_back(strip.frame());
  }
  // In file order: frame 2 for row 3, 3 for row 2, 4 for row 1.
  frames.push_back(strips[2]);
  frames.push_back(strips[1]);
  frames.push_back(strips[0]);
  return frames;
}

// --- the quiz ---

// Frames 1-3 the classroom in three layers, 4 and 5 the host (mouth shut, then speaking).
std::vector<SpriteFrameData> quizRoomFrames() {
  std::vector<SpriteFrameData> frames;
  Picture room(640, 480);
  room.gradient(0, 0, 640, 400, Rgb{225, 205, 170}, Rgb{200, 175, 135}, 12);
  room.gradient(0, 400, 640, 80, Rgb{150, 105, 65}, Rgb{115, 80, 45}, 6);
  room.rect(0, 398, 640, 4, room.colour(90, 60, 30));
  for (int x = 0; x < 640; x += 80) room.rect(x, 402, 2, 78, room.colour(100, 70, 40));
  frames.push_back(room.frame());

  // The blackboard where the question is written, with the answers' numbers in chalk.
  Picture board(640, 480);
  board.rect(62, 20, 556, 250, board.colour(125, 80, 40));
  board.rect(66, 24, 548, 242, board.colour(kOutlineDark));
  board.rect(70, 28, 540, 234, board.colour(40, 80, 55));
  board.rect(90, 122, 500, 1, board.colour(120, 160, 130));
  for (int k = 1; k <= 3; ++k) {
    board.text(std::to_string(k) + ".", 78, 90 + 40 * k, 1, board.colour(250, 230, 120));
  }
  board.rect(180, 266, 280, 6, board.colour(150, 100, 55));
  board.rect(230, 263, 18, 4, board.colour(250, 250, 245));
  frames.push_back(board.frame());

  // A hanging scroll and a bookshelf on the wall.
  Picture wall(640, 480);
  wall.rect(20, 280, 120, 120, wall.colour(120, 75, 40));
  for (int shelf = 0; shelf < 3; ++shelf) {
    const int y = 286 + shelf * 38;
    for (int b = 0; b < 8; ++b) {
      const Rgb colours[4] = {{170, 50, 40}, {60, 90, 150}, {200, 170, 80}, {70, 130, 80}};
      wall.rect(26 + b * 14, y + (b % 3), 12, 32 - (b % 3), wall.colour(colours[(b + shelf) % 4]));
    }
  }
  wall.rect(190, 282, 60, 110, wall.colour(245, 235, 210));
  wall.rect(186, 278, 68, 6, wall.colour(110, 70, 40));
  wall.rect(186, 390, 68, 6, wall.colour(110, 70, 40));
  const char* const motto[4] = {"學", "海", "無", "涯"};
  for (int i = 0; i < 4; ++i) wall.text(motto[i], 212, 290 + i * 24, 1, wall.colour(40, 30, 20));
  frames.push_back(wall.frame());

  // The host: an old master with a pointer, drawn over the text, so clear of the blackboard.
  for (int speaking = 0; speaking <= 1; ++speaking) {
    Picture host(500, 420);
    const uint8_t outline = host.colour(kOutlineDark);
    const double cx = 435;
    host.ellipse(cx, 370, 46, 52, outline);
    host.ellipse(cx, 370, 44, 50, host.colour(90, 110, 150));
    host.rect(static_cast<int>(cx) - 44, 370, 89, 50, host.colour(90, 110, 150));
    host.line(cx, 326, cx, 420, 1.5, host.colour(60, 75, 110));
    host.ellipse(cx, 300, 25, 28, outline);
    host.ellipse(cx, 300, 23, 26, host.colour(240, 205, 170));
    host.ellipse(cx, 270, 12, 8, host.colour(230, 230, 235));  // the topknot
    host.ellipse(cx, 326, 16, 18, host.colour(240, 240, 245));  // the beard
    host.line(cx - 14, 292, cx - 6, 293, 1.2, outline);
    host.line(cx + 6, 293, cx + 14, 292, 1.2, outline);
    host.line(cx - 14, 285, cx - 5, 284, 1.5, host.colour(230, 230, 235));
    host.line(cx + 5, 284, cx + 14, 285, 1.5, host.colour(230, 230, 235));
    if (speaking != 0) {
      host.ellipse(cx, 314, 6, 4, host.colour(150, 40, 40));
    } else {
      host.line(cx - 5, 314, cx + 5, 314, 1, outline);
    }
    // The pointer toward the board, raised while speaking.
    const double tipY = speaking != 0 ? 262 : 280;
    host.line(cx - 36, 360, cx - 80, tipY, 2.5, host.colour(150, 100, 50));
    host.ellipse(cx - 36, 360, 9, 8, host.colour(240, 205, 170));
    frames.push_back(host.frame());
  }
  return frames;
}

// The verdict's border over the whole screen: green for right, red for wrong.
std::vector<SpriteFrameData> quizBorderFrames() {
  std::vector<SpriteFrameData> frames;
  for (int wrong = 0; wrong <= 1; ++wrong) {
    Picture p(640, 480);
    const uint8_t c = wrong != 0 ? p.colour(210, 40, 40) : p.colour(60, 190, 80);
    p.rect(0, 0, 640, 10, c);
    p.rect(0, 470, 640, 10, c);
    p.rect(0, 0, 10, 480, c);
    p.rect(630, 0, 10, 480, c);
    if (wrong == 0) {
      for (int s = 0; s < 12; ++s) {
        p.star(40 + s * 52, s % 2 == 0 ? 30 : 452, 10, p.colour(255, 220, 40));
      }
    }
    frames.push_back(p.frame());
  }
  return frames;
}

// The verdict's stamp at (160, 120): a ring for right, a cross for wrong, and the word.
std::vector<SpriteFrameData> quizStampFrames() {
  std::vector<SpriteFrameData> frames;
  for (int wrong = 0; wrong <= 1; ++wrong) {
    Picture p(320, 240);
    const uint8_t outline = p.colour(255, 255, 255);
    if (wrong == 0) {
      p.ring(160, 100, 92, 70, outline);
      p.ring(160, 100, 89, 73, p.colour(220, 30, 30));
      p.centredText("答對了！", 160, 196, 2, p.colour(220, 30, 30), outline, 2);
    } else {
      p.line(90, 30, 230, 170, 15, outline);
      p.line(230, 30, 90, 170, 15, outline);
      p.line(90, 30, 230, 170, 12, p.colour(50, 70, 200));
      p.line(230, 30, 90, 170, 12, p.colour(50, 70, 200));
      p.centredText("答錯了！", 160, 196, 2, p.colour(50, 70, 200), outline, 2);
    }
    frames.push_back(p.frame());
  }
  return frames;
}

struct KitPicture {
  const char* gamePath;
  std::vector<SpriteFrameData> frames;
};

}  // namespace

std::vector<uint8_t> quizFileBytes(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return std::vector<uint8_t>{};
  };
  static_assert(kQuizQuestionCount == kQuizRecordCount);
  std::vector<uint8_t> out;
  auto append = [&](const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back('\r');
    out.push_back('\n');
  };
  for (int n = 1; n <= kQuizQuestionCount; ++n) {
    const QuizQuestion& q = kQuizQuestions[n - 1];
    if (q.rightAnswer < 1 || q.rightAnswer > 3) return fail("question " + std::to_string(n) + ": no right answer");
    char header[16];
    std::snprintf(header, sizeof header, "L%03d:%d", n, q.rightAnswer);
    append(header);
    const GameText* lines[kQuizLinesPerRecord] = {&q.question[0], &q.question[1], &q.answers[0],
                                                  &q.answers[1], &q.answers[2]};
    for (const GameText* line : lines) {
      const std::string& big5Line = line->big5String();
      if (big5Line.size() > kQuizVisibleBytes) {
        return fail("question " + std::to_string(n) + ": too long: " + line->utf8());
      }
      if (big5Line.find_first_of("\r\n") != std::string::npos) {
        return fail("question " + std::to_string(n) + ": a line end inside: " + line->utf8());
      }
      append(big5Line);
    }
  }
  if (error != nullptr) error->clear();
  return out;
}

std::string writeTrainingPictures(const std::string& root) {
  const KitPicture pictures[] = {
      {"Data\\06-000\\B-001.Zn", clockFrames()},
      {"Data\\06-000\\C-001.Zn", scorePanelFrames()},
      {"Data\\06-000\\D-001.Zn", digitFrames()},
      {"Data\\06-000\\F-001.Zn", rulesTextFrames(1)},
      {"Data\\06-000\\F-002.Zn", rulesTextFrames(2)},
      {"Data\\06-000\\F-003.Zn", rulesTextFrames(3)},
      {"Data\\06-000\\F-004.Zn", rulesTextFrames(4)},
      {"Data\\06-001\\A-001.Zn", whackFieldFrames()},
      {"Data\\06-001\\B-001.Zn", whackFigureFrames(1)},
      {"Data\\06-001\\C-001.Zn", whackFigureFrames(2)},
      {"Data\\06-002\\A-001.Zn", quizRoomFrames()},
      {"Data\\06-002\\B-001.Zn", quizBorderFrames()},
      {"Data\\06-002\\C-001.Zn", quizStampFrames()},
  };
  std::string errors;
  for (const KitPicture& p : pictures) {
    const std::string e = writeSpriteFile(root, p.gamePath, p.frames, SpriteKind::kRaw);
    if (!e.empty()) errors += e + "\n";
  }
  return errors;
}

bool writeQuizFile(const std::string& root) {
  const std::vector<uint8_t> bytes = quizFileBytes();
  return !bytes.empty() && writeFileBytes(diskPath(root, kQuizFilePath), bytes);
}

bool writeTrainingKit(const std::string& root) {
  const std::string errors = writeTrainingPictures(root);
  return errors.empty() && writeQuizFile(root);
}

}  // namespace datakit
