#include "game/TitleScene.h"

#include "data/TitleTexts.h"
#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/SceneId.h"
#include "engine/SceneTable.h"
#include "engine/SceneManager.h"
#include "engine/ScreenZoom.h"
#include "engine/Scene.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/SaveGameFile.h"
#include "platform/Host.h"

TitleScene g_titleScene;

namespace {

constexpr int kPressTimer = 2;
constexpr int kLeaveTimer = 1;
constexpr int kPanelX = 202;
constexpr int kPanelY = 67;
// The refused load's message: white with a shadow, centred under the panel (240 wide, 300 high).
constexpr int kPanelCentreX = kPanelX + 120;
constexpr int kLoadMessageY = kPanelY + 300 + 10;

// The position in this table is the sprite slot that loadAssets() fills, and TitleSprite names the
// same positions. A picture added or moved here must be added or moved there too, and the loops
// over 12 slots must match.
constexpr const char* kSpriteFiles[12] = {
    "Data\\01-002\\001.Zn",  // 0 title picture
    "Data\\01-002\\002.Zn",  // 1 main-menu buttons
    "Data\\01-002\\003.Zn",  // 2 page background
    "Data\\01-002\\006.Zn",  // 3 story panel
    "Data\\01-002\\007.Zn",  // 4 free panel
    "Data\\01-002\\008.Zn",  // 5 options panel
    "Data\\01-002\\009.Zn",  // 6 first picture of the shown player
    "Data\\01-002\\010.Zn",  // 7 second picture of the shown player
    "Data\\01-002\\011.Zn",  // 8 character button and control toggle
    "Data\\01-002\\012.Zn",  // 9 start and back; music and sound on and off
    "Data\\01-002\\013.Zn",  // 10 load buttons
    "Data\\01-002\\014.Zn",  // 11 speed buttons
};
constexpr const char* kClickSoundFile = "Data\\Wav\\C29.Wav";

enum TitleSprite : int {
  kSpriteTitle = 0,
  kSpriteMainButtons = 1,
  kSpriteBackground = 2,
  kSpriteStoryPanel = 3,
  kSpriteFreePanel = 4,
  kSpriteOptionsPanel = 5,
  kSpritePlayerFirst = 6,
  kSpritePlayerSecond = 7,
  kSpriteCharacterButtons = 8,
  kSpriteStartBackButtons = 9,
  kSpriteLoadButtons = 10,
  kSpriteSpeedButtons = 11,
};

// Geometry and frame numbers of one button. layOut() copies them into a UiButton except
// spriteSlot, which the page drawing reads from the same row of the table, so a button and its row
// must keep the same index.
struct ButtonLayout {
  int x, y, width, height;
  int normal, hover, pressed;
  int spriteSlot;
};

constexpr ButtonLayout kMainLayout[kTitleMainButtonCount] = {
    {215, 221, 235, 23, 1, 2, 1, kSpriteMainButtons},
    {215, 257, 235, 23, 3, 4, 3, kSpriteMainButtons},
    {215, 294, 235, 23, 5, 6, 5, kSpriteMainButtons},
    {215, 331, 235, 23, 7, 8, 7, kSpriteMainButtons},
};
constexpr ButtonLayout kStoryLayout[kTitleStoryButtonCount] = {
    {334, 139, 64, 24, 1, 2, 3, kSpriteCharacterButtons},
    {324, 188, 38, 34, 1, 2, 3, kSpriteStartBackButtons},
    {369, 188, 38, 34, 4, 5, 6, kSpriteStartBackButtons},
    {254, 300, 38, 34, 1, 2, 3, kSpriteLoadButtons},
    {300, 300, 38, 34, 4, 5, 6, kSpriteLoadButtons},
    {346, 300, 38, 34, 7, 8, 9, kSpriteLoadButtons},
};
// The toggle comes first, which puts start, back and the load buttons one row further down than in
// kStoryLayout. The load buttons must stay last and in slot order, because runModePageAction()
// derives the slot from the distance to the first of them.
constexpr ButtonLayout kFreeLayout[kTitleFreeButtonCount] = {
    {334, 97, 64, 24, 4, 5, 6, kSpriteCharacterButtons},
    {334, 139, 64, 24, 1, 2, 3, kSpriteCharacterButtons},
    {324, 188, 38, 34, 1, 2, 3, kSpriteStartBackButtons},
    {369, 188, 38, 34, 4, 5, 6, kSpriteStartBackButtons},
    {254, 300, 38, 34, 1, 2, 3, kSpriteLoadButtons},
    {300, 300, 38, 34, 4, 5, 6, kSpriteLoadButtons},
    {346, 300, 38, 34, 7, 8, 9, kSpriteLoadButtons},
};
constexpr ButtonLayout kOptionLayout[kTitleOptionButtonCount] = {
    {255, 129, 38, 34, 1, 2, 3, kSpriteSpeedButtons},
    {301, 129, 38, 34, 4, 5, 6, kSpriteSpeedButtons},
    {347, 129, 38, 34, 7, 8, 9, kSpriteSpeedButtons},
    {280, 223, 38, 34, 1, 2, 3, kSpriteStartBackButtons},
    {325, 223, 38, 34, 4, 5, 6, kSpriteStartBackButtons},
    {280, 312, 38, 34, 1, 2, 3, kSpriteStartBackButtons},
    {325, 312, 38, 34, 4, 5, 6, kSpriteStartBackButtons},
};

void layOut(UiButton* buttons, const ButtonLayout* layout, int count) {
  for (int i = 0; i < count; ++i) {
    UiButton& b = buttons[i];
    b = UiButton{};
    b.x = layout[i].x;
    b.y = layout[i].y;
    b.width = layout[i].width;
    b.height = layout[i].height;
    b.normalFrame = layout[i].normal;
    b.hoverFrame = layout[i].hover;
    b.pressedFrame = layout[i].pressed;
  }
}

// Hover is refreshed while drawing, after the input of the same pass. A click therefore hits the
// button that was hovered when the page was last drawn.
void testHover(UiButton* buttons, int count) {
  for (int i = 0; i < count; ++i) buttons[i].hovered = buttonContains(buttons[i], g_mouseX, g_mouseY);
}

// The radio group of an option button: its first button and its size.
void optionGroup(int button, int* first, int* count) {
  // Button 1 gives first 0 and count 3, button 4 gives 3 and 2, button 6 gives 5 and 2.
  if (button <= 2) {
    *first = 0;
    *count = 3;
  } else {
    *first = button <= 4 ? 3 : 5;
    *count = 2;
  }
}

// Press states of the mode pages' buttons that belong together: start and back form a pair,
// the three load buttons a trio. Pressing one of them resets the others of its set.
void pressInSet(UiButton* buttons, int pressed, int first, int count) {
  // A neighbour still waiting out its delay is cancelled: start followed at once by back runs only
  // back.
  for (int i = first; i < first + count; ++i) buttons[i].pressState = i == pressed ? 1 : 0;
}

}  // namespace

