/*
 * Paints the menus' pictures as palette-index frames and writes them as sprite files. The table in
 * menuFiles ties each file's path, frame count and frame size to the function that paints it;
 * menuPictures hands out the descriptions alone, and writeMenuPictures runs the painters. Painter
 * is the one drawing surface, and its frames all carry the palette from menuPalette. Panels are
 * described in screen coordinates and moved to their own origin by panelFrame, while buttons and
 * rows are laid out as a run of state frames per label.
 */
#include "tools/datakit/MenusKit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>

#include "data/ItemData.h"
#include "tools/datakit/SpriteWriter.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

// One palette for every menu picture. Nothing opaque is pure black (the colour key of every
// surface copy); 255 is transparent to the keyed blitter.
enum Ink : uint8_t {
  // These values are indexes into menuPalette, so a new ink needs a colour there as well; without
  // one it comes out in the panel fill colour.
  kPanelFill = 1,
  kPanelBorder = 2,
  kCaption = 3,
  kOutline = 4,
  kWell = 5,
  kTitle = 6,
  kButtonNormal = 7,
  kButtonLit = 8,
  kButtonPressed = 9,
  kLightInk = 10,
  kDarkInk = 11,
  kDieFace = 12,
  kPip = 13,
  kRedPip = 14,
  kRing = 15,
  kPictureFill = 16,
  kClear = 255,
};

RgbPalette menuPalette() {
  RgbPalette p{};
  // Every entry gets the panel colour first, so an index without a colour of its own does not show
  // as black. The named inks then replace theirs.
  for (Rgb& c : p) c = Rgb{40, 52, 84};
  p[0] = Rgb{0, 0, 0};
  p[kPanelFill] = Rgb{40, 52, 84};
  p[kPanelBorder] = Rgb{150, 170, 210};
  p[kCaption] = Rgb{244, 222, 140};
  p[kOutline] = Rgb{16, 16, 24};
  p[kWell] = Rgb{22, 28, 50};
  p[kTitle] = Rgb{255, 255, 255};
  p[kButtonNormal] = Rgb{70, 96, 150};
  p[kButtonLit] = Rgb{236, 196, 80};
  p[kButtonPressed] = Rgb{30, 40, 70};
  p[kLightInk] = Rgb{250, 250, 250};
  p[kDarkInk] = Rgb{28, 24, 16};
  p[kDieFace] = Rgb{246, 240, 224};
  p[kPip] = Rgb{30, 30, 40};
  p[kRedPip] = Rgb{200, 30, 40};
  p[kRing] = Rgb{255, 230, 40};
  p[kPictureFill] = Rgb{96, 60, 120};
  p[kClear] = Rgb{255, 0, 255};
  return p;
}

