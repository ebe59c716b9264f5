// The frame of the four training games (whack-a-mole 21, quiz 22, rhythm 23, maze 24): one full
// scene between two board turns, played by the mover for money and experience.
//
//   opening   5000 ms: the game's static picture and its intro, zooming in;
//   rules     the rules scroll unrolls over the intro, its text scrolls, it closes;
//   play      the game proper, timed by a clock of 12 periods;
//   game over the game keeps drawing for a 5000 ms end pause (global timer 6);
//   leaving   a 2000 ms zoom-out, then the landing is done, the reward is paid and the board
//             runs again from the next frame.
//
// A game is a subclass that fills in MiniGameRules (its constants) and the hooks below; the
// frame does everything else. What each hook is called for, and when:
//
//   loadGameAssets()     at load, after the frame has loaded the game's images (slots 0-4) and
//                        the heads-up images (11-13) and before the rules scroll loads: what
//                        else the game reads (the quiz's questions, the maze's map) and sets up
//                        (the whack hammer cursor).
//   freeGameAssets()     at free, before the frame unloads the images: undo loadGameAssets.
//   startVisit()         at load: the game's own start values and every per-visit latch.
//   drawStaticPicture()  once per visit, into kSurfacePage (locked by the frame).
//   drawIntro(surface)   every frame of the opening and the rules: the animated picture over the
//                        static one. Locks the surface itself and draws the heads-up
//                        (drawHeadsUp) before unlocking.
//   drawPlayBackground() every play frame before drawGame: by default kSurfacePage is copied
//                        into kSurfaceFrame (the maze draws its scrolled map instead).
//   drawGame(surface)    every frame of play and of the end pause; locks like drawIntro.
//   playChecks()         after drawGame, before the frame is presented (hit test, answer click,
//                        target line and chord judge).
//   afterPresent()       after the play frame is presented (the maze's goal check).
//   handleGameInput()    first thing in every frame before leaving, in every phase (the hammer).
//   step()               every frame before leaving, after the drawing, in every phase: the
//                        game's per-frame step (spawn, pick, pattern, view fill). It decides
//                        itself whether it runs once gameOver is set.
//   startPlay()          on the frame the rules scroll has closed (gameOver 0, clockHand 1).
//   clockAdvanced()      after each expiry of the clock's period has been handled (inside
//                        drawHeadsUp), whether or not the hand moved (the rhythm's speed-up).
//   score()              the score S shown and paid (signed).
//   resetAfterReward()   after the reward is paid: the game's fields back to their start values.
//
// The frame loads the game's images into sprite slots 0-4 from MiniGameRules::images and frees
// them; a game that needs more pictures (the maze's map and walkers) loads them into other free
// slots in loadGameAssets and unloads them in freeGameAssets. The game's sounds are loaded into
// g_soundSlots 0-4 from MiniGameRules::sounds (with sound on); 5 and 6 are the frame's clock tick
// and warning; 10 belongs to the rules scroll.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

enum MiniGamePhase : int {
  kRulesPhase = 1,
  kPlayPhase = 2,
};

// Sprite slots of the heads-up images every game loads.
constexpr int kSlotClock = 11;       // "Data\06-000\B-001.Zn": frames 1-12 the hand, 13 the dial
constexpr int kSlotScorePanel = 12;  // "Data\06-000\C-001.Zn"
constexpr int kSlotScoreDigits = 13; // "Data\06-000\D-001.Zn": 1-9 the digits, 10 zero, 11 minus
constexpr int kGameImageSlots = 5;   // slots 0-4 are the game's own

// Sound slots of the frame.
constexpr int kSoundClockTick = 5;     // "Data\Wav-G\38-1.Wav"
constexpr int kSoundClockWarning = 6;  // "Data\Wav-G\38.Wav", at hand 11
constexpr int kGameSoundSlots = 5;     // slots 0-4 are the game's own

// Own timers and global timers of the frame.
constexpr int kTimerLeave = 1;       // own: the 2000 ms zoom-out
constexpr int kTimerOpening = 2;     // own: the 5000 ms opening
constexpr int kTimerEndPause = 6;    // global: the 5000 ms end pause
constexpr int kOpeningMs = 5000;
constexpr int kEndPauseMs = 5000;
// The games use global timers 3 to 8; they are reset when a game loads and when it leaves, so
// that neither the game nor the board's overlays after it start from a timer left running.
constexpr int kFirstGameTimer = 3;
constexpr int kLastGameTimer = 8;

