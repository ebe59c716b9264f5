// The files a sprite set gives back are kept for a while, their prepared frames with them: what
// they hold, prepared frames counted, stays within the budget, the file given back longest ago
// goes first, and a file read again is the kept one with its prepared frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FrameShortcuts.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "tests/SpriteTestSupport.h"

namespace {

using datakit::SpriteKind;

class SpriteCacheTest : public spritetest::SpriteScreenTest {
 protected:
  void SetUp() override {
    SpriteScreenTest::SetUp();
    SpriteFile::forgetKept();
  }
  void TearDown() override {
    SpriteFile::forgetKept();
    g_frameShortcuts = true;
    SpriteScreenTest::TearDown();
  }

  // The bytes of a raw picture of w x h, told apart from the others by its first index.
  static std::vector<uint8_t> pictureBytes(int w, int h, int tag) {
    return datakit::encodeSpriteFile(
        {spritetest::frameOf(w, h, [tag](int c, int r) { return (tag + c + r) % 250 + 1; })},
        SpriteKind::kRaw);
  }

  // A file read as a sprite set reads it, drawn keyed and blended (each way prepared), then
  // given back.
  static uint64_t readDrawAndGiveBack(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::unique_ptr<SpriteFile> file = SpriteFile::fromBytesOrKept(bytes, name);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return 0;
    SpriteSet::draw(1, 0, 0, kSpriteKeyed, file.get(), g_lockedPixels);
    SpriteSet::drawScrolled(1, 0, 0, kSpriteKeyed, 0, file.get(), g_lockedPixels);
    const uint64_t serial = file->serial();
    SpriteFile::keep(std::move(file));
    return serial;
  }
};

TEST_F(SpriteCacheTest, PreparedFramesCountInWhatAFileHolds) {
  auto file = SpriteFile::fromBytes(pictureBytes(400, 300, 1), "a.Zn");
  ASSERT_NE(file, nullptr);
  const size_t read = file->memoryBytes();
  EXPECT_GE(read, size_t{400 * 300});
  SpriteSet::draw(1, 0, 0, kSpriteKeyed, file.get(), g_lockedPixels);
  // Prepared: the picture's colours, two bytes a pixel.
  EXPECT_GE(file->memoryBytes(), read + 2 * 400 * 300);
  const size_t drawnOnce = file->memoryBytes();
  SpriteSet::draw(1, 10, 10, kSpriteKeyed, file.get(), g_lockedPixels);
  EXPECT_EQ(file->memoryBytes(), drawnOnce) << "the same way is prepared once";
}

TEST_F(SpriteCacheTest, KeptFilesStayWithinTheBudgetAndTheOldestGoFirst) {
  // Pictures of about 1.5 MB each once prepared: far more of them than the budget holds.
  const int count = static_cast<int>(3 * SpriteFile::kKeptBytes / (500 * 500 * 5)) + 2;
  std::vector<uint64_t> serials;
  for (int i = 0; i < count; ++i) {
    serials.push_back(readDrawAndGiveBack(pictureBytes(500, 500, i), "p" + std::to_string(i)));
    EXPECT_LE(SpriteFile::keptBytes(), SpriteFile::kKeptBytes);
    EXPECT_LE(SpriteFile::keptCount(), SpriteFile::kKeptFiles);
  }
  EXPECT_GE(SpriteFile::keptCount(), size_t{2});
  // The last one given back is kept with its prepared frames; the first went long ago.
  const std::vector<uint8_t> last = pictureBytes(500, 500, count - 1);
  auto again = SpriteFile::fromBytesOrKept(last, "p" + std::to_string(count - 1));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->serial(), serials.back());
  EXPECT_GE(again->memoryBytes(), last.size() + 2 * 500 * 500);
  auto first = SpriteFile::fromBytesOrKept(pictureBytes(500, 500, 0), "p0");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->serial(), serials.front());
}

TEST_F(SpriteCacheTest, AFileUsedAgainIsTheLastToGo) {
  const std::vector<uint8_t> kept = pictureBytes(200, 200, 77);
  const uint64_t serial = readDrawAndGiveBack(kept, "kept.Zn");
  // Others come and go; the kept one is taken and given back between them, so it is never the
  // one given back longest ago.
  const int count = static_cast<int>(2 * SpriteFile::kKeptBytes / (500 * 500 * 5)) + 2;
  for (int i = 0; i < count; ++i) {
    readDrawAndGiveBack(pictureBytes(500, 500, i), "p" + std::to_string(i));
    EXPECT_EQ(readDrawAndGiveBack(kept, "kept.Zn"), serial) << "after " << i;
  }
  // The same bytes under another name, or other bytes under the same name, are other files.
  EXPECT_NE(readDrawAndGiveBack(kept, "other.Zn"), serial);
  EXPECT_NE(readDrawAndGiveBack(pictureBytes(200, 200, 78), "kept.Zn"), serial);
}

TEST_F(SpriteCacheTest, NothingIsKeptWithTheShortcutsOffOrLargerThanTheBudget) {
  g_frameShortcuts = false;
  readDrawAndGiveBack(pictureBytes(100, 100, 1), "a.Zn");
  EXPECT_EQ(SpriteFile::keptCount(), size_t{0});
  g_frameShortcuts = true;
  // 2400 x 1800: larger than the whole budget once prepared.
  readDrawAndGiveBack(pictureBytes(2400, 1800, 2), "huge.Zn");
  EXPECT_EQ(SpriteFile::keptCount(), size_t{0});
  EXPECT_EQ(SpriteFile::keptBytes(), size_t{0});
}

}  // namespace
