// A temporary working directory holding a Data folder, for tests that read game files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/DataPath.h"
#include "tools/datakit/CursorKit.h"
#include "tools/datakit/FontBuilder.h"

class TempDataRoot {
 public:
  // fonts: write what the program needs to start into Data/: the procedural test fonts and the
  // cursor picture.
  explicit TempDataRoot(bool fonts = true) {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("cangling-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_ / "Data");
    if (fonts) {
      datakit::writeFonts(path_.string(), true);
      datakit::writeCursor(path_.string());
    }
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    datapath::clearCache();
  }
  ~TempDataRoot() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
    datapath::clearCache();
  }
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path data() const { return path_ / "Data"; }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};
