// Placeholder pictures: sprite files that a person recognises on screen. Every frame is a
// rectangle (or an ellipse) of its own colour (its hue taken from the file's name), with words
// drawn in that say what it is (its label, the frame's note), at exactly the sizes the game lays
// out; never the file's name, which says nothing to a player. The covered part never uses pure black (black is the
// colour key of every surface copy) and never index 0 or 255 (the blitters' transparent
// indexes); what lies outside an ellipse is index 255 (or the style's choice) with opacity 0.
//
// Meant to be called from tables, one line per file:
//
//   writePlaceholderSprites(root, {
//       {"Data\\07-001\\010.Zn", sameFrames(1, 640, 140), PlaceholderStyle().labelled("對話框")},
//       {"Data\\02-002\\R03073.Zy", sameFrames(8, 96, 128), PlaceholderStyle().ellipse()},
//       {"Data\\10-001\\001.Zn", {{120, 40}, {120, 40}, {120, 40}},
//        PlaceholderStyle().withNotes({"normal", "hover", "pressed"})},
//       {"Data\\02-004\\SR_304.Zy", sameFrames(6, 100, 100, 0, 0, 160),
//        PlaceholderStyle().ellipse().outside(0)},
//   });
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datakit/SpriteWriter.h"

namespace datakit {

struct PlaceholderFrame {
  int width = 0;
  int height = 0;
  int x = 0;  // stored screen position
  int y = 0;
  int alpha = -1;  // -1: no alpha plane; 0-255: this opacity inside the shape, 0 outside
};

// count frames of one size.
std::vector<PlaceholderFrame> sameFrames(int count, int width, int height, int x = 0, int y = 0,
                                         int alpha = -1);

enum class PlaceholderShape {
  kRectangle,  // covers the whole frame
  kEllipse,    // the corners are transparent (characters, effects, the cursor)
};

// A line of small print at a place of its own in every frame (a panel's captions beside the
// values the game prints, a hint at the bottom of a page).
struct PlaceholderCaption {
  int x = 0;
  int y = 0;
  std::string text;
};

struct PlaceholderStyle {
  // Raw or run-length; by default ".Zy" files are run-length and all others raw.
  std::optional<SpriteKind> kind;
  PlaceholderShape shape = PlaceholderShape::kRectangle;
  // The index written outside the shape: 255 is transparent to every keyed blitter except the
  // scaled run-length one, which needs 0 (with an alpha plane, opacity 0 hides it anyway).
  int outsideIndex = 255;
  // What the picture is, in words ("棋盤", "資訊欄"); nothing is written when it and the
  // frame's note are empty.
  std::string label;
  // One extra line per frame ("normal", "hover", ...), when given; a "\n" in it starts a second
  // line.
  std::vector<std::string> notes;
  // The note is what the frame is (a button's action, a die's face): drawn as large as fits,
  // without the label.
  bool noteFirst = false;
  std::vector<PlaceholderCaption> captions;
  // No name, number or note: only the captions (an overlay whose middle the game prints on).
  bool nameHidden = false;

  // Copies with one setting changed, for one-line table entries.
  PlaceholderStyle as(SpriteKind k) const;
  PlaceholderStyle ellipse() const;
  PlaceholderStyle outside(int index) const;
  PlaceholderStyle labelled(std::string text) const;
  PlaceholderStyle withNotes(std::vector<std::string> perFrame) const;
  // The notes say what each frame is (noteFirst).
  PlaceholderStyle saying(std::vector<std::string> perFrame) const;
  PlaceholderStyle withCaptions(std::vector<PlaceholderCaption> lines) const;
  PlaceholderStyle unlabelled() const;
};

struct PlaceholderSprite {
  std::string gamePath;  // UTF-8 (or Big5), with backslashes, e.g. "Data\\08-001\\事件-1.Zn"
  std::vector<PlaceholderFrame> frames;
  PlaceholderStyle style = {};
};

// The picture of frame frameNumber (1-based) of a placeholder file.
SpriteFrameData placeholderFrame(std::string_view gamePath, int frameNumber, int frameCount,
                                 const PlaceholderFrame& frame, const PlaceholderStyle& style = {});

SpriteKind defaultKindOf(std::string_view gamePath);

// Writes one placeholder file under root. Returns an error message, or an empty string.
std::string writePlaceholderSprite(const std::string& root, std::string_view gamePath,
                                   const std::vector<PlaceholderFrame>& frames,
                                   const PlaceholderStyle& style = {});
std::string writePlaceholderSprite(const std::string& root, std::string_view gamePath,
                                   const std::vector<PlaceholderFrame>& frames, SpriteKind kind);

// Writes every file of a table; returns the errors, one per line (empty when all were written).
std::string writePlaceholderSprites(const std::string& root,
                                    const std::vector<PlaceholderSprite>& table);

}  // namespace datakit
