// Start placements, the story term start and end, the exam set-up, the free-mode term change.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "battle/BattleScene.h"
#include "engine/SceneId.h"
#include "tests/BoardTestSupport.h"
#include "tests/TestFixtures.h"
#include "tools/datakit/MapKit.h"

using boardtest::Tile;

namespace {

// One line of the CSV: 18 fields, made up of the term, the scenario, eight character numbers in
// turn order, then eight start placements. It reuses the game's StartPlacement type but none of
// the game's values, so a wrong entry in kScenarioStarts can't also slip into the expected side.
struct PlacementRow {
  int term = 0;
  int scenario = 0;
  int turnOrder[8] = {};
  StartPlacement placements[8] = {};
};

// The fixture's copy of the table, written out apart from the game's.
std::vector<PlacementRow> placementRows() {
  std::vector<PlacementRow> rows;
  for (const std::string& line : fixtureLines("start_placements.csv")) {
    const std::vector<std::string> f = splitFields(line, ',');
    EXPECT_EQ(f.size(), 18u) << line;
    // A row of the wrong length is reported and dropped, which keeps the reads up to f[17] in
    // bounds. The caller's check for 18 rows then stops the test.
    if (f.size() != 18) continue;
    PlacementRow row;
    row.term = std::stoi(f[0]);
    row.scenario = std::stoi(f[1]);
    for (int i = 0; i < 8; ++i) row.turnOrder[i] = std::stoi(f[2 + i]);
    for (int i = 0; i < 8; ++i) {
      // A placement is a single comma field holding four numbers parted by spaces: character, tile
      // x, tile y, facing.
      std::istringstream in(f[10 + i]);
      StartPlacement& p = row.placements[i];
      in >> p.character >> p.tileX >> p.tileY >> p.facing;
    }
    rows.push_back(row);
  }
  return rows;
}

class PlacementTest : public HeadlessTest {
 protected:
  // The square table is global, so each test starts from bare squares whatever the test before it
  // left there.
  void SetUp() override {
    HeadlessTest::SetUp();
    boardtest::clearBoard();
  }
};

TEST_F(PlacementTest, EveryTermAndScenarioPlacesItsEightCharactersAsTheTableSays) {
  const std::vector<PlacementRow> rows = placementRows();
  ASSERT_EQ(rows.size(), 18u);
  for (const PlacementRow& row : rows) {
    SCOPED_TRACE("term " + std::to_string(row.term) + " scenario " + std::to_string(row.scenario));
    boardtest::clearBoard();
    // A stale occupant from an earlier board must not survive the placement.
    g_boardSquares[100].occupant = 7;
    g_titleScene.term = row.term;
    g_scenario = row.scenario;
    // Only term 1 draws its scenario, and the draw counts from 0: for scenario 4 the next
    // randomBelow(6) has to give 3. In terms 2 and 3 the value stored in g_scenario just above is
    // the one used.
    if (row.term == 1) boardtest::steerNextDraw(6, row.scenario - 1);
    g_boardScene.placeCharacters();
    EXPECT_EQ(g_scenario, row.scenario);
    int occupied = 0;
    // Squares count from 1; number 0 is what squareAtTile gives for no square. Each occupied
    // square adds one, so an occupant left on a square that no placement uses would make the total
    // nine.
    for (int n = 1; n <= kSquareCount; ++n) occupied += g_boardSquares[n].occupant != 0;
    EXPECT_EQ(occupied, 8);
    std::set<int> placed;
    for (const StartPlacement& p : row.placements) {
      EXPECT_EQ(boardtest::tileOf(p.character), (Tile{p.tileX, p.tileY})) << "character " << p.character;
      EXPECT_EQ(ManData[p.character].S_02, p.facing) << "character " << p.character;
      placed.insert(p.character);
    }
    // A set drops duplicates, so a character listed twice in the turn order, or one that isn't on
    // the board, makes the two sets differ.
    std::set<int> order;
    for (int slot = 0; slot < 8; ++slot) {
      EXPECT_EQ(g_turnOrder[slot], row.turnOrder[slot]) << "slot " << slot;
      order.insert(g_turnOrder[slot]);
    }
    EXPECT_EQ(order, placed) << "the turn order names the placed characters";
    // These three characters must be on no square at the start of any term.
    for (int examiner : {11, 15, 17}) EXPECT_EQ(placed.count(examiner), 0u);
  }
}

TEST_F(PlacementTest, TheScenarioIsDrawnInTermOneOnlyAndATermOutsideThreePlacesNobody) {
  g_titleScene.term = 1;
  boardtest::steerNextDraw(6, 3);
  g_boardScene.placeCharacters();
  EXPECT_EQ(g_scenario, 4);
  for (int term : {2, 3}) {
    g_titleScene.term = term;
    // An unchanged generator state proves that nothing was drawn, which an unchanged scenario
    // alone would not: a draw could happen to give 4 again.
    const uint32_t state = randomState();
    g_boardScene.placeCharacters();
    EXPECT_EQ(g_scenario, 4);
    EXPECT_EQ(randomState(), state) << "no draw in term " << term;
  }
  // The characters of term 3 are still standing, so the board is emptied first; otherwise the
  // check for zero occupants could not hold.
  boardtest::clearBoard();
  g_titleScene.term = 4;
  g_boardScene.placeCharacters();
  for (int n = 1; n <= kSquareCount; ++n) ASSERT_EQ(g_boardSquares[n].occupant, 0);
  // A scenario out of range (a damaged save) falls back to the first.
  g_titleScene.term = 2;
  g_scenario = 9;
  g_boardScene.placeCharacters();
  EXPECT_EQ(g_scenario, 1);
  // The table is indexed from 0, so [1][0] is term 2, scenario 1.
  EXPECT_EQ(g_turnOrder[0], kScenarioStarts[1][0].turnOrder[0]);
}

// The story term end: (term, hero level, round, announced before) -> announced now.
TEST_F(PlacementTest, TheStoryTermEndsAtRoundTwoHundredOrAtTheHerosLevel) {
  struct Case {
    int term, level, round, announcedBefore;
    bool announced;
  };
  // The level that ends a term is 25, 50 or 70 for terms 1, 2 and 3, and round 200 ends any of
  // them. Each level is tried with one below it: 24 at round 199 does nothing, 24 at round 200
  // announces. The row with level 70 and round 500 meets both conditions, but its flag is already
  // set, so nothing opens and the round stays 500.
  const Case cases[] = {
      {1, 25, 3, 0, true},    {1, 24, 199, 0, false}, {1, 24, 200, 0, true},
      {1, 70, 500, 1, false}, {2, 49, 5, 0, false},   {2, 50, 5, 0, true},
      {3, 69, 150, 0, false}, {3, 70, 1, 0, true},    {3, 5, 200, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("term " + std::to_string(c.term) + " level " + std::to_string(c.level) +
                 " round " + std::to_string(c.round));
    g_titleScene.gameMode = kStoryMode;
    g_titleScene.term = c.term;
    ManData[CharacterId::kStoryHero].level = c.level;
    g_roundCounter = c.round;
    // The flags outlast a case, and one left set would keep a later case of the same term from
    // announcing.
    for (int& a : g_examAnnounced) a = 0;
    g_examAnnounced[c.term - 1] = c.announcedBefore;
    g_boardScene.examIntroOpen = 0;
    g_boardScene.endStoryTerm();
    EXPECT_EQ(g_boardScene.examIntroOpen, c.announced ? 1 : 0);
    EXPECT_EQ(g_roundCounter, c.announced ? 1 : c.round);
    for (int t = 1; t <= 3; ++t) {
      const int expected = t == c.term ? (c.announced || c.announcedBefore) : 0;
      EXPECT_EQ(g_examAnnounced[t - 1], expected) << "only the current term, term " << t;
    }
  }
}

TEST_F(PlacementTest, FreeModeHasNoExams) {
  g_titleScene.gameMode = kFreeMode;
  g_titleScene.term = 1;
  // Round 200 and level 99 would each end a story term, so only the mode can hold the exam back.
  // The round is also short of the 500 at which free mode changes term.
  g_roundCounter = 200;
  ManData[CharacterId::kStoryHero].level = 99;
  g_boardScene.updateGrowthAndTerms();
  EXPECT_EQ(g_boardScene.examIntroOpen, 0);
  EXPECT_EQ(g_examAnnounced[0], 0);
  EXPECT_EQ(g_roundCounter, 200);
}

TEST_F(PlacementTest, TheExamBattleIsSetUpWithAnExaminerJustAboveTheHero) {
  const CharacterRecord hero = ManData[CharacterId::kStoryHero];
  int seen[4][2] = {};  // attack, maxHp extremes reached
  // The three examiners take turns, 100 runs each, and their records aren't reset in between. The
  // ranges below therefore also show that the values are worked out from the hero and don't pile
  // up from exam to exam. The widest range has 30 values, so with even draws each comes up about
  // ten times in 300 runs.
  for (int run = 0; run < 300; ++run) {
    const int pending = run % 3 + 1;
    const int e = kExaminer[pending - 1];
    // A copy, because setUpExam writes into this same record.
    const CharacterRecord before = ManData[e];
    g_examPending = pending;
    // These start at values other than the expected ones, so the checks below can only pass if
    // setUpExam wrote them.
    g_examinerBeaten = 1;
    g_roundLimit = 5;
    g_boardScene.nextSceneId = 0;
    g_frameTick = 1000 + 7 * run;
    g_boardScene.setUpExam();
    const CharacterRecord& x = ManData[e];
    EXPECT_EQ(g_battleScene.leftFighter, e);
    EXPECT_EQ(g_battleScene.rightFighter, CharacterId::kStoryHero);
    EXPECT_EQ(g_battleScene.leftControl, kComputerControl);
    EXPECT_EQ(g_battleScene.rightControl, kPlayerControl);
    EXPECT_EQ(g_battleScene.leftWeaponKind, before.weaponKind);
    EXPECT_EQ(g_battleScene.rightWeaponKind, hero.weaponKind);
    EXPECT_EQ(g_boardScene.nextSceneId, kBattle);
    EXPECT_EQ(g_examPending, 0);
    EXPECT_EQ(g_examinerBeaten, 0);
    EXPECT_EQ(g_roundLimit, 100);
    const int attack = x.attack - hero.attack;
    const int hp = x.maxHp - hero.maxHp;
    ASSERT_TRUE(attack >= 2 && attack <= 5) << attack;
    ASSERT_TRUE(x.intelligence - hero.intelligence >= 2 && x.intelligence - hero.intelligence <= 6);
    ASSERT_TRUE(x.strength - hero.strength >= 2 && x.strength - hero.strength <= 7);
    ASSERT_TRUE(x.speed - hero.speed >= 2 && x.speed - hero.speed <= 8);
    ASSERT_TRUE(hp >= 10 && hp <= 39) << hp;
    EXPECT_EQ(x.hp, x.maxHp);
    // The limit follows the examiner's new intelligence, not the hero's: a hero with 20 gives an
    // examiner with 22 to 26 and a limit of 44 to 52.
    EXPECT_EQ(x.maxAnger, 2 * x.intelligence);
    EXPECT_EQ(x.anger, x.maxAnger);
    ASSERT_TRUE(x.defence - hero.defence >= 1 && x.defence - hero.defence <= 2);
    ASSERT_TRUE(x.armourDefence >= 1 && x.armourDefence <= 2);
    // What the examiner brings of its own stays.
    EXPECT_EQ(x.level, before.level);
    EXPECT_EQ(x.money, before.money);
    EXPECT_EQ(0, std::memcmp(x.specialMoves, before.specialMoves, sizeof x.specialMoves));
    seen[0][0] |= attack == 2;
    seen[0][1] |= attack == 5;
    seen[1][0] |= hp == 10;
    seen[1][1] |= hp == 39;
  }
  EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]) << "both ends of the ranges";
}

