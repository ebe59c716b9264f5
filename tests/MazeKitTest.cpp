// The data kit's mazes: six different walled mazes with their goal in reach, what the kit's own
// check refuses, and the files the maze and the rhythm game load, at the sizes they draw them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/SpriteSet.h"
#include "game/GameIds.h"
#include "places/MazeGameScene.h"
#include "tests/FreshGame.h"
#include "tests/SpriteTestSupport.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/MazeKit.h"
#include "tools/datakit/TrainingKit.h"

namespace {

using namespace datakit;

TEST(MazeKit, SixDifferentMazesEachWalledInWithTheGoalInReachAndTheStartInTheFirstView) {
  startFreshGame();
  std::set<std::vector<Tile>> plans;
  for (int m = 1; m <= kMazeCount; ++m) {
    SCOPED_TRACE(m);
    const MazePlan plan = mazePlan(m);
    plans.insert(plan.walls);
    const std::unique_ptr<MapFile> map = buildMazeMap(plan);
    const std::vector<SpriteFrameData> masks = mazeMaskFrames(*map);
    EXPECT_EQ(validateMazeMap(*map, masks), "");
    EXPECT_EQ(map->bytes().size(), 308588u);
    EXPECT_GE(map->layerCount, 1);
    EXPECT_EQ(static_cast<int>(masks.size()), map->layerCount);
    // The walker is seen on its start before the camera moves (the scroll at the top-left),
    // away from the clock.
    const BoardSquare& start = map->squares[squareAtTile(plan.start.first, plan.start.second)];
    EXPECT_EQ(start.marker, kMazeStartMarker);
    EXPECT_GE(start.pixelX + kMazeWalkerDx, 0);
    EXPECT_GE(start.pixelY + kMazeWalkerDy, 0);
    EXPECT_LE(start.pixelX + kMazeWalkerDx + kMazeWalkerWidth, 493);
    EXPECT_LE(start.pixelY + kMazeWalkerDy + kMazeWalkerHeight, 480);
    const BoardSquare& goal = map->squares[squareAtTile(plan.goal.first, plan.goal.second)];
    EXPECT_EQ(goal.goal(), 1);
    EXPECT_EQ(goal.marker, kMazeGoalMarker) << "the flag stands on the goal";
  }
  EXPECT_EQ(plans.size(), static_cast<size_t>(kMazeCount));
}

TEST(MazeKit, TheKitRefusesAWayOutAGoalOutOfReachNoLayersAndAMaskOffThePicture) {
  startFreshGame();
  const MazePlan plan = mazePlan(1);
  const auto opened = [&](Tile t) {
    MazePlan p = plan;
    std::erase(p.walls, t);
    return p;
  };
  const auto walledIn = [&](Tile t) {
    MazePlan p = plan;
    for (int f = 0; f < Facing::kCount; ++f) p.walls.push_back({t.first + Facing::kStepX[f], t.second + Facing::kStepY[f]});
    return p;
  };
  struct Case {
    const char* what;
    MazePlan plan;
    void (*change)(MapFile&);
    std::string startOfWhy;
  };
  const Case cases[] = {
      {"the kit's maze", plan, nullptr, ""},
      // The left border beside the first cell of the start's row.
      {"a gap in the border", opened({kMazeFirstTileX, plan.start.second}), nullptr, "a way "},
      {"the goal walled in", walledIn(plan.goal), nullptr, "the goal cannot be reached"},
      {"no layers", plan, [](MapFile& m) { m.layerCount = 0; }, "no layers"},
      {"a mask off the picture", plan, [](MapFile& m) { m.layers[3].x = kMazePictureWidth - 10; }, "the mask of layer 3"},
      {"two starts", plan, [](MapFile& m) { m.squares[squareAtTile(20, 40)].marker = kMazeStartMarker; }, "2 start squares"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<MapFile> map = buildMazeMap(c.plan);
    const std::vector<SpriteFrameData> masks = mazeMaskFrames(*map);
    if (c.change != nullptr) c.change(*map);
    const std::string why = validateMazeMap(*map, masks);
    if (c.startOfWhy.empty()) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_EQ(why.rfind(c.startOfWhy, 0), 0u) << why;
    }
  }
}

TEST(MazeKit, WritesTheFilesTheMazeAndTheRhythmGameLoad) {
  startFreshGame();
  TempDataRoot root;
  const std::string dir = root.path().string();
  ASSERT_TRUE(writeMazeKit(dir, {2}, {5}));
  ASSERT_TRUE(writeTrainingKit(dir));
  EXPECT_EQ(std::filesystem::file_size(diskPath(dir, mazeMapPath(2))), 308588u);
  EXPECT_FALSE(std::filesystem::exists(diskPath(dir, mazeMapPath(1)))) << "only the maze asked for";
  const std::unique_ptr<MapFile> map = buildMazeMap(mazePlan(2));
  struct Expected {
    std::string path;
    int frames;  // at least
    int width, height;
  };
  const Expected expected[] = {
      {mazePicturePath(2), 1, kMazePictureWidth, kMazePictureHeight},
      {mazeMaskPath(2), map->layerCount, 0, 0},
      {"Data\\06-004\\B-001.Zn", kMazeMarkerFrames, 0, 0},
      {"Data\\06-004\\C-001.Zn", kMazeMarkerFrames, 0, 0},
      {mazeWalkerPath(5), 4 * kMazeWalkFrames, kMazeWalkerWidth, kMazeWalkerHeight},
      // The rhythm game: the stage and its dancer, the lane panel, the signs.
      {"Data\\06-003\\A-001.Zn", 8, 640, 480},
      {"Data\\06-003\\B-001.Zn", 1, 0, 0},
      {"Data\\06-003\\C-001.Zn", 12, 0, 0},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.path);
    SpriteSet set;
    set.load(0, e.path.c_str());
    ASSERT_NE(set.image(0), nullptr);
    EXPECT_GE(SpriteSet::frameCount(set.image(0)), e.frames);
    if (e.width != 0) {
      const SpriteFrameInfo* first = SpriteSet::frameInfo(set.image(0), 1);
      EXPECT_EQ(first->width, e.width);
      EXPECT_EQ(first->height, e.height);
    }
    set.unload(0);
  }
  // The mask of each layer covers its blocks: its frame sits at the layer's place in the picture.
  const auto masks = spritetest::framesOf(dir, mazeMaskPath(2));
  ASSERT_EQ(static_cast<int>(masks.size()), map->layerCount);
  for (int i = 1; i <= map->layerCount; ++i) {
    const MapLayer& layer = map->layers[i];
    EXPECT_EQ(layer.frame, i);
    EXPECT_LE(layer.x + masks[static_cast<size_t>(i - 1)].width, kMazePictureWidth) << i;
  }
}

}  // namespace
