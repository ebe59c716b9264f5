#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

RegularFile openRegularFile(const std::string& path, std::string* why) {
  RegularFile f;
  auto refuse = [&](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return RegularFile{};
  };
  // Non-blocking, so that opening a named pipe without a writer returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return refuse(errno == ENOENT ? "no such file" : std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return refuse(std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("not a regular file");
  }
  // Reads of a regular file never wait for a writer; clear the flag all the same, so that the
  // descriptor behaves like any other once handed on.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  f.fd = fd;
  f.size = static_cast<uint64_t>(st.st_size);
  return f;
}

}  // namespace platform
