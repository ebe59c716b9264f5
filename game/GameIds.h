// The numbers the game state speaks in: characters, fighting styles, facings, places and cards.
// Each set lives in its own namespace so that its names read as CharacterId::kStoryHero and do
// not collide with the scene numbers (the shop and the training games are both scenes and
// places); the values are plain ints because the records store them as raw numbers.
#pragma once

// Index into ManData. 1-4 are the players, 5-20 the students and teachers, 21 and 22 exist only
// as data and battle art.
namespace CharacterId {
enum : int {
  kBlank = 0,
  kFirstPlayer = 1,
  kStoryHero = 3,  // the only human in story mode and the exam fighter
  kLastPlayer = 4,
  kExaminerTerm1 = 11,  // the fist teacher
  kExaminerTerm3 = 15,  // the principal
  kExaminerTerm2 = 17,  // the ninjutsu teacher
  kLastOnBoard = 20,
  kRonin = 21,
  kBandits = 22,
};
constexpr int kCount = 23;
}  // namespace CharacterId

// CharacterRecord::weaponKind, a character's fighting style. Sword and fist fight in melee,
// hidden weapons and ninjutsu at range.
namespace WeaponKind {
enum : int {
  kSword = 1,
  kFist = 2,
  kHiddenWeapon = 3,
  kNinjutsu = 4,
};
constexpr int kCount = 4;
}  // namespace WeaponKind

// CharacterRecord::S_02, the direction a character faces on the board, named by the tile
// coordinate a step changes (on screen: down-left, down-right, up-right, up-left).
namespace Facing {
enum : int {
  kTileYPlus = 0,
  kTileXPlus = 1,
  kTileYMinus = 2,
  kTileXMinus = 3,
};
constexpr int kCount = 4;
// The tile step of each facing.
constexpr int kStepX[kCount] = {0, 1, 0, -1};
constexpr int kStepY[kCount] = {1, 0, -1, 0};
}  // namespace Facing

// BoardSquare::place and BoardScene's In_Stage_Flag.
namespace PlaceKind {
enum : int {
  kNone = 0,
  kDarkCave = 1,
  kRobbers = 2,
  kTemple = 3,
  kInn = 4,
  kRestaurant = 5,
  kCurioShop = 6,
  kLordCastle = 7,
  kAcademy = 8,
  kNinjutsuClass = 9,
  kFistClass = 10,
  kRoninHouse = 11,
  kHiddenWeaponClass = 12,
  kSwordClass = 13,
  kShop = 14,
  kWhackGame = 15,
  kQuizGame = 16,
  kRhythmGame = 17,
  kMazeGame = 18,
};
constexpr int kLast = 18;
}  // namespace PlaceKind

// BoardSquare::card, MS_Play_08 and g_itemEffectRequest: a card lying on the board. The card
// items 44-50 place them (CardKind = item id - 43).
namespace CardKind {
enum : int {
  kNone = 0,
  kRoadblock = 1,
  kEarthDragon = 2,
  kBomb = 3,
  kThunderGod = 4,
  kWarGod = 5,
  kWealthGod = 6,
  kMisfortuneGod = 7,
};
constexpr int kLast = 7;
}  // namespace CardKind
