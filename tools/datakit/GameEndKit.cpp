/*
 * Draws the game-over screen and the final ranking as full-screen indexed frames and writes each
 * set to its own run-length file. Both start from a see-through frame with its own palette, onto
 * which boxes and text are painted in order, later ones covering earlier ones. The game-over frame
 * is filled completely, while a ranking frame covers little more than one player's row, so that
 * several can be laid over each other. Errors are gathered as lines of text, and an empty string
 * means success.
 */
#include "tools/datakit/GameEndKit.h"

#include <cstdio>
#include <vector>

#include "game/FinalRankingScene.h"
#include "game/GameOverScene.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/SpriteWriter.h"
#include "tools/datakit/Unifont.h"

namespace datakit {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Index 255 is what the run-length blitter leaves out: the picture below shows through.
constexpr uint8_t kSeeThrough = 255;

// A full-screen frame that starts see-through and is filled in by index.
struct EndingFrame {
  SpriteFrameData data;

  EndingFrame() {
    data.width = kWidth;
    data.height = kHeight;
    data.indexes.assign(static_cast<size_t>(kWidth) * kHeight, kSeeThrough);
    // Nothing the frames cover is pure black: black is every surface copy's colour key.
    for (Rgb& c : data.palette) c = Rgb{8, 8, 8};
    // Must follow the loop, which would otherwise overwrite this entry too.
    data.palette[kSeeThrough] = Rgb{255, 0, 255};
  }
  // Pixels hold only indexes, so this recolours everything drawn with the index, before or after
  // the call.
  void paint(uint8_t index, Rgb colour) { data.palette[index] = colour; }
  void dot(int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
      data.indexes[static_cast<size_t>(y) * kWidth + x] = index;
    }
  }
  void box(int x0, int y0, int x1, int y1, uint8_t index) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) dot(x, y, index);
    }
  }
  // A box of `fill` inside an edge of `edge`, `thickness` pixels wide.
  void panel(int x0, int y0, int x1, int y1, int thickness, uint8_t edge, uint8_t fill) {
    // The edge is a full box that the fill then covers, so the order matters. If the panel is too
    // thin for an inside, the second box is empty and only edge colour remains.
    box(x0, y0, x1, y1, edge);
    box(x0 + thickness, y0 + thickness, x1 - thickness, y1 - thickness, fill);
  }
  // Text at a scale, with a one-step shadow below right; returns its width.
  int write(const std::string& utf8, int x, int y, int scale, uint8_t ink, uint8_t shadow) {
    // The shadow goes first so that the ink covers it where they overlap. The returned width is
    // that of the ink pass and leaves out the shadow's offset.
    drawUnifontText(utf8, x + scale, y + scale, scale, [&](int px, int py) { dot(px, py, shadow); });
    return drawUnifontText(utf8, x, y, scale, [&](int px, int py) { dot(px, py, ink); });
  }
  int writeCentred(const std::string& utf8, int centreX, int y, int scale, uint8_t ink,
                   uint8_t shadow) {
    // This pass draws nothing and only measures: a text 480 wide centred on 320 starts at x = 80.
    const int width = drawUnifontText(utf8, 0, 0, scale, [](int, int) {});
    return write(utf8, centreX - width / 2, y, scale, ink, shadow);
  }
};

// Ends a message with a newline so that joined errors stay one per line. Success must stay empty,
// since callers test the joined string for emptiness.
std::string errorLine(const std::string& error) { return error.empty() ? "" : error + "\n"; }

// Entry 0 is a filler, so that players and places, counted from 1, index these tables directly.
constexpr const char* kPlaceNames[kRankingPlaces + 1] = {"", "第一名", "第二名", "第三名"};
constexpr const char* kPlayerNumbers[kRankedPlayers + 1] = {"", "一", "二", "三", "四"};

}  // namespace

Rgb rankingRowFill(int place) {
  constexpr Rgb kFills[kRankingPlaces] = {{156, 118, 24}, {112, 118, 130}, {120, 72, 40}};
  // The table has no filler entry, hence place - 1; a place out of range gives a default colour
  // instead of reading past the table.
  return place >= 1 && place <= kRankingPlaces ? kFills[place - 1] : Rgb{};
}

