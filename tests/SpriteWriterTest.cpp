// The data kit's sprite writer, its strict reader, and the placeholder pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Big5.h"
#include "tests/SpriteTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/Placeholder.h"

namespace {

using namespace datakit;
using spritetest::frameOf;
using spritetest::solidFrame;

// Checks the data kit from both ends: sprites are encoded, compared with byte streams written out
// by hand, and read back by a reader that refuses what does not fit together exactly. The
// placeholder tests then look at generated frames directly, draw them through the game's blitters,
// and write a whole table of them to a temporary folder to be read strictly again. The kind passed
// to the reader must match the one a file was written with, because the tests pass it in rather
// than have it found from the bytes.
std::vector<uint8_t> readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A byte up to 0xBF is one pixel of that index. A byte from 0xC1 up is a run of its low six bits,
// at most 63, followed by the index. So 70 pixels become 63 + 7, and the single index 0xC0 needs a
// run of one (0xC1, 0xC0) because alone it would read as a run byte. In the last case the 64th
// pixel of 200 is left over and takes that form too.
TEST(SpriteWriter, RunLengthCodingSplitsRowsAndLongRunsAndWritesHighIndexesAsRuns) {
  const struct {
    int width, height;
    std::vector<uint8_t> pixels, stream;
  } cases[] = {
      {1, 1, {1}, {0x01}},
      {2, 1, {1, 1}, {0xC2, 0x01}},
      {3, 1, {0xBF, 0xC0, 0xFF}, {0xBF, 0xC1, 0xC0, 0xC1, 0xFF}},
      {4, 1, {0, 0, 0, 9}, {0xC3, 0x00, 0x09}},
      {2, 2, {7, 7, 7, 7}, {0xC2, 0x07, 0xC2, 0x07}},  // runs never cross a row's end
      {70, 1, std::vector<uint8_t>(70, 5), {0xFF, 0x05, 0xC7, 0x05}},
      {64, 1, std::vector<uint8_t>(64, 200), {0xFF, 200, 0xC1, 200}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodeRle(c.pixels, c.width, c.height), c.stream) << c.width << "x" << c.height;
  }
  // 2 x 2 needs four pixels and two are given; the result is an empty stream, not a partial one.
  EXPECT_TRUE(encodeRle({1, 2}, 2, 2).empty()) << "too few pixels for the size";
}

TEST(SpriteWriter, BothKindsReadBackExactlyAsWritten) {
  // The indexes take values on both sides of 0xC0, so the run-length kind has to write single
  // pixels in both its forms.
  SpriteFrameData a = frameOf(33, 7, [](int c, int r) { return (c * 7 + r * 13) % 256; });
  a.x = -40;
  a.y = 300;
  a.alpha.assign(33 * 7, 0);
  // The cast wraps at 256: byte 51 is 255 and byte 52 is 4, so the plane is no constant that a
  // misplaced read could match.
  for (size_t i = 0; i < a.alpha.size(); ++i) a.alpha[i] = static_cast<uint8_t>(i * 5);
  // The first 80 pixels of each row are index 255, longer than one run can be, so they are split
  // into 63 + 17; the other 20 are single pixels.
  SpriteFrameData b = frameOf(100, 3, [](int c, int) { return c < 80 ? 255 : c; });
  for (int i = 0; i < 256; ++i) b.palette[i] = Rgb{static_cast<uint8_t>(255 - i), 7, 200};
  // A 0 x 0 frame has no pixel data, yet it must come back as a frame and keep the count at three.
  const SpriteFrameData empty = frameOf(0, 0, [](int, int) { return 0; });
  for (SpriteKind kind : {SpriteKind::kRaw, SpriteKind::kRle}) {
    const std::vector<SpriteFrameData> frames{a, b, empty};
    std::string why;
    const auto back = readSpriteFile(encodeSpriteFile(frames, kind), kind, &why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(*back, frames);
  }
  EXPECT_EQ(packRgb565(Rgb{255, 255, 255}), 0xFFFF);
  EXPECT_EQ(packRgb555(Rgb{255, 255, 255}), 0x7FFF);
  // The smallest step of each channel shows where its bits go: 8 >> 3, 4 >> 2 and 8 >> 3 are all
  // 1, giving 0x0800 + 0x0020 + 0x0001. In the 555 form green also drops three bits, hence the 8
  // below.
  EXPECT_EQ(packRgb565(Rgb{8, 4, 8}), 0x0821);
  EXPECT_EQ(packRgb555(Rgb{8, 8, 8}), 0x0421);
}

TEST(SpriteWriter, TheStrictReaderRejectsWhatTheGameCouldNotDrawAsIntended) {
  const SpriteFrameData good = solidFrame(4, 2, 3);
  // The coded stream is written as it stands, so streams that the encoder itself would not produce
  // can reach the reader.
  auto withStream = [&](std::vector<uint8_t> s) {
    SpriteFrameData f = good;
    f.coded = std::move(s);
    return encodeSpriteFile({f}, SpriteKind::kRle);
  };
  // at counts from the start of the file, so the cases add the 8 bytes of the file header to an
  // offset within the frame.
  auto patched = [&](size_t at, uint8_t v) {
    auto b = encodeSpriteFile({good}, SpriteKind::kRaw);
    b[at] = v;
    return b;
  };
  std::vector<uint8_t> trailing = encodeSpriteFile({good}, SpriteKind::kRaw);
  trailing.push_back(0);
  // The frame has 8 pixels in rows of 4. The first stream makes 6 + 2 = 8, the right total with a
  // run over the row's end; the next two make 7 and 9. The raw frame uses index 200 because its
  // bytes, 0xC8, then read as runs of 8 that cannot fit a row; index 3 would have passed as eight
  // single pixels. The 2 given to the encoder is the frame count written in the header over one
  // real frame.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    SpriteKind kind;
  } cases[] = {
      {"a run crossing a row", withStream({0xC6, 0x03, 0xC2, 0x03}), SpriteKind::kRle},
      {"a stream one pixel short", withStream({0xC4, 0x03, 0xC3, 0x03}), SpriteKind::kRle},
      {"a stream one pixel long", withStream({0xC4, 0x03, 0xC4, 0x03, 0x01}), SpriteKind::kRle},
      {"a run without its index", withStream({0xC4, 0x03, 0xC4}), SpriteKind::kRle},
      {"a raw frame read as run-length",
       encodeSpriteFile({solidFrame(4, 2, 200)}, SpriteKind::kRaw), SpriteKind::kRle},
      {"a 16-bit colour that does not match its RGB", patched(8 + 0x320 + 6, 0x55),
       SpriteKind::kRaw},
      {"an alpha flag without a plane", patched(8 + 4, 1), SpriteKind::kRaw},
      {"more frames counted than written", encodeSpriteFile({good}, SpriteKind::kRaw, 2),
       SpriteKind::kRaw},
      {"bytes after the last frame", trailing, SpriteKind::kRaw},
      {"a file of 5 bytes", {1, 2, 3, 4, 5}, SpriteKind::kRaw},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(readSpriteFile(c.bytes, c.kind, &why).has_value()) << c.what;
    EXPECT_NE(why, "") << c.what;
  }
}

TEST(SpriteWriter, FilesGoUnderTheRootWithBig5NamesInUtf8) {
  TempDataRoot root(false);
  const std::string utf8 = "Data\\08-001\\事件-1.Zn";
  const std::filesystem::path expected = root.path() / "Data" / "08-001" / "事件-1.Zn";
  EXPECT_EQ(diskPath(root.path().string(), utf8), expected.string());
  // diskPath takes the name in UTF-8 or in Big5 and gives the same UTF-8 path, with the
  // backslashes turned into folders.
  EXPECT_EQ(diskPath(root.path().string(), big5::fromUtf8(utf8)), expected.string());
  const std::vector<SpriteFrameData> frames{solidFrame(3, 3, 1)};
  // The name ends in .Zn but the frames are written run-length: here the argument decides the
  // kind, not the name.
  ASSERT_EQ(writeSpriteFile(root.path().string(), big5::fromUtf8(utf8), frames, SpriteKind::kRle),
            "");
  EXPECT_EQ(readFile(expected), encodeSpriteFile(frames, SpriteKind::kRle));
  // A frame whose pixels do not match its size is refused, and nothing is written.
  SpriteFrameData bad = solidFrame(3, 3, 1);
  // Leaves 8 indexes for 9 pixels.
  bad.indexes.pop_back();
  EXPECT_NE(writeSpriteFile(root.path().string(), "Data\\Bad.Zn", {bad}, SpriteKind::kRaw), "");
  EXPECT_FALSE(std::filesystem::exists(root.path() / "Data" / "Bad.Zn"));
}

// ---- placeholders ----

class PlaceholderTest : public spritetest::SpriteScreenTest {};

TEST_F(PlaceholderTest, FramesHaveTheirSizesPositionsAndColoursOfTheirOwn) {
  // The values are width, height, x, y and alpha. Only the third frame gives an alpha, so only it
  // gets a plane, 40 * 30 bytes of 128.
  const std::vector<PlaceholderFrame> frames{{96, 128, 10, 20}, {96, 128}, {40, 30, 0, 0, 128}};
  const PlaceholderStyle style = PlaceholderStyle().labelled("戰士").withNotes({"站立", "攻擊", "閃避"});
  std::vector<SpriteFrameData> made;
  for (int n = 1; n <= 3; ++n) {
    // Frame numbers passed in start at 1, as in the game.
    made.push_back(placeholderFrame("Data\\02-002\\R03073.Zy", n, 3, frames[n - 1], style));
  }
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n + 1));
    const SpriteFrameData& f = made[static_cast<size_t>(n)];
    EXPECT_EQ(f.width, frames[n].width);
    EXPECT_EQ(f.height, frames[n].height);
    EXPECT_EQ(f.x, frames[n].x);
    EXPECT_EQ(f.y, frames[n].y);
    ASSERT_EQ(f.indexes.size(), static_cast<size_t>(f.width * f.height));
    EXPECT_EQ(f.alpha, n == 2 ? std::vector<uint8_t>(40 * 30, 128) : std::vector<uint8_t>{});
    // A rectangle covers: no transparent index and no colour that is black in either form.
    for (uint8_t idx : f.indexes) {
      ASSERT_NE(idx, 0);
      ASSERT_NE(idx, 255);
      ASSERT_NE(packRgb565(f.palette[idx]), 0);
      ASSERT_NE(packRgb555(f.palette[idx]), 0);
    }
    // Text is drawn: ink and at least one other colour.
    EXPECT_GT(std::count(f.indexes.begin(), f.indexes.end(), 3), 20);
  }
  EXPECT_NE(made[0].palette[1], made[1].palette[1]) << "frames of a file differ in colour";
  // Frames 1 and 2 have the same size and the same label, so a difference in their indexes can
  // only come from their notes.
  EXPECT_NE(made[0].indexes, made[1].indexes) << "the frame's note is drawn";
  // The file's name gives the colour, but it is never written: the player reads only words.
  const SpriteFrameData other =
      placeholderFrame("Data\\02-002\\R03074.Zy", 1, 3, frames[0], style);
  // Frame number, size and style are those of made[0]; only the file name differs. The colour is
  // in the palette, so the palettes must differ while the indexes stay equal.
  EXPECT_NE(other.palette[1], made[0].palette[1]) << "files differ in colour";
  EXPECT_EQ(other.indexes, made[0].indexes) << "the file name is not drawn";
  // Without words, a picture is its colour and its edge alone.
  const SpriteFrameData bare = placeholderFrame("Data\\02-002\\R03073.Zy", 1, 3, frames[0]);
  EXPECT_EQ(std::count(bare.indexes.begin(), bare.indexes.end(), 3), 0);
  // A note of two lines fits a small button where one line of both words would not.
  const PlaceholderStyle twoLines = PlaceholderStyle().saying({"開始\n開"});
  // The button is 38 x 34, so y < 17 is its upper half. Index 3 is the ink, and two characters
  // above one should leave more of it there.
  const SpriteFrameData button = placeholderFrame("Data\\01-002\\012.Zn", 1, 1, {38, 34}, twoLines);
  int inkTop = 0, inkBottom = 0;
  for (int y = 0; y < 34; ++y) {
    for (int x = 0; x < 38; ++x) {
      if (button.indexes[static_cast<size_t>(y) * 38 + x] == 3) ++(y < 17 ? inkTop : inkBottom);
    }
  }
  EXPECT_GT(inkTop, inkBottom) << "開始 above, 開 below";
  EXPECT_GT(inkBottom, 10);
}

