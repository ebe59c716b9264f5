// The battle: a turn-based duel of two fighters on one screen, the left fighter in the upper left,
// the right fighter (always a player) in the lower right. The board writes the entry fields
// (fighters, controls, weapon kinds) before it switches to scene 15; the battle zooms in, lets the
// two sides act in turn (the right side first) until the round limit or a knock-out, shows the
// result, zooms out and hands the game back to the board.
//
// The operations are spread over several files by what they do:
//   BattleScene.cpp        the object, the frame, input, opening, bars, turn hand-over, knock-out
//                          check, developer display and keys, leaving, the dispatcher's row
//   BattleAssets.cpp       surfaces, pictures, sounds, music, button tables, the checks and resets
//                          of a battle's start
//   FighterAnimationCatalogue.cpp  the fighters' animation files and their loading into slots
//   AttackSequence.cpp     the eight attack sequences and their dispatch
//   BattleDamage.cpp       damage, anger costs, reactions
//   BattleCommandPanels.cpp  the command panels, the special-move and item lists, the item in
//                          use (BattleItemCards.cpp: what the battle items do)
//   ComputerOpponent.cpp   the computer's choice for the left side
//   BattleResult.cpp       the end of the battle: decision, rewards, result display, exam outcome
#pragma once

#include <cstdint>

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"

struct CharacterRecord;
struct MenuListEntry;

enum FighterControl : int {
  kComputerControl = 1,
  kPlayerControl = 2,
};

// The side that acts (BattleScene::turn), and the side an operation works on.
enum BattleSide : int {
  kLeftSide = 1,
  kRightSide = 2,
};

// What a side is doing on its turn (BattleScene::leftCommand, rightCommand).
namespace BattleCommand {
enum : int {
  kNone = 0,
  kPass = 1,
  kItemList = 2,     // the side's item list is open
  kSpecialList = 3,  // its special-move list is open
  kBasicAttack = 4,
};
}  // namespace BattleCommand

// The number of a fighter animation. The strike of a weapon kind k is 7 + k.
namespace FighterAction {
enum : int {
  kDodge = 1,
  kHit = 2,
  kLoseOnPoints = 3,
  kKnockedOut = 4,
  kGuard = 5,
  kStance = 6,
  kRunUp = 7,
  kStrikeSword = 8,
  kStrikeFist = 9,
  kStrikeHiddenWeapon = 10,
  kStrikeNinjutsu = 11,
};
constexpr int kLast = 11;
}  // namespace FighterAction

// Which reaction file the left fighter shows: against a ranged or a melee attacker.
namespace ReactionVariant {
enum : int {
  kAgainstRanged = 1,
  kAgainstMelee = 2,
};
}  // namespace ReactionVariant

// The sprite slots of the battle.
namespace BattleSlot {
enum : int {
  kBackground = 0,
  kRightStatusPanel = 1,
  kRightCommandPanel = 2,
  kCommandButtons = 3,
  kNamePlates = 4,  // frame = CharacterId
  kBarStrip = 5,
  kMark = 6,
  kLeftStatusPanel = 7,
  kLeftCommandPanel = 8,
  kRightPortrait = 9,
  kLeftPortrait = 10,
  kListPanel = 11,
  kListTitles = 12,
  kScrollArrows = 13,
  kUnused14 = 14,
  kSpecialRows = 15,
  kItemRows = 16,
  kItemPictures = 17,
  kRightBody = 18,
  kLeftBody = 19,
  kRightEffect = 20,  // the strike's effect, or the second picture of the right run-up
  kLeftEffect = 21,
};
constexpr int kCount = 22;
}  // namespace BattleSlot

// The battle's entries of g_soundSlots.
namespace BattleSound {
enum : int {
  kHover = 0,
  kSwing = 1,     // the attack's sound, and the left side's result sound
  kReaction = 2,  // the defender's sound, and the right side's result sound
  kClick = 3,
  kArrowClick = 4,
  kItem = 5,
  kUnplayed = 6,
  kLast = 6,
};
}  // namespace BattleSound

// The battle's timers of g_timers.
constexpr int kStanceTimer = 3;       // 200 ms per stance frame
constexpr int kStepTimer = 4;         // 15 ms per step of a sequence or of the result display
constexpr int kDamageTimer = 5;       // 30 ms from the end of both animations to the damage
constexpr int kItemDisplayTimer = 6;  // 2000 ms of an item's picture
constexpr int kEndWaitTimer = 7;      // 2000 ms from the decision to the zoom-out
constexpr int kStanceFrameMs = 200;
constexpr int kStepMs = 15;
constexpr int kDamageDelayMs = 30;
constexpr int kItemDisplayMs = 2000;
constexpr int kEndWaitMs = 2000;
constexpr int kOpeningMs = 5000;
// Own timers.
constexpr int kBattleLeaveTimer = 1;  // also the panels' press feedback
constexpr int kOpeningTimer = 2;

// The stance loops over exactly this many frames.
constexpr int kStanceFrames = 12;

