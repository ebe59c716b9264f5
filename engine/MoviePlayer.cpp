#include "engine/MoviePlayer.h"

#include "engine/App.h"
#include "engine/Big5.h"
#include "engine/CdAudio.h"
#include "engine/DataPath.h"
#include "engine/KeyInput.h"
#include "engine/SceneManager.h"
#include "engine/TimerSet.h"
#include "platform/MovieDecoder.h"

MoviePlayer g_moviePlayer;

MoviePlayer::MoviePlayer() = default;
MoviePlayer::~MoviePlayer() = default;

int MoviePlayer::createStream() {
  stream_.reset();
  picture_.reset();
  created_ = true;
  return 1;
}

void MoviePlayer::open(const char* path, int slot) {
  // The movie's sound takes the stream voice: whatever music played stops, also when the
  // movie turns out not to play, and no track starts again while the movie holds the voice.
  g_cdAudio.yieldVoiceToMovie(true);
  platform::host().queueStream(nullptr, 0, true);
  voiceTaken_ = true;
  const std::string shownPath = big5::toUtf8(path);
  if (!created_) {
    platform::host().debugLog("movie " + shownPath + ": no stream to open it in");
    return;
  }
  const std::vector<std::string> files = datapath::resolveAll(path);
  if (files.empty()) {
    platform::host().debugLog("movie " + shownPath + ": cannot play it: no such file");
    return;
  }
  const platform::Layout layout = g_display.pixelFormat == kPixelFormatRgb555
                                      ? platform::Layout::Rgb555
                                      : platform::Layout::Rgb565;
  // Pictures larger than the screen come scaled down to it, then stretch into the band like
  // any other. Of several files that differ only in case, the first that plays is taken.
  std::string reasons;
  for (const std::string& file : files) {
    std::string why;
    stream_ = platform::MovieDecoder::open(file, layout, g_screenWidth, g_screenHeight, &why);
    if (stream_) break;
    reasons += (reasons.empty() ? "" : "; ") + file + ": " + why;
  }
  if (!stream_) {
    platform::reportProblem("movie " + shownPath + ": cannot play it: " + reasons);
    return;
  }
  auto picture = std::make_unique<Surface16>(stream_->width(), stream_->height(),
                                             kSurfacePitchBytes);
  g_display.bindSurface(slot, std::move(picture));
  sourceRect = Rect{0, 0, stream_->width(), stream_->height()};
  stream_->start();
  g_display.setColorKey(slot);
}

bool MoviePlayer::updateSample(int slot) {
  if (!stream_) return false;
  Surface16* picture = g_display.surface(slot);
  // Only a surface of the stream's picture size can take its pictures.
  const bool fits = picture != nullptr && picture->width == stream_->width() &&
                    picture->height == stream_->height();
  const platform::MovieDecoder::Step step =
      stream_->update(fits ? picture->row(0) : nullptr, fits ? picture->pitchBytes : 0);
  return step != platform::MovieDecoder::Step::Ended;
}

void MoviePlayer::drawFrame(int left, int top, int right, int bottom, int slot, int nextScene) {
  destRect = Rect{left, top, right, bottom};
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  const bool updated = updateSample(slot);
  if (!updated || g_keyLButton == kKeyHeld) {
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
    g_display.stretchToBackBuffer(*picture, sourceRect, destRect, true);
  }
}

void MoviePlayer::rebindSurface(int slot) {
  if (!stream_) return;
  std::unique_ptr<Surface16> s = g_display.unbindSurface(slot);
  if (s && s->width == stream_->width() && s->height == stream_->height()) picture_ = std::move(s);
}

void MoviePlayer::close() {
  stream_.reset();
  picture_.reset();
  created_ = false;
  ending = 0;
  if (voiceTaken_) {
    voiceTaken_ = false;
    if (platform::hasHost()) platform::host().queueStream(nullptr, 0, true);
    g_cdAudio.yieldVoiceToMovie(false);
  }
}
