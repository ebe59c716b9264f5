// Sprite files: reading them from disk, the checks made when a file is read, and damaged files
// drawn by every blitter without reading or writing outside any buffer.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/Big5.h"
#include "engine/FatalDataError.h"
#include "tests/SpriteTestSupport.h"
#include "tests/TempDataRoot.h"

namespace {

namespace fs = std::filesystem;
using datakit::SpriteFrameData;
using datakit::SpriteKind;
using spritetest::frameOf;
using spritetest::imageOf;
using spritetest::solidFrame;

// Feeds sprite files to SpriteFile::fromBytes and SpriteSet, first as bytes built in memory, then
// as files written under a temporary data folder, and checks what is kept, drawn and reported. The
// first half encodes a two-frame file, patches fields by offset or cuts it short, and states how
// many frames must survive; the blitters then run over each result and the row padding is
// inspected. The loading half writes a file, clears the path cache and loads it into a slot,
// telling apart a usable picture, an empty slot with a debug line, and the file box with
// FatalDataError.
constexpr size_t kFrame1 = 8;
// The file header takes 8 bytes, with the frame count at offset 4. Each frame is a header of this
// size, then its pixel bytes, then its alpha plane if it has one. The patches below rely on these
// offsets within a frame header: alpha flag 0x04, width 0x08, height 0x0C, pixelBytes 0x10, x
// 0x14, y 0x18, alphaBytes 0x1C.
constexpr size_t kHeader = 0x720;

// Writes the low byte first whatever the host's byte order: 1000000000 (0x3B9ACA00) is stored as
// 00 CA 9A 3B. Nothing is bounds-checked, so at + 4 must not pass the end of b.
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Takes a copy, so the good file stays whole for the next case. Shrinking with resize keeps the
// old capacity, which is why the bytes are copied once more before they are read.
std::vector<uint8_t> cut(std::vector<uint8_t> b, size_t size) {
  b.resize(size);
  return b;
}

// Two raw frames: 10 x 6 with an alpha plane, then 7 x 5 without.
std::vector<SpriteFrameData> twoFrames() {
  // Indexes run from 1 to 60 here and from 100 to 134 in the second frame, so a colour on the
  // screen tells which frame and pixel it came from. All are below 0xC0, so a run-length blitter
  // takes each as a single pixel.
  SpriteFrameData a = frameOf(10, 6, [](int c, int r) { return 1 + c + 10 * r; });
  a.alpha.assign(60, 200);
  SpriteFrameData b = frameOf(7, 5, [](int c, int r) { return 100 + c + 7 * r; });
  b.x = -3;
  b.y = 12;
  return {a, b};
}
// Frame 1 has 60 pixel bytes and 60 alpha bytes, so frame 2 starts at 8 + 1824 + 120 = 1952. This
// holds only for the raw kind and the sizes in twoFrames().
constexpr size_t kFrame2 = kFrame1 + kHeader + 60 + 60;

// frames counts what loading keeps, not what can be drawn: a frame too short for its raw pixels
// still counts.
struct Damaged {
  const char* what;
  std::vector<uint8_t> bytes;
  int frames;  // frames that remain usable; 0: frame 1 is unusable
};

// A frame whose data runs out of the file is dropped with those after it, so such damage to frame
// 1 gives 0 and to frame 2 gives 1. A frame whose bytes lie inside the file can be kept although
// its size asks for more of them.
std::vector<Damaged> damagedFiles() {
  const std::vector<uint8_t> good = datakit::encodeSpriteFile(twoFrames(), SpriteKind::kRaw);
  std::vector<Damaged> out;
  auto add = [&](const char* what, std::vector<uint8_t> b, int frames) {
    out.push_back(Damaged{what, std::move(b), frames});
  };
  add("an empty file", {}, 0);
  for (size_t n = 1; n < 8; ++n) add("a file of fewer than 8 bytes", cut(good, n), 0);
  add("only the file header", cut(good, 8), 0);
  {
    auto b = good;
    putU32(b, 4, 0);
    add("frameCount 0", b, 0);
  }
  add("cut inside frame 1's header", cut(good, kFrame1 + 0x300), 0);
  add("cut inside frame 1's pixels", cut(good, kFrame1 + kHeader + 30), 0);
  add("cut inside frame 2's header", cut(good, kFrame2 + 0x10), 1);
  // One byte less leaves 34 of the 35 pixel bytes of frame 2.
  add("cut inside frame 2's pixels", cut(good, good.size() - 1), 1);
  {
    auto b = good;
    putU32(b, 4, 1000000000);
    add("frameCount 10^9 with two frames", b, 2);
  }
  {
    auto b = good;
    // In 32-bit arithmetic an offset plus 2^32 - 1 wraps to one less than the offset and would
    // seem to fit, so this size shows that the end is worked out without wrapping.
    putU32(b, kFrame1 + 0x10, 0xFFFFFFFF);
    add("pixelBytes 2^32 - 1", b, 0);
  }
  {
    auto b = good;
    putU32(b, kFrame1 + 0x1C, 0xFFFFFF00);
    add("alphaBytes far past the end", b, 0);
  }
  {
    auto b = good;
    // The file still has all 60 alpha bytes; only the stated length falls short of the 10 x 6
    // pixels.
    putU32(b, kFrame1 + 0x1C, 59);
    add("an alpha plane one byte short", b, 0);
  }
  {
    auto b = good;
    putU32(b, kFrame2 + 0x04, 1);
    add("frame 2 says it has alpha but has no plane", b, 1);
  }
  {
    auto b = good;
    // 20 of the 35 bytes are claimed and they do lie inside the file, so the frame is kept.
    putU32(b, kFrame2 + 0x10, 20);
    add("frame 2 with fewer pixel bytes than pixels", b, 2);
  }
  {
    auto b = good;
    putU32(b, kFrame1 + 0x08, 0x80000000);
    add("width 2^31", b, 0);
  }
  {
    auto b = good;
    // 65536 * 65536 is 2^32, which is 0 in 32 bits: a narrow product would make the frame look as
    // if it needed no pixels at all.
    putU32(b, kFrame2 + 0x08, 65536);
    putU32(b, kFrame2 + 0x0C, 65536);
    add("frame 2 of 65536 x 65536 (the product passes 32 bits)", b, 2);
  }
  {
    auto b = good;
    putU32(b, kFrame2 + 0x0C, 0);
    add("frame 2 of height 0", b, 2);
  }
  {
    auto b = good;
    putU32(b, kFrame2 + 0x14, static_cast<uint32_t>(INT_MIN));
    putU32(b, kFrame2 + 0x18, static_cast<uint32_t>(INT_MAX));
    add("frame 2 stored at the ends of the int range", b, 2);
  }
  // Run-length streams that do not fit their frames.
  auto rle = [&](const char* what, int w, int h, std::vector<uint8_t> stream, bool alpha) {
    SpriteFrameData f = solidFrame(w, h, 3);
    f.coded = std::move(stream);
    if (alpha) f.alpha.assign(static_cast<size_t>(w) * h, 128);
    add(what, datakit::encodeSpriteFile({f}, SpriteKind::kRle), 1);
  };
  // Two runs of 6 make exactly the 12 pixels of 4 x 3, so the total is right, yet both runs pass a
  // row's end.
  rle("a run crossing a row", 4, 3, {0xC6, 0x03, 0xC6, 0x04}, true);
  // 0xFF is a run of 63, here of index 255, in a frame of 6 pixels.
  rle("a run overshooting the last pixel", 3, 2, {0xFF, 0xFF}, true);
  // 2000 runs of 63 ask for 126000 pixels where the frame has 4.
  rle("runs far past the pixel count", 2, 2, std::vector<uint8_t>(4000, 0xFF), true);
  // 0xC4 announces four pixels, but the stream ends where their index should be.
  rle("a stream ending in a run byte", 3, 1, {0x01, 0xC4}, false);
  // One run of 5 pixels for a frame of 900; a blitter must stop at the stream's end, not at the
  // pixel count.
  rle("a stream shorter than its pixels", 30, 30, {0xC5, 0x09}, true);
  return out;
}

class DamagedSpriteTest : public spritetest::SpriteScreenTest {
 protected:
  // Every blitter in both modes, at positions that reach past every edge, also as a mask.
  void drawEverything(const SpriteFile* image) {
    // The INT_MIN and INT_MAX pairs make plain int sums such as x + width overflow, so clipping
    // has to hold there as well as just past the edges.
    const int positions[][2] = {{0, 0},       {-5, -3},           {635, 475},
                                {-100000, 7}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                                {3, INT_MIN}};
    uint16_t* p = g_lockedPixels;
    // Frame numbers start at 1, so -1, 0 and the one past the last are asked for on purpose.
    for (int frame = -1; frame <= SpriteSet::frameCount(image) + 1; ++frame) {
      for (int mode : {kSpriteKeyed, kSpriteAlpha}) {
        for (const auto& at : positions) {
          const int x = at[0], y = at[1];
          SpriteSet::draw(frame, x, y, mode, image, p);
          SpriteSet::drawPart(frame, x, y, mode, -2, 1, 50, 50, image, p);
          // Here the extreme values go into the part's origin, together with the largest possible
          // size, while the screen position stays ordinary.
          SpriteSet::drawPart(frame, 1, 1, mode, x, y, INT_MAX, INT_MAX, image, p);
          SpriteSet::drawScrolled(frame, x, y, mode, 2, image, p);
          SpriteSet::drawRle(frame, x, y, mode, image, p);
          SpriteSet::drawRleZeroKey(frame, x, y, mode, image, p);
          for (int scale = kScaleNone; scale <= kScaleDouble; ++scale) {
            SpriteSet::drawRleScaled(frame, x, y, mode, scale, image, p);
          }
          // The same image serves as picture and as mask, so a damaged frame is read in both
          // roles.
          SpriteSet::drawThroughMask(frame, x, y, 3, image, frame, 2, -1, image, p);
          SpriteSet::drawThroughMask(frame, -4, 2, 1, image, frame, x, y, image, p);
        }
      }
    }
  }
  // The columns between the picture's right edge and the row's end must stay untouched.
  void expectRowPaddingUntouched() {
    int wrong = 0;
    for (int y = 0; y < g_screenHeight; ++y) {
      // A row is kSurfacePitchBytes long, two bytes a pixel. A write past the visible width lands
      // in the padding of the same row, inside the buffer, where a memory checker would not notice
      // it.
      const uint16_t* row = g_display.backBuffer->row(y);
      for (int x = g_screenWidth; x < kSurfacePitchBytes / 2; ++x) wrong += row[x] != kBackground;
    }
    EXPECT_EQ(wrong, 0) << "pixels written past the right edge of the screen";
  }
};

TEST_F(DamagedSpriteTest, DamagedFilesKeepTheFramesThatFitAndDrawWithinTheirBuffers) {
  for (const Damaged& d : damagedFiles()) {
    SCOPED_TRACE(d.what);
    std::string why;
    // Building the vector from a range allocates just the file's size, without the spare capacity
    // cut() leaves, so a read past the end also leaves the allocation.
    auto image = SpriteFile::fromBytes(std::vector<uint8_t>(d.bytes.begin(), d.bytes.end()),
                                       "damaged.Zn", &why);
    if (d.frames == 0) {
      EXPECT_EQ(image, nullptr);
      EXPECT_NE(why, "");
      continue;
    }
    ASSERT_NE(image, nullptr) << why;
    EXPECT_EQ(image->frameCount(), d.frames);
    // Fills the whole pixel store, padding included, because the padding check compares with
    // kBackground and earlier cases have drawn here.
    std::fill(g_display.backBuffer->pixels.begin(), g_display.backBuffer->pixels.end(),
              kBackground);
    drawEverything(image.get());
    expectRowPaddingUntouched();
  }
}

TEST_F(DamagedSpriteTest, FramesCutOffAtLoadAreNamedInTheFilesFaults) {
  auto b = datakit::encodeSpriteFile(twoFrames(), SpriteKind::kRaw);
  putU32(b, 4, 1000000000);
  auto image = SpriteFile::fromBytes(b, "Data\\03-001\\A-001.Zn");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->frameCount(), 2);
  // 1000000000 frames claimed less the 2 that fit.
  EXPECT_EQ(image->framesCutOff(), 999999998u);
  EXPECT_NE(image->faults().find("frame 3 of 1000000000"), std::string::npos) << image->faults();
  // Asking for frame 5 draws the last frame that exists.
  SpriteSet::draw(5, 0, 0, kSpriteKeyed, image.get(), g_lockedPixels);
  // Index 100 is the first pixel of frame 2. It lands at (0, 0) although the frame stores position
  // (-3, 12): draw uses only the position it is given.
  EXPECT_EQ(px(0, 0), colour(100));
}

