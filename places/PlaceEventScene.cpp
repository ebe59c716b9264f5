#include "places/PlaceEventScene.h"

#include <algorithm>

#include "data/PlaceTexts.h"
#include "engine/Display.h"
#include "engine/FontRenderer.h"
#include "engine/KeyInput.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundSlots.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/HostedScreens.h"
#include "game/ItemTable.h"

PlaceEventScene g_placeEventScene;
int g_placeOutcome = 0;
int g_placeOutcomeApplied = 0;
int g_placeRandomItem = 0;

namespace {

// What each place is: an offer for a price (Yes and No) or a notice (OK), and whether its
// arrival is good news, by outcome (places with one outcome use entry 0).
struct PlaceRule {
  bool offer;
  int price;  // an offer is paid only with more money than this
  bool good[kPlaceOutcomeMax];
};
constexpr PlaceRule kPlaceRules[kPlaceEventKinds + 1] = {
    {false, 0, {true}},
    {false, 0, {false, true}},               // 1 the dark cave: 1 lose, 2 find
    {false, 0, {false}},                     // 2 the robbers
    {false, 0, {true, true, false}},         // 3 the temple
    {true, 1000, {true}},                    // 4 the inn
    {true, 500, {true}},                     // 5 the restaurant
    {true, 1000, {true}},                    // 6 the curio shop
    {false, 0, {true, true, false, false}},  // 7 the lord's castle
    {false, 0, {true}},                      // 8 the academy
    {true, kLessonPrice, {true}},            // 9 the ninjutsu class
    {true, kLessonPrice, {true}},            // 10 the fist class
    {false, 0, {false}},                     // 11 the ronin house
    {true, kLessonPrice, {true}},            // 12 the hidden-weapon class
    {true, kLessonPrice, {true}},            // 13 the sword class
};

// The money the robbers and the ronin take, the academy gives, and the castle's outcomes.
constexpr int kRobbery = 2000;
constexpr int kScholarship = 3000;
constexpr int kCastleMoney[kPlaceOutcomeMax] = {1000, 3000, -4000, -5000};
constexpr int kCaveOutcomes = 2;
constexpr int kTempleOutcomes = 3;
constexpr int kCastleOutcomes = 4;
// The cave draws one of the 21 items and cards, the curio shop one of the 42 pieces of
// equipment.
constexpr int kCaveItemCount = ItemId::kPill - ItemId::kRemoteDice + 1;
constexpr int kCurioItemCount = ItemId::kLastArmour;
constexpr int kAbilityMax = 99;

// The places drawn with a picture of their own; the others show the board behind the panels.
bool hasPicture(int place) {
  switch (place) {
    case PlaceKind::kInn:
    case PlaceKind::kRestaurant:
    case PlaceKind::kCurioShop:
    case PlaceKind::kLordCastle:
    case PlaceKind::kNinjutsuClass:
    case PlaceKind::kFistClass:
    case PlaceKind::kHiddenWeaponClass:
    case PlaceKind::kSwordClass:
      return true;
    default:
      return false;
  }
}

bool validPlace(int place) { return place >= PlaceKind::kDarkCave && place <= PlaceKind::kSwordClass; }

// The pictures, under "Data\04-001".
enum PlaceSprite : int {
  kSpritePlaces = 0,    // 001.Zy, frame = place
  kSpritePanel = 1,     // B-001.Zy at (450,0)
  kSpriteTextBar = 2,   // C-001.Zy at (0,345)
  kSpriteButtons = 3,   // D-001.Zn
  kSpriteFace = 4,      // E-001.Zn at (472,24), frame = visitor
  kSpriteName = 5,      // F-001.Zn at (548,20), frame = visitor
};
struct PlacePicture {
  int slot;
  const char* path;
};
constexpr PlacePicture kPlacePictures[] = {
    {kSpritePlaces, "Data\\04-001\\001.Zy"}, {kSpritePanel, "Data\\04-001\\B-001.Zy"},
    {kSpriteTextBar, "Data\\04-001\\C-001.Zy"}, {kSpriteButtons, "Data\\04-001\\D-001.Zn"},
    {kSpriteFace, "Data\\04-001\\E-001.Zn"}, {kSpriteName, "Data\\04-001\\F-001.Zn"},
};

// The panel: the visitor's values, where and how they are printed.
struct PanelValue {
  int x;
  int y;
  const char* format;
  int (*value)(const CharacterRecord&);
};
constexpr PanelValue kPanelValues[] = {
    {522, 52, "%2d", [](const CharacterRecord& c) { return static_cast<int>(c.level); }},
    {522, 112, "%2d", [](const CharacterRecord& c) { return static_cast<int>(c.attack); }},
    {588, 112, "%2d", [](const CharacterRecord& c) { return static_cast<int>(c.strength); }},
    {522, 147, "%2d", [](const CharacterRecord& c) { return static_cast<int>(c.speed); }},
    {588, 147, "%2d", [](const CharacterRecord& c) { return static_cast<int>(c.intelligence); }},
    {531, 176, "%9d", [](const CharacterRecord& c) { return static_cast<int>(c.money); }},
    {531, 204, "%9d", [](const CharacterRecord& c) { return static_cast<int>(c.totalExperience); }},
    {501, 247, "%5d", [](const CharacterRecord& c) { return static_cast<int>(c.experiencePerLevel); }},
    {563, 247, "%5d", [](const CharacterRecord& c) { return static_cast<int>(c.experience); }},
    {511, 273, "%4d", [](const CharacterRecord& c) { return static_cast<int>(c.maxHp); }},
    {568, 273, "%4d", [](const CharacterRecord& c) { return static_cast<int>(c.hp); }},
    {511, 299, "%4d", [](const CharacterRecord& c) { return static_cast<int>(c.maxAnger); }},
    {568, 299, "%4d", [](const CharacterRecord& c) { return static_cast<int>(c.anger); }},
};

constexpr int kTextX = 80;
constexpr int kTextY = 380;
constexpr int kSecondLineY = 404;

constexpr ButtonPlace kPlaceButtons[2] = {
    {510, 425, 26, 26, 10, 11, 12},  // Yes / OK
    {537, 425, 26, 26, 7, 8, 9},     // No
};

constexpr const char* kGoodSoundPath = "Data\\Wav-G\\36.Wav";
constexpr const char* kBadSoundPath = "Data\\Wav-G\\34.Wav";

// Each ability with its training counter, by Ability.
struct AbilityFields {
  uint8_t CharacterRecord::*ability;
  uint8_t CharacterRecord::*training;
};
constexpr AbilityFields kAbilityFields[4] = {
    {&CharacterRecord::attack, &CharacterRecord::attackTraining},
    {&CharacterRecord::intelligence, &CharacterRecord::intelligenceTraining},
    {&CharacterRecord::strength, &CharacterRecord::strengthTraining},
    {&CharacterRecord::speed, &CharacterRecord::speedTraining},
};

// The two abilities of each class.
struct LessonAbilities {
  int first;
  int second;
};
LessonAbilities lessonOf(int place) {
  switch (place) {
    case PlaceKind::kNinjutsuClass: return {Ability::kIntelligence, Ability::kSpeed};
    case PlaceKind::kFistClass: return {Ability::kStrength, Ability::kAttack};
    case PlaceKind::kHiddenWeaponClass: return {Ability::kSpeed, Ability::kStrength};
    default: return {Ability::kAttack, Ability::kIntelligence};  // the sword class
  }
}

void printWhite(int x, int y, const char* big5Text, int surface) {
  g_font.printLocked(x, y, 255, 255, 255, 1, surface, "%s", big5Text);
}

// The text of an outcome, or the place's only one.
const GameText& pick(const GameText (&texts)[kPlaceOutcomeMax], int index) {
  return index > 0 && index < kPlaceOutcomeMax && !texts[index].empty() ? texts[index] : texts[0];
}

BoardScene& board() { return g_boardScene; }

}  // namespace

