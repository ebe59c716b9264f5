// The battle's resources: the two surfaces, the pictures (an arena drawn at random for the term,
// the panels, both fighters' portraits and stances), the sound entries 0-6, a random tune, the
// button tables; and what a battle's start checks and resets.
#include <cstdio>
#include <memory>
#include <string>

#include "battle/AttackSequence.h"
#include "battle/BattleDamage.h"
#include "battle/BattleScene.h"
#include "battle/FighterAnimationCatalogue.h"
#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/TitleScene.h"
#include "platform/Host.h"

namespace {

// The arenas: term 1 fights in one of two, the later terms in one of the other eight.
constexpr const char* kFirstTermArenas[2] = {"Data\\02-001\\F03-01.Zn", "Data\\02-001\\F07-01.Zn"};
constexpr const char* kLaterTermArenas[8] = {
    "Data\\02-001\\F01-01.Zn", "Data\\02-001\\F02-01.Zn", "Data\\02-001\\F04-01.Zn",
    "Data\\02-001\\F05-01.Zn", "Data\\02-001\\F06-01.Zn", "Data\\02-001\\F08-01.Zn",
    "Data\\02-001\\F09-01.Zn", "Data\\02-001\\F10-01.Zn",
};

// Slots 1-8 and 11-17 come from the files of their own number.
constexpr int kFixedPictureSlots[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17};

// The sounds loaded with the battle; entries 1, 2 and 5 are made empty and loaded by the actions.
struct BattleSoundFile {
  int entry;
  const char* path;
};
constexpr BattleSoundFile kLoadedSounds[] = {
    {BattleSound::kHover, "Data\\Wav-G\\08.Wav"},
    {BattleSound::kClick, "Data\\Wav-G\\02.Wav"},
    {BattleSound::kArrowClick, "Data\\Wav-G\\03.Wav"},
    {BattleSound::kUnplayed, "Data\\Wav-G\\38.Wav"},
};

// The button tables: position, size and the normal, hover and pressed frames.
struct ButtonLayout {
  int x, y, width, height, normal, hover, pressed;
};
constexpr ButtonLayout kLeftCommandLayout[kBattleCommandButtons] = {
    {291, 0, 49, 70, 1, 2, 3},    // pass
    {345, 0, 49, 70, 4, 5, 6},    // item list
    {399, 0, 49, 70, 7, 8, 9},    // special-move list
    {453, 0, 49, 70, 10, 11, 12}, // basic attack
};
constexpr ButtonLayout kRightCommandLayout[kBattleCommandButtons] = {
    {138, 406, 49, 70, 1, 2, 3},
    {192, 406, 49, 70, 4, 5, 6},
    {246, 406, 49, 70, 7, 8, 9},
    {301, 406, 49, 70, 10, 11, 12},
};
// Both sides' lists lie in one place: six rows, then the arrows forward and back.
constexpr ButtonLayout kListLayout[kBattleListButtons] = {
    {257, 130, 129, 23, 1, 2, 3},    {257, 159, 129, 23, 4, 5, 6},
    {257, 190, 129, 23, 7, 8, 9},    {257, 219, 129, 23, 10, 11, 12},
    {257, 248, 129, 23, 13, 14, 15}, {257, 277, 129, 23, 16, 17, 18},
    {336, 308, 23, 13, 1, 2, 3},     {362, 308, 23, 13, 4, 5, 6},
};

template <int N>
void layOut(UiButton (&buttons)[N], const ButtonLayout (&layout)[N]) {
  for (int i = 0; i < N; ++i) {
    UiButton b;
    b.x = layout[i].x;
    b.y = layout[i].y;
    b.width = layout[i].width;
    b.height = layout[i].height;
    b.normalFrame = layout[i].normal;
    b.hoverFrame = layout[i].hover;
    b.pressedFrame = layout[i].pressed;
    buttons[i] = b;
  }
}

void debugLine(const std::string& line) {
  if (platform::hasHost()) platform::host().debugLog(line);
}

bool validKind(int kind) { return kind >= WeaponKind::kSword && kind <= WeaponKind::kNinjutsu; }

// The kind a fighter fights with when the board handed an impossible one: a player's own
// style, every other character's school.
int repairedKind(int fighter) {
  if (fighter <= CharacterId::kLastPlayer && validKind(ManData[fighter].weaponKind)) {
    return ManData[fighter].weaponKind;
  }
  return FighterAnimationCatalogue::schoolKind(fighter);
}

}  // namespace

void BattleScene::createSurfaces() {
  preparePageAndFrame();
  surfacesReady = 1;
  leaving = 0;
}

void BattleScene::releaseSurfaces() {
  releasePageAndFrame();
  redrawPage = 1;
  surfacesReady = 0;
}

bool BattleScene::checkEntry() {
  if (leftFighter < 1 || leftFighter > FighterAnimationCatalogue::kLastLeftFighter ||
      rightFighter < 1 || rightFighter > FighterAnimationCatalogue::kLastRightFighter) {
    debugLine("battle: no such fighters (left " + std::to_string(leftFighter) + ", right " +
              std::to_string(rightFighter) + "); back to the board");
    return false;
  }
  auto repair = [](int& kind, int fighter, const char* side) {
    if (validKind(kind)) return;
    const int repaired = repairedKind(fighter);
    debugLine(std::string("battle: ") + side + " weapon kind " + std::to_string(kind) +
              " becomes " + std::to_string(repaired));
    kind = repaired;
  };
  repair(leftWeaponKind, leftFighter, "left");
  repair(rightWeaponKind, rightFighter, "right");
  if (g_roundLimit < 1) {
    debugLine("battle: round limit " + std::to_string(g_roundLimit) + " counts as " +
              std::to_string(kMeetingRoundLimit));
    g_roundLimit = kMeetingRoundLimit;
  }
  return true;
}

