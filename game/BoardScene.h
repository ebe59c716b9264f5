// The board: the scene in which the game is played. Every frame it composes the board
// (background, cards, characters, dice, panels), runs the turn rules and hosts the other screens
// of the game as overlays. It switches to the battle, the training games and the shop and takes
// the game back when they return; it keeps its pictures and sounds until shutdown.
//
// The operations are spread over several files by what they do:
//   BoardScene.cpp    the object, the frame, the modal rules, the overlay hooks, assets, leaving
//   BoardTerms.cpp    placement, term start, term end, exam set-up, free-mode term change
//   BoardWalk.cpp     the dice and the walk
//   BoardTurns.cpp    the turn controller and the landings
//   BoardGrowth.cpp   the level-up of the mover
//   BoardDrawing.cpp  cards and characters, information panel, command bar, card placement,
//                     thunder, animation sheets, hover
//   BoardShortcuts.cpp the developer keys and display
//   HostedScreens.cpp the table of the screens it hosts, each row added by the screen's own file
#pragma once

#include <cstdint>
#include <string>

#include "engine/Display.h"
#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"

#include "engine/UiButton.h"

struct CharacterRecord;

// The number of the open command-bar menu (BoardScene::openMenu).
enum BoardMenu : int {
  kBoardMenuNone = 0,
  kBoardMenuStatus = 1,
  kBoardMenuItem = 2,
  kBoardMenuEquip = 3,
  kBoardMenuSystem = 4,
};

// The board's image slots that the frame itself names.
constexpr int kImageBoard = 0;      // the term's board picture, frame 1
constexpr int kImagePickMap = 1;    // which view slot lies under each screen pixel
constexpr int kImageInfoPage = 4;   // information panel page 1
constexpr int kImageInfoPage2 = 5;  // page 2 overlay
constexpr int kImagePageButton = 6;
constexpr int kImageCommandBar = 7;
constexpr int kImagePortraits = 8;
constexpr int kImageCharacters = 9;
constexpr int kImageDice = 10;
constexpr int kImageThunder = 22;
constexpr int kBoardImageCount = 26;
// Card icons of CardKind 1-7 (slot 22 between them is the thunder).
constexpr int kCardIconSlot[8] = {0, 18, 19, 20, 21, 23, 24, 25};

// Characters 1-20 can stand on the board; sheet slot c holds character c's current sheet.
constexpr int kSheetCharacters = 20;
// Animation states (CharacterRecord::S_01), each its own sheet file.
constexpr int kAnimStanding = 1;
constexpr int kAnimWalking = 3;
constexpr int kAnimWalkingInvisible = 4;
constexpr int kAnimThrowing = 10;
constexpr int kAnimStateCount = 11;

// The board's sound slots (the menus and the item use play 11 and 12 too).
constexpr int kSoundHover = 11;
constexpr int kSoundClick = 12;
constexpr int kSoundRefusal = 13;
constexpr int kSoundCardPlaced = 14;
constexpr int kSoundBadNews = 15;
constexpr int kSoundDice = 16;
constexpr int kSoundThunder = 17;

// The first square the character stands on, or 0 (it is between two squares, or nowhere).
int squareOccupiedBy(int character);
// The frame of its sheet a character shows: frame S_05 of its facing's S_04 frames.
int sheetFrame(const CharacterRecord& r);

// Game paths (Big5, backslashes) of a term's board picture and map, and of a character's sheet.
std::string boardPicturePath(int term);
std::string boardMapPath(int term);
std::string characterSheetPath(int character, int state);

// One of the board's three tunes: the disc track, its length, and the tick it was started.
struct BoardMusicTrack {
  int cdTrack = 0;
  int lengthSeconds = 0;
  uint32_t startTick = 0;
};

// The throw's state between frames. Not saved; reset when a game is loaded and when a term
// changes, so that a stale throw can never skip its animation.
struct DiceThrowState {
  int frameCounter = 1;    // dice frame shown: 0-25 the throw, 25-30 the faces
  int throwInProgress = 0;
  int soundPlayed = 0;     // the dice sound has played in this throw
  int animationSet = 0;    // the walking sheet has been set for this throw
};

