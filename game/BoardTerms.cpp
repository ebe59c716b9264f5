#include "game/BoardScene.h"

#include "battle/BattleScene.h"
#include "engine/Random.h"
#include "engine/SceneId.h"
#include "engine/ScreenZoom.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"

// Each scenario brings the four players and one student of each fighting style; the examiners
// never walk the board. Placements: character, tile, facing.
const ScenarioStart kScenarioStarts[kTermCount][kScenarioCount] = {
    {
        // term 1, scenario 1
        {{1, 18, 2, 6, 3, 10, 4, 14},
         {{1, 46, 40, 0}, {6, 41, 44, 0}, {4, 45, 54, 0}, {18, 53, 60, 1},
          {3, 51, 41, 0}, {10, 46, 45, 0}, {2, 41, 50, 0}, {14, 41, 45, 0}}},
        // term 1, scenario 2
        {{4, 5, 1, 19, 2, 16, 3, 10},
         {{1, 45, 43, 3}, {4, 41, 48, 0}, {5, 45, 54, 0}, {2, 59, 54, 0},
          {19, 51, 41, 0}, {10, 56, 45, 0}, {3, 48, 39, 1}, {16, 46, 45, 0}}},
        // term 1, scenario 3
        {{7, 1, 20, 2, 13, 3, 12, 4},
         {{1, 45, 43, 3}, {4, 45, 47, 3}, {2, 49, 60, 1}, {7, 59, 54, 0},
          {20, 56, 45, 0}, {13, 46, 45, 0}, {3, 57, 52, 1}, {12, 41, 45, 0}}},
        // term 1, scenario 4
        {{4, 3, 2, 1, 8, 19, 14, 10},
         {{4, 46, 40, 0}, {1, 45, 43, 3}, {8, 41, 44, 0}, {19, 59, 54, 0},
          {2, 51, 41, 0}, {10, 48, 39, 1}, {14, 41, 50, 0}, {3, 41, 45, 0}}},
        // term 1, scenario 5
        {{1, 4, 2, 3, 5, 20, 14, 9},
         {{3, 46, 40, 0}, {5, 41, 48, 0}, {4, 42, 52, 1}, {1, 45, 54, 0},
          {9, 56, 45, 0}, {14, 48, 39, 1}, {2, 46, 45, 0}, {20, 41, 50, 0}}},
        // term 1, scenario 6
        {{1, 8, 2, 3, 18, 4, 12, 13},
         {{1, 46, 40, 0}, {8, 45, 43, 3}, {2, 41, 48, 0}, {18, 59, 54, 0},
          {3, 51, 41, 0}, {13, 46, 45, 0}, {4, 57, 52, 1}, {12, 41, 50, 0}}},
    },
    {
        // term 2, scenario 1
        {{1, 18, 2, 3, 6, 4, 10, 14},
         {{1, 39, 47, 0}, {6, 52, 64, 1}, {4, 57, 60, 1}, {18, 61, 55, 2},
          {3, 54, 46, 2}, {10, 53, 42, 3}, {2, 60, 52, 3}, {14, 56, 63, 2}}},
        // term 2, scenario 2
        {{1, 5, 2, 3, 10, 19, 4, 16},
         {{1, 42, 42, 3}, {4, 44, 55, 1}, {5, 51, 56, 0}, {2, 57, 60, 1},
          {19, 61, 59, 1}, {10, 54, 51, 2}, {3, 60, 52, 3}, {16, 40, 51, 1}}},
        // term 2, scenario 3
        {{1, 7, 2, 20, 3, 13, 4, 12},
         {{1, 39, 47, 0}, {4, 61, 59, 1}, {2, 57, 52, 3}, {7, 54, 46, 2},
          {20, 48, 42, 3}, {13, 52, 60, 1}, {3, 48, 55, 1}, {12, 39, 43, 0}}},
        // term 2, scenario 4
        {{19, 1, 10, 2, 14, 3, 8, 4},
         {{4, 44, 55, 1}, {1, 52, 64, 1}, {8, 57, 60, 1}, {19, 61, 55, 2},
          {2, 54, 51, 2}, {10, 53, 42, 3}, {14, 60, 52, 3}, {3, 52, 60, 1}}},
        // term 2, scenario 5
        {{1, 14, 2, 5, 3, 20, 4, 9},
         {{3, 44, 55, 1}, {5, 61, 59, 1}, {4, 57, 52, 3}, {1, 54, 51, 2},
          {9, 53, 42, 3}, {14, 56, 63, 2}, {2, 43, 52, 0}, {20, 39, 43, 0}}},
        // term 2, scenario 6
        {{1, 8, 2, 18, 3, 13, 4, 12},
         {{1, 42, 42, 3}, {8, 51, 56, 0}, {2, 57, 60, 1}, {18, 61, 59, 1},
          {3, 57, 52, 3}, {13, 48, 42, 3}, {4, 52, 60, 1}, {12, 43, 52, 0}}},
    },
    {
        // term 3, scenario 1
        {{1, 6, 2, 18, 3, 10, 14, 4},
         {{1, 39, 43, 0}, {6, 40, 50, 1}, {4, 42, 42, 3}, {18, 56, 50, 3},
          {3, 58, 58, 1}, {10, 48, 60, 0}, {2, 48, 56, 0}, {14, 48, 51, 0}}},
        // term 3, scenario 2
        {{5, 1, 19, 2, 10, 3, 16, 4},
         {{1, 39, 43, 0}, {4, 40, 50, 1}, {5, 47, 42, 3}, {2, 51, 50, 3},
          {19, 57, 62, 2}, {10, 53, 63, 1}, {3, 48, 60, 0}, {16, 48, 51, 0}}},
        // term 3, scenario 3
        {{1, 7, 2, 13, 3, 20, 4, 12},
         {{1, 39, 43, 0}, {4, 44, 50, 1}, {2, 57, 53, 2}, {7, 62, 57, 2},
          {20, 57, 62, 2}, {13, 49, 63, 1}, {3, 48, 56, 0}, {12, 48, 51, 0}}},
        // term 3, scenario 4
        {{1, 19, 2, 10, 3, 14, 8, 4},
         {{4, 39, 47, 0}, {1, 40, 50, 1}, {8, 42, 42, 3}, {19, 56, 50, 3},
          {2, 61, 54, 3}, {10, 53, 63, 1}, {14, 48, 56, 0}, {3, 48, 51, 0}}},
        // term 3, scenario 5
        {{2, 5, 1, 9, 14, 3, 20, 4},
         {{3, 39, 43, 0}, {5, 42, 42, 3}, {4, 56, 50, 3}, {1, 61, 54, 3},
          {9, 53, 63, 1}, {14, 48, 60, 0}, {2, 48, 47, 0}, {20, 48, 51, 0}}},
        // term 3, scenario 6
        {{1, 8, 2, 18, 3, 12, 4, 13},
         {{1, 39, 43, 0}, {8, 44, 50, 1}, {2, 47, 42, 3}, {18, 56, 50, 3},
          {3, 57, 62, 2}, {13, 53, 63, 1}, {4, 48, 60, 0}, {12, 48, 47, 0}}},
    },
};

