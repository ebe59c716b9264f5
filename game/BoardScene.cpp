#include "game/BoardScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/App.h"
#include "engine/Big5.h"
#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/FrameShortcuts.h"
#include "engine/KeyInput.h"
#include "engine/PreparedFrame.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteFile.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/TitleScene.h"

BoardScene g_boardScene;

namespace settings {
int& gameSpeed() { return g_titleScene.gameSpeed; }
int& musicOn() { return g_titleScene.musicOn; }
int& soundOn() { return g_titleScene.soundOn; }
int& gameMode() { return g_titleScene.gameMode; }
int& term() { return g_titleScene.term; }
}  // namespace settings

namespace {

// The scene each training place and the shop switch to, for In_Stage_Flag 14-18.
constexpr int kPlaceScene[5] = {kShop, kWhackGame, kQuizGame, kRhythmGame, kMazeGame};

// The board's sounds: slot, file.
struct BoardSound {
  int slot;
  const char* path;
};
constexpr BoardSound kBoardSounds[] = {
    {kSoundHover, "Data\\Wav-G\\08.Wav"},      {kSoundClick, "Data\\Wav-G\\02.Wav"},
    {kSoundRefusal, "Data\\Wav-G\\03.Wav"},    {kSoundCardPlaced, "Data\\Wav-G\\36.Wav"},
    {kSoundBadNews, "Data\\Wav-G\\34.Wav"},    {kSoundDice, "Data\\Wav-G\\21.Wav"},
    {kSoundThunder, "Data\\Wav-G\\30.Wav"},
};

// Pictures of image slots 1-25 (slot 0 is the term's board picture), in loading order.
const char* const kPicturePaths[] = {
    nullptr,  // 0: the board picture of the term
    "Data\\索引.Zn",
    "Data\\事件-1.Zn",
    "Data\\事件-2.Zn",
    "Data\\07-001\\001.Zn",
    "Data\\07-001\\002.Zn",
    "Data\\07-001\\003.Zn",
    "Data\\07-001\\004.Zn",
    "Data\\07-001\\005.Zn",
    "Data\\07-001\\006.Zn",
    "Data\\07-001\\007.Zn",
    "Data\\07-001\\01-001.Zn",
    "Data\\07-001\\02-001.Zn",
    "Data\\07-001\\010.Zn",
    "Data\\07-001\\011.Zn",
    "Data\\07-001\\012.Zn",
    "Data\\07-001\\013.Zn",
    "Data\\07-001\\014.Zn",
    "Data\\09-001\\02-01.Zn",
    "Data\\09-001\\03-01.Zn",
    "Data\\09-001\\04-01.Zn",
    "Data\\09-001\\05-01.Zn",
    "Data\\09-001\\05-01S.Zn",
    "Data\\09-001\\06-01.Zn",
    "Data\\09-001\\07-01.Zn",
    "Data\\09-001\\08-01.Zn",
};
static_assert(sizeof kPicturePaths / sizeof kPicturePaths[0] == kBoardImageCount);

// The game paths hold Big5; the table above is readable UTF-8, converted once.
const std::string& picturePath(int slot) {
  static std::string converted[kBoardImageCount];
  static bool done = false;
  if (!done) {
    for (int i = 1; i < kBoardImageCount; ++i) converted[i] = big5::fromUtf8(kPicturePaths[i]);
    done = true;
  }
  return converted[slot];
}

bool zoomComplete() { return g_screenZoom.openingComplete(); }

// Runs one hosted screen while its flag is up, and releases it once the flag is down.
void hostScreen(int flag, HostedScreen screen, int first, int second) {
  const HostedScreenEntry& entry = g_hostedScreens[screen];
  if (flag) {
    entry.update(first, second, kBoard);
  } else if (entry.assetsLoaded()) {
    entry.release();
  }
}

// The board's slots of g_timers: animation clock, card placement, thunder, dice, walk, the
// landings' closing waits and the skipped turn.
constexpr int kBoardSharedTimers[] = {5, 6, 7, 8, 9, 12, 13, 15, 17, 18};

// Scripted runs follow the game's progress through the rounds and terms, and whose turn it is.
void traceProgress() {
  static int round = -1;
  static int term = -1;
  static int turn = -1;
  if (g_roundCounter != round || settings::term() != term) {
    round = g_roundCounter;
    term = settings::term();
    platform::host().trace("round " + std::to_string(round) + " term " + std::to_string(term));
  }
  // Before a story term has begun it is nobody's turn.
  if (BoardScene::termBegun() && moverId() != turn) {
    turn = moverId();
    platform::host().trace("turn " + std::to_string(turn));
  }
}

}  // namespace

