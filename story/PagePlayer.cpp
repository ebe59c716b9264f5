/*
 * Draws one step of a conversation per call and turns the page on a click. The caller owns the
 * step and the animation: playStep changes the step through its reference but only reads the
 * animation, which moves when the caller runs advance. noticeOf converts a page into the
 * board-notice layout, and the slots it relies on must have been filled by loadPictures.
 */
#include "story/PagePlayer.h"

#include "data/SpeakerNames.h"
#include "engine/Display.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "game/TitleScene.h"

namespace {

// The shared timers of the page animation.
constexpr int kIconTimer = 4;
constexpr int kPortraitTimer = 6;
constexpr int kIconStepMs = 100;
constexpr int kPortraitStepMs = 1000;
constexpr int kIconFrames = 4;
constexpr int kPortraitFrames = 2;

}  // namespace

void PageAnimation::advance() {
  g_timers.tick(kIconTimer);
  if (g_timers.elapsed(kIconTimer, kIconStepMs)) {
    // Frames count from 1, so 1, 2, 3, 4 is followed by 1. The timer is reset only when a step is
    // taken; resetting it on each call would keep it from ever running out.
    iconFrame = iconFrame >= kIconFrames ? 1 : iconFrame + 1;
    g_timers.reset(kIconTimer);
  }
  g_timers.tick(kPortraitTimer);
  if (g_timers.elapsed(kPortraitTimer, kPortraitStepMs)) {
    portraitFrame = portraitFrame >= kPortraitFrames ? 1 : portraitFrame + 1;
    g_timers.reset(kPortraitTimer);
  }
}

bool PagePlayer::playStep(int& step, std::span<const ConversationPage> pages,
                          const SpriteSet& sprites, int surface, const PageCast& cast,
                          const PageAnimation& animation, bool clicked, int soundSlot) {
  // Also guards the index below: a step under 1 counts as the end step instead of reading in front
  // of the pages.
  const bool endStep = step < 1 || step > static_cast<int>(pages.size());
  if (endStep) {
    drawContinueIcon(sprites, surface, animation.iconFrame);
  } else {
    drawBoardNotice(noticeOf(pages[step - 1], cast, animation.portraitFrame, animation.iconFrame),
                    sprites, surface);
  }
  // The click acts after drawing, and the result still describes the step that was drawn. With two
  // pages, a click at step 2 makes it 3 but returns false; the next call draws the icon alone and
  // returns true without another click.
  if (clicked) {
    ++step;
    playSound(soundSlot, g_titleScene.soundOn);
  }
  return endStep;
}

BoardNotice PagePlayer::noticeOf(const ConversationPage& page, const PageCast& cast,
                                 int portraitFrame, int iconFrame, int rows) {
  BoardNotice n;
  n.layout = NoticeLayout::kPage;
  n.side = noticeSide(page.side);
  n.portraitFrame = portraitFrame;
  // All three conditions are needed: otherwise the layout's own slot for the side stays in use, as
  // it does in meetings, where guestSlot is 0.
  if (page.side == kRightSpeaker && page.speaker != cast.rightSpeaker && cast.guestSlot != 0) {
    n.portraitSlot = cast.guestSlot;
  }
  int r = 0;
  if (!page.continuation) n.rows[r++] = speakerName(page.speaker).big5();
  for (const GameText& line : page.lines) {
    // The first empty line ends the text, so a line placed after a gap is not shown. The speaker
    // line takes up one of the kNoticeRowCount rows.
    if (line.empty() || r >= kNoticeRowCount) break;
    n.rows[r++] = line.big5();
  }
  n.rowCount = rows;
  n.continueIconFrame = iconFrame;
  return n;
}

void PagePlayer::drawContinueIcon(const SpriteSet& sprites, int surface, int iconFrame) {
  // g_lockedPixels is used as the drawing target, so the draw has to stay between the lock and the
  // unlock.
  g_display.lockSurface(surface);
  SpriteSet::draw(iconFrame, kContinueIconX, kContinueIconY, kSpriteKeyed,
                  sprites.image(kNoticeContinueIconSlot), g_lockedPixels);
  g_display.unlockSurface(surface);
}

void PagePlayer::loadPictures(SpriteSet& sprites, int left, int right) {
  sprites.load(kNoticeContinueIconSlot, kContinueIconPath);
  for (int side : {kNoticeLeft, kNoticeRight}) {
    sprites.load(kNoticePortraitSlot[side],
                 noticePortraitPath(side == kNoticeLeft ? left : right).c_str());
    sprites.load(kNoticeTextBoxSlot[side], kNoticeTextBoxPath[side]);
  }
}

void PagePlayer::unloadPictures(SpriteSet& sprites) {
  sprites.unload(kNoticeContinueIconSlot);
  for (int side : {kNoticeLeft, kNoticeRight}) {
    sprites.unload(kNoticePortraitSlot[side]);
    sprites.unload(kNoticeTextBoxSlot[side]);
  }
}
