// The headless runner's starts, run in-process: each puts the game where it says, and its scene
// runs from the next frame (the training games are played through in TrainingGameRunTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "engine/App.h"
#include "engine/CursorOverlay.h"
#include "engine/Display.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "engine/SoundSlots.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/SaveGameFile.h"
#include "game/TitleScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/BattleKit.h"
#include "tools/datakit/BoardKit.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MazeKit.h"
#include "tools/datakit/NoticeKit.h"
#include "tools/datakit/SoundKit.h"
#include "tools/datakit/TrainingKit.h"
#include "tools/headless/RunnerStarts.h"

namespace {

using runner::Start;
using runner::StartOptions;

// The runner's options as it reads them: the first refusal, or "".
std::string parse(const std::string& commandLine, StartOptions& o) {
  // Words are split at whitespace alone, so a value cannot hold a space, and an empty command line
  // gives no words and goes straight to the final check.
  std::istringstream in(commandLine);
  std::vector<std::string> args;
  for (std::string a; in >> a;) args.push_back(a);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string option = args[i];
    if (!runner::isStartOption(option)) return "not a start option: " + option;
    std::string value;
    // The next word is taken as the value whatever it looks like, even if it starts with dashes.
    // An option without a value, such as --exam, is applied with an empty string.
    if (runner::startOptionTakesValue(option)) {
      if (i + 1 >= args.size()) return option + " needs a value";
      value = args[++i];
    }
    // The first refusal ends the reading, but what earlier options wrote into o stays there. That
    // is why the callers use a fresh StartOptions for each line.
    if (std::string why = runner::applyStartOption(option, value, o); !why.empty()) return why;
  }
  // Rules that span several options can be judged only after the last word: "--start battle --left
  // 5" is missing its right side, and no single option shows that.
  return runner::checkStartOptions(o);
}

// The accepted lines must give an empty answer and the refused ones any text at all. The wording
// is not pinned, so a misspelled option in the refused list would also pass, with parse's own "not
// a start option".
TEST(RunnerOptions, EachStartTakesItsOwnOptionsAndRefusesTheRest) {
  const char* const accepted[] = {
      "--start board --mode free --term 3 --round 499",
      "--start board --mode story --humans 1,3",
      "--start battle --left 5 --right 1",
      "--start battle --left 2 --right 1 --left-control player",
      "--start battle --mode story --exam --term 2",
      "--start whack --round 12 --humans none",
      "--start shop --mode story",
      "--load 2 --mode story",
      "--load 3",
      "",
  };
  for (const char* line : accepted) {
    StartOptions o;
    EXPECT_EQ(parse(line, o), "") << line;
  }
  // Several lines sit just outside a limit: rounds 0 and 1000, term 4, player 5, slots 0 and 4.
  // Others differ from an accepted line in one point: --left-control player is taken for fighter 2
  // above and refused for fighter 5 here.
  const char* const refused[] = {
      "--start title",
      "--start board --round 0",
      "--start board --round 1000",
      "--start board --term 4",
      "--start board --humans 5",
      "--start board --humans 1,x",
      "--start board --humans ,",
      "--start battle",
      "--start battle --left 5",
      "--start battle --left 21 --right 1",
      "--start battle --left 5 --right 5",
      "--start battle --left 1 --right 5",
      "--start battle --left 5 --right 1 --left-control human",
      "--start battle --left 5 --right 1 --left-control player",
      "--start battle --exam",
      "--start battle --mode story --exam --left 5",
      "--start whack --left 5 --right 1",
      "--start board --exam",
      "--load 0",
      "--load 4",
      "--load 1 --start board",
      "--load 1 --term 2",
      "--load 1 --round 5",
      "--term 2",
      "--mode story",
      "--right 1",
  };
  for (const char* line : refused) {
    StartOptions o;
    EXPECT_NE(parse(line, o), "") << line;
  }
}

