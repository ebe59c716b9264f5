// The screens the board hosts inside its own frame: the overlays and the four command-bar menus.
// The board runs each through its row in one table, by its HostedScreen id; each screen adds its
// row from its own file (a static registration at the end of its .cpp), so the board knows none
// of them:
//
//   namespace {
//   const bool kHosted = registerHostedScreen(kHostedStatusMenu, hostedEntry<g_statusMenu>());
//   }  // namespace
//
// Start-up refuses to run while any screen has no row, naming it.
#pragma once

#include <string>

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
  // The screen holds surfaces or assets (the board then releases it once its flag is down).
  int (*assetsLoaded)();
  void (*release)();
};

// The rows by HostedScreen id; a row of null entries is a screen that has not registered.
extern HostedScreenEntry g_hostedScreens[kHostedScreenCount];

// Puts a screen's row into the table and gives the shutdown its release. Returns true so that a
// screen can register with a namespace-scope initialiser.
bool registerHostedScreen(HostedScreen screen, const HostedScreenEntry& entry);

// The screens without a row, by name, or an empty string when every screen has its row.
std::string hostedScreensProblem();

// The row of a screen made from its one global object: its per-frame entry with the board's
// arguments, whether it holds surfaces or assets, and its release.
template <auto& screen>
void runHostedScreen(int first, int second, int returnSceneId) {
  // Screens with one argument before the return id take only the first.
  if constexpr (requires { screen.update(first, second, returnSceneId); }) {
    screen.update(first, second, returnSceneId);
  } else {
    screen.update(first, returnSceneId);
  }
}

template <auto& screen>
int hostedScreenLoaded() {
  return screen.surfacesReady || screen.assetsLoaded ? 1 : 0;
}

template <auto& screen>
void releaseHostedScreen() {
  screen.release();
}

template <auto& screen>
constexpr HostedScreenEntry hostedEntry() {
  return {runHostedScreen<screen>, hostedScreenLoaded<screen>, releaseHostedScreen<screen>};
}
