#include "tools/datakit/BattleKit.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "battle/AttackSequence.h"
#include "battle/BattleScene.h"
#include "battle/FighterAnimationCatalogue.h"
#include "data/ItemData.h"
#include "game/GameIds.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/Placeholder.h"
#include "tools/datakit/SpriteWriter.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

// --- painting: frames drawn from rectangles and text, in a palette of a few shades ---

namespace shade {
// Palette indexes that shadesOf fills and Painter draws with. Index 0 is black and has no name
// here, and the unnamed entries from 7 to 254 repeat the base colour.
enum : uint8_t {
  kFill = 1,
  kDark = 2,
  kInk = 3,
  kOutline = 4,
  kTrack = 5,  // an empty bar's track, the frame behind a portrait
  kLight = 6,
  kTransparent = 255,
};
}  // namespace shade

Rgb scaled(Rgb c, double f) {
  // The clamp matters for factors above 1, where the product could pass 255 and the cast to a byte
  // would no longer hold the value.
  auto ch = [&](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
  return Rgb{ch(c.r), ch(c.g), ch(c.b)};
}

Rgb lighter(Rgb c, double f) {
  // Moves each channel the fraction f of its way to 255, so f must lie in 0 to 1 and no clamp is
  // needed. With f 0.45, 100 becomes 100 + 69.75, stored as 169.
  auto ch = [&](uint8_t v) { return static_cast<uint8_t>(v + (255 - v) * f); };
  return Rgb{ch(c.r), ch(c.g), ch(c.b)};
}

// A colour that neither 16-bit form turns into black (the colour key of every surface copy).
Rgb notBlack(Rgb c) {
  // Only a colour with all three channels below 24 changes: (10, 10, 10) becomes (10, 10, 40),
  // while (0, 30, 0) stays. A blue of 40 is still 5 after the cut to five bits.
  if (c.r < 24 && c.g < 24 && c.b < 24) c.b = 40;
  return c;
}

RgbPalette shadesOf(Rgb base) {
  RgbPalette p{};
  // Brightness by the usual luma weights decides whether the text is dark or pale, with the
  // outline the opposite. (220, 190, 60) gives about 184 and so dark ink; (230, 70, 40) gives
  // about 114 and so pale ink.
  const bool light = 0.299 * base.r + 0.587 * base.g + 0.114 * base.b > 150;
  for (Rgb& c : p) c = notBlack(base);
  p[0] = Rgb{0, 0, 0};
  p[shade::kFill] = notBlack(base);
  p[shade::kDark] = notBlack(scaled(base, 0.55));
  p[shade::kInk] = light ? Rgb{24, 24, 24} : Rgb{250, 250, 250};
  p[shade::kOutline] = light ? Rgb{250, 250, 250} : Rgb{24, 24, 24};
  p[shade::kTrack] = notBlack(scaled(base, 0.25));
  p[shade::kLight] = notBlack(lighter(base, 0.45));
  p[shade::kTransparent] = Rgb{255, 0, 255};
  return p;
}

// The fill colour the placeholder pictures give a name (a file, a character's colour key).
Rgb colourOf(const std::string& key) {
  // Paints a throwaway 4 by 4 placeholder just to read its palette entry 1, so the colour rule
  // stays in one place and the same key gives the same colour throughout the kit.
  return placeholderFrame(key, 1, 1, PlaceholderFrame{4, 4}).palette[1];
}

// Characters 21 and 22 lie between the twenty hues of the others.
std::string fighterColourKey(int character) {
  if (character >= 1 && character <= CharacterId::kLastOnBoard) return characterColourKey(character);
  return "fighter " + std::to_string(character);
}

int textWidth(const std::string& utf8, int scale) {
  // Runs the text drawing from x 0 with a callback that drops the pixels, and uses the returned
  // value as the width.
  return drawUnifontText(utf8, 0, 0, scale, [](int, int) {});
}

// Holds one frame while it is painted. The public drawing calls clip to the frame, so callers may
// pass shapes that stick out; take() moves the frame out and has to be the last call, because the
// size fields would outlive the moved pixel buffer.
class Painter {
 public:
  Painter(int width, int height, const RgbPalette& palette, uint8_t background) {
    f_.width = width;
    f_.height = height;
    f_.palette = palette;
    f_.indexes.assign(static_cast<size_t>(width) * height, background);
  }

  void fill(int x, int y, int w, int h, uint8_t idx) {
    // Both loop limits are clipped before at() is reached, as at() checks nothing. A zero or
    // negative width or height simply paints nothing.
    for (int j = std::max(y, 0); j < std::min(y + h, f_.height); ++j) {
      for (int i = std::max(x, 0); i < std::min(x + w, f_.width); ++i) at(i, j) = idx;
    }
  }

  void box(int x, int y, int w, int h, uint8_t inside, uint8_t edge) {
    // The whole area is painted in the edge shade first and the inside laid over it, which leaves
    // a one-pixel border. A box two pixels wide or less, as the fighter's arm might be, would show
    // only the edge.
    fill(x, y, w, h, edge);
    fill(x + 1, y + 1, w - 2, h - 2, inside);
  }

  void disc(int cx, int cy, int rx, int ry, uint8_t idx) {
    for (int j = -ry; j <= ry; ++j) {
      for (int i = -rx; i <= rx; ++i) {
        // The ellipse equation multiplied out to stay in integers. With both radii 16, the point
        // (16, 0) gives 65536 on each side and is still painted, so the disc spans 33 pixels.
        if (i * i * ry * ry + j * j * rx * rx <= rx * rx * ry * ry) put(cx + i, cy + j, idx);
      }
    }
  }

  // Text with a one-pixel outline, its top-left corner at (x, y).
  void text(const std::string& utf8, int x, int y, int scale = 1) {
    // The ink pixels are collected first because the outline must be complete before any ink goes
    // down. Drawn pixel by pixel, the outline of one pixel would cover the ink of its neighbour.
    std::vector<std::pair<int, int>> ink;
    drawUnifontText(utf8, x, y, scale, [&](int px, int py) { ink.emplace_back(px, py); });
    for (const auto& [px, py] : ink) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) put(px + dx, py + dy, shade::kOutline);
      }
    }
    for (const auto& [px, py] : ink) put(px, py, shade::kInk);
  }

  // Text centred on x = cx.
  void centred(const std::string& utf8, int cx, int y, int scale = 1) {
    text(utf8, cx - textWidth(utf8, scale) / 2, y, scale);
  }

  // Moves the frame out without a copy; the Painter must not be drawn on afterwards.
  SpriteFrameData take() { return std::move(f_); }

 private:
  uint8_t& at(int x, int y) { return f_.indexes[static_cast<size_t>(y) * f_.width + x]; }
  void put(int x, int y, uint8_t idx) {
    if (x >= 0 && y >= 0 && x < f_.width && y < f_.height) at(x, y) = idx;
  }
  SpriteFrameData f_;
};

