#include "story/PagePlayer.h"

#include <cstdio>

#include "data/SpeakerNames.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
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

void printRow(int y, const char* big5Text) {
  g_font.printLocked(kPageTextX, y, 255, 255, 255, 1, 0, "%s", big5Text);
}

}  // namespace

void PageAnimation::advance() {
  g_timers.tick(kIconTimer);
  if (g_timers.elapsed(kIconTimer, kIconStepMs)) {
    iconFrame = iconFrame >= kIconFrames ? 1 : iconFrame + 1;
    g_timers.reset(kIconTimer);
  }
  g_timers.tick(kPortraitTimer);
  if (g_timers.elapsed(kPortraitTimer, kPortraitStepMs)) {
    portraitFrame = portraitFrame >= kPortraitFrames ? 1 : portraitFrame + 1;
    g_timers.reset(kPortraitTimer);
  }
}

const SpriteFile* PagePictures::portraitFor(const ConversationPage& page) const {
  if (page.side == kLeftSpeaker) return leftPortrait;
  if (page.speaker != rightSpeaker && guestPortrait != nullptr) return guestPortrait;
  return rightPortrait;
}

const char* speakerLine(int character) {
  if (character < kFirstSpeaker || character > kLastSpeaker) return "";
  return kSpeakerNames[character].big5();
}

std::string portraitPath(int character) {
  char path[32];
  std::snprintf(path, sizeof path, "Data\\07-001\\%02d-001.Zn", character);
  return path;
}

bool PagePlayer::playStep(int& step, std::span<const ConversationPage> pages,
                          const PagePictures& pictures, const PageAnimation& animation,
                          bool clicked, int soundSlot) {
  const bool endStep = step < 1 || step > static_cast<int>(pages.size());
  if (!endStep) drawPage(pages[step - 1], pictures, animation.portraitFrame);
  drawContinueIcon(pictures, animation.iconFrame);
  if (clicked) {
    ++step;
    playSound(soundSlot, g_titleScene.soundOn);
  }
  return endStep;
}

void PagePlayer::drawPage(const ConversationPage& page, const PagePictures& pictures,
                          int portraitFrame, int rows) {
  const bool left = page.side == kLeftSpeaker;
  SpriteSet::draw(1, kPageBoxX, kPageBoxY, kSpriteKeyed, left ? pictures.leftBox : pictures.rightBox,
                  g_lockedPixels);
  SpriteSet::draw(portraitFrame, left ? kLeftPortraitX : kRightPortraitX,
                  left ? kLeftPortraitY : kRightPortraitY, kSpriteKeyed, pictures.portraitFor(page),
                  g_lockedPixels);
  int y = kSpeakerLineY;
  if (!page.continuation && rows > 0) {
    printRow(y, speakerLine(page.speaker));
    y += kPageLineSpacing;
    --rows;
  }
  for (const GameText& line : page.lines) {
    if (line.empty() || rows <= 0) break;
    printRow(y, line.big5());
    y += kPageLineSpacing;
    --rows;
  }
}

void PagePlayer::drawContinueIcon(const PagePictures& pictures, int iconFrame) {
  SpriteSet::draw(iconFrame, kContinueIconX, kContinueIconY, kSpriteKeyed, pictures.continueIcon,
                  g_lockedPixels);
}