TEST_F(DamagedSpriteTest, ARawFrameShorterThanItsPixelsIsNotDrawnAndIsReportedOnce) {
  auto b = datakit::encodeSpriteFile(twoFrames(), SpriteKind::kRaw);
  putU32(b, kFrame2 + 0x10, 20);
  auto image = imageOf(b);
  ASSERT_NE(image, nullptr);
  // Nine calls in all. Even the 2 x 2 part, whose pixels 0, 1, 7 and 8 are among the 20 bytes, is
  // refused, since the frame is judged as a whole.
  for (int i = 0; i < 3; ++i) {
    SpriteSet::draw(2, 0, 0, kSpriteKeyed, image.get(), g_lockedPixels);
    SpriteSet::drawPart(2, 0, 0, kSpriteKeyed, 0, 0, 2, 2, image.get(), g_lockedPixels);
    SpriteSet::drawScrolled(2, 0, 0, kSpriteKeyed, 0, image.get(), g_lockedPixels);
  }
  EXPECT_EQ(changedPixels(), 0);
  ASSERT_EQ(host.debugLines().size(), 1u);
  EXPECT_NE(host.debugLines()[0].find("frame 2"), std::string::npos);
  // Frame 1 is whole and still draws; the run-length blitters read the short frame's 20 bytes
  // as a stream of single pixels.
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, image.get(), g_lockedPixels);
  EXPECT_EQ(px(0, 0), colour(1));
  SpriteSet::drawRle(2, 0, 100, kSpriteKeyed, image.get(), g_lockedPixels);
  // 19 = 2 * 7 + 5, so the pixel is column 5 of row 2, drawn at y = 100 + 2, with index 100 + 19.
  EXPECT_EQ(px(5, 102), colour(119)) << "pixel 19, the last of the stream";
  EXPECT_EQ(px(6, 102), kBackground);
}