// The program on a headless host over a small Data folder, its state a new game's.
class RunnerStart : public HeadlessTest {
 protected:
  // The order matters: the data files are written first, then the lookup cache is cleared, and
  // only then does initInstance start the program on them. newRun comes last because it works on
  // the scenes and records of a started program.
  void SetUp() override {
    HeadlessTest::SetUp();
    const std::string dir = root.path().string();
    // Some kit writers answer with a reason, empty on success, and the others with a bool, hence
    // the two forms of assertion.
    ASSERT_EQ(datakit::writeBoardMaps(dir), "");
    ASSERT_TRUE(datakit::writeBoardKit(dir, datakit::boardAnimationStates()));
    ASSERT_TRUE(datakit::writeDemoSounds(dir));
    // A story start opens its term with the notice.
    ASSERT_TRUE(datakit::writeNoticeKit(dir));
    // These fighters serve the battles that run frames below, such as 5 against 1 and the exam
    // against the hero, 3. Battles with 2, 4 or 13 stop after beginStart, so a test that plays one
    // of those on needs its fighter added here.
    datakit::BattleKitOptions battle;
    battle.leftFighters = {5, 17};
    battle.rightFighters = {1, 3};
    battle.tiny = true;
    ASSERT_TRUE(datakit::writeBattleKit(dir, battle));
    ASSERT_TRUE(datakit::writeNoticeKit(dir));
    datapath::clearCache();
    // With 16 ms a frame, the frame limits of the loops below are limits of game time: 6000 frames
    // are 96 seconds, 400 frames 6.4 seconds.
    host.setFrameMs(16);
    ASSERT_EQ(initInstance(), 1);
    // Read after initInstance, so TearDown puts back the scene that start-up left current, not the
    // one a test ended in.
    savedScene = g_sceneManager.currentSceneId;
    newRun();
  }
  // The scenes are released through newRun before the sounds and surfaces go. The title scene is a
  // global that outlives the fixture, so its mode and music are set afterwards; the other way
  // round, newRun would switch the music off again.
  void TearDown() override {
    newRun();
    if (g_cursor.state != 0) g_cursor.unload();
    clearSoundSlots();
    g_display.releaseAll();
    g_titleScene.gameMode = kStoryMode;
    g_titleScene.musicOn = 1;
    g_sceneManager.currentSceneId = savedScene;
    HeadlessTest::TearDown();
  }
  // What a start finds in a fresh run: no scene holding anything, the board's flags down, the
  // game state a new game's, the traces read so far put aside.
  void newRun() {
    g_sceneManager.releaseLoadedScenes();
    BoardScene& b = g_boardScene;
    b.termIntroOpen = b.dialogueOpen = b.rewardOpen = b.examIntroOpen = b.finalRankingOpen = 0;
    b.randomEventOpen = b.boardCardOpen = b.placeEventOpen = b.itemUseOpen = b.gameOverOpen = 0;
    b.nextSceneId = 0;
    b.entered = 0;
    b.In_Stage_Flag = PlaceKind::kShop;
    g_titleScene.term = 1;
    g_titleScene.musicOn = 0;
    resetCharacterRecords();
    resetGameProgress();
    // Taken last, so that anything traced by the releases and resets above does not count as a
    // switch of the new run.
    tracesSeen = host.traces().size();
  }
  // Input is handed over before the frame runs, so a scripted click acts in the same frame in
  // which it is pumped.
  void frame() {
    for (const platform::Event& e : host.pumpEvents()) handleWindowEvent(e);
    runFrame();
  }
  StartOptions options(const std::string& commandLine) {
    StartOptions o;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(parse(commandLine, o), "") << commandLine;
    return o;
  }
  // The scene switches since the run began, without their frame number and tick.
  std::vector<std::string> sceneSwitches() const {
    std::vector<std::string> out;
    for (size_t i = tracesSeen; i < host.traces().size(); ++i) {
      std::istringstream line(host.traces()[i]);
      std::string word, from, to;
      long frameNumber = 0, tick = 0;
      // A line such as "scene 350 5600 15 4" becomes "15 -> 4". A trace of another kind either
      // fails to read, because a number is missing where one is expected, or is dropped by the
      // comparison of its first word.
      if (line >> word >> frameNumber >> tick >> from >> to && word == "scene") {
        out.push_back(from + " -> " + to);
      }
    }
    return out;
  }

