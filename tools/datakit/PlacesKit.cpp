#include "tools/datakit/PlacesKit.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/InitialCharacters.h"
#include "data/ItemData.h"
#include "data/RandomEventTexts.h"
#include "tools/datakit/SpriteWriter.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

// Palette indexes of a painted frame. Nothing that covers is pure black (the colour key of every
// surface copy); 255 is the keyed blitters' transparent index.
constexpr uint8_t kFill = 1;
constexpr uint8_t kBorder = 2;
constexpr uint8_t kInk = 3;
constexpr uint8_t kShadow = 4;
constexpr uint8_t kAccent = 5;
constexpr uint8_t kDim = 6;
constexpr uint8_t kClear = 255;

// The lower limit of 8 keeps every channel above zero even in 16-bit colour, so a darkened fill
// can't turn into the black key. The upper limit stops a wrap when lightening: 200 * 1.35 is 270
// and becomes 255.
Rgb shade(Rgb c, double f) {
  auto ch = [&](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 8.0, 255.0)); };
  return Rgb{ch(c.r), ch(c.g), ch(c.b)};
}

// A frame painted by hand: a filled box with a border, text with a shadow, rectangles.
class Painter {
 public:
  // The frame starts fully covered with kFill, so a pixel is transparent only where kClear is
  // written later. Border, accent and dim are derived from the fill, so one colour sets the look
  // of the whole frame.
  Painter(int width, int height, Rgb fill, Rgb ink = {250, 248, 236}) {
    f_.width = width;
    f_.height = height;
    f_.indexes.assign(static_cast<size_t>(width) * height, kFill);
    for (Rgb& c : f_.palette) c = fill;
    f_.palette[0] = Rgb{0, 0, 0};
    f_.palette[kFill] = fill;
    f_.palette[kBorder] = shade(fill, 0.55);
    f_.palette[kInk] = ink;
    f_.palette[kShadow] = Rgb{20, 20, 24};
    f_.palette[kAccent] = shade(fill, 1.35);
    f_.palette[kDim] = shade(fill, 0.8);
    f_.palette[kClear] = Rgb{255, 0, 255};
  }

  void set(int x, int y, uint8_t index) {
    // Text and shapes rely on this check to be cut off at the frame's edge; without it they would
    // write outside the index buffer.
    if (x < 0 || y < 0 || x >= f_.width || y >= f_.height) return;
    f_.indexes[static_cast<size_t>(y) * f_.width + x] = index;
  }
  void fillRect(int x, int y, int w, int h, uint8_t index) {
    for (int py = y; py < y + h; ++py) {
      for (int px = x; px < x + w; ++px) set(px, py, index);
    }
  }
  void border(int x, int y, int w, int h, int thickness = 2) {
    // Each pass draws an outline one pixel wide, one pixel further in than the last, so the border
    // grows inward and stays within the box.
    for (int t = 0; t < thickness; ++t) {
      fillRect(x + t, y + t, w - 2 * t, 1, kBorder);
      fillRect(x + t, y + h - 1 - t, w - 2 * t, 1, kBorder);
      fillRect(x + t, y + t, 1, h - 2 * t, kBorder);
      fillRect(x + w - 1 - t, y + t, 1, h - 2 * t, kBorder);
    }
  }
  void border() { border(0, 0, f_.width, f_.height); }
  // An ellipse of the index in the box.
  void ellipse(int x, int y, int w, int h, uint8_t index) {
    const double rx = w / 2.0, ry = h / 2.0;
    for (int py = 0; py < h; ++py) {
      for (int px = 0; px < w; ++px) {
        const double dx = (px + 0.5 - rx) / rx, dy = (py + 0.5 - ry) / ry;
        if (dx * dx + dy * dy <= 1.0) set(x + px, y + py, index);
      }
    }
  }
  void text(const std::string& utf8, int x, int y, int scale = 1, uint8_t ink = kInk) {
    // The shadow is drawn first so that the ink covers it where they overlap. Its offset is one
    // pixel at every scale.
    drawUnifontText(utf8, x + 1, y + 1, scale, [&](int px, int py) { set(px, py, kShadow); });
    drawUnifontText(utf8, x, y, scale, [&](int px, int py) { set(px, py, ink); });
  }
  // Text centred horizontally in [x, x + w).
  void centred(const std::string& utf8, int x, int w, int y, int scale = 1, uint8_t ink = kInk) {
    // A text 32 wide at scale 1, drawn at scale 2 in a box 160 wide at x 90, starts at 90 + (160 -
    // 64) / 2 = 138. A text wider than the box starts left of it and is cut only at the frame's
    // edge.
    text(utf8, x + (w - widthOf(utf8) * scale) / 2, y, scale, ink);
  }
  static int widthOf(const std::string& utf8) {
    return drawUnifontText(utf8, 0, 0, 1, [](int, int) {});
  }
  int width() const { return f_.width; }
  int height() const { return f_.height; }
  const SpriteFrameData& frame() const { return f_; }