std::string twoDigits(int n) {
  char s[8];
  std::snprintf(s, sizeof s, "%02d", n);
  return s;
}

// --- the writing of a table of painted files ---

struct BattleFile {
  std::string path;
  std::vector<SpriteFrameData> frames;
};

// Writes the files for one run and remembers what went wrong. In a tiny kit it keeps the number of
// frames and cuts only their size, so callers hand over the same lists in both modes.
class Writer {
 public:
  Writer(const std::string& root, bool tiny) : root_(root), tiny_(tiny) {}
  bool tiny() const { return tiny_; }

  void write(const std::string& path, std::vector<SpriteFrameData> frames) {
    const SpriteKind kind = defaultKindOf(path);
    if (tiny_) {
      for (SpriteFrameData& f : frames) f = shrunk(f);
    }
    // An empty string means the file was written. An error text is added as a line of its own, and
    // the caller goes on to the next file.
    const std::string e = writeSpriteFile(root_, path, frames, kind);
    if (!e.empty()) errors_ += e + "\n";
  }
  const std::string& errors() const { return errors_; }

 private:
  // A tiny frame keeps a corner of the picture and its palette (and alpha).
  static SpriteFrameData shrunk(const SpriteFrameData& f) {
    SpriteFrameData t;
    t.width = std::min(f.width, 4);
    t.height = std::min(f.height, 4);
    t.palette = f.palette;
    for (int y = 0; y < t.height; ++y) {
      for (int x = 0; x < t.width; ++x) {
        // The source index uses the full frame's width, not the cut one; with t.width the rows
        // after the first would be read from the wrong place.
        const size_t from = static_cast<size_t>(y) * f.width + x;
        t.indexes.push_back(f.indexes[from]);
        // A frame without alpha stays without it, so the cut frame has either no alpha at all or
        // one value per pixel.
        if (!f.alpha.empty()) t.alpha.push_back(f.alpha[from]);
      }
    }
    return t;
  }

