// Plays a movie file into a numbered surface and stretches its pictures onto the back buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Display.h"

namespace platform {
class MovieDecoder;
}

class MoviePlayer {
 public:
  Rect sourceRect;
  Rect destRect;
  uint32_t endStart = 0;
  uint32_t endLatest = 0;
  int ending = 0;
  int endDelay = 1000;

  MoviePlayer();
  ~MoviePlayer();

  // Gets a fresh stream ready, dropping an old one. 1 on success.
  int createStream();
  // Opens a movie (a game path) and binds its picture into a surface slot; on failure nothing
  // is bound and every later drawFrame counts as the end of the movie.
  void open(const char* path, int slot);
  // Shows the picture whose time has come in (left, top)-(right, bottom) of the back buffer, and writes
  // nextScene into the scene manager once the movie has ended (or the left button was held)
  // for more than endDelay.
  void drawFrame(int left, int top, int right, int bottom, int slot, int nextScene);
  // Hands the bound picture back to the stream before the slot is released.
  void rebindSurface(int slot);
  void close();

  // The decoder of the open movie, or null (for tests and diagnostics).
  const platform::MovieDecoder* decoder() const { return stream_.get(); }

 private:
  // One update of the stream; false once it has no picture left (or there is no stream).
  bool updateSample(int slot);

  std::unique_ptr<platform::MovieDecoder> stream_;
  bool created_ = false;
  bool voiceTaken_ = false;
  std::unique_ptr<Surface16> picture_;  // the picture while no slot holds it
};

extern MoviePlayer g_moviePlayer;
