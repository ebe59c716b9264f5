#include "game/BoardScene.h"

#include <cassert>

#include "engine/Display.h"
#include "engine/FrameShortcuts.h"
#include "engine/Random.h"
#include "engine/TimerSet.h"
#include "game/BoardMap.h"
#include "game/CharacterRecord.h"
#include "game/BoardCamera.h"
#include "game/GameState.h"

const DicePosition kDiceFramePositions[32] = {
    {0, 0},     {215, 185}, {215, 180}, {210, 175}, {205, 170}, {200, 160}, {195, 150}, {190, 140},
    {185, 130}, {180, 120}, {175, 125}, {170, 135}, {165, 130}, {160, 140}, {155, 150}, {150, 160},
    {145, 170}, {140, 180}, {135, 190}, {130, 200}, {125, 210}, {120, 210}, {125, 205}, {125, 210},
    {125, 205}, {125, 210}, {125, 210}, {125, 210}, {125, 210}, {125, 210}, {125, 210}, {1, 1},
};

namespace {

// The walker's pixel move per sub-step for each facing: 16 of them cover the way between two
// neighbouring squares.
constexpr int kSubStepX[4] = {-2, 2, 2, -2};
constexpr int kSubStepY[4] = {1, 1, -1, -1};

constexpr int kDiceTimer = 8;
constexpr int kWalkTimer = 9;

// In C++ the remainder of a negative number is not positive, so 4 is added before the second
// remainder: -1 gives 3.
int facingOf(const CharacterRecord& c) { return ((c.S_02 % 4) + 4) % 4; }

int stepPeriodMs() {
  const int speed = settings::gameSpeed();
  return g_stepPeriodMs[speed >= 1 && speed <= 3 ? speed : 1];
}

// A board's squares keep the geometry (the map loader refuses any other), so a tile has at
// most one square.
bool tileWalkable(int tileX, int tileY) {
  const int n = squareAtTile(tileX, tileY);
  return n != 0 && g_boardSquares[n].walkable == 1;
}

bool tileOccupied(int tileX, int tileY) {
  const int n = squareAtTile(tileX, tileY);
  return n != 0 && g_boardSquares[n].occupant != 0;
}

// The square's position on the screen: its picture position less the scroll. (Equal to the
// anchor of the view slot that shows it, and defined also when no slot does.)
int screenX(const BoardSquare& s) { return s.pixelX - g_boardCamera.scrollX; }
int screenY(const BoardSquare& s) { return s.pixelY - g_boardCamera.scrollY; }

// The view slot showing square n, or 0.
int viewSlotOf(int n) {
  for (int j = 1; j <= kViewSlotCount; ++j) {
    if (g_boardView[j].index == n) return j;
  }
  return 0;
}

}  // namespace

// Returns 0 when the character stands on no square, which is how startStep recognises a step under
// way. The character must not be 0, as occupant 0 marks an empty square.
int squareOccupiedBy(int character) {
  for (int n = 1; n <= kSquareCount; ++n) {
    if (g_boardSquares[n].occupant == character) return n;
  }
  return 0;
}

void BoardScene::rollDice(int surface, int character) {
  CharacterRecord& c = ManData[character];
  if (g_diceSettled == 0 && !dice.throwInProgress) {
    dice.frameCounter = 0;
    dice.throwInProgress = 1;
    dice.soundPlayed = 0;
    c.S_01 = kAnimThrowing;
    setAnimationState(character, kAnimThrowing);
    dice.animationSet = 0;
  }
  const int frame = dice.frameCounter >= 0 && dice.frameCounter < 32 ? dice.frameCounter : 0;
  lookingInto(surface);
  {
    AccountedLocks accounted(drawState);
    g_display.lockSurface(surface);
    SpriteSet::draw(frame, kDiceFramePositions[frame].x, kDiceFramePositions[frame].y,
                    kSpriteAlpha, images.image(kImageDice), g_lockedPixels);
    g_display.unlockSurface(surface);
    noteDrawn(images.image(kImageDice), frame, kDiceFramePositions[frame].x,
              kDiceFramePositions[frame].y);
  }
  lookedInto(surface, blendsNoBlack(images.image(kImageDice), frame));

  g_timers.tick(kDiceTimer);
  if (!g_timers.elapsed(kDiceTimer, stepPeriodMs())) return;
  if (!dice.soundPlayed) {
    playSound(kSoundDice);
    dice.soundPlayed = 1;
  }
  if (g_diceSettled == 0) ++dice.frameCounter;
  if (dice.frameCounter > kDiceThrowFrames && dice.throwInProgress) {
    if (!dice.animationSet) {
      c.S_01 = c.invisibleRolls > 0 ? kAnimWalkingInvisible : kAnimWalking;
      setAnimationState(character, c.S_01);
      dice.animationSet = 1;
    }
    g_diceSettled = 1;
    g_diceValue = randomBelow(6) + 1;
    // A remote-dice value stands for one throw; anything but a face is dropped.
    if (c.fixedDiceValue != 0) {
      if (c.fixedDiceValue <= 6) g_diceValue = c.fixedDiceValue;
      c.fixedDiceValue = 0;
    }
    if (c.invisibleRolls > 0) {
      --c.invisibleRolls;
      if (c.invisibleRolls == 0) {
        c.keepWalkAnimation = 0;
        c.S_01 = kAnimWalking;
        setAnimationState(character, kAnimWalking);
      }
    }
    dice.frameCounter = g_diceValue + kDiceThrowFrames - 1;
    c.S_03 = g_diceValue;
    dice.throwInProgress = 0;
  }
  g_timers.reset(kDiceTimer);
}