  std::string root_;
  bool tiny_;
  std::string errors_;
};

// --- the arenas, panels, buttons, lists and portraits of "Data\02-001\" ---

const char* const kViewNames[3] = {"1/3 靜止畫面", "2/3 衝刺畫面", "3/3 出招畫面"};

void writeArenas(Writer& w) {
  // Ten files of three frames each, from F01-01.Zn to F10-01.Zn, the frames in the order of
  // kViewNames.
  for (int n = 1; n <= 10; ++n) {
    const std::string name = "F" + twoDigits(n);
    const std::string path = "Data\\02-001\\" + name + "-01.Zn";
    std::vector<SpriteFrameData> frames;
    // Tiny kits keep the frame counts and cut the pictures: paint them small too.
    const int width = w.tiny() ? 8 : 640;
    const int height = w.tiny() ? 8 : 480;
    for (int view = 0; view < 3; ++view) {
      // The still view, a brighter run-up view and a warmer strike view of one arena.
      Rgb sky = colourOf("arena " + name);
      // The sky is looked up afresh for each view, so the run-up and strike tints both start from
      // the still view's colour and do not add up.
      if (view == 1) sky = lighter(sky, 0.3);
      if (view == 2) sky = Rgb{static_cast<uint8_t>(std::min(255, sky.r + 70)), sky.g,
                               static_cast<uint8_t>(sky.b * 0.6)};
      RgbPalette palette = shadesOf(sky);
      Painter p(width, height, palette, shade::kFill);
      // The floor starts at 9/20 of the height, row 216 of 480 or row 3 of 8. Passing the full
      // height as the size is fine because fill clips at the bottom edge.
      p.fill(0, height * 9 / 20, width, height, shade::kDark);  // the floor
      p.fill(0, height * 9 / 20, width, 2, shade::kLight);      // the horizon
      if (!w.tiny()) {
        p.centred("場地 " + std::to_string(n), 320, 168, 3);
        p.centred(kViewNames[view], 320, 222, 2);
      }
      frames.push_back(p.take());
    }
    w.write(path, std::move(frames));
  }
}

// A status panel: the fill, tracks behind the bars, the portrait and the name plate, and the
// bars' captions. Positions are the panel's own.
SpriteFrameData statusPanel(int width, int height, int portraitX, int portraitY, int plateX,
                            int plateY, int barX, int angerY, int hpY, const std::string& title) {
  // The tracks are drawn a little larger than what lies on them: 100 by 74 leaves two pixels
  // around a 96 by 70 portrait, and 90 by 22 leaves one around an 88 by 20 name plate. Changing
  // the size of portrait() or the plates in 004.Zn means changing these numbers too.
  Painter p(width, height, shadesOf(Rgb{70, 90, 130}), shade::kFill);
  p.box(0, 0, width, height, shade::kFill, shade::kDark);
  p.fill(portraitX - 2, portraitY - 2, 100, 74, shade::kTrack);
  p.fill(plateX - 1, plateY - 1, 90, 22, shade::kTrack);
  p.fill(barX - 1, angerY - 1, 102, 16, shade::kTrack);
  p.fill(barX - 1, hpY - 1, 102, 16, shade::kTrack);
  p.text("怒氣", barX - 34, angerY - 1);
  p.text("體力", barX - 34, hpY - 1);
  p.text(title, 4, height - 18);
  return p.take();
}

SpriteFrameData commandPanel(const std::string& title, int titleY) {
  Painter p(238, 97, shadesOf(Rgb{90, 80, 60}), shade::kFill);
  p.box(0, 0, 238, 97, shade::kFill, shade::kDark);
  p.text(title, 4, titleY);
  return p.take();
}

// Three frames (normal, hover, pressed) of a button with a text.
void buttonFrames(std::vector<SpriteFrameData>& frames, int width, int height, Rgb base,
                  const std::string& text, int scale = 1) {
  // Appends to the list instead of replacing it, so several buttons can share a file. Counted from
  // 0, button k has its normal frame at 3k, hover at 3k + 1 and pressed at 3k + 2.
  for (int state = 0; state < 3; ++state) {
    const Rgb c = state == 1 ? lighter(base, 0.35) : state == 2 ? scaled(base, 0.6) : base;
    Painter p(width, height, shadesOf(c), shade::kFill);
    p.box(0, 0, width, height, shade::kFill, shade::kDark);
    // The pressed caption moves one pixel right and down, so the state shows in its position as
    // well as in the darker fill.
    const int shift = state == 2 ? 1 : 0;
    p.centred(text, width / 2 + shift, (height - 16 * scale) / 2 + shift, scale);
    frames.push_back(p.take());
  }
}