void TitleScene::update(int) {
  if (!surfacesReady) createSurfaces();
  if (!assetsLoaded) loadAssets();
  if (buttonGroup == kTitleButtonsNotLaidOut) {
    layoutButtons();
    buttonGroup = kTitleMainButtons;
  }
  // The pass that sets nextSceneId still finishes its drawing; leaving begins with the next pass,
  // and from then on no input is taken.
  if (nextSceneId == 0) {
    handleInput();
    draw();
  } else {
    updateLeaving();
  }
  // The track is replayed once its length has run out (not after the scene has left).
  g_cdAudio.replayWhenRunOut(musicOn, assetsLoaded, cdTrack, lengthSeconds, startTick);
}

void TitleScene::createSurfaces() {
  preparePageAndFrame();
  surfacesReady = 1;
  nextSceneId = 0;
}

void TitleScene::releaseSurfaces() {
  releasePageAndFrame();
  surfacesReady = 0;
}

void TitleScene::loadAssets() {
  for (int slot = 0; slot < 12; ++slot) sprites.load(slot, kSpriteFiles[slot]);
  // The title's two sounds are made whatever the sound switch says; they play only while it
  // is on.
  createSound(kTitleClickSound, kClickSoundFile);
  createSound(kTitleCancelSound, kClickSoundFile);
  g_cdAudio.open(g_cdAudio.driveLetter);
  g_cdAudio.checkMedia();
  g_cdAudio.readTrackCount();
  if (musicOn == 1) startMusic();
  assetsLoaded = 1;
}

