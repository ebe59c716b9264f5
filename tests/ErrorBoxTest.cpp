// The two message boxes and the end of the program after a data file fails to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/App.h"
#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/ErrorBox.h"
#include "engine/FatalDataError.h"
#include "engine/SpriteSet.h"
#include "game/MovieScene.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tests/FreshGame.h"
#include "tools/datakit/FontBuilder.h"

namespace {

class ErrorBoxTest : public HeadlessTest {
 protected:
  void TearDown() override {
    g_display.releaseAll();
    HeadlessTest::TearDown();
  }
};

TEST_F(ErrorBoxTest, FileOpenErrorShowsThePathInTheFixedTextThenEndsTheLoad) {
  const std::string path = big5::fromUtf8("Data\\03-001\\A-001.Zn");
  try {
    g_errorBox.fileOpenError(path.c_str());
    FAIL() << "the error box returned";
  } catch (const FatalDataError& e) {
    EXPECT_EQ(std::string(e.what()), path);
  }
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].caption, "警告");
  EXPECT_EQ(host.boxes()[0].text, "檔案  : Data\\03-001\\A-001.Zn 開啟錯誤!\n");
  EXPECT_FALSE(host.boxes()[0].hasOwner) << "no window yet";
  // The same message for stderr, with the file's path, the folder and what to do.
  const auto said = [&](const std::string& part) {
    return std::any_of(host.debugLines().begin(), host.debugLines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(said("警告: 檔案  : Data\\03-001\\A-001.Zn 開啟錯誤!"));
  EXPECT_TRUE(said("looked for Data\\03-001\\A-001.Zn as Data/03-001/A-001.Zn (in any case) "
                   "in the folder " + std::filesystem::current_path().string()));
  EXPECT_TRUE(said("the game runs in the folder that holds Data/"));
  EXPECT_FALSE(said("build/demo") || said("build-release")) << "nor a folder of one build";

  // With the window open the box belongs to it; Big5 names come out as UTF-8.
  ASSERT_TRUE(g_display.init());
  EXPECT_THROW(g_errorBox.fileOpenError(big5::fromUtf8("Data\\08-001\\事件-1.Zn").c_str()),
               FatalDataError);
  ASSERT_EQ(host.boxes().size(), 2u);
  EXPECT_EQ(host.boxes()[1].text, "檔案  : Data\\08-001\\事件-1.Zn 開啟錯誤!\n");
  EXPECT_TRUE(host.boxes()[1].hasOwner);
}

// A file that is there but cannot be used: the same box; stderr says what is wrong with it and
// nothing about the folder the game was started in.
TEST_F(ErrorBoxTest, AFileThatIsThereButCannotBeUsedIsToldWhyNotWhereToRunTheGame) {
  TempDataRoot root(false);
  ASSERT_TRUE(datakit::writeFileBytes((root.data() / "M-D001.Dat").string(), {1, 2, 3}));
  datapath::clearCache();
  const std::string why = "3 bytes, where a map file holds 308588";
  EXPECT_THROW(g_errorBox.fileOpenError("Data\\M-D001.Dat", why), FatalDataError);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, "檔案  : Data\\M-D001.Dat 開啟錯誤!\n");
  ASSERT_EQ(host.debugLines().size(), 2u);
  EXPECT_EQ(host.debugLines()[0], "警告: 檔案  : Data\\M-D001.Dat 開啟錯誤!");
  EXPECT_EQ(host.debugLines()[1], "Data\\M-D001.Dat is there but cannot be used: " + why);
}

TEST_F(ErrorBoxTest, AVeryLongPathIsCutToTheBoxBuffer) {
  // The path is never a format: its %s and %n are shown as they stand.
  const std::string path = "Data\\%s%n" + std::string(1000, 'x') + ".Zn";
  EXPECT_THROW(g_errorBox.fileOpenError(path.c_str()), FatalDataError);
  ASSERT_EQ(host.boxes().size(), 1u);
  const std::string& text = host.boxes()[0].text;
  // 511 Big5 bytes: the 8 of "檔案  : " (10 in UTF-8) and the first 503 of the path.
  EXPECT_EQ(text.size(), 10u + 503u);
  EXPECT_EQ(text.rfind("檔案  : Data\\%s%nxxx", 0), 0u);
}

TEST_F(ErrorBoxTest, TheWarningShowsItsTextAndReturns) {
  ASSERT_TRUE(g_display.init());
  g_errorBox.warning(big5::fromUtf8("這個光碟機正在使用中!").c_str());
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].caption, "警告");
  EXPECT_EQ(host.boxes()[0].text, "這個光碟機正在使用中!");
  EXPECT_TRUE(host.boxes()[0].hasOwner);
}

// A host whose clock read at the start of a chosen frame loads a sprite file, as a scene's
// loadAssets does on its first frame.
class LoadingHost : public platform::HeadlessHost {
 public:
  long loadOnFrame = 3;
  SpriteSet sprites;
  uint32_t tickMs() override {
    if (framesPresented() + 1 == loadOnFrame && !loaded_) {
      loaded_ = true;
      sprites.load(0, "Data\\03-001\\A-001.Zn");
    }
    return HeadlessHost::tickMs();
  }

 private:
  bool loaded_ = false;
};

TEST(FatalDataPath, AMissingSpriteFileDuringAFrameEndsTheProgramWithoutAnotherFrame) {
  startFreshGame();
  TempDataRoot root;
  LoadingHost host;
  host.setFrameMs(16);
  host.setFrameLimit(50);
  platform::setHost(&host);
  const int exitCode = runProgram();
  platform::setHost(nullptr);

  EXPECT_EQ(exitCode, kExitFatalData);
  EXPECT_EQ(host.framesPresented(), 2) << "the frame that failed and every later one are not shown";
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, "檔案  : Data\\03-001\\A-001.Zn 開啟錯誤!\n");
  EXPECT_TRUE(host.boxes()[0].hasOwner);
  // The shutdown ran: the scenes and the display are released and the window is closed.
  EXPECT_EQ(g_movieScene.assetsLoaded, 0);
  EXPECT_FALSE(g_display.isOpen());
  EXPECT_FALSE(host.screenOpen());
  EXPECT_EQ(host.traces().back(), "box 警告 | 檔案  : Data\\03-001\\A-001.Zn 開啟錯誤!");
}

}  // namespace
