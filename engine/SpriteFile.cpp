/*
 * Turns the bytes of a sprite file into frames and keeps recently used files for reuse. The frames
 * hold pointers into the byte vector the SpriteFile owns, so those bytes must stay unchanged as
 * long as the frames are in use. Reading goes frame by frame, each one giving the offset of the
 * next, and stops at the first that does not fit. A file given to keep() can come back through
 * fromBytesOrKept() with its prepared frames still built, which saves both the parsing and the
 * preparing.
 */
#include "engine/SpriteFile.h"

#include <algorithm>
#include <deque>

#include "engine/Display.h"
#include "engine/FrameShortcuts.h"
#include "platform/Host.h"

namespace {

uint32_t readU32(const uint8_t* p) {
  // Little-endian; each byte is widened to unsigned before its shift, so a top byte of 0x80 or
  // more does not shift into the sign of an int.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t readI32(const uint8_t* p) { return static_cast<int32_t>(readU32(p)); }

void readPalette(const uint8_t* p, std::array<uint16_t, 256>& out) {
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  }
}

void debugLine(const std::string& line) {
  // Without a host the line is dropped.
  if (platform::hasHost()) platform::host().debugLog(line);
}

// Whether a run-length stream of len bytes produces count pixels (decoded as the blitters do).
bool streamCovers(const uint8_t* s, size_t len, uint64_t count) {
  uint64_t produced = 0;
  size_t pos = 0;
  while (pos < len && produced < count) {
    const uint8_t b = s[pos++];
    if (b <= 0xBF) {
      ++produced;
    } else if (pos < len) {
      ++pos;
      // A byte above 0xBF is a run of b - 0xC0 pixels whose index is the next byte: C3 05 07
      // produces 3 + 1 = 4 pixels. C0 produces none but still uses up two bytes.
      produced += b - 0xC0u;
    } else {
      break;
    }
  }
  return produced >= count;
}

// Reads the frame at offset; returns the offset of the next frame, or 0 with why set when the
// frame does not fit.
size_t readFrame(const std::vector<uint8_t>& bytes, size_t offset, SpriteFrame& f,
                 std::string& why) {
  const size_t size = bytes.size();
  // The subtraction cannot wrap: the first offset is checked by fromBytes, and each later one is
  // at most the file size by the data check below.
  if (size - offset < kSpriteFrameHeaderBytes) {
    why = "header past the end of the file";
    return 0;
  }
  const uint8_t* h = bytes.data() + offset;
  const uint32_t hasAlpha = readU32(h + 0x004);
  const uint32_t width = readU32(h + 0x008);
  const uint32_t height = readU32(h + 0x00C);
  const uint32_t pixelBytes = readU32(h + 0x010);
  const uint32_t alphaBytes = readU32(h + 0x01C);
  if (width > kSpriteMaxSide || height > kSpriteMaxSide) {
    why = "size " + std::to_string(width) + " x " + std::to_string(height);
    return 0;
  }
  const size_t dataStart = offset + kSpriteFrameHeaderBytes;
  // Both sizes are below 2^32, so their sum cannot overflow a 64-bit size_t.
  const uint64_t dataBytes = static_cast<uint64_t>(pixelBytes) + alphaBytes;
  if (dataBytes > size - dataStart) {
    why = "pixel data past the end of the file";
    return 0;
  }
  const uint64_t count = static_cast<uint64_t>(width) * height;
  // A short alpha plane rejects the frame, while short pixel data is only recorded in rawUsable
  // and whole.
  if (hasAlpha != 0 && alphaBytes < count) {
    why = "alpha plane shorter than the picture";
    return 0;
  }
  f.info.width = static_cast<int>(width);
  f.info.height = static_cast<int>(height);
  f.info.x = readI32(h + 0x014);
  f.info.y = readI32(h + 0x018);
  f.info.hasAlpha = hasAlpha != 0;
  f.pixels = bytes.data() + dataStart;
  f.pixelBytes = pixelBytes;
  f.alpha = hasAlpha != 0 ? f.pixels + pixelBytes : nullptr;
  f.rawUsable = pixelBytes >= count;
  // The stream is decoded only when there are fewer bytes than pixels, as run-length data normally
  // has.
  f.whole = f.rawUsable || streamCovers(f.pixels, pixelBytes, count);
  readPalette(h + 0x320, f.palette565);
  readPalette(h + 0x520, f.palette555);
  return static_cast<size_t>(dataStart + dataBytes);
}

}  // namespace

