#include "battle/BattleScene.h"

#include <string>

#include "data/BattleDeveloperTexts.h"
#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "engine/ScreenZoom.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"

BattleScene g_battleScene;

// An id out of range falls back to record 0, so a write through the result then lands in that
// record.
CharacterRecord& fighterRecord(int fighter) {
  return ManData[fighter >= 0 && fighter < CharacterId::kCount ? fighter : 0];
}

void resetBattleScene() {
  g_battleScene.release();
  // Release has to come first, while the fields still hold their old values. The cast limits the
  // assignment to the BattleSceneFields part of the scene.
  static_cast<BattleSceneFields&>(g_battleScene) = BattleSceneFields{};
  g_battleScene.timers.resetAll();
}

namespace {

constexpr int kBarHeight = 14;

// Where each side's status panel draws its parts.
struct PanelLayout {
  int statusSlot;
  int statusX, statusY;
  int portraitSlot;
  int portraitX, portraitY;
  int plateX, plateY;
  int angerBarX, angerBarY;
  int hpBarX, hpBarY;
  int markX[3];
  int markY;
};
// The left panel sits at the top left of the screen, the right one toward the bottom right.
constexpr PanelLayout kLeftPanel = {BattleSlot::kLeftStatusPanel, 0, 0, BattleSlot::kLeftPortrait,
                                    174, 30, 182, 8, 37, 40, 37, 72, {43, 73, 104}, 10};
constexpr PanelLayout kRightPanel = {BattleSlot::kRightStatusPanel, 361, 363,
                                     BattleSlot::kRightPortrait, 393, 375, 395, 449, 528, 423,
                                     528, 455, {532, 560, 587}, 391};

// Where the bodies stand in their stance.
constexpr int kLeftBodyX = 0;
constexpr int kLeftBodyY = 0;
// finishBattle draws the result frames at the same place with the numbers written out, so a change
// here must be made there too.
constexpr int kRightBodyX = 407;
constexpr int kRightBodyY = 227;

// One bar: moves one pixel toward its pending change. An anger bar is not shown below 0, but
// its change is used up all the same, so that the battle never waits on it.
void animateBar(int& shown, int& pending, bool anger) {
  // A change of 30 takes 30 calls. An anger bar at 3 with -5 pending stops at 0 after three calls
  // and uses up the rest in two more; a hit point bar would go on to -2.
  if (pending > 0) {
    ++shown;
    --pending;
  } else if (pending < 0) {
    ++pending;
    if (!anger || shown > 0) --shown;
  }
}

void drawBar(const SpriteSet& sprites, int width, int x, int y) {
  // A hit point bar may have run below 0, which leaves nothing to draw.
  if (width <= 0) return;
  // One percent is one pixel, so the width cuts that much from the left of the strip.
  SpriteSet::drawPart(1, x, y, kSpriteKeyed, 0, 0, width, kBarHeight,
                      sprites.image(BattleSlot::kBarStrip), g_lockedPixels);
}

// Draws through g_lockedPixels, so the caller must have locked the target surface.
void drawBody(const SpriteSet& sprites, int slot, int frame, int x, int y) {
  SpriteSet::drawRle(frame, x, y, kSpriteKeyed, sprites.image(slot), g_lockedPixels);
}

bool commandIsList(int command) {
  return command == BattleCommand::kItemList || command == BattleCommand::kSpecialList;
}

bool keyDown(int word) { return word == kKeyPressed || word == kKeyHeld; }

}  // namespace

