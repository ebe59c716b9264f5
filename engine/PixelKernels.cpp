/*
 * Row operations on 16-bit pixels: plain, keyed, doubled and alternating copies, fills, alpha
 * blending and a search for zero pixels. The keyed copies, the blend, the alternating copy and the
 * search go through kernels(), which hands back one of two function tables, while copy, copyRows,
 * copyDoubled and fill run directly. Zero, called black here, is the key colour: a keyed copy
 * leaves the target or a fill value showing there. Both tables must give the same pixels for any
 * length, so each vector loop is followed by a tail that applies the same rule to the pixels left
 * over. Lengths count pixels, not bytes.
 */
#include "engine/PixelKernels.h"

#include <algorithm>
#include <cstring>

// Each kernel is one loop written once over a vector type (the compiler's vector extensions),
// then built twice: with 16-byte vectors for every x86-64 processor, and with 32-byte ones in a
// function compiled for AVX2, picked at run time. Other processors get the 16-byte build, which
// their compilers map onto their own vectors.
#if defined(__x86_64__) || defined(__i386__)
#define CANGLING_WIDE_KERNELS 1
#include <immintrin.h>
#else
#define CANGLING_WIDE_KERNELS 0
#endif

namespace pixels {

namespace {

// The three types have the same number of lanes, so one index means the same pixel in each: U8x8
// is only 8 bytes wide because it holds one alpha byte per pixel. The unsigned type shifts in
// zeros when channels are extracted, the signed one keeps the sign of a channel difference.
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef int16_t S16x8 __attribute__((vector_size(16)));
typedef uint8_t U8x8 __attribute__((vector_size(8)));
#if CANGLING_WIDE_KERNELS
typedef uint16_t U16x16 __attribute__((vector_size(32)));
typedef int16_t S16x16 __attribute__((vector_size(32)));
typedef uint8_t U8x16 __attribute__((vector_size(16)));
#endif

// One pixel of the blend, as the sprites' rules give it.
template <int kRedShift, int kGreenMask>
inline uint16_t blendOne(uint16_t d, uint16_t s, int a) {
  // Full alpha needs its own case because the shift divides by 256, not 255: from red 0 to red 31
  // the formula gives 31 * 255 = 7905, and 7905 >> 8 is 30, one short of the source.
  if (a == 255) return s;
  const int dr = d >> kRedShift, dg = (d >> 5) & kGreenMask, db = d & 31;
  const int sr = s >> kRedShift, sg = (s >> 5) & kGreenMask, sb = s & 31;
  // The shift rounds down, also for negative differences: from 31 to 0 at alpha 128, -3968 >> 8 is
  // -16, which leaves 15. The result stays between the two channel values, so it needs no clamping
  // before it is packed.
  const int r = dr + (((sr - dr) * a) >> 8);
  const int g = dg + (((sg - dg) * a) >> 8);
  const int b = db + (((sb - db) * a) >> 8);
  return static_cast<uint16_t>((r << kRedShift) | (g << 5) | b);
}

// The template must be inlined: its body is then compiled with the instruction set of the function
// that calls it, which is how the 32-byte instance gets AVX2 code.
template <class V>
[[gnu::always_inline]] inline void keyedCopyOverFillT(uint16_t* d, const uint16_t* s,
                                                      uint16_t value, size_t n) {
  constexpr size_t k = sizeof(V) / sizeof(uint16_t);
  V fillv;
  for (size_t l = 0; l < k; ++l) fillv[l] = value;
  size_t i = 0;
  for (; i + k <= n; i += k) {
    // Loads and stores go through memcpy, so neither row has to be aligned to the vector size.
    V sv;
    std::memcpy(&sv, s + i, sizeof sv);
    // A vector comparison gives all ones in a lane where it holds and zero elsewhere. As the
    // source is 0 in exactly those lanes, OR-ing in the masked fill value is enough to select.
    const V black = (V)(sv == 0);
    const V out = sv | (fillv & black);
    std::memcpy(d + i, &out, sizeof out);
  }
  for (; i < n; ++i) d[i] = s[i] != 0 ? s[i] : value;
}

template <class V>
[[gnu::always_inline]] inline void keyedCopyT(uint16_t* d, const uint16_t* s, size_t n) {
  constexpr size_t k = sizeof(V) / sizeof(uint16_t);
  size_t i = 0;
  for (; i + k <= n; i += k) {
    V sv, dv;
    std::memcpy(&sv, s + i, sizeof sv);
    std::memcpy(&dv, d + i, sizeof dv);
    const V black = (V)(sv == 0);
    // Black lanes get the target's own pixel written back, so the vector loop stores to every
    // target pixel, while the tail below skips the black ones.
    const V out = (sv & ~black) | (dv & black);
    std::memcpy(d + i, &out, sizeof out);
  }
  for (; i < n; ++i) {
    if (s[i] != 0) d[i] = s[i];
  }
}

// The channels of eight or sixteen pixels at once, in 16-bit lanes: every intermediate value of
// the blend fits them ((s - d) * a lies within +-63 * 255).
template <class V, class S, class A, int kRedShift, int kGreenMask>
[[gnu::always_inline]] inline void blendT(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                          size_t n) {
  constexpr size_t k = sizeof(V) / sizeof(uint16_t);
  size_t i = 0;
  for (; i + k <= n; i += k) {
    V dv, sv;
    A av;
    std::memcpy(&dv, d + i, sizeof dv);
    std::memcpy(&sv, s + i, sizeof sv);
    std::memcpy(&av, a + i, sizeof av);
    // Alpha is widened to signed 16-bit lanes without changing its value, 0 to 255. Signed lanes
    // make the shifts below round negative differences down as blendOne does; with unsigned ones,
    // pixels in the vector part would differ from those in the tail.
    const S al = __builtin_convertvector(av, S);
    const S dr = (S)(dv >> kRedShift), dg = (S)((dv >> 5) & kGreenMask), db = (S)(dv & 31);
    const S sr = (S)(sv >> kRedShift), sg = (S)((sv >> 5) & kGreenMask), sb = (S)(sv & 31);
    const V r = (V)(dr + (((sr - dr) * al) >> 8));
    const V g = (V)(dg + (((sg - dg) * al) >> 8));
    const V b = (V)(db + (((sb - db) * al) >> 8));
    const V mixed = (r << kRedShift) | (g << 5) | b;
    // The formula runs for all lanes, and those with alpha 255 are then replaced by the source
    // pixel, the vector form of blendOne's early return.
    const V opaque = (V)(al == 255);
    const V out = (sv & opaque) | (mixed & ~opaque);
    std::memcpy(d + i, &out, sizeof out);
  }
  for (; i < n; ++i) d[i] = blendOne<kRedShift, kGreenMask>(d[i], s[i], a[i]);
}

// Pixels at even offsets from d come from the source and those at odd offsets keep the target.
// With n = 11 and 8 lanes, the vector pass copies 0, 2, 4 and 6 and the tail copies 8 and 10.
template <class V>
[[gnu::always_inline]] inline void copyAlternateT(uint16_t* d, const uint16_t* s, size_t n) {
  constexpr size_t k = sizeof(V) / sizeof(uint16_t);
  V even;
  for (size_t l = 0; l < k; ++l) even[l] = l % 2 == 0 ? 0xFFFF : 0;
  size_t i = 0;
  for (; i + k <= n; i += k) {
    V sv, dv;
    std::memcpy(&sv, s + i, sizeof sv);
    std::memcpy(&dv, d + i, sizeof dv);
    const V out = (sv & even) | (dv & ~even);
    std::memcpy(d + i, &out, sizeof out);
  }
  for (; i < n; i += 2) d[i] = s[i];  // i is even: k is
}

template <class V>
[[gnu::always_inline]] inline bool anyBlackT(const uint16_t* p, size_t n) {
  constexpr size_t k = sizeof(V) / sizeof(uint16_t);
  size_t i = 0;
  // Matches are gathered over all whole vectors and looked at once after the loop, so a black
  // pixel near the start does not end the scan early.
  V seen{};
  for (; i + k <= n; i += k) {
    V v;
    std::memcpy(&v, p + i, sizeof v);
    seen |= (V)(v == 0);
  }
  for (size_t l = 0; l < k; ++l) {
    if (seen[l] != 0) return true;
  }
  for (; i < n; ++i) {
    if (p[i] == 0) return true;
  }
  return false;
}

// The tables below fill these members by position. Several share a signature, such as blend565 and
// blend555, so a swapped order would compile and draw wrong colours.
struct Kernels {
  void (*keyedCopy)(uint16_t*, const uint16_t*, size_t);
  void (*keyedCopyOverFill)(uint16_t*, const uint16_t*, uint16_t, size_t);
  void (*blend565)(uint16_t*, const uint16_t*, const uint8_t*, size_t);
  void (*blend555)(uint16_t*, const uint16_t*, const uint8_t*, size_t);
  bool (*anyBlack)(const uint16_t*, size_t);
  void (*copyAlternate)(uint16_t*, const uint16_t*, size_t);
};

#if CANGLING_WIDE_KERNELS
// Two vectors at a time (four in the wide build): where they hold no black the target is not read at all, so that an
// opaque page costs a plain copy; otherwise each pixel is selected.
void keyedCopy16(uint16_t* d, const uint16_t* s, size_t n) {
  const __m128i zero = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
    const __m128i ka = _mm_cmpeq_epi16(a, zero), kb = _mm_cmpeq_epi16(b, zero);
    // The mask is nonzero when at least one of the 16 pixels is black; only then are the target's
    // pixels loaded and merged.
    if (_mm_movemask_epi8(_mm_or_si128(ka, kb)) != 0) {
      const __m128i ta = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i tb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 8));
      a = _mm_or_si128(a, _mm_and_si128(ta, ka));  // a is 0 where ka is set
      b = _mm_or_si128(b, _mm_and_si128(tb, kb));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), b);
  }
  // At most 15 pixels remain: one more vector of 8 if there are enough, then single pixels.
  keyedCopyT<U16x8>(d + i, s + i, n - i);
}
#else
void keyedCopy16(uint16_t* d, const uint16_t* s, size_t n) { keyedCopyT<U16x8>(d, s, n); }
#endif
// The last two template arguments describe the pixel layout: red starts at bit 11 and green has
// six bits (mask 63). In the 555 version red starts at bit 10 and green has five bits (mask 31).
void blend565x16(uint16_t* d, const uint16_t* s, const uint8_t* a, size_t n) {
  blendT<U16x8, S16x8, U8x8, 11, 63>(d, s, a, n);
}
void blend555x16(uint16_t* d, const uint16_t* s, const uint8_t* a, size_t n) {
  blendT<U16x8, S16x8, U8x8, 10, 31>(d, s, a, n);
}
#if CANGLING_WIDE_KERNELS
bool anyBlack16(const uint16_t* p, size_t n) {
  const __m128i zero = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 24));
    const __m128i black =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero)),
                     _mm_or_si128(_mm_cmpeq_epi16(c, zero), _mm_cmpeq_epi16(d, zero)));
    // One test covers 32 pixels, and the search stops at the first block with a black one. An
    // empty row gives false.
    if (_mm_movemask_epi8(black) != 0) return true;
  }
  for (; i < n; ++i) {
    if (p[i] == 0) return true;
  }
  return false;
}
#else
bool anyBlack16(const uint16_t* p, size_t n) { return anyBlackT<U16x8>(p, n); }
#endif
void keyedCopyOverFill16(uint16_t* d, const uint16_t* s, uint16_t value, size_t n) {
  keyedCopyOverFillT<U16x8>(d, s, value, n);
}
void copyAlternate16(uint16_t* d, const uint16_t* s, size_t n) { copyAlternateT<U16x8>(d, s, n); }
constexpr Kernels kNarrow{keyedCopy16, keyedCopyOverFill16, blend565x16, blend555x16, anyBlack16,
                          copyAlternate16};

