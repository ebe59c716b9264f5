// The developer's keys on the board: while Right Alt is held, keys jump to any scene or overlay,
// step the event, card and place numbers, and set the turn counters, the term, the round and
// the dice; and the turn and landing values are printed in the top-left corner.
#include "data/DeveloperTexts.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/SceneId.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"

namespace {

constexpr int kLastStepPlace = PlaceKind::kShop;  // the place keys step through 1-14
constexpr int kLastRandomEvent = 46;
constexpr int kRoundBeforeTheExam = 199;

// One developer key: the key, its state word, what it does once pressed.
struct DeveloperKey {
  platform::Key key;
  int* word;
  void (*act)(BoardScene& board);
};

// Raises an overlay flag from the last composed board frame.
void raise(int& flag) {
  BoardScene::takeSnapshot();
  flag = 1;
}

void switchTo(BoardScene& board, int sceneId) {
  BoardScene::takeSnapshot();
  board.nextSceneId = sceneId;
}

// One step down, where below 0 becomes 1; one step up, capped.
void stepDown(int& value) {
  value -= 1;
  if (value < 0) value = 1;
}
void stepUp(int& value, int last) {
  value += 1;
  if (value > last) value = last;
}

CharacterRecord& moverRecord() { return ManData[moverId()]; }

void fixDice(int value) { moverRecord().fixedDiceValue = static_cast<uint8_t>(value); }

// In the order the keys are polled.
const DeveloperKey kDeveloperKeys[] = {
    {platform::Key::Digit1, &g_key1, [](BoardScene& b) { switchTo(b, kWhackGame); }},
    {platform::Key::Digit2, &g_key2, [](BoardScene& b) { switchTo(b, kQuizGame); }},
    {platform::Key::Digit3, &g_key3, [](BoardScene& b) { switchTo(b, kRhythmGame); }},
    {platform::Key::Digit4, &g_key4, [](BoardScene& b) { switchTo(b, kMazeGame); }},
    {platform::Key::Digit5, &g_key5, [](BoardScene& b) { raise(b.placeEventOpen); }},
    {platform::Key::T, &g_keyT, [](BoardScene& b) { stepDown(b.In_Stage_Flag); }},
    {platform::Key::G, &g_keyG, [](BoardScene& b) { stepUp(b.In_Stage_Flag, kLastStepPlace); }},
    {platform::Key::Digit6, &g_key6, [](BoardScene& b) { raise(b.randomEventOpen); }},
    {platform::Key::Y, &g_keyY, [](BoardScene&) { stepDown(MS_Play_07); }},
    {platform::Key::H, &g_keyH, [](BoardScene&) { stepUp(MS_Play_07, kLastRandomEvent); }},
    {platform::Key::W, &g_keyW, [](BoardScene& b) { raise(b.boardCardOpen); }},
    {platform::Key::S, &g_keyS, [](BoardScene&) { stepDown(MS_Play_08); }},
    {platform::Key::X, &g_keyX, [](BoardScene&) { stepUp(MS_Play_08, CardKind::kLast); }},
    {platform::Key::Digit7, &g_key7, [](BoardScene& b) { switchTo(b, kBattle); }},
    {platform::Key::Digit8, &g_key8, [](BoardScene& b) { raise(b.itemUseOpen); }},
    {platform::Key::Digit9, &g_key9, [](BoardScene& b) { raise(b.gameOverOpen); }},
    {platform::Key::Digit0, &g_key0, [](BoardScene& b) { raise(b.finalRankingOpen); }},
    {platform::Key::C, &g_keyC,
     [](BoardScene&) {
       CharacterRecord& m = moverRecord();
       m.I_23 = 2;
       m.I_25 = 0;
       m.I_26 = 0;
     }},
    {platform::Key::V, &g_keyV, [](BoardScene&) { moverRecord().I_24 = 2; }},
    {platform::Key::B, &g_keyB, [](BoardScene&) { moverRecord().I_25 = 2; }},
    {platform::Key::N, &g_keyN, [](BoardScene&) { moverRecord().I_26 = 2; }},
    {platform::Key::M, &g_keyM, [](BoardScene&) { moverRecord().I_14 = 10; }},
    {platform::Key::L, &g_keyL,
     [](BoardScene&) {
       CharacterRecord& m = moverRecord();
       m.experience = addClamped(m.experience, 1000);
     }},
    {platform::Key::K, &g_keyK,
     [](BoardScene&) {
       int& term = g_titleScene.term;
       term = (term >= 1 && term < 3) ? term + 1 : 1;
     }},
    {platform::Key::J, &g_keyJ, [](BoardScene& b) { raise(b.termIntroOpen); }},
    {platform::Key::U, &g_keyU, [](BoardScene& b) { raise(b.dialogueOpen); }},
    {platform::Key::I, &g_keyI, [](BoardScene& b) { raise(b.rewardOpen); }},
    {platform::Key::O, &g_keyO, [](BoardScene& b) { raise(b.examIntroOpen); }},
    {platform::Key::P, &g_keyP, [](BoardScene&) { g_roundCounter = kRoundBeforeTheExam; }},
    {platform::Key::R, &g_keyR, [](BoardScene&) { ManData[CharacterId::kStoryHero].S_00 = 0; }},
    {platform::Key::E, &g_keyE, [](BoardScene&) { ManData[CharacterId::kStoryHero].S_00 = 1; }},
    {platform::Key::F1, &g_keyF1, [](BoardScene&) { fixDice(1); }},
    {platform::Key::F2, &g_keyF2, [](BoardScene&) { fixDice(2); }},
    {platform::Key::F3, &g_keyF3, [](BoardScene&) { fixDice(3); }},
    {platform::Key::F4, &g_keyF4, [](BoardScene&) { fixDice(4); }},
    {platform::Key::F5, &g_keyF5, [](BoardScene&) { fixDice(5); }},
    {platform::Key::F6, &g_keyF6, [](BoardScene&) { fixDice(6); }},
    {platform::Key::A, &g_keyA, [](BoardScene&) { MS_Play_Next = 0; }},
    // The turn passes at once; the landing words keep their values. A throw or a walk under
    // way ends where it is, or the next mover could never throw.
    {platform::Key::Z, &g_keyZ,
     [](BoardScene& b) {
       b.abandonMove(moverId());
       MS_Play_Next = 0;
       handOverTurn();
     }},
};

}  // namespace