  TempDataRoot root;
  int savedScene = 0;
  // Index into host.traces() of the first trace of the current run; the older ones stay in the
  // list.
  size_t tracesSeen = 0;
};

TEST_F(RunnerStart, BoardBeginsANewGameAtTheRoundAskedFor) {
  ASSERT_EQ(runner::beginStart(options("--start board --mode free --term 3 --round 499")), "");
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_EQ(g_titleScene.gameMode, kFreeMode);
  EXPECT_EQ(g_titleScene.term, 3);
  EXPECT_EQ(g_roundCounter, 499);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(ManData[p].S_00, 0) << "free mode: computers by default";
  frame();
  EXPECT_EQ(g_roundCounter, 499) << "the board's first frame keeps the round";
  EXPECT_EQ(g_charactersPlaced, 1);
  // An empty list covers both steps: the start makes the board current without a traced switch,
  // and the first frame does not leave it.
  EXPECT_TRUE(sceneSwitches().empty());
}

// The landing word is held by pointer because it is read twice, once after the start and again
// after a frame of the game.
struct SceneStart {
  const char* commandLine;
  int sceneId;
  int32_t* phase;  // the landing word that leads to the scene
  int landingKind;
};

TEST_F(RunnerStart, TheRhythmAndMazeStartsOpenTheirGameWithThePlainSquareLandingRunning) {
  // The fixture's folder has no data for these two games, so it is added here, and the lookup
  // cache is cleared again before either one loads.
  const std::string dir = root.path().string();
  ASSERT_TRUE(datakit::writeTrainingKit(dir));
  ASSERT_EQ(datakit::writeScrollAnimation(dir), "");
  ASSERT_TRUE(datakit::writeMazeKit(dir, {}, {1}));
  datapath::clearCache();
  const SceneStart starts[] = {
      {"--start rhythm", kRhythmGame, &g_plainSquarePhase, kLandingPlainSquare},
      {"--start maze --mode story --term 2", kMazeGame, &g_plainSquarePhase, kLandingPlainSquare},
  };
  for (const SceneStart& s : starts) {
    SCOPED_TRACE(s.commandLine);
    // The second start would otherwise find the rhythm game still loaded and its landing still
    // running.
    newRun();
    ASSERT_EQ(runner::beginStart(options(s.commandLine)), "");
    EXPECT_EQ(g_sceneManager.currentSceneId, s.sceneId);
    EXPECT_EQ(*s.phase, kPhaseRunning);
    EXPECT_EQ(g_landingKind, s.landingKind);
    EXPECT_EQ(MS_Play_Next, 1);
    EXPECT_EQ(g_charactersPlaced, 1) << "the characters stand on their start squares";
    const int m = moverId();
    EXPECT_NE(squareOccupiedBy(m), 0) << "the mover stands on the board";
    EXPECT_EQ(m, 1) << "the mover is player 1";
    EXPECT_EQ(ManData[1].S_00, 1) << "made human";
    EXPECT_EQ(g_boardSquares[squareOccupiedBy(1)].place, PlaceKind::kNone) << "a plain square";
    frame();
    EXPECT_TRUE(sceneSwitches().empty()) << "the game stays";
    EXPECT_EQ(sceneEntryFor(s.sceneId)->assetsLoaded(), 1);
    EXPECT_EQ(*s.phase, kPhaseRunning) << "until the game has ended";
  }
  newRun();
}