#if CANGLING_WIDE_KERNELS
// The functions marked for AVX2 may run only on a processor that has it, so they are to be reached
// through kernels(), which checks first.
[[gnu::target("avx2")]] void keyedCopy32(uint16_t* d, const uint16_t* s, size_t n) {
  const __m256i zero = _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    __m256i v[4];
    __m256i k[4];
    for (int j = 0; j < 4; ++j) {
      v[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 16 * j));
      k[j] = _mm256_cmpeq_epi16(v[j], zero);
    }
    const __m256i keyed =
        _mm256_or_si256(_mm256_or_si256(k[0], k[1]), _mm256_or_si256(k[2], k[3]));
    // testz returns 1 when no bit is set, so the negated test means that at least one of the 64
    // pixels is black.
    if (!_mm256_testz_si256(keyed, keyed)) {
      for (int j = 0; j < 4; ++j) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + 16 * j));
        v[j] = _mm256_or_si256(v[j], _mm256_and_si256(t, k[j]));  // v is 0 where k is set
      }
    }
    for (int j = 0; j < 4; ++j) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + 16 * j), v[j]);
    }
  }
  keyedCopyT<U16x16>(d + i, s + i, n - i);
}
[[gnu::target("avx2")]] void blend565x32(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                         size_t n) {
  blendT<U16x16, S16x16, U8x16, 11, 63>(d, s, a, n);
}
[[gnu::target("avx2")]] void blend555x32(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                         size_t n) {
  blendT<U16x16, S16x16, U8x16, 10, 31>(d, s, a, n);
}
[[gnu::target("avx2")]] bool anyBlack32(const uint16_t* p, size_t n) {
  const __m256i zero = _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 16));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 48));
    const __m256i black =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi16(a, zero), _mm256_cmpeq_epi16(b, zero)),
                        _mm256_or_si256(_mm256_cmpeq_epi16(c, zero), _mm256_cmpeq_epi16(d, zero)));
    if (!_mm256_testz_si256(black, black)) return true;
  }
  for (; i < n; ++i) {
    if (p[i] == 0) return true;
  }
  return false;
}
[[gnu::target("avx2")]] void keyedCopyOverFill32(uint16_t* d, const uint16_t* s, uint16_t value,
                                                 size_t n) {
  keyedCopyOverFillT<U16x16>(d, s, value, n);
}
[[gnu::target("avx2")]] void copyAlternate32(uint16_t* d, const uint16_t* s, size_t n) {
  copyAlternateT<U16x16>(d, s, n);
}
constexpr Kernels kWide{keyedCopy32, keyedCopyOverFill32, blend565x32, blend555x32, anyBlack32,
                        copyAlternate32};

