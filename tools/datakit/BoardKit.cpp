#include "tools/datakit/BoardKit.h"

#include <cstdio>
#include <vector>

#include "data/InitialCharacters.h"
#include "data/ItemData.h"
#include "data/SpeakerNames.h"
#include "game/GameIds.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/Placeholder.h"

namespace datakit {

namespace {

// The dice: the throw's frames, then the six faces (face v is frame 24 + v; frame 25 is both
// the throw's last frame and face 1). A face shows its number; the throw, that it rolls.
std::vector<std::string> diceNotes() {
  std::vector<std::string> notes;
  for (int f = 1; f <= 24; ++f) notes.push_back("擲");
  for (int v = 1; v <= 6; ++v) notes.push_back(std::to_string(v));
  return notes;
}

// The command bar's four buttons (status, items, equipment, system), three frames each.
std::vector<std::string> commandNotes() {
  std::vector<std::string> notes;
  for (const char* name : {"狀態", "物品", "裝備", "系統"}) {
    for (const char* state : {"", "*", "v"}) notes.push_back(std::string(name) + state);
  }
  return notes;
}

// The captions of the information panel beside the values the board prints on it (page 1 at
// (433,0): level, round, money, experience, hit points), and what a human does on the board. Its
// title stands above the portrait (455,19) and left of the page button (599,16).
const std::vector<PlaceholderCaption> kInfoPageCaptions = {
    {40, 1, "資訊欄"}, {160, 54, "等級"},  {24, 110, "回合"}, {24, 135, "金錢"},
    {24, 163, "經驗"},  {24, 190, "體力"}, {129, 190, "/"},
    {20, 262, "左鍵點棋盤: 擲骰子"}, {20, 282, "上方按鈕: 選單"},
};
// Page 2's overlay at (454,101): attack, strength, speed and intelligence.
const std::vector<PlaceholderCaption> kInfoPage2Captions = {
    {8, 9, "攻擊"}, {8, 34, "力量"}, {8, 62, "速度"}, {8, 89, "智力"},
};

// The figure of a sheet frame: an ellipse whose feet rest on the middle of the square.
constexpr int kFigureWidth = 64;
constexpr int kFigureHeight = 104;
constexpr int kFigureLeft = (kSheetFrameWidth - kFigureWidth) / 2;
constexpr int kFigureTop = kSheetFrameHeight - kFigureHeight - 4;

// Which way a figure looks, by Facing: down left, down right, up right, up left.
const char* const kFacingNames[4] = {"左下", "右下", "右上", "左上"};

// What a sheet's animation state shows (the board sets 1, 3, 4 and 10; the others are never
// chosen).
std::string stateName(int state) {
  switch (state) {
    case 1:
      return "站立";
    case 3:
      return "行走";
    case 4:
      return "隱身";
    case 10:
      return "擲骰";
    default:
      return "動作" + std::to_string(state);
  }
}

// A card's name as the item that places it is called (CardKind k is item 43 + k).
std::string cardName(int card) { return kItemData[43 + card].name.utf8(); }

std::vector<std::string> characterNotes(std::string (*name)(int)) {
  std::vector<std::string> notes;
  for (int c = 1; c <= CharacterId::kLastOnBoard; ++c) notes.push_back(name(c));
  return notes;
}

PlaceholderStyle ellipseStyle() {
  PlaceholderStyle style;
  style.shape = PlaceholderShape::kEllipse;
  return style;
}


}  // namespace

std::string characterShortName(int character) {
  std::string line = speakerName(character).utf8();
  const std::string colon = "：";
  if (line.ends_with(colon)) line.erase(line.size() - colon.size());
  return line;
}

std::string characterFullName(int character) {
  if (character < 1 || character > 22) return "";
  return kInitialCharacters[character - 1].name.utf8();
}

std::string characterStyleName(int character) {
  if (character < 1 || character > 22) return "";
  switch (kInitialCharacters[character - 1].weaponKind) {
    case WeaponKind::kSword:
      return "刀技";
    case WeaponKind::kFist:
      return "拳技";
    case WeaponKind::kHiddenWeapon:
      return "暗器";
    default:
      return "忍術";
  }
}

// The placeholder pictures take their hue from a hash of the name they are given (and turn it
// by 137.5 degrees for frame 1). A name per character that puts the twenty characters 18
// degrees apart, so that no two look alike on the board.
std::string characterColourKey(int character) {
  const int target = (character - 1) * 18;
  for (int k = 0;; ++k) {
    const std::string key = "character " + std::to_string(character) + "/" + std::to_string(k);
    uint32_t h = 2166136261u;
    for (char ch : key) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    const int hue = static_cast<int>((h % 360 + 137) % 360);
    if (hue >= target && hue < target + 6) return key;
  }
}

std::string writeBoardPictures(const std::string& root) {
  std::vector<PlaceholderSprite> table = {
      {"Data\\事件-1.Zn", sameFrames(1, 320, 240), PlaceholderStyle().labelled("事件一")},
      {"Data\\事件-2.Zn", sameFrames(1, 320, 240), PlaceholderStyle().labelled("事件二")},
      // Information panel: page 1 fills the column right of the board; page 2 covers the
      // page-1 values with its own captions.
      {"Data\\07-001\\001.Zn", sameFrames(1, 207, 480),
       PlaceholderStyle().withCaptions(kInfoPageCaptions)},
      {"Data\\07-001\\002.Zn", sameFrames(1, 170, 112),
       PlaceholderStyle().unlabelled().withCaptions(kInfoPage2Captions)},
      // The page button: frames 1-3 shown on page 2 (back to page 1), 4-6 on page 1.
      {"Data\\07-001\\003.Zn", sameFrames(6, 26, 26),
       PlaceholderStyle().saying({"1", "1", "1", "2", "2", "2"})},
      {"Data\\07-001\\004.Zn", sameFrames(12, 37, 21), PlaceholderStyle().saying(commandNotes())},
      // The mover's portrait (455,19) says who it is; the picture beside it (544,46), which
      // style it fights in.
      {"Data\\07-001\\005.Zn", sameFrames(20, 84, 88),
       PlaceholderStyle().saying(characterNotes(characterFullName))},
      {"Data\\07-001\\006.Zn", sameFrames(20, 46, 54),
       PlaceholderStyle().saying(characterNotes(characterStyleName))},
      {"Data\\07-001\\007.Zn", sameFrames(30, 56, 56, 0, 0, 220),
       ellipseStyle().saying(diceNotes())},
      // Loaded with the board's own pictures and never drawn. (The portraits 01 and 02 and
      // the text boxes 010 and 011, which it loads too, come from the notice kit below.)
      {"Data\\07-001\\012.Zn", sameFrames(1, 200, 60), PlaceholderStyle().labelled("告示")},
      {"Data\\07-001\\013.Zn", sameFrames(1, 200, 60), PlaceholderStyle().labelled("告示")},
      {"Data\\07-001\\014.Zn", sameFrames(1, 200, 60), PlaceholderStyle().labelled("告示")},
      // The thunder-god card's full-screen flashes, drawn blended over the board.
      {"Data\\09-001\\05-01S.Zn", sameFrames(11, 640, 480, 0, 0, 96),
       PlaceholderStyle().labelled("雷神")},
  };
  // Card icons: 31 frames each, a card standing on its square, named by CardKind 1-7.
  for (int card = 1; card <= 7; ++card) {
    char path[32];
    std::snprintf(path, sizeof path, "Data\\09-001\\%02d-01.Zn", card + 1);
    table.push_back({path, sameFrames(31, 64, 64), ellipseStyle().labelled(cardName(card))});
  }
  return writePlaceholderSprites(root, table) + writePortraits(root, {1, 2}) +
         writeTextBoxes(root);
}

std::string writeCharacterSheets(const std::string& root, const std::vector<int>& states) {
  std::vector<int> all;
  for (int state = 1; state <= 11; ++state) all.push_back(state);
  std::string errors;
  const int frames = 4 * kDemoSheetFramesPerFacing;
  for (int c = 1; c <= 20; ++c) {
    for (int state : states.empty() ? all : states) {
      char path[32];
      std::snprintf(path, sizeof path, "Data\\08-001\\%02d-%02d.Zy", c, state);
      PlaceholderStyle style = ellipseStyle();
      style.kind = SpriteKind::kRle;
      // Who it is and what it does; the note, which way it looks and the frame of its step.
      style.label = characterShortName(c) + "\n" + stateName(state);
      for (int f = 0; f < frames; ++f) {
        style.notes.push_back(std::string(kFacingNames[f / kDemoSheetFramesPerFacing]) + " " +
                              std::to_string(f % kDemoSheetFramesPerFacing + 1));
      }
      const std::string colourKey = characterColourKey(c);
      std::vector<SpriteFrameData> sheet;
      // One colour per character, whatever its state and frame: the palette of its first frame.
      const RgbPalette palette =
          placeholderFrame(colourKey, 1, frames, PlaceholderFrame{kFigureWidth, kFigureHeight},
                           style)
              .palette;
      for (int f = 0; f < frames; ++f) {
          const SpriteFrameData figure = placeholderFrame(
            colourKey, f + 1, frames, PlaceholderFrame{kFigureWidth, kFigureHeight}, style);
        SpriteFrameData frame;
        frame.width = kSheetFrameWidth;
        frame.height = kSheetFrameHeight;
        frame.palette = palette;
        frame.indexes.assign(static_cast<size_t>(frame.width) * frame.height, 0);
        for (int y = 0; y < figure.height; ++y) {
          for (int x = 0; x < figure.width; ++x) {
            const uint8_t index = figure.indexes[static_cast<size_t>(y) * figure.width + x];
            // Outside the ellipse stays transparent (index 0, as the sheet blitter keys it).
            if (index == 255) continue;
            frame.indexes[static_cast<size_t>(y + kFigureTop) * frame.width + x + kFigureLeft] =
                index;
          }
        }
        sheet.push_back(std::move(frame));
      }
      const std::string error = writeSpriteFile(root, path, sheet, SpriteKind::kRle);
      if (!error.empty()) errors += error + "\n";
    }
  }
  return errors;
}

bool writeBoardKit(const std::string& root, const std::vector<int>& states) {
  const std::string errors = writeBoardPictures(root) + writeCharacterSheets(root, states);
  if (!errors.empty()) std::fprintf(stderr, "%s", errors.c_str());
  return errors.empty();
}

}  // namespace datakit
