#include "game/RandomEventScene.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/RandomEventTexts.h"
#include "engine/Display.h"
#include "engine/LineDrawer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "game/BoardNotice.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/ItemTable.h"

RandomEventScene g_randomEventScene;

const RandomEventKind kRandomEventKinds[kLastRandomEvent + 1] = {
    {1, true},                                                           // not an event
    {3, false}, {1, true},  {3, false}, {1, true},  {1, true},  {4, true},   // 1-6
    {3, false}, {4, true},  {4, true},  {4, false}, {3, false}, {2, false},  // 7-12
    {2, false}, {2, false}, {4, true},  {2, false}, {3, false}, {3, false},  // 13-18
    {3, false}, {2, false}, {3, true},  {3, true},  {3, false}, {1, true},   // 19-24
    {1, false}, {1, true},  {1, false}, {4, true},  {3, false}, {3, true},   // 25-30
    {4, true},  {4, true},  {4, true},  {2, false}, {2, true},  {3, false},  // 31-36
    {2, false}, {2, false}, {2, true},  {3, false}, {4, true},  {1, true},   // 37-42
    {3, false}, {4, true},  {4, true},  {1, true},                           // 43-46
};

namespace {

constexpr const char* kEventPicturePath = "Data\\10-001\\003.Zy";
constexpr const char* kGoodNewsSound = "Data\\Wav-G\\36.Wav";
constexpr const char* kBadNewsSound = "Data\\Wav-G\\34.Wav";

// Where the notice is drawn.
constexpr int kPictureX = 56;
constexpr int kPictureY = 50;
constexpr int kPictureRight = 376;
constexpr int kPictureBottom = 290;

constexpr int kAbilityMax = 99;
// A random item is one of the 21 items and cards.
constexpr int kRandomItemCount = ItemId::kPill - ItemId::kRemoteDice + 1;
// Item events give one only while the mover owns fewer than this.
constexpr int kItemEventCeiling = 200;

// The slots of the turn order the events that touch everyone walk through.
int lastTurnSlot() { return std::clamp<int>(g_lastTurnSlot, 0, kTurnSlotCount - 1); }
CharacterRecord* recordInSlot(int slot) {
  const int id = g_turnOrder[slot];
  return id > 0 && id < CharacterId::kCount ? &ManData[id] : nullptr;
}

// Turns to stay put: no automatic throws and no extra moves either.
void stay(CharacterRecord& m, int turns) {
  m.I_23 = static_cast<uint8_t>(turns);
  m.I_25 = 0;
  m.I_26 = 0;
}

// Money taken away, never below 0.
void loseMoney(CharacterRecord& c, int32_t amount) {
  c.money = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(c.money) - amount));
}

void raiseAbility(uint8_t& ability) {
  if (ability < kAbilityMax) ability += 1;
}
void lowerAbility(uint8_t& ability) {
  if (ability > 0) ability -= 1;
}

// Life over `cut`: cut is taken and the larger branch reported; else life over `floor` drops to
// floor; else nothing.
int cutLife(CharacterRecord& m, int cut, int floor) {
  if (m.hp > cut) {
    m.hp -= cut;
    return 1;
  }
  if (m.hp > floor) m.hp = floor;
  return 0;
}

void raiseAnger(CharacterRecord& m, int amount) {
  if (m.anger < int64_t{m.maxAnger} - amount) {
    m.anger += amount;
  } else {
    m.anger = m.maxAnger;
  }
}

void loseEquipment(CharacterRecord& m) {
  m.armourDefence = 0;
  m.armourId = 0;
  m.weaponId = 0;
  m.swordBonus = 0;
  m.fistBonus = 0;
  m.ninjutsuBonus = 0;
  m.hiddenWeaponBonus = 0;
}

int drawRandomItem() { return ItemId::kRemoteDice + randomBelow(kRandomItemCount); }

void gainRandomItem(CharacterRecord& m) {
  const int item = drawRandomItem();
  if (m.itemCount[item].count < kItemEventCeiling) changeItemCount(m, item, 1);
}

BoardScene& board() { return g_boardScene; }

}  // namespace