SpriteFrameData single(int width, int height, Rgb base, const std::string& text, int scale = 1) {
  Painter p(width, height, shadesOf(base), shade::kFill);
  p.box(0, 0, width, height, shade::kFill, shade::kDark);
  if (!text.empty()) p.centred(text, width / 2, (height - 16 * scale) / 2, scale);
  return p.take();
}

// Indexed by j / 6 when the 24 move buttons are named, so the order here is the order of the
// groups in 015.Zn.
const char* const kKindNames[4] = {"劍術", "拳術", "暗器", "忍術"};

void writePanelsAndLists(Writer& w) {
  w.write("Data\\02-001\\001.Zn",
          {statusPanel(279, 117, 32, 12, 34, 86, 167, 60, 92, "右方")});
  w.write("Data\\02-001\\002.Zn", {commandPanel("右方指令", 3)});
  std::vector<SpriteFrameData> buttons;
  // The order of the names fixes the frame order in 003.Zn: four buttons of three states, twelve
  // frames.
  for (const char* name : {"略過", "物品", "絕招", "攻擊"}) {
    buttonFrames(buttons, 49, 70, Rgb{150, 120, 60}, name);
  }
  w.write("Data\\02-001\\003.Zn", std::move(buttons));
  std::vector<SpriteFrameData> plates;
  // One plate per character, so character c's plate is at position c - 1. It has the same colour
  // as the character's portrait and animation figure, since they share fighterColourKey.
  for (int c = 1; c <= 22; ++c) plates.push_back(single(88, 20, colourOf(fighterColourKey(c)),
                                                        characterFullName(c)));
  w.write("Data\\02-001\\004.Zn", std::move(plates));
  {
    // The bar strip: bright, with a highlight along its top.
    Painter p(104, 14, shadesOf(Rgb{230, 70, 40}), shade::kFill);
    p.fill(0, 0, 104, 3, shade::kLight);
    p.fill(0, 11, 104, 3, shade::kDark);
    w.write("Data\\02-001\\005.Zn", {p.take()});
  }
  w.write("Data\\02-001\\006.Zn", {single(24, 24, Rgb{220, 190, 60}, "◆")});
  w.write("Data\\02-001\\007.Zn",
          {statusPanel(280, 110, 174, 30, 182, 8, 37, 40, 72, "左方")});
  w.write("Data\\02-001\\008.Zn", {commandPanel("左方指令", 77)});
  {
    Painter p(200, 260, shadesOf(Rgb{60, 70, 90}), shade::kFill);
    p.box(0, 0, 200, 260, shade::kFill, shade::kDark);
    for (int row = 0; row < 6; ++row) {
      constexpr int kRowY[6] = {130, 159, 190, 219, 248, 277};
      // Taking off 66 turns a row's value into a position inside the panel: 130 becomes 64 and 277
      // becomes 211, so the last track ends at 234 of the 260 rows. The rows are not evenly
      // spaced, which is why they are listed.
      p.fill(54, kRowY[row] - 66, 129, 23, shade::kTrack);
    }
    w.write("Data\\02-001\\011.Zn", {p.take()});
  }
  w.write("Data\\02-001\\012.Zn",
          {single(120, 30, Rgb{120, 100, 70}, ""), single(120, 30, Rgb{120, 100, 70}, "絕招"),
           single(120, 30, Rgb{120, 100, 70}, "物品")});
  std::vector<SpriteFrameData> arrows;
  // Two arrows of three states each, six frames in all; they carry no caption and differ only in
  // tint.
  buttonFrames(arrows, 23, 13, Rgb{140, 140, 160}, "");
  buttonFrames(arrows, 23, 13, Rgb{140, 160, 140}, "");
  w.write("Data\\02-001\\013.Zn", std::move(arrows));
  w.write("Data\\02-001\\014.Zn", {single(16, 16, Rgb{100, 100, 100}, "")});
  std::vector<SpriteFrameData> moves;
  // Six levels for each of four kinds, three states each, 72 frames. For j = 13 the kind is 13 / 6
  // = 2 and the level 13 % 6 + 1 = 2, with the button's frames starting at 39.
  for (int j = 0; j < 24; ++j) {
    buttonFrames(moves, 129, 23, Rgb{80, 110, 150},
                 std::string(kKindNames[j / 6]) + " " + std::to_string(j % 6 + 1));
  }
  w.write("Data\\02-001\\015.Zn", std::move(moves));
  std::vector<SpriteFrameData> items;
  // Item id has its button frames from (id - 52) * 3 in 016.Zn and its picture at id - 52 in
  // 017.Zn. Both loops must cover the same ids in the same order, or the two files stop matching.
  for (int id = 52; id <= 63; ++id) buttonFrames(items, 129, 23, Rgb{110, 130, 80}, kItemData[id].name.utf8());
  w.write("Data\\02-001\\016.Zn", std::move(items));
  std::vector<SpriteFrameData> pictures;
  for (int id = 52; id <= 63; ++id) {
    pictures.push_back(single(150, 150, colourOf(std::string("item ") + std::to_string(id)),
                              kItemData[id].name.utf8(), 2));
  }
  w.write("Data\\02-001\\017.Zn", std::move(pictures));
}

