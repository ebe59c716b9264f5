// What the board draws over its background, its animation clock, the two panels' buttons, the
// card placement and the thunder.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/FontRenderer.h"
#include "engine/FrameShortcuts.h"
#include "engine/KeyInput.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "tests/BoardTestSupport.h"
#include "tools/datakit/SoundKit.h"
#include "tools/datakit/SpriteWriter.h"

namespace {

// SetUp gives kHuman S_00 = 1. The panel tests make each of the two the mover in turn: the same
// press must act for kHuman and do nothing for kComputer.
constexpr int kHuman = 1;
constexpr int kComputer = 5;

// Palette index i has a colour of its own (none of them black).
datakit::RgbPalette distinctPalette() {
  datakit::RgbPalette p{};
  for (int i = 0; i < 256; ++i) {
    // Adding 8 keeps each channel above zero even after the low three bits are lost in packing.
    // The red and green steps repeat after 240 and 248 entries, so no two of the 256 indexes share
    // both.
    p[i] = datakit::Rgb{static_cast<uint8_t>(8 + (i * 37) % 240),
                        static_cast<uint8_t>(8 + i % 248),
                        static_cast<uint8_t>(8 + (i * 11) % 240)};
  }
  return p;
}

uint16_t colourOf(int index) {
  // The surface holds 16-bit pixels in the display's format, so the expected colour is packed the
  // same way before it is compared.
  const datakit::Rgb c = distinctPalette()[index];
  return g_display.pixelFormat == kPixelFormatRgb555 ? datakit::packRgb555(c)
                                                      : datakit::packRgb565(c);
}

datakit::SpriteFrameData solid(int width, int height, int index) {
  datakit::SpriteFrameData f;
  f.width = width;
  f.height = height;
  f.palette = distinctPalette();
  f.indexes.assign(static_cast<size_t>(width) * height, static_cast<uint8_t>(index));
  return f;
}

// The view slot of band b, column k, and its screen anchor.
int slotOf(int band, int k) { return 21 * band + k + 1; }

class BoardDrawingTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    g_titleScene.gameSpeed = 3;  // 100 ms a period
    g_titleScene.soundOn = 1;
    ManData[kHuman].S_00 = 1;
    // The bound is inclusive because slots are numbered from 1. With the view emptied, a test sees
    // just the cards and characters it places.
    for (int j = 0; j <= kViewSlotCount; ++j) g_boardView[j] = BoardSquare{};
  }
  // Writes a sprite file into the test's Data folder and loads it into a board sprite slot.
  void loadSprite(SpriteSet& set, int slot, const char* gamePath,
                  const std::vector<datakit::SpriteFrameData>& frames, datakit::SpriteKind kind) {
    ASSERT_EQ(datakit::writeSpriteFile(root.path().string(), gamePath, frames, kind), "");
    // The path cache is cleared between writing and loading, so that a lookup made before the file
    // existed is not reused.
    datapath::clearCache();
    set.load(slot, gamePath);
  }
  // A sheet of 4 x perFacing frames, frame f solid in colour index f.
  void loadNumberedSheet(int character, int perFacing, int width = 8, int height = 8) {
    std::vector<datakit::SpriteFrameData> frames;
    // The colour of a pixel tells which frame was drawn: with 5 frames per facing, colour index 11
    // is the first frame of the third facing.
    for (int f = 1; f <= 4 * perFacing; ++f) frames.push_back(solid(width, height, f));
    loadSprite(g_boardScene.characterSheets, character, "Data\\test-sheet.Zy", frames,
               datakit::SpriteKind::kRle);
    ManData[character].S_04 = perFacing;
  }
  // A sheet whose every frame is one colour.
  void loadSolidSheet(int character, int index, int width, int height) {
    std::vector<datakit::SpriteFrameData> frames(4, solid(width, height, index));
    // Several characters may be loaded through this one file name. Each call rewrites the file and
    // loads it into that character's own slot, so the earlier sheets keep their colours.
    loadSprite(g_boardScene.characterSheets, character, "Data\\test-solid.Zy", frames,
               datakit::SpriteKind::kRle);
    // One frame per facing, clock at 1 and facing 0 select frame 0 * 1 + 1 = 1.
    ManData[character].S_04 = 1;
    ManData[character].S_05 = 1;
    ManData[character].S_02 = 0;
  }
  uint16_t px(int x, int y) { return g_display.surface(kSurfaceBoardFrame)->row(y)[x]; }
  void drawBoard() {
    // Cleared first, so that a pixel left by an earlier draw cannot satisfy a check.
    g_display.clearSurface(kSurfaceBoardFrame);
    g_boardScene.drawBoard(kSurfaceBoardFrame);
  }

  // The board's sounds, on the headless device.
  void createBoardSounds() {
    ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
    datapath::clearCache();
    ASSERT_EQ(g_soundDevice.init(), 1);
    const char* files[] = {"08", "02", "03", "36", "34", "21", "30"};
    // The order of files is the order of the slots: slot 11 gets 08.Wav and slot 17 gets 30.Wav.
    for (int slot = 11; slot <= 17; ++slot) {
      createSound(slot, (std::string("Data\\Wav-G\\") + files[slot - 11] + ".Wav").c_str());
      // playing and silence read voices[0] without a check, so a slot with no voice has to stop
      // the setup here.
      ASSERT_FALSE(g_soundSlots[slot]->voices.empty());
    }
  }
  bool playing(int slot) { return host.clipPlaying(g_soundSlots[slot]->voices[0]); }
  void silence() {
    // After this call, a clip found playing was started since. Tests call it just before the draw
    // they examine.
    for (int slot = 11; slot <= 17; ++slot) host.stopClip(g_soundSlots[slot]->voices[0]);
  }
  // Sets the mouse words directly, without a poll, so a test must itself turn a press into a held
  // button for the next frame.
  void mouseAt(int x, int y, int button = kKeyIdle) {
    g_mouseX = x;
    g_mouseY = y;
    g_keyLButton = button;
  }
};

