// The system menu on a human's turn: speed, music and sound, saving and loading the slots of the
// current mode (a failed save keeps the old file and says so; a load is all or nothing and shows
// the loaded game on the board, its term's board included), closing and quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/CdAudio.h"
#include "game/SaveGameFile.h"
#include "tests/MenuTestSupport.h"
#include "tools/datakit/MusicKit.h"
#include "tools/datakit/SpriteWriter.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using menutest::Point;
using platform::Key;

// The centre of button i of the system menu.
Point buttonAt(int i) {
  static const Point kAt[kSystemButtonCount] = {
      {319, 97},  {365, 97},  {411, 97},  {344, 140}, {389, 140}, {344, 181},
      {389, 181}, {319, 223}, {365, 223}, {411, 223}, {319, 267}, {365, 267},
      {411, 267}, {251, 353}, {392, 353},
  };
  return kAt[i];
}

Bytes readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SystemMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    openMenu(kBoardMenuSystem);
  }
  void press(int button) { clickAndWait(buttonAt(button)); }
  fs::path slotFile(int slot) const {
    return root.data() / ("2-00" + std::to_string(slot) + ".Dat");
  }
  // The board's background after a frame with the picture of term t.
  std::vector<uint16_t> backgroundOfTerm(int t) {
    g_boardScene.loadTermBoard(t, false);
    g_boardScene.redrawBackground = 1;
    frame();
    return g_display.surface(kSurfaceBoardBackground)->pixels;
  }
};

TEST_F(SystemMenuTest, SpeedAndSoundTakeEffectAndNoKeyClosesTheMenu) {
  press(kSystemSpeed1 + 2);
  EXPECT_EQ(g_titleScene.gameSpeed, 3);
  press(kSystemSpeed1 + 1);
  EXPECT_EQ(g_titleScene.gameSpeed, 2);
  press(kSystemSoundOff);
  EXPECT_EQ(g_titleScene.soundOn, 0);
  frames(60);
  const int clicksBefore = clicks();
  press(kSystemSoundOn);
  EXPECT_EQ(clicks(), clicksBefore) << "the press itself came while the sound was off";
  EXPECT_EQ(g_titleScene.soundOn, 1);
  for (Key key : {Key::MouseRight, Key::Escape}) {
    down(key);
    frames(3);
    up(key);
    frames(2);
  }
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuSystem);
}

TEST_F(SystemMenuTest, MusicOnStartsTheBoardsFirstTuneEachTimeAndTheBoardKeepsIt) {
  ASSERT_TRUE(datakit::writeDemoMusic(root.path().string()));
  auto plays = [&] { return count("music 4"); };
  ASSERT_EQ(g_boardScene.musicChoice, 0) << "the board loaded with its music off";
  const uint32_t before = g_frameTick;
  press(kSystemMusicOn);
  EXPECT_EQ(g_titleScene.musicOn, 1);
  EXPECT_EQ(plays(), 1);
  EXPECT_EQ(g_boardScene.musicChoice, 1);
  EXPECT_EQ(g_boardScene.musicChosen, 1);
  EXPECT_GT(g_boardScene.musicTracks[0].startTick, before);
  press(kSystemMusicOn);
  EXPECT_EQ(plays(), 2) << "also when it plays already";
  press(kSystemMusicOff);
  EXPECT_EQ(g_titleScene.musicOn, 0);
  EXPECT_FALSE(g_cdAudio.playTrack(0));
  // A tune chosen before: the menu's track is the tune the board watches from then on.
  g_boardScene.musicChoice = 3;
  press(kSystemMusicOn);
  EXPECT_EQ(g_boardScene.musicChoice, 1);
  press(kSystemClose);
  frames(5);
  EXPECT_EQ(plays(), 3) << "the board does not cut the track short";
}