SpriteFrameData portrait(int character) {
  // The box covers the whole frame, so no transparent background remains. The doubled number takes
  // rows 8 to 39 and the name starts at row 46.
  Painter p(96, 70, shadesOf(colourOf(fighterColourKey(character))), shade::kTransparent);
  p.box(0, 0, 96, 70, shade::kFill, shade::kDark);
  p.centred(twoDigits(character), 48, 8, 2);
  p.centred(characterFullName(character), 48, 46);
  return p.take();
}

// --- the fighters' animations and the effects ---

// Where a file's figure stands inside its frame: the frame is drawn at a fixed place, so the
// padding puts the figure where the fighter stands on screen.
enum class Layout {
  kLeftHome,     // drawn at (0, 0) (the left run-up and melee strike move it)
  kLeftStruck,   // struck in melee, drawn at (55, 150)
  kRightHome,    // drawn at (407, 227) (the first run-up picture moves it)
  kRightDash,    // the second run-up picture, drawn along y 147
  kRightStrike,  // a melee strike beside the left fighter, drawn at (0, 0)
};

struct Offset {
  int x;
  int y;
};
Offset figureOffset(Layout layout) {
  // Adding the place where a frame is drawn gives the figure's place on screen. The left figure
  // stands at (70, 118) at home and at (55 + 15, 150 + 0) = (70, 150) when struck; the right one
  // stands at (407 + 43, 227 + 2) = (450, 229). A right melee strike puts it at (200, 150), level
  // with the struck left figure and 20 pixels clear of its 110-pixel width.
  switch (layout) {
    case Layout::kLeftHome:
      return {70, 118};
    case Layout::kLeftStruck:
      return {15, 0};
    case Layout::kRightHome:
      return {43, 2};
    case Layout::kRightDash:
      return {121, 3};
    case Layout::kRightStrike:
      return {200, 150};
  }
  return {0, 0};
}
// The size must hold the whole figure: the body spans x 18 to 92 and the arm reaches at most 18
// further to either side, while the body box ends at 34 + 98 = 132.
constexpr int kFigureWidth = 110;
constexpr int kFigureHeight = 132;

// What is needed to paint one body file. The action sets the frame count and whether the arm
// reaches out, and the layout sets the padding around the figure.
struct FighterFile {
  bool right = false;
  int fighter = 0;
  int action = 0;
  Layout layout = Layout::kLeftHome;
  std::string note;
};

// The kind counts the strike styles from 1 to 4 and the level runs from 1 to 6; the side decides
// which defender the effect covers.
struct EffectFile {
  bool right = false;
  int kind = 0;
  int level = 0;
};

const char* actionNote(int action) {
  // Ninjutsu has no case of its own and falls to the default, as would any action not listed here.
  switch (action) {
    case FighterAction::kDodge:
      return "閃避";
    case FighterAction::kHit:
      return "受擊";
    case FighterAction::kLoseOnPoints:
      return "判負";
    case FighterAction::kKnockedOut:
      return "擊倒";
    case FighterAction::kGuard:
      return "防禦";
    case FighterAction::kStance:
      return "架勢";
    case FighterAction::kRunUp:
      return "衝刺";
    case FighterAction::kStrikeSword:
      return "刀技";
    case FighterAction::kStrikeFist:
      return "拳技";
    case FighterAction::kStrikeHiddenWeapon:
      return "暗器";
    default:
      return "忍術";
  }
}