// The CD track is not stopped here and may play on into the next scene. Quitting, and loading a
// game with its music off, stop it themselves before the title is left.
void TitleScene::freeAssets() {
  for (int slot = 0; slot < 12; ++slot) sprites.unload(slot);
  deleteSound(kTitleClickSound);
  deleteSound(kTitleCancelSound);
  assetsLoaded = 0;
}

void TitleScene::release() {
  if (surfacesReady) releaseSurfaces();
  if (assetsLoaded) freeAssets();
  nextSceneId = 0;
  page = kTitleOpening;
  buttonGroup = kTitleButtonsNotLaidOut;
  loadMessage = nullptr;
}

void TitleScene::layoutButtons() {
  layOut(mainMenuButtons, kMainLayout, kTitleMainButtonCount);
  layOut(storyButtons, kStoryLayout, kTitleStoryButtonCount);
  layOut(freeButtons, kFreeLayout, kTitleFreeButtonCount);
  layOut(optionButtons, kOptionLayout, kTitleOptionButtonCount);
  // The settings' first choices (speed 1, music on, sound on) are laid out chosen.
  for (int i : {kOptionSpeed1, kOptionMusicOn, kOptionSoundOn}) {
    optionButtons[i].pressState = ButtonPressState::kPressed;
    // The value 2 is not the 1 that skips the delay in drawOptionsPage(), so these buttons go
    // through their pressed frame first.
    optionButtons[i].latched = 2;
  }
}

void TitleScene::playTitleSound(int soundSlot) { playSound(soundSlot, soundOn); }

void TitleScene::startMusic() {
  g_cdAudio.playTrack(cdTrack);
  startTick = g_frameTick;
}

// --- input ---

void TitleScene::handleInput() {
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  if (g_keyLButton == kKeyPressed) handleClick();
  g_keyInput.poll(platform::Key::MouseRight, &g_keyRButton);
  g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
  // The cancel sees what the click has just done: a click and a right press in one pass open a
  // page and close it again.
  if (g_keyRButton == kKeyPressed || g_keyEscape == kKeyPressed) handleCancel();
}

void TitleScene::handleClick() {
  playTitleSound(kTitleClickSound);
  loadMessage = nullptr;
  // Only the table that is active when the click arrives takes it: the click that opens a
  // page presses none of the new page's buttons.
  switch (buttonGroup) {
    case kTitleMainButtons: {
      selectedCharacter = 3;
      static constexpr int kPageOf[kTitleMainButtonCount] = {kStoryPageOpening, kFreePageOpening,
                                                             kOptionsPageOpening, kTitleQuit};
      static constexpr int kGroupOf[kTitleMainButtonCount] = {
          kTitleStoryButtons, kTitleFreeButtons, kTitleOptionButtons, kTitleMainButtons};
      for (int i = 0; i < kTitleMainButtonCount; ++i) {
        if (!mainMenuButtons[i].hovered) continue;
        mainMenuButtons[i].pressState = ButtonPressState::kPressed;
        page = kPageOf[i];
        buttonGroup = kGroupOf[i];
        break;
      }
      break;
    }
    case kTitleStoryButtons:
      for (int i = 0; i < kTitleStoryButtonCount; ++i) {
        if (!storyButtons[i].hovered) continue;
        if (i == kStoryCharacter) {
          storyButtons[i].pressState = ButtonPressState::kPressed;
          selectedCharacter = 3;
        } else if (i <= kStoryBack) {
          pressInSet(storyButtons, i, kStoryStart, 2);
        } else {
          pressInSet(storyButtons, i, kStoryLoad1, 3);
        }
      }
      break;
    case kTitleFreeButtons:
      for (int i = 0; i < kTitleFreeButtonCount; ++i) {
        if (!freeButtons[i].hovered) continue;
        if (i == kFreeToggle) {
          freeButtons[i].pressState = ButtonPressState::kPressed;
          int& computer = computerControlled[selectedCharacter - 1];
          computer = computer == 0 ? 1 : 0;
          ManData[selectedCharacter].S_00 = 1 - computer;
        } else if (i == kFreeNextPlayer) {
          freeButtons[i].pressState = ButtonPressState::kPressed;
          selectedCharacter = selectedCharacter % 4 + 1;
        } else if (i <= kFreeBack) {
          pressInSet(freeButtons, i, kFreeStart, 2);
        } else {
          pressInSet(freeButtons, i, kFreeLoad1, 3);
        }
      }
      break;
    case kTitleOptionButtons:
      for (int i = 0; i < kTitleOptionButtonCount; ++i) {
        if (!optionButtons[i].hovered) continue;
        int first = 0;
        int count = 0;
        optionGroup(i, &first, &count);
        for (int j = first; j < first + count; ++j) {
          if (j == i) continue;
          optionButtons[j].pressState = ButtonPressState::kIdle;
          optionButtons[j].latched = 0;
        }
        optionButtons[i].pressState = ButtonPressState::kPressed;
      }
      break;
    default:
      break;
  }
}

