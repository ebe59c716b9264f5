#include "platform/SdlHost.h"

#include "platform/ScaledPicture.h"
#include "platform/SdlMessageBox.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <iostream>

namespace platform {

namespace {

// Presents no faster than this when the display does not pace us (animation steps are per frame).
constexpr uint32_t kMinFrameMs = 16;

SdlHost* g_streamOwner = nullptr;

void musicHook(void*, Uint8* stream, int len) {
  if (g_streamOwner != nullptr) g_streamOwner->fillStream(stream, len);
}

bool mapScancode(SDL_Scancode sc, Key& out) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    out = static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    return true;
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
    out = digitKey(1 + (sc - SDL_SCANCODE_1));
    return true;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F6) {
    out = functionKey(1 + (sc - SDL_SCANCODE_F1));
    return true;
  }
  switch (sc) {
    case SDL_SCANCODE_0: out = Key::Digit0; return true;
    case SDL_SCANCODE_ESCAPE: out = Key::Escape; return true;
    case SDL_SCANCODE_LEFT: out = Key::Left; return true;
    case SDL_SCANCODE_UP: out = Key::Up; return true;
    case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
    case SDL_SCANCODE_DOWN: out = Key::Down; return true;
    case SDL_SCANCODE_RALT: out = Key::RightAlt; return true;
    default: return false;
  }
}

}  // namespace

SdlHost::SdlHost() {
  if (const char* v = std::getenv("CANGLING_SMOKE_SECONDS")) smokeSeconds_ = static_cast<uint32_t>(std::atoi(v));
}


std::string SdlHost::smokeReport() const {
  const uint32_t ms = SDL_GetTicks() - openedMs_;
  auto perFrameUs = [&](uint64_t ticks) {
    return presents_ > 0 ? static_cast<long>(1e6 * static_cast<double>(ticks) /
                                                 static_cast<double>(SDL_GetPerformanceFrequency()) /
                                                 static_cast<double>(presents_) +
                                             0.5)
                         : 0L;
  };
  return "smoke: window '" + caption_ + "' frames=" + std::to_string(presents_) +
         " ms=" + std::to_string(ms) + " fps=" + std::to_string(ms > 0 ? presents_ * 1000 / ms : 0) +
         " renderer=" + rendererName_ + " scale=" + std::to_string(scale_) +
         " present_us=" + std::to_string(perFrameUs(presentTicks_)) +
         " window_us=" + std::to_string(perFrameUs(windowTicks_));
}

SdlHost::~SdlHost() {
  closeAudio();
  closeScreen();
  if (videoInit_) SDL_Quit();
}

void SdlHost::buildPalette() {
  palette_.resize(65536);
  for (uint32_t p = 0; p < 65536; ++p) {
    uint32_t r, g, b;
    if (layout_ == Layout::Rgb565) {
      r = ((p >> 11) & 31) * 255 / 31;
      g = ((p >> 5) & 63) * 255 / 63;
      b = (p & 31) * 255 / 31;
    } else {
      r = ((p >> 10) & 31) * 255 / 31;
      g = ((p >> 5) & 31) * 255 / 31;
      b = (p & 31) * 255 / 31;
    }
    palette_[p] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
}

bool SdlHost::openScreen(int width, int height, Layout layout, const std::string& captionUtf8) {
  if (window_ != nullptr) return true;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "cangling: no display: " << SDL_GetError() << "\n";
    return false;
  }
  videoInit_ = true;
  // With no display SDL falls back to a driver that draws nowhere, and the game would run
  // unseen for ever. Only a user who chose the driver gets it.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((chosen == nullptr || *chosen == '\0') && driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    std::cerr << "cangling: no display: no X or Wayland display could be opened (is DISPLAY set?); "
                 "SDL offers only its '" << driver << "' driver, which shows nothing. Set "
                 "SDL_VIDEODRIVER to use it anyway.\n";
    return false;
  }
  const char* windowed = std::getenv("CANGLING_WINDOWED");
  const bool fullscreen = windowed == nullptr || *windowed == '\0' || *windowed == '0';
  Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
  // Full screen is asked of the window manager; where none answers (a kiosk, a bare X session)
  // the window keeps the size it was made with while SDL scales for the whole screen. So the
  // full-screen window is made the size of its display from the start.
  SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                 width, height};
  if (fullscreen && SDL_GetDisplayBounds(0, &place) != 0) {
    place = SDL_Rect{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                     static_cast<int>(SDL_WINDOWPOS_CENTERED), width, height};
  }
  window_ = SDL_CreateWindow(captionUtf8.c_str(), place.x, place.y, place.w, place.h, flags);
  fullscreen_ = fullscreen;
  fittedX_ = place.x;
  fittedY_ = place.y;
  fittedW_ = place.w;
  fittedH_ = place.h;
  if (window_ == nullptr) {
    std::cerr << "cangling: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    std::cerr << "cangling: cannot draw into the window: " << SDL_GetError() << "\n";
    closeScreen();
    return false;
  }
  SDL_RendererInfo info;
  rendererName_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr ? info.name : "?";
  width_ = width;
  height_ = height;
  layout_ = layout;
  scale_ = 0;
  fitPicture();
  if (texture_ == nullptr) {
    std::cerr << "cangling: cannot make the screen picture: " << SDL_GetError() << "\n";
    closeScreen();
    return false;
  }
  buildPalette();
  SDL_ShowCursor(SDL_DISABLE);
  SDL_RaiseWindow(window_);
  caption_ = SDL_GetWindowTitle(window_);
  openedMs_ = SDL_GetTicks();
  startEvents_.push_back(Event{EventType::Activate, false});
  return true;
}