// Every file of the given fighters, by path (first use decides a shared file's layout).
struct Catalogue {
  std::map<std::string, FighterFile> bodies;
  std::map<std::string, EffectFile> effects;
};

std::vector<int> orAll(const std::vector<int>& chosen, int last) {
  // An empty choice means everyone from 1 to last, not nobody. A given list is used as it stands,
  // without a range check or removal of duplicates.
  if (!chosen.empty()) return chosen;
  std::vector<int> all;
  for (int c = 1; c <= last; ++c) all.push_back(c);
  return all;
}

Catalogue catalogueOf(const BattleKitOptions& options) {
  Catalogue cat;
  auto body = [&](const std::string& path, FighterFile f) {
    // An empty path means the combination has no such file. emplace leaves an existing entry
    // alone, so loops over kinds or levels that do not affect a path add nothing after the first
    // pass, and a shared file keeps the first level's note.
    if (!path.empty()) cat.bodies.emplace(path, std::move(f));
  };
  auto effect = [&](const std::string& path, bool right, int action, int level) {
    // Taking 7 off the action gives the kind, which writeEffectFile uses less 1 as an index into
    // four names. That holds only for actions 8 to 11: action 10 gives kind 3 and name index 2.
    if (!path.empty()) cat.effects.emplace(path, EffectFile{right, action - 7, level});
  };
  for (int f : orAll(options.rightFighters, FighterAnimationCatalogue::kLastRightFighter)) {
    for (int a = FighterAction::kDodge; a <= FighterAction::kLast; ++a) {
      for (int kind = 1; kind <= 4; ++kind) {
        for (int level = 1; level <= 6; ++level) {
          const FighterAnimationFiles files = FighterAnimationCatalogue::rightAction(f, a, kind, level);
          const bool meleeStrike = a == FighterAction::kStrikeSword || a == FighterAction::kStrikeFist;
          std::string note = actionNote(a);
          if (meleeStrike) note += " 第" + std::to_string(level) + "式";
          // The right fighter's second run-up file is another body picture with its own padding,
          // so it must go into bodies; the continue keeps it from being entered as an effect
          // below.
          if (a == FighterAction::kRunUp) {
            body(files.body, {true, f, a, Layout::kRightHome, "衝刺"});
            body(files.second, {true, f, a, Layout::kRightDash, "衝刺中"});
            continue;
          }
          body(files.body, {true, f, a, meleeStrike ? Layout::kRightStrike : Layout::kRightHome, note});
          effect(files.second, true, a, level);
        }
      }
    }
  }
  for (int f : orAll(options.leftFighters, FighterAnimationCatalogue::kLastLeftFighter)) {
    for (int a = FighterAction::kDodge; a <= FighterAction::kLast; ++a) {
      for (int variant = 1; variant <= 2; ++variant) {
        for (int kind = 1; kind <= 4; ++kind) {
          for (int level = 1; level <= 6; ++level) {
            const FighterAnimationFiles files =
                FighterAnimationCatalogue::leftAction(f, a, variant, kind, level);
            const bool reaction = a == FighterAction::kDodge || a == FighterAction::kHit ||
                                  a == FighterAction::kGuard;
            // Only a dodge, hit or guard against a melee strike uses the struck padding. The same
            // reactions in the other variant keep the home position.
            const bool struck = reaction && variant == ReactionVariant::kAgainstMelee;
            std::string note = actionNote(a);
            if (a == FighterAction::kStrikeSword || a == FighterAction::kStrikeFist) {
              note += " 第" + std::to_string(level) + "式";
            }
            body(files.body, {false, f, a, struck ? Layout::kLeftStruck : Layout::kLeftHome, note});
            effect(files.second, false, a, level);
          }
        }
      }
    }
  }
  return cat;
}

// A tiny kit's frames: a few pixels of one colour, the counts the game relies on.
std::vector<SpriteFrameData> tinyFrames(int count, const RgbPalette& palette, bool alpha) {
  SpriteFrameData f;
  f.width = f.height = 4;
  f.palette = palette;
  // Sixteen is the 4 by 4 frame size, and the alpha needs the same count. These frames already fit
  // the Writer's limit, so its cut leaves them as they are.
  f.indexes.assign(16, shade::kFill);
  if (alpha) f.alpha.assign(16, 200);
  return std::vector<SpriteFrameData>(static_cast<size_t>(count), f);
}