std::string boardPicturePath(int forTerm) {
  char path[32];
  std::snprintf(path, sizeof path, "Data\\07-001\\M-S%03d.Zn", forTerm);
  return path;
}

std::string boardMapPath(int forTerm) {
  char path[32];
  std::snprintf(path, sizeof path, "Data\\M-D%03d.Dat", forTerm);
  return path;
}

std::string characterSheetPath(int character, int state) {
  char path[32];
  std::snprintf(path, sizeof path, "Data\\08-001\\%02d-%02d.Zy", character, state);
  return path;
}

void BoardScene::resetSharedTimers() {
  for (int slot : kBoardSharedTimers) g_timers.reset(slot);
}

void BoardScene::update(int forTerm) {
  term = forTerm;
  if (!entered) {
    resetSharedTimers();
    entered = 1;
  }
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets();
  if (!buttonsLaidOut) {
    layoutPageButton();
    layoutCommandBar();
    buttonsLaidOut = 1;
  }
  if (!modalOverlayOpen()) {
    if (openMenu == kBoardMenuNone) {
      if (nextSceneId == 0) {
        draw();
        if (!zoomComplete()) {
          handleOpeningKeys();
        } else {
          const CharacterRecord& m = ManData[mover()];
          if (m.I_23 == 0 && m.I_25 == 0) handleInput();
        }
        updateHover();
        g_boardMap.fillView();
      } else {
        updateLeaving();
        handleClosingKeys();
      }
      releaseMenus();
    } else {
      runOpenMenu();
    }
    // Term 1's opening: a few frames after the term-start notice, the opening conversation.
    if (g_termStartState[1] != 0 && g_termStartState[1] < 6) {
      ++g_termStartState[1];
      if (g_termStartState[1] == 5) {
        g_termStartState[1] = 6;
        dialogueOpen = 1;
      }
    }
    if (zoomComplete() && g_rewardPending == 1) {
      g_rewardPending = 0;
      rewardOpen = 1;
    }
  }
  runPlaceEventOverlay();
  runItemUseOverlay();
  runGameOverOverlay();
  runFinalRankingOverlay();
  runRandomEventOverlay();
  runBoardCardOverlay();
  runTermIntroOverlay();
  runDialogueOverlay();
  runRewardOverlay();
  runExamOverlay();
  updateGrowthAndTerms();
  updateMusic();
  startStoryTerm();
  if (g_charactersPlaced == 0) {
    placeCharacters();
    g_charactersPlaced = 1;
  }
  traceProgress();
}

int BoardScene::modalOverlayOpen() const {
  // The game-over picture pauses the board too: no turn may go on, and no menu open, under the
  // picture of a lost game.
  return placeEventOpen || itemUseOpen || gameOverOpen || finalRankingOpen || randomEventOpen ||
                 boardCardOpen || termIntroOpen || dialogueOpen || rewardOpen || examIntroOpen
             ? 1
             : 0;
}

void BoardScene::createSurfaces() {
  g_display.prepareSurface(kSurfaceBoardBackground);
  g_display.prepareSurface(kSurfaceBoardFrame);
  surfacesReady = 1;
  nextSceneId = 0;
}

void BoardScene::releaseSurfaces() {
  g_display.releaseSurface(kSurfaceBoardBackground);
  g_display.releaseSurface(kSurfaceBoardFrame);
  redrawBackground = 1;
  surfacesReady = 0;
}

void BoardScene::loadAssets() {
  // A new game reads the term's map; a loaded game has its squares already.
  loadTermBoard(term, g_charactersPlaced == 0);
  for (int slot = 1; slot < kBoardImageCount; ++slot) images.load(slot, picturePath(slot).c_str());
  for (int c = 1; c <= kSheetCharacters; ++c) {
    characterSheets.load(c, characterSheetPath(c, kAnimStanding).c_str());
    ManData[c].S_04 = SpriteSet::frameCount(characterSheets.image(c)) / 4;
  }
  assetsLoaded = 1;
  if (settings::soundOn() == 1) {
    for (const BoardSound& s : kBoardSounds) {
      createSound(s.slot, s.path);
    }
  }
  if (settings::musicOn() == 1) {
    if (!musicChosen) {
      musicChoice = randomBelow(3) + 1;
      musicChosen = 1;
    }
    BoardMusicTrack& tune = musicTracks[musicChoice - 1];
    g_cdAudio.startSceneTrack(1, tune.cdTrack, tune.startTick);
  }
}