TEST_F(SystemMenuTest, ASaveSaysSoAndALoadRestoresTheGameAndClosesTheMenu) {
  human().money = 4321;
  press(kSystemSave1 + 1);
  EXPECT_EQ(g_systemMenu.saveMessageShown, 1);
  EXPECT_EQ(g_systemMenu.savedSlot, 2);
  EXPECT_EQ(g_systemMenu.saveFailed, 0);
  EXPECT_EQ(fs::file_size(slotFile(2)), 257016u);
  press(kSystemSave1 + 2);
  EXPECT_EQ(g_systemMenu.savedSlot, 3) << "the message of the last save only";
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuSystem) << "saving keeps the menu open";

  human().money = 5;
  human().S_01 = 0;
  g_roundCounter = 77;
  press(kSystemLoad1 + 1);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
  EXPECT_EQ(g_systemMenu.saveMessageShown, 0);
  EXPECT_EQ(human().money, 4321);
  EXPECT_EQ(g_roundCounter, 1);
  // A slot with no file changes nothing and still closes the menu.
  frames(2);
  openMenu(kBoardMenuSystem);
  human().money = 6;
  press(kSystemLoad1);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
  EXPECT_EQ(human().money, 6);
}

TEST_F(SystemMenuTest, AGameSavedWhileALandingShowsItsOutcomeGoesOnAfterTheLoad) {
  // The menu opens in the frame a landing hands over to its overlay or training game, and a
  // save there holds the landing as running; the overlay or the game is not in the file. The
  // loaded landing must end, and its closing wait pass the turn, not wait for ever.
  struct Case {
    const char* what;
    int kind;
    int32_t* phase;
  };
  const Case cases[] = {
      {"a plain square's training game", kLandingPlainSquare, &g_plainSquarePhase},
      {"a card", kLandingCard, &g_cardPhase},
      {"a place", kLandingPlace, &g_placePhase},
      {"a meeting's battle", kLandingMeeting, &g_encounterPhase},
  };
  const int humanSlot = g_turnSlot;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_turnSlot = humanSlot;
    MS_Play_Next = 1;
    g_landingKind = c.kind;
    *c.phase = kPhaseRunning;
    if (g_boardScene.openMenu != kBoardMenuSystem) openMenu(kBoardMenuSystem);
    press(kSystemSave1);
    ASSERT_EQ(g_systemMenu.saveFailed, 0);
    press(kSystemLoad1);
    ASSERT_EQ(g_boardScene.openMenu, kBoardMenuNone);
    EXPECT_TRUE(frameUntil([&] { return g_turnSlot != humanSlot; }, 300)) << "the turn passes";
    EXPECT_EQ(*c.phase, kPhaseIdle);
  }
}

TEST_F(SystemMenuTest, ALoadAndASavePressedTogetherRunOnlyTheFirst) {
  ASSERT_EQ(g_titleScene.saveGame(1), 1);
  clickAt(buttonAt(kSystemLoad1));
  frames(4);
  clickAt(buttonAt(kSystemSave1 + 1));  // while the load still shows its press
  frames(30);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
  EXPECT_FALSE(fs::exists(slotFile(2))) << "the loaded game was not saved over slot 2";
}

TEST_F(SystemMenuTest, AFailedSaveKeepsTheOldFileAndSaysItFailed) {
  press(kSystemSave1);
  const Bytes old = readFile(slotFile(1));
  ASSERT_EQ(old.size(), 257016u);
  human().money = 999;
  // The temporary file cannot be made: a folder stands in its place.
  fs::create_directory(slotFile(1).string() + ".tmp");
  press(kSystemSave1);
  EXPECT_EQ(g_systemMenu.saveMessageShown, 1);
  EXPECT_EQ(g_systemMenu.saveFailed, 1);
  EXPECT_EQ(g_systemMenu.savedSlot, 1);
  EXPECT_TRUE(readFile(slotFile(1)) == old);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuSystem);
  fs::remove(slotFile(1).string() + ".tmp");
  press(kSystemSave1);
  EXPECT_EQ(g_systemMenu.saveFailed, 0);
}

