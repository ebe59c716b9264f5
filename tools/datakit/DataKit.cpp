#include "tools/datakit/DataKit.h"

#include <filesystem>
#include <system_error>

namespace datakit {

bool writeDemo(const std::string& root) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(root) / "Data", ec);
  return !ec;
}

}  // namespace datakit
