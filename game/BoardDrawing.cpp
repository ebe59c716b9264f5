// What the board draws over its background: the cards lying on squares and the characters in
// the painter's order (back bands first), the walker between two squares, the card that follows
// the mouse while one is being placed, the thunder over the whole board, and the two panels a
// human uses: the information panel with its page button and the command bar of the four menus.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/FrameShortcuts.h"
#include "engine/KeyInput.h"
#include "engine/PixelKernels.h"
#include "engine/PreparedFrame.h"
#include "engine/SoundSlots.h"
#include "engine/SpriteFile.h"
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
  lookingInto(surface);
  AccountedLocks accounted(drawState);
  g_display.lockSurface(surface);
  for (int j = 1; j <= kViewSlotCount; ++j) {
    const BoardSquare& shown = g_boardView[j];
    const int x = g_screenSlots[j].pixelX;
    const int y = g_screenSlots[j].pixelY;
    bool& withoutBlack = drawState.composedWithoutBlack;
    if (shown.card >= 1 && shown.card <= CardKind::kLast) {
      const SpriteFile* icon = images.image(kCardIconSlot[shown.card]);
      SpriteSet::draw(drawState.cardIconFrame, x, y + kCardIconDy, kSpriteKeyed, icon,
                      g_lockedPixels);
      noteDrawn(icon, drawState.cardIconFrame, x, y + kCardIconDy);
      withoutBlack = withoutBlack && drawsNoBlack(icon, drawState.cardIconFrame, false);
    }
    const int c = shown.occupant;
    if (c >= 1 && c <= kSheetCharacters) {
      const CharacterRecord& r = ManData[c];
      SpriteSet::drawRleZeroKey(sheetFrame(r), x + kSheetDx, y + kSheetDy,
                                kSpriteKeyed, characterSheets.image(c), g_lockedPixels);
      noteDrawnZeroKeyed(characterSheets.image(c), sheetFrame(r), x + kSheetDx, y + kSheetDy);
      withoutBlack = withoutBlack && drawsNoBlack(characterSheets.image(c), sheetFrame(r), true);
    }
    // The walker is drawn in the painter's order of the square its step started from.
    if (g_walking == 1 && g_walkerSlotX == x && g_walkerSlotY == y && walker >= 1 &&
        walker <= kSheetCharacters) {
      SpriteSet::drawRleZeroKey(g_walkerFrame, g_walkerX, g_walkerY, kSpriteKeyed,
                                characterSheets.image(walker), g_lockedPixels);
      noteDrawnZeroKeyed(characterSheets.image(walker), g_walkerFrame, g_walkerX, g_walkerY);
      withoutBlack =
          withoutBlack && drawsNoBlack(characterSheets.image(walker), g_walkerFrame, true);
    }
  }
  g_display.unlockSurface(surface);
  lookedInto(surface, drawState.composedWithoutBlack);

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

namespace {

// Where the information panel's pieces sit.
constexpr int kPanelX = 433, kPanelY = 0;
constexpr int kPage2X = 454, kPage2Y = 101;
constexpr int kPortraitX = 455, kPortraitY = 19;
constexpr int kCharacterX = 544, kCharacterY = 46;

// One value of the panel: white text with a shadow, 8 pixels a character.
struct PanelText {
  int x;
  int y;
  const char* format;
  int value;
};
constexpr int kPanelTexts = 6;  // the page's texts, then the level

// The texts of the page shown, the level last; unused entries have no format.
std::array<PanelText, kPanelTexts> panelTexts(int page, const CharacterRecord& m) {
  if (page == 2) {
    return {{{557, 110, "%2d", m.attack},
             {557, 135, "%2d", m.strength},
             {557, 163, "%2d", m.speed},
             {557, 190, "%2d", m.intelligence},
             {0, 0, nullptr, 0},
             {597, 74, "%2d", m.level}}};
  }
  return {{{557, 110, "%3d", g_roundCounter},
           {534, 135, "%9d", m.money},
           {534, 163, "%9d", m.totalExperience},
           {527, 190, "%4d", m.maxHp},
           {575, 190, "%4d", m.hp},
           {597, 74, "%2d", m.level}}};
}

// Everything the panel's pixels (its button aside) are made of.
struct PanelShown {
  std::array<uint64_t, 4> pictures{};  // the files of image slots 4, 5, 8 and 9
  int pixelFormat = 0;
  int page = 0;
  int mover = 0;
  std::array<int, kPanelTexts> values{};
  const uint8_t* font = nullptr;  // the narrow font the digits come from
  size_t fontBytes = 0;