// Facing 2 with 5 frames each and the clock at 5 gives frame 2 * 5 + 5 = 15; once the clock has
// wrapped to 1 the frame is 2 * 5 + 1 = 11. Each draw uses the clock before stepping it, so a step
// shows in the following draw.
TEST_F(BoardDrawingTest, TheFrameDrawnIsFacingTimesFramesPerFacingPlusTheClockAndWraps) {
  constexpr int kC = 7;
  loadNumberedSheet(kC, 5);
  const int j = slotOf(8, 5);
  // A character's picture starts 33 pixels left of the slot's anchor and 120 above it; 2 more
  // lands inside the 8 x 8 frame.
  const int x = g_screenSlots[j].pixelX - 33 + 2;
  const int y = g_screenSlots[j].pixelY - 120 + 2;
  g_boardView[j].occupant = kC;
  ManData[kC].S_02 = 2;
  ManData[kC].S_05 = 5;
  ManData[12].S_04 = 4;
  ManData[12].S_05 = 2;
  drawBoard();
  EXPECT_EQ(px(x, y), colourOf(15));
  advance(100);
  drawBoard();
  EXPECT_EQ(px(x, y), colourOf(15)) << "the clock steps only after more than a period";
  advance(1);
  drawBoard();  // still frame 15; then the clock: 6 is past 5, back to 1
  EXPECT_EQ(ManData[kC].S_05, 1);
  drawBoard();
  EXPECT_EQ(px(x, y), colourOf(11));
  EXPECT_EQ(ManData[12].S_05, 3) << "every character's clock steps, on the board or not";
}

