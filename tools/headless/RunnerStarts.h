// The headless runner's starts: a new game begun straight at the board, in a battle, a training
// game or the shop, or a saved game loaded, without going through the title. The runner parses
// its options into StartOptions and calls beginStart before the first frame; the tests call the
// same functions in-process.
//
//   --start board|battle|whack|quiz|rhythm|maze|shop   a new game, as the title's start begins it
//   --mode free|story   --term 1-3   --round 1-999   --humans 1,3|none
//   --left N --right M [--left-control computer|player]   the battle's two fighters
//   --exam              the term's exam battle in place of --left/--right (story mode)
//   --load 1-3          the save slot of the game mode --mode names (free unless given)
#pragma once

#include <string>

#include "game/TitleScene.h"

namespace runner {

enum class Start {
  kNone,
  kBoard,
  kBattle,
  kWhack,
  kQuiz,
  kRhythm,
  kMaze,
  kShop,
};

struct StartOptions {
  Start start = Start::kNone;
  int mode = kFreeMode;
  bool modeGiven = false;
  int term = 1;
  bool termGiven = false;
  int round = 0;  // 0: the new game's first round
  bool humansGiven = false;
  bool human[5] = {};  // players 1-4
  int left = 0;
  int right = 0;
  int leftControl = 0;  // FighterControl; 0: not given (computer)
  bool exam = false;
  int loadSlot = 0;
};

// Whether arg is one of the options above, and whether it takes a value.
// A whole decimal number, and nothing else, in s.
bool parseLong(const std::string& s, long& out);

bool isStartOption(const std::string& arg);
bool startOptionTakesValue(const std::string& arg);
// Reads one option (value is ignored for --exam). Returns why it is refused, or "".
std::string applyStartOption(const std::string& arg, const std::string& value, StartOptions& o);
// The options together: returns why they do not make one start, or "".
std::string checkStartOptions(const StartOptions& o);

// Puts the game where the options say, with the working directory at the data and the host
// installed; the next frame runs the start's scene. Nothing happens without a start. Returns why
// the start cannot be made (a save slot that does not load, a board map that cannot be read), or
// "".
//   board:  the new game's state, the board current (it reads its map and places everyone).
//   battle: the characters placed; the six entry fields written the way a meeting writes them,
//           the encounter landing running, scene 15 current. The right fighter (and, with
//           --left-control player, the left one) is a human player. --exam instead sets up the
//           term's exam battle as the board does when the exam introduction has ended.
//   whack, quiz, rhythm, maze, shop: the characters placed, the mover player 1 made human, the
//           landing that leads there running (a plain square; the shop square, where player 1
//           then stands) and the scene current.
//   load:   the title's own load of the slot, the board current.
std::string beginStart(const StartOptions& o);

}  // namespace runner