bool placeHasOffer(int place) { return validPlace(place) && kPlaceRules[place].offer; }

bool placeArrivalIsGood(int place, int outcome) {
  if (!validPlace(place)) return true;
  const PlaceRule& r = kPlaceRules[place];
  const int i = outcome >= 1 && outcome <= kPlaceOutcomeMax ? outcome - 1 : 0;
  // Places with one outcome have it in entry 0; the rest of their table is unused.
  const bool hasOutcomes = place == PlaceKind::kDarkCave || place == PlaceKind::kTemple ||
                           place == PlaceKind::kLordCastle;
  return r.good[hasOutcomes ? i : 0];
}

void giveLesson(CharacterRecord& c, int firstAbility, int secondAbility) {
  const AbilityFields& a = kAbilityFields[firstAbility & 3];
  const AbilityFields& b = kAbilityFields[secondAbility & 3];
  for (const AbilityFields* f : {&a, &b}) {
    c.*(f->training) = static_cast<uint8_t>(std::min(255, c.*(f->training) + kLessonCounterStep));
  }
  for (const AbilityFields* f : {&a, &b}) {
    if (c.*(f->training) > kLessonCounterStep) {
      c.*(f->training) -= kLessonCounterStep;
      if (c.*(f->ability) < kAbilityMax) c.*(f->ability) += 1;
    }
  }
}