// The clock stands at the last frame, 9 of 9, so the next step wraps it to 1. In states 6 and 7
// that wrap also returns the character to standing, while 3 and 10 just start over.
TEST_F(BoardDrawingTest, StatesThatPlayOnceFallBackToStandingAtTheirLastFrame) {
  struct Case {
    int state;
    int stateAfter;
  };
  const Case cases[] = {{6, kAnimStanding}, {7, kAnimStanding}, {3, 3}, {10, 10}};
  for (const Case& c : cases) {
    CharacterRecord& r = ManData[9];
    r.S_01 = c.state;
    r.S_04 = 9;  // not what the demo sheets hold
    r.S_05 = 9;
    // The first draw after the reset starts the period and the second, 101 ms later, ends it.
    // Without the reset, time left from the previous case could move the step.
    g_timers.resetAll();
    drawBoard();
    advance(101);
    drawBoard();
    EXPECT_EQ(r.S_05, 1) << c.state;
    EXPECT_EQ(r.S_01, c.stateAfter) << c.state;
    EXPECT_EQ(r.S_04, c.stateAfter == c.state ? 9 : datakit::kDemoSheetFramesPerFacing)
        << "falling back loads the standing sheet";
  }
}

// The sheets are 100 x 130, so a character covers from 120 pixels above its anchor to 9 below. The
// front slot lies 32 lower, so its picture begins at by - 88: the point at by - 110 belongs to the
// back character alone, while both cover the anchor of the back slot.
TEST_F(BoardDrawingTest, LaterSlotsCoverEarlierOnesAndTheWalkerKeepsTheOrderOfItsStartSquare) {
  constexpr int kFront = 6, kBack = 8, kWalker = 10;
  constexpr int kCardIndex = 99;
  loadSolidSheet(kBack, 50, 100, 130);
  loadSolidSheet(kFront, 60, 100, 130);
  loadSolidSheet(kWalker, 70, 100, 130);
  // All 31 frames are alike, so the expected colour does not depend on which one the icon shows.
  std::vector<datakit::SpriteFrameData> card(31, solid(20, 20, kCardIndex));
  loadSprite(g_boardScene.images, kCardIconSlot[CardKind::kBomb], "Data\\test-card.Zn", card,
             datakit::SpriteKind::kRaw);

  const int back = slotOf(6, 5);
  const int front = back + 21;  // the next band, 32 pixels lower
  const int lone = slotOf(2, 9);
  const int bx = g_screenSlots[back].pixelX;
  const int by = g_screenSlots[back].pixelY;
  // A card alone, and a card under a character on the same slot.
  g_boardView[lone].card = CardKind::kBomb;
  g_boardView[back].card = CardKind::kBomb;
  g_boardView[back].occupant = kBack;
  drawBoard();
  EXPECT_EQ(px(g_screenSlots[lone].pixelX + 5, g_screenSlots[lone].pixelY - 33 + 5),
            colourOf(kCardIndex));
  EXPECT_EQ(px(bx + 5, by - 33 + 5), colourOf(50)) << "a character covers its own slot's card";

  g_boardView[front].occupant = kFront;
  drawBoard();
  EXPECT_EQ(px(bx, by - 110), colourOf(50)) << "only the back character reaches up here";
  EXPECT_EQ(px(bx, by), colourOf(60)) << "the front band is drawn over the back one";

  // Swapped: the character on the earlier slot is covered, whoever it is.
  g_boardView[back].occupant = kFront;
  g_boardView[front].occupant = kBack;
  drawBoard();
  EXPECT_EQ(px(bx, by), colourOf(50));

  // A walker whose step started on the back slot is drawn there: over its own slot's occupant
  // and under the front band, wherever it has got to.
  g_boardView[back].occupant = kBack;
  g_boardView[front].occupant = kFront;
  g_turnOrder[0] = kWalker;
  g_turnSlot = 0;
  g_walking = 1;
  // These two name the slot where the step began and decide the drawing order; g_walkerX and
  // g_walkerY below are where the picture goes.
  g_walkerSlotX = bx;
  g_walkerSlotY = by;
  g_walkerFrame = 1;
  g_walkerX = bx - 33 + 10;
  g_walkerY = by - 120 + 10;
  drawBoard();
  // This point is 2 pixels inside the walker's corner and also on the back character, but above
  // the front one, so it shows the walker over its own slot's occupant. The next check, at the
  // back anchor, has all three overlapping and the front band wins.
  EXPECT_EQ(px(bx - 33 + 12, by - 120 + 12), colourOf(70));
  EXPECT_EQ(px(bx, by), colourOf(60));
  g_walking = 0;
  drawBoard();
  EXPECT_EQ(px(bx - 33 + 12, by - 120 + 12), colourOf(50)) << "not walking: no walker";
}

