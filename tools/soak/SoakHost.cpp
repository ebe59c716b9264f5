/*
 * Plays the game with random input and ends the run when progress stops. The first pumpEvents call
 * after a presented frame, with the screen open, runs newFrame, which checks the watchdog and may
 * let act() pick one action. An action becomes timed text lines that pass through at() into the
 * headless script, so the base class delivers them as events and a recording holds the same lines.
 * Trace lines and battle turns feed noteProgress, which resets the quiet count. Two tick marks
 * keep actions apart: busyUntil_ holds back new actions, and keysFreeAt_ tells when tapped keys
 * are up.
 */
#include "tools/soak/SoakHost.h"

#include <algorithm>
#include <span>

#include "battle/BattleScene.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "game/BoardScene.h"
#include "game/GameState.h"
#include "places/EquipMenu.h"
#include "places/ItemMenu.h"
#include "places/ItemUseScene.h"
#include "places/PlaceEventScene.h"
#include "places/ShopScene.h"
#include "places/StatusMenu.h"
#include "places/SystemMenu.h"

namespace soak {

namespace {

using platform::Key;

constexpr size_t kRecent = 24;
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// What the game traces as progress, by the start of the line.
constexpr const char* kProgressTraces[] = {
    "scene ",  "round ",       "turn ",     "conversation", "reward ",     "battle ",
    "exam",    "term notice",  "game over", "final ranking",
};

// The keys of a tap: Escape and the arrows most often, then every other key the game polls.
constexpr Key kTapKeys[] = {
    Key::Escape, Key::Escape, Key::Escape, Key::Left, Key::Up, Key::Right, Key::Down,
    Key::Left,   Key::Up,     Key::Right,  Key::Down, Key::MouseLeft, Key::F1,
    Key::F2,     Key::F3,     Key::F4,     Key::F5,   Key::F6,
};

// The keys of a Right Alt chord: digits and letters.
Key chordKey(uint64_t r) {
  // 0 to 9 give the digits and 10 to 35 the letters: r = 62 leaves 26, which is 'A' + 16, the Q
  // key.
  const int n = static_cast<int>(r % 36);
  return n < 10 ? platform::digitKey(n) : platform::letterKey(static_cast<char>('A' + n - 10));
}

std::string keyName(Key k) {
  // The key's value is the index, so this table must keep the order of platform::Key. A missing
  // name at the end would still compile, but leave a null pointer for std::string to read.
  static const char* const kNames[platform::kKeyCount] = {
      "lbutton", "rbutton", "escape", "left", "up", "right", "down", "ralt",
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
      "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
      "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
      "f1", "f2", "f3", "f4", "f5", "f6"};
  return kNames[static_cast<int>(k)];
}

}  // namespace

// The input draws from its own generator. The game's random state is seeded apart from it, in
// main.cpp.
SoakHost::SoakHost(const SoakConfig& config) : config_(config), rng_(config.inputSeed) {
  setKeepFrames(false);
}

// Both ends are included: between(16, 120) takes the remainder of 105 and gives 16 to 120. Needs
// lo <= hi, and a span short of the full uint32_t range, where the divisor would wrap to 0.
uint32_t SoakHost::between(uint32_t lo, uint32_t hi) {
  return lo + static_cast<uint32_t>(rng_() % (hi - lo + 1));
}

bool SoakHost::chance(double p) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

void SoakHost::at(uint32_t ms, const std::string& line) {
  const std::string scripted = std::to_string(ms) + " " + line;
  // The headless runner's own reading of the line: a recorded run replays as it ran.
  loadScript(scripted);
  // Recorded at scheduling, not at delivery: the "up" of a held key stands in the script before
  // its time has come.
  if (recording_) script_.push_back(scripted);
  if (recent_.size() < kRecent) {
    recent_.push_back(scripted);
  } else {
    recent_[recentNext_] = scripted;
  }
  // The index also moves while the ring fills, so it is back at 0, the oldest line, when the 24th
  // is added.
  recentNext_ = (recentNext_ + 1) % kRecent;
}

std::vector<std::string> SoakHost::recentInput() const {
  if (recent_.size() < kRecent) return recent_;
  std::vector<std::string> out(recent_.begin() + static_cast<long>(recentNext_), recent_.end());
  out.insert(out.end(), recent_.begin(), recent_.begin() + static_cast<long>(recentNext_));
  return out;
}

void SoakHost::noteProgress(const std::string& kind) {
  ++progress_[kind];
  // The stretch is measured before lastProgressFrame_ moves; the other way round it would always
  // be 0.
  longestQuiet_ = std::max(longestQuiet_, framesPresented() - lastProgressFrame_);
  lastProgressFrame_ = framesPresented();
}

void SoakHost::trace(const std::string& line) {
  // Kept by no one: a long run would hold every sound it played.
  for (const char* p : kProgressTraces) {
    // A match counts only at the start of the line, and the first match ends the search, so a line
    // is counted once.
    if (line.rfind(p, 0) == 0) {
      // The kind is the prefix without its trailing space, "turn " becoming "turn", and is the key
      // in progress_.
      std::string kind(p);
      while (!kind.empty() && kind.back() == ' ') kind.pop_back();
      noteProgress(kind);
      return;
    }
  }
}

void SoakHost::messageBox(const std::string& captionUtf8, const std::string& textUtf8,
                          bool hasOwner) {
  boxTexts_.push_back(captionUtf8 + " | " + textUtf8);
  HeadlessHost::messageBox(captionUtf8, textUtf8, hasOwner);
}

std::vector<platform::Event> SoakHost::pumpEvents() {
  // The loop pumps until no event is left, then runs a frame: one turn of the input per frame.
  if (framesPresented() != lastFrame_ && screenOpen()) {
    // Marked before the turn is taken, so further pumps in the same frame add no input. The
    // initial -1 lets frame 0 have its turn too.
    lastFrame_ = framesPresented();
    newFrame();
  }
  return HeadlessHost::pumpEvents();
}

// The battle turn is looked at first, so that a turn passed since the last frame resets the quiet
// count before the stall test reads it.
void SoakHost::newFrame() {
  if (g_sceneManager.currentSceneId == kBattle) {
    if (g_battleScene.turn != battleTurn_) {
      // The first turn seen in a battle is only remembered. Leaving the battle sets -1 again, so
      // the next battle's opening turn is not counted as a pass.
      if (battleTurn_ >= 0) noteProgress("battle turn");
      battleTurn_ = g_battleScene.turn;
    }
  } else {
    battleTurn_ = -1;
  }
  if (stalledAt_ == 0 && framesPresented() - lastProgressFrame_ > config_.stallFrames) {
    stalledAt_ = framesPresented();
    // The state is taken before the close is requested, so it shows the game as it stalled. With
    // progress last at frame 1000 and stallFrames 30000, this happens at frame 31001.
    stalledState_ = stateLine();
    requestClose();
    return;
  }
  // Once stalled, the host gives no more input while the game closes.
  if (stalledAt_ != 0) return;
  if (tickMs() >= busyUntil_ && chance(0.14)) act();
}

void SoakHost::act() {
  const uint32_t now = tickMs();
  // The bounds are running totals out of 100: 34 for a button, 24 for any point, 14 for a move, 12
  // for a tap, 8 for the right button, 7 for a chord or a lone digit or letter. The last 1
  // minimises three times in ten and otherwise does nothing.
  const uint64_t pick = rng_() % 100;
  int x = 0;
  int y = 0;
  if (pick < 34) {
    if (onButton(x, y)) click(x, y);
  } else if (pick < 58) {
    if (randomPoint(x, y)) click(x, y);
  } else if (pick < 72) {
    if (randomPoint(x, y)) at(now, "move " + std::to_string(x) + " " + std::to_string(y));
  } else if (pick < 84) {
    tapKey(kTapKeys[rng_() % std::size(kTapKeys)], chance(0.2) ? between(300, 2500) : between(16, 120));
  } else if (pick < 92) {
    // The right button: a short press, or held (the rules scroll runs fast while it is).
    tapKey(Key::MouseRight, chance(0.5) ? between(16, 200) : between(500, 4000));
  } else if (pick < 99) {
    if (config_.chords) {
      chord();
    } else {
      tapKey(chordKey(rng_()), between(16, 200));
    }
  } else if (chance(0.3)) {
    const uint32_t away = between(100, 3000);
    at(now, "minimise");
    at(now + away, "restore");
    // No action starts while the window is away: minimised at 1000 for 500 ms, it is restored at
    // 1500 and input may go on from 1516.
    busyUntil_ = now + away + 16;
  }
}

void SoakHost::click(int x, int y) {
  at(tickMs(), "click " + std::to_string(x) + " " + std::to_string(y));
  // The click lets go after the next frame.
  busyUntil_ = tickMs() + 40;
}

// Leaves busyUntil_ alone, so clicks, moves and other taps can come while the key is held.
void SoakHost::tapKey(Key key, uint32_t holdMs) {
  const uint32_t now = tickMs();
  // While Right Alt is down no other key comes (it would make a chord the soak leaves out).
  if (now < keysFreeAt_ && (key == Key::RightAlt || keyQuitsWithRightAlt(key))) return;
  at(now, "down " + keyName(key));
  at(now + holdMs, "up " + keyName(key));
  // Holds may overlap, so the later release counts: a key held from 1000 to 3000 sets 3001, and a
  // short tap at 1100 leaves it there.
  keysFreeAt_ = std::max(keysFreeAt_, now + holdMs + 1);
}

void SoakHost::chord() {
  const uint32_t now = tickMs();
  // A tapped key still down could be one that quits together with Right Alt, so the chord is
  // dropped, not put off.
  if (now < keysFreeAt_) return;
  // Right Alt held, one to three keys pressed in turn while it is, then let go.
  uint32_t t = now;
  at(t, "down ralt");
  const int keys = static_cast<int>(between(1, 3));
  for (int i = 0; i < keys; ++i) {
    Key k = chordKey(rng_());
    // A key left out still uses up its turn, so a chord can have fewer keys than drawn, or be
    // Right Alt alone.
    if (keyQuitsWithRightAlt(k)) continue;
    t += between(20, 300);
    const uint32_t hold = chance(0.3) ? between(300, 1500) : between(16, 150);
    at(t, "down " + keyName(k));
    at(t + hold, "up " + keyName(k));
    // The next gap starts at this key's release, so the chord's keys never overlap: from 1000, a
    // gap of 100 and a hold of 50 give down at 1100 and up at 1150.
    t += hold;
  }
  t += between(20, 400);
  at(t, "up ralt");
  keysFreeAt_ = t + 1;
  // The whole chord is scheduled at once; this keeps other actions out until Right Alt is up.
  busyUntil_ = t + 1;
}

bool SoakHost::keyQuitsWithRightAlt(Key key) {
  // On the board: the game-over picture, the final ranking and the end of the game.
  return (key == Key::Digit9 || key == Key::Digit0 || key == Key::Q) &&
         g_sceneManager.currentSceneId == kBoard;
}

bool SoakHost::leadsToQuit(int x, int y) {
  if (g_sceneManager.currentSceneId != kBoard || g_boardScene.openMenu != kBoardMenuSystem) {
    return false;
  }
  // The button matters only while the system menu is open on the board; elsewhere its place on the
  // screen is free to click.
  const UiButton& quit = g_systemMenu.buttons[kSystemQuit];
  // With a margin: the press is taken where the pointer is when the button goes down.
  return x >= quit.x - 2 && x < quit.x + quit.width + 2 && y >= quit.y - 2 &&
         y < quit.y + quit.height + 2;
}

bool SoakHost::randomPoint(int& x, int& y) {
  for (int tries = 0; tries < 8; ++tries) {
    x = static_cast<int>(between(0, kScreenW - 1));
    y = static_cast<int>(between(0, kScreenH - 1));
    if (!leadsToQuit(x, y)) return true;
  }
  // After eight refused points the action is given up. x and y then hold a refused point, so
  // callers must test the result.
  return false;
}

bool SoakHost::onButton(int& x, int& y) {
  const std::vector<ScreenRect> rects = buttonsOnScreen();
  if (rects.empty()) return randomPoint(x, y);
  for (int tries = 0; tries < 8; ++tries) {
    const ScreenRect& r = rects[rng_() % rects.size()];
    // At least 1 is taken as the width, since 0 - 1 would turn into a huge unsigned bound. A width
    // of 80 gives offsets 0 to 79.
    x = r.x + static_cast<int>(between(0, static_cast<uint32_t>(std::max(1, r.w) - 1)));
    y = r.y + static_cast<int>(between(0, static_cast<uint32_t>(std::max(1, r.h) - 1)));
    if (!leadsToQuit(x, y)) return true;
  }
  return false;
}

std::vector<ScreenRect> SoakHost::buttonsOnScreen() {
  std::vector<ScreenRect> out;
  auto add = [&](std::span<const UiButton> table) {
    for (const UiButton& b : table) {
      // Entries without an area are left out, as they offer no point to click.
      if (b.width > 0 && b.height > 0) out.push_back({b.x, b.y, b.width, b.height});
    }
  };
  const BoardScene& board = g_boardScene;
  switch (g_sceneManager.currentSceneId) {
    case kBattle:
      add(g_battleScene.rightCommandButtons);
      add(g_battleScene.rightListButtons);
      add(g_battleScene.leftCommandButtons);
      add(g_battleScene.leftListButtons);
      break;
    case kShop:
      add(g_shopScene.buttons);
      break;
    case kWhackGame:
    case kQuizGame:
      out = trainingGameTargets(g_sceneManager.currentSceneId);
      break;
    case kBoard:
      // Overlays are asked before menus, and the board's own buttons come last, so only the
      // buttons of the first open layer found here are offered.
      if (board.placeEventOpen) {
        add(g_placeEventScene.buttons);
      } else if (board.itemUseOpen) {
        add(g_itemUseScene.buttons);
      } else if (board.openMenu == kBoardMenuStatus) {
        add(g_statusMenu.buttons);
      } else if (board.openMenu == kBoardMenuItem) {
        add(g_itemMenu.buttons);
      } else if (board.openMenu == kBoardMenuEquip) {
        add(g_equipMenu.buttons);
      } else if (board.openMenu == kBoardMenuSystem) {
        add(g_systemMenu.buttons);
      } else {
        add(board.commandButtons);
        add(std::span<const UiButton>(&board.pageButton, 1));
      }
      break;
    default:
      break;
  }
  return out;
}

// Reads the game's globals and changes nothing, so it can be called at the moment of a stall.
std::string SoakHost::stateLine() {
  const BoardScene& b = g_boardScene;
  std::string s = "scene " + std::to_string(g_sceneManager.currentSceneId);
  if (g_sceneManager.currentSceneId == kBattle) {
    const BattleScene& battle = g_battleScene;
    s += " battle turn " + std::to_string(battle.turn) + " left command " +
         std::to_string(battle.leftCommand) + " right command " +
         std::to_string(battle.rightCommand) + " rounds " + std::to_string(battle.roundCount);
    // A button left showing its press keeps the others from taking one.
    const std::pair<const char*, std::span<const UiButton>> tables[] = {
        {"left command", battle.leftCommandButtons},
        {"left list", battle.leftListButtons},
        {"right command", battle.rightCommandButtons},
        {"right list", battle.rightListButtons}};
    for (const auto& [name, table] : tables) {
      for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].pressState != ButtonPressState::kIdle) {
          s += " | " + std::string(name) + " button " + std::to_string(i) + " press " +
               std::to_string(table[i].pressState);
        }
      }
    }
  }
  if (b.itemUseOpen) {
    const ItemUseScene& use = g_itemUseScene;
    s += " | item use item " + std::to_string(use.item) + " phase " + std::to_string(use.phase) +
         " leaving " + std::to_string(use.leaving) + " loaded " + std::to_string(use.assetsLoaded) +
         " faces pressed";
    for (const UiButton& face : use.buttons) s += " " + std::to_string(face.pressState);
  }
  s += " | board next scene " + std::to_string(b.nextSceneId) + " loaded " +
       std::to_string(b.assetsLoaded) + " menu " + std::to_string(b.openMenu) + " overlays place " +
       std::to_string(b.placeEventOpen) + " item-use " + std::to_string(b.itemUseOpen) +
       " event " + std::to_string(b.randomEventOpen) + " card " + std::to_string(b.boardCardOpen) +
       " term " + std::to_string(b.termIntroOpen) + " dialogue " + std::to_string(b.dialogueOpen) +
       " reward " + std::to_string(b.rewardOpen) + " exam " + std::to_string(b.examIntroOpen) +
       " | slot " + std::to_string(g_turnSlot) + " mover " + std::to_string(g_turnOrder[g_turnSlot]) +
       " dice rolling " + std::to_string(g_diceRolling) + " settled " +
       std::to_string(g_diceSettled) + " walking " + std::to_string(g_walking) + " landing " +
       std::to_string(g_landingKind) + " phases " + std::to_string(g_plainSquarePhase) + "," +
       std::to_string(g_encounterPhase) + "," + std::to_string(g_placePhase) + "," +
       std::to_string(g_cardPhase);
  return s;
}

}  // namespace soak