// A fighter: a head, a body with the fighter's name, the action and the frame, and an arm
// toward the opponent that reaches out as a strike goes on.
SpriteFrameData fighterFrame(const FighterFile& file, int frameNumber, int frameCount,
                             const RgbPalette& palette) {
  const Offset at = figureOffset(file.layout);
  Painter p(at.x + kFigureWidth, at.y + kFigureHeight, palette, shade::kTransparent);
  const int x = at.x;
  const int y = at.y;
  p.disc(x + 55, y + 17, 16, 16, shade::kDark);
  p.disc(x + 55, y + 17, 14, 14, shade::kFill);
  p.box(x + 18, y + 34, 74, 98, shade::kFill, shade::kDark);
  // Relies on the strike actions coming last in the numbering; a non-strike action numbered above
  // kStrikeSword would get a moving arm.
  const bool strike = file.action >= FighterAction::kStrikeSword;
  // The arm grows from near 4 to exactly 18 on the last frame, which just fills the margin beside
  // the body. Multiplying before dividing keeps the steps: frame 5 of 10 gives 4 + 70 / 10 = 11,
  // whereas 5 / 10 first would give 0.
  const int reach = strike ? 4 + 14 * frameNumber / frameCount : 4;
  // The left fighter faces right, the right fighter left.
  p.box(file.right ? x + 18 - reach : x + 92, y + 52, reach, 10, shade::kLight, shade::kDark);
  p.centred(twoDigits(file.fighter), x + 55, y + 9);
  p.centred(characterFullName(file.fighter), x + 55, y + 38);
  p.centred(file.note, x + 55, y + 58);
  p.centred(std::to_string(frameNumber) + "/" + std::to_string(frameCount), x + 55, y + 78);
  // A progress bar, 62 pixels wide on the last frame, that makes the frame order visible while the
  // animation plays.
  p.fill(x + 24, y + 118, 62 * frameNumber / frameCount, 6, shade::kLight);
  return p.take();
}

void writeFighterFile(Writer& w, const std::string& path, const FighterFile& file) {
  // The count comes from the same function for full and tiny kits, so the animation length does
  // not depend on the picture size.
  const int count = kitBodyFrames(file.action);
  // One colour per fighter, whatever the action and frame.
  const RgbPalette palette = shadesOf(colourOf(fighterColourKey(file.fighter)));
  if (w.tiny()) {
    w.write(path, tinyFrames(count, palette, false));
    return;
  }
  std::vector<SpriteFrameData> frames;
  for (int n = 1; n <= count; ++n) frames.push_back(fighterFrame(file, n, count, palette));
  w.write(path, std::move(frames));
}

const char* const kEffectNames[4] = {"刀技", "拳技", "暗器", "忍術"};