namespace {

// Terms count from 1, so the tables here are read at t - 1; this check comes before those reads.
bool termInRange(int t) { return t >= 1 && t <= kTermCount; }

// A move under way: the throw has started, or the mover is between squares or has squares left.
bool moveUnderway() {
  return g_diceRolling != 0 || g_walking != 0 || ManData[BoardScene::mover()].S_03 > 0;
}

// True while a landing's overlay or scene is still open. A landing in kPhaseDone, which is only
// running out its closing wait, does not count, so an exam may be announced during that second.
bool landingRunning() {
  return g_plainSquarePhase == kPhaseRunning || g_encounterPhase == kPhaseRunning ||
         g_placePhase == kPhaseRunning || g_cardPhase == kPhaseRunning;
}

}  // namespace

// Takes the placements and the turn order from the scenario table for the current term. A term out
// of range leaves squares and turn order untouched.
void BoardScene::placeCharacters() {
  const int t = settings::term();
  // The scenario is drawn in term 1 and kept in g_scenario, so terms 2 and 3 go on with the same
  // eight characters on new start tiles.
  if (t == 1) g_scenario = randomBelow(kScenarioCount) + 1;
  if (!termInRange(t)) return;
  // A scenario from a damaged save would index past the table.
  if (g_scenario < 1 || g_scenario > kScenarioCount) g_scenario = 1;
  // Nobody may stay behind on a square of the previous placement.
  for (int n = 1; n <= kSquareCount; ++n) g_boardSquares[n].occupant = 0;
  // Both numbers count from 1: term 2, scenario 4 reads kScenarioStarts[1][3].
  const ScenarioStart& start = kScenarioStarts[t - 1][g_scenario - 1];
  for (const StartPlacement& p : start.placements) placeCharacter(p.character, p.tileX, p.tileY, p.facing);
  for (int slot = 0; slot < 8; ++slot) g_turnOrder[slot] = start.turnOrder[slot];
}