void TitleScene::handleCancel() {
  playTitleSound(kTitleCancelSound);
  // The presses are cleared while buttonGroup still names the page being left. The options page is
  // not cleared, since its showing buttons mark the chosen settings.
  if (buttonGroup == kTitleStoryButtons) leavePage(storyButtons, kTitleStoryButtonCount);
  if (buttonGroup == kTitleFreeButtons) leavePage(freeButtons, kTitleFreeButtonCount);
  if (buttonGroup >= kTitleStoryButtons && buttonGroup <= kTitleOptionButtons) {
    for (UiButton& b : mainMenuButtons) {
      if (b.pressState != ButtonPressState::kIdle) {
        b.hovered = 0;
        b.pressState = ButtonPressState::kIdle;
      }
    }
    page = kTitleMainMenu;
    buttonGroup = kTitleMainButtons;
  }
}

// A mode page that is left forgets every press still showing, so that none of them acts when
// the page is entered again (or in the same pass, after back).
void TitleScene::leavePage(UiButton* buttons, int count) {
  loadMessage = nullptr;
  for (int i = 0; i < count; ++i) {
    buttons[i].pressState = ButtonPressState::kIdle;
    buttons[i].hovered = 0;
  }
}

// --- drawing ---

void TitleScene::drawButton(const UiButton& b, int frame, int slot) {
  SpriteSet::draw(frame, b.x, b.y, kSpriteKeyed, sprites.image(slot), g_lockedPixels);
}

// Each opening state lasts one pass: it paints the fixed background, then hands over to the state
// that is drawn from then on. Quit sets the next scene instead.
void TitleScene::draw() {
  switch (page) {
    case kTitleOpening:
      drawTitlePicture();
      page = kTitleMainMenu;
      break;
    case kTitleMainMenu:
      drawMainMenu();
      break;
    case kStoryPageOpening:
      openPage(kSpriteStoryPanel);
      // S_00 is 1 for a player under human control and 0 for the computer, so story mode has
      // player 3 as its one human.
      for (int p = 1; p <= 4; ++p) ManData[p].S_00 = p == 3 ? 1 : 0;
      page = kStoryPage;
      break;
    case kStoryPage:
      drawModePage(false);
      break;
    case kFreePageOpening:
      openPage(kSpriteFreePanel);
      // The toggles keep the choices of an earlier visit, and the players' control follows
      // them, so what the page shows is what the game will play.
      for (int p = 1; p <= 4; ++p) ManData[p].S_00 = 1 - computerControlled[p - 1];
      page = kFreePage;
      break;
    case kFreePage:
      drawModePage(true);
      break;
    case kOptionsPageOpening:
      openPage(kSpriteOptionsPanel);
      page = kOptionsPage;
      break;
    case kOptionsPage:
      drawOptionsPage();
      break;
    case kTitleQuit:
      g_cdAudio.stop();
      nextSceneId = kQuit;
      break;
    default:
      break;
  }
}