void BattleScene::update(int, int returnScene) {
  returnSceneId = returnScene;
  // The entry check is asked only while the assets are not loaded; a battle under way is not
  // checked again.
  if (!assetsLoaded && !checkEntry()) {
    // Nothing to fight with: back to the board, the meeting done, the round limit a meeting's.
    if (g_encounterPhase == kPhaseRunning) g_encounterPhase = kPhaseDone;
    g_roundLimit = kMeetingRoundLimit;
    g_sceneManager.currentSceneId = returnSceneId;
    return;
  }
  runSceneFrame(*this);
  // The tune is replayed once it has run out, while the battle holds it.
  if (g_titleScene.musicOn == 1 && musicChosen == 1 && musicChoice >= 1 && musicChoice <= 3) {
    BattleMusicTrack& tune = musicTracks[musicChoice - 1];
    g_cdAudio.replayWhenRunOut(1, assetsLoaded, tune.cdTrack, tune.lengthSeconds, tune.startTick);
  }
  if (g_keyDebugGate == kKeyHeld) drawDeveloperDisplay();
  // Comes after the frame's work, so hit points lost while drawing are noticed in the same update,
  // and the battle's end shows from the next one.
  knockOutCheck();
}

void BattleScene::knockOutCheck() {
  auto check = [&](int fighter, int& damageTaken, int& knockedOut) {
    CharacterRecord& r = fighterRecord(fighter);
    if (r.hp > 0) return;
    // Saved before the next line overwrites roundCount: payWinner needs the real round to decide
    // on the experience.
    knockOutRound = roundCount;
    // Jumping to the limit ends the battle, because drawBattle calls finishBattle on exactly this
    // value.
    roundCount = g_roundLimit;
    damageTaken += 100;
    // With 1 hit point left the test above stops a second count, although finishBattle and update
    // may both call this in one frame.
    r.hp = 1;
    knockedOut = 1;
  };
  check(rightFighter, rightDamageTaken, rightKnockedOut);
  check(leftFighter, leftDamageTaken, leftKnockedOut);
}

// --- input ---

void BattleScene::handleInput() {
  // No click reaches the panels while a bar moves or once the last round is over. The left
  // button is read all the same once the opening is over (the opening's zoom keys read it
  // before): a click made while the bars move is spent then, not kept for later.
  clicked = 0;
  if (timers.elapsed(kOpeningTimer, kOpeningMs)) {
    g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  }
  if (barsSettled() && roundCount < g_roundLimit) {
    clicked = g_keyLButton == kKeyPressed ? 1 : 0;
  } else {
    // A press still showing when the gate closes does not act later.
    dropPendingPresses();
  }
  if (commandIsList(leftCommand) || commandIsList(rightCommand)) {
    g_keyInput.poll(platform::Key::MouseRight, &g_keyRButton);
    g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
    if (g_keyRButton == kKeyPressed || g_keyEscape == kKeyPressed) {
      (turn == kLeftSide ? leftCommand : rightCommand) = BattleCommand::kNone;
    }
  }
  g_keyInput.poll(platform::Key::RightAlt, &g_keyDebugGate);
  bool quitHeld = false;
  if (g_keyDebugGate == kKeyHeld) {
    g_keyInput.poll(platform::Key::Q, &g_keyQ);
    g_keyInput.poll(platform::Key::T, &g_keyT);
    // Q counts only together with Right Alt: a Q word left over from an earlier frame does not.
    quitHeld = keyDown(g_keyQ);
    if (g_keyT == kKeyPressed) knockOutLeftFighter();
  }
  if (decided == 1 || quitHeld) {
    g_timers.tick(kEndWaitTimer);
    if (g_timers.elapsed(kEndWaitTimer, kEndWaitMs)) {
      g_screenZoom.width = g_screenWidth;
      g_screenZoom.height = g_screenHeight;
      leaving = 1;
      g_timers.reset(kEndWaitTimer);
    }
  }
}

void BattleScene::knockOutLeftFighter() {
  CharacterRecord& r = fighterRecord(leftFighter);
  // The maxima in the record are overwritten and not restored here. The 2 matches the hit points
  // endResultDisplay gives a knocked-out fighter.
  r.maxAnger = 2;
  r.anger = 0;
  r.maxHp = 2;
  r.hp = 0;
  leftAngerBar = 2;
  leftHpBar = 2;
  // Without this an old pending change would go on moving the bars and keep barsSettled false.
  leftAngerBarPending = 0;
  leftHpBarPending = 0;
}

