// The screen's 16-bit picture turned into the window's 32-bit one at a whole multiple of its
// size: each pixel becomes a block of scale x scale pixels of its colour in the palette (one
// 32-bit colour for each 16-bit value). The window then shows the result without scaling it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// pixels: width x height 16-bit pixels, pitchBytes per row; out: (width * scale) x
// (height * scale) 32-bit pixels, outPitchBytes per row; palette: 65536 colours.
void convertScaled(const uint16_t* pixels, int pitchBytes, int width, int height,
                   const uint32_t* palette, int scale, void* out, int outPitchBytes);

}  // namespace platform