TEST_F(RunnerStart, ABattleRunsItsRoundsAndHandsTheMeetingBackToTheBoard) {
  ASSERT_EQ(runner::beginStart(options("--start battle --left 5 --right 1")), "");
  EXPECT_EQ(g_sceneManager.currentSceneId, kBattle);
  EXPECT_EQ(g_encounterPhase, kPhaseRunning);
  EXPECT_EQ(g_landingKind, kLandingMeeting);
  EXPECT_EQ(moverId(), 1);
  frame();
  EXPECT_TRUE(sceneSwitches().empty()) << "the battle stays";
  EXPECT_EQ(g_battleScene.assetsLoaded, 1);
  // The player passes each turn, once the opening is over; the computer acts.
  const std::string passes = " every 300 200 click 160 440\n";
  // The script line begins with a host tick, so the wait is added to the current one: 5200 ms are
  // 325 frames for the opening to pass.
  ASSERT_EQ(host.loadScript(std::to_string(host.tickMs() + 5200) + passes), "");
  // The limit only keeps a battle that does not end from hanging the test; the check of the
  // switches then reports it.
  for (int f = 0; f < 6000 && g_sceneManager.currentSceneId == kBattle; ++f) frame();
  // One entry, from battle to board, also shows that no other scene came between.
  EXPECT_EQ(sceneSwitches(), std::vector<std::string>{"15 -> 4"});
  EXPECT_EQ(g_encounterPhase, kPhaseDone);
  EXPECT_EQ(g_battleScene.assetsLoaded, 0);
  EXPECT_GT(g_battleScene.roundCount, 0);
  // The board takes the turn back (after the reward box, if the player won): after its closing
  // wait the next slot moves.
  const int slot = g_turnSlot;
  for (int f = 0; f < 800 && g_turnSlot == slot; ++f) frame();
  EXPECT_NE(g_turnSlot, slot);
  // The meeting's word has now gone its whole way: running from the start, done when the battle
  // ended, idle once the board has closed the turn.
  EXPECT_EQ(g_encounterPhase, kPhaseIdle);
}

TEST_F(RunnerStart, BattleWritesTheEntryFieldsAsAMeetingDoes) {
  ASSERT_EQ(runner::beginStart(options("--start battle --left 2 --right 1 --left-control player")),
            "");
  EXPECT_EQ(g_battleScene.leftFighter, 2);
  EXPECT_EQ(g_battleScene.rightFighter, 1);
  EXPECT_EQ(g_battleScene.leftControl, kPlayerControl);
  EXPECT_EQ(g_battleScene.rightControl, kPlayerControl);
  EXPECT_EQ(g_battleScene.leftWeaponKind, ManData[2].weaponKind);
  EXPECT_EQ(g_battleScene.rightWeaponKind, ManData[1].weaponKind);
  EXPECT_EQ(g_encounterLeft, 2);
  EXPECT_EQ(g_encounterRight, 1);
  EXPECT_EQ(ManData[1].S_00, 1);
  EXPECT_EQ(ManData[2].S_00, 1);
  EXPECT_EQ(g_roundLimit, kMeetingRoundLimit);

  // Without a new run, the human flags given to players 1 and 2 above would still be set.
  newRun();
  ASSERT_EQ(runner::beginStart(options("--start battle --left 13 --right 4")), "");
  EXPECT_EQ(g_battleScene.leftControl, kComputerControl);
  EXPECT_EQ(ManData[13].S_00, 0);
  EXPECT_EQ(ManData[4].S_00, 1) << "the right side is a human player";
}

