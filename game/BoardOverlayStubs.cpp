#include "game/BoardOverlays.h"

#include "engine/SceneId.h"

namespace {

int nothingLoaded() { return 0; }
void nothingToRelease() {}

}  // namespace

const HostedScreenEntry kHostedScreens[kHostedScreenCount] = {};

bool runSceneNotBuilt(int sceneId) {
  (void)sceneId;
  (void)nothingLoaded;
  (void)nothingToRelease;
  return false;
}