// A frame being painted in palette indexes.
class Painter {
 public:
  // The width is cast before multiplying, so the size is computed as size_t rather than int.
  Painter(int w, int h, uint8_t fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

  void set(int x, int y, uint8_t idx) {
    // All drawing ends up here, so shapes and text that run over an edge are clipped instead of
    // writing outside the buffer.
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = idx;
  }
  void fillRect(int x, int y, int w, int h, uint8_t idx) {
    for (int yy = y; yy < y + h; ++yy) {
      for (int xx = x; xx < x + w; ++xx) set(xx, yy, idx);
    }
  }
  void frameRect(int x, int y, int w, int h, uint8_t idx, int thickness = 1) {
    // The border grows inward from the given box, so a frame as large as the picture stays wholly
    // visible.
    fillRect(x, y, w, thickness, idx);
    fillRect(x, y + h - thickness, w, thickness, idx);
    fillRect(x, y, thickness, h, idx);
    fillRect(x + w - thickness, y, thickness, h, idx);
  }
  void disc(int cx, int cy, int r, uint8_t idx) {
    for (int y = -r; y <= r; ++y) {
      for (int x = -r; x <= r; ++x) {
        // The centre pixel counts too, so a disc is 2r + 1 pixels across: 13 for radius 6.
        if (x * x + y * y <= r * r) set(cx + x, cy + y, idx);
      }
    }
  }
  static int textWidth(const std::string& utf8, int scale = 1) {
    // Runs the text drawing with a callback that plots nothing and keeps only the returned width,
    // so measuring and drawing cannot disagree.
    return drawUnifontText(utf8, 0, 0, scale, [](int, int) {});
  }
  // Light text gets a one-pixel dark outline, so that it reads on any fill.
  void text(const std::string& utf8, int x, int y, uint8_t ink, int scale = 1) {
    // The dots are collected first because the outline has to be finished for the whole text
    // before any ink goes down. Drawn dot by dot, the outline of one dot would cover the ink of
    // its neighbours.
    std::vector<std::pair<int, int>> dots;
    drawUnifontText(utf8, x, y, scale, [&](int px, int py) { dots.emplace_back(px, py); });
    for (const auto& [px, py] : dots) {
      // Dark ink gets no outline; the test does not depend on the dot, so the loop ends at the
      // first one.
      if (ink == kDarkInk) break;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) set(px + dx, py + dy, kOutline);
      }
    }
    for (const auto& [px, py] : dots) set(px, py, ink);
  }
  // Centred in the box.
  void centredText(const std::string& utf8, int x, int y, int w, int h, uint8_t ink,
                   int scale = 1) {
    // A line of text is 16 pixels high per unit of scale: in a 30 pixel row it starts 7 below the
    // top. Text wider than the box starts left of it and sticks out on both sides.
    text(utf8, x + (w - textWidth(utf8, scale)) / 2, y + (h - 16 * scale) / 2, ink, scale);
  }

  // Can be called only on an expiring painter, hence the std::move at the calls: the pixels are
  // moved out, not copied, and the painter must not be drawn on afterwards.
  SpriteFrameData frame() && {
    SpriteFrameData d;
    d.width = w_;
    d.height = h_;
    d.indexes = std::move(px_);
    d.palette = menuPalette();
    return d;
  }

 private:
  int w_;
  int h_;
  std::vector<uint8_t> px_;
};

// A caption at a screen position, on a panel drawn at (panelX, panelY).
struct Caption {
  int x;
  int y;
  const char* text;
};

// A panel: the fill, a double border, the title in its top-left corner, the captions and the
// wells (dark boxes where the menu prints).
struct PanelLook {
  // Where the panel stands on the screen. Captions and wells use screen positions too, so they can
  // be compared directly with the places where the menu prints.
  int screenX;
  int screenY;
  int width;
  int height;
  const char* title;
  std::vector<Caption> captions;
  std::vector<std::array<int, 4>> wells;  // screen x, y, width, height
};

SpriteFrameData panelFrame(const PanelLook& s) {
  Painter p(s.width, s.height, kPanelFill);
  p.frameRect(0, 0, s.width, s.height, kPanelBorder, 2);
  p.frameRect(4, 4, s.width - 8, s.height - 8, kPanelBorder);
  // Wells go down before the captions, so a caption that touches a well stays readable.
  // Subtracting the panel's corner turns screen into picture positions: the caption at (200, 102)
  // on the panel at (136, 56) lands at (64, 46).
  for (const auto& w : s.wells) {
    p.fillRect(w[0] - s.screenX, w[1] - s.screenY, w[2], w[3], kWell);
    p.frameRect(w[0] - s.screenX, w[1] - s.screenY, w[2], w[3], kPanelBorder);
  }
  // Unlike the captions, the title is placed relative to the panel, so it stays in the corner
  // wherever the panel stands.
  p.text(s.title, 12, 10, kTitle);
  for (const Caption& c : s.captions) p.text(c.text, c.x - s.screenX, c.y - s.screenY, kCaption);
  return std::move(p).frame();
}

