// The SDL2 backend for real play: a desktop full-screen window (or a window, with
// CANGLING_WINDOWED=1) showing the 640 x 480 picture scaled to fit, mouse and keys, sound
// through SDL2_mixer, message boxes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Host.h"
#include "platform/KeyTable.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct Mix_Chunk;

namespace platform {

class SdlHost : public Host {
 public:
  SdlHost();
  ~SdlHost() override;

  bool openScreen(int width, int height, Layout layout, const std::string& captionUtf8) override;
  void present(const uint16_t* pixels, int pitchBytes) override;
  void closeScreen() override;
  bool screenOpen() const override { return window_ != nullptr; }
  Layout layout() const override { return layout_; }
  std::vector<Event> pumpEvents() override;
  void waitForEvent(uint32_t timeoutMs) override;
  uint32_t tickMs() override;
  void waitMs(uint32_t ms) override;
  bool keyDown(Key key) const override { return keys_.down(key); }
  bool pollKey(Key key) override { return keys_.poll(key); }
  bool openAudio() override;
  void closeAudio() override;
  ClipId loadClip(const Pcm& pcm) override;
  void freeClip(ClipId clip) override;
  bool playClip(ClipId clip) override;
  bool clipPlaying(ClipId clip) const override;
  void stopClip(ClipId clip) override;
  void queueStream(const int16_t* interleavedStereo, size_t frames, bool clear) override;
  uint32_t streamQueuedMs() const override;
  void messageBox(const std::string& captionUtf8, const std::string& textUtf8,
                  bool hasOwner) override;
  void debugLog(const std::string& line) override;
  // The scripted-run lines go to stderr with CANGLING_TRACE=1 (for the checks under Xvfb).
  void trace(const std::string& line) override;

  // A timed run (CANGLING_SMOKE_SECONDS): the window is asked to close after that many seconds,
  // and this line tells what ran.
  std::string smokeReport() const;
  bool smokeRun() const { return smokeSeconds_ > 0; }

  // The mixer channel a loaded sound plays on (-1: no such sound), and the channels allocated.
  int clipChannel(ClipId clip) const;
  int mixerChannels() const;

  // SDL2_mixer's music hook feeds the stream voice from here.
  void fillStream(uint8_t* out, int bytes);

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples;  // in the device format; the chunk points into it
    int channel = -1;
  };
  void buildPalette();
  // The picture is converted at the largest whole multiple of its size that the window holds
  // (at least 1), into a texture of that size shown unscaled in the middle of the window;
  // called whenever the window's size may have changed.
  void fitPicture();
  // On SDL's software renderer the picture is converted straight into the window's own (no
  // texture, no copy); false where that cannot be done.
  bool convertIntoWindow(const uint16_t* pixels, int pitchBytes);
  SDL_Surface* clearedWindow_ = nullptr;
  int clearedW_ = 0, clearedH_ = 0;
  // A full-screen window made the size of its display again after the display changed.
  void fitToDisplay();
  // The lowest mixer channel no loaded sound holds.
  int freeChannel() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Layout layout_ = Layout::Rgb565;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> palette_;  // 16-bit pixel -> 32-bit ARGB
  std::string rendererName_;  // the renderer SDL chose ("software", "opengl", ...)
  int scale_ = 1;  // the whole multiple the picture is converted at
  // Time spent presenting: converting the picture and copying it into the window's picture
  // (present_us of the smoke report), and handing that to the window system (window_us).
  uint64_t presentTicks_ = 0;
  uint64_t windowTicks_ = 0;
  uint32_t lastPresentMs_ = 0;
  bool videoInit_ = false;
  bool fullscreen_ = false;
  // The display area the full-screen window was made for.
  int fittedX_ = 0, fittedY_ = 0, fittedW_ = 0, fittedH_ = 0;
  KeyTable keys_;
  std::vector<Event> startEvents_;
  std::string caption_;
  long presents_ = 0;
  uint32_t openedMs_ = 0;
  uint32_t smokeSeconds_ = 0;
  bool smokeCloseSent_ = false;

  bool audioOpen_ = false;
  int deviceRate_ = 44100;
  uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 2;
  std::unordered_map<ClipId, Clip> clips_;
  ClipId nextClip_ = 1;

  mutable std::mutex streamMutex_;
  std::deque<int16_t> stream_;  // interleaved stereo, 44100 Hz
};

}  // namespace platform