TEST_F(RunnerStart, ExamSetsUpTheTermsExamBattle) {
  // No fighters are named here: the term picks the examiner, and the right side is the story's
  // hero.
  ASSERT_EQ(runner::beginStart(options("--start battle --mode story --exam --term 2")), "");
  EXPECT_EQ(g_sceneManager.currentSceneId, kBattle);
  EXPECT_EQ(g_battleScene.leftFighter, CharacterId::kExaminerTerm2);
  EXPECT_EQ(g_battleScene.rightFighter, CharacterId::kStoryHero);
  EXPECT_EQ(g_battleScene.leftControl, kComputerControl);
  EXPECT_EQ(g_battleScene.rightControl, kPlayerControl);
  EXPECT_EQ(g_roundLimit, kExamRoundLimit);
  EXPECT_EQ(g_examPending, 0);
  EXPECT_EQ(g_boardScene.nextSceneId, 0) << "the battle is current already";
  EXPECT_EQ(ManData[CharacterId::kExaminerTerm2].hp, ManData[CharacterId::kExaminerTerm2].maxHp);
  EXPECT_GT(ManData[CharacterId::kExaminerTerm2].attack, ManData[CharacterId::kStoryHero].attack);
  // The examiner falls at once: the exam is passed and the third term follows.
  ManData[CharacterId::kExaminerTerm2].hp = 0;
  // The hit points were emptied before the battle's first frame, so the battle has to load, notice
  // the fall and play its ending within 3000 frames, or 48 seconds.
  for (int f = 0; f < 3000 && g_sceneManager.currentSceneId == kBattle; ++f) frame();
  EXPECT_EQ(sceneSwitches(), std::vector<std::string>{"15 -> 4"});
  EXPECT_EQ(g_examinerBeaten, 1);
  EXPECT_EQ(g_titleScene.term, 3);
  EXPECT_EQ(g_roundLimit, kMeetingRoundLimit) << "the exam battle is over";
  EXPECT_EQ(g_encounterPhase, kPhaseIdle) << "an exam battle leaves the landing words alone";
  EXPECT_EQ(g_rewardPending, 0) << "no reward box after an exam";
  EXPECT_EQ(g_rewardMoney, 500) << "though the notice is written";
  // The board starts the third term: its notice is raised and the characters are placed anew.
  for (int f = 0; f < 400 && g_termStartState[3] == 0; ++f) frame();
  EXPECT_EQ(g_termStartState[3], 1);
}

