#include "engine/MoviePlayer.h"

#include "engine/App.h"
#include "engine/KeyInput.h"
#include "engine/SceneManager.h"
#include "engine/TimerSet.h"

// No decoder is built in yet: every movie fails to open, which the player handles as a movie
// that has ended.
class MovieStream {};

MoviePlayer g_moviePlayer;

MoviePlayer::MoviePlayer() = default;
MoviePlayer::~MoviePlayer() = default;

int MoviePlayer::createStream() {
  stream_.reset();
  return 1;
}

void MoviePlayer::open(const char* path, int slot) {
  (void)slot;
  platform::host().debugLog(std::string("movie: cannot play ") + path);
}

void MoviePlayer::drawFrame(int left, int top, int right, int bottom, int slot, int nextScene) {
  destRect = Rect{left, top, right, bottom};
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  const bool pictureShown = false;
  if (!pictureShown || g_keyLButton == kKeyHeld) {
    if (ending == 0) {
      endStart = g_frameTick;
      ending = 1;
    } else {
      endLatest = g_frameTick;
      if (tickDifference(endLatest, endStart) > endDelay) {
        g_sceneManager.currentSceneId = nextScene;
        ending = 0;
      }
    }
  }
  Surface16* picture = g_display.surface(slot);
  if (picture != nullptr && g_display.isOpen()) {
    Display::stretchBlit(*picture, sourceRect, *g_display.backBuffer, destRect, true);
  }
}

void MoviePlayer::rebindSurface(int slot) {
  (void)slot;
  boundSlot_ = -1;
}

void MoviePlayer::close() {
  stream_.reset();
  ending = 0;
}
