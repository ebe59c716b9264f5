#include "places/RhythmGameScene.h"

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/SceneId.h"
#include "engine/SceneTable.h"
#include "engine/SoundSlots.h"
#include "game/TitleScene.h"

namespace {

struct LaneKey {
  platform::Key key;
  int* word;
};
// Polled in this order: left, up, right.
const LaneKey kLaneKeys[kRhythmLanes] = {
    {platform::Key::Left, &g_keyLeft},
    {platform::Key::Up, &g_keyUp},
    {platform::Key::Right, &g_keyRight},
};

// The generator bit that gives each lane its sign: 3 left, 2 up, 1 right (bit 0 is unused).
constexpr int kLaneBit[kRhythmLanes] = {3, 2, 1};

// The flash: the first frame up to counter 4, the second from 5 to 9, the third from 10 on;
// after 15 the plain sign again.
constexpr int kSecondFlashAt = 5;
constexpr int kThirdFlashAt = 10;
constexpr int kFlashEndsAfter = 15;

bool inChord(int chord, int lane) { return (chord >> lane & 1) != 0; }

}  // namespace

const MiniGameRules kRhythmGameRules = {
    kRhythmGame,
    /*rulesText=*/3,
    /*cdTrack=*/6,
    /*lengthSeconds=*/50,
    /*clockTimer=*/4,
    /*introPeriodMs=*/2000,
    /*playPeriodMs=*/2000,
    /*moneyPerPoint=*/200,
    /*experiencePerPoint=*/20,
    /*developerEnd=*/true,
    {"Data\\06-003\\A-001.Zn", "Data\\06-003\\B-001.Zn", "Data\\06-003\\C-001.Zn", nullptr,
     nullptr},
    {nullptr, nullptr, nullptr, nullptr, "Data\\Wav-G\\05.Wav"},
};

RhythmGameScene g_rhythmGameScene;

RhythmGameScene::RhythmGameScene() : MiniGameScene(kRhythmGameRules) {}

int rhythmPoseFor(int left, int up, int right) {
  struct Pose {
    int left, up, right, pose;
  };
  // A left+right chord (1, 0, 1) has no pose of its own.
  static constexpr Pose kPoses[] = {{0, 0, 0, 1}, {1, 1, 1, 2}, {0, 1, 0, 3}, {1, 0, 0, 4},
                                    {0, 0, 1, 5}, {1, 1, 0, 6}, {0, 1, 1, 7}};
  for (const Pose& p : kPoses) {
    if (p.left == left && p.up == up && p.right == right) return p.pose;
  }
  return 0;
}

void RhythmGameScene::generatePattern() {
  const uint32_t r = static_cast<uint32_t>(gameRandom()) + g_frameTick;
  bool any = false;
  for (int lane = 0; lane < kRhythmLanes; ++lane) {
    const bool set = (r >> kLaneBit[lane] & 1u) != 0;
    rows[kRhythmEntryRow][lane] = set ? kRhythmPlainFrame[lane] : 0;
    any = any || set;
  }
  if (!any) {
    const int lane = randomBelow(kRhythmLanes);
    rows[kRhythmEntryRow][lane] = kRhythmPlainFrame[lane];
  }
}

void RhythmGameScene::shiftRows() {
  for (int row = 0; row < kRhythmEntryRow; ++row) {
    for (int lane = 0; lane < kRhythmLanes; ++lane) rows[row][lane] = rows[row + 1][lane];
  }
  for (int& sign : rows[kRhythmEntryRow]) sign = 0;
}

void RhythmGameScene::scrollSigns() {
  const SpriteFile* signs = sprites.image(2);
  for (int row = 1; row < kRhythmRows; ++row) {
    const int y = kRhythmTargetY + kRhythmRowPitch * row + scrollOffset;
    for (int lane = 0; lane < kRhythmLanes; ++lane) {
      if (rows[row][lane] != 0) {
        SpriteSet::draw(rows[row][lane], kRhythmLaneX[lane], y, kSpriteKeyed, signs, g_lockedPixels);
      }
    }
  }
  scrollOffset -= speed;
  if (scrollOffset < shiftThreshold) {
    scrollOffset = 0;
    shiftRequest = 1;
  }
  if (shiftRequest == 1) {
    shiftRows();
    newRowWanted = 1;
    shiftRequest = 0;
  }
}

void RhythmGameScene::drawTargetLine() {
  for (int lane = 0; lane < kRhythmLanes; ++lane) {
    RhythmLane& l = lanes[lane];
    // A sign arriving while its lane is pending or hit is not taken: the next shift loses it.
    if (rows[0][lane] != 0 && l.state == kLaneFree) {
      l.shown = rows[0][lane];
      rows[0][lane] = 0;
      l.state = kLanePending;
    }
    if (l.shown != 0) {
      SpriteSet::draw(l.shown, kRhythmLaneX[lane], kRhythmTargetY, kSpriteKeyed, sprites.image(2),
                      g_lockedPixels);
    }
  }
}

void RhythmGameScene::judgeChord() {
  for (int lane = 0; lane < kRhythmLanes; ++lane) {
    g_keyInput.poll(kLaneKeys[lane].key, kLaneKeys[lane].word);
    if (*kLaneKeys[lane].word == kKeyPressed) lanes[lane].latch = 1;
  }
  for (int chord : kRhythmChords) {
    bool matches = true;
    for (int lane = 0; lane < kRhythmLanes && matches; ++lane) {
      const RhythmLane& l = lanes[lane];
      matches = inChord(chord, lane) ? l.state == kLanePending && l.latch != 0
                                     : l.state == kLaneFree && l.latch == 0;
    }
    if (!matches) continue;
    for (int lane = 0; lane < kRhythmLanes; ++lane) {
      RhythmLane& l = lanes[lane];
      if (inChord(chord, lane)) {
        l.state = kLaneHit;
        l.shown = kRhythmFirstFlash[lane];
      } else {
        l.shown = 0;
      }
      l.latch = 0;
    }
    scored = 1;
    hitSoundDue = 1;
    break;  // no lane is pending any more
  }
  if (hitSoundDue != 0) {
    hitSoundDue = 0;
    playSound(kSoundChord, g_titleScene.soundOn);
  }
}