TEST_F(DamagedSpriteTest, FramesReadFromTheFileMatchWhatTheKitWrote) {
  const auto frames = twoFrames();
  auto image = imageOf(frames, SpriteKind::kRaw);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->frameCount(), 2);
  for (int n = 1; n <= 2; ++n) {
    // SpriteFile counts frames from 1, the vector from 0.
    const SpriteFrameData& want = frames[static_cast<size_t>(n - 1)];
    const SpriteFrame& got = image->frame(n);
    EXPECT_EQ(got.info.width, want.width);
    EXPECT_EQ(got.info.height, want.height);
    EXPECT_EQ(got.info.x, want.x);
    EXPECT_EQ(got.info.y, want.y);
    EXPECT_EQ(got.info.hasAlpha, !want.alpha.empty());
    EXPECT_TRUE(got.rawUsable);
    EXPECT_EQ(std::vector<uint8_t>(got.pixels, got.pixels + got.pixelBytes), want.indexes);
    if (got.alpha != nullptr) {
      EXPECT_EQ(std::vector<uint8_t>(got.alpha, got.alpha + got.pixelCount()), want.alpha);
    }
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(got.palette565[i], datakit::packRgb565(want.palette[i]));
      EXPECT_EQ(got.palette555[i], datakit::packRgb555(want.palette[i]));
    }
  }
}

