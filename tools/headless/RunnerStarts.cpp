#include "tools/headless/RunnerStarts.h"

#include <cstdlib>
#include <sstream>

#include "battle/BattleScene.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "game/BoardMap.h"
#include "game/BoardScene.h"
#include "game/CharacterRecord.h"
#include "game/GameState.h"
#include "game/SaveGameFile.h"
#include "platform/HeadlessHost.h"

namespace runner {

bool parseLong(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && end != nullptr && *end == '\0';
}

namespace {

struct NamedStart {
  const char* name;
  Start start;
  int sceneId;
};

// One table serves both ways: applyStartOption looks up the name, sceneOf the scene. A new start
// needs its row here, or its name is refused and sceneOf falls back to the board.
constexpr NamedStart kStarts[] = {
    {"board", Start::kBoard, kBoard},        {"battle", Start::kBattle, kBattle},
    {"whack", Start::kWhack, kWhackGame},    {"quiz", Start::kQuiz, kQuizGame},
    {"rhythm", Start::kRhythm, kRhythmGame}, {"maze", Start::kMaze, kMazeGame},
    {"shop", Start::kShop, kShop},
};

bool parseNumber(const std::string& s, long lo, long hi, int& out) {
  long n = 0;
  if (!parseLong(s, n) || n < lo || n > hi) return false;
  out = static_cast<int>(n);
  return true;
}

// "1,3" -> players 1 and 3 are human; "none" -> all four are computer-controlled.
bool parseHumans(const std::string& list, StartOptions& o) {
  o.humansGiven = true;
  for (bool& h : o.human) h = false;
  if (list == "none") return true;
  std::stringstream ss(list);
  std::string item;
  int n = 0;
  bool any = false;
  // An empty item is refused, so "1,,3" fails, while "1,1" simply sets player 1 twice. An empty
  // list yields no item at all, which is why any decides the result.
  while (std::getline(ss, item, ',')) {
    if (!parseNumber(item, 1, 4, n)) return false;
    o.human[n] = true;
    any = true;
  }
  return any;
}

bool isPlayer(int character) {
  return character >= CharacterId::kFirstPlayer && character <= CharacterId::kLastPlayer;
}

int sceneOf(Start start) {
  for (const NamedStart& s : kStarts) {
    if (s.start == start) return s.sceneId;
  }
  return kBoard;
}

// The slot of the turn order that holds the character, or the current slot.
void makeMover(int character) {
  for (int slot = 0; slot < kTurnSlotCount; ++slot) {
    if (g_turnOrder[slot] == character) g_turnSlot = slot;
  }
}

// A player's control, as the free page's toggle sets it: S_00 and the toggle each other's
// opposite, so that a save made in the run stores what the game plays.
void setHuman(int player, bool human) {
  ManData[player].S_00 = human ? 1 : 0;
  g_titleScene.computerControlled[player - 1] = human ? 0 : 1;
}

// The new game the title's start buttons begin, in the mode, term and round asked for.
void beginNewGame(const StartOptions& o) {
  resetCharacterRecords();
  resetGameProgress();
  g_titleScene.gameMode = o.mode;
  g_titleScene.term = o.term;
  for (int p = 1; p <= 4; ++p) {
    bool human = o.human[p];
    // Story mode: the hero is the one human, unless the players are named.
    if (o.mode == kStoryMode && !o.humansGiven) human = p == CharacterId::kStoryHero;
    setHuman(p, human);
  }
  // A story game begun in a later term has the first term, and so the opening conversation,
  // behind it: its first meeting has a meeting's conversation.
  if (o.mode == kStoryMode && o.term > 1) g_openingState = 2;
  if (o.round > 0) g_roundCounter = o.round;
  g_sceneManager.currentSceneId = kBoard;
}

// What the board's first frame does for a new game, done before a scene that comes first: the
// term's map read and the characters on their start squares.
std::string placeCharacters() {
  const std::string map = boardMapPath(g_titleScene.term);
  if (!g_boardMap.load(map.c_str())) return "cannot read the board map " + map;
  g_boardScene.placeCharacters();
  g_charactersPlaced = 1;
  return "";
}

// Moves the character onto the first free square of a place kind (its facing stays).
void standOnPlace(int character, int place) {
  // Squares count from 1, and the lowest-numbered match wins. When there is no free square of the
  // kind, the character stays where it is.
  for (int n = 1; n <= kSquareCount; ++n) {
    const BoardSquare& s = g_boardSquares[n];
    if (s.walkable == 0 || s.place != place || s.occupant != 0) continue;
    // The character's old occupancy is cleared first; otherwise it would still block the square it
    // left.
    for (int m = 1; m <= kSquareCount; ++m) {
      if (g_boardSquares[m].occupant == character) g_boardSquares[m].occupant = 0;
    }
    g_boardScene.placeCharacter(character, s.tileX, s.tileY, ManData[character].S_02);
    return;
  }
}

void beginBattle(const StartOptions& o) {
  if (o.exam) {
    // The exam introduction's last page: the board sets the exam up in the same frame.
    g_examAnnounced[o.term - 1] = 1;
    g_examPending = o.term;
    g_boardScene.setUpExam();
    g_boardScene.nextSceneId = 0;
    makeMover(CharacterId::kStoryHero);
  } else {
    // A meeting of a human on the right with the left fighter.
    setHuman(o.right, true);
    if (o.leftControl == kPlayerControl) setHuman(o.left, true);
    makeMover(o.right);
    g_encounterLeft = o.left;
    g_encounterRight = o.right;
    g_battleScene.leftFighter = o.left;
    g_battleScene.rightFighter = o.right;
    g_battleScene.leftControl = o.leftControl == kPlayerControl ? kPlayerControl : kComputerControl;
    g_battleScene.rightControl = kPlayerControl;
    g_battleScene.leftWeaponKind = ManData[o.left].weaponKind;
    g_battleScene.rightWeaponKind = ManData[o.right].weaponKind;
    g_roundLimit = kMeetingRoundLimit;
    MS_Play_Next = 1;
    g_landingKind = kLandingMeeting;
    g_encounterPhase = kPhaseRunning;
  }
}

// Player 1, made human, has landed where the scene starts.
void beginPlaceScene(Start start) {
  const int player = CharacterId::kFirstPlayer;
  setHuman(player, true);
  makeMover(player);
  MS_Play_Next = 1;
  if (start == Start::kShop) {
    standOnPlace(player, PlaceKind::kShop);
    g_landingKind = kLandingPlace;
    g_boardScene.In_Stage_Flag = PlaceKind::kShop;
    g_placePhase = kPhaseRunning;
  } else {
    g_landingKind = kLandingPlainSquare;
    g_plainSquarePhase = kPhaseRunning;
  }
}

std::string loadSlot(const StartOptions& o) {
  const char* name = saveGameFileName(o.mode, o.loadSlot);
  if (name == nullptr) return "no save slot " + std::to_string(o.loadSlot);
  g_titleScene.gameMode = o.mode;
  const auto* headless =
      platform::hasHost() ? dynamic_cast<platform::HeadlessHost*>(&platform::host()) : nullptr;
  // Counted before the load, so that an older debug line is not reported as the reason for this
  // failure.
  const size_t linesBefore = headless != nullptr ? headless->debugLines().size() : 0;
  if (g_titleScene.loadGame(o.loadSlot) != 1) {
    // The load names its reason in a debug line; a file that is not there has none.
    std::string why = "there is no such file";
    if (headless != nullptr && headless->debugLines().size() > linesBefore) {
      why = headless->debugLines().back();
    }
    return std::string("cannot load ") + name + ": " + why;
  }
  g_sceneManager.currentSceneId = kBoard;
  return "";
}

}  // namespace

bool isStartOption(const std::string& arg) {
  return startOptionTakesValue(arg) || arg == "--exam";
}

bool startOptionTakesValue(const std::string& arg) {
  // Must list each option that applyStartOption reads a value for; one left out here is taken by
  // the runner as unknown.
  for (const char* o : {"--start", "--mode", "--term", "--round", "--humans", "--left", "--right",
                        "--left-control", "--load"}) {
    if (arg == o) return true;
  }
  return false;
}

// Judges each option alone, because options may come in any order and a later one can still
// complete the set. A repeated option replaces the earlier value.
std::string applyStartOption(const std::string& arg, const std::string& v, StartOptions& o) {
  if (arg == "--start") {
    for (const NamedStart& s : kStarts) {
      if (v == s.name) {
        o.start = s.start;
        return "";
      }
    }
    return "--start takes board, battle, whack, quiz, rhythm, maze or shop";
  }
  if (arg == "--mode") {
    if (v != "free" && v != "story") return "--mode is free or story";
    o.mode = v == "free" ? kFreeMode : kStoryMode;
    // The default is already free mode, so the flag is what tells "--mode free" from no --mode.
    // termGiven does the same for term 1.
    o.modeGiven = true;
    return "";
  }
  if (arg == "--term") {
    o.termGiven = true;
    return parseNumber(v, 1, 3, o.term) ? "" : "--term is 1, 2 or 3";
  }
  if (arg == "--round") return parseNumber(v, 1, 999, o.round) ? "" : "--round is 1-999";
  if (arg == "--humans") return parseHumans(v, o) ? "" : "--humans lists players 1-4, or none";
  if (arg == "--left") return parseNumber(v, 1, 20, o.left) ? "" : "--left is a character 1-20";
  if (arg == "--right") return parseNumber(v, 1, 4, o.right) ? "" : "--right is a player 1-4";
  if (arg == "--left-control") {
    if (v != "computer" && v != "player") return "--left-control is computer or player";
    o.leftControl = v == "computer" ? kComputerControl : kPlayerControl;
    return "";
  }
  if (arg == "--exam") {
    o.exam = true;
    return "";
  }
  if (arg == "--load") return parseNumber(v, 1, 3, o.loadSlot) ? "" : "--load is a slot 1-3";
  return "unknown option " + arg;
}

std::string checkStartOptions(const StartOptions& o) {
  // Zero stands for "not given" in the fighters, their control and the round, which is why the
  // accepted ranges of --left, --right and --round begin at 1.
  const bool battleOptions = o.left != 0 || o.right != 0 || o.leftControl != 0 || o.exam;
  const bool newGameOptions = o.termGiven || o.round != 0 || o.humansGiven;
  // "--load 2 --mode story" passes, but "--load 2 --term 1" is refused although 1 is the default,
  // since termGiven is set.
  if (o.loadSlot != 0) {
    if (o.start != Start::kNone || newGameOptions || battleOptions) {
      return "--load starts from the save file: it takes only --mode";
    }
    return "";
  }
  if (o.start == Start::kNone) {
    if (o.modeGiven || newGameOptions || battleOptions) {
      return "--mode, --term, --round, --humans and the battle's options need --start";
    }
    return "";
  }
  if (o.start != Start::kBattle) {
    return battleOptions ? "--left, --right, --left-control and --exam need --start battle" : "";
  }
  if (o.exam) {
    if (o.left != 0 || o.right != 0 || o.leftControl != 0) {
      return "--exam chooses the fighters itself: no --left, --right or --left-control";
    }
    return o.mode == kStoryMode ? "" : "--exam needs --mode story";
  }
  if (o.left == 0 || o.right == 0) return "--start battle needs --left and --right, or --exam";
  if (o.left == o.right) return "--left and --right must be two characters";
  // Player control marks the left fighter's record as human in beginBattle, so "--left 7
  // --left-control player" is refused.
  if (o.leftControl == kPlayerControl && !isPlayer(o.left)) {
    return "--left-control player needs a player 1-4 on the left";
  }
  return "";
}

std::string beginStart(const StartOptions& o) {
  if (o.loadSlot != 0) return loadSlot(o);
  if (o.start == Start::kNone) return "";
  beginNewGame(o);
  // The board reads its map and places everyone in its own first frame, so placing is left to it.
  if (o.start == Start::kBoard) return "";
  if (std::string why = placeCharacters(); !why.empty()) return why;
  if (o.start == Start::kBattle) {
    beginBattle(o);
  } else {
    beginPlaceScene(o.start);
  }
  // Replaces the board that beginNewGame made current, and is reached just when the map was read.
  g_sceneManager.currentSceneId = sceneOf(o.start);
  return "";
}

}  // namespace runner
