/*
 * Enlarges a 16-bit picture by a whole factor, turning each pixel into a 32-bit colour by using
 * its value as an index into palette. The palette therefore needs an entry for every value that
 * occurs, and out needs room for height times scale rows. Factors 1 and 2 have their own paths;
 * larger ones fill the first row of each block and copy it down.
 */
#include "platform/ScaledPicture.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

void convertScaled(const uint16_t* pixels, int pitchBytes, int width, int height,
                   const uint32_t* palette, int scale, void* out, int outPitchBytes) {
  const size_t pitch = static_cast<size_t>(pitchBytes) / 2;
  const size_t outPitch = static_cast<size_t>(outPitchBytes);
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(scale) * 4;
  auto* base = static_cast<uint8_t*>(out);
  bool streamed = false;
  for (int y = 0; y < height; ++y) {
    const uint16_t* src = pixels + static_cast<size_t>(y) * pitch;
    uint8_t* firstRow = base + static_cast<size_t>(y) * static_cast<size_t>(scale) * outPitch;
    auto* first = reinterpret_cast<uint32_t*>(firstRow);
    if (scale == 1) {
      for (int x = 0; x < width; ++x) first[x] = palette[src[x]];
    } else if (scale == 2) {
      // Two pixels of one colour as one 64-bit word, written to both rows of the block at once.
      auto* second = reinterpret_cast<uint32_t*>(firstRow + outPitch);
#if defined(__x86_64__)
      // The window's picture is not read back: written past the caches.
      if ((reinterpret_cast<uintptr_t>(first) | reinterpret_cast<uintptr_t>(second)) % 16 == 0 &&
          width % 2 == 0) {
        for (int x = 0; x < width; x += 2) {
          const int a = static_cast<int>(palette[src[x]]);
          const int b = static_cast<int>(palette[src[x + 1]]);
          // The arguments run from the highest lane to the lowest, so memory receives a, a, b, b
          // from left to right.
          const __m128i four = _mm_set_epi32(b, b, a, a);
          _mm_stream_si128(reinterpret_cast<__m128i*>(first + 2 * x), four);
          _mm_stream_si128(reinterpret_cast<__m128i*>(second + 2 * x), four);
        }
        streamed = true;
        // Both rows of the block are written already, so the copying below is skipped.
        continue;
      }
#endif
      for (int x = 0; x < width; ++x) {
        const uint64_t c = palette[src[x]];
        // Both halves are equal, so byte order does not matter.
        const uint64_t both = c | (c << 32);
        std::memcpy(first + 2 * x, &both, sizeof both);
        std::memcpy(second + 2 * x, &both, sizeof both);
      }
      continue;
    } else {
      for (int x = 0; x < width; ++x) {
        std::fill_n(first + static_cast<size_t>(x) * scale, scale, palette[src[x]]);
      }
    }
    // The block's other rows repeat its first.
    for (int r = 1; r < scale; ++r) std::memcpy(firstRow + r * outPitch, firstRow, rowBytes);
  }
#if defined(__x86_64__)
  // Streaming stores are weakly ordered; the fence puts them ahead of any store that follows.
  if (streamed) _mm_sfence();
#else
  (void)streamed;
#endif
}

}  // namespace platform