TEST_F(SystemMenuTest, LoadingAGameOfAnotherTermShowsThatTermsBoardAndSheets) {
  press(kSystemClose);
  // A board picture of term 2 that looks nothing like term 1's, of the same size.
  const SpriteFrameInfo* info = SpriteSet::frameInfo(g_boardScene.images.image(kImageBoard), 1);
  ASSERT_NE(info, nullptr);
  datakit::SpriteFrameData red;
  red.width = info->width;
  red.height = info->height;
  red.palette[1] = datakit::Rgb{200, 40, 40};
  red.indexes.assign(static_cast<size_t>(red.width) * red.height, 1);
  ASSERT_EQ(datakit::writeSpriteFile(root.path().string(), "Data\\07-001\\M-S002.Zn", {red},
                                     datakit::SpriteKind::kRaw),
            "");
  datapath::clearCache();
  writeShortSheet(kHuman, kAnimWalkingInvisible);
  // A game of term 2 in slot 1, its human walking invisible.
  g_titleScene.term = 2;
  human().S_01 = kAnimWalkingInvisible;
  ASSERT_EQ(g_titleScene.saveGame(1), 1);
  g_titleScene.term = 1;
  human().S_01 = kAnimStanding;
  g_boardScene.setAnimationState(kHuman, kAnimStanding);
  const std::vector<uint16_t> term1 = backgroundOfTerm(1);
  const std::vector<uint16_t> term2 = backgroundOfTerm(2);
  ASSERT_NE(term1, term2);
  g_boardScene.loadTermBoard(1, false);
  g_boardScene.redrawBackground = 1;
  g_boardScene.dice.throwInProgress = 1;

  openMenu(kBoardMenuSystem);
  clickAt(buttonAt(kSystemLoad1));
  ASSERT_TRUE(frameUntil([] { return g_boardScene.openMenu == kBoardMenuNone; }, 30));
  EXPECT_EQ(g_titleScene.term, 2);
  EXPECT_EQ(g_boardScene.dice.throwInProgress, 0) << "the move state was reset";
  frame();
  EXPECT_EQ(g_display.surface(kSurfaceBoardBackground)->pixels, term2);
  EXPECT_EQ(human().S_04, 2) << "the human's sheet of its loaded state: two frames a facing";
}

TEST_F(SystemMenuTest, ALoadedMusicSwitchIsApplied) {
  ASSERT_TRUE(datakit::writeDemoMusic(root.path().string()));
  g_titleScene.musicOn = 1;
  ASSERT_EQ(g_titleScene.saveGame(3), 1);
  g_titleScene.musicOn = 0;
  press(kSystemLoad1 + 2);
  EXPECT_EQ(g_titleScene.musicOn, 1);
  EXPECT_EQ(g_boardScene.musicChoice, 1);
  EXPECT_EQ(count("music 4"), 1);
}

TEST_F(SystemMenuTest, CloseAndQuit) {
  press(kSystemSave1);
  press(kSystemClose);
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
  EXPECT_EQ(g_systemMenu.saveMessageShown, 0);
  EXPECT_EQ(g_boardScene.nextSceneId, 0);
  frames(2);
  openMenu(kBoardMenuSystem);
  clickAt(buttonAt(kSystemQuit));
  ASSERT_TRUE(frameUntil([] { return g_boardScene.nextSceneId == kQuit; }, 30));
  EXPECT_EQ(g_boardScene.openMenu, kBoardMenuNone);
  const uint32_t quit = g_frameTick;  // the board's first frame of leaving comes next
  ASSERT_TRUE(frameUntil([] { return g_sceneManager.currentSceneId != kBoard; }, 100));
  EXPECT_EQ(g_sceneManager.currentSceneId, kClosingMovie);
  EXPECT_GT(g_frameTick - 16 - quit, 1000u);
  EXPECT_LE(g_frameTick - 16 - quit, 1016u);
}

}  // namespace
