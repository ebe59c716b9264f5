// The platform layer: everything the game needs from the machine it runs on.
// Two backends implement it: SdlHost for real play, HeadlessHost for tests and scripted runs.
// Nothing above platform/ talks to a window system, an audio device or a clock directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The keys the game polls. Digits are the top-row digits.
enum class Key : uint8_t {
  MouseLeft,
  MouseRight,
  Escape,
  Left,
  Up,
  Right,
  Down,
  RightAlt,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6,
  Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

inline Key digitKey(int d) { return static_cast<Key>(static_cast<int>(Key::Digit0) + d); }
inline Key letterKey(char c) { return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A')); }
inline Key functionKey(int n) { return static_cast<Key>(static_cast<int>(Key::F1) + n - 1); }

// The 16-bit pixel layout of the screen for the whole run.
enum class Layout : uint8_t { Rgb555, Rgb565 };

enum class EventType : uint8_t {
  Activate,   // the window was activated or minimised (minimised says which)
  MouseMove,  // x, y in logical 640 x 480 coordinates
  KeyDown,
  KeyUp,
  Close,      // the user asked to close the window
};

struct Event {
  EventType type;
  bool minimised = false;
  int x = 0;
  int y = 0;
  Key key = Key::Count;
};

// PCM sound: 8-bit unsigned or 16-bit signed little-endian samples, interleaved.
struct Pcm {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<uint8_t> bytes;
};

using ClipId = uint32_t;  // 0 = none

class Host {
 public:
  virtual ~Host() = default;

  // Screen. openScreen hides the system pointer. present shows a w x h 16-bit picture.
  virtual bool openScreen(int width, int height, Layout layout, const std::string& captionUtf8) = 0;
  virtual void present(const uint16_t* pixels, int pitchBytes) = 0;
  // Whether anyone will look at the picture of the next present: a window shows every one; the
  // headless host only those it dumps, hashes or keeps for a test to read.
  virtual bool nextFrameSeen() const { return true; }
  virtual void closeScreen() = 0;
  virtual bool screenOpen() const = 0;
  virtual Layout layout() const = 0;

  // Events, clock and input. pumpEvents drains every pending event; the key table and the
  // mouse position reflect them afterwards.
  virtual std::vector<Event> pumpEvents() = 0;
  // Blocks until an event is pending, or at most timeoutMs.
  virtual void waitForEvent(uint32_t timeoutMs) = 0;
  virtual uint32_t tickMs() = 0;
  // Lets ms milliseconds pass on that clock while the game thread waits (the movie's pacing).
  // The headless host moves its virtual clock on instead of sleeping.
  virtual void waitMs(uint32_t ms) = 0;
  virtual bool keyDown(Key key) const = 0;
  // The key's state for one poll of the game: down, or pressed and released since its last poll
  // (read as down once, so that no tap shorter than a frame is lost).
  virtual bool pollKey(Key key) = 0;

  // Sound effects: one clip per loaded sound. playClip does not restart a clip that is still
  // playing and then returns false.
  virtual bool openAudio() = 0;
  virtual void closeAudio() = 0;
  virtual ClipId loadClip(const Pcm& pcm) = 0;
  virtual void freeClip(ClipId clip) = 0;
  virtual bool playClip(ClipId clip) = 0;
  virtual bool clipPlaying(ClipId clip) const = 0;
  // Stops a clip that is playing; the next play starts it from the beginning.
  virtual void stopClip(ClipId clip) = 0;

  // One stream of 16-bit stereo samples at 44100 Hz for music tracks and movie sound.
  // clear drops what is queued before adding.
  virtual void queueStream(const int16_t* interleavedStereo, size_t frames, bool clear) = 0;
  virtual uint32_t streamQueuedMs() const = 0;
  // Whether the stream voice plays in real time (a sound device): music is then decoded ahead on
  // a thread of its own and never waited for. A host whose clock is virtual (the headless one)
  // waits for the decoder instead, so that every run queues the same samples in the same frames.
  virtual bool streamPlaysInRealTime() const { return true; }

  // Dialogs and diagnostics.
  virtual void messageBox(const std::string& captionUtf8, const std::string& textUtf8,
                          bool hasOwner) = 0;
  virtual void debugLog(const std::string& line) = 0;
  // One line for scripted runs ("scene ...", "sound ...", "music ..."); real play ignores it.
  virtual void trace(const std::string& line) = 0;
};

// The host the game runs on. Set once by the program's entry, before the game starts.
Host& host();
void setHost(Host* h);
bool hasHost();

// Whether the debug output is wanted (the CANGLING_DEBUG environment variable).
bool debugOutputEnabled();

// A problem the player should hear of although no box tells it (a sound, a music track or a
// movie that cannot be used, a fault that ends the program): the line goes to the debug output
// and, whether or not that is shown, to stderr.
void reportProblem(const std::string& line);

}  // namespace platform