// Character 7 in state 10 is read from 07-10.Zy. The frames per facing follow from the sheet: 24
// frames over 4 facings give S_04 = 6.
TEST_F(BoardDrawingTest, AnimationSheetsAreNamedByCharacterAndState) {
  std::vector<datakit::SpriteFrameData> frames(24, solid(4, 4, 3));
  ASSERT_EQ(datakit::writeSpriteFile(root.path().string(), "Data\\08-001\\07-10.Zy", frames,
                                     datakit::SpriteKind::kRle),
            "");
  datapath::clearCache();
  ManData[7].S_05 = 3;
  g_boardScene.setAnimationState(7, 10);
  EXPECT_EQ(ManData[7].S_04, 6);
  EXPECT_EQ(SpriteSet::frameCount(g_boardScene.characterSheets.image(7)), 24);
  EXPECT_EQ(ManData[7].S_05, 3) << "the frame is the clock's business";
  // Arguments outside the sheets do nothing (there are no such files: a load would end the game).
  ManData[7].S_04 = 77;
  g_boardScene.setAnimationState(7, 12);
  g_boardScene.setAnimationState(7, 0);
  g_boardScene.setAnimationState(21, 1);
  g_boardScene.setAnimationState(0, 1);
  EXPECT_EQ(ManData[7].S_04, 77);
}

// The same press is played for both movers. After 250 ms the menu is still closed, and 1 ms later
// it opens for the human alone.
TEST_F(BoardDrawingTest, TheCommandBarTakesPressesOnlyOnAHumansTurnAndOpensTheMenuAfter250Ms) {
  createBoardSounds();
  g_boardScene.layoutCommandBar();
  const UiButton item = g_boardScene.commandButtons[1];  // 496, 225, 37 x 21
  for (int mover : {kComputer, kHuman}) {
    SCOPED_TRACE(mover);
    boardtest::makeMover(mover);
    g_boardScene.openMenu = 0;
    // One pixel in from the corner is the first point that counts as on the button; the check
    // after the loop presses on the edge itself.
    mouseAt(item.x + 1, item.y + 1, kKeyPressed);
    g_boardScene.drawCommandBar(kSurfaceBoardFrame);
    mouseAt(item.x + 1, item.y + 1, kKeyHeld);
    advance(250);
    g_boardScene.drawCommandBar(kSurfaceBoardFrame);
    EXPECT_EQ(g_boardScene.openMenu, 0);
    advance(1);
    g_boardScene.drawCommandBar(kSurfaceBoardFrame);
    EXPECT_EQ(g_boardScene.openMenu, mover == kHuman ? kBoardMenuItem : 0);
  }
  // The edge pixels are outside.
  g_boardScene.openMenu = 0;
  mouseAt(item.x, item.y + 5, kKeyPressed);
  g_boardScene.drawCommandBar(kSurfaceBoardFrame);
  EXPECT_EQ(g_boardScene.commandButtons[1].pressState, 0);
}

// The bar remembers the last button that was hovered, even while the mouse is off it. Hence coming
// back to button 0 is silent, while moving to 1 or 3 sounds one frame after arrival.
TEST_F(BoardDrawingTest, TheHoverSoundPlaysOnComingOntoAnotherButtonEvenOnAComputersTurn) {
  createBoardSounds();
  g_boardScene.layoutCommandBar();
  boardtest::makeMover(kComputer);
  const UiButton* b = g_boardScene.commandButtons;
  struct Step {
    int button;  // -1: off the bar
    bool sound;
  };
  const Step steps[] = {
      {0, true},    // the first button sounds at once
      {0, false},   // resting on it
      {-1, false},  // leaving
      {0, false},   // and coming back to the same one is silent
      {1, false},   // another button: not in the frame it arrives...
      {1, true},    // ...but in the next
      {1, false},
      {3, false},
      {3, true},
  };
  int n = 0;
  for (const Step& s : steps) {
    if (s.button < 0) {
      mouseAt(300, 300);
    } else {
      mouseAt(b[s.button].x + 5, b[s.button].y + 5);
    }
    // Stopped before each draw, so a sound started in an earlier step is not taken for one from
    // this step.
    silence();
    g_boardScene.drawCommandBar(kSurfaceBoardFrame);
    EXPECT_EQ(playing(kSoundHover), s.sound) << "step " << n;
    ++n;
  }
  EXPECT_EQ(g_boardScene.openMenu, 0);
}