// The walk's state between frames. Not saved; reset like the throw's.
struct WalkStepState {
  int subStep = 0;            // 0-16 within the current step
  int dx = 0;                 // the walker's pixel offset within its step
  int dy = 0;
  int open[4] = {};           // neighbour in facing 0-3 is walkable
  int candidates[4] = {};     // the open facings, in order 0-3
  int candidateCount = 0;
};

// The drawing's counters between frames (cards, card placement, thunder, button sounds).
struct BoardDrawState {
  int cardIconFrame = 1;       // 1-31
  int placementIconFrame = 1;  // 1-31
  int thunderFrame = 1;        // 1-11
  int thunderSoundPlayed = 0;
  ButtonFeedback pageButtons;     // the page button's click sound
  ButtonFeedback commandButtons;  // the command bar's hover and click sounds
  int commandBarMover = 0;        // whose turn it was when the command bar last ran
  // With the frame's shortcuts on, while the board composes its frame: everything drawn so far
  // is known to hold no black, so the snapshot needs no look for it.
  bool composedWithoutBlack = false;
  uint64_t composedVersion = 0;  // the frame's version after the last drawing looked into
  // With the frame's shortcuts on: where this frame and the one before drew over the copied
  // background and panel (anywhere when a drawing is not told or a lock not accounted for), so
  // that the back buffer takes only what changed while the background stays.
  std::vector<Rect> drawn;
  std::vector<Rect> drawnBefore;
  bool drawnAnywhere = false;
  bool drawnBeforeKnown = false;
  uint64_t locksAccounted = 0;
  uint64_t frameSerial = 0;
  uint64_t baseBefore = 0;  // the background's version under the frame before
  Rect coverBefore;
  uint64_t locksBefore = 0;  // the lock count when the drawing over the background began
  Rect frameCover;           // this frame's panel rectangle
  // The last two frames named as they went into the snapshot: what they were drawn over (the
  // background's version, the panel's rectangle and the panel drawing they hold) and where they
  // drew; a frame surface still holding one of them is brought back to its background by
  // copying those rectangles only.
  struct Composed {
    uint64_t tag = 0;
    uint64_t base = 0;
    Rect cover;
    uint64_t panel = 0;
    std::vector<Rect> drawn;
  };
  Composed composed[2];
  uint64_t lastTag = 0;
  const Composed* restoredFrom = nullptr;  // this frame's surface was brought back from it
};

// The landing phase words (g_plainSquarePhase, g_encounterPhase, g_placePhase, g_cardPhase).
enum LandingPhase : int {
  kPhaseIdle = 0,
  kPhaseRunning = 1,  // an overlay or another scene shows the outcome
  kPhaseDone = 2,
};

// g_landingKind: which landing the current move has claimed.
enum LandingKind : int {
  kLandingNone = 0,
  kLandingCard = 1,
  kLandingPlainSquare = 2,
  kLandingPlace = 3,
  kLandingMeeting = 4,
};

// Terms, scenarios and placements of the start of a term.
constexpr int kTermCount = 3;
constexpr int kScenarioCount = 6;
constexpr int kPlacementsPerScenario = 8;

struct StartPlacement {
  int character;
  int tileX;
  int tileY;
  int facing;
};

struct ScenarioStart {
  int turnOrder[8];
  StartPlacement placements[kPlacementsPerScenario];
};

// The start of every (term, scenario): index [term - 1][scenario - 1].
extern const ScenarioStart kScenarioStarts[kTermCount][kScenarioCount];

// Story mode: the hero's level that ends a term, and the round that ends it anyway.
constexpr int kExamLevel[kTermCount] = {25, 50, 70};
constexpr int kStoryTermRounds = 200;
constexpr int kFreeTermRounds = 500;
// The examiner of each term.
constexpr int kExaminer[kTermCount] = {11, 17, 15};
// The frames the camera must rest before a story term starts.
constexpr int kTermStartDelayFrames = 15;
// g_termStartState[1] once term 1's opening conversation has been raised.
constexpr int kFirstTermOpeningRaised = 6;