// The term changes that load a board picture and a map need the demo's board files.
class TermChangeTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The maps must be on disk before loadTermBoard reads them; an empty string means that they
    // were written.
    ASSERT_EQ(datakit::writeBoardMaps(root.path().string()), "");
    g_titleScene.term = 1;
    g_boardScene.loadTermBoard(1, true);
    g_titleScene.gameMode = kFreeMode;
    // A draw of 2 makes this scenario 3, which the test of the free-mode changes expects to keep
    // through the terms.
    boardtest::steerNextDraw(6, 2);
    g_boardScene.placeCharacters();
    boardtest::makeMover(g_turnOrder[0]);
  }
};

TEST_F(TermChangeTest, FreeModeMovesOnAfterFiveHundredRoundsAndEndsAfterTheThird) {
  // The last round that leaves the term alone.
  g_roundCounter = 499;
  g_boardScene.changeFreeTerm();
  EXPECT_EQ(g_titleScene.term, 1);

  g_roundCounter = 500;
  g_turnSlot = 5;
  g_boardScene.changeFreeTerm();
  EXPECT_EQ(g_titleScene.term, 2);
  EXPECT_EQ(g_roundCounter, 1);
  EXPECT_EQ(g_scenario, 3) << "the same scenario";
  EXPECT_EQ(g_turnSlot, 5) << "the new order is entered at the current slot";
  EXPECT_EQ(g_charactersPlaced, 1);
  EXPECT_EQ(g_backgroundDirty, 1);
  // Term 2, scenario 3, each index one less than its number.
  for (const StartPlacement& p : kScenarioStarts[1][2].placements) {
    EXPECT_EQ(boardtest::tileOf(p.character), (Tile{p.tileX, p.tileY}));
  }

  g_roundCounter = 500;
  g_boardScene.changeFreeTerm();
  EXPECT_EQ(g_titleScene.term, 3);
  // A round past 500 counts as well as 500 itself. There is no fourth term, so the term stays 3,
  // the round goes back to 1 and the final ranking opens.
  g_roundCounter = 612;
  g_boardScene.changeFreeTerm();
  EXPECT_EQ(g_titleScene.term, 3);
  EXPECT_EQ(g_roundCounter, 1);
  EXPECT_EQ(g_boardScene.finalRankingOpen, 1);
}