// A button's three looks: normal, lit (hover, and a current choice), pressed.
SpriteFrameData buttonFrame(int w, int h, const std::string& label, int state) {
  const uint8_t fill = state == 0 ? kButtonNormal : state == 1 ? kButtonLit : kButtonPressed;
  Painter p(w, h, fill);
  p.frameRect(0, 0, w, h, state == 2 ? kCaption : kPanelBorder);
  // A pressed button moves its label one pixel right and down, so that it seems to sink in.
  const int shift = state == 2 ? 1 : 0;
  // The lit fill is bright, so its label is dark and without outline; the other two states take
  // light ink.
  p.centredText(label, shift, shift, w, h, state == 1 ? kDarkInk : kLightInk);
  return std::move(p).frame();
}

// Three frames per label.
std::vector<SpriteFrameData> buttonSheet(int w, int h, std::initializer_list<std::string> labels) {
  std::vector<SpriteFrameData> frames;
  for (const std::string& label : labels) {
    // The states of one label stay together: counted from 0, label i in state s is frame 3 * i +
    // s, so "▼ 下" pressed is frame 5.
    for (int state = 0; state < 3; ++state) frames.push_back(buttonFrame(w, h, label, state));
  }
  return frames;
}

constexpr int kRowWidth = 147;
constexpr int kRowHeight = 30;
constexpr int kArrowWidth = 57;
constexpr int kArrowHeight = 20;

// The family of a weapon or armour row, after its name.
const char* familyOf(int id) {
  // Each limit is the last id of its family, so the tests have to stay in rising order: 13 passes
  // the first two and is a "(拳)". Ids above 24 count as armour.
  if (id <= 6) return "(刀)";
  if (id <= 12) return "(暗器)";
  if (id <= 18) return "(拳)";
  if (id <= 24) return "(忍術)";
  return "(防具)";
}

std::vector<SpriteFrameData> itemRows(int firstId, int lastId, bool withFamily) {
  std::vector<SpriteFrameData> frames;
  // Both ends are included, three frames per id: 43 to 63 makes 63 frames and 1 to 42 makes 126,
  // the counts given in menuFiles.
  for (int id = firstId; id <= lastId; ++id) {
    std::string label = kItemData[id].name.utf8();
    if (withFamily) label += familyOf(id);
    for (int state = 0; state < 3; ++state) {
      frames.push_back(buttonFrame(kRowWidth, kRowHeight, label, state));
    }
  }
  return frames;
}

std::vector<SpriteFrameData> arrows() {
  return buttonSheet(kArrowWidth, kArrowHeight, {"▲ 上", "▼ 下"});
}

// What the item and equipment panels share: the list's frame, the description well, the hint
// that the right button or Esc closes the menu.
PanelLook listPanel(const char* title) {
  PanelLook s{167, 42, 306, 330, title, {}, {}};
  // The first well is the list, six rows of 30 pixels high and 10 wider than a row; the second is
  // for the description. Callers append their own wells and captions after these.
  s.wells = {{190, 81, 157, 180}, {198, 298, 262, 70}};
  s.captions = {{356, 266, "右鍵或Esc關閉"}};
  return s;
}

std::vector<SpriteFrameData> statusPanel() {
  PanelLook s{136, 56, 368, 330, "角色狀態", {}, {}};
  s.captions = {
      {200, 102, "等級"},     {185, 129, "生命"},     {267, 129, "/"},    {185, 156, "防禦"},
      {268, 156, "+"},        {176, 184, "總經驗"},   {356, 184, "經驗"}, {396, 166, "所需"},
      {440, 166, "現有"},     {431, 184, "/"},        {286, 246, "攻擊"}, {179, 284, "智力"},
      {391, 284, "力量"},     {286, 322, "速度"},     {179, 246, "刀技"}, {414, 246, "拳技"},
      {179, 322, "忍術"},     {414, 322, "暗器"},     {292, 364, "剩餘點數"},
      {330, 100, "按＋分配點數"}, {330, 124, "右鍵或Esc關閉"},
  };
  // Dark boxes under the values the menu prints (two digits are 16 pixels wide).
  auto well = [](int x, int y, int digits) {
    // Turns the place where a value is printed into a box with a small margin, at 8 pixels per
    // digit. Two digits at (248, 102) give a box at (246, 99), 20 wide and 21 high.
    return std::array<int, 4>{x - 2, y - 3, 8 * digits + 4, 21};
  };
  s.wells = {well(248, 102, 2), well(233, 129, 4), well(276, 129, 4), well(249, 156, 2),
             well(278, 156, 2), well(232, 184, 7), well(396, 184, 4), well(440, 184, 4),
             well(322, 246, 2), well(215, 284, 2), well(450, 284, 2), well(322, 322, 2),
             well(215, 246, 2), well(450, 246, 2), well(215, 322, 2), well(450, 322, 2),
             well(364, 364, 2)};
  return {panelFrame(s)};
}

