// Music files (WAV, Ogg Vorbis, FLAC, MP3 and whatever else the FFmpeg libraries read) decoded
// a piece at a time into the stream voice's format: 16-bit stereo at 44100 Hz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MusicDecoder {
 public:
  MusicDecoder();
  ~MusicDecoder();
  MusicDecoder(const MusicDecoder&) = delete;
  MusicDecoder& operator=(const MusicDecoder&) = delete;

  // Opens a file (a file-system path); false, with the reason in *why, when it is no regular
  // file or holds no audio that can be decoded.
  bool open(const std::string& path, std::string* why = nullptr);
  void close();
  bool isOpen() const;
  // The file's playing time as its container states it; 0 when it does not say.
  uint32_t durationMs() const;
  // Decodes up to maxFrames stereo frames into out (2 x maxFrames samples). Returns the frames
  // written; 0 once the music has ended (or cannot be decoded further).
  size_t read(int16_t* out, size_t maxFrames);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
