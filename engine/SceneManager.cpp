#include "engine/SceneManager.h"

#include "engine/CursorOverlay.h"
#include "engine/SceneTable.h"

SceneManager g_sceneManager;

void SceneManager::update() {
  freeInactiveScenes();
  if (const SceneEntry* entry = sceneEntryFor(currentSceneId)) {
    entry->update(currentSceneId);
  } else if (SceneFallback fallback = sceneFallback()) {
    // Any id that neither a scene nor the fallback claims runs no scene: the frame shows black.
    fallback(currentSceneId);
  }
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
