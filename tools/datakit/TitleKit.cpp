#include "tools/datakit/TitleKit.h"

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
PlaceholderStyle styleOf(size_t picture) {
  const PlaceholderStyle s;
  // Where a page's buttons lie on its panel (the panel is drawn at (202,67)).
  const PlaceholderCaption loadCaption{52, 271, "讀取存檔"};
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
      return s.labelled("劇情模式").withCaptions({loadCaption});
    case 4:
      return s.labelled("自由模式").withCaptions({loadCaption});
    case 5:
      return s.labelled("遊戲設定")
          .withCaptions({{8, 70, "速度"}, {8, 164, "音樂"}, {8, 253, "音效"}, {89, 138, "開"},
                         {134, 138, "關"}, {89, 227, "開"}, {134, 227, "關"}});
    case 6:
    case 7:
      return s.saying({"玩家 1", "玩家 2", "玩家 3", "玩家 4"});
    case 8:
      return s.saying({"角色", "角色 *", "角色 v", "電腦", "電腦 *", "電腦 v"});
    case 9:
      // Start and back on the mode pages; on and off on the options page, whose panel says
      // which is which.
      return s.saying({"開始", "開始*", "開始v", "返回", "返回*", "返回v"});
    case 10:
      return s.saying({"讀1", "讀1*", "讀1v", "讀2", "讀2*", "讀2v", "讀3", "讀3*", "讀3v"});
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
