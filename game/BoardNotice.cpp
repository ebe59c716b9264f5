/*
 * Draws one notice from the caller's BoardNotice and SpriteSet, keeping nothing between calls. The
 * side and layout settle the slots and positions first; then everything is drawn under a single
 * surface lock. Text goes through the shared font renderer, which is given no pixel pointer, so
 * rows must be printed while that lock is held.
 */
#include "game/BoardNotice.h"

#include <cstdio>

#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/SpriteSet.h"
#include "game/GameIds.h"

namespace {

constexpr int kBoxY = 296;
constexpr int kRaisedBoxY = 294;  // events' and cards' left-hand box
constexpr int kPortraitY = 320;
constexpr int kLowPortraitY = 321;  // the pages' left portrait

// Anything but kNoticeRight counts as left, so the result is 1 or 2 and can index the slot tables.
int sideOf(const BoardNotice& n) { return n.side == kNoticeRight ? kNoticeRight : kNoticeLeft; }

void printRow(int x, int y, const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  g_font.printLocked(x, y, 255, 255, 255, 1, 0, "%s", text);
}

}  // namespace

std::string noticePortraitPath(int character) {
  if (character < 1 || character > CharacterId::kLastOnBoard) return "";
  char path[32];
  std::snprintf(path, sizeof path, "Data\\07-001\\%02d-001.Zn", character);
  return path;
}

void drawBoardNotice(const BoardNotice& notice, const SpriteSet& sprites, int surface) {
  const int side = sideOf(notice);
  const bool left = side == kNoticeLeft;
  const bool eventCard = notice.layout == NoticeLayout::kEventCard;
  const int boxSlot = notice.textBoxSlot != 0 ? notice.textBoxSlot : kNoticeTextBoxSlot[side];
  const int portraitSlot =
      notice.portraitSlot != 0 ? notice.portraitSlot : kNoticePortraitSlot[side];
  // Only a left-hand event card is raised; on the right both layouts use 296.
  const int boxY = left && eventCard ? kRaisedBoxY : kBoxY;
  const int portraitX = left ? kNoticeLeftPortraitX : kNoticeRightPortraitX;
  const int portraitY = left && !eventCard ? kLowPortraitY : kPortraitY;

  g_display.lockSurface(surface);
  uint16_t* pixels = g_lockedPixels;
  // Without pixels nothing is drawn, but the unlock below still runs to pair with the lock.
  if (pixels != nullptr) {
    SpriteSet::draw(1, 0, boxY, kSpriteKeyed, sprites.image(boxSlot), pixels);
    SpriteSet::draw(notice.portraitFrame, portraitX, portraitY, kSpriteKeyed,
                    sprites.image(portraitSlot), pixels);
    // Capped at the array size; zero or a negative count draws no text. Row 3 lands at 379 + 3 *
    // 20 = 439.
    const int rows = notice.rowCount < kNoticeRowCount ? notice.rowCount : kNoticeRowCount;
    for (int r = 0; r < rows; ++r) {
      const int y = kNoticeFirstRowY + r * kNoticeRowStep;
      printRow(kNoticeTextX, y, notice.rows[r]);
      printRow(kNoticeValueX, y, notice.values[r]);
    }
    if (notice.continueIconFrame > 0) {
      SpriteSet::draw(notice.continueIconFrame, kContinueIconX, kContinueIconY, kSpriteKeyed,
                      sprites.image(kNoticeContinueIconSlot), pixels);
    }
  }
  g_display.unlockSurface(surface);
}
