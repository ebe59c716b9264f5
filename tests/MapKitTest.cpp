/*
 * Checks the board map kit in two ways. Plans held in memory are built and validated, and an empty
 * text means a good board. Finished maps are written to a temporary data folder and read back
 * through the game's own loader. That load fills the global square table, which is then compared
 * with the plan's rules, the camera's aim and the painted picture, so a fixture test has to load a
 * map before it reads any square.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "game/BoardCamera.h"
#include "game/BoardMap.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/MapKit.h"
#include "tools/datakit/MapPictures.h"
#include "tools/datakit/SpriteWriter.h"
#include "tests/FreshGame.h"

namespace {

using datakit::BoardPlan;
using datakit::BoardRules;

// A plan can fail at two stages. The prefix "not built: " marks a refusal by the builder, so it
// cannot be mistaken for the validator's finding, which is returned unchanged.
std::string verdict(const BoardPlan& plan, const BoardRules& rules = {}) {
  std::string why;
  auto map = datakit::buildBoardMap(plan, &why);
  if (!map) return "not built: " + why;
  return datakit::validateBoardMap(*map, rules);
}

// How many squares of the path have n walkable neighbours.
std::map<int, int> degrees(const BoardPlan& plan) {
  std::map<int, int> count;
  for (const auto& [x, y] : plan.path) {
    // Only the four side neighbours count, not diagonals. A ring square gives 2, the end of a dead
    // end 1, and a square where a branch joins 3.
    int n = plan.path.count({x + 1, y}) + plan.path.count({x - 1, y}) + plan.path.count({x, y + 1}) +
            plan.path.count({x, y - 1});
    ++count[n];
  }
  return count;
}

TEST(MapKit, TheTestBoardsAndWhatTheValidatorSaysOfThem) {
  startFreshGame();
  EXPECT_EQ(verdict(datakit::corridorPlan()), "");
  EXPECT_EQ(degrees(datakit::corridorPlan()), (std::map<int, int>{{2, 40}})) << "a ring without junctions";
  EXPECT_EQ(verdict(datakit::junctionPlan()), "");
  EXPECT_EQ(degrees(datakit::junctionPlan())[3], 2) << "the chord meets the ring twice";
  // rfind with position 0 tests only how the text begins, so the tile named after it may change
  // freely.
  EXPECT_EQ(verdict(datakit::deadEndPlan()).rfind("dead end at", 0), 0u) << verdict(datakit::deadEndPlan());
  EXPECT_EQ(verdict(datakit::cardPlan()), "");
  EXPECT_EQ(datakit::cardPlan().cards.size(), 7u);
  EXPECT_EQ(verdict(datakit::placesPlan(), {{}, true}), "");
  EXPECT_NE(verdict(datakit::corridorPlan(), {{}, true}), "") << "places are missing";

  // What else the validator refuses.
  BoardPlan twoRings = datakit::corridorPlan();
  // The loop walks a fresh plan, so inserting into twoRings cannot disturb it. The shifted copy is
  // a closed ring itself, which leaves the missing connection as the only complaint.
  for (const auto& [x, y] : datakit::corridorPlan().path) twoRings.path.insert({x + 14, y});
  EXPECT_EQ(verdict(twoRings), "the path falls apart into pieces");
  BoardPlan nearEdge;
  for (int i = 0; i <= 4; ++i) {  // a small ring at the top corner of the board
    // Two rows and two columns close a ring five tiles wide, so no dead end is reported before the
    // camera's range.
    for (const auto& t : {std::pair{10 + i, 30}, std::pair{10 + i, 34}, std::pair{10, 30 + i}, std::pair{14, 30 + i}}) {
      nearEdge.path.insert(t);
    }
  }
  EXPECT_EQ(verdict(nearEdge).rfind("outside the camera's range", 0), 0u) << verdict(nearEdge);
  EXPECT_EQ(verdict(datakit::corridorPlan(), {{{49, 49}}, false}), "start tile (49,49) is off the path");
  BoardPlan offPath = datakit::corridorPlan();
  // A place needs a path square under it. The builder refuses this one, so the validator never
  // sees the plan.
  offPath.places[{49, 49}] = 3;
  EXPECT_EQ(verdict(offPath).rfind("not built", 0), 0u);
}

class DemoMaps : public ::testing::Test {
 protected:
  void SetUp() override {
    startFreshGame();
    ASSERT_EQ(datakit::writeBoardMaps(root.path().string()), "");
  }
  TempDataRoot root{false};
};

TEST_F(DemoMaps, EachTermsBoardLoadsAndCanBePlayed) {
  // Terms count from 1, so entry 0 is only a filler.
  const int expectedPath[4] = {0, 424, 526, 534};
  for (int term = 1; term <= 3; ++term) {
    SCOPED_TRACE("term " + std::to_string(term));
    const std::string path = "Data\\M-D00" + std::to_string(term) + ".Dat";
    EXPECT_EQ(std::filesystem::file_size(root.data() / ("M-D00" + std::to_string(term) + ".Dat")), 308588u);
    ASSERT_TRUE(g_boardMap.load(path.c_str()));
    MapFile map;
    // The validator takes a MapFile, so the loaded globals are copied into one. This judges what
    // the game really read, not what the kit meant to write.
    std::copy(std::begin(g_boardSquares), std::end(g_boardSquares), map.squares);
    map.layerCount = g_mapLayerCount;
    EXPECT_EQ(datakit::validateBoardMap(map, {datakit::termStartTiles(term), true}), "");
    EXPECT_EQ(g_mapLayerCount, 0);
    int walkable = 0;
    g_boardMap.measurePicture(datakit::kBoardPictureWidth, datakit::kBoardPictureHeight);
    for (int n = 1; n <= kSquareCount; ++n) {
      const BoardSquare& s = g_boardSquares[n];
      if (!s.walkable) continue;
      ++walkable;
      // The camera reaches every path square without being held back at an edge.
      g_boardCamera.setCameraTarget(s.pixelX, s.pixelY);
      // The unclamped aim is the anchor less (224, 240): a square at (1000, 700) gives (776, 460).
      // An edge limit would change one of the two numbers.
      EXPECT_EQ(g_boardCamera.targetX, s.pixelX - 224) << n;
      EXPECT_EQ(g_boardCamera.targetY, s.pixelY - 240) << n;
    }
    EXPECT_EQ(walkable, expectedPath[term]);
  }
}

TEST_F(DemoMaps, PicturesShowThePathAndThePickMapIsFound) {
  ASSERT_TRUE(g_boardMap.load("Data\\M-D001.Dat"));
  std::ifstream in(root.data() / "07-001" / "M-S001.Zn", std::ios::binary);
  // The extra parentheses around the first iterator keep this line from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto frames = datakit::readSpriteFile(bytes, datakit::SpriteKind::kRaw);
  ASSERT_TRUE(frames.has_value());
  ASSERT_EQ(frames->size(), 1u);
  const datakit::SpriteFrameData& f = frames->front();
  EXPECT_EQ(f.width, 2560);
  EXPECT_EQ(f.height, 1920);
  EXPECT_EQ(f.x, 0);
  EXPECT_EQ(f.y, 0);
  // The pixel at a square's diamond centre (anchor + 32, 16) shows whether it is on the path:
  // a path square, a place and grass all differ, and nothing uses the transparent index.
  auto centre = [&](const BoardSquare& s) {
    // Rows lie one after another: an anchor at (100, 50) reads row 66, column 132, which is index
    // 66 * 2560 + 132 = 169092.
    return f.indexes[static_cast<size_t>(s.pixelY + 16) * f.width + s.pixelX + 32];
  };
  std::set<int> pathColours, placeColours, grassColours;
  for (int n = 1; n <= kSquareCount; ++n) {
    const BoardSquare& s = g_boardSquares[n];
    // Squares at the rim can have their centre outside the picture, and reading there would run
    // past the index table.
    if (s.pixelX + 32 < 0 || s.pixelY + 16 < 0 || s.pixelX + 32 >= f.width || s.pixelY + 16 >= f.height) continue;
    if (s.place != 0) continue;  // labels are painted over the places' centres
    (s.walkable ? pathColours : grassColours).insert(centre(s));
  }
  EXPECT_EQ(pathColours.size(), 1u);
  EXPECT_EQ(grassColours.size(), 2u) << "a faint checker shows the squares";
  for (int c : pathColours) EXPECT_EQ(grassColours.count(c), 0u);
  // ASSERT stops at the first bad pixel, where EXPECT could report millions of them.
  for (uint8_t index : f.indexes) ASSERT_NE(index, 255);

  EXPECT_TRUE(std::filesystem::exists(root.data() / "索引.Zn")) << "stored under its UTF-8 name";
  // The game asks by the Big5 name while the disk holds the UTF-8 one, so the lookup has to bridge
  // the two.
  EXPECT_TRUE(datapath::resolve(big5::fromUtf8("Data\\索引.Zn")).has_value());
}

}  // namespace
