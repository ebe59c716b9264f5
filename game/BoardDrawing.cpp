// What the board draws over its background: the cards lying on squares and the characters in
// the painter's order (back bands first), the walker between two squares, the card that follows
// the mouse while one is being placed, the thunder over the whole board, and the two panels a
// human uses: the information panel with its page button and the command bar of the four menus.
#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"

namespace {

// Global timers of the animations.
constexpr int kAnimationTimer = 5;
constexpr int kPlacementIconTimer = 6;
constexpr int kThunderTimer = 7;
constexpr int kThunderPeriodMs = 200;

constexpr int kCardIconFrames = 31;
constexpr int kThunderFrames = 11;

// Where a card icon and a character sheet sit relative to a square's anchor.
constexpr int kCardIconDy = -33;
constexpr int kSheetDx = -33;
constexpr int kSheetDy = -120;

// The buttons' press feedback runs on board timer 1.
constexpr int kButtonTimer = 1;

struct ButtonFrames {
  int normal;
  int hover;
  int pressed;
};
constexpr ButtonFrames kPageButtonFramesPage1 = {4, 5, 6};
constexpr ButtonFrames kPageButtonFramesPage2 = {1, 2, 3};

struct ButtonLayout {
  int x;
  int y;
  int width;
  int height;
  ButtonFrames frames;
};
constexpr ButtonLayout kPageButtonLayout = {599, 16, 26, 26, kPageButtonFramesPage1};
// Status, item, equipment and system menu.
constexpr ButtonLayout kCommandButtonLayout[4] = {
    {453, 225, 37, 21, {1, 2, 3}},
    {496, 225, 37, 21, {4, 5, 6}},
    {539, 225, 37, 21, {7, 8, 9}},
    {582, 225, 37, 21, {10, 11, 12}},
};

bool isHuman(const CharacterRecord& c) { return c.S_00 != 0; }

// Where the information panel sits; the page button and the command bar lie on it.
constexpr int kInfoPanelX = 433;
constexpr int kInfoPanelY = 0;

// The mouse is on the panel's picture (without one, anywhere right of its left edge): no part
// of the board, whatever square the pick map has behind it.
bool onInfoPanel(const SpriteFile* panel, int x, int y) {
  const SpriteFrameInfo* f =
      SpriteSet::frameCount(panel) >= 1 ? SpriteSet::frameInfo(panel, 1) : nullptr;
  if (f == nullptr) return x >= kInfoPanelX;
  return x >= kInfoPanelX && x < kInfoPanelX + f->width && y >= kInfoPanelY &&
         y < kInfoPanelY + f->height;
}

// Card icons run frames 1-31 round.
int nextIconFrame(int frame) { return frame >= kCardIconFrames ? 1 : frame + 1; }

int stepPeriodMs() {
  const int speed = settings::gameSpeed();
  return g_stepPeriodMs[(speed >= 1 && speed <= 3) ? speed : 1];
}

void setFrames(UiButton& b, const ButtonFrames& f) {
  b.normalFrame = f.normal;
  b.hoverFrame = f.hover;
  b.pressedFrame = f.pressed;
}

void layOut(UiButton& b, const ButtonLayout& l) {
  b = UiButton{};
  b.x = l.x;
  b.y = l.y;
  b.width = l.width;
  b.height = l.height;
  setFrames(b, l.frames);
}

// How the board runs a button table: the press timing on board timer 1, a press taken only on
// a human's turn.
ButtonRun boardButtons(const SpriteFile* image, int surface, TimerSet& timers, bool human,
                       int hoverSound) {
  ButtonRun run;
  run.image = image;
  run.surface = surface;
  run.acceptPress = human ? 1 : 0;
  run.soundOn = settings::soundOn();
  run.hoverSound = hoverSound;
  run.clickSound = kSoundClick;
  run.timers = &timers;
  run.timer = kButtonTimer;
  return run;
}

// White text with a shadow, into the locked surface.
template <class... A>
void panelText(int x, int y, int surface, const char* format, A... values) {
  g_font.printLocked(x, y, 255, 255, 255, 1, surface, format, values...);
}

}  // namespace

void BoardScene::layoutPageButton() {
  layOut(pageButton, kPageButtonLayout);
  infoPage = 1;
}

