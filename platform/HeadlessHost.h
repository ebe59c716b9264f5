// The headless backend: a virtual millisecond clock, scripted input, frames kept in memory
// (and written as PNG on request), message boxes and debug lines recorded, no audio device.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Host.h"
#include "platform/KeyTable.h"

namespace platform {

class HeadlessHost : public Host {
 public:
  struct TimedEvent {
    uint32_t ms;
    Event event;
    // Held back from its pump until a frame has been presented (a click's release).
    bool afterNextFrame = false;
    // Events of the same time come in the order they were scheduled.
    uint64_t order = 0;
  };
  struct Box {
    std::string caption;
    std::string text;
    bool hasOwner;
  };

  HeadlessHost();

  // --- driver controls ---
  // Virtual milliseconds added to the clock after each presented frame (0: the clock only
  // moves when a test moves it).
  void setFrameMs(uint32_t ms) { frameMs_ = ms; }
  void setTick(uint32_t ms) { now_ = ms; }
  void advance(uint32_t ms) { now_ += ms; }
  // After this many presented frames the host asks the window to close.
  void setFrameLimit(long frames) { frameLimit_ = frames; }
  void setTraceOutput(bool on) { traceToStdout_ = on; }
  void setAudioAvailable(bool on) { audioAvailable_ = on; }
  void setScreenAvailable(bool on) { screenAvailable_ = on; }
  void setLayout(Layout l) { layout_ = l; }
  // Events delivered by the first pump at or after their time; afterNextFrame holds one back
  // until the pump after the next presented frame.
  void schedule(uint32_t ms, const Event& e, bool afterNextFrame = false);
  // Events delivered by the next pump.
  void push(const Event& e) { pending_.push_back(e); }
  void pressKey(Key k) { push(Event{EventType::KeyDown, false, 0, 0, k}); }
  void releaseKey(Key k) { push(Event{EventType::KeyUp, false, 0, 0, k}); }
  void moveMouse(int x, int y) { push(Event{EventType::MouseMove, false, x, y, Key::Count}); }
  void requestClose() { push(Event{EventType::Close}); }
  void dumpFrameAt(long frame, const std::string& path) { dumps_[frame] = path; }
  // Whether every presented frame is copied for lastFrame() and pixel() (on unless turned
  // off); without it only the frames to be dumped are copied.
  void setKeepFrames(bool keep) { keepFrames_ = keep; }
  // Traces a line "frame <n> <hash>" for every presented frame, the hash taken over its
  // visible pixels: two runs that trace the same lines showed the same pictures.
  void setHashFrames(bool hash) { hashFrames_ = hash; }
  // Reads a script of lines "<ms> move <x> <y>", "<ms> down <key>", "<ms> up <key>",
  // "<ms> click <x> <y>" (move there, press the left button, release it after the next frame),
  // "<ms> minimise", "<ms> restore", "<ms> close", and "<ms> every <period> <count> <event>"
  // (the event count times, period ms apart); '#' starts a comment. Returns an error message,
  // or an empty string.
  std::string loadScript(const std::string& text);
  static std::optional<Key> keyByName(const std::string& name);

  // --- what the game did ---
  long framesPresented() const { return frames_; }
  const std::vector<uint16_t>& lastFrame() const { return frame_; }
  uint16_t pixel(int x, int y) const { return frame_[static_cast<size_t>(y) * width_ + x]; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool writeLastFramePng(const std::string& path) const;
  const std::vector<Box>& boxes() const { return boxes_; }
  // The debug lines written last: at least the last kDebugLinesKept, so that a long run (a
  // fuzzer's) does not keep every line it ever wrote.
  static constexpr size_t kDebugLinesKept = 1000;
  const std::vector<std::string>& debugLines() const { return debugLines_; }
  const std::vector<std::string>& traces() const { return traces_; }
  const std::vector<std::string>& screensOpened() const { return captions_; }
  size_t streamFramesQueued() const { return streamFrames_; }
  size_t clipsLoaded() const { return clips_.size(); }

  // --- Host ---
  bool openScreen(int width, int height, Layout layout, const std::string& captionUtf8) override;
  void present(const uint16_t* pixels, int pitchBytes) override;
  bool nextFrameSeen() const override {
    return keepFrames_ || hashFrames_ || dumps_.count(frames_ + 1) != 0;
  }
  void closeScreen() override { open_ = false; }
  bool screenOpen() const override { return open_; }
  Layout layout() const override { return layout_; }
  std::vector<Event> pumpEvents() override;
  void waitForEvent(uint32_t timeoutMs) override;
  uint32_t tickMs() override { return now_; }
  void waitMs(uint32_t ms) override { now_ += ms; }
  bool keyDown(Key key) const override { return keys_.down(key); }
  bool pollKey(Key key) override { return keys_.poll(key); }
  bool openAudio() override { return audioAvailable_; }
  void closeAudio() override {}
  ClipId loadClip(const Pcm& pcm) override;
  void freeClip(ClipId clip) override { clips_.erase(clip); }
  bool playClip(ClipId clip) override;
  bool clipPlaying(ClipId clip) const override;
  void stopClip(ClipId clip) override;
  void queueStream(const int16_t* interleavedStereo, size_t frames, bool clear) override;
  uint32_t streamQueuedMs() const override;
  void messageBox(const std::string& captionUtf8, const std::string& textUtf8,
                  bool hasOwner) override;
  void debugLog(const std::string& line) override;
  void trace(const std::string& line) override;

 private:
  struct Clip {
    uint32_t durationMs = 0;
    bool started = false;
    uint32_t startMs = 0;
  };
  void apply(const Event& e);

  uint32_t now_ = 0;
  uint32_t frameMs_ = 16;
  long frames_ = 0;
  long frameLimit_ = -1;
  bool closeSent_ = false;
  bool traceToStdout_ = false;
  bool audioAvailable_ = true;
  bool screenAvailable_ = true;
  bool open_ = false;
  Layout layout_ = Layout::Rgb565;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> frame_;
  bool keepFrames_ = true;
  bool hashFrames_ = false;
  KeyTable keys_;
  std::deque<Event> pending_;
  // The earliest event on top; of events of one time, the one scheduled first. A heap, so that
  // a script of many interleaved repeats loads and plays in n log n.
  struct LaterFirst {
    bool operator()(const TimedEvent& a, const TimedEvent& b) const {
      return a.ms != b.ms ? a.ms > b.ms : a.order > b.order;
    }
  };
  std::priority_queue<TimedEvent, std::vector<TimedEvent>, LaterFirst> scheduled_;
  uint64_t scheduledCount_ = 0;
  // Events due but held back until frames_ passes the count they carry.
  std::vector<std::pair<long, Event>> afterFrame_;
  std::map<long, std::string> dumps_;
  std::vector<Box> boxes_;
  std::vector<std::string> debugLines_;
  std::vector<std::string> traces_;
  std::vector<std::string> captions_;
  std::unordered_map<ClipId, Clip> clips_;
  ClipId nextClip_ = 1;
  size_t streamFrames_ = 0;
  // The stream voice plays from streamStartMs_ the frames queued since then without a gap.
  uint32_t streamStartMs_ = 0;
  uint64_t streamRunFrames_ = 0;
};

}  // namespace platform
