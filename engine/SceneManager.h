// The scene dispatcher: frees scenes that are no longer current, runs the current scene's
// per-frame entry and draws the cursor, once per frame.
#pragma once

#include "engine/SceneId.h"

class SceneManager {
 public:
  int currentSceneId = kIntroMovie;

  void update();
  // Releases the loaded full-screen scenes (movies, title, battle, mini-games, shop) that are
  // not current. The board, the menus and the overlays stay.
  void freeInactiveScenes();
  // Releases every scene that still holds resources, in the shutdown order.
  void releaseLoadedScenes();
};

extern SceneManager g_sceneManager;
