// The soak's host: the headless backend fed with seeded random input, frame by frame, and a
// watchdog on the game's progress.
//
// Each frame it may start one action: a click anywhere, a click on one of the buttons the
// current screen shows, a tap or a hold of a key (Escape and the arrows among them), the right
// button held, a mouse move, a minimise and restore, and (when chords are on) Right Alt held
// with a few keys. The program's own quit paths are left out so that a run lasts: the system
// menu's quit button, and Right Alt with 9, 0 or Q on the board (the game-over picture, the
// final ranking, the end of the game).
//
// Progress is what the game traces (scene switches, rounds, turns, conversations, rewards,
// battles, exams, term notices, the endings) and a battle's turn passing to the other side. A
// run stalls when none of these comes for stallFrames frames while the input keeps coming.
//
// Every event is scheduled as a headless script line would schedule it, so the events written
// down (record) replay the same run in cangling-headless with the same start, seed and frames.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/HeadlessHost.h"

namespace soak {

// A rectangle of the screen that takes clicks.
struct ScreenRect {
  int x, y, w, h;
};
// The training games' targets, which are no buttons: the whack-a-mole's holes, the quiz's
// answers (TrainingTargets.cpp: their headers and the battle's name the same constants).
std::vector<ScreenRect> trainingGameTargets(int sceneId);

struct SoakConfig {
  uint64_t inputSeed = 1;
  bool chords = true;         // Right Alt chords
  long stallFrames = 30000;   // frames without progress that make a stall
};

class SoakHost : public platform::HeadlessHost {
 public:
  explicit SoakHost(const SoakConfig& config);

  // The frame of the stall (0: none), and what the game was doing then.
  long stalledAtFrame() const { return stalledAt_; }
  const std::string& stalledState() const { return stalledState_; }
  // The longest stretch of frames without progress so far.
  long longestQuiet() const { return longestQuiet_; }
  // The counts of each kind of progress seen ("scene", "turn", "battle turn", ...).
  const std::map<std::string, long>& progress() const { return progress_; }
  const std::vector<std::string>& boxesSeen() const { return boxTexts_; }
  // The input given so far as script lines ("<ms> <event>"), when recording.
  void setRecording(bool on) { recording_ = on; }
  const std::vector<std::string>& script() const { return script_; }
  // The last events given, newest last, for a report.
  std::vector<std::string> recentInput() const;
  // What the game is doing now, in one line, for a report.
  static std::string stateLine();

  std::vector<platform::Event> pumpEvents() override;
  void trace(const std::string& line) override;
  void messageBox(const std::string& captionUtf8, const std::string& textUtf8,
                  bool hasOwner) override;

 private:
  void newFrame();
  void act();
  void at(uint32_t ms, const std::string& line);  // schedules one script line
  void click(int x, int y);
  void tapKey(platform::Key key, uint32_t holdMs);
  void chord();
  bool randomPoint(int& x, int& y);
  bool onButton(int& x, int& y);
  static std::vector<ScreenRect> buttonsOnScreen();
  static bool leadsToQuit(int x, int y);
  static bool keyQuitsWithRightAlt(platform::Key key);
  uint32_t between(uint32_t lo, uint32_t hi);
  bool chance(double p);
  void noteProgress(const std::string& kind);

  SoakConfig config_;
  std::mt19937_64 rng_;
  long lastFrame_ = -1;
  long lastProgressFrame_ = 0;
  long stalledAt_ = 0;
  std::string stalledState_;
  long longestQuiet_ = 0;
  int battleTurn_ = -1;
  uint32_t busyUntil_ = 0;      // no new action starts before this tick
  uint32_t keysFreeAt_ = 0;     // every tapped key is up again
  uint32_t restoreAt_ = 0;      // while minimised: the restore's tick
  bool recording_ = false;
  std::vector<std::string> script_;
  std::vector<std::string> recent_;  // a ring of the last kRecent lines
  size_t recentNext_ = 0;
  std::map<std::string, long> progress_;
  std::vector<std::string> boxTexts_;
};

}  // namespace soak
