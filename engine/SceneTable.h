// The dispatcher's table of scenes. The engine knows no scene: each scene adds its row from its
// own folder (a static registration in its .cpp), and the dispatcher runs, frees and releases
// the scenes through their rows.
#pragma once

// Where a scene is released at shutdown, in the order the shutdown releases them.
enum class ShutdownOrder : int {
  kMovie,
  kTitle,
  kBoard,
  kBattle,
  kRulesScroll,
  kWhackGame,
  kQuizGame,
  kRhythmGame,
  kMazeGame,
  kShop,
  kStatusMenu,
  kItemMenu,
  kEquipMenu,
  kSystemMenu,
  kPlaceEvent,
  kItemUse,
  kGameOver,
  kFinalRanking,
  kRandomEvent,
  kBoardCard,
  kTermIntro,
  kDialogue,
  kReward,
  kExam,
};

// A row's ids for a screen that is never the current scene (the board runs it itself): it is
// only released at shutdown.
constexpr int kNotDispatched = -100;

struct SceneEntry {
  // The scene ids the dispatcher runs this scene for (the movie scene has two).
  int firstId;
  int lastId;
  // The per-frame entry, with the scene's own arguments for that id.
  void (*update)(int sceneId);
  // The scene holds its assets.
  int (*assetsLoaded)();
  void (*release)();
  // freeInactiveScenes releases it whenever none of its ids is current.
  bool freedWhenInactive;
  ShutdownOrder shutdownOrder;
};

// Adds a row; returns true so that a scene can register with a namespace-scope initialiser.
bool registerScene(const SceneEntry& entry);

// The rows, in shutdown order.
int sceneEntryCount();
const SceneEntry& sceneEntry(int index);
// The row that runs sceneId, or null.
const SceneEntry* sceneEntryFor(int sceneId);