void TitleScene::drawTitlePicture() {
  g_display.lockSurface(kSurfacePage);
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, sprites.image(kSpriteTitle), g_lockedPixels);
  g_display.unlockSurface(kSurfacePage);
}

void TitleScene::drawMainMenu() {
  testHover(mainMenuButtons, kTitleMainButtonCount);
  g_display.lockSurface(kSurfacePage);
  for (const UiButton& b : mainMenuButtons) {
    drawButton(b, b.hovered ? b.hoverFrame : b.normalFrame, kSpriteMainButtons);
  }
  g_display.unlockSurface(kSurfacePage);
  g_screenZoom.zoomInStep(0, 0, g_screenWidth, g_screenHeight, kSurfacePage);
}

// Paints into kSurfaceFrame and leaves the title picture in kSurfacePage untouched. That is why
// back and cancel can return to kTitleMainMenu without drawing the title again, and why the
// leaving can shrink it.
void TitleScene::openPage(int panelSlot) {
  g_display.lockSurface(kSurfaceFrame);
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, sprites.image(kSpriteBackground), g_lockedPixels);
  SpriteSet::draw(1, kPanelX, kPanelY, kSpriteKeyed, sprites.image(panelSlot), g_lockedPixels);
  g_display.unlockSurface(kSurfaceFrame);
}

void TitleScene::drawModePage(bool freePage) {
  UiButton* buttons = freePage ? freeButtons : storyButtons;
  const int count = freePage ? kTitleFreeButtonCount : kTitleStoryButtonCount;
  const ButtonLayout* layout = freePage ? kFreeLayout : kStoryLayout;
  const int panel = freePage ? kSpriteFreePanel : kSpriteStoryPanel;
  const int pictureButton = freePage ? kFreeNextPlayer : kStoryCharacter;

  testHover(buttons, count);
  g_display.lockSurface(kSurfaceFrame);
  SpriteSet::draw(selectedCharacter, 235, 106, kSpriteKeyed, sprites.image(kSpritePlayerFirst),
                  g_lockedPixels);
  SpriteSet::draw(selectedCharacter, 239, 203, kSpriteKeyed, sprites.image(kSpritePlayerSecond),
                  g_lockedPixels);
  for (int i = 0; i < count; ++i) {
    drawButton(buttons[i], buttons[i].hovered ? buttons[i].hoverFrame : buttons[i].normalFrame,
               layout[i].spriteSlot);
  }
  // Press feedback: the pressed frame for more than 250 ms, then the action.
  const int shownPage = page;
  for (int i = 0; i < count && page == shownPage && nextSceneId == 0; ++i) {
    UiButton& b = buttons[i];
    if (b.pressState == ButtonPressState::kPressed) {
      timers.start[kPressTimer] = static_cast<int>(g_frameTick);
      if (i == pictureButton) {
        // A new player was chosen: the panel wipes the pictures of the one before.
        SpriteSet::draw(1, kPanelX, kPanelY, kSpriteKeyed, sprites.image(panel), g_lockedPixels);
      }
      drawButton(b, b.pressedFrame, layout[i].spriteSlot);
      b.pressState = ButtonPressState::kShowingPressed;
    } else if (b.pressState == ButtonPressState::kShowingPressed) {
      timers.latest[kPressTimer] = static_cast<int>(g_frameTick);
      if (tickDifference(static_cast<uint32_t>(timers.latest[kPressTimer]),
                         static_cast<uint32_t>(timers.start[kPressTimer])) > kButtonActionDelayMs) {
        drawButton(b, b.hoverFrame, layout[i].spriteSlot);
        b.pressState = ButtonPressState::kIdle;
        runModePageAction(freePage, i);
      } else {
        drawButton(b, b.pressedFrame, layout[i].spriteSlot);
      }
    }
  }
  // A lit toggle means the shown player is computer-controlled.
  if (freePage && computerControlled[selectedCharacter - 1] == 1) {
    drawButton(buttons[kFreeToggle], buttons[kFreeToggle].hoverFrame, kSpriteCharacterButtons);
  }
  g_display.unlockSurface(kSurfaceFrame);
  g_display.blitToBackBuffer(kSurfaceFrame);
  // On the back buffer, not into the page: gone from the frame after the click that ends it.
  if (loadMessage != nullptr) {
    const char* text = loadMessage->big5();
    const int width = 8 * static_cast<int>(std::char_traits<char>::length(text));
    g_font.print(kPanelCentreX - width / 2, kLoadMessageY, 255, 255, 255, 1, "%s", text);
  }
}

