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
#include "tools/datakit/PaintedPicture.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

constexpr uint8_t kClear = kPictureClear;
using Picture = PaintedPicture;
// What fits on the screen from x 100 at 8 pixels a byte, with a margin.
constexpr size_t kQuizVisibleBytes = 60;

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

// --- the rhythm game ---

constexpr Rgb kRhythmLaneColour[3] = {{235, 80, 130}, {70, 205, 95}, {80, 150, 245}};
constexpr int kSignSize = 48;
constexpr int kPanelWidth = 180;
constexpr int kPanelHeight = 458;

// An arrow pointing up inside a kSignSize square, grown by `grow` pixels, turned for its lane.
std::vector<std::pair<double, double>> arrowShape(int lane, double grow) {
  const double c = kSignSize / 2.0, g = grow;
  const std::vector<std::pair<double, double>> up = {
      {c, 3 - g},        {45 + g, 24 + g * 0.4}, {33 + g, 24 + g * 0.4}, {33 + g, 45 + g},
      {15 - g, 45 + g},  {15 - g, 24 + g * 0.4}, {3 - g, 24 + g * 0.4}};
  std::vector<std::pair<double, double>> out;
  for (const auto& [x, y] : up) {
    if (lane == 1) out.push_back({x, y});
    if (lane == 0) out.push_back({y, x});                  // pointing left
    if (lane == 2) out.push_back({kSignSize - y, x});      // pointing right
  }
  return out;
}