void SdlHost::fitPicture() {
  if (renderer_ == nullptr) return;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) outW = outH = 0;
  const int fits =
      std::clamp(std::min(outW / std::max(width_, 1), outH / std::max(height_, 1)), 1, 4);
  // A window a whole multiple of the picture wide (and high enough) or high (and wide enough)
  // takes the picture converted at that multiple and copied unscaled; any other window keeps
  // the renderer's scaled copy of the picture at its own size.
  const bool whole = (outW == width_ * fits && outH >= height_ * fits) ||
                     (outH == height_ * fits && outW >= width_ * fits);
  const int scale = whole ? fits : 1;
  if (scale == scale_ && texture_ != nullptr) {
    SDL_RenderSetLogicalSize(renderer_, width_ * scale_, height_ * scale_);
    return;
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  // In the window's own layout where that is 32-bit with red, green, blue from the top (the
  // palette's), so that the copy into the window is a plain one; never blended.
  const Uint32 windowFormat = window_ != nullptr ? SDL_GetWindowPixelFormat(window_) : 0;
  const Uint32 format =
      windowFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width_ * scale,
                               height_ * scale);
  if (texture_ != nullptr) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  scale_ = scale;
  // The window fits the picture in as before, letterboxed; where the window is the picture's
  // size in one direction and no smaller in the other, the copy into it is unscaled.
  SDL_RenderSetLogicalSize(renderer_, width_ * scale_, height_ * scale_);
}

void SdlHost::fitToDisplay() {
  if (!fullscreen_ || window_ == nullptr) return;
  SDL_Rect bounds;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
  if (bounds.x == fittedX_ && bounds.y == fittedY_ && bounds.w == fittedW_ && bounds.h == fittedH_) {
    return;
  }
  // The display changed its size (or the window moved to another one): without a window
  // manager nobody resizes the full-screen window, so it is made the display's size again.
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  fitPicture();
  fittedX_ = bounds.x;
  fittedY_ = bounds.y;
  fittedW_ = bounds.w;
  fittedH_ = bounds.h;
}

void SdlHost::closeScreen() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

bool SdlHost::convertIntoWindow(const uint16_t* pixels, int pitchBytes) {
  // Only SDL's software renderer draws into the window's own picture, and only a 32-bit one
  // with red, green and blue from the top takes the palette's colours as they are.
  if (rendererName_ != "software") return false;
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (window == nullptr || window->pixels == nullptr || window->format == nullptr) return false;
  const Uint32 format = window->format->format;
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
  const int w = width_ * scale_, h = height_ * scale_;
  // Only where the renderer would copy the picture unscaled: as wide as the window and no
  // higher, or as high and no wider.
  const bool unscaled = (window->w == w && window->h >= h) || (window->h == h && window->w >= w);
  if (!unscaled) return false;
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return false;
  // Centred, as the renderer places its picture; the black around it is filled when the
  // window's picture is new or changed its size.
  const int x0 = (window->w - w) / 2, y0 = (window->h - h) / 2;
  if (window != clearedWindow_ || window->w != clearedW_ || window->h != clearedH_) {
    SDL_FillRect(window, nullptr, 0);
    clearedWindow_ = window;
    clearedW_ = window->w;
    clearedH_ = window->h;
  }
  convertScaled(pixels, pitchBytes, width_, height_, palette_.data(), scale_,
                static_cast<uint8_t*>(window->pixels) + static_cast<size_t>(y0) * window->pitch +
                    static_cast<size_t>(x0) * 4,
                window->pitch);
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  return true;
}

