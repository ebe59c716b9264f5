/*
 * Rebuilds a folder tree entry by entry, testing each name before anything is created for it. The
 * first error that the fallback copy can't cure ends the walk with false, leaving what was already
 * made in place.
 */
#include "tools/soak/DataCopy.h"

#include <strings.h>

#include <cstring>
#include <filesystem>

#include "game/SaveGameFile.h"

namespace fs = std::filesystem;

// Compares only the leading characters, ignoring case: "1-001.dat.tmp" matches the base name
// "1-001.Dat".
bool isSaveFileName(const std::string& name) {
  for (int mode = 1; mode <= 2; ++mode) {
    for (int slot = 1; slot <= 3; ++slot) {
      const char* path = saveGameFileName(mode, slot);
      const char* base = std::strrchr(path, '\\');
      base = base != nullptr ? base + 1 : path;
      const size_t n = std::strlen(base);
      if (name.size() >= n && strncasecmp(name.c_str(), base, n) == 0) return true;
    }
  }
  return false;
}

bool linkDataCopy(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return false;
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == ".datakit-stamp" || isSaveFileName(name)) continue;
    const fs::path target = fs::path(to) / fs::relative(it->path(), from);
    if (it->is_directory()) {
      fs::create_directories(target, ec);
    } else if (it->is_regular_file()) {
      // A file already there is removed, never written over (it may be a link itself).
      fs::remove(target, ec);
      // Drops a failed removal's error; if the old file is still there, the link and the copy both
      // fail on it and the function returns false.
      ec.clear();
      fs::create_hard_link(it->path(), target, ec);
      if (ec) {
        ec.clear();
        fs::copy_file(it->path(), target, ec);
      }
    }
    if (ec) return false;
  }
  return !ec;
}