Rgb mixRgb(Rgb a, Rgb b, double t) {
  auto m = [&](uint8_t u, uint8_t v) { return static_cast<uint8_t>(std::lround(u + (v - u) * t)); };
  return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// One sign: the plain arrow (flash 0) or one of its three flash frames.
SpriteFrameData signFrame(int lane, int flash) {
  Picture p(kSignSize, kSignSize);
  const Rgb colour = kRhythmLaneColour[lane];
  const Rgb white{255, 255, 255};
  const Rgb gold{255, 225, 60};
  if (flash == 1) p.ellipse(24, 24, 24, 24, p.colour(mixRgb(colour, white, 0.6)));
  if (flash == 2) p.ring(24, 24, 24, 19, p.colour(gold));
  p.polygon(arrowShape(lane, 2.5), p.colour(kOutlineDark));
  const Rgb fill = flash == 0 ? colour : flash == 1 ? white : flash == 2 ? gold : mixRgb(colour, white, 0.45);
  p.polygon(arrowShape(lane, 0), p.colour(fill));
  if (flash == 0) p.polygon(arrowShape(lane, -6), p.colour(mixRgb(colour, white, 0.35)));
  if (flash == 3) {
    for (const auto& [x, y] : {std::pair{7, 7}, std::pair{41, 9}, std::pair{9, 40}, std::pair{40, 41}}) {
      p.star(x, y, 6, p.colour(gold));
    }
  }
  return p.frame();
}

// Frames 1-4 up, 5-8 left, 9-12 right: the plain sign, then the three flash frames.
std::vector<SpriteFrameData> rhythmSignFrames() {
  std::vector<SpriteFrameData> frames;
  for (int lane : {1, 0, 2}) {
    for (int flash = 0; flash <= 3; ++flash) frames.push_back(signFrame(lane, flash));
  }
  return frames;
}

// The lane panel at (451, 11): three lanes and, at the top, the target line with the outline of
// each lane's arrow where its signs must be met.
std::vector<SpriteFrameData> rhythmPanelFrames() {
  Picture p(kPanelWidth, kPanelHeight);
  p.rect(0, 0, kPanelWidth, kPanelHeight, p.colour(kOutlineDark));
  p.gradient(3, 3, kPanelWidth - 6, kPanelHeight - 6, Rgb{40, 34, 90}, Rgb{22, 20, 60}, 12);
  const uint8_t target = p.colour(255, 230, 120);
  p.rect(6, 11, kPanelWidth - 12, 58, target);
  p.rect(9, 14, kPanelWidth - 18, 52, p.colour(70, 60, 140));
  for (int lane = 0; lane < 3; ++lane) {
    const int left = 20 + 50 * lane;  // the lane's signs stand at x 471, 521, 571
    p.rect(left + 4, 70, kSignSize - 8, kPanelHeight - 76, p.colour(52, 46, 112));
    std::vector<std::pair<double, double>> ghost;
    for (auto [x, y] : arrowShape(lane, 0)) ghost.push_back({x + left, y + 16});
    std::vector<std::pair<double, double>> inner;
    for (auto [x, y] : arrowShape(lane, -3)) inner.push_back({x + left, y + 16});
    p.polygon(ghost, p.colour(mixRgb(kRhythmLaneColour[lane], Rgb{255, 255, 255}, 0.5)));
    p.polygon(inner, p.colour(70, 60, 140));
  }
  return {p.frame()};
}

// One pose of the dancer: the angles (degrees, 0 to the right, 90 down) of the upper and lower
// part of each limb, screen-left limbs first, and how far the body sinks.
struct DancerPose {
  double leftArm[2], rightArm[2], leftLeg[2], rightLeg[2];
  int sink;
};

// Frame k (1-8): 1 standing, 2 all three arrows, 3 up, 4 left, 5 right, 6 left and up, 7 up
// and right, 8 (the warm-up only) hands on the hips.
constexpr DancerPose kDancerPoses[8] = {
    {{115, 100}, {65, 80}, {100, 95}, {80, 85}, 0},
    {{-125, -120}, {-55, -60}, {120, 105}, {60, 75}, -10},
    {{-100, -80}, {-80, -100}, {95, 92}, {85, 88}, -4},
    {{180, 185}, {160, 180}, {125, 100}, {85, 88}, 4},
    {{20, 0}, {0, -5}, {95, 92}, {55, 80}, 4},
    {{180, 185}, {-80, -90}, {110, 95}, {75, 85}, 0},
    {{-100, -90}, {0, -5}, {105, 95}, {70, 85}, 0},
    {{135, 45}, {45, 135}, {118, 70}, {62, 110}, 14},
};

void drawDancer(Picture& p, const DancerPose& pose) {
  const double cx = 225;
  const double hipY = 290 + pose.sink, shoulderY = 192 + pose.sink;
  const uint8_t outline = p.colour(kOutlineDark);
  const uint8_t skin = p.colour(245, 205, 165);
  const uint8_t shirt = p.colour(240, 70, 60);
  const uint8_t trousers = p.colour(40, 60, 140);
  const uint8_t sash = p.colour(255, 210, 60);
  auto limb = [&](double x, double y, const double (&a)[2], double upper, double lower, double r,
                  uint8_t upperColour, uint8_t lowerColour, bool hand) {
    const double rad = M_PI / 180;
    const double ex = x + upper * std::cos(a[0] * rad), ey = y + upper * std::sin(a[0] * rad);
    const double hx = ex + lower * std::cos(a[1] * rad), hy = ey + lower * std::sin(a[1] * rad);
    p.line(x, y, ex, ey, r + 2.5, outline);
    p.line(ex, ey, hx, hy, r + 2, outline);
    p.line(x, y, ex, ey, r, upperColour);
    p.line(ex, ey, hx, hy, r - 0.5, lowerColour);
    if (hand) {
      p.ellipse(hx, hy, 8, 8, outline);
      p.ellipse(hx, hy, 6, 6, skin);
    } else {
      p.ellipse(hx, hy + 2, 12, 7, outline);
      p.ellipse(hx, hy + 2, 10, 5, p.colour(30, 30, 40));
    }
  };
  // Legs, then the body, then the arms and the head over it.
  limb(cx - 14, hipY, pose.leftLeg, 58, 55, 10, trousers, trousers, false);
  limb(cx + 14, hipY, pose.rightLeg, 58, 55, 10, trousers, trousers, false);
  p.ellipse(cx, (shoulderY + hipY) / 2 + 4, 34, 56, outline);
  p.ellipse(cx, (shoulderY + hipY) / 2 + 4, 31, 53, shirt);
  p.rect(static_cast<int>(cx) - 31, static_cast<int>(hipY) - 22, 63, 10, sash);
  limb(cx - 26, shoulderY + 8, pose.leftArm, 48, 44, 8, shirt, skin, true);
  limb(cx + 26, shoulderY + 8, pose.rightArm, 48, 44, 8, shirt, skin, true);
  const double headY = shoulderY - 36;
  p.ellipse(cx, headY, 31, 33, outline);
  p.ellipse(cx, headY, 28, 30, skin);
  p.ellipse(cx, headY - 20, 29, 14, p.colour(50, 35, 25));  // hair
  p.ellipse(cx, headY - 38, 10, 9, p.colour(50, 35, 25));   // the topknot
  p.ellipse(cx - 10, headY + 2, 3.5, 5, outline);
  p.ellipse(cx + 10, headY + 2, 3.5, 5, outline);
  p.line(cx - 8, headY + 15, cx + 8, headY + 15, 1.6, p.colour(170, 40, 40));
}

// Frames 1-8, full screen: the stage with the dancer; frame 1 is also the static background.
std::vector<SpriteFrameData> rhythmStageFrames() {
  std::vector<SpriteFrameData> frames;
  for (const DancerPose& pose : kDancerPoses) {
    Picture p(640, 480);
    p.gradient(0, 0, 640, 340, Rgb{40, 20, 70}, Rgb{120, 50, 110}, 16);
    // Two spotlights on the dancer.
    const uint8_t light = p.colour(150, 90, 150);
    p.polygon({{60, 0}, {110, 0}, {250, 340}, {150, 340}}, light);
    p.polygon({{340, 0}, {390, 0}, {300, 340}, {200, 340}}, light);
    for (int s = 0; s < 14; ++s) {
      p.star(20 + (s * 97) % 430, 20 + (s * 53) % 150, 3 + s % 3, p.colour(255, 240, 200));
    }
    p.gradient(0, 340, 640, 140, Rgb{170, 110, 60}, Rgb{110, 70, 35}, 8);
    for (int y = 352; y < 480; y += 18) p.rect(0, y, 640, 2, p.colour(95, 60, 30));
    p.ellipse(225, 392, 110, 18, p.colour(200, 160, 100));  // the light on the floor
    p.text("蒼嶺塾院　節奏舞", 10, 8, 1, p.colour(255, 255, 255), p.colour(kOutlineDark));
    drawDancer(p, pose);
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
      {"Data\\06-003\\A-001.Zn", rhythmStageFrames()},
      {"Data\\06-003\\B-001.Zn", rhythmPanelFrames()},
      {"Data\\06-003\\C-001.Zn", rhythmSignFrames()},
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
