// A media file opened for FFmpeg through our own descriptor: only a regular file is read, and
// opening it never blocks (FFmpeg's own opener would wait for ever on a named pipe). The music
// and the movie decoders open every file this way. Includes FFmpeg's headers: platform/ only.
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace platform::ffmpeg {

class FileInput {
 public:
  // Opens the file at path and FFmpeg's reading of it (the container is told by the contents,
  // with the name as a hint). Null, with the reason in *why, for anything else than a regular
  // file or a file FFmpeg cannot open.
  static std::unique_ptr<FileInput> open(const std::string& path, std::string* why);
  // Closes the container, then the I/O context and the file, in that order.
  ~FileInput();
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

  AVFormatContext* format() const { return format_; }

 private:
  FileInput() = default;
  int fd_ = -1;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
};

}  // namespace platform::ffmpeg
