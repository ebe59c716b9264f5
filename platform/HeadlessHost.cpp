/*
 * Plays the machine for a scripted run: time is a counter, so nothing here sleeps or depends on
 * the real clock. Script lines and direct calls fill a heap ordered by time or a plain queue;
 * pumpEvents moves what is due through that queue, updates the key table and hands the events
 * over. Each picture presented on an open screen counts a frame and moves the clock on, which in
 * turn makes later events due. Clips and the stream are reckoned from the same clock, so a loop
 * must present, wait or advance for sounds to end.
 */
#include "platform/HeadlessHost.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "platform/PngWriter.h"

namespace platform {

namespace {

// Indexed by the value of Key, so the names must stay in the enum's order; a key added to the enum
// needs its name at the same place here.
const char* const kKeyNames[kKeyCount] = {
    "lbutton", "rbutton", "escape", "left", "up", "right", "down", "ralt",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "f1", "f2", "f3", "f4", "f5", "f6"};

}  // namespace

HeadlessHost::HeadlessHost() = default;

std::optional<Key> HeadlessHost::keyByName(const std::string& name) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  }
  return std::nullopt;
}

// The running count settles ties, since a heap alone does not keep events of equal time in the
// order they were added.
void HeadlessHost::schedule(uint32_t ms, const Event& e, bool afterNextFrame) {
  scheduled_.push(TimedEvent{ms, e, afterNextFrame, scheduledCount_++});
}

namespace {

// A click repeated this many times at most (a script is read whole into the schedule).
constexpr long kMaxRepeats = 100000;

// The events of one script verb, in order; the second of a pair says whether the event waits
// for the next frame. Returns an error, or "".
std::string parseEvent(std::istringstream& ls, const std::string& verb,
                       std::vector<std::pair<Event, bool>>& out) {
  // Close is the starting type because "close" has nothing more to fill in: it passes the branches
  // below untouched.
  Event e{EventType::Close};
  if (verb == "move" || verb == "click") {
    e.type = EventType::MouseMove;
    if (!(ls >> e.x >> e.y)) return verb + " needs x y";
    out.push_back({e, false});
    // The press comes in the same pump as the move, the release only after a frame, so the game
    // can run a whole frame with the button down.
    if (verb == "click") {
      out.push_back({Event{EventType::KeyDown, false, 0, 0, Key::MouseLeft}, false});
      out.push_back({Event{EventType::KeyUp, false, 0, 0, Key::MouseLeft}, true});
    }
    return "";
  }
  if (verb == "down" || verb == "up") {
    std::string name;
    ls >> name;
    auto k = HeadlessHost::keyByName(name);
    if (!k) return "unknown key '" + name + "'";
    e.type = verb == "down" ? EventType::KeyDown : EventType::KeyUp;
    e.key = *k;
  } else if (verb == "minimise" || verb == "restore") {
    e.type = EventType::Activate;
    e.minimised = verb == "minimise";
  } else if (verb != "close") {
    return "unknown event '" + verb + "'";
  }
  out.push_back({e, false});
  return "";
}

}  // namespace

// A line is scheduled only after all of it has been checked, but the events of earlier lines stay
// scheduled when a later one returns an error.
std::string HeadlessHost::loadScript(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::string at = "line " + std::to_string(lineNo) + ": ";
    std::istringstream ls(line);
    long ms = 0;
    std::string verb;
    // A failed read means either a blank or comment-only line, which is skipped, or a line whose
    // first word is no number, which is an error; the second stream tells them apart.
    if (!(ls >> ms)) {
      std::string rest;
      if (std::istringstream(line) >> rest) return at + "no time";
      continue;
    }
    if (!(ls >> verb) || ms < 0 || ms > UINT32_MAX) return at + "no event";
    long period = 0;
    long count = 1;
    if (verb == "every") {
      if (!(ls >> period >> count >> verb) || period < 1 || count < 1 || count > kMaxRepeats) {
        return at + "every needs a period of 1 ms or more, a count 1-" +
               std::to_string(kMaxRepeats) + " and an event";
      }
      if (verb == "every") return at + "every repeats one event";
      // The last repeat must still fit the 32-bit clock: "1000 every 500 3 close" falls at 1000,
      // 1500 and 2000.
      if (ms + (count - 1) * period > UINT32_MAX) return at + "every runs past the clock";
    }
    std::vector<std::pair<Event, bool>> events;
    if (std::string why = parseEvent(ls, verb, events); !why.empty()) return at + why;
    std::string extra;
    if (ls >> extra) return at + "unexpected '" + extra + "'";
    for (long k = 0; k < count; ++k) {
      for (const auto& [e, afterNextFrame] : events) {
        schedule(static_cast<uint32_t>(ms + k * period), e, afterNextFrame);
      }
    }
  }
  return "";
}

