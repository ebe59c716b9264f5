#include "tools/datakit/TitleKit.h"

#include "tools/datakit/SpriteWriter.h"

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

// A frame of one colour with a lighter border and as many marks as its frame number, so that
// each frame can be told on screen.
SpriteFrameData paintFrame(const TitlePicture& p, int picture, int frame) {
  SpriteFrameData f;
  f.width = p.width;
  f.height = p.height;
  f.palette[1] = Rgb{static_cast<uint8_t>(60 + 15 * picture), static_cast<uint8_t>(40 + 20 * frame),
                     static_cast<uint8_t>(200 - 12 * picture)};
  f.palette[2] = Rgb{230, 230, 210};
  f.indexes.assign(static_cast<size_t>(p.width) * p.height, 1);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const bool border = x < 2 || y < 2 || x >= p.width - 2 || y >= p.height - 2;
      const bool mark = y >= 4 && y < 8 && x >= 4 && (x - 4) % 5 < 3 && (x - 4) / 5 < frame;
      if (border || mark) f.indexes[static_cast<size_t>(y) * p.width + x] = 2;
    }
  }
  return f;
}

}  // namespace

std::string writeTitlePictures(const std::string& root) {
  const auto& pictures = titlePictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::vector<SpriteFrameData> frames;
    for (int n = 1; n <= pictures[i].frames; ++n) {
      frames.push_back(paintFrame(pictures[i], static_cast<int>(i), n));
    }
    std::string error = writeSpriteFile(root, pictures[i].gamePath, frames, SpriteKind::kRaw);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace datakit