int applyRandomEvent(int eventNumber) {
  CharacterRecord& m = mover();
  const int moverSlots = lastTurnSlot() + 1;
  switch (eventNumber) {
    case 1:
      if (m.hp > 100) {
        m.hp = 100;
        return 1;
      }
      return 0;
    case 3: lowerAbility(m.intelligence); break;
    case 4: raiseAbility(m.attack); break;
    case 5: raiseAbility(m.strength); break;
    case 6:
      // A birthday: everyone in the turn order gives the mover 1000, the mover too.
      for (int slot = 0; slot < moverSlots; ++slot) {
        if (CharacterRecord* c = recordInSlot(slot)) loseMoney(*c, 1000);
      }
      gainMoney(m, moverSlots * 1000);
      break;
    case 7:
    case 10: stay(m, 5); break;
    case 8:
    case 33: m.I_24 = 5; break;
    case 9: m.hp = m.maxHp; break;
    case 11:
    case 18: return cutLife(m, 100, 10);
    case 12:
    case 43: m.I_25 = 3; break;
    case 13: loseMoney(m, 5000); break;
    case 14: {
      const int item = drawRandomItem();
      changeItemCount(m, item, -1);
      break;
    }
    case 15:
      // Money thrown as darts: everyone gains 1000, the mover pays for all of it.
      for (int slot = 0; slot < moverSlots; ++slot) {
        if (CharacterRecord* c = recordInSlot(slot)) gainMoney(*c, 1000);
      }
      if (m.money > moverSlots * 1000) {
        m.money -= moverSlots * 1000;
      } else {
        m.money = 0;
      }
      break;
    case 16:
    case 39: raiseAnger(m, 50); break;
    case 17:
    case 25:
    case 40: stay(m, 3); break;
    case 19:
    case 34: loseEquipment(m); break;
    case 20: m.anger = m.anger > 30 ? m.anger - 30 : 0; break;
    case 21:
      // Poison for everyone else in the turn order.
      for (int slot = 0; slot < moverSlots; ++slot) {
        if (slot == g_turnSlot) continue;
        if (CharacterRecord* c = recordInSlot(slot)) cutLife(*c, 200, 20);
      }
      break;
    case 22: m.attack = m.attack < kAbilityMax - 1 ? m.attack + 2 : kAbilityMax; break;
    case 23:
      lowerAbility(m.attack);
      lowerAbility(m.intelligence);
      lowerAbility(m.strength);
      lowerAbility(m.speed);
      break;
    case 24:
    case 44:
    case 46: gainRandomItem(m); break;
    case 26: gainExperience(m, 500); break;
    case 27: return cutLife(m, 200, 20);
    case 28: gainMoney(m, 3000); break;
    case 29: m.I_26 = 3; break;
    case 30:
      if (m.intelligence < kAbilityMax - 1) m.intelligence += 2;
      break;
    case 31:
      raiseAbility(m.attack);
      raiseAbility(m.intelligence);
      raiseAbility(m.strength);
      raiseAbility(m.speed);
      break;
    case 32: raiseAbility(m.speed); break;
    case 35: gainExperience(m, 200); break;
    case 36: loseMoney(m, 2000); break;
    case 37: loseMoney(m, 3000); break;
    case 38: lowerAbility(m.attack); break;
    case 41: gainMoney(m, 5000); break;
    case 42: raiseAbility(m.intelligence); break;
    case 45: m.I_26 = 1; break;
    default: break;  // 2 changes nothing, and neither does a number that is no event
  }
  return 0;
}

void RandomEventScene::update(int forCharacter, int event, int returnId) {
  returnSceneId = returnId;
  // A number that is no event (the developer keys can raise the notice with 0), or a character
  // without a portrait: nothing to show, and nothing happens.
  if (event < kFirstRandomEvent || event > kLastRandomEvent || forCharacter < 1 ||
      forCharacter > CharacterId::kLastOnBoard) {
    close();
    return;
  }
  character = forCharacter;
  eventNumber = event;
  runSceneFrame(*this);
}

// The notice draws straight onto the snapshot, which holds the board's last frame.
void RandomEventScene::createSurfaces() {
  surfacesReady = 1;
  leaving = 0;
}

void RandomEventScene::releaseSurfaces() { surfacesReady = 0; }

