/*
 * Shows a character's level with the experience and money of a pending reward, as an overlay the
 * board runs inside its own frame. update stores whom the box is about and passes the scene to
 * runSceneFrame. While the box is up, drawBox paints it on a page surface of its own and raises
 * leaving on timeout or click. updateLeaving then waits out a delay, lowers the board's flag,
 * hands the scene id back and zeroes the reward globals. Those globals are read afresh for each
 * drawing, so they must keep their values until the box has closed.
 */
#include "game/RewardScene.h"

#include <cstdio>
#include <string>

#include "data/RewardTexts.h"
#include "data/SpeakerNames.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "game/BoardNotice.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/OverlayPage.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

RewardScene g_rewardScene;

namespace {

constexpr const char* kClosingSoundPath = "Data\\Wav-G\\02.Wav";
constexpr int kIconFrames = 4;
constexpr int kPortraitFrames = 2;

// Guards the ManData index and the portrait path: for an id outside this range the box shows level
// 0 and loads no portrait.
bool boxCharacter(int character) {
  return character >= CharacterId::kFirstPlayer && character <= CharacterId::kLastOnBoard;
}

// "%5d": padded to five places, never cut.
std::string fiveWide(int32_t value) {
  // The longest int32_t, -2147483648, takes 11 characters and the terminator, so 16 bytes hold any
  // value.
  char text[16];
  std::snprintf(text, sizeof text, "%5d", static_cast<int>(value));
  return text;
}

}  // namespace

void RewardScene::update(int forCharacter, int returnId) {
  character = forCharacter;
  returnSceneId = returnId;
  runSceneFrame(*this);
}

void RewardScene::createSurfaces() { createOverlayPage(*this, kRewardPageSurface); }

void RewardScene::releaseSurfaces() { releaseOverlayPage(*this, kRewardPageSurface); }

void RewardScene::loadAssets() {
  // Scripted runs follow the boxes.
  if (platform::hasHost()) {
    platform::host().trace("reward character " + std::to_string(character) + " level " +
                           std::to_string(boxCharacter(character) ? ManData[character].level : 0) +
                           " experience " + std::to_string(g_rewardExperience) + " money " +
                           std::to_string(g_rewardMoney));
  }
  sprites.load(kNoticeContinueIconSlot, kContinueIconPath);
  if (boxCharacter(character)) {
    sprites.load(kNoticePortraitSlot[kNoticeLeft], noticePortraitPath(character).c_str());
  }
  sprites.load(kNoticeTextBoxSlot[kNoticeLeft], kNoticeTextBoxPath[kNoticeLeft]);
  assetsLoaded = 1;
  if (g_titleScene.soundOn == 1) {
    createSound(kRewardSound, kClosingSoundPath);
    // Remembers that the sound was made, so freeAssets deletes it even if the sound setting has
    // been switched off meanwhile.
    soundCreated = 1;
  }
  // The box's waits count from its own first frame, whatever the board (its thunder, its card
  // placement) or the last box left on these shared timers; the counters keep their frames.
  for (int timer : {kRewardCloseTimer, kRewardIconTimer, kRewardPortraitTimer}) {
    g_timers.reset(timer);
  }
}

void RewardScene::freeAssets() {
  sprites.unload(kNoticeContinueIconSlot);
  sprites.unload(kNoticePortraitSlot[kNoticeLeft]);
  sprites.unload(kNoticeTextBoxSlot[kNoticeLeft]);
  assetsLoaded = 0;
  if (soundCreated) {
    deleteSound(kRewardSound);
    soundCreated = 0;
  }
}

void RewardScene::release() { releaseScene(*this); }

void RewardScene::handleInput() { g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton); }

void RewardScene::draw() {
  drawBox();
  g_display.blitToBackBuffer(kRewardPageSurface);
  // Must follow the blit: it wipes the box from the page, so the next frame's text and icon are
  // drawn on a clean board picture.
  restoreOverlayPage(kRewardPageSurface);
}

void RewardScene::drawBox() {
  const bool known = boxCharacter(character);
  // The notice keeps bare pointers into these three strings, so they have to live until
  // drawBoardNotice returns.
  const std::string level = fiveWide(known ? ManData[character].level : 0);
  const std::string experience = fiveWide(g_rewardExperience);
  const std::string money = fiveWide(g_rewardMoney);
  BoardNotice notice;
  notice.layout = NoticeLayout::kPage;
  notice.side = kNoticeLeft;
  notice.portraitFrame = portraitFrame;
  notice.rows[0] = speakerName(character).big5();
  notice.rows[1] = kRewardLevelLabel.big5();
  notice.rows[2] = kRewardExperienceLabel.big5();
  notice.rows[3] = kRewardMoneyLabel.big5();
  notice.values[1] = level.c_str();
  notice.values[2] = experience.c_str();
  notice.values[3] = money.c_str();
  notice.continueIconFrame = iconFrame;
  drawBoardNotice(notice, sprites, kRewardPageSurface);

  g_timers.tick(kRewardCloseTimer);
  if (g_timers.elapsed(kRewardCloseTimer, kRewardShownMs) || g_keyLButton == kKeyPressed) {
    leaving = 1;
    playSound(kRewardSound, g_titleScene.soundOn);
    g_timers.reset(kRewardCloseTimer);
  }
  g_timers.tick(kRewardIconTimer);
  if (g_timers.elapsed(kRewardIconTimer, kRewardIconFrameMs)) {
    // Frames count from 1: 1 gives 2, 3 gives 4, and 4 % 4 + 1 wraps back to 1.
    iconFrame = iconFrame % kIconFrames + 1;
    g_timers.reset(kRewardIconTimer);
  }
  g_timers.tick(kRewardPortraitTimer);
  if (g_timers.elapsed(kRewardPortraitTimer, kRewardPortraitFrameMs)) {
    portraitFrame = portraitFrame % kPortraitFrames + 1;
    g_timers.reset(kRewardPortraitTimer);
  }
}

void RewardScene::updateLeaving() {
  // The snapshot never received the box, which was drawn only on the page surface, so the plain
  // board appears at once.
  g_display.blitToBackBuffer(kSurfaceSnapshot);
  // Until the delay is over rewardOpen stays up, so the board goes on calling update.
  if (!leaveDelayOver(timers, kLeaveDelayLong)) return;
  g_boardScene.rewardOpen = 0;
  leaving = 0;
  g_sceneManager.currentSceneId = returnSceneId;
  release();
  character = 0;
  // The notice has been shown: its amounts, and who earned them, are used up.
  g_rewardExperience = 0;
  g_rewardMoney = 0;
  g_rewardCharacter = 0;
  timers.resetAll();
}

// Unlike the normal close, this also puts both animation counters back to 1, and it leaves the
// board's flag and the reward globals alone.
void RewardScene::resetForNewRun() {
  release();
  character = 0;
  iconFrame = 1;
  portraitFrame = 1;
  timers.resetAll();
}

// The board hosts the reward box inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedReward, hostedEntry<g_rewardScene>());
}  // namespace
