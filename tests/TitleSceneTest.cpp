// The title scene, run frame by frame on the headless host with its own pictures: every frame
// of every file one plain colour, so that a pixel tells which frame was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/SceneManager.h"
#include "engine/ScreenZoom.h"
#include "engine/SoundSlots.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "data/TitleTexts.h"
#include "tests/HeadlessFixture.h"
#include "tests/SaveFileLayout.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/SoundKit.h"
#include "tools/datakit/SpriteWriter.h"
#include "tools/datakit/TitleKit.h"

namespace fs = std::filesystem;
using platform::Key;

namespace {

datakit::Rgb signature(int picture, int frame) {
  return datakit::Rgb{static_cast<uint8_t>(40 + 16 * picture), static_cast<uint8_t>(20 + 20 * frame),
                      200};
}

void writeFixtures(const std::string& root) {
  const auto& pictures = datakit::titlePictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::vector<datakit::SpriteFrameData> frames;
    for (int n = 1; n <= pictures[i].frames; ++n) {
      datakit::SpriteFrameData f;
      f.width = pictures[i].width;
      f.height = pictures[i].height;
      f.palette[1] = signature(static_cast<int>(i), n);
      f.indexes.assign(static_cast<size_t>(f.width) * f.height, 1);
      frames.push_back(f);
    }
    ASSERT_EQ(datakit::writeSpriteFile(root, pictures[i].gamePath, frames, datakit::SpriteKind::kRaw),
              "");
  }
  // A click of 10 ms, and a music disc holding track 2.
  fs::create_directories(fs::path(root) / "Data" / "Wav");
  const auto click = datakit::wavFile(1, 8000, 8, std::vector<uint8_t>(80, 128));
  std::ofstream(fs::path(root) / "Data" / "Wav" / "C29.Wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(click.data()), static_cast<std::streamsize>(click.size()));
  fs::create_directories(fs::path(root) / "Music");
  const auto tune = datakit::wavFile(2, 44100, 16, std::vector<uint8_t>(44100 * 4, 0));
  std::ofstream(fs::path(root) / "Music" / "Track02.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(tune.data()), static_cast<std::streamsize>(tune.size()));
}

enum Slot { kTitlePic = 0, kMainButtons = 1, kStartBack = 9, kLoads = 10, kSpeeds = 11 };

// Button centres.
struct Point {
  int x, y;
};
constexpr Point kMainStoryAt{330, 232};
constexpr Point kMainFreeAt{330, 268};
constexpr Point kMainOptionsAt{330, 305};
constexpr Point kMainQuitAt{330, 342};
constexpr Point kNowhere{20, 20};
constexpr Point kCharacterAt{366, 151};  // story character button, free next-player button
constexpr Point kToggleAt{366, 109};
constexpr Point kStartAt{343, 205};
constexpr Point kBackAt{388, 205};
constexpr Point kLoad1At{273, 317};
constexpr Point kLoad2At{319, 317};
constexpr Point kSpeed1At{274, 146};
constexpr Point kSpeed2At{320, 146};
constexpr Point kMusicOnAt{299, 240};
constexpr Point kMusicOffAt{344, 240};
constexpr Point kSoundOffAt{344, 329};

class TitleTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    writeFixtures(root.path().string());
    datapath::clearCache();
    ASSERT_EQ(initInstance(), 1);
    g_sceneManager.currentSceneId = kTitle;
  }

