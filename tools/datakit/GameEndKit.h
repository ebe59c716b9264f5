// The pictures of the game's two endings, for the data kit: the game-over picture
// ("Data\10-001\001.Zy", one full-screen frame) and the final ranking ("Data\10-001\002.Zy",
// twelve full-screen frames, player 1 in place 1-3, then players 2, 3 and 4).
//
// The ranking's pictures are laid over one another: each player's frames fill only that
// player's row (player 1's also the background and the title), so that once the four have been
// drawn the screen reads as the whole ranking.
#pragma once

#include <string>

#include "tools/datakit/SpriteWriter.h"

namespace datakit {

constexpr int kGameOverFrames = 1;
constexpr int kRankingFrames = 12;
// The row of player p (1-4) in the ranking pictures: from y kRankingRowTop + (p - 1) *
// kRankingRowStep, kRankingRowHeight tall.
constexpr int kRankingRowTop = 112;
constexpr int kRankingRowStep = 88;
constexpr int kRankingRowHeight = 76;
// The fill of a row by place: gold, silver, bronze. Its edge is 3 pixels wide, and the texts
// start 28 pixels into the row, so (60..80, top+3..bottom-3) shows the fill alone.
constexpr int kRankingRowLeft = 56;
constexpr int kRankingRowEdge = 3;
Rgb rankingRowFill(int place);

std::string writeGameOverPicture(const std::string& root);
std::string writeRankingPictures(const std::string& root);
// Both; the errors go to stderr.
bool writeGameEndPictures(const std::string& root);

}  // namespace datakit