std::vector<SpriteFrameData> plusButtons() {
  std::vector<SpriteFrameData> frames;
  // Only normal and lit: this sheet has no pressed look, so it has two frames instead of the usual
  // three.
  for (int state = 0; state < 2; ++state) frames.push_back(buttonFrame(19, 19, "+", state));
  return frames;
}

std::vector<SpriteFrameData> itemPanel() {
  PanelLook s = listPanel("物品");
  s.captions.push_back({398, 66, "數量"});
  // Has the same top and height as the list well, so the quantities line up with the rows beside
  // them.
  s.wells.push_back({398, 85, 30, 180});
  return {panelFrame(s)};
}

std::vector<SpriteFrameData> equipPanel() {
  PanelLook s = listPanel("裝備");
  s.captions.push_back({372, 124, "武器"});
  s.captions.push_back({372, 167, "防具"});
  // Each slot's well starts 16 pixels below its caption, just the height of one line of text.
  s.wells.push_back({368, 140, 92, 22});
  s.wells.push_back({368, 183, 92, 22});
  return {panelFrame(s)};
}

std::vector<SpriteFrameData> systemPanel() {
  // Has the same place and size as listPanel but is built on its own, because it needs neither the
  // list nor the description well.
  PanelLook s{167, 42, 306, 330, "系統設定", {}, {}};
  s.captions = {{205, 89, "遊戲速度"}, {205, 132, "音樂"}, {205, 173, "音效"},
                {205, 215, "讀取進度"}, {205, 259, "儲存進度"}};
  s.wells = {{232, 300, 180, 26}};
  return {panelFrame(s)};
}

// The item picture of item number n (id 42 + n), shown while the item is being used.
std::vector<SpriteFrameData> itemPictures() {
  std::vector<SpriteFrameData> frames;
  for (int n = 1; n <= 21; ++n) {
    Painter p(150, 150, kPictureFill);
    p.frameRect(0, 0, 150, 150, kCaption, 3);
    // At scale 2 a full-width character takes 32 pixels, so four of them, 128 pixels, fit inside
    // the border.
    p.centredText(kItemData[42 + n].name.utf8(), 0, 30, 150, 50, kTitle, 2);
    p.centredText("使用！", 0, 90, 150, 30, kCaption);
    frames.push_back(std::move(p).frame());
  }
  return frames;
}

// The remote dice: faces 1-6 with their pips, the ring drawn over a face under the mouse, and
// the panel behind the faces.
std::vector<SpriteFrameData> diceFrames() {
  // Indexed by the face value itself, which is why row 0 is empty. Positions are pip centres on a
  // 72 pixel face with its middle at (36, 36).
  static const int kPips[7][6][2] = {
      {},
      {{36, 36}},
      {{18, 18}, {54, 54}},
      {{18, 18}, {36, 36}, {54, 54}},
      {{18, 18}, {54, 18}, {18, 54}, {54, 54}},
      {{18, 18}, {54, 18}, {36, 36}, {18, 54}, {54, 54}},
      {{18, 16}, {54, 16}, {18, 36}, {54, 36}, {18, 56}, {54, 56}},
  };
  std::vector<SpriteFrameData> frames;
  for (int n = 1; n <= 6; ++n) {
    Painter p(72, 72, kDieFace);
    p.frameRect(0, 0, 72, 72, kPanelBorder, 2);
    for (int i = 0; i < n; ++i) {
      // The single pip of face 1 is larger and red; the other faces use small dark ones.
      p.disc(kPips[n][i][0], kPips[n][i][1], n == 1 ? 9 : 6, n == 1 ? kRedPip : kPip);
    }
    frames.push_back(std::move(p).frame());
  }
  // Filled with the transparent index and framed in yellow, so the face under the ring still shows
  // through.
  Painter ring(72, 72, kClear);
  ring.frameRect(0, 0, 72, 72, kRing, 4);
  frames.push_back(std::move(ring).frame());
  // Frame 8, much larger than the 72 x 72 given for this file in menuFiles, which is the size of
  // the faces and the ring.
  Painter panel(462, 122, kPanelFill);
  panel.frameRect(0, 0, 462, 122, kPanelBorder, 2);
  panel.centredText("遙控骰子：請選擇下一次擲出的點數", 0, 90, 462, 28, kCaption);
  frames.push_back(std::move(panel).frame());
  return frames;
}