  bool operator==(const PanelShown&) const = default;
};

// The panel as last drawn: the pixels of the rectangle its picture covers, kept while every
// piece of it lies inside that rectangle. With the frame's shortcuts on, a frame that would draw
// the same panel copies them instead.
struct PanelPixels {
  bool valid = false;
  PanelShown shown;
  Rect cover;
  std::vector<uint16_t> pixels;
  bool withoutBlack = false;
  uint64_t generation = 1;  // changes with every drawing of the panel
};
PanelPixels g_panelPixels;

bool inside(const Rect& r, int x, int y, int w, int h) {
  return x >= r.left && y >= r.top && x + w <= r.right && y + h <= r.bottom;
}

bool pictureInside(const Rect& r, const SpriteFile* image, int frame, int x, int y) {
  const SpriteFrameInfo* f = SpriteSet::frameInfo(image, frame);
  return f == nullptr || inside(r, x, y, f->width, f->height);
}

void copyRect(uint16_t* to, size_t toPitch, const uint16_t* from, size_t fromPitch, const Rect& r) {
  if (r.height() > 0) {
    pixels::copyRows(to, toPitch, from, fromPitch, static_cast<size_t>(r.width()),
                     static_cast<size_t>(r.height()));
  }
}

// Where a row of buttons draws: each in any of its three frames (frames of one size noted once).
void noteButtons(BoardScene& scene, UiButton* buttons, int count, const SpriteFile* image) {
  for (int i = 0; i < count; ++i) {
    const UiButton& b = buttons[i];
    const SpriteFrameInfo* noted = nullptr;
    for (const int frame : {b.normalFrame, b.hoverFrame, b.pressedFrame}) {
      const SpriteFrameInfo* f = image != nullptr ? SpriteSet::frameInfo(image, frame) : nullptr;
      if (f != nullptr && noted != nullptr && f->width == noted->width &&
          f->height == noted->height) {
        continue;
      }
      scene.noteDrawn(image, frame, b.x, b.y);
      noted = f;
    }
  }
}

}  // namespace

void BoardScene::noteDrawn(const SpriteFile* image, int frame, int x, int y) {
  if (image == nullptr) return;  // nothing is drawn
  const SpriteFrameInfo* f = SpriteSet::frameInfo(image, frame);
  if (f == nullptr) {
    drawState.drawnAnywhere = true;
    return;
  }
  noteDrawn(Rect{x, y, x + f->width, y + f->height});
}

void BoardScene::noteDrawnZeroKeyed(const SpriteFile* image, int frame, int x, int y) {
  if (image == nullptr) return;  // nothing is drawn
  // The pixels the blitter writes, as it prepares them: within their bounds.
  const PreparedFrame* p =
      g_frameShortcuts
          ? image->prepared(std::clamp(frame, 1, image->frameCount()) - 1,
                            PrepareKey{PrepareKey::Coding::kRunLength,
                                       PrepareKey::Skip::kIndexes0And255, false,
                                       g_display.pixelFormat})
          : nullptr;
  if (p == nullptr) {
    noteDrawn(image, frame, x, y);
    return;
  }
  noteDrawn(Rect{x + p->drawnLeft, y + p->drawnTop, x + p->drawnRight, y + p->drawnBottom});
}

bool BoardScene::drawingsTold() const {
  return !drawState.drawnAnywhere &&
         g_display.locksTaken() - drawState.locksBefore == drawState.locksAccounted;
}

void BoardScene::nameComposedFrame() {
  drawState.restoredFrom = nullptr;  // its record may be the one written over below
  if (!g_frameShortcuts || !drawingsTold() || drawState.frameCover.width() <= 0 ||
      !g_panelPixels.valid) {
    return;
  }
  const Surface16* background = g_display.surfaceToRead(kSurfaceBoardBackground);
  if (background == nullptr || background->holdsBlack()) return;
  BoardDrawState::Composed& c = drawState.composed[drawState.lastTag % 2];
  c.tag = ++drawState.lastTag;
  c.base = background->version;
  c.cover = drawState.frameCover;
  c.panel = g_panelPixels.generation;
  c.drawn.assign(drawState.drawn.begin(), drawState.drawn.end());
  mergeRects(c.drawn);
  g_display.tagOwnPixels(kSurfaceBoardFrame, c.tag);
}

