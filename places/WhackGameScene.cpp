/*
 * Runs the figures as frame counters in nine holes and lets a hammer, shown as the mouse cursor,
 * strike them. The animation advances inside the drawing: animateRow draws a figure and then
 * counts it down, so an extra draw per frame would speed the figures up. swingHammer and hitTest
 * meet in g_cursorFrame, which the first sets and the second reads to learn whether the hammer is
 * down. The hits and penalties counted there make up the score, while spawnFigure, called from
 * step, fills empty holes.
 */
#include "places/WhackGameScene.h"

#include "engine/App.h"
#include "engine/CursorOverlay.h"
#include "engine/Display.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/SceneId.h"
#include "engine/SceneTable.h"
#include "engine/SoundSlots.h"
#include "game/TitleScene.h"

namespace {
constexpr const char* kSwingSound = "Data\\Wav-G\\06.Wav";
}  // namespace

// Entries are positional. The picture order gives the image slots 0 to 2 used by the drawing, and
// the same swing file four times fills sound slots 0 to 3, leaving slot 4 for kSoundStruck.
const MiniGameRules kWhackGameRules = {
    kWhackGame,
    /*rulesText=*/1,
    /*cdTrack=*/5,
    /*lengthSeconds=*/45,
    /*clockTimer=*/3,
    /*introPeriodMs=*/2000,
    /*playPeriodMs=*/2000,
    /*moneyPerPoint=*/200,
    /*experiencePerPoint=*/20,
    /*developerEnd=*/true,
    {"Data\\06-001\\A-001.Zn", "Data\\06-001\\B-001.Zn", "Data\\06-001\\C-001.Zn", nullptr,
     nullptr},
    {kSwingSound, kSwingSound, kSwingSound, kSwingSound, "Data\\Wav-G\\09.Wav"},
};

WhackGameScene g_whackGameScene;

WhackGameScene::WhackGameScene() : MiniGameScene(kWhackGameRules) {}

// The boxes do not overlap, so the first match is the only one. For (430, 170), hole 5 has column
// 1 and row 1, whose box spans 420 to 490 and 160 to 230; x = 420 would miss, as the edges do not
// count.
int WhackGameScene::holeAt(int x, int y) {
  for (int hole = 1; hole <= kWhackHoles; ++hole) {
    const int column = (hole - 1) % 3;
    const int row = (hole - 1) / 3;
    const int left = kHitBoxLeft[column];
    const int top = kHitBoxTop[row];
    if (x > left && x < left + kHitBoxSize && y > top && y < top + kHitBoxSize) return hole;
  }
  return 0;
}

void WhackGameScene::spawnFigure() {
  const int kind = gameRandom() % 2 + 1;
  const int hole = gameRandom() % kWhackHoles + 1;
  const int speed = gameRandom() % 10 + 1;
  // No other hole is tried when the drawn one is busy, so spawns get rarer as the grid fills.
  if (holes[hole].frame != 0) return;
  int busy = 0;
  for (int h = 1; h <= kWhackHoles; ++h) busy += holes[h].frame != 0 ? 1 : 0;
  if (busy >= kWhackMaxFigures) return;
  // struck needs no reset here, because animateRow clears it in the step that empties a struck
  // hole.
  WhackHole& h = holes[hole];
  h.frame = 1;
  h.kind = kind;
  h.speed = speed;
  h.countdown = speed;
}

void WhackGameScene::animateRow(int row) {
  for (int hole = 3 * row + 1; hole <= 3 * row + 3; ++hole) {
    WhackHole& h = holes[hole];
    if (h.frame == 0) continue;
    const int slot = h.kind == kFigureKindMole ? 1 : 2;
    SpriteSet::draw(h.frame, kFigureX[(hole - 1) % 3], kFigureY[row], kSpriteKeyed,
                    sprites.image(slot), g_lockedPixels);
    // At speed 3 each frame is drawn three times, so a figure nobody strikes is up for 17 x 3 = 51
    // draws.
    if (--h.countdown <= 0) {
      ++h.frame;
      h.countdown = h.speed;
    }
    // Frame 18 is both one past the rise and the first struck frame, so struck tells the two
    // apart. An unstruck figure reaching 18 is emptied before that frame is drawn; a struck one
    // plays 18 to 21 and is emptied at 22.
    if (h.frame > kWhackLastRiseFrame && h.struck == 0) h.frame = 0;
    if (h.frame > kWhackLastStruckFrame && h.struck != 0) {
      h.frame = 0;
      h.struck = 0;
    }
  }
}

