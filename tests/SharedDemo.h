// The whole demo data for a test, without writing it again for every test: when the test run
// names a demo folder written by the data kit (CANGLING_DEMO, as scripts/test sets it to the one
// scripts/setup wrote), the folder is filled with hard links to its files (a save replaces its
// file, never writes through the link; the folder's own save files and stamp are left out);
// otherwise the data kit writes the demo into it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tools/datakit/DataKit.h"

inline bool linkSharedDemo(const std::string& dir) {
  namespace fs = std::filesystem;
  const char* shared = std::getenv("CANGLING_DEMO");
  if (shared == nullptr || *shared == '\0') return datakit::writeDemo(dir);
  const fs::path from(shared);
  if (!fs::is_directory(from / "Data")) return false;
  static const std::regex kSaveFile("[12]-00[1-3]\\.dat.*", std::regex::icase);
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == ".datakit-stamp" || std::regex_match(name, kSaveFile)) continue;
    const fs::path to = fs::path(dir) / fs::relative(it->path(), from);
    if (it->is_directory()) {
      fs::create_directories(to, ec);
    } else {
      fs::create_hard_link(it->path(), to, ec);
      if (ec) {
        ec.clear();
        fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing, ec);
      }
    }
    if (ec) return false;
  }
  return !ec;
}
