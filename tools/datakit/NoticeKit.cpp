#include "tools/datakit/NoticeKit.h"

#include <algorithm>
#include <cstdio>

#include "data/SpeakerNames.h"
#include "game/BoardNotice.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/Placeholder.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

constexpr uint8_t kClear = 255;  // the keyed index of raw frames

// A frame painted index by index.
class Painter {
 public:
  Painter(int w, int h, uint8_t background) {
    frame_.width = w;
    frame_.height = h;
    frame_.indexes.assign(static_cast<size_t>(w) * h, background);
    frame_.palette[kClear] = Rgb{255, 0, 255};
  }
  void colour(uint8_t index, Rgb c) { frame_.palette[index] = c; }
  void set(int x, int y, uint8_t index) {
    if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return;
    frame_.indexes[static_cast<size_t>(y) * frame_.width + x] = index;
  }
  // A filled rectangle, corners inclusive.
  void fill(int x0, int y0, int x1, int y1, uint8_t index) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) set(x, y, index);
    }
  }
  // A rectangle's outline, `thickness` pixels wide inside the corners given.
  void outline(int x0, int y0, int x1, int y1, int thickness, uint8_t index) {
    for (int t = 0; t < thickness; ++t) {
      for (int x = x0 + t; x <= x1 - t; ++x) {
        set(x, y0 + t, index);
        set(x, y1 - t, index);
      }
      for (int y = y0 + t; y <= y1 - t; ++y) {
        set(x0 + t, y, index);
        set(x1 - t, y, index);
      }
    }
  }
  // Text at scale 1; returns its width.
  int text(const std::string& utf8, int x, int y, uint8_t index) {
    return drawUnifontText(utf8, x, y, 1, [&](int px, int py) { set(px, py, index); });
  }
  static int textWidth(const std::string& utf8) {
    return drawUnifontText(utf8, 0, 0, 1, [](int, int) {});
  }
  SpriteFrameData take() { return std::move(frame_); }

 private:
  SpriteFrameData frame_;
};

std::string errorLine(const std::string& error) { return error.empty() ? "" : error + "\n"; }

std::string writePortrait(const std::string& root, int character) {
  const std::string path = noticePortraitPath(character);
  // Who it is, and which of its expressions.
  PlaceholderStyle style = PlaceholderStyle().labelled(characterFullName(character));
  for (int pose = 1; pose <= kPortraitFrames; ++pose) {
    style.notes.push_back("表情 " + std::to_string(pose));
  }
  const std::string colourKey = characterColourKey(character);
  const PlaceholderFrame size{kPortraitWidth, kPortraitHeight};
  // Every pose in the character's board colour: the palette of the first frame.
  const RgbPalette palette = placeholderFrame(colourKey, 1, kPortraitFrames, size, style).palette;
  std::vector<SpriteFrameData> frames;
  for (int pose = 1; pose <= kPortraitFrames; ++pose) {
    SpriteFrameData frame = placeholderFrame(colourKey, pose, kPortraitFrames, size, style);
    frame.palette = palette;
    frames.push_back(std::move(frame));
  }
  return errorLine(writeSpriteFile(root, path, frames, SpriteKind::kRaw));
}

// A dark panel with a light double edge, white text reads on it; a small mark in the top-right
// corner, clear of the portraits, the rows and the continue icon, says at which end the speaker
// stands.
SpriteFrameData textBoxFrame(const std::string& label) {
  constexpr uint8_t kFill = 1, kEdge = 2, kInnerEdge = 3, kInk = 4;
  Painter p(kTextBoxWidth, kTextBoxHeight, kFill);
  p.colour(kFill, Rgb{28, 36, 84});
  p.colour(kEdge, Rgb{176, 186, 232});
  p.colour(kInnerEdge, Rgb{12, 16, 44});
  p.colour(kInk, Rgb{150, 160, 214});
  p.outline(0, 0, kTextBoxWidth - 1, kTextBoxHeight - 1, 3, kEdge);
  p.outline(3, 3, kTextBoxWidth - 4, kTextBoxHeight - 4, 1, kInnerEdge);
  p.text(label, kTextBoxWidth - 10 - Painter::textWidth(label), 6, kInk);
  return p.take();
}

// The continue icon: a pointer that bobs down and up over the four frames.
SpriteFrameData continueIconFrame(int frame) {
  constexpr int kSize = 20;
  constexpr uint8_t kFill = 1, kEdge = 2;
  constexpr int kDrop[kContinueIconFrames] = {0, 2, 4, 2};
  Painter p(kSize, kSize, kClear);
  p.colour(kFill, Rgb{250, 236, 160});
  p.colour(kEdge, Rgb{70, 44, 16});
  const int top = 2 + kDrop[frame - 1];
  for (int row = 0; row < 12; ++row) {
    const int half = 8 - (row * 8) / 12;
    for (int x = 10 - half; x <= 9 + half; ++x) {
      const bool edge = row == 0 || x == 10 - half || x == 9 + half;
      p.set(x, top + row, edge ? kEdge : kFill);
    }
  }
  return p.take();
}