TEST_F(PlaceholderTest, EllipsesLeaveTheirCornersTransparentToEveryBlitter) {
  const PlaceholderStyle style = PlaceholderStyle().ellipse().labelled("cursor");
  const SpriteFrameData f = placeholderFrame("Data\\001.Zn", 1, 1, {20, 10, 0, 0, 255}, style);
  // The corner is marked in both ways a blitter can skip a pixel: index 255 for keyed drawing and
  // alpha 0 for blending.
  EXPECT_EQ(f.indexes[0], 255);
  EXPECT_EQ(f.alpha[0], 0);
  // 10 + 5 * 20 is column 10 of row 5, near the centre of the 20 x 10 picture.
  EXPECT_NE(f.indexes[10 + 5 * 20], 255) << "the middle is covered";
  EXPECT_EQ(f.alpha[10 + 5 * 20], 255);
  // outside(0) changes the index used around the ellipse; with no alpha given, that index alone
  // marks the corner.
  EXPECT_EQ(placeholderFrame("Data\\001.Zn", 1, 1, {20, 10}, style.outside(0)).indexes[0], 0);
}

TEST_F(PlaceholderTest, PicturesThatMustCoverHideEverythingUnderThemInBothFormats) {
  const std::vector<SpriteFrameData> frames{
      placeholderFrame("Data\\07-001\\010.Zn", 1, 1, {640, 140}),
      placeholderFrame("Data\\02-003\\L01061.Zy", 1, 1, {8, 8})};
  auto raw = spritetest::imageOf({frames[0]}, SpriteKind::kRaw);
  auto rle = spritetest::imageOf({frames[1]}, SpriteKind::kRle);
  // The images are made once, before the format changes: a loaded frame holds its palette in both
  // 16-bit forms, so the same image can be drawn in either.
  for (int format : {kPixelFormatRgb565, kPixelFormatRgb555}) {
    g_display.pixelFormat = format;
    // Without a fresh background, pixels drawn in the first format would count as covered in the
    // second.
    g_display.backBuffer->fill(kBackground);
    SpriteSet::draw(1, 0, 340, kSpriteKeyed, raw.get(), g_lockedPixels);
    SpriteSet::drawRleZeroKey(1, 0, 0, kSpriteKeyed, rle.get(), g_lockedPixels);
    int uncovered = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // The raw picture is 140 rows high and drawn at y = 340, so it reaches row 479; the other
        // covers the 8 x 8 corner. A pixel of 0 counts as uncovered as well, since it would be
        // black on the screen.
        const bool covered = y >= 340 || (x < 8 && y < 8);
        if (covered && (px(x, y) == kBackground || px(x, y) == 0)) ++uncovered;
      }
    }
    EXPECT_EQ(uncovered, 0);
  }
}