// A refused screen leaves the former state untouched. The activation is only queued here and
// reaches the game with the next pump.
bool HeadlessHost::openScreen(int width, int height, Layout layout, const std::string& captionUtf8) {
  if (!screenAvailable_) return false;
  width_ = width;
  height_ = height;
  layout_ = layout;
  frame_.assign(static_cast<size_t>(width) * height, 0);
  captions_.push_back(captionUtf8);
  open_ = true;
  // A window that is shown is activated.
  push(Event{EventType::Activate, false});
  return true;
}

void HeadlessHost::present(const uint16_t* pixels, int pitchBytes) {
  if (!open_) return;
  ++frames_;
  // The count has already gone up, so the first picture presented is frame 1 for dumps and traces.
  const auto dump = dumps_.find(frames_);
  if (keepFrames_ || dump != dumps_.end()) {
    // The pitch is in bytes and may exceed the visible width; the copy drops that padding, so
    // frame_ is always packed width_ to a row.
    const int pitch = pitchBytes / 2;
    for (int y = 0; y < height_; ++y) {
      std::copy(pixels + static_cast<size_t>(y) * pitch,
                pixels + static_cast<size_t>(y) * pitch + width_,
                frame_.begin() + static_cast<long>(y) * width_);
    }
  }
  if (hashFrames_) {
    // FNV-1a over the rows' pixels, four at a time.
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < height_; ++y) {
      const uint16_t* row = pixels + static_cast<size_t>(y) * (pitchBytes / 2);
      int x = 0;
      for (; x + 4 <= width_; x += 4) {
        uint64_t four;
        // Copied out rather than read through a cast pointer, as a row of 16-bit pixels need not
        // be aligned for 64-bit reads.
        std::memcpy(&four, row + x, sizeof four);
        h = (h ^ four) * 1099511628211ull;
      }
      // The pixels left over when the width is no multiple of four go in singly: a width of 6
      // gives one group and two singles.
      for (; x < width_; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    trace("frame " + std::to_string(frames_) + " " + std::to_string(h));
  }
  if (dump != dumps_.end()) {
    if (!writeLastFramePng(dump->second)) std::cerr << "cannot write " << dump->second << "\n";
  }
  now_ += frameMs_;
}

bool HeadlessHost::writeLastFramePng(const std::string& path) const {
  return writePngRgb(path, width_, height_,
                     expandToRgb(frame_.data(), width_, height_, width_ * 2, layout_));
}

// Keys change when their event is delivered, not when it is pushed or scheduled.
void HeadlessHost::apply(const Event& e) {
  if (e.type == EventType::KeyDown) keys_.set(e.key, true);
  if (e.type == EventType::KeyUp) keys_.set(e.key, false);
}

std::vector<Event> HeadlessHost::pumpEvents() {
  std::vector<Event> out;
  // What waited for a frame comes before what is due now.
  std::erase_if(afterFrame_, [&](const std::pair<long, Event>& held) {
    // The number held is the frame count when the event fell due: one held at 5 is let go once
    // frames_ is 6.
    if (held.first >= frames_) return false;
    pending_.push_back(held.second);
    return true;
  });
  while (!scheduled_.empty() && scheduled_.top().ms <= now_) {
    // A reference into the heap, so the pop must come after its last use.
    const TimedEvent& due = scheduled_.top();
    if (due.afterNextFrame) {
      afterFrame_.push_back({frames_, due.event});
    } else {
      pending_.push_back(due.event);
    }
    scheduled_.pop();
  }
  while (!pending_.empty()) {
    Event e = pending_.front();
    pending_.pop_front();
    if (e.type == EventType::MouseMove) {
      // The inner max keeps the range valid before a screen is opened, when the width is 0; at
      // width 640, an x of 700 becomes 639.
      e.x = std::clamp(e.x, 0, std::max(0, width_ - 1));
      e.y = std::clamp(e.y, 0, std::max(0, height_ - 1));
    }
    apply(e);
    out.push_back(e);
  }
  // Sent once, after all other events of the pump; a negative limit means none.
  if (frameLimit_ >= 0 && frames_ >= frameLimit_ && !closeSent_) {
    closeSent_ = true;
    out.push_back(Event{EventType::Close});
  }
  return out;
}

void HeadlessHost::waitForEvent(uint32_t timeoutMs) {
  if (!pending_.empty()) return;
  // No frame runs while the program waits: what waits for one comes now.
  if (!afterFrame_.empty()) {
    for (const auto& held : afterFrame_) pending_.push_back(held.second);
    afterFrame_.clear();
    return;
  }
  // At 1000 with a timeout of 50, an event at 1020 moves the clock to 1020 and one at 1200 moves
  // it to 1050; one already overdue leaves it alone. The event itself is fetched by the next pump.
  if (!scheduled_.empty()) {
    // The clock runs on to the next event, or by the timeout when that comes first.
    now_ = std::max(now_, std::min(scheduled_.top().ms, now_ + timeoutMs));
    return;
  }
  // Nothing will ever arrive: a blocked real program would wait for the user; a scripted run
  // ends instead.
  push(Event{EventType::Close});
}

// Only the length is kept, not the samples. 44100 bytes of 16-bit mono at 22050 Hz are 22050
// frames, so 1000 ms. An unusable format gives 0, which no loaded clip gets as the ids start from
// 1.
ClipId HeadlessHost::loadClip(const Pcm& pcm) {
  if (pcm.channels <= 0 || pcm.rate <= 0 || (pcm.bits != 8 && pcm.bits != 16)) return 0;
  const uint64_t frameBytes = static_cast<uint64_t>(pcm.channels) * (pcm.bits / 8);
  const uint64_t frames = pcm.bytes.size() / frameBytes;
  Clip c;
  c.durationMs = static_cast<uint32_t>(frames * 1000 / static_cast<uint64_t>(pcm.rate));
  ClipId id = nextClip_++;
  clips_[id] = c;
  return id;
}

bool HeadlessHost::clipPlaying(ClipId clip) const {
  auto it = clips_.find(clip);
  if (it == clips_.end() || !it->second.started) return false;
  // Nothing marks the end of a clip: started stays set, and the elapsed time alone decides.
  return now_ - it->second.startMs < it->second.durationMs;
}

bool HeadlessHost::playClip(ClipId clip) {
  auto it = clips_.find(clip);
  if (it == clips_.end() || clipPlaying(clip)) return false;
  it->second.started = true;
  it->second.startMs = now_;
  return true;
}

void HeadlessHost::stopClip(ClipId clip) {
  auto it = clips_.find(clip);
  if (it != clips_.end()) it->second.started = false;
}

void HeadlessHost::queueStream(const int16_t*, size_t frames, bool clear) {
  if (clear) streamFrames_ = 0;
  // A voice that has run dry (or is cleared) starts a new run now; counting whole frames keeps
  // many small additions from losing their fractions of a millisecond.
  if (clear || streamQueuedMs() == 0) {
    streamStartMs_ = now_;
    streamRunFrames_ = 0;
  }
  // This total is what was queued since the last clear and does not shrink as the clock runs; the
  // run's count is the one used for timing.
  streamFrames_ += frames;
  streamRunFrames_ += frames;
}

// 4410 frames queued at 1000 ms last 100 ms, so at 1030 the answer is 70; 441 more added then make
// it 80.
uint32_t HeadlessHost::streamQueuedMs() const {
  const uint64_t runMs = streamRunFrames_ * 1000 / 44100;
  const uint32_t playedMs = now_ - streamStartMs_;
  return runMs > playedMs ? static_cast<uint32_t>(runMs - playedMs) : 0;
}

void HeadlessHost::messageBox(const std::string& captionUtf8, const std::string& textUtf8,
                              bool hasOwner) {
  boxes_.push_back(Box{captionUtf8, textUtf8, hasOwner});
  // The recorded box keeps its text whole; only the trace loses the trailing newlines.
  std::string text = textUtf8;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  trace("box " + captionUtf8 + " | " + text);
}

// Between 1000 and 2000 lines are held once the list has filled, so the costly erase at the front
// comes only once in a thousand calls.
void HeadlessHost::debugLog(const std::string& line) {
  // Dropped a thousand at a time, the oldest first.
  if (debugLines_.size() >= 2 * kDebugLinesKept) {
    debugLines_.erase(debugLines_.begin(),
                      debugLines_.begin() + static_cast<std::ptrdiff_t>(kDebugLinesKept));
  }
  debugLines_.push_back(line);
  if (debugOutputEnabled()) std::cerr << line << (line.empty() || line.back() != '\n' ? "\n" : "");
}

void HeadlessHost::trace(const std::string& line) {
  traces_.push_back(line);
  if (traceToStdout_) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  }
}

}  // namespace platform
