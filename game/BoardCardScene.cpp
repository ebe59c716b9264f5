#include "game/BoardCardScene.h"

#include <string>

#include "data/BoardCardTexts.h"
#include "engine/App.h"
#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "game/BoardNotice.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"

BoardCardScene g_boardCardScene;

const BoardCardKind kBoardCards[CardKind::kLast] = {
    {2, false},  // roadblock
    {3, false},  // earth dragon
    {3, false},  // bomb
    {3, true},   // thunder god
    {1, true},   // war god
    {4, true},   // wealth god
    {3, false},  // misfortune god
};

namespace {

// The notice's clock is global timer 3; the leave step runs on the scene's timer 1.
constexpr int kShowTimer = 3;
constexpr int kLeaveTimer = 1;

constexpr const char* kGoodSoundFile = "Data\\Wav-G\\36.Wav";
constexpr const char* kBadSoundFile = "Data\\Wav-G\\34.Wav";

constexpr int kAbilityMax = 99;
// A hurt never takes life below 5: what is left above it, or 5.
constexpr int kLowestLife = 5;
constexpr int32_t kWealthGodMoney = 1500;
constexpr int32_t kMisfortuneMoney = 1000;

bool cardInRange(int kind) { return kind >= 1 && kind <= CardKind::kLast; }

void hurt(CharacterRecord& c, int amount) {
  if (c.hp > amount) {
    c.hp -= amount;
  } else if (c.hp > kLowestLife) {
    c.hp = kLowestLife;
  }
}

// The ability the war god and the misfortune god change: 1 attack, 2 intelligence, 3 strength,
// 4 speed, drawn at random.
uint8_t& drawnAbility(CharacterRecord& c) {
  switch (randomBelow(4) + 1) {
    case 1:
      return c.attack;
    case 2:
      return c.intelligence;
    case 3:
      return c.strength;
    default:
      return c.speed;
  }
}

}  // namespace

void applyBoardCard(CharacterRecord& c, int cardKind) {
  switch (cardKind) {
    case CardKind::kEarthDragon:
      hurt(c, 20);
      break;
    case CardKind::kBomb:
      hurt(c, 30);
      break;
    case CardKind::kThunderGod:
      g_boardScene.thunderEffectActive = 1;
      hurt(c, 50);
      break;
    case CardKind::kWarGod: {
      uint8_t& ability = drawnAbility(c);
      if (ability < kAbilityMax) ++ability;
      break;
    }
    case CardKind::kWealthGod:
      gainMoney(c, kWealthGodMoney);
      break;
    case CardKind::kMisfortuneGod: {
      uint8_t& ability = drawnAbility(c);
      if (ability > 0) --ability;
      c.money = c.money > kMisfortuneMoney ? c.money - kMisfortuneMoney : 0;
      break;
    }
    default:  // the roadblock has stopped the walk already
      break;
  }
}

void BoardCardScene::update(int who, int kind, int returnId) {
  character = who;
  cardKind = kind;
  returnSceneId = returnId;
  if (!cardInRange(cardKind)) {
    // No such card (a developer key in a fresh game): the notice closes with no effect.
    close();
    return;
  }
  runSceneFrame(*this);
}

// The notice is drawn straight onto the board's snapshot.
void BoardCardScene::createSurfaces() {
  surfacesReady = 1;
  leaving = 0;
}

void BoardCardScene::releaseSurfaces() { surfacesReady = 0; }

void BoardCardScene::loadAssets() {
  side = randomBelow(2) + 1;
  // No portrait for a character that cannot stand on the board; the notice shows without it.
  const std::string portrait = noticePortraitPath(character);
  if (!portrait.empty()) sprites.load(kNoticePortraitSlot[side], portrait.c_str());
  sprites.load(kNoticeTextBoxSlot[side], kNoticeTextBoxPath[side]);
  if (settings::soundOn() == 1) {
    createSound(kCardGoodSound, kGoodSoundFile);
    createSound(kCardBadSound, kBadSoundFile);
  }
  g_timers.reset(kShowTimer);
  assetsLoaded = 1;
}

void BoardCardScene::freeAssets() {
  sprites.unload(kNoticePortraitSlot[side]);
  sprites.unload(kNoticeTextBoxSlot[side]);
  deleteSound(kCardGoodSound);
  deleteSound(kCardBadSound);
  assetsLoaded = 0;
}

void BoardCardScene::release() { releaseScene(*this); }

void BoardCardScene::handleInput() {}

void BoardCardScene::draw() {
  showCard(kSurfaceSnapshot);
  g_display.blitToBackBuffer(kSurfaceSnapshot);
}

void BoardCardScene::showCard(int surface) {
  g_timers.tick(kShowTimer);
  if (g_timers.elapsed(kShowTimer, kCardShowMs)) {
    leaving = 1;
    g_timers.reset(kShowTimer);
    timers.reset(kLeaveTimer);
  }
  const BoardCardKind& card = kBoardCards[cardKind - 1];
  pose = card.pose;
  const BoardCardText& text = kBoardCardTexts[cardKind - 1];
  BoardNotice notice;
  notice.layout = NoticeLayout::kEventCard;
  notice.side = side;
  notice.portraitFrame = pose;
  notice.rows[0] = text.title.big5();
  notice.rows[1] = text.secondLine.big5();
  notice.rows[2] = text.thirdLine.big5();
  drawBoardNotice(notice, sprites, surface);
  if (effectApplied == 0) {
    effectApplied = 1;
    playSound(card.good ? kCardGoodSound : kCardBadSound, settings::soundOn());
    applyBoardCard(mover(), cardKind);
  }
}

void BoardCardScene::updateLeaving() {
  g_display.blitToBackBuffer(kSurfaceSnapshot);
  if (leaveDelayOver(timers, kCardShowMs)) close();
}

void BoardCardScene::close() {
  g_boardScene.boardCardOpen = 0;
  if (g_cardPhase == kPhaseRunning) g_cardPhase = kPhaseDone;
  effectApplied = 0;
  leaving = 0;
  g_sceneManager.currentSceneId = returnSceneId;
  release();
  character = 0;
  cardKind = 0;
  timers.resetAll();
}

// The board hosts the board cards inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedBoardCard, hostedEntry<g_boardCardScene>());
}  // namespace