void BoardScene::layoutCommandBar() {
  for (int i = 0; i < 4; ++i) layOut(commandButtons[i], kCommandButtonLayout[i]);
  openMenu = kBoardMenuNone;
}

void BoardScene::drawBoard(int surface) {
  const int walker = moverId();
  g_display.lockSurface(surface);
  for (int j = 1; j <= kViewSlotCount; ++j) {
    const BoardSquare& shown = g_boardView[j];
    const int x = g_screenSlots[j].pixelX;
    const int y = g_screenSlots[j].pixelY;
    if (shown.card >= 1 && shown.card <= CardKind::kLast) {
      SpriteSet::draw(drawState.cardIconFrame, x, y + kCardIconDy, kSpriteKeyed,
                      images.image(kCardIconSlot[shown.card]), g_lockedPixels);
    }
    const int c = shown.occupant;
    if (c >= 1 && c <= kSheetCharacters) {
      const CharacterRecord& r = ManData[c];
      SpriteSet::drawRleZeroKey(sheetFrame(r), x + kSheetDx, y + kSheetDy,
                                kSpriteKeyed, characterSheets.image(c), g_lockedPixels);
    }
    // The walker is drawn in the painter's order of the square its step started from.
    if (g_walking == 1 && g_walkerSlotX == x && g_walkerSlotY == y && walker >= 1 &&
        walker <= kSheetCharacters) {
      SpriteSet::drawRleZeroKey(g_walkerFrame, g_walkerX, g_walkerY, kSpriteKeyed,
                                characterSheets.image(walker), g_lockedPixels);
    }
  }
  g_display.unlockSurface(surface);

  // The animation clock: cards and characters step one frame every period.
  g_timers.tick(kAnimationTimer);
  if (g_timers.elapsed(kAnimationTimer, stepPeriodMs())) {
    drawState.cardIconFrame = nextIconFrame(drawState.cardIconFrame);
    for (int c = 1; c <= kSheetCharacters; ++c) ManData[c].S_05 = addClamped(ManData[c].S_05, 1);
    for (int c = 1; c <= kSheetCharacters; ++c) {
      CharacterRecord& r = ManData[c];
      if (r.S_05 > r.S_04) {
        r.S_05 = 1;
        // States 6 and 7 play once, then the character stands again.
        if (r.S_01 == 6 || r.S_01 == 7) {
          r.S_01 = kAnimStanding;
          setAnimationState(c, kAnimStanding);
        }
      }
    }
    g_timers.reset(kAnimationTimer);
  }
}

int sheetFrame(const CharacterRecord& r) {
  return addClamped(int64_t{r.S_02} * r.S_04, r.S_05);
}

void BoardScene::setAnimationState(int character, int state) {
  if (character < 1 || character > kSheetCharacters) return;
  if (state < 1 || state > kAnimStateCount) return;
  characterSheets.unload(character);
  characterSheets.load(character, characterSheetPath(character, state).c_str());
  ManData[character].S_04 = SpriteSet::frameCount(characterSheets.image(character)) / 4;
}

void BoardScene::drawInfoPanel(int surface) {
  const int c = moverId();
  const CharacterRecord& m = ManData[c];
  g_display.lockSurface(surface);
  SpriteSet::draw(1, 433, 0, kSpriteKeyed, images.image(kImageInfoPage), g_lockedPixels);
  if (infoPage == 2) {
    SpriteSet::draw(1, 454, 101, kSpriteKeyed, images.image(kImageInfoPage2), g_lockedPixels);
    panelText(557, 110, surface, "%2d", m.attack);
    panelText(557, 135, surface, "%2d", m.strength);
    panelText(557, 163, surface, "%2d", m.speed);
    panelText(557, 190, surface, "%2d", m.intelligence);
  } else {
    panelText(557, 110, surface, "%3d", g_roundCounter);
    panelText(534, 135, surface, "%9d", m.money);
    panelText(534, 163, surface, "%9d", m.totalExperience);
    panelText(527, 190, surface, "%4d", m.maxHp);
    panelText(575, 190, surface, "%4d", m.hp);
  }
  SpriteSet::draw(c, 455, 19, kSpriteKeyed, images.image(kImagePortraits), g_lockedPixels);
  SpriteSet::draw(c, 544, 46, kSpriteKeyed, images.image(kImageCharacters),
                  g_lockedPixels);
  panelText(597, 74, surface, "%2d", m.level);
  g_display.unlockSurface(surface);

  // The page button turns the page 250 ms after a press; it has no hover sound.
  const ButtonRun run =
      boardButtons(images.image(kImagePageButton), surface, timers, isHuman(m), -1);
  if (runButtons(&pageButton, 1, drawState.pageButtons, run) == 0) {
    infoPage = infoPage == 1 ? 2 : 1;
    setFrames(pageButton, infoPage == 2 ? kPageButtonFramesPage2 : kPageButtonFramesPage1);
  }
}

