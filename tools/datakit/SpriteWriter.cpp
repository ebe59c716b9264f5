/*
 * Builds sprite files from frames in memory and reads them back under strict checks. A file is an
 * 8-byte header followed by frames, each a fixed-size header with the palette, then the pixels
 * (raw or run-length coded) and an optional alpha plane. Saving goes through both directions: the
 * frames are encoded, decoded again and compared before the disk is touched. The encoder and the
 * reader therefore have to agree on each offset, and a layout change must be made in both.
 */
#include "tools/datakit/SpriteWriter.h"

#include <algorithm>

#include "engine/Big5.h"
#include "tools/datakit/FontBuilder.h"

namespace datakit {

namespace {

constexpr size_t kFileHeader = 8;
// 0x20 bytes of fields, 256 RGB triples up to 0x320, then two tables of 256 16-bit colours up to
// 0x520 and 0x720.
constexpr size_t kFrameHeader = 0x720;

// Overwrites bytes in place, low byte first; the vector must already reach at + 4.
void putU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void putU16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

uint32_t getU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t getU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Decodes a run-length stream that must fill width x height exactly, row by row.
bool decodeStrict(const uint8_t* s, size_t len, int width, int height, std::vector<uint8_t>& out,
                  std::string& error) {
  const size_t w = static_cast<size_t>(width);
  out.clear();
  // Returning here also keeps a zero width away from the divisions and the modulo below.
  if (width == 0 || height == 0) {
    if (len == 0) return true;
    error = "a stream for a frame without pixels";
    return false;
  }
  out.reserve(w * static_cast<size_t>(height));
  size_t pos = 0, col = 0;
  while (pos < len) {
    const uint8_t b = s[pos++];
    size_t n = 1;
    uint8_t idx = b;
    // From 0xC0 up, a byte is a run length and the next byte its index: C5 07 stands for five
    // pixels of 7. Lower bytes are single pixels.
    if (b >= 0xC0) {
      if (pos >= len) {
        error = "a run without its index at the end of the stream";
        return false;
      }
      n = b - 0xC0u;
      idx = s[pos++];
    }
    // Runs must end within their row. The modulo below brings col back to 0 when a row is exactly
    // full.
    if (col + n > w) {
      error = "a run crosses the end of row " + std::to_string(out.size() / w);
      return false;
    }
    out.insert(out.end(), n, idx);
    col = (col + n) % w;
    if (out.size() > w * static_cast<size_t>(height)) {
      error = "more pixels than the frame holds";
      return false;
    }
  }
  if (out.size() != w * static_cast<size_t>(height)) {
    error = "the stream holds " + std::to_string(out.size()) + " of " +
            std::to_string(w * static_cast<size_t>(height)) + " pixels";
    return false;
  }
  return true;
}

bool isAscii(std::string_view s) {
  for (char c : s) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // pass as ASCII.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

uint16_t packRgb565(Rgb c) {
  // Drops the low bits of each channel: (255, 128, 0) gives 31, 32, 0 and packs to 0xFC00.
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

uint16_t packRgb555(Rgb c) {
  // Green keeps 5 bits here: (255, 128, 0) gives 31, 16, 0 and packs to 0x7E00.
  return static_cast<uint16_t>(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
}

std::vector<uint8_t> encodeRle(const std::vector<uint8_t>& indexes, int width, int height) {
  std::vector<uint8_t> out;
  const size_t w = static_cast<size_t>(width);
  // Too few indexes or a negative size give an empty stream, the same result as a frame without
  // pixels.
  if (width < 0 || height < 0 || indexes.size() < w * static_cast<size_t>(height)) return out;
  // Each row is coded on its own, because decodeStrict refuses a run that crosses a row end.
  for (size_t row = 0; row < static_cast<size_t>(height); ++row) {
    const uint8_t* p = indexes.data() + row * w;
    size_t col = 0;
    while (col < w) {
      // A run stops at 63 because 0xC0 + 63 = 0xFF is the largest run byte.
      size_t n = 1;
      while (col + n < w && n < 63 && p[col + n] == p[col]) ++n;
      // A lone index from 0xC0 up would read as a run byte, so it is written as a run of one: C5
      // becomes C1 C5. The row 7 7 7 9 becomes C3 07 09.
      if (n == 1 && p[col] <= 0xBF) {
        out.push_back(p[col]);
      } else {
        out.push_back(static_cast<uint8_t>(0xC0 + n));
        out.push_back(p[col]);
      }
      col += n;
    }
  }
  return out;
}

std::vector<uint8_t> encodeSpriteFile(const std::vector<SpriteFrameData>& frames, SpriteKind kind,
                                      std::optional<uint32_t> frameCountField) {
  std::vector<uint8_t> out(kFileHeader, 0);
  out[0] = 'S';
  out[1] = 'P';
  out[2] = 'R';
  out[3] = kind == SpriteKind::kRle ? 'Y' : 'N';
  // A given frameCountField replaces the true count, so the header can disagree with the frames
  // that follow.
  putU32(out, 4, frameCountField.value_or(static_cast<uint32_t>(frames.size())));
  for (const SpriteFrameData& f : frames) {
    // Ready-coded bytes take precedence over the indexes and are stored unchecked, whatever the
    // kind.
    const std::vector<uint8_t> pixels = !f.coded.empty() ? f.coded
                                        : kind == SpriteKind::kRle
                                            ? encodeRle(f.indexes, f.width, f.height)
                                            : f.indexes;
    // An offset and not a pointer, since the resize may move the buffer.
    const size_t at = out.size();
    out.resize(at + kFrameHeader, 0);
    out[at] = 'F';
    out[at + 1] = 'R';
    out[at + 2] = 'M';
    out[at + 3] = '0';
    putU32(out, at + 0x004, f.alpha.empty() ? 0 : 1);
    putU32(out, at + 0x008, static_cast<uint32_t>(f.width));
    putU32(out, at + 0x00C, static_cast<uint32_t>(f.height));
    putU32(out, at + 0x010, static_cast<uint32_t>(pixels.size()));
    // A negative position is stored as its 32-bit two's complement, which readSpriteFile casts
    // back to int32_t.
    putU32(out, at + 0x014, static_cast<uint32_t>(f.x));
    putU32(out, at + 0x018, static_cast<uint32_t>(f.y));
    putU32(out, at + 0x01C, static_cast<uint32_t>(f.alpha.size()));
    for (size_t i = 0; i < 256; ++i) {
      const Rgb c = f.palette[i];
      out[at + 0x020 + 3 * i] = c.r;
      out[at + 0x020 + 3 * i + 1] = c.g;
      out[at + 0x020 + 3 * i + 2] = c.b;
      putU16(out, at + 0x320 + 2 * i, packRgb565(c));
      putU16(out, at + 0x520 + 2 * i, packRgb555(c));
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    out.insert(out.end(), f.alpha.begin(), f.alpha.end());
  }
  return out;
}

std::optional<std::vector<SpriteFrameData>> readSpriteFile(const std::vector<uint8_t>& bytes,
                                                           SpriteKind kind, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<SpriteFrameData>> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < kFileHeader) return fail("shorter than the file header");
  const uint32_t count = getU32(bytes.data() + 4);
  // An empty frame list therefore encodes, but writeSpriteFile reports it as an error.
  if (count == 0) return fail("no frames");
  std::vector<SpriteFrameData> frames;
  size_t at = kFileHeader;
  for (uint32_t n = 1; n <= count; ++n) {
    const std::string where = "frame " + std::to_string(n) + ": ";
    // at never exceeds the file size, because each frame's data is checked before at moves on, so
    // the subtraction cannot wrap.
    if (bytes.size() - at < kFrameHeader) return fail(where + "header past the end");
    const uint8_t* h = bytes.data() + at;
    SpriteFrameData f;
    const uint32_t hasAlpha = getU32(h + 0x004);
    const uint32_t w = getU32(h + 0x008), hgt = getU32(h + 0x00C);
    const uint32_t pixelBytes = getU32(h + 0x010), alphaBytes = getU32(h + 0x01C);
    // With both sides at most 0xFFFF, width times height still fits in 32 bits.
    if (w > 0xFFFF || hgt > 0xFFFF) return fail(where + "size out of range");
    f.width = static_cast<int>(w);
    f.height = static_cast<int>(hgt);
    f.x = static_cast<int32_t>(getU32(h + 0x014));
    f.y = static_cast<int32_t>(getU32(h + 0x018));
    const size_t pixelCount = static_cast<size_t>(w) * hgt;
    // Summed in 64 bits, so two large sizes cannot wrap to a small total and pass.
    if (static_cast<uint64_t>(pixelBytes) + alphaBytes > bytes.size() - at - kFrameHeader) {
      return fail(where + "data past the end");
    }
    // The flag and the plane must go together, and the plane needs one byte per pixel: a 4 x 3
    // frame has either 0 or 12 alpha bytes.
    if ((hasAlpha != 0) != (alphaBytes != 0) || (alphaBytes != 0 && alphaBytes != pixelCount)) {
      return fail(where + "alpha plane of " + std::to_string(alphaBytes) + " bytes");
    }
    for (size_t i = 0; i < 256; ++i) {
      f.palette[i] = Rgb{h[0x020 + 3 * i], h[0x020 + 3 * i + 1], h[0x020 + 3 * i + 2]};
      // The 16-bit tables repeat the RGB palette, so any difference means a damaged file or
      // another way of packing.
      if (getU16(h + 0x320 + 2 * i) != packRgb565(f.palette[i]) ||
          getU16(h + 0x520 + 2 * i) != packRgb555(f.palette[i])) {
        return fail(where + "16-bit colour " + std::to_string(i) + " does not match its RGB");
      }
    }
    const uint8_t* pixels = h + kFrameHeader;
    if (kind == SpriteKind::kRaw) {
      if (pixelBytes != pixelCount) return fail(where + "raw pixels of the wrong size");
      f.indexes.assign(pixels, pixels + pixelBytes);
    } else {
      std::string why;
      if (!decodeStrict(pixels, pixelBytes, f.width, f.height, f.indexes, why)) {
        return fail(where + why);
      }
    }
    f.alpha.assign(pixels + pixelBytes, pixels + pixelBytes + alphaBytes);
    frames.push_back(std::move(f));
    at += kFrameHeader + pixelBytes + alphaBytes;
  }
  // Leftover bytes are an error too, which catches a count field smaller than the number of frames
  // stored.
  if (at != bytes.size()) return fail("bytes after the last frame");
  return frames;
}

std::string diskPath(const std::string& root, std::string_view gamePath) {
  std::string name(gamePath);
  bool utf8 = false;
  if (!isAscii(name)) {
    // Called just for the flag; its converted text is dropped. A name that is not valid UTF-8 is
    // taken as Big5 and converted.
    big5::fromUtf8(name, &utf8);
    if (!utf8) name = big5::toUtf8(name);
  }
  std::string out = root;
  if (!out.empty() && out.back() != '/') out += '/';
  // This has to follow the conversion: the second byte of a Big5 character can be 0x5C, the
  // backslash, and replacing it would break the character.
  for (char c : name) out += c == '\\' ? '/' : c;
  return out;
}

std::string writeSpriteFile(const std::string& root, std::string_view gamePath,
                            const std::vector<SpriteFrameData>& frames, SpriteKind kind) {
  for (size_t n = 0; n < frames.size(); ++n) {
    const SpriteFrameData& f = frames[n];
    // Negative sizes count as 0, so such a frame passes this check only without indexes and alpha.
    const size_t count = static_cast<size_t>(std::max(f.width, 0)) * std::max(f.height, 0);
    if (f.indexes.size() != count || (!f.alpha.empty() && f.alpha.size() != count)) {
      return std::string(gamePath) + ": frame " + std::to_string(n + 1) +
             " has pixels or alpha of the wrong size";
    }
  }
  const std::vector<uint8_t> bytes = encodeSpriteFile(frames, kind);
  std::string why;
  // Reading back happens in memory, so a frame that does not survive the round trip leaves a file
  // already on disk untouched.
  const auto back = readSpriteFile(bytes, kind, &why);
  if (!back) return std::string(gamePath) + ": " + why;
  if (*back != frames) return std::string(gamePath) + ": the frames do not read back as written";
  const std::string path = diskPath(root, gamePath);
  if (!writeFileBytes(path, bytes)) return "cannot write " + path;
  return {};
}

}  // namespace datakit