 private:
  SpriteFrameData f_;
};

// A frame of nothing: drawn over a page, it changes nothing.
SpriteFrameData clearFrame() {
  // A single pixel is enough: the frame keeps its place in the file's numbering without covering
  // anything.
  Painter p(1, 1, Rgb{90, 90, 90});
  p.set(0, 0, kClear);
  return p.frame();
}

std::string write(const std::string& root, const char* path, const std::vector<SpriteFrameData>& frames,
                  SpriteKind kind) {
  const std::string e = writeSpriteFile(root, path, frames, kind);
  // The added line break lets callers join results with +=, while success adds nothing.
  return e.empty() ? "" : e + "\n";
}

// Three frames of a button: normal, hover (lighter, with a frame) and pressed (darker, moved).
std::vector<SpriteFrameData> buttonFrames(int w, int h, Rgb colour, const std::string& label) {
  std::vector<SpriteFrameData> out;
  // The states are in the order of their frames, so button b (from 0) in state s is frame 3 * b +
  // s + 1 of a sheet made only of buttons.
  for (int state = 0; state < 3; ++state) {
    const Rgb fill = state == 1 ? shade(colour, 1.3) : state == 2 ? shade(colour, 0.7) : colour;
    Painter p(w, h, fill);
    p.border();
    const int shift = state == 2 ? 1 : 0;
    // Glyphs are 16 high at scale 1, so a label on a button 30 high starts at y 7, or at 8 when
    // pressed.
    p.centred(label, shift, w, (h - 16) / 2 + shift);
    out.push_back(p.frame());
  }
  return out;
}