void WhackGameScene::animateRow1() { animateRow(0); }
void WhackGameScene::animateRow2() { animateRow(1); }
void WhackGameScene::animateRow3() { animateRow(2); }

void WhackGameScene::swingHammer() {
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  if (g_keyLButton == kKeyPressed) {
    g_cursorFrame = kHammerDownFrame;
    // Four copies of the swing, used in turn, so that quick swings overlap.
    playSound(swingCounter - 1, g_titleScene.soundOn);
    // Counter values 1 to 4 play slots 0 to 3, and 4 % 4 + 1 wraps back to 1.
    swingCounter = swingCounter % 4 + 1;
    // Leaving here keeps the timer below from raising the hammer in the same call that brought it
    // down.
    return;
  }
  // A free-running cycle that a click does not restart: the hammer stays down up to 200 ms.
  g_timers.tick(kHammerTimer);
  if (g_timers.elapsed(kHammerTimer, kHammerDownMs)) {
    g_cursorFrame = kHammerRaisedFrame;
    g_timers.reset(kHammerTimer);
  }
}

void WhackGameScene::hitTest() {
  hoveredHole = holeAt(g_mouseX, g_mouseY);
  // Only the hammer's position counts, not a fresh click: while it is down, moving the mouse onto
  // another figure strikes that one too.
  if (hoveredHole == 0 || g_cursorFrame != kHammerDownFrame) return;
  WhackHole& h = holes[hoveredHole];
  // The struck test keeps one figure from counting again in each frame the hammer stays down. The
  // frame test also rejects empty holes, whose frame is 0.
  if (h.struck != 0 || h.frame < kWhackFirstHittableFrame) return;
  h.struck = 1;
  // The countdown runs on, so the first struck frame may be shorter than the following ones.
  h.frame = kWhackFirstStruckFrame;
  if (h.kind == kFigureKindMole) {
    ++hits;
  } else {
    ++penalties;
  }
  playSound(kSoundStruck, g_titleScene.soundOn);
}

void WhackGameScene::loadGameAssets() {
  g_cursor.kind = kCursorScene;
  g_cursorFrame = kHammerRaisedFrame;
}

// Undoes loadGameAssets; without it the hammer would remain the cursor after the game.
void WhackGameScene::freeGameAssets() {
  g_cursor.kind = kCursorNormal;
  g_cursorFrame = 1;
}

void WhackGameScene::startVisit() { resetAfterReward(); }

void WhackGameScene::drawStaticPicture() {
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, sprites.image(0), g_lockedPixels);
}

// The figures over the plain background: no strips in front of them yet.
void WhackGameScene::drawIntro(int surface) {
  g_display.lockSurface(surface);
  animateRow1();
  animateRow2();
  animateRow3();
  drawHeadsUp();
  g_display.unlockSurface(surface);
}

void WhackGameScene::drawGame(int surface) {
  g_display.lockSurface(surface);
  // Each strip is drawn after its own row and before the next, so it hides the lower part of its
  // own figures but not those of the row below.
  for (int row = 0; row < 3; ++row) {
    animateRow(row);
    SpriteSet::draw(kStripFrame[row], 0, kStripY[row], kSpriteKeyed, sprites.image(0),
                    g_lockedPixels);
  }
  drawHeadsUp();
  g_display.unlockSurface(surface);
}

void WhackGameScene::playChecks() { hitTest(); }

void WhackGameScene::handleGameInput() { swingHammer(); }

void WhackGameScene::step() {
  // After the end no new figures rise, but those already up play out, since animateRow ignores
  // gameOver.
  if (gameOver == 0) spawnFigure();
}

// The result can be negative: 3 hits and 2 penalties give -1.
int WhackGameScene::score() const { return hits - 2 * penalties; }

void WhackGameScene::resetAfterReward() {
  hoveredHole = 0;
  penalties = 0;
  hits = 0;
}

namespace {
const bool kRegistered = registerScene(
    {kWhackGame, kWhackGame, [](int) { g_whackGameScene.update(1, kBoard); },
     [] { return g_whackGameScene.assetsLoaded; }, [] { g_whackGameScene.release(); },
     /*freedWhenInactive=*/true, ShutdownOrder::kWhackGame});
}  // namespace