// Finds the square by its tile in the loaded records, so the map must be in memory first. By
// squareGeometry, tile 46, 40 is square 1887: band 23, column 23.
void BoardScene::placeCharacter(int character, int tileX, int tileY, int facing) {
  for (int n = 1; n <= kSquareCount; ++n) {
    BoardSquare& square = g_boardSquares[n];
    if (square.tileX == tileX && square.tileY == tileY) {
      square.occupant = static_cast<uint8_t>(character);
    }
  }
  // The facing is set even when no square has this tile; the character then occupies no square,
  // and squareOccupiedBy has none to find.
  ManData[character].S_02 = facing;
}

void BoardScene::loadTermBoard(int forTerm, bool readMap) {
  images.unload(kImageBoard);
  if (!termInRange(forTerm)) return;
  images.loadRequired(kImageBoard, boardPicturePath(forTerm).c_str());
  g_boardMap.measurePicture(images.image(kImageBoard));
  if (readMap) g_boardMap.loadOrFail(boardMapPath(forTerm).c_str());
}

// The hero's level can end a story term, so levelUpMover runs before endStoryTerm. setUpExam runs
// in both modes and does nothing until g_examPending is 1 or more.
void BoardScene::updateGrowthAndTerms() {
  levelUpMover();
  if (settings::gameMode() == kStoryMode) endStoryTerm();
  setUpExam();
  if (settings::gameMode() == kFreeMode) changeFreeTerm();
}

bool BoardScene::termBegun() {
  if (settings::gameMode() != kStoryMode) return true;
  const int t = settings::term();
  if (!termInRange(t)) return true;
  if (g_termStartState[t] == 0) return false;
  return t != 1 || g_termStartState[1] >= kFirstTermOpeningRaised;
}

void BoardScene::startStoryTerm() {
  if (settings::gameMode() != kStoryMode) return;
  // The frames are counted in a row, with the board at full size and the camera arrived where
  // it heads: any other frame starts the count again. So every term's notice waits for the
  // zoom-in and the camera, also when the board comes back from the exam battle of the term
  // before, whose count ran full long ago.
  if (g_screenZoom.openingComplete() && g_boardCamera.arrived()) {
    if (g_termStartDelay < kTermStartDelayFrames) ++g_termStartDelay;
  } else {
    g_termStartDelay = 0;
  }
  const int t = settings::term();
  if (!termInRange(t) || g_termStartState[t] != 0 || g_termStartDelay != kTermStartDelayFrames) {
    return;
  }
  // A walker is on no square: placing now would put it on its start tile and then land it a
  // second time when its step completes. The term starts once the move is over.
  if (moveUnderway()) return;
  g_termStartState[t] = 1;
  termIntroOpen = 1;
  g_charactersPlaced = 0;
  loadTermBoard(t, true);
  placeCharacters();
  g_charactersPlaced = 1;
  g_backgroundDirty = 1;
  g_termStartDelay = 0;
  resetMoveState();
}