// Dice screen positions, one per dice frame.
struct DicePosition {
  int x;
  int y;
};
extern const DicePosition kDiceFramePositions[32];
// The throw shows dice frames 0-25, then face v as frame 24 + v.
constexpr int kDiceThrowFrames = 25;
// A step is 16 sub-steps of the walker, then the landing on the next square.
constexpr int kSubStepsPerStep = 16;

class BoardScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int nextSceneId = 0;  // 0 stay; 15 battle, 21-24 games, 25 shop, -1 quit (written as 0)
  int musicChoice = 0;  // 1-3
  int musicChosen = 0;
  BoardMusicTrack musicTracks[3] = {{4, 47, 0}, {5, 41, 0}, {8, 52, 0}};
  int term = 0;
  int buttonsLaidOut = 0;
  int infoPage = 0;     // 1 or 2
  int openMenu = 0;     // BoardMenu
  int placeEventOpen = 0;
  int itemUseOpen = 0;
  int gameOverOpen = 0;
  int finalRankingOpen = 0;
  int randomEventOpen = 0;
  int boardCardOpen = 0;
  int thunderEffectActive = 0;
  int termIntroOpen = 0;
  int dialogueOpen = 0;
  int rewardOpen = 0;
  int examIntroOpen = 0;
  int hoveredSlot = 1;
  int In_Stage_Flag = 14;  // PlaceKind of the current place landing
  int skipZoom = 0;
  int redrawBackground = 1;
  TimerSet timers;          // timer 1: leaving delay and the buttons' press feedback
  SpriteSet characterSheets;  // slot c (1-20): the current sheet of character c
  SpriteSet images;           // board picture, pick map, panels, dice, cards
  UiButton pageButton;
  UiButton commandButtons[4];

  // State between frames that is not saved.
  int entered = 0;  // the board's timers were reset since it last became the current scene
  DiceThrowState dice;
  WalkStepState walkStep;
  BoardDrawState drawState;

  // --- the frame, the scene shape, assets (BoardScene.cpp)
  void update(int term);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void draw();
  void handleInput();
  void handleOpeningKeys();
  void handleClosingKeys();
  void updateLeaving();
  // 1 while one of the overlays that pause the board's own frame is up.
  int modalOverlayOpen() const;
  // Releases every command-bar menu that holds its assets.
  void releaseMenus();
  // Runs the open command-bar menu's frame.
  void runOpenMenu();
  // The board's tune: restarts it once its length has run out.
  void updateMusic();
  // The mover: the character whose turn it is.
  static int mover();
  // Copies the composed board frame into the snapshot surface (before an overlay or a switch).
  static void takeSnapshot();
  // Plays one of the board's sounds, when sound is on and the slot holds one.
  static void playSound(int slot);
  // Puts the throw and the walk back to their idle state (game load, term change).
  void resetMoveState();
  // Resets the slots of the shared timers the board uses, so that a delay another scene left
  // running cannot end at once.
  static void resetSharedTimers();

  // The overlay hooks, in the order the frame runs them.
  void runPlaceEventOverlay();
  void runItemUseOverlay();
  void runGameOverOverlay();
  void runFinalRankingOverlay();
  void runRandomEventOverlay();
  void runBoardCardOverlay();
  void runTermIntroOverlay();
  void runDialogueOverlay();
  void runRewardOverlay();
  void runExamOverlay();

  // --- the camera (board map)
  void setCameraTarget(int pixelX, int pixelY);
  void centreCameraOn(int character);
  void stepCamera();

  // --- terms (BoardTerms.cpp)
  void placeCharacters();
  void placeCharacter(int character, int tileX, int tileY, int facing);
  // Level-up of the mover, then the story term end, the exam set-up and the free-mode change.
  void updateGrowthAndTerms();
  void startStoryTerm();
  // Turns may run: in story mode only once the current term's start has run (its notice and
  // fresh board, and in term 1 the opening conversation raised); in free mode always.
  static bool termBegun();
  void endStoryTerm();
  void setUpExam();
  void changeFreeTerm();
  // Unloads and reloads the board picture of a term, and reads the term's map when asked.
  void loadTermBoard(int forTerm, bool readMap);

  // --- the dice and the walk (BoardWalk.cpp)
  void rollDice(int surface, int character);
  void walk(int surface, int character);
  int checkSquareAhead(int direction);
  // The start of a step, while the character stands on a square: picks the way on.
  void startStep(int character);
  // The end of a move: the dice put away, the landing to be found.
  void endMove(int character);

  // --- turns and landings (BoardTurns.cpp)
  void runTurn();
  // Ends the character's throw or walk where it stands, for a hand-over in the middle of one:
  // a walker between two squares goes back onto the square its step started from, the dice
  // are put away, and the next mover finds the board ready for its own throw.
  void abandonMove(int character);
  void landOnCard();
  void landOnPlainSquare();
  void landOnPlace();
  void resolveEncounter();

  // --- growth (BoardGrowth.cpp)
  void levelUpMover();

  // --- drawing (BoardDrawing.cpp)
  void layoutPageButton();
  void layoutCommandBar();
  void drawBoard(int surface);
  void drawInfoPanel(int surface);
  // With the frame's shortcuts on: the rectangle of the frame whose every pixel the information
  // panel's picture writes (so the frame's background copy may leave it out), or an empty one.
  static Rect infoPanelCover(const SpriteFile* panel);
  // Whether drawing a frame of an image keyed, raw (the blitter of most pictures) or run-length
  // with indexes 0 and 255 left out (the characters), writes no black pixel; every frame of it
  // for frame 0. Worked out once per file, frame and pixel format.
  static bool drawsNoBlack(const SpriteFile* image, int frame, bool runLength);
  // The same for a raw frame drawn in alpha mode over pixels without black: blended where the
  // frame has opacities (no colour of it with a channel at 0), keyed where it has none.
  static bool blendsNoBlack(const SpriteFile* image, int frame);
  // Around a drawing into the frame that the board looks into: withoutBlack says whether it left
  // the frame without black. Any other writing into the frame between two of them (or before the
  // snapshot) makes the snapshot look for black.
  void lookingInto(int surface);
  void lookedInto(int surface, bool withoutBlack);
  // Where a drawing into the frame wrote: a frame of an image at (x, y), or a rectangle.
  void noteDrawn(const SpriteFile* image, int frame, int x, int y);
  // The same for a frame drawn run-length with indexes 0 and 255 left out (the characters): only
  // the bounds of the pixels it writes, which leave the frame's empty margins out.
  void noteDrawnZeroKeyed(const SpriteFile* image, int frame, int x, int y);
  void noteDrawn(const Rect& r) { drawState.drawn.push_back(r); }
  // Locks taken from now until the end of the scope are told of (their drawings noted).
  struct AccountedLocks {
    explicit AccountedLocks(BoardDrawState& s) : state(s), start(g_display.locksTaken()) {}
    ~AccountedLocks() { state.locksAccounted += g_display.locksTaken() - start; }
    AccountedLocks(const AccountedLocks&) = delete;
    AccountedLocks& operator=(const AccountedLocks&) = delete;
    BoardDrawState& state;
    uint64_t start;
  };
  // Before the frame goes onto the back buffer: tells the display where it can differ from the
  // frame before (locksBefore: the lock count when the drawing over the background began).
  void tellFrameChanges(const Rect& panelCover, uint64_t locksBefore);
  // Whether every lock since the drawing over the background began was told of.
  bool drawingsTold() const;
  // The frame as it goes into the snapshot, named when all its drawing was told of.
  void nameComposedFrame();
  void drawCommandBar(int surface);
  void drawCardPlacement(int surface, int cardKind);
  void drawThunderEffect(int surface);
  void setAnimationState(int character, int state);
  void updateHover();

  // --- developer shortcuts (BoardShortcuts.cpp)
  void handleDeveloperKeys();
  void drawDeveloperDisplay();
};

extern BoardScene g_boardScene;

// The game settings the board reads; they live in the title scene object.
namespace settings {
int& gameSpeed();  // 1-3, index of g_stepPeriodMs
int& musicOn();
int& soundOn();
int& gameMode();   // 1 story, 2 free
int& term();       // 1-3
}  // namespace settings