// One of the three battle tunes: the disc track, its length, the tick it was last started.
struct BattleMusicTrack {
  int cdTrack = 0;
  int lengthSeconds = 0;
  uint32_t startTick = 0;
};

// The running state of one attack sequence; reset at the end of each run and when a battle loads.
struct AttackSequenceState {
  int started = 0;  // the start actions have run
  int phase = 1;
  int attackerFrame = 1;
  int effectFrame = 1;  // for the right melee run also the second run-up picture's frame
  int defenderFrame = 1;
  int offsetX = 0;  // the melee run-up's displacement
  int offsetY = 0;
  int runUpLoaded = 0;
  int reaction = 0;       // 1 dodge, 2 and 4 hit, 3 guard
  int reactionStart = 0;  // the frame the watched animation must pass before the defender reacts
  int defenderReacting = 0;
  int attackerDone = 0;  // 1 once that side's animation has ended, 2 once the damage is dealt
  int defenderDone = 0;
  int swingPlayed = 0;  // the two sounds have been started
  int reactionPlayed = 0;
};

// The eight attack sequences: side x move x melee or ranged.
enum AttackMember : int {
  kRightMeleeAttack,
  kRightMeleeSpecial,
  kRightRangedAttack,
  kRightRangedSpecial,
  kLeftMeleeAttack,
  kLeftMeleeSpecial,
  kLeftRangedAttack,
  kLeftRangedSpecial,
  kAttackMemberCount,
};

// The result display at the end of a battle; reset when it ends and when a battle loads.
struct ResultDisplayState {
  int leftDefeatStarted = 0;
  int rightDefeatStarted = 0;
  int leftResult = 0;  // 0 winner, 1 knocked out, 2 lost on points
  int rightResult = 0;
  int leftResultFrame = 1;
  int rightResultFrame = 1;
  int loops = 0;
};

// The button tables' sizes.
constexpr int kBattleCommandButtons = 4;
constexpr int kBattleListButtons = 8;

// Everything the battle scene holds but its timers and pictures: plain values, so that the
// whole of it can be put back to its start at once.
struct BattleSceneFields {
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;

  int musicChoice = 0;  // tune 1-3
  int musicChosen = 0;  // the tune has been drawn for this battle
  BattleMusicTrack musicTracks[3] = {{9, 58, 0}, {10, 110, 0}, {11, 115, 0}};
  int decided = 0;  // the result display has ended: the end wait runs
  int leftStanceFrame = 1;
  int rightStanceFrame = 1;

  // What the board hands the battle: the two fighters, who drives each, their weapon kinds.
  int leftFighter = 1;   // CharacterId 1-22
  int rightFighter = 2;  // a player, 1-4
  int leftControl = kComputerControl;
  int rightControl = kPlayerControl;  // the right side is always a player; never read

  int computerChose = 0;  // the computer has decided the current left turn
  int turn = kRightSide;
  int leftCommand = BattleCommand::kNone;
  int rightCommand = BattleCommand::kNone;
  // The lists' state; the scroll offsets are kept from one battle to the next.
  int leftItemScroll = 0;
  int rightItemScroll = 0;
  int leftSpecialScroll = 0;
  int rightSpecialScroll = 0;
  int leftItemCount = 0;
  int rightItemCount = 0;
  int leftSpecialCount = 0;
  int rightSpecialCount = 0;
  int leftItem = 0;  // ItemId 52-63 in use, 0 = none
  int rightItem = 0;
  int leftAttackRunning = 0;
  int rightAttackRunning = 0;
  int leftSpecialRunning = 0;
  int rightSpecialRunning = 0;
  int backgroundFrame = 1;  // 1 still, 2 run-up, 3 strike
  int leftWeaponKind = 2;
  int rightWeaponKind = 2;
  int leftMoveLevel = 3;  // 1 for a basic attack, 1-6 for a special move
  int rightMoveLevel = 5;
  // Frame counts of the animations in the body and effect slots.
  int leftBodyFrames = 0;
  int rightBodyFrames = 0;
  int leftEffectFrames = 0;
  int rightEffectFrames = 0;
  // The bars' shown widths in pixels (100 = full) and the signed changes still to animate.
  int leftAngerBar = 0;
  int rightAngerBar = 0;
  int leftHpBar = 0;
  int rightHpBar = 0;
  int leftAngerBarPending = 100;
  int rightAngerBarPending = 100;
  int leftHpBarPending = 100;
  int rightHpBarPending = 100;
  int lastDamageToLeft = 0;
  int lastDamageToRight = 0;
  int leftDamageTaken = 0;
  int rightDamageTaken = 0;
  int roundCount = 0;     // the left side's actions so far
  int knockOutRound = 0;  // roundCount at the last knock-out; never reset
  int skipZoom = 0;
  int redrawPage = 1;
  UiButton leftCommandButtons[kBattleCommandButtons] = {};
  UiButton leftListButtons[kBattleListButtons] = {};
  UiButton rightCommandButtons[kBattleCommandButtons] = {};
  UiButton rightListButtons[kBattleListButtons] = {};