void PlaceEventScene::update(int visitor, int placeKind, int returnId) {
  returnSceneId = returnId;
  // Only places 1-13 have an event (the board sends the others elsewhere), and only characters
  // that stand on the board visit them.
  if (!validPlace(placeKind) || visitor < 1 || visitor > CharacterId::kLastOnBoard) {
    close();
    return;
  }
  character = visitor;
  place = placeKind;
  runSceneFrame(*this);
}

void PlaceEventScene::createSurfaces() {
  g_display.prepareSurface(kSurfacePage);
  g_display.prepareSurface(kSurfaceFrame);
  // The panels go over the board's last frame.
  g_display.blitSurface(kSurfaceSnapshot, kSurfacePage);
  redrawBackground = 1;
  surfacesReady = 1;
}

void PlaceEventScene::releaseSurfaces() {
  g_display.releaseSurface(kSurfacePage);
  g_display.releaseSurface(kSurfaceFrame);
  redrawBackground = 1;
  surfacesReady = 0;
}

void PlaceEventScene::loadAssets() {
  for (const PlacePicture& p : kPlacePictures) {
    // The place's picture is the event itself.
    p.slot == kSpritePlaces ? sprites.loadRequired(p.slot, p.path) : sprites.load(p.slot, p.path);
  }
  layoutButtons();
  if (settings::soundOn() == 1) {
    createSound(kPlaceGoodSound, kGoodSoundPath);
    createSound(kPlaceBadSound, kBadSoundPath);
  }
  timers.resetAll();
  phase = kPlaceArrival;
  arrivalDone = 0;
  arrivalSoundPlayed = 0;
  computerPressed = 0;
  g_placeOutcomeApplied = 0;
  assetsLoaded = 1;
}

void PlaceEventScene::freeAssets() {
  sprites.unloadAll();
  deleteSound(kPlaceGoodSound);
  deleteSound(kPlaceBadSound);
  redrawBackground = 1;
  assetsLoaded = 0;
}

void PlaceEventScene::release() { releaseScene(*this); }

void PlaceEventScene::layoutButtons() {
  for (UiButton& b : buttons) b = UiButton{};
  layOutButtons(buttons, kPlaceButtons, 2);
  feedback.pressing = nullptr;
  feedback.clickPlayed = 0;
}

void PlaceEventScene::handleInput() { g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton); }