void BoardScene::drawCommandBar(int surface) {
  // A menu shows and spends the mover's record, so it opens only for the human who pressed:
  // a press still showing when the turn passes (the menu opens 250 ms after it) is dropped.
  const int c = moverId();
  const bool human = isHuman(ManData[c]);
  if (c != drawState.commandBarMover || !human) {
    for (UiButton& b : commandButtons) b.pressState = ButtonPressState::kIdle;
    drawState.commandButtons.pressing = nullptr;
    drawState.commandButtons.clickPlayed = 0;
  }
  drawState.commandBarMover = c;
  const ButtonRun run =
      boardButtons(images.image(kImageCommandBar), surface, timers, human, kSoundHover);
  const int acting = runButtons(commandButtons, 4, drawState.commandButtons, run);
  if (acting >= 0) openMenu = kBoardMenuStatus + acting;
  takeSnapshot();
}

void BoardScene::drawCardPlacement(int surface, int cardKind) {
  if (cardKind < 1 || cardKind > CardKind::kLast) return;
  // The panels are no part of the board: over them the card does not follow the mouse, and a
  // click there is theirs (a command button opens its menu), never a placement on a square
  // hidden behind them.
  const bool onPanel = onInfoPanel(images.image(kImageInfoPage), g_mouseX, g_mouseY);
  const bool onScreen = !onPanel && hoveredSlot >= 1 && hoveredSlot <= kViewSlotCount;
  if (onScreen) {
    g_display.lockSurface(surface);
    SpriteSet::draw(drawState.placementIconFrame, g_screenSlots[hoveredSlot].pixelX,
                    g_screenSlots[hoveredSlot].pixelY + kCardIconDy, kSpriteKeyed,
                    images.image(kCardIconSlot[cardKind]), g_lockedPixels);
    g_display.unlockSurface(surface);
  }
  g_timers.tick(kPlacementIconTimer);
  if (g_timers.elapsed(kPlacementIconTimer, stepPeriodMs())) {
    drawState.placementIconFrame = nextIconFrame(drawState.placementIconFrame);
    g_timers.reset(kPlacementIconTimer);
  }

  if (g_keyLButton != kKeyPressed || onPanel) return;
  const int n = onScreen ? g_boardView[hoveredSlot].index : 0;
  BoardSquare* square = (n >= 1 && n <= kSquareCount) ? &g_boardSquares[n] : nullptr;
  if (square != nullptr && square->walkable == 1 && square->card == 0 &&
      square->occupant == 0) {
    square->card = static_cast<uint8_t>(cardKind);
    g_itemEffectRequest = 0;
    playSound(kSoundCardPlaced);
  } else {
    playSound(kSoundRefusal);
  }
}

void BoardScene::drawThunderEffect(int surface) {
  g_display.lockSurface(surface);
  SpriteSet::draw(drawState.thunderFrame, 0, 0, kSpriteAlpha, images.image(kImageThunder),
                  g_lockedPixels);
  g_display.unlockSurface(surface);
  g_timers.tick(kThunderTimer);
  if (g_timers.elapsed(kThunderTimer, kThunderPeriodMs)) {
    if (!drawState.thunderSoundPlayed) {
      playSound(kSoundThunder);
      drawState.thunderSoundPlayed = 1;
    }
    drawState.thunderFrame += 1;
    if (drawState.thunderFrame > kThunderFrames) {
      drawState.thunderFrame = 1;
      drawState.thunderSoundPlayed = 0;
      thunderEffectActive = 0;
    }
    g_timers.reset(kThunderTimer);
  }
}

void BoardScene::updateHover() {
  hoveredSlot = g_boardMap.regionAtMouse(images.image(kImagePickMap));
  if (g_keyDebugGate == kKeyHeld) drawDeveloperDisplay();
}