// Every start leaves the free page's toggles the opposite of the players' control, as the page
// itself does, so that a game saved in the run stores the control it plays with.
TEST_F(RunnerStart, TheControlTogglesFollowTheHumansOfEveryStart) {
  // human is indexed by player number, so its entry 0 is unused, while the page's toggles count
  // from 0: player p has toggle p - 1.
  struct Case {
    const char* commandLine;
    bool human[5];
  };
  // The defaults differ by start: a free board has no humans, a story has player 3, the shop
  // player 1, and a battle the sides that are played by hand. --humans replaces the default, so
  // "--humans 2" in a story leaves player 3 to the computer.
  const Case cases[] = {
      {"--start board --humans 1,3", {false, true, false, true, false}},
      {"--start board --mode story", {false, false, false, true, false}},
      {"--start board --mode story --humans 2", {false, false, true, false, false}},
      {"--start board", {false, false, false, false, false}},
      {"--start shop", {false, true, false, false, false}},
      {"--start battle --left 2 --right 4 --left-control player", {false, false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    newRun();
    // What an earlier visit to the free page may have left.
    for (int& toggle : g_titleScene.computerControlled) toggle = 0;
    // The toggles now read 1, 0, 0, 0, which is the right answer for none of the cases, so a start
    // that leaves them untouched fails each time.
    g_titleScene.computerControlled[0] = 1;
    ASSERT_EQ(runner::beginStart(options(c.commandLine)), "");
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(ManData[p].S_00, c.human[p] ? 1 : 0) << "player " << p;
      EXPECT_EQ(g_titleScene.computerControlled[p - 1], c.human[p] ? 0 : 1) << "player " << p;
    }
  }
  newRun();
}

// A story game begun in the second or third term has the opening conversation behind it: its
// first meeting talks as a meeting does. The first term, and a free game, still begin with it
// to come.
TEST_F(RunnerStart, AStoryGameBegunInALaterTermDoesNotPlayTheOpening) {
  struct Case {
    const char* commandLine;
    int openingState;
  };
  // State 2 means the opening is over, 0 that it is still to come. The last case shows that the
  // term alone does not decide it: a free game in term 2 keeps 0.
  const Case cases[] = {
      {"--start board --mode story --term 2", 2},
      {"--start board --mode story --term 3", 2},
      {"--start battle --mode story --exam --term 3", 2},
      {"--start board --mode story", 0},
      {"--start board --mode free --term 2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    newRun();
    ASSERT_EQ(runner::beginStart(options(c.commandLine)), "");
    EXPECT_EQ(g_openingState, c.openingState);
  }
  // The hero meets character 5 in the second term.
  newRun();
  ASSERT_EQ(runner::beginStart(options("--start board --mode story --term 2")), "");
  // The board's first frame places the characters, and the meeting is raised by hand only after
  // that.
  frame();
  g_encounterLeft = CharacterId::kStoryHero;
  g_encounterRight = 5;
  g_boardScene.takeSnapshot();
  g_boardScene.dialogueOpen = 1;
  for (int f = 0; f < 5; ++f) frame();
  EXPECT_TRUE(tracesStartingWith("conversation opening").empty());
  // The space at the end keeps a longer number, such as 50, from matching. Exactly one trace over
  // five frames shows that the conversation is begun once and not again in each frame.
  EXPECT_EQ(tracesStartingWith("conversation 3 5 ").size(), 1u);
  newRun();
}

TEST_F(RunnerStart, LoadStartsFromTheSavedGameAndRefusesMissingAndDamagedSlots) {
  // A free game in term 2, round 123, saved into slot 1.
  g_titleScene.gameMode = kFreeMode;
  g_titleScene.term = 2;
  g_roundCounter = 123;
  g_scenario = 4;
  g_boardScene.placeCharacters();  // a game under way has its characters on the board
  g_charactersPlaced = 1;
  ManData[1].money = 4321;
  ASSERT_EQ(writeSaveGameFile(saveGameFileName(kFreeMode, 1)), 1);
  // Term, round and money are put back to a new game's values, so the numbers checked after the
  // load can only have come from the file.
  resetCharacterRecords();
  resetGameProgress();
  g_titleScene.term = 1;

  ASSERT_EQ(runner::beginStart(options("--load 1 --mode free")), "");
  EXPECT_EQ(g_sceneManager.currentSceneId, kBoard);
  EXPECT_EQ(g_titleScene.term, 2);
  EXPECT_EQ(g_roundCounter, 123);
  EXPECT_EQ(ManData[1].money, 4321);
  frame();
  const auto rounds = tracesStartingWith("round ");
  ASSERT_FALSE(rounds.empty());
  // The board's first frame goes on with the loaded round instead of opening a new game.
  EXPECT_EQ(rounds[0], "round 123 term 2");

  EXPECT_EQ(runner::beginStart(options("--load 2 --mode free")),
            "cannot load Data\\2-002.Dat: there is no such file");
  EXPECT_EQ(runner::beginStart(options("--load 1 --mode story")),
            "cannot load Data\\1-001.Dat: there is no such file")
      << "the slots of the other mode";
  std::ofstream(root.data() / "2-003.Dat") << "not a save file";
  // No mode is given, and the refusal names a 2- file: a load without --mode looks among the free
  // game's slots.
  const std::string damaged = runner::beginStart(options("--load 3"));
  // rfind with position 0 tests for a prefix. The reason after it is left open, except that a
  // damaged file must not be reported as a missing one.
  EXPECT_EQ(damaged.rfind("cannot load Data\\2-003.Dat: ", 0), 0u) << damaged;
  EXPECT_EQ(damaged.find("no such file"), std::string::npos) << damaged;
  // This holds after all three refusals, so a load has to reject a bad file before it writes
  // anything into the game's state.
  EXPECT_EQ(g_roundCounter, 123) << "a refused load leaves the game as it was";
}

}  // namespace
