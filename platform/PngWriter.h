// Writes pictures as PNG files (through libpng, compressed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace platform {

// rgb: width * height * 3 bytes. Returns false when the file cannot be written.
bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

// Expands 16-bit pixels of the given layout to 8-bit RGB.
std::vector<uint8_t> expandToRgb(const uint16_t* pixels, int width, int height, int pitchBytes,
                                 Layout layout);

}  // namespace platform