const uint16_t* SpriteFrame::palette(int pixelFormat) const {
  if (pixelFormat == kPixelFormatRgb565) return palette565.data();
  if (pixelFormat == kPixelFormatRgb555) return palette555.data();
  return nullptr;
}

std::unique_ptr<SpriteFile> SpriteFile::fromBytes(std::vector<uint8_t> bytes, std::string name,
                                                  std::string* why) {
  static uint64_t lastSerial = 0;
  std::unique_ptr<SpriteFile> file(new SpriteFile());
  file->serial_ = ++lastSerial;
  // The bytes must be in their final place before any frame is read, because readFrame stores
  // pointers into them.
  file->bytes_ = std::move(bytes);
  file->name_ = std::move(name);
  const std::vector<uint8_t>& b = file->bytes_;
  if (b.size() < kSpriteFileHeaderBytes) {
    if (why) *why = "shorter than its header";
    return nullptr;
  }
  const uint32_t promised = readU32(b.data() + 4);
  if (promised == 0) {
    if (why) *why = "no frames";
    return nullptr;
  }
  // Never trust the count for the allocation: no more frames fit than headers do.
  file->frames_.reserve(std::min<size_t>(promised, b.size() / kSpriteFrameHeaderBytes));
  size_t offset = kSpriteFileHeaderBytes;
  std::string reason;
  for (uint32_t n = 1; n <= promised; ++n) {
    SpriteFrame f;
    const size_t next = readFrame(b, offset, f, reason);
    // The next frame's offset is known only from this one's sizes, so nothing after a bad frame
    // can be found; the frames before it stay usable.
    if (next == 0) break;
    file->frames_.push_back(f);
    offset = next;
  }
  if (file->frames_.empty()) {
    if (why) *why = "frame 1: " + reason;
    return nullptr;
  }
  std::string& faults = file->faults_;
  for (size_t i = 0; i < file->frames_.size(); ++i) {
    const SpriteFrame& f = file->frames_[i];
    // A frame whose data is too short stays in the file, so later frames keep their numbers; it is
    // only named in the faults.
    if (f.whole) continue;
    faults += (faults.empty() ? "" : "; ") + std::string("frame ") + std::to_string(i + 1) +
              " of " + std::to_string(promised) + " is " + std::to_string(f.info.width) + " x " +
              std::to_string(f.info.height) + " pixels, which its " +
              std::to_string(f.pixelBytes) + " bytes of pixel data do not hold";
  }
  if (file->frames_.size() < promised) {
    // With 10 frames promised and 7 read, 3 are cut off and the fault names frame 8 of 10.
    file->framesCutOff_ = promised - static_cast<uint32_t>(file->frames_.size());
    faults += (faults.empty() ? "" : "; ") + std::string("frame ") +
              std::to_string(file->frames_.size() + 1) + " of " + std::to_string(promised) +
              ": " + reason + "; only " + std::to_string(file->frames_.size()) +
              " frames are used";
  }
  return file;
}

namespace {

// The files taken out last, newest at the back, and what they hold.
struct KeptFiles {
  std::deque<std::unique_ptr<SpriteFile>> files;
  size_t bytes = 0;
};
KeptFiles& keptFiles() {
  static KeptFiles kept;
  return kept;
}

}  // namespace

size_t SpriteFile::memoryBytes() const {
  return sizeof(SpriteFile) + bytes_.capacity() + frames_.capacity() * sizeof(SpriteFrame) +
         prepared_.capacity() * sizeof(prepared_[0]) + preparedBytes_ + name_.capacity();
}