namespace {

// Frame (player, place) of the ranking.
SpriteFrameData rankingPicture(int player, int place) {
  enum : uint8_t { kBackdrop = 1, kBackdropEdge, kTitle, kShadow, kRowEdge, kRowFill, kInk,
                   kPlaceInk };
  const Rgb rowEdges[kRankingPlaces + 1] = {{}, {250, 222, 120}, {226, 230, 238}, {214, 160, 110}};
  EndingFrame f;
  f.paint(kBackdrop, Rgb{30, 26, 52});
  f.paint(kBackdropEdge, Rgb{150, 136, 200});
  f.paint(kTitle, Rgb{250, 236, 170});
  f.paint(kShadow, Rgb{16, 12, 24});
  f.paint(kRowEdge, rowEdges[place]);
  f.paint(kRowFill, rankingRowFill(place));
  f.paint(kInk, Rgb{252, 252, 252});
  f.paint(kPlaceInk, place == 1 ? Rgb{255, 250, 200} : Rgb{240, 240, 240});
  if (player == 1) {
    // Player 1 is drawn first: the backdrop and the title come with him.
    f.panel(24, 16, kWidth - 25, kHeight - 17, 3, kBackdropEdge, kBackdrop);
    f.writeCentred("蒼嶺塾院　最終排名", kWidth / 2, 36, 3, kTitle, kShadow);
  }
  // Rows are ordered by player, not by place: player 3 is two steps below the top row whatever
  // place he took.
  const int top = kRankingRowTop + (player - 1) * kRankingRowStep;
  const int bottom = top + kRankingRowHeight - 1;
  f.panel(kRankingRowLeft, top, kWidth - 1 - kRankingRowLeft, bottom, kRankingRowEdge, kRowEdge,
          kRowFill);
  // Fixed columns keep the three texts aligned from row to row, although each row comes from a
  // different frame.
  f.write(kPlaceNames[place], 84, top + 22, 2, kPlaceInk, kShadow);
  f.write(std::string("玩家") + kPlayerNumbers[player], 260, top + 22, 2, kInk, kShadow);
  // The player's number serves directly as the character's number.
  f.write(characterShortName(player), 420, top + 22, 2, kInk, kShadow);
  // A member of a local is not moved implicitly; without the move all 307,200 indexes would be
  // copied.
  return std::move(f.data);
}

SpriteFrameData gameOverFrame() {
  enum : uint8_t { kBackdrop = 1, kBand, kBandEdge, kTitle, kShadow, kInk };
  EndingFrame f;
  f.paint(kBackdrop, Rgb{22, 10, 12});
  f.paint(kBand, Rgb{96, 16, 20});
  f.paint(kBandEdge, Rgb{200, 60, 50});
  f.paint(kTitle, Rgb{255, 226, 200});
  f.paint(kShadow, Rgb{12, 4, 6});
  f.paint(kInk, Rgb{236, 220, 214});
  // Covers the whole frame, so unlike the ranking no pixel stays see-through.
  f.box(0, 0, kWidth - 1, kHeight - 1, kBackdrop);
  f.panel(0, 150, kWidth - 1, 300, 4, kBandEdge, kBand);
  f.writeCentred("測驗失敗", kWidth / 2, 162, 5, kTitle, kShadow);
  f.writeCentred("遊戲結束", kWidth / 2, 318, 3, kInk, kShadow);
  f.writeCentred("川田沒能通過期末考，被逐出了蒼嶺塾院……", kWidth / 2, 392, 1, kInk, kShadow);
  return std::move(f.data);
}

}  // namespace

std::string writeGameOverPicture(const std::string& root) {
  return errorLine(writeSpriteFile(root, kGameOverPicturePath, {gameOverFrame()}, SpriteKind::kRle));
}

std::string writeRankingPictures(const std::string& root) {
  std::vector<SpriteFrameData> frames;
  // Places run fastest: with three places, player 2 in first place is frame 4. Code that picks a
  // frame by number depends on this nesting.
  for (int player = 1; player <= kRankedPlayers; ++player) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      frames.push_back(rankingPicture(player, place));
    }
  }
  return errorLine(writeSpriteFile(root, kFinalRankingPicturePath, frames, SpriteKind::kRle));
}

bool writeGameEndPictures(const std::string& root) {
  // Both files are attempted even if the first fails, so one run reports the errors of both.
  const std::string errors = writeGameOverPicture(root) + writeRankingPictures(root);
  if (!errors.empty()) std::fprintf(stderr, "%s", errors.c_str());
  return errors.empty();
}

}  // namespace datakit