void RhythmGameScene::advanceWindow() {
  if (++windowCounter > windowLength) {
    windowCounter = 0;
    // Signs still waiting vanish unhit, and a flash is cut short.
    for (RhythmLane& l : lanes) {
      l.state = kLaneFree;
      l.shown = 0;
      l.flash = 0;
    }
    scored = 0;
  }
  if (scored == 1) {
    ++chordsHit;
    scored = 0;
  }
  g_timers.tick(kRhythmLatchTimer);
  if (g_timers.elapsed(kRhythmLatchTimer, kRhythmCycleMs)) {
    for (RhythmLane& l : lanes) l.latch = 0;
    g_timers.reset(kRhythmLatchTimer);
  }
}

void RhythmGameScene::animateHits() {
  for (int lane = 0; lane < kRhythmLanes; ++lane) {
    RhythmLane& l = lanes[lane];
    const int first = kRhythmFirstFlash[lane];
    if (l.shown == first && l.flash < kSecondFlashAt) {
      if (++l.flash == kSecondFlashAt) l.shown = first + 1;
    } else if (l.shown == first + 1 && l.flash >= kSecondFlashAt && l.flash < kThirdFlashAt) {
      if (++l.flash == kThirdFlashAt) l.shown = first + 2;
    } else if (l.shown == first + 2 && l.flash >= kThirdFlashAt) {
      if (++l.flash > kFlashEndsAfter) l.shown = kRhythmPlainFrame[lane];
    }
  }
}

void RhythmGameScene::drawDancer() {
  const int p = rhythmPoseFor(lanes[kRhythmLeft].flash, lanes[kRhythmUp].flash,
                              lanes[kRhythmRight].flash);
  if (p != 0) pose = p;
  SpriteSet::draw(pose, 0, 0, kSpriteKeyed, sprites.image(0), g_lockedPixels);
}

void RhythmGameScene::drawPanelAndSigns() {
  SpriteSet::draw(1, kRhythmPanelX, kRhythmPanelY, kSpriteKeyed, sprites.image(1), g_lockedPixels);
  scrollSigns();
  drawHeadsUp();
}

void RhythmGameScene::startVisit() { resetAfterReward(); }

void RhythmGameScene::drawStaticPicture() {
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, sprites.image(0), g_lockedPixels);
}

// The dancer warms up through its frames while the rows scroll by; nothing is judged yet.
void RhythmGameScene::drawIntro(int surface) {
  g_display.lockSurface(surface);
  g_timers.tick(kRhythmIdleTimer);
  if (g_timers.elapsed(kRhythmIdleTimer, kRhythmCycleMs)) {
    idleFrame = idleFrame % kRhythmIdleFrames + 1;
    g_timers.reset(kRhythmIdleTimer);
  }
  SpriteSet::draw(idleFrame, 0, 0, kSpriteKeyed, sprites.image(0), g_lockedPixels);
  drawPanelAndSigns();
  g_display.unlockSurface(surface);
}

void RhythmGameScene::drawGame(int surface) {
  g_display.lockSurface(surface);
  drawDancer();
  drawPanelAndSigns();
  g_display.unlockSurface(surface);
}

// The target line draws into the frame after drawGame has unlocked it.
void RhythmGameScene::playChecks() {
  g_display.lockSurface(kSurfaceFrame);
  drawTargetLine();
  judgeChord();
  advanceWindow();
  animateHits();
  g_display.unlockSurface(kSurfaceFrame);
}

void RhythmGameScene::step() {
  if (gameOver == 0 && newRowWanted != 0) {
    generatePattern();
    newRowWanted = 0;
  }
}

// The rows go on from where the opening left them. A key latched in the last moments of an
// earlier visit must not play the first sign of this one.
void RhythmGameScene::startPlay() {
  newRowWanted = 1;
  scrollOffset = 0;
  shiftRequest = 0;
  for (RhythmLane& l : lanes) l.latch = 0;
}

void RhythmGameScene::clockAdvanced() {
  if (phase == kPlayPhase && clockHand == kRhythmSpeedUpHand) speed = kRhythmFastSpeed;
}

int RhythmGameScene::score() const { return chordsHit; }

// Everything but the key latches.
void RhythmGameScene::resetAfterReward() {
  newRowWanted = 1;
  chordsHit = 0;
  scrollOffset = 0;
  speed = kRhythmSlowSpeed;
  shiftThreshold = kRhythmShiftThreshold;
  shiftRequest = 0;
  windowCounter = 0;
  windowLength = kRhythmWindowLength;
  scored = 0;
  hitSoundDue = 0;
  pose = 1;
  for (RhythmLane& l : lanes) {
    l.state = kLaneFree;
    l.shown = 0;
    l.flash = 0;
  }
  for (auto& row : rows) {
    for (int& sign : row) sign = 0;
  }
}

namespace {
const bool kRegistered = registerScene(
    {kRhythmGame, kRhythmGame, [](int) { g_rhythmGameScene.update(3, kBoard); },
     [] { return g_rhythmGameScene.assetsLoaded; }, [] { g_rhythmGameScene.release(); },
     /*freedWhenInactive=*/true, ShutdownOrder::kRhythmGame});
}  // namespace