// An effect: a blended blob over the defender that swells and fades, drawn doubled. The
// transparent rest is index 0 with opacity 0 (the doubled blitter skips runs of 0).
void writeEffectFile(Writer& w, const std::string& path, const EffectFile& e) {
  if (w.tiny()) {
    w.write(path, tinyFrames(kKitEffectFrames, shadesOf(colourOf(path)), true));
    return;
  }
  // Where the blob must lie on screen, and where the game draws the frame.
  const Offset origin = e.right ? Offset{0, 0}
                                : Offset{leftEffectLayer(e.kind, e.level).x,
                                         leftEffectLayer(e.kind, e.level).y};
  // Screen positions that put the doubled blob around the defender. A right attack covers x 50 to
  // 210 and y 110 to 290, around the left figure; a left attack covers x 430 to 590 and y 210 to
  // 370, around the right figure at (450, 229).
  const int targetX = e.right ? 50 : 430;
  const int targetY = e.right ? 110 : 210;
  const int blobW = 80;
  const int blobH = e.right ? 90 : 80;
  // Halved because each frame pixel covers two screen pixels. A right effect gets left 25 and top
  // 55, so its frame is 105 by 145. The layer's origin must not lie right of or below the target,
  // since a negative offset would spoil the frame size and the copy indexes.
  const int left = (targetX - origin.x) / 2;
  const int top = (targetY - origin.y) / 2;
  // The style's strike and how strong it is.
  PlaceholderStyle style = PlaceholderStyle().ellipse().outside(0).as(SpriteKind::kRle);
  style.label = std::string(kEffectNames[e.kind - 1]) + "招式";
  style.notes.assign(kKitEffectFrames, "第 " + std::to_string(e.level) + " 式");
  std::vector<SpriteFrameData> frames;
  for (int n = 1; n <= kKitEffectFrames; ++n) {
    // Fades by 8 per frame, from 222 on the first. The value stays above 0 only up to frame 28,
    // which bounds kKitEffectFrames.
    const int opacity = 230 - 8 * n;
    const SpriteFrameData blob = placeholderFrame(
        path, n, kKitEffectFrames, PlaceholderFrame{blobW, blobH, 0, 0, opacity}, style);
    SpriteFrameData frame;
    frame.width = left + blobW;
    frame.height = top + blobH;
    frame.palette = blob.palette;
    frame.indexes.assign(static_cast<size_t>(frame.width) * frame.height, 0);
    frame.alpha.assign(frame.indexes.size(), 0);
    for (int y = 0; y < blobH; ++y) {
      for (int x = 0; x < blobW; ++x) {
        const size_t from = static_cast<size_t>(y) * blobW + x;
        // Shifts the blob by the padding, in rows of the wider frame. For a right effect, blob
        // pixel (0, 0) lands at 55 * 105 + 25 = 5800.
        const size_t to = static_cast<size_t>(y + top) * frame.width + x + left;
        frame.indexes[to] = blob.indexes[from];
        frame.alpha[to] = blob.alpha[from];
      }
    }
    frames.push_back(std::move(frame));
  }
  w.write(path, std::move(frames));
}

}  // namespace

int kitBodyFrames(int action) {
  // Dodge, hit and guard have no case and share the reaction count, as does any unknown action, so
  // the result is never left unset.
  switch (action) {
    case FighterAction::kStance:
      return kKitStanceFrames;
    case FighterAction::kLoseOnPoints:
      return kKitLoseOnPointsFrames;
    case FighterAction::kKnockedOut:
      return kKitKnockedOutFrames;
    case FighterAction::kRunUp:
      return kKitRunUpFrames;
    case FighterAction::kStrikeSword:
    case FighterAction::kStrikeFist:
      return kKitMeleeStrikeFrames;
    case FighterAction::kStrikeHiddenWeapon:
    case FighterAction::kStrikeNinjutsu:
      return kKitRangedStrikeFrames;
    default:
      return kKitReactionFrames;
  }
}

std::vector<std::string> battleAnimationPaths(const BattleKitOptions& options) {
  // Lists animation files only, without arenas, panels or portraits. The maps are sorted by path,
  // so the order is stable: bodies first, then effects.
  const Catalogue cat = catalogueOf(options);
  std::vector<std::string> paths;
  for (const auto& [path, file] : cat.bodies) paths.push_back(path);
  for (const auto& [path, file] : cat.effects) paths.push_back(path);
  return paths;
}

std::string writeBattlePictures(const std::string& root, const BattleKitOptions& options) {
  // Arenas, panels and lists are written whatever fighters are chosen; the choice limits only
  // portraits and animations. All steps share this Writer, so the returned text holds the errors
  // of the whole run.
  Writer w(root, options.tiny);
  writeArenas(w);
  writePanelsAndLists(w);
  for (int f : orAll(options.rightFighters, FighterAnimationCatalogue::kLastRightFighter)) {
    w.write(FighterAnimationCatalogue::rightPortraitFile(f), {portrait(f)});
  }
  for (int f : orAll(options.leftFighters, FighterAnimationCatalogue::kLastLeftFighter)) {
    w.write(FighterAnimationCatalogue::leftPortraitFile(f), {portrait(f)});
  }
  const Catalogue cat = catalogueOf(options);
  for (const auto& [path, file] : cat.bodies) writeFighterFile(w, path, file);
  for (const auto& [path, effect] : cat.effects) writeEffectFile(w, path, effect);
  return w.errors();
}

bool writeBattleKit(const std::string& root, const BattleKitOptions& options) {
  const std::string errors = writeBattlePictures(root, options);
  // The text goes through "%s" because it may contain paths, and a percent sign in one must not be
  // read as a format.
  if (!errors.empty()) std::fprintf(stderr, "%s", errors.c_str());
  return errors.empty();
}

}  // namespace datakit