TEST(Placeholders, ATableWritesEveryFileInTheKindItsNameSays) {
  TempDataRoot root(false);
  const std::string errors = writePlaceholderSprites(
      root.path().string(),
      {
          {"Data\\07-001\\010.Zn", sameFrames(1, 640, 140)},
          {"Data\\02-002\\R03073.Zy", sameFrames(8, 96, 128, 5, 6), PlaceholderStyle().ellipse()},
          {"Data\\10-001\\001.Zn",
           {{120, 40}, {120, 40}, {120, 40}},
           PlaceholderStyle().withNotes({"normal", "hover", "pressed"})},
          {"Data\\08-001\\事件-1.Zn", sameFrames(2, 200, 150)},
          {"Data\\03-001\\Map.Zn", sameFrames(1, 1600, 1200)},
          {"Data\\Forced.Zn", sameFrames(1, 10, 10), PlaceholderStyle().as(SpriteKind::kRle)},
          {"Data\\Empty.Zn", {}},
      });
  // An entry without frames adds one line to the result and does not stop the rest, which are all
  // read back below.
  EXPECT_EQ(errors, "Data\\Empty.Zn: no frames\n");
  const struct {
    const char* path;
    SpriteKind kind;
    size_t frames;
  } written[] = {
      {"Data/07-001/010.Zn", SpriteKind::kRaw, 1}, {"Data/02-002/R03073.Zy", SpriteKind::kRle, 8},
      {"Data/10-001/001.Zn", SpriteKind::kRaw, 3}, {"Data/08-001/事件-1.Zn", SpriteKind::kRaw, 2},
      {"Data/03-001/Map.Zn", SpriteKind::kRaw, 1}, {"Data/Forced.Zn", SpriteKind::kRle, 1}};
  // Reading strictly in the expected kind tests the choice made by name: .Zn gives raw and .Zy
  // run-length, unless the style forces a kind, as for Forced.Zn.
  for (const auto& w : written) {
    SCOPED_TRACE(w.path);
    std::string why;
    const auto back = readSpriteFile(readFile(root.path() / w.path), w.kind, &why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(back->size(), w.frames);
  }
  const auto r = readSpriteFile(readFile(root.path() / "Data/02-002/R03073.Zy"), SpriteKind::kRle);
  // sameFrames gives every frame the same position, so the last of the eight must have it too. The
  // loop above has already read this file, so r holds a value.
  EXPECT_EQ((*r)[7].x, 5);
  EXPECT_EQ((*r)[7].y, 6);
}

}  // namespace