void append(std::vector<SpriteFrameData>& to, const std::vector<SpriteFrameData>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// --- the shop ---

constexpr Rgb kShopWall{150, 104, 62};
constexpr Rgb kCounterWood{112, 72, 40};
constexpr Rgb kMessageBar{40, 46, 70};
constexpr Rgb kTabColour{176, 132, 60};
constexpr Rgb kRowColour{86, 100, 132};

// A tab's page: frame 1 the shop with its keeper, the other frames draw nothing.
std::vector<SpriteFrameData> shopPage(const char* title, int frames) {
  std::vector<SpriteFrameData> out;
  Painter p(640, 480, kShopWall);
  // Shelves behind the keeper.
  for (int y = 40; y < 330; y += 70) p.fillRect(10, y, 320, 8, kBorder);
  // The keeper is painted after the shelves so that the ellipse hides the part of them behind it.
  p.ellipse(90, 110, 160, 220, kAccent);
  p.centred("店主", 90, 160, 200, 2);
  p.centred(title, 0, 340, 12, 2);
  p.border(0, 0, 340, 345, 3);
  out.push_back(p.frame());
  // The page is already complete in frame 1; these frames only bring the file up to the requested
  // count.
  for (int f = 2; f <= frames; ++f) out.push_back(clearFrame());
  return out;
}

// The counter right of the keeper, drawn at (346,0): the list, its columns and the totals.
SpriteFrameData shopCounter() {
  // Positions below are screen positions minus this left edge, so they can be compared directly
  // with the screen layout: 521 becomes 175 in the frame. The width of 294 reaches from 346 to the
  // screen's right edge at 640.
  constexpr int kLeft = 346;
  Painter p(294, 345, kCounterWood);
  p.border();
  // The list area under the tabs.
  p.fillRect(363 - kLeft, 70, 274, 190, kDim);
  // The column heads sit between the tabs and the first row.
  p.text("單價", 521 - kLeft, 60);
  p.text("購物", 563 - kLeft, 60);
  p.text("擁有", 600 - kLeft, 60);
  p.text("購物總額", 368 - kLeft, 287);
  p.text("金錢", 468 - kLeft, 287);
  p.fillRect(368 - kLeft, 303, 64, 20, kBorder);
  p.fillRect(449 - kLeft, 303, 64, 20, kBorder);
  return p.frame();
}

SpriteFrameData shopMessageBar() {
  Painter p(640, 135, kMessageBar);
  p.border();
  return p.frame();
}

// The list rows of a tab: three frames per entry k, with the name of the item it stands for.
std::vector<SpriteFrameData> shopRows(int firstItem, int count) {
  std::vector<SpriteFrameData> out;
  for (int k = 1; k <= count; ++k) {
    // Entry k stands for item firstItem + k - 1 and takes three frames. In a list starting at item
    // 25, item 30 is entry 6, with frames 16 to 18. The item table must reach the last item asked
    // for.
    append(out, buttonFrames(147, 30, kRowColour, kItemData[firstItem + k - 1].name.utf8()));
  }
  return out;
}

// --- the place events ---

const char* const kPlaceNames[13] = {"暗黑山洞", "盜賊",   "寺廟",   "客棧",     "餐館",
                                     "古董店",   "領主城", "學院",   "忍術教室", "拳術教室",
                                     "浪人屋",   "暗器教室", "劍術教室"};
// Runs parallel to kPlaceNames: both are read at place - 1, so a place added or moved in one must
// change in the other too.
constexpr Rgb kPlaceColours[13] = {
    {70, 60, 56},    {150, 52, 44},  {190, 130, 70}, {160, 120, 80}, {190, 100, 70},
    {130, 100, 70},  {170, 60, 96},  {90, 110, 180}, {70, 80, 150},  {80, 130, 190},
    {110, 110, 110}, {60, 100, 150}, {100, 140, 200}};

std::vector<SpriteFrameData> placePictures() {
  std::vector<SpriteFrameData> out;
  // Places count from 1, and the frame number equals the place number, so this order must not
  // change.
  for (int place = 1; place <= 13; ++place) {
    Painter p(640, 480, kPlaceColours[place - 1]);
    // The part left free by the panels: 450 wide, 345 high.
    p.border(0, 0, 450, 345, 3);
    // Centred at x 225, the middle of the 450 pixels left of the panel, and painted before the
    // name that lies on it.
    p.ellipse(125, 90, 200, 160, kAccent);
    p.centred(kPlaceNames[place - 1], 0, 450, 150, 3);
    out.push_back(p.frame());
  }
  return out;
}

// The panel right of the place, at (450,0): captions beside the visitor's values.
SpriteFrameData placePanel() {
  // As in the counter, captions are given in screen positions and moved by the panel's left edge;
  // 450 + 190 fills the screen's width.
  constexpr int kLeft = 450;
  Painter p(190, 345, Rgb{60, 70, 96});
  p.border();
  auto caption = [&](const char* t, int x, int y) { p.text(t, x - kLeft, y); };
  caption("等級", 462, 52);
  caption("攻擊", 462, 112);
  caption("體力", 548, 112);
  caption("速度", 462, 147);
  caption("智力", 548, 147);
  caption("金錢", 462, 176);
  caption("總經驗", 462, 204);
  caption("升級", 501, 229);
  caption("經驗", 563, 229);
  caption("生命", 462, 273);
  caption("/", 552, 273);
  caption("怒氣", 462, 299);
  caption("/", 552, 299);
  return p.frame();
}

SpriteFrameData placeTextBar() {
  Painter p(640, 135, Rgb{44, 52, 80});
  p.border();
  return p.frame();
}

// The visitor's small picture (at (472,24)) and name plate (at (548,20)), frame = CharacterId.
std::vector<SpriteFrameData> visitorFaces() {
  std::vector<SpriteFrameData> out;
  for (int c = 1; c <= 20; ++c) {
    // The colour drifts from blue toward red, so neighbours differ slightly. For c from 1 to 20
    // red runs from 69 to 240 and blue from 193 to 60, so neither wraps in its byte.
    Painter p(40, 24, Rgb{static_cast<uint8_t>(60 + c * 9), 90, static_cast<uint8_t>(200 - c * 7)});
    p.border();
    p.centred(std::to_string(c), 0, 40, 4);
    out.push_back(p.frame());
  }
  return out;
}

std::vector<SpriteFrameData> visitorNames() {
  std::vector<SpriteFrameData> out;
  for (int c = 1; c <= 20; ++c) {
    Painter p(84, 26, Rgb{96, 80, 60});
    p.border();
    // The character table counts from 0 and the frames from 1, hence the - 1.
    p.centred(kInitialCharacters[c - 1].name.utf8(), 0, 84, 5);
    out.push_back(p.frame());
  }
  return out;
}

}  // namespace