TEST_F(TermChangeTest, TheStoryTermStartWaitsForTheCameraAndForAWalkToEnd) {
  g_titleScene.gameMode = kStoryMode;
  g_screenZoom.width = 640;
  g_screenZoom.height = 480;
  // This array is indexed by the term itself, unlike g_examAnnounced, which is indexed by term -
  // 1.
  g_termStartState[1] = 0;
  g_termStartDelay = 0;
  // The walk below needs a mover that stands on the board; 0 stands for none and stops the test.
  const int walker = boardtest::tileOf(g_turnOrder[0]) == Tile{-1, -1} ? 0 : g_turnOrder[0];
  ASSERT_NE(walker, 0);
  // The camera heads elsewhere: no frame counts.
  g_boardCamera.targetColumn = g_boardCamera.scrollColumn + 1;
  g_boardScene.startStoryTerm();
  EXPECT_EQ(g_termStartDelay, 0);
  g_boardCamera.targetColumn = g_boardCamera.scrollColumn;

  // The mover is between two squares when the delay is full.
  ManData[walker].S_03 = 2;
  g_walking = 1;
  // Twenty calls are more than the delay needs: it stops at 15 and stays full while the walk
  // lasts.
  for (int frame = 0; frame < 20; ++frame) g_boardScene.startStoryTerm();
  EXPECT_EQ(g_termStartDelay, 15);
  EXPECT_EQ(g_termStartState[1], 0) << "the term waits for the walk";
  EXPECT_EQ(g_boardScene.termIntroOpen, 0);

  ManData[walker].S_03 = 0;
  g_walking = 0;
  g_diceRolling = 0;
  // Leftovers of a throw and a step, planted so that the checks below can see them cleared.
  g_boardScene.dice.throwInProgress = 1;
  g_boardScene.walkStep.subStep = 9;
  // With the delay already full, the first call after the walk starts the term.
  g_boardScene.startStoryTerm();
  EXPECT_EQ(g_termStartState[1], 1);
  EXPECT_EQ(g_boardScene.termIntroOpen, 1);
  EXPECT_EQ(g_termStartDelay, 0);
  EXPECT_EQ(g_charactersPlaced, 1);
  EXPECT_EQ(g_backgroundDirty, 1);
  EXPECT_EQ(g_boardScene.dice.throwInProgress, 0) << "the throw's state starts afresh";
  EXPECT_EQ(g_boardScene.walkStep.subStep, 0);
  // The characters were already standing when the term placed them anew, so an old square that was
  // not emptied would show up as a second one.
  for (int c = 1; c <= 20; ++c) EXPECT_LE(boardtest::squaresOccupiedBy(c), 1);

  // Free mode never starts a term this way.
  g_titleScene.gameMode = kFreeMode;
  g_titleScene.term = 2;
  // The delay is preset to full, so the missing start is not just a matter of too few frames.
  g_termStartDelay = 15;
  g_boardScene.termIntroOpen = 0;
  g_boardScene.startStoryTerm();
  EXPECT_EQ(g_termStartState[2], 0);
  EXPECT_EQ(g_boardScene.termIntroOpen, 0);
}

}  // namespace