void TitleScene::runModePageAction(bool freePage, int button) {
  UiButton* buttons = freePage ? freeButtons : storyButtons;
  const int count = freePage ? kTitleFreeButtonCount : kTitleStoryButtonCount;
  const int mode = freePage ? kFreeMode : kStoryMode;
  const int start = freePage ? kFreeStart : kStoryStart;
  const int back = freePage ? kFreeBack : kStoryBack;
  const int load1 = freePage ? kFreeLoad1 : kStoryLoad1;

  if (button == start) {
    nextSceneId = kBoard;
    gameMode = mode;
    if (!freePage) {
      ManData[3].S_00 = 1;
    } else {
      bool anyHuman = false;
      for (int p = 1; p <= 4; ++p) anyHuman = anyHuman || ManData[p].S_00 == 1;
      if (!anyHuman) ManData[1].S_00 = 1;
    }
    leavePage(buttons, count);
  } else if (button == back) {
    leavePage(buttons, count);
    page = kTitleMainMenu;
    buttonGroup = kTitleMainButtons;
  } else if (button >= load1) {
    const int before = gameMode;
    gameMode = mode;
    datapath::ReadResult result = datapath::ReadResult::kRead;
    std::string why;
    if (loadGame(button - load1 + 1, &result, &why) == 1) {
      nextSceneId = kBoard;
      // The loaded game may have its music off: the title's track must not play on.
      if (musicOn == 0) g_cdAudio.stop();
      leavePage(buttons, count);
    } else {
      // Nothing was loaded: stay on the page, and say so (switching to the board would start a
      // new game as if the load had gone through).
      gameMode = before;
      playTitleSound(kTitleCancelSound);
      refuseLoad(freePage, button - load1 + 1, result, why);
    }
  } else if (freePage && button == kFreeToggle) {
    buttons[button].hovered = 0;
  }
}

void TitleScene::refuseLoad(bool freePage, int slot, datapath::ReadResult result,
                            const std::string& why) {
  const bool missing = result == datapath::ReadResult::kMissing;
  loadMessage = &(missing ? titletexts::kNothingSaved : titletexts::kCannotLoad)[slot - 1];
  const char* name = saveGameFileName(freePage ? kFreeMode : kStoryMode, slot);
  platform::reportProblem("load " + std::to_string(slot) +
                          (freePage ? " of free mode: " : " of story mode: ") +
                          (name != nullptr ? name : "?") +
                          (missing ? " was never saved" : " cannot be loaded: " + why));
}