void BoardScene::tellFrameChanges(const Rect& panelCover, uint64_t locksBefore) {
  if (!g_frameShortcuts) return;
  BoardDrawState& s = drawState;
  // The frame is its background, the panel's rectangle and the drawings noted when the
  // background has no black (its copy then writes every pixel around the panel) and every lock
  // taken since it was copied was told of.
  const Surface16* background = g_display.surfaceToRead(kSurfaceBoardBackground);
  const bool known = !s.drawnAnywhere && g_display.locksTaken() - locksBefore == s.locksAccounted &&
                     panelCover.width() > 0 && background != nullptr &&
                     background->width >= g_screenWidth && background->height >= g_screenHeight &&
                     !background->holdsBlack();
  const uint64_t base = background != nullptr ? background->version : 0;
  const bool sameBase = known && s.drawnBeforeKnown && base == s.baseBefore &&
                        panelCover == s.coverBefore;
  s.drawnBefore.insert(s.drawnBefore.end(), s.drawn.begin(), s.drawn.end());
  mergeRects(s.drawnBefore);
  ++s.frameSerial;
  g_display.nextCopyChanges(s.frameSerial, s.frameSerial - 1, !sameBase, s.drawnBefore);
  s.drawnBefore.swap(s.drawn);
  s.drawnBeforeKnown = known;
  s.baseBefore = base;
  s.coverBefore = panelCover;
}

bool BoardScene::drawsNoBlack(const SpriteFile* image, int frame, bool runLength) {
  if (image == nullptr) return true;  // nothing is drawn
  const int format = g_display.pixelFormat;
  struct Drawn {
    uint64_t file;
    int frameIndex;
    bool runLength;
    int format;
    bool operator==(const Drawn&) const = default;
  };
  struct DrawnHash {
    size_t operator()(const Drawn& d) const {
      return std::hash<uint64_t>()(d.file * 1000003u + static_cast<uint64_t>(d.frameIndex) * 8u +
                                   (d.runLength ? 4u : 0u) + static_cast<uint64_t>(d.format));
    }
  };
  static std::unordered_map<Drawn, bool, DrawnHash> known;
  // Frame index -1 stands for the whole file.
  const Drawn key{image->serial(), frame == 0 ? -1 : std::clamp(frame, 1, image->frameCount()) - 1,
                  runLength, format};
  if (const auto it = known.find(key); it != known.end()) return it->second;
  if (frame == 0) {
    bool all = true;
    for (int f = 1; f <= image->frameCount() && all; ++f) all = drawsNoBlack(image, f, runLength);
    known.emplace(key, all);
    return all;
  }
  // The pixels the blitter writes, as it prepares them; a frame drawn straight from its bytes is
  // not looked at.
  const PreparedFrame* p = image->prepared(
      key.frameIndex,
      PrepareKey{runLength ? PrepareKey::Coding::kRunLength : PrepareKey::Coding::kRaw,
                 runLength ? PrepareKey::Skip::kIndexes0And255 : PrepareKey::Skip::kIndex255,
                 false, format});
  const bool noBlack = p != nullptr && (p->colours.empty() ||
                                        !pixels::anyBlack(p->colours.data(), p->colours.size()));
  if (known.size() > 4096) known.clear();  // files come and go: keep it small
  known.emplace(key, noBlack);
  return noBlack;
}

bool BoardScene::blendsNoBlack(const SpriteFile* image, int frame) {
  if (image == nullptr) return true;
  const int index = std::clamp(frame, 1, image->frameCount()) - 1;
  if (image->frame(index + 1).alpha == nullptr) return drawsNoBlack(image, frame, false);
  // A blend moves each channel of the target toward the source's without passing it, so a
  // source colour with no channel at 0 never makes a pixel black.
  const int format = g_display.pixelFormat;
  static std::unordered_map<uint64_t, bool> known;  // by file and frame, in the format of the run
  static int knownFormat = 0;
  if (knownFormat != format) {
    known.clear();
    knownFormat = format;
  }
  const uint64_t key = image->serial() * 4096u + static_cast<uint64_t>(index);
  if (const auto it = known.find(key); it != known.end()) return it->second;
  const PreparedFrame* p =
      image->prepared(index, PrepareKey{PrepareKey::Coding::kRaw, PrepareKey::Skip::kIndex0, true, format});
  const bool rgb565 = format == kPixelFormatRgb565;
  const bool noBlack =
      p != nullptr && std::all_of(p->colours.begin(), p->colours.end(), [&](uint16_t v) {
        return (v >> (rgb565 ? 11 : 10)) != 0 && ((v >> 5) & (rgb565 ? 63 : 31)) != 0 &&
               (v & 31) != 0;
      });
  if (known.size() > 4096) known.clear();
  known.emplace(key, noBlack);
  return noBlack;
}

void BoardScene::lookingInto(int surface) {
  const Surface16* frame = g_display.surfaceToRead(surface);
  if (frame == nullptr || frame->version != drawState.composedVersion) {
    drawState.composedWithoutBlack = false;
  }
}