struct MenuFile {
  // The path, the number of frames, and the width and height of a frame. Nothing here compares
  // them with what paint returns, so a change to a painter has to be carried over by hand.
  MenuPicture picture;
  std::function<std::vector<SpriteFrameData>()> paint;
};

const std::vector<MenuFile>& menuFiles() {
  // Built on the first call and kept, so the returned reference stays valid. The painters are only
  // stored here; nothing is painted until writeMenuPictures calls them.
  static const std::vector<MenuFile> files = {
      {{"Data\\05-001\\51-001.Zn", 1, 368, 330}, statusPanel},
      {{"Data\\05-001\\51-002.Zn", 2, 19, 19}, plusButtons},
      {{"Data\\05-001\\52-001.Zn", 1, 306, 330}, itemPanel},
      {{"Data\\05-001\\52-002.Zn", 6, kArrowWidth, kArrowHeight}, arrows},
      {{"Data\\05-001\\52-003.Zn", 63, kRowWidth, kRowHeight},
       [] { return itemRows(43, 63, false); }},
      {{"Data\\05-001\\53-001.Zn", 1, 306, 330}, equipPanel},
      {{"Data\\05-001\\53-002.Zn", 6, kArrowWidth, kArrowHeight}, arrows},
      {{"Data\\05-001\\53-003.Zn", 126, kRowWidth, kRowHeight},
       [] { return itemRows(1, 42, true); }},
      {{"Data\\05-001\\54-001.Zn", 1, 306, 330}, systemPanel},
      {{"Data\\05-001\\54-002.Zn", 9, 38, 34}, [] { return buttonSheet(38, 34, {"快", "中", "慢"}); }},
      {{"Data\\05-001\\54-003.Zn", 6, 38, 34}, [] { return buttonSheet(38, 34, {"開", "關"}); }},
      {{"Data\\05-001\\54-004.Zn", 9, 38, 34}, [] { return buttonSheet(38, 34, {"1", "2", "3"}); }},
      {{"Data\\05-001\\54-005.Zn", 6, 112, 37},
       [] { return buttonSheet(112, 37, {"返回遊戲", "離開遊戲"}); }},
      {{"Data\\09-001\\00-01.Zn", 21, 150, 150}, itemPictures},
      {{"Data\\09-001\\01-01.Zn", 8, 72, 72}, diceFrames},
  };
  return files;
}

}  // namespace

const std::vector<MenuPicture>& menuPictures() {
  // The descriptions are copied out once, on the first call, so asking for them does not paint
  // anything.
  static const std::vector<MenuPicture> pictures = [] {
    std::vector<MenuPicture> out;
    for (const MenuFile& f : menuFiles()) out.push_back(f.picture);
    return out;
  }();
  return pictures;
}

// Goes on after a failed file and gathers the errors, one per line; an empty result means that no
// file reported one.
std::string writeMenuPictures(const std::string& root) {
  std::string errors;
  for (const MenuFile& f : menuFiles()) {
    const std::string e = writeSpriteFile(root, f.picture.gamePath, f.paint(), SpriteKind::kRaw);
    if (!e.empty()) errors += e + "\n";
  }
  return errors;
}

}  // namespace datakit
