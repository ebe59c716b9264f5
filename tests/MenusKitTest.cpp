// The data kit's menu and item-use pictures: every file the menus and item use load, with the
// frames they draw, and the pictures that are drawn over themselves every frame opaque.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/SpriteTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/MenusKit.h"
#include "tools/datakit/SpriteWriter.h"

namespace {

using namespace datakit;

using spritetest::framesOf;

bool opaque(const SpriteFrameData& f) {
  for (uint8_t i : f.indexes) {
    if (i == 255 || f.palette[i] == Rgb{0, 0, 0}) return false;
  }
  return true;
}

TEST(MenusKit, WritesEveryMenuPictureWithTheFramesTheGameDraws) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_EQ(writeMenuPictures(dir), "");
  const std::vector<MenuPicture>& pictures = menuPictures();
  ASSERT_EQ(pictures.size(), 15u);
  for (const MenuPicture& p : pictures) {
    SCOPED_TRACE(p.gamePath);
    const std::vector<SpriteFrameData> frames = framesOf(dir, p.gamePath);
    ASSERT_EQ(static_cast<int>(frames.size()), p.frames);
    EXPECT_EQ(frames[0].width, p.width);
    EXPECT_EQ(frames[0].height, p.height);
  }
  // The rows: three frames per item icon (21) and per weapon or armour (42).
  EXPECT_EQ(framesOf(dir, "Data\\05-001\\52-003.Zn").size(), 63u);
  EXPECT_EQ(framesOf(dir, "Data\\05-001\\53-003.Zn").size(), 126u);
}

TEST(MenusKit, TheDiceFacesAndPanelAreOpaqueAndTheRingShowsTheFaceThrough) {
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_EQ(writeMenuPictures(dir), "");
  const std::vector<SpriteFrameData> dice = framesOf(dir, "Data\\09-001\\01-01.Zn");
  ASSERT_EQ(dice.size(), 8u);
  // Item use draws the panel and the faces onto the snapshot every frame: a transparent pixel
  // would let the hover ring of earlier frames pile up.
  for (int f = 0; f < 6; ++f) {
    EXPECT_TRUE(opaque(dice[static_cast<size_t>(f)])) << "face " << f + 1;
    EXPECT_EQ(dice[static_cast<size_t>(f)].width, 72);
  }
  EXPECT_TRUE(opaque(dice[7])) << "the panel";
  EXPECT_GE(dice[7].width, 6 * 72 + 15);
  const SpriteFrameData& ring = dice[6];
  EXPECT_EQ(ring.indexes[static_cast<size_t>(36 * ring.width + 36)], 255) << "clear inside";
  EXPECT_NE(ring.indexes[0], 255) << "drawn at the edge";
  // The menus' panels are redrawn over the board only once, but their buttons every frame.
  for (const char* sheet : {"Data\\05-001\\52-002.Zn", "Data\\05-001\\54-002.Zn",
                            "Data\\05-001\\54-005.Zn", "Data\\05-001\\51-002.Zn"}) {
    for (const SpriteFrameData& f : framesOf(dir, sheet)) EXPECT_TRUE(opaque(f)) << sheet;
  }
}

}  // namespace