void BoardScene::lookedInto(int surface, bool withoutBlack) {
  const Surface16* frame = g_display.surfaceToRead(surface);
  drawState.composedWithoutBlack = drawState.composedWithoutBlack && withoutBlack && frame != nullptr;
  drawState.composedVersion = frame != nullptr ? frame->version : 0;
}

Rect BoardScene::infoPanelCover(const SpriteFile* panel) {
  const int format = g_display.pixelFormat;
  if (!g_frameShortcuts || panel == nullptr ||
      (format != kPixelFormatRgb555 && format != kPixelFormatRgb565)) {
    return Rect{};
  }
  // Frame 1 drawn keyed writes every pixel it holds but those of index 255.
  static uint64_t checked = 0;
  static bool opaque = false;
  const SpriteFrame& f = panel->frame(1);
  if (panel->serial() != checked) {
    checked = panel->serial();
    opaque = f.rawUsable && f.pixels != nullptr &&
             std::find(f.pixels, f.pixels + f.pixelCount(), uint8_t{255}) == f.pixels + f.pixelCount();
  }
  if (!opaque) return Rect{};
  const Rect r{kPanelX, kPanelY, std::min(kPanelX + f.info.width, g_screenWidth),
               std::min(kPanelY + f.info.height, g_screenHeight)};
  return r.width() > 0 && r.height() > 0 ? r : Rect{};
}