// The clock: 12 hand positions; play ends when the hand passes 12.
constexpr int kClockHands = 12;
constexpr int kClockDialFrame = 13;
constexpr int kClockX = 493;
constexpr int kClockY = 334;
constexpr int kScorePanelX = 30;
constexpr int kScoreY = 414;
constexpr int kWarningHand = 11;

// One glyph of the score: frame of slot 13 at (x, kScoreY).
struct ScoreGlyph {
  int frame;
  int x;
  bool operator==(const ScoreGlyph&) const = default;
};
constexpr int kMinusGlyph = 11;
// The glyphs that show score S: the last two digits of |S|, a minus sign before a negative one.
std::vector<ScoreGlyph> scoreGlyphs(int score);

// What a game is: its numbers in the frame, its files.
struct MiniGameRules {
  int sceneId;              // 21-24
  int rulesText;            // 1-4, the rules scroll's text
  int cdTrack;              // the track played while the game is up
  int lengthSeconds;        // replayed once this many whole seconds have passed
  int clockTimer;           // the slot of g_timers the clock runs on
  int introPeriodMs;        // clock period in the opening and the rules
  int playPeriodMs;         // clock period in play
  int moneyPerPoint;
  int experiencePerPoint;
  bool developerEnd;        // Right Alt + Q held starts the end pause
  const char* images[kGameImageSlots];  // sprite slots 0-4, null where unused
  const char* sounds[kGameSoundSlots];  // sound slots 0-4, null where unused
};

class MiniGameScene {
 public:
  explicit MiniGameScene(const MiniGameRules& rules);
  virtual ~MiniGameScene() = default;
  MiniGameScene(const MiniGameScene&) = delete;
  MiniGameScene& operator=(const MiniGameScene&) = delete;

  // Scene header.
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  // Frame state.
  int cdTrack;
  int lengthSeconds;
  uint32_t startTick = 0;  // g_frameTick when the track was last started
  int entryArgument = 0;   // stored, not otherwise used; cleared at exit
  int phase = kRulesPhase;
  int clockHand = 0;       // 0-12; 0 (at load) shows as the first position
  int gameOver = 0;
  int finalScore = 0;      // the score as last shown: what the reward pays
  int skipZoom = 0;
  int redrawBackground = 1;
  TimerSet timers;         // own timer 1 the leave, own timer 2 the opening
  SpriteSet sprites;       // 0-4 the game's images, 11-13 the heads-up

  // The dispatcher's per-frame entry while the game's id is current.
  void update(int entryArgument, int returnSceneId);
  void release();
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void handleInput();
  void draw();
  void updateLeaving();
  void handleOpeningKeys();
  void handleClosingKeys();
  // Pays finalScore to the mover and posts the reward notice.
  void giveReward();

  const MiniGameRules& rules() const { return rules_; }
  // The opening is over (own timer 2 has run 5000 ms).
  bool openingOver() const;

 protected:
  // For the hooks: the clock (advanced on each expiry of its period), the score panel and the
  // score, drawn into the surface the game has locked.
  void drawHeadsUp();
  // The clock's step alone, as drawHeadsUp runs it.
  void advanceClock();
  void drawScore(int score);

  virtual void loadGameAssets() {}
  virtual void freeGameAssets() {}
  virtual void startVisit() {}
  virtual void drawStaticPicture() = 0;
  virtual void drawIntro(int surface) = 0;
  virtual void drawPlayBackground();
  virtual void drawGame(int surface) = 0;
  virtual void playChecks() {}
  virtual void afterPresent() {}
  virtual void handleGameInput() {}
  virtual void step() {}
  virtual void startPlay() {}
  virtual void clockAdvanced() {}
  virtual int score() const = 0;
  virtual void resetAfterReward() {}

 private:
  void endCheck();
  const MiniGameRules rules_;
};

// The mover's gain from a score: signed amounts, paid through the gain rules.
struct MiniGameReward {
  int32_t money;
  int32_t experience;
};
MiniGameReward rewardFor(int score, const MiniGameRules& rules);

// Puts g_timers 3-8 back to idle.
void resetGameTimers();
