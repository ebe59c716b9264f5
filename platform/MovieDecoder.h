// Movie files decoded with FFmpeg for the movie player: each picture comes in the screen's
// 16-bit layout when its time has come on the host's clock, and the sound goes, resampled to
// 44100 Hz 16-bit stereo, into the host's stream voice. No FFmpeg type shows through here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Host.h"

namespace platform {

class MovieDecoder {
 public:
  enum class Step {
    NewPicture,   // the picture whose time has come was written
    SamePicture,  // the next picture is not due yet; the last one stays
    Ended,        // no picture is left
  };

  // The longest the game thread waits in one update for a picture that is nearly due.
  static constexpr uint32_t kMaxWaitMs = 100;

  // Opens a movie file (a file-system path) and decodes its first picture. Null, with the
  // reason in *why, when the file cannot be read, holds no picture stream, or no picture in it
  // can be decoded. Pictures larger than maxWidth x maxHeight come scaled down to fit.
  static std::unique_ptr<MovieDecoder> open(const std::string& filePath, Layout layout,
                                            int maxWidth, int maxHeight, std::string* why);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  // The size of the pictures written by update.
  int width() const;
  int height() const;
  bool hasSound() const;

  // Starts the movie: its clock runs from the host's tick now, and the stream voice is cleared
  // for its sound. update starts it by itself if need be.
  void start();
  // Brings the movie to the host's tick now: writes the picture whose time has come into
  // pixels (width() x height() pixels, pitchBytes per row; null only keeps time), skipping the
  // pictures whose time has already passed; when the next picture is not due yet, waits for it
  // (at most kMaxWaitMs). Then tops up the stream voice with the sound of the next moments.
  Step update(uint16_t* pixels, int pitchBytes);

  // The movie time (milliseconds from the first picture) of the picture written last; -1
  // before the first.
  int64_t pictureMs() const;
  long picturesShown() const;
  long picturesSkipped() const;

 private:
  struct Impl;
  explicit MovieDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