// ---- loading from the data folder ----

class SpriteLoadTest : public spritetest::SpriteScreenTest {
 protected:
  TempDataRoot root{false};
  SpriteSet set;

  // The cache is cleared after the write so that a path looked up earlier is searched for again. A
  // failed ASSERT here only leaves this helper; the calling test goes on.
  void write(const char* gamePath, const std::vector<SpriteFrameData>& frames, SpriteKind kind) {
    ASSERT_EQ(datakit::writeSpriteFile(root.path().string(), gamePath, frames, kind), "");
    datapath::clearCache();
  }
};

TEST_F(SpriteLoadTest, LoadReadsTheWholeFileIntoTheSlotAndReplacesWhatWasThere) {
  write("Data\\03-001\\A-001.Zn", twoFrames(), SpriteKind::kRaw);
  write("Data\\08-001\\事件-1.Zy", {solidFrame(4, 2, 9)}, SpriteKind::kRle);
  set.load(3, "Data\\03-001\\A-001.Zn");
  ASSERT_NE(set.image(3), nullptr);
  EXPECT_EQ(SpriteSet::frameCount(set.image(3)), 2);
  // write() was given the name in UTF-8, but the game asks for it in Big5; both must reach the
  // same file.
  set.load(3, big5::fromUtf8("Data\\08-001\\事件-1.Zy").c_str());
  ASSERT_NE(set.image(3), nullptr);
  EXPECT_EQ(SpriteSet::frameCount(set.image(3)), 1);
  SpriteSet::drawRle(1, 0, 0, kSpriteKeyed, set.image(3), g_lockedPixels);
  EXPECT_EQ(px(3, 1), colour(9));
  // The 4 x 2 frame changes 8 pixels and nothing of the earlier picture is on the screen.
  EXPECT_EQ(changedPixels(), 8);
  set.unload(3);
  EXPECT_EQ(set.image(3), nullptr);
  EXPECT_TRUE(host.boxes().empty());
}

