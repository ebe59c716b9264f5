// The data kit: writes the game's synthetic Data folder (the demo) and the small fixtures the
// tests use, in the game's own file formats.
#pragma once

#include <string>

namespace datakit {

// Writes the whole demo Data folder under root (root/Data/...). Returns false on a write error.
bool writeDemo(const std::string& root);

}  // namespace datakit