void SdlHost::present(const uint16_t* pixels, int pitchBytes) {
  if (texture_ == nullptr) return;
  const uint64_t started = SDL_GetPerformanceCounter();
  if (!convertIntoWindow(pixels, pitchBytes)) {
    void* out = nullptr;
    int outPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &out, &outPitch) == 0) {
      convertScaled(pixels, pitchBytes, width_, height_, palette_.data(), scale_, out, outPitch);
      SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  }
  const uint64_t composed = SDL_GetPerformanceCounter();
  SDL_RenderPresent(renderer_);
  presentTicks_ += composed - started;
  windowTicks_ += SDL_GetPerformanceCounter() - composed;
  // Vsync paces us on most displays; where it does not, keep to about 60 frames a second.
  const uint32_t now = SDL_GetTicks();
  const uint32_t spent = now - lastPresentMs_;
  if (spent < kMinFrameMs) SDL_Delay(kMinFrameMs - spent);
  lastPresentMs_ = SDL_GetTicks();
  ++presents_;
}

std::vector<Event> SdlHost::pumpEvents() {
  std::vector<Event> out;
  out.swap(startEvents_);
  if (smokeSeconds_ > 0 && !smokeCloseSent_ && window_ != nullptr &&
      SDL_GetTicks() - openedMs_ > smokeSeconds_ * 1000) {
    smokeCloseSent_ = true;
    out.push_back(Event{EventType::Close});
  }
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    Key k = Key::Count;
    switch (e.type) {
      case SDL_QUIT:
        out.push_back(Event{EventType::Close});
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          out.push_back(Event{EventType::Activate, true});
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_SHOWN) {
          out.push_back(Event{EventType::Activate, false});
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_ != nullptr) {
          // Fit the picture to the window's new size (the desktop's, once full screen).
          fitPicture();
        } else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          fitToDisplay();
        }
        break;
      case SDL_DISPLAYEVENT:
        fitToDisplay();
        break;
      case SDL_MOUSEMOTION: {
        Event ev{EventType::MouseMove};
        // The renderer gives the mouse in the converted picture's pixels.
        ev.x = std::clamp(e.motion.x / std::max(scale_, 1), 0, width_ - 1);
        ev.y = std::clamp(e.motion.y / std::max(scale_, 1), 0, height_ - 1);
        out.push_back(ev);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) k = Key::MouseLeft;
        if (e.button.button == SDL_BUTTON_RIGHT) k = Key::MouseRight;
        if (k != Key::Count) {
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          keys_.set(k, down);
          out.push_back(Event{down ? EventType::KeyDown : EventType::KeyUp, false, 0, 0, k});
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (mapScancode(e.key.keysym.scancode, k)) {
          const bool down = e.type == SDL_KEYDOWN;
          keys_.set(k, down);
          if (!e.key.repeat) out.push_back(Event{down ? EventType::KeyDown : EventType::KeyUp, false, 0, 0, k});
        }
        break;
      default:
        break;
    }
  }
  return out;
}

void SdlHost::waitForEvent(uint32_t timeoutMs) {
  SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
}

uint32_t SdlHost::tickMs() { return SDL_GetTicks(); }

void SdlHost::waitMs(uint32_t ms) { SDL_Delay(ms); }

bool SdlHost::openAudio() {
  if (audioOpen_) return true;
  // The game does not run without sound; SDL's dummy driver plays it into nothing.
  static constexpr const char* kWithoutSound =
      " (to play without sound output: SDL_AUDIODRIVER=dummy)";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "cangling: no sound device: " << SDL_GetError() << kWithoutSound << "\n";
    return false;
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    std::cerr << "cangling: cannot open the sound device: " << Mix_GetError() << kWithoutSound
              << "\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  deviceRate_ = freq;
  deviceFormat_ = format;
  deviceChannels_ = channels;
  Mix_AllocateChannels(32);
  g_streamOwner = this;
  Mix_HookMusic(musicHook, nullptr);
  audioOpen_ = true;
  return true;
}

void SdlHost::closeAudio() {
  if (!audioOpen_) return;
  Mix_HookMusic(nullptr, nullptr);
  g_streamOwner = nullptr;
  for (auto& [id, clip] : clips_) {
    Mix_HaltChannel(clip.channel);
    Mix_FreeChunk(clip.chunk);
  }
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen_ = false;
}