void PlaceEventScene::draw() {
  if (redrawBackground) {
    g_display.lockSurface(kSurfacePage);
    if (g_lockedPixels != nullptr) {
      if (hasPicture(place)) {
        SpriteSet::drawRle(place, 0, 0, kSpriteKeyed, sprites.image(kSpritePlaces), g_lockedPixels);
      }
      SpriteSet::drawRle(1, 450, 0, kSpriteKeyed, sprites.image(kSpritePanel), g_lockedPixels);
      SpriteSet::drawRle(1, 0, 345, kSpriteKeyed, sprites.image(kSpriteTextBar), g_lockedPixels);
      SpriteSet::draw(character, 472, 24, kSpriteKeyed, sprites.image(kSpriteFace), g_lockedPixels);
      SpriteSet::draw(character, 548, 20, kSpriteKeyed, sprites.image(kSpriteName), g_lockedPixels);
    }
    g_display.unlockSurface(kSurfacePage);
    redrawBackground = 0;
  }
  g_display.blitSurface(kSurfacePage, kSurfaceFrame);
  runPlace(kSurfaceFrame);
  g_display.blitToBackBuffer(kSurfaceFrame);
}

int PlaceEventScene::outcomeIndex() const {
  const bool hasOutcomes = place == PlaceKind::kDarkCave || place == PlaceKind::kTemple ||
                           place == PlaceKind::kLordCastle;
  return hasOutcomes && g_placeOutcome >= 1 && g_placeOutcome <= kPlaceOutcomeMax
             ? g_placeOutcome - 1
             : 0;
}

// The first arrival frame: the cave, the temple and the castle draw their outcome; the cave and
// the castle make their change at once.
void PlaceEventScene::arrive() {
  CharacterRecord& v = ManData[character];
  switch (place) {
    case PlaceKind::kDarkCave:
      g_placeRandomItem = ItemId::kRemoteDice + randomBelow(kCaveItemCount);
      g_placeOutcome = 1 + randomBelow(kCaveOutcomes);
      changeItemCount(v, g_placeRandomItem, g_placeOutcome == 1 ? -1 : 1);
      g_placeOutcomeApplied = 1;
      break;
    case PlaceKind::kTemple:
      g_placeOutcome = 1 + randomBelow(kTempleOutcomes);
      break;
    case PlaceKind::kLordCastle:
      g_placeOutcome = 1 + randomBelow(kCastleOutcomes);
      gainPlaceEventMoney(v, kCastleMoney[g_placeOutcome - 1]);
      g_placeOutcomeApplied = 1;
      break;
    default:
      break;
  }
}

bool PlaceEventScene::accept() {
  CharacterRecord& v = ManData[character];
  const PlaceRule& rule = kPlaceRules[place];
  if (rule.offer && !(v.money > rule.price)) return false;
  switch (place) {
    case PlaceKind::kRobbers:
    case PlaceKind::kRoninHouse:
      gainPlaceEventMoney(v, -kRobbery);
      break;
    case PlaceKind::kAcademy:
      gainPlaceEventMoney(v, kScholarship);
      break;
    case PlaceKind::kInn:
      gainPlaceEventMoney(v, -rule.price);
      v.hp = v.maxHp;
      v.anger = v.maxAnger;
      break;
    case PlaceKind::kRestaurant:
      gainPlaceEventMoney(v, -rule.price);
      v.hp = v.maxHp;
      break;
    case PlaceKind::kCurioShop:
      gainPlaceEventMoney(v, -rule.price);
      // Which piece it was, the shop does not say.
      g_placeRandomItem = ItemId::kFirstWeapon + randomBelow(kCurioItemCount);
      changeItemCount(v, g_placeRandomItem, 1);
      break;
    case PlaceKind::kNinjutsuClass:
    case PlaceKind::kFistClass:
    case PlaceKind::kHiddenWeaponClass:
    case PlaceKind::kSwordClass: {
      gainPlaceEventMoney(v, -rule.price);
      const LessonAbilities lesson = lessonOf(place);
      giveLesson(v, lesson.first, lesson.second);
      break;
    }
    default:
      break;  // the temple changes nothing; the cave and the castle changed on arrival
  }
  return true;
}