// Leaves S_03 and stepInProgress alone, so the callers bring those to rest themselves.
void BoardScene::endMove(int character) {
  CharacterRecord& c = ManData[character];
  g_diceRolling = 0;
  g_diceSettled = 0;
  g_walking = 0;
  MS_Play_Next = 1;
  if (!c.keepWalkAnimation) {
    c.S_01 = kAnimStanding;
    setAnimationState(character, kAnimStanding);
  }
}

void BoardScene::startStep(int character) {
  CharacterRecord& c = ManData[character];
  // Mid-step the walker has left its square and stands on none (every end of a step puts it on
  // a square and ends the step in one go): with the frame's shortcuts on, no look through every
  // square for it on each frame of the step. A debug build looks anyway.
  if (g_frameShortcuts && c.stepInProgress == 1) {
    assert(squareOccupiedBy(character) == 0 && "a walker mid-step stands on a square");
    return;
  }
  const int n = squareOccupiedBy(character);
  if (n == 0) return;
  BoardSquare& from = g_boardSquares[n];
  from.occupant = 0;
  c.stepScreenX = screenX(from);
  c.stepScreenY = screenY(from);
  c.stepWindowSlot = viewSlotOf(n);
  c.tileX = from.tileX;
  c.tileY = from.tileY;
  c.stepSquare = n;
  c.stepInProgress = 1;
  g_walking = 1;

  WalkStepState& w = walkStep;
  for (int d = 0; d < 4; ++d) {
    w.open[d] = tileWalkable(c.tileX + Facing::kStepX[d], c.tileY + Facing::kStepY[d]) ? 1 : 0;
  }
  // Never straight back.
  const int behind = (facingOf(c) + 2) % 4;
  const int behindOpen = w.open[behind];
  w.open[behind] = 0;
  w.candidateCount = 0;
  for (int d = 0; d < 4; ++d) {
    if (w.open[d]) w.candidates[w.candidateCount++] = d;
  }
  int direction = 0;
  if (w.candidateCount == 1) {
    direction = w.candidates[0];
  } else if (w.candidateCount > 1) {
    direction = w.candidates[randomBelow(w.candidateCount)];
  } else if (behindOpen) {
    // A dead end: back the way it came.
    direction = behind;
  } else {
    // Walled in: the move ends where the character stands.
    from.occupant = static_cast<uint8_t>(character);
    c.stepInProgress = 0;
    c.S_03 = 0;
    endMove(character);
    return;
  }
  if (checkSquareAhead(direction) == 1) c.S_02 = direction;
}

void BoardScene::walk(int surface, int character) {
  (void)surface;
  CharacterRecord& c = ManData[character];
  WalkStepState& w = walkStep;
  startStep(character);

  if (c.stepInProgress == 1 && c.S_03 > 0) {
    g_timers.tick(kWalkTimer);
    if (g_timers.elapsed(kWalkTimer, stepPeriodMs())) {
      const int facing = facingOf(c);
      ++w.subStep;
      // Landing takes a period of its own after the last sub-step: the offsets return to 0 in the
      // same call that moves the step's origin to the new square.
      if (w.subStep > kSubStepsPerStep) {
        w.subStep = 0;
        w.dx = 0;
        w.dy = 0;
        c.tileX += Facing::kStepX[facing];
        c.tileY += Facing::kStepY[facing];
        const int n = squareAtTile(c.tileX, c.tileY);
        if (n != 0) {
          BoardSquare& to = g_boardSquares[n];
          to.occupant = static_cast<uint8_t>(character);
          c.stepScreenX = screenX(to);
          c.stepScreenY = screenY(to);
          // A card on the way ends the move on it, unless the walker is invisible.
          if (to.card != 0 && g_cardPhase == kPhaseIdle && c.invisibleRolls == 0) {
            g_landingKind = kLandingCard;
            MS_Play_08 = to.card;
            to.card = 0;
            // The countdown below turns this 1 into 0, so the move ends here however many squares
            // were left.
            c.S_03 = 1;
            takeSnapshot();
            boardCardOpen = 1;
            g_cardPhase = kPhaseRunning;
          }
        }
        c.stepInProgress = 0;
        --c.S_03;
        if (c.S_03 == 0) endMove(character);
      } else {
        w.dx += kSubStepX[facing];
        w.dy += kSubStepY[facing];
      }
      g_timers.reset(kWalkTimer);
    }
  }

  g_walkerFrame = sheetFrame(c);
  g_walkerX = c.stepScreenX + w.dx - 33;
  g_walkerY = c.stepScreenY + w.dy - 120;
  g_walkerSlotX = c.stepScreenX;
  g_walkerSlotY = c.stepScreenY;
}

// Returns 1 if the way is free and 0 if someone stands there, which ends the move before the step
// begins. It relies on the tile and square that startStep has just stored in the record.
int BoardScene::checkSquareAhead(int direction) {
  const int m = mover();
  CharacterRecord& c = ManData[m];
  int result = 1;
  // Invisible or not, a walker meets whoever stands there.
  if (tileOccupied(c.tileX + Facing::kStepX[direction], c.tileY + Facing::kStepY[direction])) {
    MS_Walk_Kiss = direction + 1;
    if (c.stepSquare >= 1 && c.stepSquare <= kSquareCount) {
      g_boardSquares[c.stepSquare].occupant = static_cast<uint8_t>(m);
    }
    c.stepInProgress = 0;
    c.S_03 = 0;
    result = 0;
  }
  // Also true when no squares were left to walk. Unlike endMove, this leaves the animation state
  // as it is.
  if (c.S_03 == 0) {
    g_diceRolling = 0;
    g_diceSettled = 0;
    g_walking = 0;
    MS_Play_Next = 1;
  }
  return result;
}