void BoardScene::freeAssets() {
  for (int slot = 0; slot < kBoardImageCount; ++slot) images.unload(slot);
  for (int c = 1; c <= kSheetCharacters; ++c) characterSheets.unload(c);
  redrawBackground = 1;
  assetsLoaded = 0;
  // Whatever the sound switch says now: what the board created, it deletes.
  deleteSounds(kSoundHover, kSoundThunder);
}

void BoardScene::release() {
  if (surfacesReady) releaseSurfaces();
  if (assetsLoaded) freeAssets();
  nextSceneId = 0;
}

namespace {

// What surface 2 last received from the board picture: drawing the same window of the same
// picture again over it changes no pixel (a keyed draw writes the same colours where it wrote
// them and leaves the rest), so with the frame's shortcuts on it is left out.
struct DrawnBackground {
  const Surface16* surface = nullptr;
  uint64_t version = 0;
  uint64_t picture = 0;
  int scrollX = 0;
  int scrollY = 0;
  int pixelFormat = 0;

  bool operator==(const DrawnBackground&) const = default;
};
DrawnBackground g_drawnBackground;

DrawnBackground backgroundNow(const SpriteFile* picture, const BoardCamera& camera) {
  const Surface16* s = g_display.surface(kSurfaceBoardBackground);
  return DrawnBackground{s, s != nullptr ? s->version : 0, picture != nullptr ? picture->serial() : 0,
                         camera.scrollX, camera.scrollY, g_display.pixelFormat};
}

// The board picture as the background draws it, when its frame writes every pixel of every
// window the camera shows (no pixel keyed, no offset, the window inside it): the background is
// then the window's pixels, whatever it held before.
bool opaqueBoardPicture(const SpriteFile* picture, int scrollX, int scrollY) {
  const SpriteFrameInfo* f = SpriteSet::frameInfo(picture, 1);
  if (f == nullptr || f->x != 0 || f->y != 0 || scrollX < 0 || scrollY < 0 ||
      int64_t{scrollX} + g_screenWidth > f->width || int64_t{scrollY} + g_screenHeight > f->height) {
    return false;
  }
  const PreparedFrame* p = picture->prepared(
      0, PrepareKey{PrepareKey::Coding::kRaw, PrepareKey::Skip::kIndex255, false, g_display.pixelFormat});
  return p != nullptr && p->coversEveryPixel();
}

// With the frame's shortcuts on, a background holding the window of an opaque board picture
// that the camera moved from is moved with it, and only the strips the camera uncovered are
// drawn: the same pixels as the whole window drawn again. False when it is not such a move.
// now: the background as it stood before it was locked for the drawing.
bool moveBackground(const SpriteFile* picture, const DrawnBackground& now, uint16_t* pixels,
                    int pitchBytes) {
  const DrawnBackground& from = g_drawnBackground;
  if (!g_frameShortcuts || pixels == nullptr || from.surface != now.surface ||
      from.version != now.version || from.picture != now.picture ||
      from.pixelFormat != now.pixelFormat ||
      !opaqueBoardPicture(picture, from.scrollX, from.scrollY) ||
      !opaqueBoardPicture(picture, now.scrollX, now.scrollY)) {
    return false;
  }
  const int dx = now.scrollX - from.scrollX, dy = now.scrollY - from.scrollY;
  if (std::abs(dx) >= g_screenWidth || std::abs(dy) >= g_screenHeight) return false;
  const size_t pitch = static_cast<size_t>(pitchBytes / 2);
  const size_t kept = static_cast<size_t>(g_screenWidth - std::abs(dx));
  // Row y shows what row y + dy showed, taken before that row is written over.
  auto moveRow = [&](int y) {
    std::memmove(pixels + static_cast<size_t>(y) * pitch + std::max(-dx, 0),
                 pixels + static_cast<size_t>(y + dy) * pitch + std::max(dx, 0),
                 kept * sizeof(uint16_t));
  };
  if (dy >= 0) {
    for (int y = 0; y + dy < g_screenHeight; ++y) moveRow(y);
  } else {
    for (int y = g_screenHeight - 1; y + dy >= 0; --y) moveRow(y);
  }
  auto drawStrip = [&](int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom) return;
    SpriteSet::drawPart(1, left, top, kSpriteKeyed, now.scrollX + left, now.scrollY + top,
                        right - left, bottom - top, picture, pixels);
  };
  drawStrip(dx > 0 ? g_screenWidth - dx : 0, 0, dx > 0 ? g_screenWidth : -dx, g_screenHeight);
  drawStrip(0, dy > 0 ? g_screenHeight - dy : 0, g_screenWidth, dy > 0 ? g_screenHeight : -dy);
  return true;
}

}  // namespace

