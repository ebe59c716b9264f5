// The dispatcher's table: scenes run, are freed and released through the rows they register.
#include <gtest/gtest.h>

#include <vector>

#include "engine/CursorOverlay.h"
#include "engine/Display.h"
#include "engine/SceneId.h"
#include "engine/SceneManager.h"
#include "engine/SceneTable.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"

namespace {

// A scene of an id the game does not use, registered once for these tests.
constexpr int kTestSceneId = 90;
int g_testUpdates = 0;
int g_testLoaded = 0;
int g_testReleases = 0;

const bool kTestSceneRegistered = registerScene(
    {kTestSceneId, kTestSceneId,
     [](int) {
       ++g_testUpdates;
       g_testLoaded = 1;
     },
     [] { return g_testLoaded; },
     [] {
       ++g_testReleases;
       g_testLoaded = 0;
     },
     /*freedWhenInactive=*/true, ShutdownOrder::kExam});

TEST(SceneTable, RowsAreInTheShutdownOrderWithTheGamesOwnScenes) {
  ASSERT_TRUE(kTestSceneRegistered);
  std::vector<ShutdownOrder> order;
  for (int i = 0; i < sceneEntryCount(); ++i) order.push_back(sceneEntry(i).shutdownOrder);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LE(order[i - 1], order[i]) << "row " << i;
  // The movie, the title and the board are dispatched through rows of their own.
  for (int id : {kClosingMovie, kIntroMovie, kTitle, kBoard}) {
    EXPECT_NE(sceneEntryFor(id), nullptr) << id;
  }
  EXPECT_EQ(sceneEntryFor(kIntroMovie), sceneEntryFor(kClosingMovie)) << "one movie scene";
  EXPECT_EQ(sceneEntryFor(kNotDispatched), nullptr)
      << "the screens the board hosts are never dispatched";
}

// The dispatcher draws the cursor after the scene: a display and the cursor's picture.
class SceneDispatch : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(g_display.init());
  }
  void TearDown() override {
    if (g_cursor.state != 0) g_cursor.unload();
    g_display.releaseAll();
    HeadlessTest::TearDown();
  }
  TempDataRoot root;
};

TEST_F(SceneDispatch, TheCurrentSceneRunsAndIsFreedOnceAnotherIsCurrent) {
  g_testUpdates = g_testLoaded = g_testReleases = 0;
  const int saved = g_sceneManager.currentSceneId;
  g_sceneManager.currentSceneId = kTestSceneId;
  g_sceneManager.update();
  g_sceneManager.update();
  EXPECT_EQ(g_testUpdates, 2);
  EXPECT_EQ(g_testReleases, 0) << "a current scene is not freed";
  // An id no row claims: nothing runs, the scene left is freed.
  g_sceneManager.currentSceneId = 91;
  g_sceneManager.update();
  EXPECT_EQ(g_testUpdates, 2);
  EXPECT_EQ(g_testReleases, 1);
  g_sceneManager.update();
  EXPECT_EQ(g_testReleases, 1) << "released once; nothing is held any more";
  // Shutdown releases whatever still holds its assets.
  g_testLoaded = 1;
  g_sceneManager.releaseLoadedScenes();
  EXPECT_EQ(g_testReleases, 2);
  g_sceneManager.currentSceneId = saved;
}

}  // namespace