// A place event's button: a framed key with its character, lighter under the mouse, darker
// and pushed one pixel down while pressed.
SpriteFrameData buttonFrame(const std::string& glyph, int state) {
  constexpr uint8_t kFill = 1, kEdge = 2, kInk = 3;
  const Rgb fills[3] = {{206, 192, 150}, {244, 230, 180}, {150, 136, 100}};
  Painter p(kButtonSize, kButtonSize, kFill);
  p.colour(kFill, fills[state]);
  p.colour(kEdge, Rgb{84, 60, 30});
  p.colour(kInk, Rgb{40, 24, 8});
  p.outline(0, 0, kButtonSize - 1, kButtonSize - 1, 2, kEdge);
  const int push = state == 2 ? 1 : 0;
  p.text(glyph, (kButtonSize - Painter::textWidth(glyph)) / 2 + push, 5 + push, kInk);
  return p.take();
}

// Frame k (1-28) of the scroll: two rollers moving apart from the middle of the screen with the
// paper between them. Open, the paper covers the rules window (212-441 x 116-395) and the
// term-start notice's lines (from x 210, y 137 to 332).
SpriteFrameData scrollFrame(int k) {
  constexpr uint8_t kPaper = 1, kPaperEdge = 2, kRoller = 3, kRollerLight = 4, kInk = 5;
  constexpr int kCentre = 320;
  constexpr int kOpenHalfWidth = 148;
  constexpr int kClosedHalfWidth = 6;
  constexpr int kPaperTop = 96, kPaperBottom = 420;
  constexpr int kRollerWidth = 14, kRollerTop = 86, kRollerBottom = 430;
  Painter p(640, 480, kClear);
  p.colour(kPaper, Rgb{236, 222, 182});
  p.colour(kPaperEdge, Rgb{170, 130, 80});
  p.colour(kRoller, Rgb{110, 64, 28});
  p.colour(kRollerLight, Rgb{172, 112, 60});
  p.colour(kInk, Rgb{110, 80, 40});
  const int half =
      kClosedHalfWidth + (kOpenHalfWidth - kClosedHalfWidth) * (k - 1) / (kScrollFrames - 1);
  const int left = kCentre - half, right = kCentre + half - 1;
  p.fill(left, kPaperTop, right, kPaperBottom, kPaper);
  p.outline(left, kPaperTop, right, kPaperBottom, 2, kPaperEdge);
  for (int side = 0; side < 2; ++side) {
    const int x0 = side == 0 ? left - kRollerWidth : right + 1;
    p.fill(x0, kRollerTop, x0 + kRollerWidth - 1, kRollerBottom, kRoller);
    p.fill(x0 + 3, kRollerTop + 2, x0 + 5, kRollerBottom - 2, kRollerLight);
  }
  return p.take();
}

}  // namespace

std::string writePortraits(const std::string& root, const std::vector<int>& characters) {
  std::string errors;
  if (characters.empty()) {
    for (int c = 1; c < kSpeakerNameCount; ++c) errors += writePortrait(root, c);
  } else {
    for (int c : characters) errors += writePortrait(root, c);
  }
  return errors;
}

std::string writeTextBoxes(const std::string& root) {
  std::string errors;
  for (int side : {kNoticeLeft, kNoticeRight}) {
    const std::string path = kNoticeTextBoxPath[side];
    const std::string label = side == kNoticeLeft ? "◀ 說話者" : "說話者 ▶";
    errors += errorLine(writeSpriteFile(root, path, {textBoxFrame(label)}, SpriteKind::kRaw));
  }
  return errors;
}

std::string writeContinueIcon(const std::string& root) {
  const char* const path = kContinueIconPath;
  std::vector<SpriteFrameData> frames;
  for (int f = 1; f <= kContinueIconFrames; ++f) frames.push_back(continueIconFrame(f));
  // Frames 5 and 6 are not used.
  for (int f = 5; f <= 6; ++f) {
    frames.push_back(placeholderFrame(path, f, kButtonSheetFrames,
                                      PlaceholderFrame{kButtonSize, kButtonSize}));
  }
  for (const char* glyph : {"否", "是"}) {
    for (int state = 0; state < 3; ++state) frames.push_back(buttonFrame(glyph, state));
  }
  return errorLine(writeSpriteFile(root, path, frames, SpriteKind::kRaw));
}

std::string writeScrollAnimation(const std::string& root) {
  std::vector<SpriteFrameData> frames;
  for (int k = 1; k <= kScrollFrames; ++k) frames.push_back(scrollFrame(k));
  return errorLine(writeSpriteFile(root, "Data\\06-000\\A-001.Zn", frames, SpriteKind::kRaw));
}

bool writeNoticeKit(const std::string& root) {
  const std::string errors = writePortraits(root) + writeTextBoxes(root) +
                             writeContinueIcon(root) + writeScrollAnimation(root);
  if (!errors.empty()) std::fprintf(stderr, "%s", errors.c_str());
  return errors.empty();
}

}  // namespace datakit
