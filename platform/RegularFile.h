// Opening an outside file for reading so that only a regular file is ever read: the open never
// blocks (a named pipe or a device in place of a data file would hold the game in open() or
// read() for ever), and anything but a regular file is refused.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct RegularFile {
  int fd = -1;        // open for blocking reads, close-on-exec; -1 when refused
  uint64_t size = 0;  // the file's size when it was opened
};

// Opens path read-only. On refusal fd is -1 and *why says why ("no such file", "not a regular
// file", or the system's reason). The caller closes fd.
RegularFile openRegularFile(const std::string& path, std::string* why = nullptr);

}  // namespace platform
