// The layout every notice on the board shares: the random events, the board cards, the reward
// box, the conversations and the exam introductions. A text box along the bottom of the screen,
// the speaker's portrait at its left (x 0) or right (x 500) end, up to four rows of white text
// with shadow at x 158 (y 379, 399, 419, 439) and, on pages that wait for a click, the continue
// icon at (455, 430).
//
// The layout keeps no state: each overlay loads the pictures into its own SpriteSet, fills a
// BoardNotice every frame and hands it over with the surface to draw into.
//
// How to call it:
//
//   // loadAssets: the pictures of the side it shows (or of both sides, for a conversation).
//   sprites.load(kNoticePortraitSlot[side], noticePortraitPath(character).c_str());
//   sprites.load(kNoticeTextBoxSlot[side], kNoticeTextBoxPath[side]);
//   sprites.load(kNoticeContinueIconSlot, kContinueIconPath);   // pages that wait for a click
//
//   // draw, every frame:
//   BoardNotice notice;
//   notice.layout = NoticeLayout::kEventCard;    // random events and board cards
//   notice.side = side;                          // kNoticeLeft or kNoticeRight
//   notice.portraitFrame = pose;
//   notice.rows[0] = title.big5();               // Big5 text, printed with "%s" as data
//   notice.rows[1] = description.big5();
//   notice.rows[2] = status.big5();
//   drawBoardNotice(notice, sprites, kSurfaceSnapshot);
//
// The other notices differ only in what they fill in:
//   - reward box: layout kPage, side kNoticeLeft, rows[0] the name line, rows[1..3] the labels
//     "等級：", "經驗：", "金錢：" and values[1..3] the numbers (drawn at x 228),
//     continueIconFrame the icon counter;
//   - conversation page: layout kPage, the speaker's side, rows[0] the speaker line
//     (kSpeakerNames) and rows[1..3] the text lines; a continuation page puts its text lines in
//     rows[0..2]; continueIconFrame on every page; in the opening, portraitSlot 15 for the
//     principal;
//   - exam introduction: as a conversation page, with rowCount = the rows revealed so far.
//
// drawBoardNotice locks the surface itself (a lock the caller holds stays as it was), so it can
// be called between the caller's own drawing into the same surface.
#pragma once

#include <string>

class SpriteSet;

// Which end of the text box the speaker is on (the overlays' `side`: 1 left, 2 right).
constexpr int kNoticeLeft = 1;
constexpr int kNoticeRight = 2;

// The two placements the notices use. Random events and board cards lift the left-hand text box
// two pixels (to y 294) and put both portraits at y 320; the pages of the reward box, the
// conversations and the exam introductions keep the box at y 296 and put the left portrait one
// pixel lower (y 321).
enum class NoticeLayout : int {
  kEventCard,
  kPage,
};

// Where the notices' pictures live in the overlay's own SpriteSet, by side (index 0 unused),
// and their files. The overlays load them; the layout only draws them.
constexpr int kNoticePortraitSlot[3] = {0, 11, 12};
constexpr int kNoticeTextBoxSlot[3] = {0, 13, 14};
constexpr int kNoticeContinueIconSlot = 1;
constexpr const char* kNoticeTextBoxPath[3] = {"", "Data\\07-001\\010.Zn", "Data\\07-001\\011.Zn"};
constexpr const char* kContinueIconPath = "Data\\04-001\\D-001.Zn";
// "Data\07-001\NN-001.Zn", NN the two-digit CharacterId (1-20); empty for any other id.
std::string noticePortraitPath(int character);

// Screen positions.
constexpr int kNoticeLeftPortraitX = 0;
constexpr int kNoticeRightPortraitX = 500;
constexpr int kNoticeTextX = 158;
constexpr int kNoticeValueX = 228;   // the reward box's numbers
constexpr int kNoticeFirstRowY = 379;
constexpr int kNoticeRowStep = 20;
constexpr int kNoticeRowCount = 4;
constexpr int kContinueIconX = 455;
constexpr int kContinueIconY = 430;

struct BoardNotice {
  NoticeLayout layout = NoticeLayout::kPage;
  int side = kNoticeLeft;
  // Portrait frame: the event's or card's pose (1-4), the page's animation counter (1-2).
  int portraitFrame = 1;
  // Sprite slots; 0 takes the side's slot from the tables above.
  int portraitSlot = 0;
  int textBoxSlot = 0;
  // Row r is drawn at (158, 379 + 20 r): Big5 text, null or empty for a blank row.
  const char* rows[kNoticeRowCount] = {};
  // A second column at x 228 on the same rows (the reward box's numbers).
  const char* values[kNoticeRowCount] = {};
  // Only the first rowCount rows are drawn (the exam introduction reveals them one by one).
  int rowCount = kNoticeRowCount;
  // The continue icon's frame (1-4) from slot 1, or 0 for none.
  int continueIconFrame = 0;
};

// Draws the text box, the portrait, the rows and the continue icon, in that order, into a
// numbered surface (kSurfaceSnapshot, kSurfacePage, ...). A slot that holds no picture draws
// nothing; the text is white (255, 255, 255) with the renderer's shadow.
void drawBoardNotice(const BoardNotice& notice, const SpriteSet& sprites, int surface);