std::string writeShopPictures(const std::string& root) {
  std::string errors;
  const SpriteKind raw = SpriteKind::kRaw;
  // The second argument is the number of frames in the page's file, including the painted one.
  errors += write(root, "Data\\03-001\\A-001.Zn", shopPage("武器", 4), raw);
  errors += write(root, "Data\\03-001\\B-001.Zn", shopPage("防具", 2), raw);
  errors += write(root, "Data\\03-001\\C-001.Zn", shopPage("道具", 3), raw);
  errors += write(root, "Data\\03-001\\D-001.Zn", {shopCounter()}, raw);
  errors += write(root, "Data\\03-001\\E-001.Zn", {shopMessageBar()}, raw);
  // Scroll arrows: up, down, then both lit.
  std::vector<SpriteFrameData> arrows;
  // The lit state is the outer loop, so the frames are up, down, lit up, lit down; the states of
  // one arrow aren't next to each other as they are for buttons.
  for (int lit = 0; lit < 2; ++lit) {
    for (const char* label : {"▲ 上", "▼ 下"}) {
      Painter p(57, 20, lit ? shade(kTabColour, 1.3) : kTabColour);
      p.border(0, 0, 57, 20, 1);
      p.centred(label, 0, 57, 2);
      arrows.push_back(p.frame());
    }
  }
  errors += write(root, "Data\\03-001\\F-001.Zn", arrows, raw);
  std::vector<SpriteFrameData> buyClear = buttonFrames(82, 31, Rgb{60, 140, 80}, "購買");
  // The buy button holds frames 1 to 3 and the clear button 4 to 6.
  append(buyClear, buttonFrames(82, 31, Rgb{170, 70, 60}, "清除"));
  errors += write(root, "Data\\03-001\\G-001.Zn", buyClear, raw);
  std::vector<SpriteFrameData> tabs;
  for (const char* label : {"武器", "防具", "道具"}) append(tabs, buttonFrames(80, 35, kTabColour, label));
  errors += write(root, "Data\\03-001\\H-001.Zn", tabs, raw);
  // The three lists split the items without gap or overlap: 1 to 24, 25 to 42 and 43 to 63. A
  // change to one count must move the starts after it.
  errors += write(root, "Data\\03-001\\I-001.Zn", shopRows(1, 24), raw);
  errors += write(root, "Data\\03-001\\J-001.Zn", shopRows(25, 18), raw);
  errors += write(root, "Data\\03-001\\K-001.Zn", shopRows(43, 21), raw);
  return errors;
}

std::string writePlaceEventPictures(const std::string& root) {
  std::string errors;
  // The kind given here agrees with the file's ending: run-length for .Zy and raw for .Zn.
  errors += write(root, "Data\\04-001\\001.Zy", placePictures(), SpriteKind::kRle);
  errors += write(root, "Data\\04-001\\B-001.Zy", {placePanel()}, SpriteKind::kRle);
  errors += write(root, "Data\\04-001\\C-001.Zy", {placeTextBar()}, SpriteKind::kRle);
  errors += write(root, "Data\\04-001\\E-001.Zn", visitorFaces(), SpriteKind::kRaw);
  errors += write(root, "Data\\04-001\\F-001.Zn", visitorNames(), SpriteKind::kRaw);
  return errors;
}

std::string writeRandomEventPictures(const std::string& root) {
  std::vector<SpriteFrameData> frames;
  for (int event = 1; event <= kRandomEventCount; ++event) {
    // The remainders spread the colours over the events while keeping each channel within a byte:
    // red 80 to 219, green 70 to 199, blue 90 to 209. Event 4 gets 88, 152 and 134.
    const Rgb colour{static_cast<uint8_t>(80 + (event * 37) % 140),
                     static_cast<uint8_t>(70 + (event * 53) % 130),
                     static_cast<uint8_t>(90 + (event * 71) % 120)};
    Painter p(320, 240, colour);
    p.border(0, 0, 320, 240, 3);
    p.ellipse(60, 50, 200, 140, kAccent);
    // This table is read at the event number itself, without the - 1 used for characters, so its
    // entry 0 is not drawn.
    p.centred(kRandomEventTexts[event].title.utf8(), 0, 320, 104);
    char number[16];
    std::snprintf(number, sizeof number, "%d", event);
    p.centred(number, 0, 320, 204);
    frames.push_back(p.frame());
  }
  return write(root, "Data\\10-001\\003.Zy", frames, SpriteKind::kRle);
}

bool writePlacesKit(const std::string& root) {
  // All three writers run even if one fails, since joining strings doesn't stop early; an empty
  // result means that every file was written.
  const std::string errors =
      writeShopPictures(root) + writePlaceEventPictures(root) + writeRandomEventPictures(root);
  // The text is passed as an argument and not as the format, so a percent sign in a path is
  // printed as it is.
  if (!errors.empty()) std::fprintf(stderr, "%s", errors.c_str());
  return errors.empty();
}

}  // namespace datakit