// The page goes between 1 and 2 as 3 - page. The computer's press leaves it at 1, the first human
// press gives 2 and the second brings it back to 1.
TEST_F(BoardDrawingTest, ThePageButtonTurnsThePage250MsAfterAHumansPress) {
  createBoardSounds();
  g_boardScene.layoutPageButton();
  ASSERT_EQ(g_boardScene.infoPage, 1);
  // A reference, so the frame numbers checked at the end of each pass are the ones the panel has
  // just set.
  const UiButton& button = g_boardScene.pageButton;
  for (int mover : {kComputer, kHuman, kHuman}) {
    boardtest::makeMover(mover);
    const int page = g_boardScene.infoPage;
    silence();
    mouseAt(button.x + 2, button.y + 2, kKeyPressed);
    g_boardScene.drawInfoPanel(kSurfaceBoardFrame);
    mouseAt(button.x + 2, button.y + 2, kKeyHeld);
    advance(1);
    g_boardScene.drawInfoPanel(kSurfaceBoardFrame);
    EXPECT_EQ(playing(kSoundClick), mover == kHuman) << "the click sounds on the press";
    EXPECT_EQ(playing(kSoundHover), false) << "the page button has no hover sound";
    // 1 + 249 makes exactly 250 ms since the press, which must not yet turn the page; the next
    // millisecond does.
    advance(249);
    g_boardScene.drawInfoPanel(kSurfaceBoardFrame);
    EXPECT_EQ(g_boardScene.infoPage, page);
    advance(1);
    g_boardScene.drawInfoPanel(kSurfaceBoardFrame);
    const int expected = mover == kHuman ? 3 - page : page;
    EXPECT_EQ(g_boardScene.infoPage, expected);
    // The button's three pictures follow the page now shown: frames 1 to 3 on page 2, frames 4 to
    // 6 on page 1.
    const int normal = expected == 2 ? 1 : 4;
    EXPECT_EQ(button.normalFrame, normal);
    EXPECT_EQ(button.hoverFrame, normal + 1);
    EXPECT_EQ(button.pressedFrame, normal + 2);
  }
}