void BattleScene::resetForNewBattle() {
  decided = 0;
  leftStanceFrame = 1;
  rightStanceFrame = 1;
  computerChose = 0;
  resetTurns();
  buttonFeedback.reset();
  for (AttackSequenceState& s : sequences) s = AttackSequenceState{};
  result = ResultDisplayState{};
  leftItemDisplayStarted = rightItemDisplayStarted = 0;
  leftKnockedOut = rightKnockedOut = 0;
  clicked = 0;
  skipZoom = 0;
  redrawPage = 1;
  timers.resetAll();
  // Other scenes may have left the shared timers running: every wait counts from its own start.
  for (int t = kStanceTimer; t <= kEndWaitTimer; ++t) g_timers.reset(t);
}

void BattleScene::loadAssets() {
  resetForNewBattle();
  // The arena.
  const char* arena = g_titleScene.term == 1 ? kFirstTermArenas[randomBelow(2)]
                                             : kLaterTermArenas[randomBelow(8)];
  sprites.loadRequired(BattleSlot::kBackground, arena);
  for (int slot : kFixedPictureSlots) {
    char path[32];
    std::snprintf(path, sizeof path, "Data\\02-001\\%03d.Zn", slot);
    sprites.load(slot, path);
  }
  // The fighters: portraits, and the stance in both of each side's slots, so that every
  // fighter slot holds a file from the start.
  const std::string leftStance =
      FighterAnimationCatalogue::leftBodyFile(leftFighter, FighterAction::kStance, 1);
  const std::string rightStance =
      FighterAnimationCatalogue::rightBodyFile(rightFighter, FighterAction::kStance, 1);
  sprites.load(BattleSlot::kLeftPortrait,
               FighterAnimationCatalogue::leftPortraitFile(leftFighter).c_str());
  sprites.load(BattleSlot::kLeftBody, leftStance.c_str());
  sprites.load(BattleSlot::kLeftEffect, leftStance.c_str());
  sprites.load(BattleSlot::kRightPortrait,
               FighterAnimationCatalogue::rightPortraitFile(rightFighter).c_str());
  sprites.load(BattleSlot::kRightBody, rightStance.c_str());
  sprites.load(BattleSlot::kRightEffect, rightStance.c_str());
  rightBodyFrames = SpriteSet::frameCount(sprites.image(BattleSlot::kRightBody));
  rightEffectFrames = SpriteSet::frameCount(sprites.image(BattleSlot::kRightEffect));
  leftBodyFrames = SpriteSet::frameCount(sprites.image(BattleSlot::kLeftBody));
  leftEffectFrames = SpriteSet::frameCount(sprites.image(BattleSlot::kLeftEffect));
  layoutLeftCommands();
  layoutLeftList();
  layoutRightCommands();
  layoutRightList();
  assetsLoaded = 1;
  if (g_titleScene.soundOn == 1) {
    for (int entry = 0; entry <= BattleSound::kLast; ++entry) {
      g_soundSlots[entry] = std::make_unique<SoundBuffer>();
    }
    for (const BattleSoundFile& s : kLoadedSounds) {
      g_soundSlots[s.entry]->load(&g_soundDevice, s.path, 1);
    }
  }
  if (g_titleScene.musicOn == 1) {
    if (musicChosen == 0) {
      musicChoice = randomBelow(3) + 1;
      musicChosen = 1;
    }
    BattleMusicTrack& tune = musicTracks[musicChoice - 1];
    g_cdAudio.startSceneTrack(1, tune.cdTrack, tune.startTick);
  }
  // The bars grow from 0 to the fighters' values, right side first.
  CharacterRecord& right = ManData[rightFighter];
  rightHpBarPending = barPercent(right.hp, right.maxHp);
  rightAngerBarPending = barPercent(right.anger, right.maxAnger);
  CharacterRecord& left = ManData[leftFighter];
  leftHpBarPending = barPercent(left.hp, left.maxHp);
  leftAngerBarPending = barPercent(left.anger, left.maxAnger);
  roundCount = 0;
  leftDamageTaken = 0;
  rightDamageTaken = 0;
}

void BattleScene::freeAssets() {
  for (int slot = 0; slot < BattleSlot::kCount; ++slot) sprites.unload(slot);
  redrawPage = 1;
  assetsLoaded = 0;
  // Whatever the sound switch says now: what the battle made, it deletes.
  deleteSounds(0, BattleSound::kLast);
}

void BattleScene::release() { releaseScene(*this); }

void BattleScene::layoutLeftCommands() { layOut(leftCommandButtons, kLeftCommandLayout); }
void BattleScene::layoutLeftList() { layOut(leftListButtons, kListLayout); }
void BattleScene::layoutRightCommands() { layOut(rightCommandButtons, kRightCommandLayout); }
void BattleScene::layoutRightList() { layOut(rightListButtons, kListLayout); }
