// The board's row for a screen it hosts, made from the screen's one global object: its per-frame
// entry with the board's arguments, whether it holds surfaces or assets, and its release.
//
//   /* kHostedStatusMenu */ hostedEntry<g_statusMenu>(),
#pragma once

#include "game/BoardOverlays.h"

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
