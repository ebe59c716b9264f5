/*
 * Feeds libavformat from a file descriptor opened here, through a custom I/O context. open builds
 * the descriptor, the I/O context and the format context in that order, each resting on the one
 * before. If a step fails, the destructor releases whatever was built.
 */
#include "platform/FfmpegFileInput.h"

#include <unistd.h>

#include <cerrno>

#include "platform/MovieFfmpeg.h"
#include "platform/RegularFile.h"

namespace platform::ffmpeg {

namespace {

constexpr int kBufferBytes = 64 * 1024;

int readPacket(void* opaque, uint8_t* buffer, int size) {
  const int fd = *static_cast<int*>(opaque);
  for (;;) {
    const ssize_t n = ::read(fd, buffer, static_cast<size_t>(size));
    if (n > 0) return static_cast<int>(n);
    // FFmpeg expects end of file as this code, not as a count of 0.
    if (n == 0) return AVERROR_EOF;
    if (errno != EINTR) return AVERROR(errno);
  }
}

int64_t seekTo(void* opaque, int64_t offset, int whence) {
  const int fd = *static_cast<int*>(opaque);
  // This asks for the size and must not move the reader, so the position is saved and restored
  // around the jump to the end.
  if (whence == AVSEEK_SIZE) {
    const off_t here = ::lseek(fd, 0, SEEK_CUR);
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (here < 0 || end < 0 || ::lseek(fd, here, SEEK_SET) < 0) return AVERROR(errno);
    return end;
  }
  // AVSEEK_FORCE is FFmpeg's own flag and means nothing to lseek, so it is masked out.
  const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : at;
}

}  // namespace

std::unique_ptr<FileInput> FileInput::open(const std::string& path, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return std::unique_ptr<FileInput>();
  };
  std::unique_ptr<FileInput> in(new FileInput());
  std::string reason;
  in->fd_ = openRegularFile(path, &reason).fd;
  if (in->fd_ < 0) return fail("cannot open: " + reason);

  auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferBytes));
  if (buffer == nullptr) return fail("out of memory");
  // The callbacks keep the address of fd_, so the object must stay where it is on the heap. The 0
  // makes the context read-only.
  in->io_ = avio_alloc_context(buffer, kBufferBytes, 0, &in->fd_, readPacket, nullptr, seekTo);
  if (in->io_ == nullptr) {
    // No context owns the buffer yet, so the destructor could not free it.
    av_free(buffer);
    return fail("out of memory");
  }
  in->format_ = avformat_alloc_context();
  if (in->format_ == nullptr) return fail("out of memory");
  in->format_->pb = in->io_;
  in->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  // On failure avformat_open_input frees the context (not our I/O context) and nulls it.
  const int r = avformat_open_input(&in->format_, path.c_str(), nullptr, nullptr);
  if (r < 0) return fail("cannot open: " + errorText(r));
  return in;
}

FileInput::~FileInput() {
  if (format_ != nullptr) avformat_close_input(&format_);
  if (io_ != nullptr) {
    // The buffer is freed through the context because FFmpeg may have replaced the one allocated
    // in open, and avio_context_free leaves it alone.
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::ffmpeg
