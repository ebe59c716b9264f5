#include "platform/TrackStreamer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/MusicDecoder.h"

namespace platform {

// The thread starts once every member it reads is made.
TrackStreamer::TrackStreamer() { thread_ = std::thread([this] { run(); }); }

TrackStreamer::~TrackStreamer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TrackStreamer::start(const std::string& path) { dropTrack(&path); }

void TrackStreamer::stop() { dropTrack(nullptr); }

void TrackStreamer::dropTrack(const std::string* next) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    path_ = next != nullptr ? *next : std::string();
    openWanted_ = next != nullptr;
    state_ = next != nullptr ? State::kOpening : State::kIdle;
    failure_.clear();
    decodedToEnd_ = false;
    samples_.clear();
  }
  wake_.notify_all();
}

TrackStreamer::State TrackStreamer::waitOpened() {
  std::unique_lock<std::mutex> lock(mutex_);
  decoded_.wait(lock, [this] { return state_ != State::kOpening; });
  return state_;
}

TrackStreamer::State TrackStreamer::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

std::string TrackStreamer::takeFailure() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string why;
  why.swap(failure_);
  return why;
}

size_t TrackStreamer::take(int16_t* out, size_t maxFrames, bool wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (wait) {
    decoded_.wait(lock, [&] {
      return state_ != State::kOpening &&
             (state_ != State::kPlaying || decodedToEnd_ || samples_.size() >= maxFrames * 2);
    });
  }
  if (state_ != State::kPlaying) return 0;
  const size_t frames = std::min(maxFrames, samples_.size() / 2);
  std::copy_n(samples_.begin(), frames * 2, out);
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<long>(frames * 2));
  if (decodedToEnd_ && samples_.empty()) state_ = State::kIdle;
  // The decoder thread is woken once half of what it keeps ahead has been taken, not for every
  // piece (each wake is a system call on the frame thread).
  const bool wake = frames > 0 && samples_.size() < kAheadFrames;
  lock.unlock();
  if (wake) wake_.notify_all();
  return frames;
}

bool TrackStreamer::workWaiting() const {
  return quit_ || openWanted_ ||
         (state_ == State::kPlaying && !decodedToEnd_ && samples_.size() < kAheadFrames * 2);
}

void TrackStreamer::run() {
  std::unique_ptr<MusicDecoder> decoder;
  uint64_t decoding = 0;  // the generation the decoder belongs to
  std::vector<int16_t> chunk(kChunkFrames * 2);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // A decoder of a dropped track goes first, with the lock let go (closing a file takes time).
    if (decoder && decoding != generation_) {
      lock.unlock();
      decoder.reset();
      lock.lock();
      continue;
    }
    wake_.wait(lock, [this] { return workWaiting(); });
    if (quit_) break;
    if (openWanted_) {
      openWanted_ = false;
      const std::string path = path_;
      const uint64_t generation = generation_;
      lock.unlock();
      decoder.reset();
      auto opened = std::make_unique<MusicDecoder>();
      std::string why;
      if (!opened->open(path, &why)) {
        opened.reset();
        if (why.empty()) why = "no sound that can be decoded";
      }
      lock.lock();
      if (generation != generation_) {
        decoder = std::move(opened);  // dropped at the top of the loop
        decoding = generation;
        continue;
      }
      if (opened) {
        decoder = std::move(opened);
        decoding = generation;
        state_ = State::kPlaying;
      } else {
        state_ = State::kFailed;
        failure_ = why;
      }
      decoded_.notify_all();
      continue;
    }
    if (!decoder || decoding != generation_) continue;
    // Room ahead: one more piece of the track.
    lock.unlock();
    const size_t frames = decoder->read(chunk.data(), kChunkFrames);
    lock.lock();
    if (decoding != generation_) continue;
    if (frames == 0) {
      decodedToEnd_ = true;
      if (samples_.empty()) state_ = State::kIdle;
      decoding = 0;  // the decoder is dropped at the top of the loop
    } else {
      samples_.insert(samples_.end(), chunk.begin(), chunk.begin() + static_cast<long>(frames * 2));
    }
    decoded_.notify_all();
  }
  lock.unlock();
  decoder.reset();
}

}  // namespace platform