void BoardScene::draw() {
  BoardCamera& camera = g_boardCamera;
  if (redrawBackground || g_backgroundDirty) {
    const SpriteFile* picture = images.image(kImageBoard);
    const DrawnBackground before = backgroundNow(picture, camera);
    if (!g_frameShortcuts || picture == nullptr || !(before == g_drawnBackground)) {
      g_display.lockSurface(kSurfaceBoardBackground);
      if (!moveBackground(picture, before, g_lockedPixels, g_lockedPitch)) {
        SpriteSet::drawScrolled(1, camera.scrollX, camera.scrollY, kSpriteKeyed, 0, picture,
                                g_lockedPixels);
      }
      g_display.unlockSurface(kSurfaceBoardBackground);
      // Every pixel is the opaque picture's: it holds black only where the picture does.
      Surface16* background = g_display.surface(kSurfaceBoardBackground);
      if (g_frameShortcuts && background != nullptr &&
          opaqueBoardPicture(picture, camera.scrollX, camera.scrollY) &&
          drawsNoBlack(picture, 1, false)) {
        background->noteWithoutBlack();
      }
      g_drawnBackground = backgroundNow(picture, camera);
    }
    redrawBackground = 0;
    g_backgroundDirty = 0;
  }
  // Where the information panel's picture covers the frame, the background is not copied: the
  // panel (drawn, or copied from its last drawing) covers it in every frame.
  const Rect panelCover = infoPanelCover(images.image(kImageInfoPage));
  const Surface16* background = g_display.surfaceToRead(kSurfaceBoardBackground);
  // A frame surface still holding a frame named over this background and panel rectangle is
  // brought back to the background where that frame drew; any other gets the whole copy.
  drawState.restoredFrom = nullptr;
  const uint64_t tag = g_display.ownPixelsTag(kSurfaceBoardFrame);
  if (g_frameShortcuts && tag != 0 && background != nullptr && !background->holdsBlack()) {
    for (const BoardDrawState::Composed& c : drawState.composed) {
      if (c.tag == tag && c.base == background->version && c.cover == panelCover) {
        drawState.restoredFrom = &c;
      }
    }
  }
  if (drawState.restoredFrom != nullptr) {
    g_display.restoreAround(kSurfaceBoardBackground, kSurfaceBoardFrame, panelCover,
                            drawState.restoredFrom->drawn);
  } else {
    g_display.blitSurfaceAround(kSurfaceBoardBackground, kSurfaceBoardFrame, panelCover);
  }
  drawState.frameCover = panelCover;
  // What the frame is composed of tells whether it holds black: a background without black, and
  // over it only pictures without black (the panel's among them, covering what it leaves out).
  drawState.composedWithoutBlack = true;
  lookedInto(kSurfaceBoardFrame, g_frameShortcuts && panelCover.width() > 0 &&
                                     background != nullptr && !background->holdsBlack());
  const uint64_t locksBefore = g_display.locksTaken();
  drawState.locksBefore = locksBefore;
  drawState.drawn.clear();
  drawState.drawnAnywhere = false;
  drawState.locksAccounted = 0;
  drawBoard(kSurfaceBoardFrame);
  if (zoomComplete()) runTurn();
  drawInfoPanel(kSurfaceBoardFrame);
  drawCommandBar(kSurfaceBoardFrame);
  if (g_itemEffectRequest != 0) drawCardPlacement(kSurfaceBoardFrame, g_itemEffectRequest);
  if (thunderEffectActive == 1) drawThunderEffect(kSurfaceBoardFrame);
  if (zoomComplete()) stepCamera();
  tellFrameChanges(panelCover, locksBefore);
  drawState.frameCover = Rect{};  // a drawing outside this frame names nothing
  g_screenZoom.zoomInStep(0, 0, 640, 480, kSurfaceBoardFrame);
}

void BoardScene::handleInput() {
  handleDeveloperKeys();
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
}

void BoardScene::handleOpeningKeys() { g_screenZoom.handleOpeningKeys(skipZoom); }

void BoardScene::handleClosingKeys() { g_screenZoom.handleClosingKeys(skipZoom); }

void BoardScene::updateLeaving() {
  if (leaveDelayOver(timers, kLeaveDelayShort)) {
    g_sceneManager.currentSceneId = nextSceneId == kQuit ? kClosingMovie : nextSceneId;
    nextSceneId = 0;
    entered = 0;
    skipZoom = 0;
    redrawBackground = 1;
    timers.reset(1);
  }
  // The board shrinks away without its characters and panels.
  g_screenZoom.zoomOutStep(0, 0, 640, 480, kSurfaceBoardBackground);
}

