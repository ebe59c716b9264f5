#include "game/FinalRankingScene.h"

#include <algorithm>
#include <string>

#include "engine/Display.h"
#include "engine/Scene.h"
#include "engine/SceneId.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameEnding.h"
#include "game/HostedScreens.h"
#include "game/OverlayPage.h"
#include "platform/Host.h"

FinalRankingScene g_finalRankingScene;

int rankingPlace(const int (&levels)[kRankedPlayers], int player) {
  if (player < 1 || player > kRankedPlayers) return kRankingPlaces;
  int place = 1;
  for (int other = 1; other <= kRankedPlayers; ++other) {
    if (other != player && levels[other - 1] >= levels[player - 1]) ++place;
  }
  return std::min(place, kRankingPlaces);
}

int rankingFrame(int player, int place) { return kRankingPlaces * (player - 1) + place; }

void FinalRankingScene::update(int, int returnId) {
  returnSceneId = returnId;
  runSceneFrame(*this);
}

void FinalRankingScene::createSurfaces() {
  takeBoardPictureForEnding();
  createOverlayPage(*this, kFinalRankingPageSurface);
}

void FinalRankingScene::releaseSurfaces() {
  releaseOverlayPage(*this, kFinalRankingPageSurface);
  drawPending = 1;
}

void FinalRankingScene::loadAssets() {
  sprites.loadRequired(kEndingPictureSlot, kFinalRankingPicturePath);
  int levels[kRankedPlayers];
  for (int p = 1; p <= kRankedPlayers; ++p) levels[p - 1] = ManData[p].level;
  std::string places;
  for (int p = 1; p <= kRankedPlayers; ++p) {
    const int place = rankingPlace(levels, p);
    playerFrames[p - 1] = rankingFrame(p, place);
    places += " " + std::to_string(place);
  }
  // Scripted runs see the places.
  if (platform::hasHost()) platform::host().trace("final ranking" + places);
  pictureFrame = playerFrames[0];
  // Timers another scene left running must not end the ranking or skip a picture at once.
  g_timers.reset(kFinalRankingEndTimer);
  g_timers.reset(kFinalRankingStepTimer);
  assetsLoaded = 1;
}

void FinalRankingScene::freeAssets() {
  sprites.unload(kEndingPictureSlot);
  assetsLoaded = 0;
  drawPending = 1;
}

void FinalRankingScene::release() { releaseScene(*this); }

void FinalRankingScene::handleInput() {
  if (endingTimeIsUp(kFinalRankingEndTimer, kFinalRankingShowMs)) leaving = 1;
}

void FinalRankingScene::draw() {
  if (drawPending == 1) {
    // Over the pictures drawn before: the page keeps them all.
    drawEndingPicture(sprites, pictureFrame, kFinalRankingPageSurface);
    drawPending = 0;
    shownCount = std::min(shownCount + 1, kRankedPlayers);
  }
  g_timers.tick(kFinalRankingStepTimer);
  if (g_timers.elapsed(kFinalRankingStepTimer, kFinalRankingStepMs)) {
    // Player 1 shows at once and again after two seconds, then players 2, 3 and 4; player 4
    // stays on.
    if (shownCount >= 2 && shownCount <= kRankedPlayers) pictureFrame = playerFrames[shownCount - 1];
    drawPending = 1;
    g_timers.reset(kFinalRankingStepTimer);
  }
  g_display.blitToBackBuffer(kFinalRankingPageSurface);
}

void FinalRankingScene::updateLeaving() {
  // The pictures stay on screen for a second more, then the closing movie.
  if (leaveOverlay(*this, g_boardScene.finalRankingOpen, kLeaveDelayShort, kClosingMovie,
                   kFinalRankingPageSurface)) {
    pictureFrame = 1;
  }
}

// The board hosts the final ranking inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedFinalRanking, hostedEntry<g_finalRankingScene>());
}  // namespace