void BattleScene::handleOpeningKeys() { g_screenZoom.handleOpeningKeys(skipZoom); }

void BattleScene::handleClosingKeys() { g_screenZoom.handleClosingKeys(skipZoom); }

// --- drawing ---

void BattleScene::draw() {
  timers.tick(kOpeningTimer);
  if (!timers.elapsed(kOpeningTimer, kOpeningMs)) {
    // The opening: the arena with both panels zooms in while the fighters stand.
    if (redrawPage == 1) {
      // The lock must surround the sprite calls, which write to g_lockedPixels, and be released
      // before the surface is copied.
      g_display.lockSurface(kSurfacePage);
      SpriteSet::draw(backgroundFrame, 0, 0, kSpriteKeyed, sprites.image(BattleSlot::kBackground),
                      g_lockedPixels);
      // During the opening the panels are part of the page, as nothing on them changes yet.
      drawPanel(kLeftSide);
      drawPanel(kRightSide);
      g_display.unlockSurface(kSurfacePage);
      redrawPage = 0;
      g_display.blitSurface(kSurfacePage, kSurfaceSnapshot);
    }
    // Copying the page afresh wipes out the fighters of the previous frame.
    g_display.blitSurface(kSurfacePage, kSurfaceFrame);
    drawIntroFighters(kSurfaceFrame);
    handleOpeningKeys();
    g_screenZoom.zoomInStep(0, 0, g_screenWidth, g_screenHeight, kSurfaceFrame);
    return;
  }
  // The page now holds the arena alone; drawBattle draws the panels over it in each frame, since
  // their bars move.
  if (redrawPage == 1) {
    g_display.lockSurface(kSurfacePage);
    SpriteSet::draw(backgroundFrame, 0, 0, kSpriteKeyed, sprites.image(BattleSlot::kBackground),
                    g_lockedPixels);
    g_display.unlockSurface(kSurfacePage);
    redrawPage = 0;
  }
  g_display.blitSurface(kSurfacePage, kSurfaceFrame);
  drawBattle(kSurfaceFrame);
  g_display.blitToBackBuffer(kSurfaceFrame);
}

void BattleScene::drawPanel(int side) {
  const PanelLayout& p = side == kLeftSide ? kLeftPanel : kRightPanel;
  const bool left = side == kLeftSide;
  SpriteSet::draw(1, p.statusX, p.statusY, kSpriteKeyed, sprites.image(p.statusSlot),
                  g_lockedPixels);
  drawBody(sprites, p.portraitSlot, 1, p.portraitX, p.portraitY);
  // The fighter's id is the frame number of its name plate.
  SpriteSet::draw(left ? leftFighter : rightFighter, p.plateX, p.plateY, kSpriteKeyed,
                  sprites.image(BattleSlot::kNamePlates), g_lockedPixels);
  // The bars show the animated widths, not the record, which may already hold the new value.
  drawBar(sprites, left ? leftAngerBar : rightAngerBar, p.angerBarX, p.angerBarY);
  drawBar(sprites, left ? leftHpBar : rightHpBar, p.hpBarX, p.hpBarY);
  for (int x : p.markX) {
    SpriteSet::draw(1, x, p.markY, kSpriteKeyed, sprites.image(BattleSlot::kMark), g_lockedPixels);
  }
}

namespace {
// Both stance frames move on every 200 ms.
void stepStance(BattleScene& b) {
  g_timers.tick(kStanceTimer);
  if (!g_timers.elapsed(kStanceTimer, kStanceFrameMs)) return;
  // Frames run from 1 to kStanceFrames: at the last one the remainder is 0 and the next frame is
  // 1.
  b.leftStanceFrame = b.leftStanceFrame % kStanceFrames + 1;
  b.rightStanceFrame = b.rightStanceFrame % kStanceFrames + 1;
  g_timers.reset(kStanceTimer);
}

}  // namespace