bool processorHasWideVectors() {
  // The compiler's processor data must be set up before it is queried, which matters if a kernel
  // is first used during static initialisation.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

bool g_wideAllowed = true;

const Kernels& kernels() {
#if CANGLING_WIDE_KERNELS
  // The processor is asked once, on the first call, but g_wideAllowed is read each time, so
  // allowWideVectors takes effect from the next kernel call.
  static const bool wide = processorHasWideVectors();
  if (wide && g_wideAllowed) return kWide;
#endif
  return kNarrow;
}

}  // namespace

void copy(uint16_t* dst, const uint16_t* src, size_t n) {
  // memcpy requires valid pointers even for zero bytes, so the test lets an empty copy pass null.
  // The two ranges must not overlap.
  if (n != 0) std::memcpy(dst, src, n * sizeof(uint16_t));
}

// Both pitches count pixels, since they are added to uint16_t pointers: a surface with rows 1280
// bytes apart has a pitch of 640 here.
void copyRows(uint16_t* dst, size_t dstPitch, const uint16_t* src, size_t srcPitch, size_t n,
              size_t rows) {
  if (n == 0) return;
  const size_t bytes = n * sizeof(uint16_t);
  for (size_t y = 0; y < rows; ++y, dst += dstPitch, src += srcPitch) std::memcpy(dst, src, bytes);
}

