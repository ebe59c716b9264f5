/*
 * Each frame releases loaded scenes that have lost their turn, then runs the current scene through
 * its table row and updates the cursor.
 */
#include "engine/SceneManager.h"

#include "engine/CursorOverlay.h"
#include "engine/SceneTable.h"

SceneManager g_sceneManager;

void SceneManager::update() {
  // Comes first, so a scene left during the previous frame gives up its assets before its
  // successor loads.
  freeInactiveScenes();
  // An id that no scene claims runs nothing: the frame shows black and the cursor.
  if (const SceneEntry* entry = sceneEntryFor(currentSceneId)) entry->update(currentSceneId);
  g_cursor.update();
}

void SceneManager::freeInactiveScenes() {
  for (int i = 0; i < sceneEntryCount(); ++i) {
    const SceneEntry& e = sceneEntry(i);
    if (!e.freedWhenInactive || !e.assetsLoaded()) continue;
    if (currentSceneId >= e.firstId && currentSceneId <= e.lastId) continue;
    e.release();
  }
}

void SceneManager::releaseLoadedScenes() {
  for (int i = 0; i < sceneEntryCount(); ++i) {
    const SceneEntry& e = sceneEntry(i);
    if (e.assetsLoaded()) e.release();
  }
}