ClipId SdlHost::loadClip(const Pcm& pcm) {
  if (!audioOpen_ || pcm.bytes.empty()) return 0;
  if ((pcm.bits != 8 && pcm.bits != 16) || pcm.channels < 1 || pcm.channels > 2 || pcm.rate <= 0) return 0;
  SDL_AudioCVT cvt;
  const SDL_AudioFormat from = pcm.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(pcm.channels), pcm.rate, deviceFormat_,
                        static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
    return 0;
  }
  Clip clip;
  clip.samples.resize(pcm.bytes.size() * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(clip.samples.data(), pcm.bytes.data(), pcm.bytes.size());
  cvt.buf = clip.samples.data();
  cvt.len = static_cast<int>(pcm.bytes.size());
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return 0;
  clip.samples.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  clip.chunk = Mix_QuickLoad_RAW(clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
  if (clip.chunk == nullptr) return 0;
  // One channel of its own for each loaded sound, so "is it still playing" asks about that sound
  // only; a freed sound's channel serves the next one, so the channels never outnumber the
  // sounds loaded at one time.
  clip.channel = freeChannel();
  if (clip.channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(clip.channel + 16);
  ClipId id = nextClip_++;
  clips_.emplace(id, std::move(clip));
  return id;
}

int SdlHost::freeChannel() const {
  std::vector<bool> taken;
  for (const auto& [id, clip] : clips_) {
    if (clip.channel >= static_cast<int>(taken.size())) taken.resize(static_cast<size_t>(clip.channel) + 1);
    taken[static_cast<size_t>(clip.channel)] = true;
  }
  int channel = 0;
  while (channel < static_cast<int>(taken.size()) && taken[static_cast<size_t>(channel)]) ++channel;
  return channel;
}

int SdlHost::clipChannel(ClipId id) const {
  auto it = clips_.find(id);
  return it == clips_.end() ? -1 : it->second.channel;
}

int SdlHost::mixerChannels() const { return audioOpen_ ? Mix_AllocateChannels(-1) : 0; }

void SdlHost::freeClip(ClipId id) {
  auto it = clips_.find(id);
  if (it == clips_.end()) return;
  Mix_HaltChannel(it->second.channel);
  Mix_FreeChunk(it->second.chunk);
  clips_.erase(it);
}

bool SdlHost::clipPlaying(ClipId id) const {
  auto it = clips_.find(id);
  if (it == clips_.end()) return false;
  return Mix_Playing(it->second.channel) != 0 && Mix_GetChunk(it->second.channel) == it->second.chunk;
}

bool SdlHost::playClip(ClipId id) {
  auto it = clips_.find(id);
  if (it == clips_.end() || clipPlaying(id)) return false;
  return Mix_PlayChannel(it->second.channel, it->second.chunk, 0) >= 0;
}

void SdlHost::stopClip(ClipId id) {
  if (clipPlaying(id)) Mix_HaltChannel(clips_.find(id)->second.channel);
}

void SdlHost::queueStream(const int16_t* samples, size_t frames, bool clear) {
  std::lock_guard<std::mutex> lock(streamMutex_);
  if (clear) stream_.clear();
  stream_.insert(stream_.end(), samples, samples + frames * 2);
}

uint32_t SdlHost::streamQueuedMs() const {
  std::lock_guard<std::mutex> lock(streamMutex_);
  return static_cast<uint32_t>(stream_.size() / 2 * 1000 / 44100);
}

void SdlHost::fillStream(uint8_t* out, int bytes) {
  // The device runs at 44100 Hz, 16-bit stereo (asked for without allowing changes).
  int16_t* dst = reinterpret_cast<int16_t*>(out);
  const size_t want = static_cast<size_t>(bytes) / 2;
  std::lock_guard<std::mutex> lock(streamMutex_);
  const size_t have = std::min(want, stream_.size());
  std::copy(stream_.begin(), stream_.begin() + static_cast<long>(have), dst);
  stream_.erase(stream_.begin(), stream_.begin() + static_cast<long>(have));
  std::fill(dst + have, dst + want, 0);
}

void SdlHost::messageBox(const std::string& captionUtf8, const std::string& textUtf8, bool hasOwner) {
  // A box asked for before the window exists (a font file missing) needs the display too.
  if (!videoInit_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;  // stderr has told it
    videoInit_ = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    std::cerr << captionUtf8 << ": " << textUtf8 << "\n";
    return;
  }
  if (showUnifontMessageBox(captionUtf8, textUtf8, hasOwner ? window_ : nullptr)) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, captionUtf8.c_str(), textUtf8.c_str(),
                               hasOwner ? window_ : nullptr) != 0) {
    std::cerr << captionUtf8 << ": " << textUtf8 << "\n";
  }
}

void SdlHost::trace(const std::string& line) {
  static const bool wanted = [] {
    const char* v = std::getenv("CANGLING_TRACE");
    return v != nullptr && *v != '\0' && *v != '0';
  }();
  if (wanted) std::cerr << "trace: " << line << std::endl;
}

void SdlHost::debugLog(const std::string& line) {
  if (debugOutputEnabled()) std::cerr << line << (line.empty() || line.back() != '\n' ? "\n" : "");
}

}  // namespace platform