  // One frame, tick ms after the one before.
  void frame(uint32_t ms = 20) {
    now += ms;
    host.setTick(now);
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    runFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The mouse rests on the point for a frame, then the button goes down for one frame.
  void clickAt(Point p, Key key = Key::MouseLeft) {
    host.moveMouse(p.x, p.y);
    frame();
    press(key);
  }
  // Down for one frame; the release is taken in a frame at the same tick (a key comes back
  // to idle only over two polls, and only from idle does the next press count).
  void press(Key key) {
    host.pressKey(key);
    frame();
    host.releaseKey(key);
    frame(0);
  }
  // From the first frame to the main menu.
  void openMainMenu() {
    frames(2);
    ASSERT_EQ(g_titleScene.page, kTitleMainMenu);
  }
  void openPage(Point mainButton, int page) {
    openMainMenu();
    clickAt(mainButton);  // its release frame draws the page's first frame
    ASSERT_EQ(g_titleScene.page, page);
  }

  uint16_t pixelOf(int surface, Point p) { return g_display.surface(surface)->row(p.y)[p.x]; }
  static uint16_t colour(int picture, int frame) {
    return datakit::packRgb565(signature(picture, frame));
  }
  int count(const std::string& line) {
    return static_cast<int>(std::count(host.traces().begin(), host.traces().end(), line));
  }
  int clicks() { return count("sound Data\\Wav\\C29.Wav"); }
  int plays() { return count("music 2"); }

  TempDataRoot root;
  uint32_t now = 10000;
};

TEST_F(TitleTest, FirstFramesLoadAndOpenTheMainMenu) {
  g_titleScene.soundOn = 0;
  frame();
  EXPECT_EQ(g_titleScene.assetsLoaded, 1);
  EXPECT_EQ(g_titleScene.buttonGroup, kTitleMainButtons);
  EXPECT_EQ(g_titleScene.page, kTitleMainMenu);
  EXPECT_EQ(pixelOf(kSurfacePage, {5, 5}), colour(kTitlePic, 1));
  // The title's two sounds exist whatever the sound switch says.
  EXPECT_TRUE(g_soundSlots[kTitleClickSound] && g_soundSlots[kTitleCancelSound]);
  EXPECT_EQ(plays(), 1);
  const int widthBefore = g_screenZoom.width;
  frame();
  EXPECT_GT(g_screenZoom.width, widthBefore);  // the main menu zooms in
  EXPECT_EQ(pixelOf(kSurfacePage, kMainStoryAt), colour(kMainButtons, 1));
  host.moveMouse(kMainFreeAt.x, kMainFreeAt.y);
  frame();
  EXPECT_EQ(pixelOf(kSurfacePage, kMainFreeAt), colour(kMainButtons, 4));  // lit
  EXPECT_EQ(pixelOf(kSurfacePage, kMainStoryAt), colour(kMainButtons, 1));
}

TEST_F(TitleTest, MainMenuButtonsOpenTheirPages) {
  struct Case {
    Point at;
    int page;  // the page after the opening frame
    int group;
  };
  const Case cases[] = {
      {kMainStoryAt, kStoryPage, kTitleStoryButtons},
      {kMainFreeAt, kFreePage, kTitleFreeButtons},
      {kMainOptionsAt, kOptionsPage, kTitleOptionButtons},
      {kNowhere, kTitleMainMenu, kTitleMainButtons},
      {{215, 232}, kTitleMainMenu, kTitleMainButtons},  // the left edge is outside
  };
  openMainMenu();
  for (const Case& c : cases) {
    g_titleScene.selectedCharacter = 1;
    const int clicksBefore = clicks();
    clickAt(c.at);
    frame();
    EXPECT_EQ(g_titleScene.page, c.page) << c.at.x << "," << c.at.y;
    EXPECT_EQ(g_titleScene.buttonGroup, c.group);
    EXPECT_EQ(g_titleScene.selectedCharacter, 3) << "every main-menu click shows player 3";
    EXPECT_EQ(clicks(), clicksBefore + 1) << "the click sounds wherever it lands";
    frames(2);  // the click sound is over
    // The click that opened a page pressed none of its buttons.
    for (const UiButton& b : g_titleScene.storyButtons) EXPECT_EQ(b.pressState, 0);
    for (const UiButton& b : g_titleScene.freeButtons) EXPECT_EQ(b.pressState, 0);
    press(Key::Escape);
    EXPECT_EQ(g_titleScene.page, kTitleMainMenu);
  }
}

TEST_F(TitleTest, RightClickAndEscapeReturnToTheMainMenu) {
  for (Key key : {Key::MouseRight, Key::Escape}) {
    for (Point page : {kMainStoryAt, kMainFreeAt, kMainOptionsAt}) {
      openMainMenu();
      clickAt(page);
      frames(3);
      const int sounds = clicks();
      press(key);
      EXPECT_EQ(g_titleScene.page, kTitleMainMenu);
      EXPECT_EQ(g_titleScene.buttonGroup, kTitleMainButtons);
      EXPECT_EQ(clicks(), sounds + 1) << "the cancel sound";
      for (const UiButton& b : g_titleScene.mainMenuButtons) EXPECT_EQ(b.pressState, 0);
      frames(2);
    }
  }
  // On the main menu it only sounds.
  const int sounds = clicks();
  press(Key::Escape);
  EXPECT_EQ(g_titleScene.page, kTitleMainMenu);
  EXPECT_EQ(clicks(), sounds + 1);
}

TEST_F(TitleTest, StoryStartActsOnTheFirstFrameMoreThan250MsAfterThePress) {
  openPage(kMainStoryAt, kStoryPage);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(ManData[p].S_00, p == 3 ? 1 : 0);
  ManData[3].S_00 = 0;
  g_titleScene.gameMode = kFreeMode;
  host.moveMouse(kStartAt.x, kStartAt.y);
  frame();
  press(Key::MouseLeft);  // the press is taken; its feedback starts in this frame's drawing
  EXPECT_EQ(g_titleScene.storyButtons[kStoryStart].pressState, 2);
  EXPECT_EQ(pixelOf(kSurfaceFrame, kStartAt), colour(kStartBack, 3));
  frame(250);
  EXPECT_EQ(g_titleScene.nextSceneId, 0);
  EXPECT_EQ(pixelOf(kSurfaceFrame, kStartAt), colour(kStartBack, 3));
  frame(1);
  EXPECT_EQ(g_titleScene.nextSceneId, kBoard);
  EXPECT_EQ(g_titleScene.gameMode, kStoryMode);
  EXPECT_EQ(ManData[3].S_00, 1);
  EXPECT_EQ(pixelOf(kSurfaceFrame, kStartAt), colour(kStartBack, 2));

  // The leaving step: 1000 ms of zoom-out from its first frame, then the board, and the title
  // lets go of its resources.
  const int widthBefore = g_screenZoom.width;
  frame();
  EXPECT_LT(g_screenZoom.width, widthBefore);
  frame(1000);
  EXPECT_EQ(g_sceneManager.currentSceneId, kTitle);
  frame(1);
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_EQ(g_titleScene.assetsLoaded, 0);
  EXPECT_EQ(g_titleScene.surfacesReady, 0);
  EXPECT_EQ(g_titleScene.page, kTitleOpening);
  EXPECT_EQ(g_titleScene.buttonGroup, 0);
  EXPECT_FALSE(g_soundSlots[kTitleClickSound] || g_soundSlots[kTitleCancelSound]);
  EXPECT_EQ(g_display.surface(kSurfaceFrame), nullptr);
}

TEST_F(TitleTest, QuitLeadsToTheClosingMovie) {
  openMainMenu();
  clickAt(kMainQuitAt);
  EXPECT_EQ(g_titleScene.page, kTitleQuit);
  EXPECT_EQ(g_titleScene.nextSceneId, kQuit);  // the same frame's drawing takes the quit page
  frame(1000);
  EXPECT_EQ(g_sceneManager.currentSceneId, kTitle);
  frame(1);
  EXPECT_EQ(g_sceneManager.currentSceneId, kClosingMovie) << "-1 is written as 0";
}

TEST_F(TitleTest, FreePageChoosesWhoPlays) {
  openPage(kMainFreeAt, kFreePage);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(ManData[p].S_00, 0);
  EXPECT_EQ(g_titleScene.selectedCharacter, 3);
  // The toggle flips the shown player at once; twice gives the state before.
  clickAt(kToggleAt);
  EXPECT_EQ(g_titleScene.computerControlled[2], 0);
  EXPECT_EQ(ManData[3].S_00, 1);
  frame(300);
  clickAt(kToggleAt);
  EXPECT_EQ(g_titleScene.computerControlled[2], 1);
  EXPECT_EQ(ManData[3].S_00, 0);
  frame(300);
  // Next player: 3 -> 4 -> 1 -> 2 -> 3, each at the click.
  for (int expected : {4, 1, 2, 3}) {
    clickAt(kCharacterAt);
    EXPECT_EQ(g_titleScene.selectedCharacter, expected);
    frame(300);
  }
  // Player 2 made human; the choice outlives a trip to the main menu.
  clickAt(kCharacterAt);
  frame(300);
  clickAt(kCharacterAt);
  frame(300);
  clickAt(kCharacterAt);
  frame(300);
  ASSERT_EQ(g_titleScene.selectedCharacter, 2);
  clickAt(kToggleAt);
  frame(300);
  clickAt(kBackAt);
  frame(300);
  ASSERT_EQ(g_titleScene.page, kTitleMainMenu);
  clickAt(kMainFreeAt);
  frame();
  EXPECT_EQ(g_titleScene.computerControlled[1], 0);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(ManData[p].S_00, p == 2 ? 1 : 0) << p;
  clickAt(kStartAt);
  frame(300);
  EXPECT_EQ(g_titleScene.nextSceneId, kBoard);
  EXPECT_EQ(g_titleScene.gameMode, kFreeMode);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(ManData[p].S_00, p == 2 ? 1 : 0) << p;
}

TEST_F(TitleTest, FreeStartWithEveryPlayerOnComputerMakesPlayerOneHuman) {
  openPage(kMainFreeAt, kFreePage);
  clickAt(kStartAt);
  frame(300);
  EXPECT_EQ(g_titleScene.nextSceneId, kBoard);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(ManData[p].S_00, p == 1 ? 1 : 0) << p;
}

TEST_F(TitleTest, AModePagePressCancelledByLeavingNeverActs) {
  // Load pressed, then back within 250 ms: only back acts.
  g_scenario = 1;
  ASSERT_EQ(g_titleScene.saveGame(1), 1);
  openPage(kMainStoryAt, kStoryPage);
  clickAt(kLoad1At);
  clickAt(kBackAt);
  frame(300);
  EXPECT_EQ(g_titleScene.page, kTitleMainMenu);
  EXPECT_EQ(g_titleScene.nextSceneId, 0);
  // Start pressed, then Escape: entering the page again starts nothing.
  clickAt(kMainStoryAt);
  frame();
  clickAt(kStartAt);
  press(Key::Escape);
  frame(300);
  clickAt(kMainStoryAt);
  frames(3);
  frame(300);
  EXPECT_EQ(g_titleScene.nextSceneId, 0);
  EXPECT_EQ(g_titleScene.page, kStoryPage);
  for (const UiButton& b : g_titleScene.storyButtons) EXPECT_EQ(b.pressState, 0);
}

TEST_F(TitleTest, OptionsAreRadioButtonsThatStayChosen) {
  g_titleScene.gameSpeed = 3;
  openPage(kMainOptionsAt, kOptionsPage);
  // The laid-out choices show pressed for 250 ms, then apply.
  frame(250);
  EXPECT_EQ(g_titleScene.gameSpeed, 3);
  frame(1);
  EXPECT_EQ(g_titleScene.gameSpeed, 1);
  EXPECT_EQ(g_titleScene.optionButtons[kOptionSpeed1].latched, 1);
  EXPECT_EQ(pixelOf(kSurfaceFrame, kSpeed1At), colour(kSpeeds, 2));  // chosen: lit

  clickAt(kSpeed2At);
  EXPECT_EQ(g_titleScene.optionButtons[kOptionSpeed1].pressState, 0);
  EXPECT_EQ(g_titleScene.optionButtons[kOptionSpeed1].latched, 0);
  frame(250);
  EXPECT_EQ(g_titleScene.gameSpeed, 1);
  frame(1);
  EXPECT_EQ(g_titleScene.gameSpeed, 2);
  // The chosen one applies in every frame, and again at once when clicked.
  g_titleScene.gameSpeed = 3;
  frame();
  EXPECT_EQ(g_titleScene.gameSpeed, 2);
  g_titleScene.gameSpeed = 3;
  clickAt(kSpeed2At);
  frame();
  EXPECT_EQ(g_titleScene.gameSpeed, 2);

  // Music off, then on again: the track starts again from its beginning.
  const int playsBefore = plays();
  clickAt(kMusicOffAt);
  frame(300);
  EXPECT_EQ(g_titleScene.musicOn, 0);
  EXPECT_EQ(host.streamFramesQueued(), 0u);
  clickAt(kMusicOnAt);
  frame(300);
  EXPECT_EQ(g_titleScene.musicOn, 1);
  EXPECT_EQ(plays(), playsBefore + 1);

  // Sound off: the next click is silent. The choices outlive the trip to the main menu.
  clickAt(kSoundOffAt);
  frame(300);
  EXPECT_EQ(g_titleScene.soundOn, 0);
  press(Key::Escape);
  frame();
  const int sounds = clicks();
  clickAt(kMainOptionsAt);
  frames(3);
  EXPECT_EQ(clicks(), sounds);
  EXPECT_EQ(g_titleScene.gameSpeed, 2);
  EXPECT_EQ(g_titleScene.soundOn, 0);
  EXPECT_EQ(g_titleScene.musicOn, 1);
  EXPECT_EQ(g_titleScene.optionButtons[kOptionSpeed1 + 1].latched, 1);
}

TEST_F(TitleTest, MusicIsReplayedOnceItsLengthHasRunOut) {
  frame();
  const uint32_t started = now;
  ASSERT_EQ(plays(), 1);
  now = started + 135999;
  frame(0);
  EXPECT_EQ(plays(), 1);
  frame(1);
  EXPECT_EQ(plays(), 2);
}

class TitleLoadTest : public TitleTest {
 protected:
  // A story game of term 2 in slot 2, with its music off.
  void SetUp() override {
    TitleTest::SetUp();
    g_titleScene.gameMode = kStoryMode;
    g_titleScene.term = 2;
    g_titleScene.musicOn = 0;
    g_scenario = 4;
    ManData[5].money = 777;
    ASSERT_EQ(g_titleScene.saveGame(2), 1);
    resetCharacterRecords();
    resetGameProgress();
    g_titleScene.term = 1;
    g_titleScene.musicOn = 1;
  }
};

TEST_F(TitleLoadTest, ALoadStartsTheSavedGame) {
  openPage(kMainStoryAt, kStoryPage);
  ASSERT_GT(host.streamFramesQueued(), 0u) << "the title's music plays";
  clickAt(kLoad2At);
  frame(300);
  EXPECT_EQ(g_titleScene.nextSceneId, kBoard);
  EXPECT_EQ(g_titleScene.gameMode, kStoryMode);
  EXPECT_EQ(g_titleScene.term, 2);
  EXPECT_EQ(g_scenario, 4);
  EXPECT_EQ(ManData[5].money, 777);
  EXPECT_EQ(g_titleScene.musicOn, 0);
  EXPECT_EQ(host.streamFramesQueued(), 0u) << "the loaded game has music off: the title's stops";
}

TEST_F(TitleLoadTest, AFailedLoadStaysOnThePage) {
  openPage(kMainFreeAt, kFreePage);  // no free game was saved
  const int modeBefore = g_titleScene.gameMode;
  const int sounds = clicks();
  clickAt(kLoad2At);
  frame(300);
  EXPECT_EQ(g_titleScene.nextSceneId, 0);
  EXPECT_EQ(g_titleScene.page, kFreePage);
  EXPECT_EQ(g_titleScene.gameMode, modeBefore);
  EXPECT_EQ(g_titleScene.freeButtons[kFreeLoad1 + 1].pressState, 0);
  EXPECT_EQ(clicks(), sounds + 2) << "the click and the cancel sound";
  EXPECT_EQ(ManData[5].money, 12000);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(ManData[p].S_00, 0);
  frame(1000);
  EXPECT_EQ(g_sceneManager.currentSceneId, kTitle);
}

// A load that finds nothing to load says so under the page's panel, in white, until the next
// click; stderr says why. The title stays on its page.
TEST_F(TitleLoadTest, ARefusedLoadShowsItsMessageUntilTheNextClickAndSaysWhyOnStderr) {
  const fs::path story2 = root.data() / "1-002.Dat";
  const savefile::Bytes saved = savefile::readFile(story2);
  ASSERT_EQ(saved.size(), savefile::kFileSize);
  savefile::Bytes outOfRange = saved;
  savefile::put32(outOfRange, 4, 9);  // the game speed
  struct Case {
    const char* what;
    savefile::Bytes file;  // empty: no file
    const GameText& message;
    const char* said;
  };
  const Case cases[] = {
      {"never saved", {}, titletexts::kNothingSaved[1],
       "load 2 of story mode: Data\\1-002.Dat was never saved"},
      {"cut short", savefile::Bytes(saved.begin(), saved.begin() + 1000),
       titletexts::kCannotLoad[1],
       "load 2 of story mode: Data\\1-002.Dat cannot be loaded: ./Data/1-002.Dat: 1000 bytes"},
      {"a value out of range", outOfRange, titletexts::kCannotLoad[1],
       "load 2 of story mode: Data\\1-002.Dat cannot be loaded: ./Data/1-002.Dat: "},
  };
  // White pixels of the last frame shown, under the panel.
  const auto whitePixels = [&] {
    int n = 0;
    for (int y = 360; y < 400; ++y) {
      for (int x = 0; x < g_screenWidth; ++x) n += host.pixel(x, y) == 0xFFFF ? 1 : 0;
    }
    return n;
  };
  g_font.loadFonts();
  openPage(kMainStoryAt, kStoryPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(story2);
    if (!c.file.empty()) savefile::writeFile(story2, c.file);
    datapath::clearCache();
    EXPECT_EQ(whitePixels(), 0);
    clickAt(kLoad2At);
    frame(300);
    EXPECT_EQ(g_titleScene.nextSceneId, 0);
    EXPECT_EQ(g_titleScene.page, kStoryPage);
    EXPECT_EQ(g_titleScene.loadMessage, &c.message);
    EXPECT_GT(whitePixels(), 50) << "the message is printed";
    ASSERT_FALSE(host.debugLines().empty());
    EXPECT_EQ(host.debugLines().back().rfind(c.said, 0), 0u) << host.debugLines().back();
    frames(10);
    EXPECT_GT(whitePixels(), 50) << "and stays";
    clickAt(kNowhere);
    EXPECT_EQ(g_titleScene.loadMessage, nullptr);
    EXPECT_EQ(whitePixels(), 0) << "gone with the next click";
  }
  // Leaving the page takes the message with it.
  fs::remove(story2);
  datapath::clearCache();
  clickAt(kLoad2At);
  frame(300);
  ASSERT_NE(g_titleScene.loadMessage, nullptr);
  press(Key::Escape);
  EXPECT_EQ(g_titleScene.loadMessage, nullptr);
  g_font.freeFonts();
}

TEST_F(TitleTest, TheDispatcherReleasesTheTitleOnceAnotherSceneIsCurrent) {
  frame();
  ASSERT_EQ(g_titleScene.assetsLoaded, 1);
  g_sceneManager.currentSceneId = 77;
  frame();
  EXPECT_EQ(g_titleScene.assetsLoaded, 0);
  EXPECT_EQ(g_titleScene.page, kTitleOpening);
  EXPECT_EQ(g_titleScene.gameSpeed, 1) << "the settings stay";
}

}  // namespace