void PlaceEventScene::runPlace(int surface) {
  const CharacterRecord& v = ManData[character];
  const PlaceEventText& text = kPlaceEventTexts[place];

  g_display.lockSurface(surface);
  for (const PanelValue& p : kPanelValues) {
    g_font.printLocked(p.x, p.y, 255, 255, 255, 1, surface, p.format, p.value(v));
  }
  g_display.unlockSurface(surface);

  if (phase == kPlaceArrival) {
    if (arrivalDone == 0) {
      arrivalDone = 1;
      arrive();
    }
    // A computer visitor takes what is offered, after a moment to read it.
    if (v.S_00 == 0 && computerPressed == 0) {
      timers.tick(kPlaceComputerTimer);
      const bool free = feedback.pressing == nullptr ||
                        feedback.pressing->pressState == ButtonPressState::kIdle;
      if (timers.elapsed(kPlaceComputerTimer, kPlaceComputerWaitMs) && free) {
        buttons[kPlaceYesButton].pressState = ButtonPressState::kPressed;
        feedback.pressing = &buttons[kPlaceYesButton];
        computerPressed = 1;
      }
    }
    ButtonRun run;
    run.image = sprites.image(kSpriteButtons);
    run.surface = surface;
    run.soundOn = settings::soundOn();
    run.clickSound = kSoundClick;
    run.timers = &timers;
    run.timer = 1;
    const int acting = runButtons(buttons, placeHasOffer(place) ? 2 : 1, feedback, run);
    if (arrivalSoundPlayed == 0) {
      arrivalSoundPlayed = 1;
      playSound(placeArrivalIsGood(place, g_placeOutcome) ? kPlaceGoodSound : kPlaceBadSound,
                settings::soundOn());
    }
    g_display.lockSurface(surface);
    printWhite(kTextX, kTextY, pick(text.arrival, outcomeIndex()).big5(), surface);
    const GameText& second = pick(text.secondLine, outcomeIndex());
    if (!second.empty()) printWhite(kTextX, kSecondLineY, second.big5(), surface);
    g_display.unlockSurface(surface);
    if (acting == kPlaceYesButton) phase = kPlaceAccepted;
    if (acting == kPlaceNoButton) phase = kPlaceDeclined;
    if (acting >= 0) computerPressed = 0;
    return;
  }

  if (phase == kPlaceAccepted && g_placeOutcomeApplied == 0) {
    if (accept()) {
      g_placeOutcomeApplied = 1;
    } else {
      phase = kPlaceDeclined;
    }
  }
  g_display.lockSurface(surface);
  printWhite(kTextX, kTextY,
             phase == kPlaceAccepted ? pick(text.accepted, outcomeIndex()).big5()
                                     : kPlaceDeclinedText.big5(),
             surface);
  g_display.unlockSurface(surface);
  timers.tick(kPlaceResultTimer);
  if (timers.elapsed(kPlaceResultTimer, kPlaceResultMs)) {
    leaving = 1;
    phase = kPlaceArrival;
    g_placeOutcomeApplied = 0;
    timers.resetAll();
  }
}

void PlaceEventScene::updateLeaving() {
  if (!leaveDelayOver(timers, kLeaveDelayPlaceEvent)) {
    g_display.blitToBackBuffer(kSurfaceFrame);
    return;
  }
  g_display.blitToBackBuffer(kSurfaceSnapshot);
  close();
}

void PlaceEventScene::close() {
  board().placeEventOpen = 0;
  // The place landing that raised the event is over (one raised by the developer keys belongs
  // to no landing).
  if (g_placePhase == kPhaseRunning) g_placePhase = kPhaseDone;
  arrivalSoundPlayed = 0;
  arrivalDone = 0;
  computerPressed = 0;
  phase = kPlaceArrival;
  g_placeOutcomeApplied = 0;
  g_sceneManager.currentSceneId = returnSceneId;
  release();
  character = 0;
  place = 0;
  timers.resetAll();
}

// The board hosts the place events inside its frame (game/HostedScreens.h).
namespace {
const bool kHosted = registerHostedScreen(kHostedPlaceEvent, hostedEntry<g_placeEventScene>());
}  // namespace