void RandomEventScene::loadAssets() {
  side = randomBelow(2) + 1;
  sprites.load(kEventPictureSlot, kEventPicturePath);
  sprites.load(kNoticePortraitSlot[side], noticePortraitPath(character).c_str());
  sprites.load(kNoticeTextBoxSlot[side], kNoticeTextBoxPath[side]);
  if (settings::soundOn() == 1) {
    createSound(kEventGoodSound, kGoodNewsSound);
    createSound(kEventBadSound, kBadNewsSound);
  }
  // Each notice starts afresh: its second is measured from now, whatever another scene left in
  // the timer, and its effect is still to come.
  g_timers.reset(kEventNoticeTimer);
  timers.resetAll();
  effectApplied = 0;
  lifeCut = 0;
  assetsLoaded = 1;
}

void RandomEventScene::freeAssets() {
  sprites.unloadAll();
  deleteSound(kEventGoodSound);
  deleteSound(kEventBadSound);
  assetsLoaded = 0;
}

void RandomEventScene::release() { releaseScene(*this); }

void RandomEventScene::draw() {
  showEvent();
  g_display.blitToBackBuffer(kSurfaceSnapshot);
}

void RandomEventScene::showEvent() {
  g_timers.tick(kEventNoticeTimer);
  if (g_timers.elapsed(kEventNoticeTimer, kEventNoticeMs)) {
    leaving = 1;
    g_timers.reset(kEventNoticeTimer);
    timers.reset(1);
  }
  const RandomEventKind& kind = kRandomEventKinds[eventNumber];
  const RandomEventText& text = kRandomEventTexts[eventNumber];
  pose = kind.pose;
  // The first frame makes the event happen; its status line tells what it did.
  if (effectApplied == 0) {
    effectApplied = 1;
    playSound(kind.good ? kEventGoodSound : kEventBadSound, settings::soundOn());
    lifeCut = applyRandomEvent(eventNumber);
  }

  g_display.lockSurface(kSurfaceSnapshot);
  if (g_lockedPixels != nullptr) {
    SpriteSet::drawRle(eventNumber, kPictureX, kPictureY, kSpriteKeyed,
                       sprites.image(kEventPictureSlot), g_lockedPixels);
  }
  g_display.unlockSurface(kSurfaceSnapshot);

  // Description and status lines are indented by two spaces, a description's second line by
  // eight.
  const GameText& status = lifeCut == 1 ? text.statusAfterCut : text.status;
  const std::string description = "  " + text.description.big5String();
  const std::string continuation =
      text.continuation.empty() ? "" : "        " + text.continuation.big5String();
  const std::string statusLine = status.empty() ? "" : "  " + status.big5String();
  BoardNotice notice;
  notice.layout = NoticeLayout::kEventCard;
  notice.side = side;
  notice.portraitFrame = pose;
  notice.rows[0] = text.title.big5();
  notice.rows[1] = description.c_str();
  if (continuation.empty()) {
    notice.rows[2] = statusLine.c_str();
  } else {
    notice.rows[2] = continuation.c_str();
    notice.rows[3] = statusLine.c_str();
  }
  drawBoardNotice(notice, sprites, kSurfaceSnapshot);
  g_lineDrawer.drawRect(kPictureX, kPictureY, kPictureRight, kPictureBottom, 10, 10, 10,
                        kSurfaceSnapshot);
}

void RandomEventScene::updateLeaving() {
  g_display.blitToBackBuffer(kSurfaceSnapshot);
  if (leaveDelayOver(timers, kLeaveDelayLong)) close();
}

void RandomEventScene::close() {
  board().randomEventOpen = 0;
  // The plain-square landing that raised the notice is over (one raised by the developer keys
  // belongs to no landing).
  if (g_plainSquarePhase == kPhaseRunning) g_plainSquarePhase = kPhaseDone;
  effectApplied = 0;
  g_sceneManager.currentSceneId = returnSceneId;
  release();
  character = 0;
  eventNumber = 0;
  lifeCut = 0;
  timers.resetAll();
}

// The board hosts the random events inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedRandomEvent, hostedEntry<g_randomEventScene>());
}  // namespace