void BoardScene::releaseMenus() {
  for (int screen = kHostedStatusMenu; screen <= kHostedSystemMenu; ++screen) {
    const HostedScreenEntry& entry = g_hostedScreens[screen];
    if (entry.assetsLoaded()) entry.release();
  }
}

void BoardScene::runOpenMenu() {
  if (openMenu < kBoardMenuStatus || openMenu > kBoardMenuSystem) return;
  // The menus act on the mover's record: never on a computer's.
  if (ManData[mover()].S_00 == 0) {
    openMenu = kBoardMenuNone;
    return;
  }
  g_hostedScreens[kHostedStatusMenu + openMenu - kBoardMenuStatus].update(1, 0, kBoard);
}

void BoardScene::updateMusic() {
  if (settings::musicOn() != 1 || musicChoice < 1 || musicChoice > 3) return;
  BoardMusicTrack& tune = musicTracks[musicChoice - 1];
  g_cdAudio.replayWhenRunOut(1, assetsLoaded, tune.cdTrack, tune.lengthSeconds, tune.startTick);
}

int BoardScene::mover() { return moverId(); }

void BoardScene::playSound(int slot) { ::playSound(slot, settings::soundOn()); }

void BoardScene::setCameraTarget(int pixelX, int pixelY) {
  g_boardCamera.setCameraTarget(pixelX, pixelY);
}

void BoardScene::centreCameraOn(int character) { g_boardCamera.centreCameraOn(character); }

void BoardScene::stepCamera() { g_boardCamera.stepCamera(); }

void BoardScene::takeSnapshot() { g_display.blitSurface(kSurfaceBoardFrame, kSurfaceSnapshot); }

void BoardScene::resetMoveState() {
  dice = DiceThrowState{};
  walkStep = WalkStepState{};
}

void BoardScene::runPlaceEventOverlay() {
  if (!placeEventOpen) {
    hostScreen(0, kHostedPlaceEvent, 0, 0);
    return;
  }
  if (In_Stage_Flag >= PlaceKind::kDarkCave && In_Stage_Flag <= PlaceKind::kSwordClass) {
    hostScreen(1, kHostedPlaceEvent, mover(), In_Stage_Flag);
  } else if (In_Stage_Flag >= PlaceKind::kShop && In_Stage_Flag <= PlaceKind::kMazeGame) {
    placeEventOpen = 0;
    takeSnapshot();
    nextSceneId = kPlaceScene[In_Stage_Flag - PlaceKind::kShop];
  } else {
    // No such place: close the landing rather than wait for an overlay that never comes.
    placeEventOpen = 0;
    if (g_placePhase == kPhaseRunning) g_placePhase = kPhaseDone;
  }
}

void BoardScene::runItemUseOverlay() { hostScreen(itemUseOpen, kHostedItemUse, g_itemToUse, 0); }

void BoardScene::runGameOverOverlay() { hostScreen(gameOverOpen, kHostedGameOver, 1, 0); }

void BoardScene::runFinalRankingOverlay() {
  hostScreen(finalRankingOpen, kHostedFinalRanking, 1, 0);
}

void BoardScene::runRandomEventOverlay() {
  hostScreen(randomEventOpen, kHostedRandomEvent, mover(), MS_Play_07);
}

void BoardScene::runBoardCardOverlay() {
  hostScreen(boardCardOpen, kHostedBoardCard, mover(), MS_Play_08);
}

void BoardScene::runTermIntroOverlay() {
  hostScreen(termIntroOpen, kHostedTermIntro, settings::term(), 0);
}

void BoardScene::runDialogueOverlay() {
  hostScreen(dialogueOpen, kHostedDialogue, settings::term(), 0);
}

void BoardScene::runRewardOverlay() {
  hostScreen(rewardOpen, kHostedReward, rewardCharacter(), 0);
}

void BoardScene::runExamOverlay() { hostScreen(examIntroOpen, kHostedExam, settings::term(), 0); }

namespace {

// The board stays loaded until shutdown. The screens it hosts give the shutdown their releases
// as they register (game/HostedScreens.h).
bool registerBoardScenes() {
  registerScene({kBoard, kBoard, [](int) { g_boardScene.update(settings::term()); },
                 [] { return g_boardScene.surfacesReady || g_boardScene.assetsLoaded ? 1 : 0; },
                 [] { g_boardScene.release(); },
                 /*freedWhenInactive=*/false, ShutdownOrder::kBoard});
  return true;
}

const bool kRegistered = registerBoardScenes();

}  // namespace