// With the frame's shortcuts on, a panel drawn as before is copied from its last drawing, and
// the frame's background copy leaves out what the panel's picture covers; every change of what
// it shows draws it anew, and the frame holds what drawing it every time gives.
TEST_F(BoardDrawingTest, TheInformationPanelShowsItsValuesWhetherDrawnOrCopied) {
  g_font.loadFonts();
  SpriteSet& images = g_boardScene.images;
  loadSprite(images, kImageInfoPage, "Data\\07-001\\001.Zn", {solid(207, 480, 3)},
             datakit::SpriteKind::kRaw);
  loadSprite(images, kImageInfoPage2, "Data\\07-001\\002.Zn", {solid(170, 112, 4)},
             datakit::SpriteKind::kRaw);
  std::vector<datakit::SpriteFrameData> portraits, pictures;
  for (int c = 1; c <= 20; ++c) {
    portraits.push_back(solid(84, 88, 10 + c));
    pictures.push_back(solid(46, 54, 40 + c));
  }
  loadSprite(images, kImagePortraits, "Data\\07-001\\005.Zn", portraits, datakit::SpriteKind::kRaw);
  loadSprite(images, kImageCharacters, "Data\\07-001\\006.Zn", pictures, datakit::SpriteKind::kRaw);
  const Rect cover = BoardScene::infoPanelCover(images.image(kImageInfoPage));
  EXPECT_TRUE((cover == Rect{433, 0, 640, 480}));
  g_boardScene.layoutPageButton();
  boardtest::makeMover(kHuman);
  // The frame as the panel leaves it, over a surface that held something else.
  auto frameWith = [&](bool shortcuts) {
    g_frameShortcuts = shortcuts;
    g_display.surface(kSurfaceBoardFrame)->fill(0x1234);
    g_boardScene.drawInfoPanel(kSurfaceBoardFrame);
    g_frameShortcuts = true;
    return g_display.surface(kSurfaceBoardFrame)->pixels;
  };
  CharacterRecord& m = ManData[kHuman];
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"money", [&] { m.money += 7; }},
      {"experience", [&] { m.totalExperience += 1000; }},
      {"hit points", [&] { m.hp -= 3; }},
      {"most hit points", [&] { m.maxHp += 5; }},
      {"level", [&] { m.level += 1; }},
      {"round", [] { g_roundCounter += 1; }},
      {"a debt of eleven characters", [&] { m.money = -1234567890; }},
      {"page 2", [&] { g_boardScene.infoPage = 2; }},
      {"strength on page 2", [&] { m.strength += 1; }},
      {"another mover", [] { boardtest::makeMover(kComputer); }},
      {"a portrait reaching out of the panel", [&] {
         loadSprite(images, kImagePortraits, "Data\\07-001\\005.Zn",
                    std::vector<datakit::SpriteFrameData>(20, solid(300, 30, 7)),
                    datakit::SpriteKind::kRaw);
       }},
      {"page 1 again", [&] { g_boardScene.infoPage = 1; }},
  };
  for (const auto& [what, change] : changes) {
    change();
    const std::vector<uint16_t> drawn = frameWith(false);  // leaves the kept drawing alone
    EXPECT_TRUE(frameWith(true) == drawn) << what << ", the first frame after the change";
    EXPECT_TRUE(frameWith(true) == drawn) << what << ", the same again";
  }
  // A panel picture with a transparent pixel lets the board through: nothing is left out.
  datakit::SpriteFrameData holed = solid(207, 480, 3);
  holed.indexes[1000] = 255;
  loadSprite(images, kImageInfoPage, "Data\\07-001\\001.Zn", {holed}, datakit::SpriteKind::kRaw);
  EXPECT_TRUE((BoardScene::infoPanelCover(images.image(kImageInfoPage)) == Rect{}));
  g_frameShortcuts = false;
  EXPECT_TRUE((BoardScene::infoPanelCover(images.image(kImageInfoPage)) == Rect{}))
      << "nothing is left out without the shortcuts";
  g_frameShortcuts = true;
}