void BoardScene::drawInfoPanel(int surface) {
  const int c = moverId();
  const CharacterRecord& m = ManData[c];
  const SpriteFile* panel = images.image(kImageInfoPage);
  const SpriteFile* page2 = images.image(kImageInfoPage2);
  const SpriteFile* portraits = images.image(kImagePortraits);
  const SpriteFile* characters = images.image(kImageCharacters);
  const std::array<PanelText, kPanelTexts> texts = panelTexts(infoPage, m);
  PanelShown shown;
  shown.pictures = {panel != nullptr ? panel->serial() : 0, page2 != nullptr ? page2->serial() : 0,
                    portraits != nullptr ? portraits->serial() : 0,
                    characters != nullptr ? characters->serial() : 0};
  shown.pixelFormat = g_display.pixelFormat;
  shown.page = infoPage;
  shown.mover = c;
  for (int i = 0; i < kPanelTexts; ++i) shown.values[static_cast<size_t>(i)] = texts[static_cast<size_t>(i)].value;
  shown.font = g_font.narrowFont.data();
  shown.fontBytes = g_font.narrowFont.size();
  const Rect cover = infoPanelCover(panel);
  bool panelWithoutBlack = false;

  // A surface brought back from a frame holding this same panel drawing needs the panel only
  // where that frame or this one drew so far.
  const BoardDrawState::Composed* restored = drawState.restoredFrom;
  const bool panelRestored = restored != nullptr && drawingsTold() && restored->cover == cover &&
                             restored->panel == g_panelPixels.generation;
  lookingInto(surface);
  AccountedLocks accounted(drawState);
  g_display.lockSurface(surface);
  const size_t pitch = static_cast<size_t>(g_lockedPitch) / 2;
  uint16_t* corner = g_lockedPixels != nullptr
                         ? g_lockedPixels + static_cast<size_t>(cover.top) * pitch + cover.left
                         : nullptr;
  const size_t coverWidth = static_cast<size_t>(cover.width());
  if (corner != nullptr && cover.width() > 0 && g_panelPixels.valid &&
      g_panelPixels.shown == shown && g_panelPixels.cover == cover) {
    if (panelRestored) {
      // The parts of the panel where either frame drew, each copied once.
      static std::vector<Rect> parts;  // kept between frames: no allocation in the frame loop
      parts.clear();
      auto addPart = [&](const Rect& r) {
        parts.push_back(Rect{std::max(r.left, cover.left), std::max(r.top, cover.top),
                             std::min(r.right, cover.right), std::min(r.bottom, cover.bottom)});
      };
      for (const Rect& r : restored->drawn) addPart(r);
      for (const Rect& r : drawState.drawn) addPart(r);
      mergeRects(parts);
      for (const Rect& part : parts) {
        copyRect(g_lockedPixels + static_cast<size_t>(part.top) * pitch + part.left, pitch,
                 g_panelPixels.pixels.data() +
                     static_cast<size_t>(part.top - cover.top) * coverWidth + (part.left - cover.left),
                 coverWidth, part);
      }
    } else {
      copyRect(corner, pitch, g_panelPixels.pixels.data(), coverWidth, cover);
    }
    panelWithoutBlack = g_panelPixels.withoutBlack;
  } else {
    bool kept = cover.width() > 0 && corner != nullptr;
    SpriteSet::draw(1, kPanelX, kPanelY, kSpriteKeyed, panel, g_lockedPixels);
    if (infoPage == 2) {
      SpriteSet::draw(1, kPage2X, kPage2Y, kSpriteKeyed, page2, g_lockedPixels);
      kept = kept && pictureInside(cover, page2, 1, kPage2X, kPage2Y);
    }
    auto print = [&](const PanelText& t) {
      if (t.format == nullptr) return;
      panelText(t.x, t.y, surface, t.format, t.value);
      // 8 pixels a digit, and the shadow one further right and down.
      const int length = std::snprintf(nullptr, 0, t.format, t.value);
      kept = kept && inside(cover, t.x, t.y, 8 * length + 1, 17);
    };
    for (int i = 0; i + 1 < kPanelTexts; ++i) print(texts[static_cast<size_t>(i)]);
    SpriteSet::draw(c, kPortraitX, kPortraitY, kSpriteKeyed, portraits, g_lockedPixels);
    SpriteSet::draw(c, kCharacterX, kCharacterY, kSpriteKeyed, characters, g_lockedPixels);
    kept = kept && pictureInside(cover, portraits, c, kPortraitX, kPortraitY) &&
           pictureInside(cover, characters, c, kCharacterX, kCharacterY);
    print(texts[kPanelTexts - 1]);
    // A frame drawn without the shortcuts (or with a panel picture that covers nothing whole)
    // leaves the kept drawing as it is.
    if (cover.width() > 0) g_panelPixels.valid = kept;
    ++g_panelPixels.generation;
    if (kept) {
      g_panelPixels.shown = shown;
      g_panelPixels.cover = cover;
      g_panelPixels.pixels.resize(coverWidth * static_cast<size_t>(cover.height()));
      copyRect(g_panelPixels.pixels.data(), coverWidth, corner, pitch, cover);
      g_panelPixels.withoutBlack =
          !pixels::anyBlack(g_panelPixels.pixels.data(), g_panelPixels.pixels.size());
    }
    panelWithoutBlack = kept && g_panelPixels.withoutBlack;
    // Drawn anew: the panel's rectangle changed, and pieces outside it anywhere.
    noteDrawn(cover);
    if (!kept) drawState.drawnAnywhere = true;
  }
  g_display.unlockSurface(surface);
  lookedInto(surface, panelWithoutBlack);

  // The page button turns the page 250 ms after a press; it has no hover sound.
  const ButtonRun run =
      boardButtons(images.image(kImagePageButton), surface, timers, isHuman(m), -1);
  lookingInto(surface);
  noteButtons(*this, &pageButton, 1, run.image);
  const int turned = runButtons(&pageButton, 1, drawState.pageButtons, run);
  lookedInto(surface, drawsNoBlack(images.image(kImagePageButton), 0, false));
  if (turned == 0) {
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
    endPresses(commandButtons, 4, drawState.commandButtons);
  }
  drawState.commandBarMover = c;
  const ButtonRun run =
      boardButtons(images.image(kImageCommandBar), surface, timers, human, kSoundHover);
  lookingInto(surface);
  noteButtons(*this, commandButtons, 4, run.image);
  const int acting = [&] {
    AccountedLocks accounted(drawState);
    return runButtons(commandButtons, 4, drawState.commandButtons, run);
  }();
  if (acting >= 0) openMenu = kBoardMenuStatus + acting;
  lookedInto(surface, drawsNoBlack(images.image(kImageCommandBar), 0, false));
  lookingInto(surface);
  // A frame known to hold no black goes into the snapshot without a look for it.
  if (drawState.composedWithoutBlack) {
    if (Surface16* frame = g_display.surface(surface)) {
      // A debug build looks anyway: what the composition tells must be what the pixels hold.
      assert(!frame->holdsBlack() && "a frame composed without black holds black");
      frame->noteWithoutBlack();
    }
  }
  drawState.composedWithoutBlack = false;
  nameComposedFrame();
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
    AccountedLocks accounted(drawState);
    const int x = g_screenSlots[hoveredSlot].pixelX;
    const int y = g_screenSlots[hoveredSlot].pixelY + kCardIconDy;
    const SpriteFile* icon = images.image(kCardIconSlot[cardKind]);
    g_display.lockSurface(surface);
    SpriteSet::draw(drawState.placementIconFrame, x, y, kSpriteKeyed, icon, g_lockedPixels);
    g_display.unlockSurface(surface);
    noteDrawn(icon, drawState.placementIconFrame, x, y);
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
  drawState.drawnAnywhere = true;  // over the whole board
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