void BoardScene::handleDeveloperKeys() {
  g_keyInput.poll(platform::Key::RightAlt, &g_keyDebugGate);
  if (g_keyDebugGate != kKeyHeld) return;
  for (const DeveloperKey& k : kDeveloperKeys) {
    g_keyInput.poll(k.key, k.word);
    if (*k.word == kKeyPressed) k.act(*this);
  }
}

void BoardScene::drawDeveloperDisplay() {
  const int c = moverId();
  const CharacterRecord& m = ManData[c];
  const int values[kDeveloperLineCount] = {
      m.S_00, m.S_01, m.S_02, m.S_03, m.S_04, m.S_05, MS_Walk_Kiss, MS_Play_Next, MS_Play_07,
      In_Stage_Flag, MS_Play_08, m.I_23, m.I_24, m.I_25, m.I_26, m.I_14,
  };
  for (int i = 0; i < kDeveloperLineCount; ++i) {
    const DeveloperLine& line = kDeveloperLines[i];
    // The lines of the mover's own fields name it first.
    const bool named = i < 6 || i > 10;
    if (named) {
      g_font.print(30, line.y, 255, 255, 0, 1, line.format.big5(), c, values[i]);
    } else {
      g_font.print(30, line.y, 255, 255, 0, 1, line.format.big5(), values[i]);
    }
  }
}
