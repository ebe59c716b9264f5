#include "tools/datakit/TitleKit.h"

#include "game/GameIds.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/Placeholder.h"

namespace datakit {

const std::vector<TitlePicture>& titlePictures() {
  static const std::vector<TitlePicture> pictures = {
      {"Data\\01-002\\001.Zn", 1, 640, 480},  // title picture
      {"Data\\01-002\\002.Zn", 8, 235, 23},   // main menu: normal and lit of four buttons
      {"Data\\01-002\\003.Zn", 1, 640, 480},  // page background
      {"Data\\01-002\\006.Zn", 1, 240, 300},  // story panel, at (202,67)
      {"Data\\01-002\\007.Zn", 1, 240, 300},  // free panel
      {"Data\\01-002\\008.Zn", 1, 240, 300},  // options panel
      {"Data\\01-002\\009.Zn", 4, 90, 30},    // the shown player's first picture, at (235,106)
      {"Data\\01-002\\010.Zn", 4, 80, 90},    // and the second, at (239,203)
      {"Data\\01-002\\011.Zn", 6, 64, 24},    // character button, control toggle
      {"Data\\01-002\\012.Zn", 6, 38, 34},    // start, back; on, off
      {"Data\\01-002\\013.Zn", 9, 38, 34},    // load 1-3
      {"Data\\01-002\\014.Zn", 9, 38, 34},    // speed 1-3
  };
  return pictures;
}

namespace {

// What each picture shows, so that a player can find his way on the demo's title: every button
// says what it does ("*" marks its lit frame, "v" its pressed one), the pages their captions.
// Nothing is written where the game draws a button or a player's picture over a panel (the
// panels lie at (202,67); their titles and captions stay in the panel's free margins).
PlaceholderStyle styleOf(size_t picture) {
  const PlaceholderStyle s;
  // Where a page's buttons lie on its panel (the panel is drawn at (202,67)).
  const PlaceholderCaption loadCaption{52, 271, "讀取存檔"};
  auto players = [](std::string (*name)(int)) {
    std::vector<std::string> notes;
    for (int p = CharacterId::kFirstPlayer; p <= CharacterId::kLastPlayer; ++p) {
      notes.push_back(name(p));
    }
    return notes;
  };
  switch (picture) {
    case 0:
      return s.labelled("蒼嶺塾院");
    case 1:
      return s.saying({"劇情模式", "劇情模式 *", "自由模式", "自由模式 *", "遊戲設定",
                       "遊戲設定 *", "離開遊戲", "離開遊戲 *"});
    case 2:
      // Every page is left with the right button or Escape (the options page has no back
      // button of its own).
      return s.withCaptions({{196, 430, "按滑鼠右鍵或 Esc 鍵回到主選單"}});
    case 3:
      return s.withCaptions({{8, 6, "劇情模式"}, loadCaption});
    case 4:
      // The control toggle (334,97) says whether the shown player is a human or the computer.
      return s.withCaptions({{8, 6, "自由模式"}, {148, 10, "控制"}, loadCaption});
    case 5:
      return s.withCaptions({{8, 6, "遊戲設定"}, {8, 70, "速度"}, {8, 164, "音樂"}, {8, 253, "音效"}});
    case 6:
      // The shown player's name plate and picture.
      return s.saying(players(characterFullName));
    case 7:
      return s.saying(players(characterShortName));
    case 8:
      // The character button (next player on the free page); the control toggle, whose normal
      // frame is drawn for a human and its lit one for a computer player.
      return s.saying({"換角色", "換角色*", "換角色v", "玩家", "電腦", "切換"});
    case 9:
      // Start and back on the mode pages; music and sound on and off on the options page, where
      // the lit one is the choice in force.
      return s.saying(
          {"開始\n開", "開始\n開 *", "開始\n開 v", "返回\n關", "返回\n關 *", "返回\n關 v"});
    case 10:
      return s.saying({"讀取\n1", "讀取\n1 *", "讀取\n1 v", "讀取\n2", "讀取\n2 *", "讀取\n2 v",
                       "讀取\n3", "讀取\n3 *", "讀取\n3 v"});
    case 11:
      return s.saying({"快", "快*", "快v", "中", "中*", "中v", "慢", "慢*", "慢v"});
    default:
      return s;
  }
}

}  // namespace

std::string writeTitlePictures(const std::string& root) {
  std::vector<PlaceholderSprite> table;
  const auto& pictures = titlePictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const TitlePicture& p = pictures[i];
    table.push_back({p.gamePath, sameFrames(p.frames, p.width, p.height), styleOf(i)});
  }
  return writePlaceholderSprites(root, table);
}

}  // namespace datakit