void keyedCopy(uint16_t* dst, const uint16_t* src, size_t n) { kernels().keyedCopy(dst, src, n); }

void keyedCopyOverFill(uint16_t* dst, const uint16_t* src, uint16_t value, size_t n) {
  kernels().keyedCopyOverFill(dst, src, value, n);
}

// The target needs room for 2 * n pixels and must not share memory with the source: in place, the
// first step would overwrite src[1] before it is read.
void copyDoubled(uint16_t* dst, const uint16_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[2 * i] = dst[2 * i + 1] = src[i];
}

void fill(uint16_t* dst, uint16_t value, size_t n) { std::fill_n(dst, n, value); }

void copyAlternate(uint16_t* dst, const uint16_t* src, size_t n) {
  kernels().copyAlternate(dst, src, n);
}

// alpha holds one byte per pixel, from 0 (target kept) to 255 (source taken). When rgb565 is false
// the pixels are treated as 555.
void blend(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, size_t n, bool rgb565) {
  const Kernels& k = kernels();
  (rgb565 ? k.blend565 : k.blend555)(dst, src, alpha, n);
}

bool anyBlack(const uint16_t* p, size_t n) { return kernels().anyBlack(p, n); }

void allowWideVectors(bool allow) { g_wideAllowed = allow; }

// Compares table addresses, so it reflects the processor, the build and the current
// allowWideVectors setting together.
bool wideVectorsInUse() { return &kernels() != &kNarrow; }

}  // namespace pixels
