// The inner loops of the software drawing: copies, keyed copies, blends and fills of runs of
// 16-bit pixels, done many pixels at a time with the widest vectors the processor offers (the
// 32-byte ones where it has them, 16-byte ones everywhere else). Every kernel gives exactly the
// pixels of the plain one-pixel-at-a-time loop its comment describes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pixels {

// dst[i] = src[i].
void copy(uint16_t* dst, const uint16_t* src, size_t n);
// The same copy of n pixels for rows rows, each row's start dstPitch (srcPitch) pixels after
// the one above: a rectangle in one call.
void copyRows(uint16_t* dst, size_t dstPitch, const uint16_t* src, size_t srcPitch, size_t n,
              size_t rows);
// dst[i] = src[i] wherever src[i] is not black (0): black source pixels leave the target.
void keyedCopy(uint16_t* dst, const uint16_t* src, size_t n);
// dst[i] = src[i] where src[i] is not black, else value: a keyed copy onto a fill of value,
// without the fill.
void keyedCopyOverFill(uint16_t* dst, const uint16_t* src, uint16_t value, size_t n);
// Every pixel twice: dst[2i] = dst[2i + 1] = src[i] (dst holds 2n pixels).
void copyDoubled(uint16_t* dst, const uint16_t* src, size_t n);
void fill(uint16_t* dst, uint16_t value, size_t n);
// Every second pixel: dst[i] = src[i] for the even i below n; the odd ones are left.
void copyAlternate(uint16_t* dst, const uint16_t* src, size_t n);

// The blend of the sprites: each target pixel d moves toward its source colour s by the opacity
// a = alpha[i]: 0 leaves d, 255 writes s, any other value moves each channel by
// ((s - d) * a) >> 8, the shift flooring negative differences. The channels are red (value >> 11
// on 5-6-5, value >> 10 on 5-5-5), green ((value >> 5) & 63, or & 31) and blue (value & 31),
// repacked with the same shifts and cut to 16 bits.
void blend(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, size_t n, bool rgb565);

// Whether the pixels hold black (0) anywhere.
bool anyBlack(const uint16_t* p, size_t n);

// The widest kernels are used where the processor has them. Tests turn them off to check the
// 16-byte ones on the same machine.
void allowWideVectors(bool allow);
bool wideVectorsInUse();

}  // namespace pixels