void BattleScene::drawIntroFighters(int surface) {
  stepStance(*this);
  g_display.lockSurface(surface);
  drawBody(sprites, BattleSlot::kLeftBody, leftStanceFrame, kLeftBodyX, kLeftBodyY);
  drawBody(sprites, BattleSlot::kRightBody, rightStanceFrame, kRightBodyX, kRightBodyY);
  g_display.unlockSurface(surface);
}

void BattleScene::drawBattle(int surface) {
  stepStance(*this);
  g_display.lockSurface(surface);
  // The standing body is left out while an attack or special runs and after the last round, when
  // finishBattle draws the result frames instead.
  if (!sequenceRunning() && roundCount < g_roundLimit) {
    drawBody(sprites, BattleSlot::kLeftBody, leftStanceFrame, kLeftBodyX, kLeftBodyY);
  }
  drawPanel(kLeftSide);
  if (leftAttackRunning == 0 && leftSpecialRunning == 0) {
    if (leftControl == kPlayerControl) {
      leftCommandPanel();
    } else if (barsSettled() && roundCount < g_roundLimit) {
      chooseComputerAction();
    }
    if (leftControl == kPlayerControl) {
      leftSpecialList();
      leftItemList();
    }
    useLeftItem();
  }
  // The flags are read again here, so an action started by the calls above gets its first step in
  // this frame.
  if (leftAttackRunning) runLeftAttack();
  if (leftSpecialRunning) runLeftSpecial();
  animateRightBars();
  // Placed after the left side's actions, so the one that ends the last round is followed by the
  // result at once. The test is for equality, so roundCount must never pass the limit.
  if (roundCount == g_roundLimit) finishBattle();
  if (!sequenceRunning() && roundCount < g_roundLimit) {
    drawBody(sprites, BattleSlot::kRightBody, rightStanceFrame, kRightBodyX, kRightBodyY);
  }
  drawPanel(kRightSide);
  if (rightAttackRunning == 0 && rightSpecialRunning == 0) {
    // The right side has no computer branch: its panel and lists run whenever no right action
    // does.
    rightCommandPanel();
    rightSpecialList();
    rightItemList();
    useRightItem();
  }
  if (rightAttackRunning) runRightAttack();
  if (rightSpecialRunning) runRightSpecial();
  animateLeftBars();
  g_display.unlockSurface(surface);
}

void BattleScene::animateLeftBars() {
  animateBar(leftAngerBar, leftAngerBarPending, true);
  animateBar(leftHpBar, leftHpBarPending, false);
}

void BattleScene::animateRightBars() {
  animateBar(rightAngerBar, rightAngerBarPending, true);
  animateBar(rightHpBar, rightHpBarPending, false);
}

void BattleScene::drawDeveloperDisplay() {
  const CharacterRecord& l = fighterRecord(leftFighter);
  const CharacterRecord& r = fighterRecord(rightFighter);
  // The values of each line, in the order its fields print them (maximum before value).
  const int values[kBattleDeveloperLineCount][2] = {
      {leftCommand, 0},
      {l.maxAnger, l.anger},
      {l.maxHp, l.hp},
      {leftAngerBar, leftAngerBarPending},
      {leftHpBar, leftHpBarPending},
      {lastDamageToRight, 0},
      {leftDamageTaken, 0},
      {l.experience, 0},
      {leftItem, 0},
      {turn, 0},
      {roundCount, 0},
      {knockOutRound, 0},
      {rightCommand, 0},
      {r.maxAnger, r.anger},
      {r.maxHp, r.hp},
      {rightAngerBar, rightAngerBarPending},
      {rightHpBar, rightHpBarPending},
      {lastDamageToLeft, 0},
      {rightDamageTaken, 0},
      {r.experience, 0},
  };
  // Row i supplies the values for text line i, so both tables must keep the same order. Both
  // values are passed for each line, with 0 filling in where there is just one.
  for (int i = 0; i < kBattleDeveloperLineCount; ++i) {
    const BattleDeveloperLine& line = kBattleDeveloperLines[i];
    g_font.print(line.x, line.y, 255, 255, 255, 1, line.format.big5(), values[i][0], values[i][1]);
  }
}

