// Screenshots of an X server taken with xwd, read for the scripted checks of the real game:
// written as PNG to look at, and the colours at given points printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};

// Reads an XWD file of a 24- or 32-bit TrueColor screen. Returns an error message, or "".
std::string readXwd(const std::string& path, Screenshot& out);

// "cangling-datakit xwd IN.xwd OUT.png [X,Y]...": writes the PNG, then prints one line
// "X,Y RRGGBB" per point. Returns an error message, or "".
std::string convertXwd(const std::string& xwdPath, const std::string& pngPath,
                       const std::vector<std::string>& points);

}  // namespace datakit
