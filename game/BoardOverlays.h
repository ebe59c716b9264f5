// The screens the board hosts inside its frame (the overlays and the four command-bar menus), and
// the full-screen scenes it switches to, reached through one table so that a screen that is not
// built yet can stand in for itself by closing at once.
#pragma once

enum HostedScreen : int {
  kHostedPlaceEvent,
  kHostedItemUse,
  kHostedGameOver,
  kHostedFinalRanking,
  kHostedRandomEvent,
  kHostedBoardCard,
  kHostedTermIntro,
  kHostedDialogue,
  kHostedReward,
  kHostedExam,
  kHostedStatusMenu,
  kHostedItemMenu,
  kHostedEquipMenu,
  kHostedSystemMenu,
  kHostedScreenCount,
};

struct HostedScreenEntry {
  // The screen's per-frame entry. Screens with one argument before the return id ignore second.
  void (*update)(int first, int second, int returnSceneId);
  // The screen holds its assets (the board then releases it once its flag is down).
  int (*assetsLoaded)();
  void (*release)();
};

extern const HostedScreenEntry kHostedScreens[kHostedScreenCount];

// The scenes the board switches to (training games 21-24, shop 25). Runs one frame of
// the scene with that id if it is one the game does not have yet: it marks the landing that sent
// the mover there done and returns to the board at once. False for any other id.
bool runSceneNotBuilt(int sceneId);