  // Kept between frames besides the fields above; all reset when a battle loads.
  AttackSequenceState sequences[kAttackMemberCount];
  ResultDisplayState result;
  int leftItemDisplayStarted = 0;  // the item display has run its first frame
  int rightItemDisplayStarted = 0;
  // Set by the knock-out check alone, so that the end of the battle can tell a knock-out from a
  // fighter that simply stands on 1 hit point.
  int leftKnockedOut = 0;
  int rightKnockedOut = 0;
  // The left button was polled this frame and gave a fresh press (the panels take no other).
  int clicked = 0;
  // The hover and click sounds and the press under way of all four button tables: while one
  // button of either side shows its press, no other button takes one.
  ButtonFeedback buttonFeedback;
};

class BattleScene : public BattleSceneFields {
 public:
  TimerSet timers;  // 1: leave delay and the panels' press feedback; 2: the opening
  SpriteSet sprites;

  // The per-frame entry while scene 15 is current (the dispatcher passes 1 and kBoard).
  void update(int unused, int returnScene);
  void handleInput();
  void draw();
  void updateLeaving();
  void handleOpeningKeys();
  void handleClosingKeys();
  void drawIntroFighters(int surface);
  void drawBattle(int surface);
  void animateLeftBars();
  void animateRightBars();
  void knockOutCheck();
  void drawDeveloperDisplay();
  // Right Alt + T: the left fighter is knocked out.
  void knockOutLeftFighter();

  // Assets and lifecycle.
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void layoutLeftCommands();
  void layoutLeftList();
  void layoutRightCommands();
  void layoutRightList();
  // The entry fields as the board wrote them: weapon kinds outside 1-4 are repaired, a round
  // limit below 1 counts as 5. False (nothing loaded) when a fighter id is out of range.
  bool checkEntry();
  // Everything a battle holds between frames, back to the start of a battle.
  void resetForNewBattle();
  // The right side to act first, nobody doing anything, the still view, the bars empty.
  void resetTurns();

  // The fighter animation catalogue: loads an action into the side's body and effect slots and
  // reads both frame counts again.
  void loadRightAction(int action);
  void loadLeftAction(int action, int variant);

  // The attack sequences; each runs only on its side's turn while its running flag is set.
  void rightMeleeAttack();
  void rightMeleeSpecial();
  void rightRangedAttack();
  void rightRangedSpecial();
  void leftMeleeAttack();
  void leftMeleeSpecial();
  void leftRangedAttack();
  void leftRangedSpecial();
  // The dispatch of a running basic attack or special move by the side's weapon kind.
  void runLeftAttack();
  void runLeftSpecial();
  void runRightAttack();
  void runRightSpecial();

  // The command panels, lists and battle items of each side.
  void leftCommandPanel();
  void leftSpecialList();
  void leftItemList();
  void useLeftItem();
  void rightCommandPanel();
  void rightSpecialList();
  void rightItemList();
  void useRightItem();
  // A battle item's effect on the fighters and their bars (ItemId 52-63; others do nothing).
  void applyItemEffect(int side, int itemId);
  // The computer's decision for a computer-driven left side.
  void chooseComputerAction();
  // The end of the battle: decision, rewards, result display, exam outcome; sets decided.
  void finishBattle();

  // A side's action has ended: the turn goes to the other side (and a left action counts a
  // round). Passing, items and the sequences all end this way.
  void handTurnOver(int side);
  // A side passes its turn.
  void pass(int side);
  // Every press under way is dropped: all buttons back to idle, the shared feedback cleared
  // (when the turn changes, and while no click may reach the panels).
  void dropPendingPresses();
  // No bar is moving.
  bool barsSettled() const;
  // Nothing has been started yet for the side's turn, and it may still act.
  bool sideMayAct(int side) const;
  bool sequenceRunning() const;

 private:
  void drawPanel(int side);
  void runSequence(AttackMember member);
  // One side's copy of the panel, the lists and the item in use.
  void commandPanel(int side);
  void specialList(int side);
  void itemList(int side);
  // The list panel, its title, its rows (entries scroll + 0..5 of list) and the two arrows;
  // the arrows move scroll. Returns the row (0-5) whose press acts this frame, or -1.
  int runList(int side, int rowSlot, int titleFrame, const MenuListEntry* list,
              int capacity, int& scroll, int count);
  void useItem(int side);
  // The end of the battle's steps.
  void decideBattle();
  void startDefeat(int side, bool knockedOut);
  void payWinner(int winnerSide, bool knockedOut);
  void endResultDisplay();
};

extern BattleScene g_battleScene;

// The record of a fighter (the blank record 0 for an id out of range).
CharacterRecord& fighterRecord(int fighter);

// Puts the battle back as the program starts it: released, every field and timer at its start
// value (a fresh game state for tests).
void resetBattleScene();