std::unique_ptr<SpriteFile> SpriteFile::fromBytesOrKept(std::vector<uint8_t> bytes,
                                                        std::string name, std::string* why) {
  KeptFiles& kept = keptFiles();
  if (g_frameShortcuts) {
    for (auto it = kept.files.rbegin(); it != kept.files.rend(); ++it) {
      SpriteFile& f = **it;
      // The name alone is not enough: a file whose contents changed must be parsed anew. The names
      // are compared first, which avoids most comparisons of whole files.
      if (f.name_ != name || f.bytes_ != bytes) continue;
      std::unique_ptr<SpriteFile> file = std::move(*it);
      // The base of a reverse iterator lies one element further on, so the iterator is advanced
      // first to erase the very slot just emptied.
      kept.files.erase(std::next(it).base());
      // Balances what keep() added only if memoryBytes() has not changed in between, so a file
      // must not gain prepared frames while it is kept.
      kept.bytes -= file->memoryBytes();
      file->reported_ = false;  // a file read again reports its faults again
      return file;
    }
  }
  return fromBytes(std::move(bytes), std::move(name), why);
}

// Takes ownership in every case: a file that is not kept is destroyed on return.
void SpriteFile::keep(std::unique_ptr<SpriteFile> file) {
  // A file that dropped frames said so when it was read, and says so again when read again;
  // one larger than the whole budget would only push out the others.
  if (!file || !g_frameShortcuts || file->framesCutOff_ != 0 ||
      file->memoryBytes() > kKeptBytes) {
    return;
  }
  KeptFiles& kept = keptFiles();
  // Counted before the move, which leaves the pointer null.
  kept.bytes += file->memoryBytes();
  kept.files.push_back(std::move(file));
  // The oldest files go first, until both the byte and the count limits hold.
  while (!kept.files.empty() && (kept.bytes > kKeptBytes || kept.files.size() > kKeptFiles)) {
    kept.bytes -= kept.files.front()->memoryBytes();
    kept.files.pop_front();
  }
}

size_t SpriteFile::keptBytes() { return keptFiles().bytes; }

size_t SpriteFile::keptCount() { return keptFiles().files.size(); }

// Files already handed out have left the list and are not touched.
void SpriteFile::forgetKept() {
  KeptFiles& kept = keptFiles();
  kept.files.clear();
  kept.bytes = 0;
}

// The index here is 0-based and an index out of range gives null, unlike frame(), which counts
// from 1 and clamps.
const PreparedFrame* SpriteFile::prepared(int frameIndex, const PrepareKey& key) const {
  if (frameIndex < 0 || frameIndex >= frameCount()) return nullptr;
  if (prepared_.empty()) prepared_.resize(frames_.size());
  std::vector<PreparedEntry>& ways = prepared_[static_cast<size_t>(frameIndex)];
  for (const PreparedEntry& e : ways) {
    // A null result is remembered as well, so a frame that could not be prepared for this key is
    // not built again on every draw.
    if (e.key == key) return e.frame.get();
  }
  ways.push_back({key, PreparedFrame::build(frames_[static_cast<size_t>(frameIndex)], key)});
  preparedBytes_ += sizeof(PreparedEntry) + (ways.back().frame ? ways.back().frame->bytes() : 0);
  return ways.back().frame.get();
}

// With 5 frames, 0 gives the first and 9 the fifth. Clamping is enough because fromBytes never
// returns a file without frames.
const SpriteFrame& SpriteFile::frame(int n) const {
  if (n < 1) n = 1;
  if (n > frameCount()) n = frameCount();
  return frames_[static_cast<size_t>(n - 1)];
}

void SpriteFile::reportUndrawable(int frameNumber, const char* why) const {
  // One report per file, not per frame, so a picture drawn every frame does not flood the debug
  // output.
  if (reported_) return;
  reported_ = true;
  debugLine("Sprite file " + name_ + ": frame " + std::to_string(frameNumber) +
            " is not drawn: " + why + ".");
}