void TitleScene::drawOptionsPage() {
  testHover(optionButtons, kTitleOptionButtonCount);
  g_display.lockSurface(kSurfaceFrame);
  for (int i = 0; i < kTitleOptionButtonCount; ++i) {
    const UiButton& b = optionButtons[i];
    drawButton(b, b.hovered ? b.hoverFrame : b.normalFrame, kOptionLayout[i].spriteSlot);
  }
  for (int i = 0; i < kTitleOptionButtonCount; ++i) {
    UiButton& b = optionButtons[i];
    if (b.pressState == ButtonPressState::kPressed) {
      timers.start[kPressTimer] = static_cast<int>(g_frameTick);
      drawButton(b, b.pressedFrame, kOptionLayout[i].spriteSlot);
      b.pressState = ButtonPressState::kShowingPressed;
    } else if (b.pressState == ButtonPressState::kShowingPressed) {
      timers.latest[kPressTimer] = static_cast<int>(g_frameTick);
      // A chosen button stays showing, lit, and applies its setting in every frame.
      if (tickDifference(static_cast<uint32_t>(timers.latest[kPressTimer]),
                         static_cast<uint32_t>(timers.start[kPressTimer])) > kButtonActionDelayMs ||
          b.latched == 1) {
        drawButton(b, b.hoverFrame, kOptionLayout[i].spriteSlot);
        // The timer is shared by the three groups. Without the latch, a press in one group would
        // restart the delay and put the lit buttons of the others back to their pressed frame
        // until it ran out.
        b.latched = 1;
        applyOption(i);
      } else {
        drawButton(b, b.pressedFrame, kOptionLayout[i].spriteSlot);
      }
    }
  }
  g_display.unlockSurface(kSurfaceFrame);
  g_display.blitToBackBuffer(kSurfaceFrame);
}

void TitleScene::applyOption(int button) {
  switch (button) {
    case kOptionMusicOn:
      // This runs in each frame while the button is lit; without the test the track would start
      // over each time.
      if (musicOn == 0) {
        startMusic();
        musicOn = 1;
      }
      break;
    case kOptionMusicOff:
      if (musicOn == 1) {
        g_cdAudio.stop();
        musicOn = 0;
      }
      break;
    case kOptionSoundOn:
      soundOn = 1;
      break;
    case kOptionSoundOff:
      soundOn = 0;
      break;
    default:
      // The speed buttons follow one another from kOptionSpeed1, so the third gives 2 + 1 = 3.
      gameSpeed = button - kOptionSpeed1 + 1;
      break;
  }
}

// --- leaving ---

void TitleScene::updateLeaving() {
  timers.tick(kLeaveTimer);
  // The title picture with its main menu shrinks away, also after a start from a mode page.
  g_screenZoom.zoomOutStep(0, 0, g_screenWidth, g_screenHeight, kSurfacePage);
  if (timers.elapsed(kLeaveTimer, kLeaveDelayShort)) {
    // Every quit passes through the closing movie.
    g_sceneManager.currentSceneId = nextSceneId == kQuit ? kClosingMovie : nextSceneId;
    // Must follow the scene change above, because release() sets nextSceneId to 0.
    release();
    timers.reset(kLeaveTimer);
  }
}

// --- save files ---

int TitleScene::saveGame(int slot) {
  const char* name = saveGameFileName(gameMode, slot);
  return name == nullptr ? 0 : writeSaveGameFile(name);
}

int TitleScene::loadGame(int slot, datapath::ReadResult* result, std::string* why) {
  const char* name = saveGameFileName(gameMode, slot);
  if (name == nullptr) {
    if (result != nullptr) *result = datapath::ReadResult::kMissing;
    if (why != nullptr) *why = "no such slot";
    return 0;
  }
  if (readSaveGameFile(name, result, why) != 1) return 0;
  // The throw and the walk of the game left behind are not saved: a loaded game starts idle.
  g_boardScene.resetMoveState();
  // Nor are the overlay or the training game that showed a landing's outcome (a game saved in
  // the frame a landing handed over holds its phase as running): such a landing is over, and
  // its closing wait passes the turn, rather than waiting for ever for a close that never comes.
  for (int32_t* phase : {&g_plainSquarePhase, &g_encounterPhase, &g_placePhase, &g_cardPhase}) {
    if (*phase == kPhaseRunning) *phase = kPhaseDone;
  }
  return 1;
}

namespace {
// The initialiser runs registerScene() during static initialisation, so no other code has to call
// it. The lambdas reach g_titleScene when they are called, not when they are registered.
const bool kRegistered =
    registerScene({kTitle, kTitle, [](int) { g_titleScene.update(1); },
                   [] { return g_titleScene.assetsLoaded; }, [] { g_titleScene.release(); },
                   /*freedWhenInactive=*/true, ShutdownOrder::kTitle});
}  // namespace