TEST_F(SpriteLoadTest, AFileThatCannotBeOpenedEndsTheProgram) {
  write("Data\\03-001\\A-002.Zn", twoFrames(), SpriteKind::kRaw);
  set.load(0, "Data\\03-001\\A-002.Zn");
  // The first name was never written; the second is a directory, so it exists and still cannot be
  // read as a file.
  const std::string cases[] = {"Data\\03-001\\A-001.Zn", "Data\\Folder"};
  std::filesystem::create_directories(root.data() / "Folder");
  datapath::clearCache();
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    const size_t boxes = host.boxes().size();
    EXPECT_THROW(set.load(0, path.c_str()), FatalDataError);
    ASSERT_EQ(host.boxes().size(), boxes + 1);
    EXPECT_EQ(host.boxes().back().text, "檔案  : " + path + " 開啟錯誤!\n");
    EXPECT_EQ(set.image(0), nullptr) << "the slot was freed before the load";
  }
}

// A file that holds nothing at all is as good as missing: the box names it (an empty board
// picture would otherwise give a black board and no word of why). One that holds something
// that does not fit together leaves the slot empty and the game goes on, with the file named.
TEST_F(SpriteLoadTest, AFileThatHoldsNothingEndsTheProgramADamagedOneLeavesTheSlotEmpty) {
  write("Data\\03-001\\A-002.Zn", twoFrames(), SpriteKind::kRaw);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool fatal;
  };
  const Case cases[] = {
      {"empty", {}, true},
      {"zeroed", std::vector<uint8_t>(4096, 0), true},
      {"seven bytes", {1, 2, 3, 4, 5, 6, 7}, false},
      {"a header of one frame and nothing more", {'Z', 'N', 0, 0, 1, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fills the slot again for each case, so that finding it empty afterwards shows that the
    // failed load released the old picture.
    set.load(0, "Data\\03-001\\A-002.Zn");
    datakit::writeFileBytes((root.data() / "Short.Zn").string(), c.bytes);
    datapath::clearCache();
    const size_t boxes = host.boxes().size();
    if (c.fatal) {
      EXPECT_THROW(set.load(0, "Data\\Short.Zn"), FatalDataError);
      ASSERT_EQ(host.boxes().size(), boxes + 1);
      EXPECT_EQ(host.boxes().back().text, "檔案  : Data\\Short.Zn 開啟錯誤!\n");
    } else {
      EXPECT_NO_THROW(set.load(0, "Data\\Short.Zn"));
      EXPECT_EQ(host.boxes().size(), boxes);
      // frameCount takes the null image of an empty slot and answers 0.
      EXPECT_EQ(SpriteSet::frameCount(set.image(0)), 0);
    }
    EXPECT_EQ(set.image(0), nullptr);
    ASSERT_FALSE(host.debugLines().empty());
    EXPECT_NE(host.debugLines().back().find("Data\\Short.Zn"), std::string::npos)
        << "the debug output says what is wrong with it";
  }
}

// A flipped byte in frame 1's width (offset 17) leaves the width under the side limit, but the
// frame's pixel data no longer holds it, raw or run-length: the file is named on stderr with the
// frame's size. A picture a screen cannot do without ends the program in the file box instead.
TEST_F(SpriteLoadTest, AFrameWhoseWidthWasFlippedIsNamedAndARequiredOneEndsTheProgram) {
  SpriteFrameData picture = frameOf(64, 20, [](int c, int r) { return 1 + (c + r) % 200; });
  for (const SpriteKind kind : {SpriteKind::kRaw, SpriteKind::kRle}) {
    for (const bool required : {false, true}) {
      const bool raw = kind == SpriteKind::kRaw;
      const char* path = raw ? "Data\\10-001\\001.Zn" : "Data\\10-001\\001.Zy";
      SCOPED_TRACE(std::string(path) + (required ? ", required" : ""));
      write(path, {picture}, kind);
      // Whole, the file loads either way without a word.
      const size_t lines = host.debugLines().size();
      required ? set.loadRequired(0, path) : set.load(0, path);
      ASSERT_NE(set.image(0), nullptr);
      EXPECT_TRUE(set.image(0)->frame(1).whole);
      EXPECT_EQ(host.debugLines().size(), lines);

      std::vector<uint8_t> bytes = datakit::encodeSpriteFile({picture}, kind);
      bytes[17] ^= 0xFF;  // 64 becomes 65344 + 64
      const fs::path file = root.data() / "10-001" / (raw ? "001.Zn" : "001.Zy");
      datakit::writeFileBytes(file.string(), bytes);
      datapath::clearCache();
      const size_t boxes = host.boxes().size();
      // Byte 17 is the second byte of the width (8 + 0x08 + 1), so 0x0040 becomes 0xFF40, which is
      // 65280 + 64 = 65344. The raw frame holds 64 * 20 = 1280 bytes; without an alpha plane,
      // everything after the two headers is the run-length stream.
      const std::string size = "frame 1 of 1 is 65344 x 20 pixels, which its " +
                               std::to_string(raw ? 1280 : bytes.size() - kFrame1 - kHeader) +
                               " bytes of pixel data do not hold";
      if (required) {
        EXPECT_THROW(set.loadRequired(0, path), FatalDataError);
        ASSERT_EQ(host.boxes().size(), boxes + 1);
        EXPECT_EQ(host.boxes().back().text, std::string("檔案  : ") + path + " 開啟錯誤!\n");
        EXPECT_EQ(set.image(0), nullptr);
        ASSERT_FALSE(host.debugLines().empty());
        EXPECT_EQ(host.debugLines().back(),
                  std::string(path) + " is there but cannot be used: " + size);
      } else {
        EXPECT_NO_THROW(set.load(0, path));
        EXPECT_EQ(host.boxes().size(), boxes);
        // Unlike a file cut short, this one keeps its image: the frame's bytes are all there, only
        // marked as not whole.
        ASSERT_NE(set.image(0), nullptr);
        EXPECT_FALSE(set.image(0)->frame(1).whole);
        ASSERT_FALSE(host.debugLines().empty());
        EXPECT_EQ(host.debugLines().back(),
                  std::string("Sprite file ") + path + " is damaged: " + size + ".");
      }
    }
  }
}

TEST_F(SpriteLoadTest, SlotNumbersOutOfRangeDoNothing) {
  write("Data\\001.Zn", {solidFrame(1, 1, 1)}, SpriteKind::kRaw);
  // In a debug build the statement must die, and it runs in a child process, so this set is
  // unchanged. In a release build it runs here and must simply do nothing, which is why the file
  // is a good one.
  EXPECT_DEBUG_DEATH(set.load(kSpriteSlotCount, "Data\\001.Zn"), "");
  EXPECT_DEBUG_DEATH(set.unload(-1), "");
  EXPECT_DEBUG_DEATH(EXPECT_EQ(set.image(30), nullptr), "");
  set.load(kSpriteSlotCount - 1, "Data\\001.Zn");
  EXPECT_NE(set.image(kSpriteSlotCount - 1), nullptr);
  set.unloadAll();
  EXPECT_EQ(set.image(kSpriteSlotCount - 1), nullptr);
}

}  // namespace