void BoardScene::endStoryTerm() {
  const int t = settings::term();
  if (!termInRange(t) || g_examAnnounced[t - 1] != 0) return;
  // The exam must not overwrite a landing that is still showing, or a scene about to start.
  if (nextSceneId != 0 || landingRunning()) return;
  // Whichever comes first ends the term: enough rounds, or the hero reaching the term's exam
  // level.
  if (g_roundCounter >= kStoryTermRounds ||
      ManData[CharacterId::kStoryHero].level >= kExamLevel[t - 1]) {
    examIntroOpen = 1;
    g_roundCounter = 1;
    g_examAnnounced[t - 1] = 1;
  }
}

// Turns a pending exam into a battle: examiner on the left under computer control, hero on the
// right under the player's.
void BoardScene::setUpExam() {
  if (!termInRange(g_examPending)) return;
  const int e = kExaminer[g_examPending - 1];
  CharacterRecord& examiner = ManData[e];
  const CharacterRecord& hero = ManData[CharacterId::kStoryHero];
  g_battleScene.leftFighter = e;
  g_battleScene.rightFighter = CharacterId::kStoryHero;
  g_battleScene.leftControl = kComputerControl;
  g_battleScene.rightControl = kPlayerControl;
  g_battleScene.leftWeaponKind = examiner.weaponKind;
  g_battleScene.rightWeaponKind = hero.weaponKind;
  takeSnapshot();
  nextSceneId = kBattle;
  // Cleared so the battle is set up once; runTurn also starts no new throw while this is non-zero.
  g_examPending = 0;
  g_examinerBeaten = 0;
  // The examiner is made a little stronger than the hero, whatever the hero has become.
  examiner.attack = static_cast<uint8_t>(hero.attack + randomBelow(4) + 2);
  // randomBelow(5) gives 0 to 4, so the examiner gets 2 to 6 more than the hero.
  examiner.intelligence = static_cast<uint8_t>(hero.intelligence + randomBelow(5) + 2);
  examiner.strength = static_cast<uint8_t>(hero.strength + randomBelow(6) + 2);
  examiner.speed = static_cast<uint8_t>(hero.speed + randomBelow(7) + 2);
  examiner.maxHp = addClamped(hero.maxHp, randomBelow(30) + 10);
  examiner.hp = examiner.maxHp;
  // Needs the new intelligence from above: a hero with 20 and a draw of 3 give the examiner 25,
  // hence 50 anger, and the fight begins with it full.
  examiner.maxAnger = 2 * examiner.intelligence;
  examiner.anger = examiner.maxAnger;
  examiner.defence = addClamped(hero.defence, randomBelow(2) + 1);
  examiner.armourDefence = randomBelow(2) + 1;
  g_roundLimit = kExamRoundLimit;
}

void BoardScene::changeFreeTerm() {
  if (g_roundCounter < kFreeTermRounds) return;
  const int t = settings::term();
  if (t == 1 || t == 2) {
    g_roundCounter = 1;
    // Must be set before placeCharacters, which reads the term again: with the old value it would
    // use the old term's tiles, and coming from term 1 it would also draw a new scenario.
    settings::term() = t + 1;
    g_charactersPlaced = 0;
    loadTermBoard(t + 1, true);
    placeCharacters();
    g_charactersPlaced = 1;
    g_backgroundDirty = 1;
    resetMoveState();
  } else if (t == 3) {
    // Without this reset the ranking would be opened again on the next call.
    g_roundCounter = 1;
    finalRankingOpen = 1;
  }
}
