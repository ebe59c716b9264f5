// Random events and place events in a game that plays by itself: a free game of computer
// players on the demo data, in which every random event and every place event comes up once
// (the draws steered, the landing square made plain or made the place wanted), each with its
// effect, and the turn always goes on.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/App.h"
#include "engine/Display.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "engine/TimerSet.h"
#include "engine/ScreenZoom.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/RandomEventScene.h"
#include "game/TitleScene.h"
#include "places/PlaceEventScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/PlacesTestSupport.h"
#include "tests/SteerDraws.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/CursorKit.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/PlacesKit.h"
#include "tools/datakit/SoundKit.h"

namespace {

// The board's two pools of events.
constexpr int kLucky[24] = {2,  4,  5,  6,  8,  9,  15, 21, 24, 26, 28, 30,
                            31, 32, 33, 35, 39, 41, 42, 44, 45, 46, 2,  4};
constexpr int kUnlucky[24] = {1,  3,  7,  10, 11, 12, 13, 14, 16, 17, 18, 19,
                              20, 22, 23, 25, 27, 29, 34, 36, 37, 38, 40, 43};

// The draws of a computer's plain-square landing that raise event e: the outcome (a random
// event), the pool and the entry.
void steerToEvent(int e) {
  for (int k = 0; k < 24; ++k) {
    if (kLucky[k] == e) return steer::draws({{5, 1}, {5, 0}, {24, k}});
    if (kUnlucky[k] == e) return steer::draws({{5, 1}, {5, 2}, {24, k}});
  }
  ADD_FAILURE() << "event " << e << " is in no pool";
}

// Long frames: the game's delays are measured in milliseconds, so the game plays the same, in
// fewer frames.
constexpr uint32_t kFrameMs = 100;

class EventsInPlayTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    resetPlayState();
    const std::string dir = root.path().string();
    ASSERT_TRUE(datakit::writeFonts(dir, true));
    ASSERT_EQ(datakit::writeCursor(dir), "");
    ASSERT_TRUE(datakit::writeDemoSounds(dir));
    ASSERT_EQ(datakit::writeBoardMaps(dir), "");
    ASSERT_TRUE(datakit::writeBoardKit(dir, datakit::boardAnimationStates()));
    ASSERT_TRUE(datakit::writeNoticeKit(dir));
    ASSERT_TRUE(datakit::writePlacesKit(dir));
    datapath::clearCache();
    host.setFrameMs(kFrameMs);
    ASSERT_EQ(initInstance(), 1);
    g_titleScene.gameMode = kFreeMode;
    g_titleScene.term = 1;
    g_titleScene.musicOn = 0;
    g_titleScene.gameSpeed = 1;
    for (int p = 1; p <= 4; ++p) ManData[p].S_00 = 0;
    g_sceneManager.currentSceneId = kBoard;
  }
  void TearDown() override {
    // What the shutdown does (it runs once a run).
    g_sceneManager.releaseLoadedScenes();
    clearSoundSlots();
    g_display.releaseAll();
    setRandomState(1);
    HeadlessTest::TearDown();
  }
  void frame() {
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    runFrame();
  }
  // The mover has ended its move and its landing comes in this frame.
  static bool landingDue() {
    return MS_Play_Next == 1 && g_landingKind == kLandingNone && g_skipTurnPhase == 0 &&
           MS_Walk_Kiss == 0 && g_examPending == 0 && g_boardScene.modalOverlayOpen() == 0 &&
           g_boardScene.nextSceneId == 0 && g_boardScene.openMenu == kBoardMenuNone &&
           g_sceneManager.currentSceneId == kBoard && g_screenZoom.openingComplete() &&
           squareOccupiedBy(moverId()) != 0;
  }

  void meetAll(int firstEvent, int lastEvent, int firstPlace, int lastPlace);

  TempDataRoot root{false};
};

// Plays until each event from..to and each place firstPlace..lastPlace has come up once, in
// that order, each on the next landing the mover makes.
void EventsInPlayTest::meetAll(int firstEvent, int lastEvent, int firstPlace, int lastPlace) {
  frame();
  int nextEvent = firstEvent;
  int nextPlace = firstPlace;
  int wanted = 0;  // the event (1-46) or place (101-113) this landing is to raise
  bool seen = false;
  int square = 0;
  BoardSquare saved{};
  int lastSlot = g_turnSlot;
  long framesThisTurn = 0;
  long frames = 0;
  while ((nextEvent <= lastEvent || nextPlace <= lastPlace) && frames < 20000) {
    // Every throw a one, as the remote dice gives it: short walks, many landings.
    if (MS_Play_Next == 0 && g_diceRolling == 0) ManData[moverId()].fixedDiceValue = 1;
    if (wanted == 0 && landingDue()) {
      square = squareOccupiedBy(moverId());
      saved = g_boardSquares[square];
      g_boardSquares[square].card = 0;
      if (nextEvent <= lastEvent) {
        wanted = nextEvent;
        g_boardSquares[square].place = 0;
        g_frameTick = host.tickMs();  // the draws are taken at the coming frame's tick
        steerToEvent(wanted);
      } else {
        wanted = 100 + nextPlace;
        g_boardSquares[square].place = static_cast<uint8_t>(nextPlace);
      }
      seen = false;
    }
    frame();
    ++frames;
    if (wanted != 0 && wanted < 100 && g_boardScene.randomEventOpen &&
        g_randomEventScene.effectApplied) {
      EXPECT_EQ(g_randomEventScene.eventNumber, wanted);
      seen = true;
    }
    if (wanted > 100 && g_boardScene.placeEventOpen && g_placeEventScene.assetsLoaded) {
      EXPECT_EQ(g_placeEventScene.place, wanted - 100);
      seen = true;
    }
    if (wanted != 0 && MS_Play_Next == 0) {
      // The landing is over and the turn was handed on.
      EXPECT_TRUE(seen) << "landing " << wanted << " raised nothing";
      g_boardSquares[square] = saved;
      if (wanted < 100) {
        ++nextEvent;
      } else {
        ++nextPlace;
      }
      wanted = 0;
    }
    ++framesThisTurn;
    if (g_turnSlot != lastSlot) {
      lastSlot = g_turnSlot;
      framesThisTurn = 0;
    }
    ASSERT_LT(framesThisTurn, 1000) << "the turn of slot " << g_turnSlot << " stalls";
  }
  EXPECT_GT(nextEvent, lastEvent);
  EXPECT_GT(nextPlace, lastPlace);
  EXPECT_TRUE(host.boxes().empty()) << "no picture was missing";
}

TEST_F(EventsInPlayTest, RandomEventsOneToTwentyThree) { meetAll(1, 23, 1, 0); }

TEST_F(EventsInPlayTest, RandomEventsTwentyFourToFortySixAndTheThirteenPlaces) {
  meetAll(24, kLastRandomEvent, PlaceKind::kDarkCave, PlaceKind::kSwordClass);
}

}  // namespace