// Whether a drawing can leave black, told from the pixels it writes: raw frames keyed on index
// 255, the characters' run-length frames keyed on 0 and 255, and frames blended by their
// opacities, whose colours need every channel above 0.
TEST_F(BoardDrawingTest, WhatTheBoardDrawsTellsWhetherItLeavesBlack) {
  auto withColour = [](datakit::SpriteFrameData f, int index, datakit::Rgb colour) {
    f.palette[index] = colour;
    f.indexes[f.indexes.size() / 2] = static_cast<uint8_t>(index);
    return f;
  };
  auto opacities = [](datakit::SpriteFrameData f, uint8_t a) {
    f.alpha.assign(f.indexes.size(), a);
    return f;
  };
  const datakit::Rgb black{0, 0, 0}, noGreen{80, 0, 80}, dark{8, 8, 8};
  struct Case {
    const char* what;
    datakit::SpriteFrameData frame;
    datakit::SpriteKind kind;
    bool keyed, runLength, zeroKeyed, blended;  // what each way of drawing it leaves without black
  };
  const Case cases[] = {
      {"no black", solid(8, 8, 3), datakit::SpriteKind::kRaw, true, false, false, true},
      {"black at index 5", withColour(solid(8, 8, 3), 5, black), datakit::SpriteKind::kRaw, false,
       false, false, false},
      {"black only where the key is", withColour(solid(8, 8, 3), 255, black),
       datakit::SpriteKind::kRaw, true, false, false, true},
      {"black at index 0, run-length", withColour(solid(8, 8, 3), 0, black),
       datakit::SpriteKind::kRle, false, true, true, false},
      {"a colour without green, blended", opacities(withColour(solid(8, 8, 3), 7, noGreen), 128),
       datakit::SpriteKind::kRaw, true, false, false, false},
      {"dark but in every channel, blended", opacities(withColour(solid(8, 8, 3), 7, dark), 128),
       datakit::SpriteKind::kRaw, true, false, false, true},
  };
  for (const Case& c : cases) {
    loadSprite(g_boardScene.images, 2, "Data\\test-black.Zn", {c.frame, solid(8, 8, 3)}, c.kind);
    const SpriteFile* image = g_boardScene.images.image(2);
    if (c.kind == datakit::SpriteKind::kRaw) {
      EXPECT_EQ(BoardScene::drawsNoBlack(image, 1, false), c.keyed) << c.what;
      EXPECT_EQ(BoardScene::blendsNoBlack(image, 1), c.blended) << c.what;
      EXPECT_EQ(BoardScene::drawsNoBlack(image, 0, false), c.keyed) << c.what << ", every frame";
      EXPECT_TRUE(BoardScene::drawsNoBlack(image, 2, false)) << c.what << ", frame 2";
    } else {
      EXPECT_EQ(BoardScene::drawsNoBlack(image, 1, true), c.zeroKeyed) << c.what;
    }
  }
  EXPECT_TRUE(BoardScene::drawsNoBlack(nullptr, 1, false)) << "no picture draws nothing";
}

// A board frame in which a character leaves black: the snapshot keeps what it held there, as the
// keyed copy of every frame does, with the frame's shortcuts on and off alike; without black the
// snapshot is the frame.
TEST_F(BoardDrawingTest, TheSnapshotOfAFrameWithBlackKeepsItsOwnPixelsThere) {
  g_font.loadFonts();
  g_display.prepareSurface(kSurfaceSnapshot);
  SpriteSet& images = g_boardScene.images;
  loadSprite(images, kImageBoard, "Data\\test-board.Zn", {solid(640, 480, 9)},
             datakit::SpriteKind::kRaw);
  loadSprite(images, kImageInfoPage, "Data\\07-001\\001.Zn", {solid(207, 480, 3)},
             datakit::SpriteKind::kRaw);
  g_boardScene.layoutPageButton();
  g_boardScene.layoutCommandBar();
  constexpr int kShown = 6;
  const int slot = slotOf(6, 5);
  g_boardView[slot].occupant = kShown;
  const int x = g_screenSlots[slot].pixelX - 33 + 4, y = g_screenSlots[slot].pixelY - 120 + 4;
  for (bool black : {true, false}) {
    std::vector<datakit::SpriteFrameData> sheet(4, solid(100, 130, 50));
    if (black) {
      for (auto& f : sheet) {
        f.palette[51] = datakit::Rgb{0, 0, 0};
        f.indexes[4 * 100 + 4] = 51;
      }
    }
    loadSprite(g_boardScene.characterSheets, kShown, "Data\\test-black.Zy", sheet,
               datakit::SpriteKind::kRle);
    ManData[kShown].S_04 = 1;
    ManData[kShown].S_05 = 1;
    ManData[kShown].S_02 = 0;
    std::vector<uint16_t> snapshots[2];
    for (bool shortcuts : {true, false}) {
      g_frameShortcuts = shortcuts;
      g_display.surface(kSurfaceSnapshot)->fill(0x1234);
      g_boardScene.redrawBackground = 1;
      g_boardScene.draw();
      snapshots[shortcuts] = g_display.surfaceToRead(kSurfaceSnapshot)->pixels;
      const uint16_t at = g_display.surfaceToRead(kSurfaceSnapshot)->row(y)[x];
      EXPECT_EQ(at, black ? 0x1234 : colourOf(50)) << black << shortcuts;
      g_frameShortcuts = true;
    }
    int differing = 0;  // visible pixels (the rows' padding is nobody's)
    for (size_t i = 0; i < snapshots[0].size(); ++i) {
      differing += i % (kSurfacePitchBytes / 2) < 640 && snapshots[0][i] != snapshots[1][i];
    }
    EXPECT_EQ(differing, 0) << (black ? "with black" : "without black");
  }
}