// --- turns ---

void BattleScene::handTurnOver(int side) {
  if (side == kLeftSide) {
    turn = kRightSide;
    // Lets the computer choose anew on the left side's next turn.
    computerChose = 0;
    // A knock-out may already have put the count at the limit (the developer's knock-out while
    // a left action ran): the battle ends on the limit, so the count never passes it.
    if (roundCount < g_roundLimit) ++roundCount;
  } else {
    turn = kLeftSide;
  }
  // A press the other side's player made is not carried into the next turn.
  dropPendingPresses();
}

void BattleScene::pass(int side) {
  (side == kLeftSide ? leftCommand : rightCommand) = BattleCommand::kPass;
  (side == kLeftSide ? rightCommand : leftCommand) = BattleCommand::kNone;
  // Passing is a full turn: when the left side passes, the round is counted as usual.
  handTurnOver(side);
}

void BattleScene::dropPendingPresses() {
  // The buttons' hover memory stays: a button under a resting pointer sounds once.
  for (UiButton* table : {leftCommandButtons, rightCommandButtons}) {
    endPresses(table, kBattleCommandButtons, buttonFeedback);
  }
  for (UiButton* table : {leftListButtons, rightListButtons}) {
    endPresses(table, kBattleListButtons, buttonFeedback);
  }
}

bool BattleScene::barsSettled() const {
  return leftAngerBarPending == 0 && rightAngerBarPending == 0 && leftHpBarPending == 0 &&
         rightHpBarPending == 0;
}

bool BattleScene::sequenceRunning() const {
  return leftAttackRunning || leftSpecialRunning || rightAttackRunning || rightSpecialRunning;
}

// An item still in use blocks its own side just as a running attack or a moving bar does.
bool BattleScene::sideMayAct(int side) const {
  const int item = side == kLeftSide ? leftItem : rightItem;
  return turn == side && item == 0 && !sequenceRunning() && barsSettled() &&
         roundCount < g_roundLimit;
}

void BattleScene::resetTurns() {
  // The right side opens, so a round is complete once the left side has followed.
  turn = kRightSide;
  leftCommand = rightCommand = BattleCommand::kNone;
  leftItem = rightItem = 0;
  leftAttackRunning = rightAttackRunning = leftSpecialRunning = rightSpecialRunning = 0;
  backgroundFrame = 1;
  leftAngerBar = rightAngerBar = leftHpBar = rightHpBar = 0;
}

// --- leaving ---

void BattleScene::updateLeaving() {
  const bool over = leaveDelayOver(timers, kLeaveDelayLong);
  // The last composed frame shrinks away.
  g_screenZoom.zoomOutStep(0, 0, g_screenWidth, g_screenHeight, kSurfaceFrame);
  if (!over) return;
  // A meeting's battle ends its landing; an exam battle leaves the landing words alone.
  if (g_encounterPhase == kPhaseRunning) g_encounterPhase = kPhaseDone;
  g_sceneManager.currentSceneId = returnSceneId;
  release();
  g_cdAudio.stopSceneTrack(g_titleScene.musicOn);
}

namespace {
// The constant exists for its initializer, which registers the scene while the program's statics
// are set up. The battle is given the board as the scene to return to, and counts as loaded while
// either its surfaces or its assets are held.
const bool kRegistered = registerScene(
    {kBattle, kBattle, [](int) { g_battleScene.update(1, kBoard); },
     [] { return g_battleScene.surfacesReady || g_battleScene.assetsLoaded ? 1 : 0; },
     [] { g_battleScene.release(); },
     /*freedWhenInactive=*/true, ShutdownOrder::kBattle});

}  // namespace
