// One music track at a time, opened and decoded on a thread of its own: the frame that starts a
// track only names its file, and each frame takes the samples already decoded ahead. The frame
// thread and the decoder thread share nothing but the state below its mutex; the decoder itself
// is the decoder thread's alone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class TrackStreamer {
 public:
  enum class State {
    kIdle,     // no track (never started, stopped, or played to its end and taken)
    kOpening,  // the decoder thread is opening the file
    kPlaying,  // decoded samples come (or are waiting to be taken)
    kFailed,   // the file could not be opened; failure() says why
  };

  TrackStreamer();
  ~TrackStreamer();
  TrackStreamer(const TrackStreamer&) = delete;
  TrackStreamer& operator=(const TrackStreamer&) = delete;

  // Drops whatever track was playing and starts decoding this file (a file-system path) from its
  // start. Returns at once: the file is opened on the decoder thread.
  void start(const std::string& path);
  // Drops the track.
  void stop();

  // Waits while the track is being opened; then its state.
  State waitOpened();
  State state() const;
  // Why the last track could not be opened, once: empty afterwards and for a track that opened.
  std::string takeFailure();

  // Takes up to maxFrames decoded stereo frames (2 x maxFrames samples). With wait, it waits
  // until maxFrames are decoded or the track has ended, so that the frames taken depend on the
  // track alone; without it, it takes what is ready. Returns the frames written; once a track has
  // been taken to its end, the state is kIdle.
  size_t take(int16_t* out, size_t maxFrames, bool wait);

  // How far the decoder thread keeps ahead of the frames taken.
  static constexpr size_t kAheadFrames = 44100;
  static constexpr size_t kChunkFrames = 2048;

 private:
  void run();
  // Drops the track (its samples, its decoder on the decoder thread) and names the next file, if
  // any.
  void dropTrack(const std::string* next);
  // With the lock held: whether the decoder thread has something to do.
  bool workWaiting() const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the decoder thread: a new track, room, or the end
  std::condition_variable decoded_;  // the frame thread: the track opened, samples, the end
  // Below the mutex.
  bool quit_ = false;
  uint64_t generation_ = 0;  // counts the starts and stops; the decoder drops older tracks
  std::string path_;         // the file of the current generation, while it waits to be opened
  bool openWanted_ = false;
  State state_ = State::kIdle;
  std::string failure_;
  bool decodedToEnd_ = false;
  std::deque<int16_t> samples_;  // interleaved stereo, 44100 Hz
  std::thread thread_;
};

}  // namespace platform