// Each case spoils one condition: not walkable, a card already there, or an occupant. The last
// repeats the first to show that refusals leave nothing behind that blocks a later placement.
TEST_F(BoardDrawingTest, ACardIsPlacedOnlyOnAFreeWalkableSquare) {
  createBoardSounds();
  struct Case {
    int walkable;
    int card;
    int occupant;
    bool accepted;
  };
  const Case cases[] = {
      {1, 0, 0, true}, {0, 0, 0, false}, {1, 2, 0, false}, {1, 0, 4, false}, {1, 0, 0, true},
  };
  const int j = slotOf(5, 3);
  const int n = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.walkable << c.card << c.occupant);
    BoardSquare& s = g_boardSquares[n];
    s.walkable = static_cast<uint8_t>(c.walkable);
    s.card = static_cast<uint8_t>(c.card);
    s.occupant = static_cast<uint8_t>(c.occupant);
    // The view slot is a copy, filled after the square's fields are set. The checks read s, so an
    // accepted card must reach the board's square and not just the copy.
    g_boardView[j] = s;
    g_boardScene.hoveredSlot = j;
    g_itemEffectRequest = CardKind::kWarGod;
    silence();
    // A button that is merely held neither places nor refuses, so one long press cannot act again
    // in each frame.
    mouseAt(100, 100, kKeyHeld);
    g_boardScene.drawCardPlacement(kSurfaceBoardFrame, g_itemEffectRequest);
    EXPECT_EQ(playing(kSoundCardPlaced) || playing(kSoundRefusal), false) << "no press";
    mouseAt(100, 100, kKeyPressed);
    g_boardScene.drawCardPlacement(kSurfaceBoardFrame, g_itemEffectRequest);
    EXPECT_EQ(s.card, c.accepted ? CardKind::kWarGod : c.card);
    // An accepted card clears the request; a refused one stays pending, so another square can
    // still be tried.
    EXPECT_EQ(g_itemEffectRequest, c.accepted ? 0 : CardKind::kWarGod);
    EXPECT_EQ(playing(kSoundCardPlaced), c.accepted);
    EXPECT_EQ(playing(kSoundRefusal), !c.accepted);
  }
  // Off the board (no slot under the mouse) nothing can be placed.
  g_boardScene.hoveredSlot = 0;
  g_itemEffectRequest = CardKind::kWarGod;
  silence();
  g_boardScene.drawCardPlacement(kSurfaceBoardFrame, CardKind::kWarGod);
  EXPECT_EQ(g_itemEffectRequest, CardKind::kWarGod);
  EXPECT_TRUE(playing(kSoundRefusal));
}

TEST_F(BoardDrawingTest, TheThunderShowsElevenFramesOfMoreThan200MsWithOneSound) {
  createBoardSounds();
  g_boardScene.thunderEffectActive = 1;
  int periods = 0;
  int sounds = 0;
  // The limit of 400 draws makes an effect that does not end fail the checks instead of hanging
  // the test.
  for (int frame = 0; frame < 400 && g_boardScene.thunderEffectActive; ++frame) {
    const int shown = g_boardScene.drawState.thunderFrame;
    silence();
    g_boardScene.drawThunderEffect(kSurfaceBoardFrame);
    // Since the sound is stopped before each draw, this adds 1 only for a draw that starts it.
    sounds += playing(kSoundThunder);
    if (g_boardScene.drawState.thunderFrame != shown) ++periods;
    advance(50);
  }
  EXPECT_EQ(g_boardScene.thunderEffectActive, 0);
  EXPECT_EQ(periods, 11);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(g_boardScene.drawState.thunderFrame, 1);
  // Each period: the frame that starts the timer, then five more of 50 ms.
  EXPECT_EQ(g_frameTick, 1000u + 11 * 6 * 50);
}

}  // namespace
