#include <gtest/gtest.h>

#include "engine/CursorOverlay.h"
#include "engine/SpriteSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/MoviePlayer.h"
#include "engine/SceneManager.h"
#include "game/MovieScene.h"
#include "platform/MovieDecoder.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/MovieWriter.h"
#include "tools/datakit/SoundKit.h"
#include "tools/datakit/TitleKit.h"

namespace {

struct SceneSwitch {
  long frame = 0;
  uint32_t tick = 0;
  int from = 0;
  int to = 0;
};

class MoviePlayerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    host.setFrameMs(16);
    // The title follows the opening movie.
    ASSERT_EQ(datakit::writeTitlePictures(root.path().string()), "");
  }
  // The opening movie (or another file of Data) from the tests' movie writer.
  void writeMovie(const char* name = "A01.Avi", datakit::MovieSpec spec = datakit::testMovieSpec()) {
    std::string why;
    ASSERT_TRUE(datakit::writeMovie((root.data() / name).string(), spec, &why)) << why;
  }
  void press(uint32_t ms) { host.schedule(ms, {platform::EventType::KeyDown, false, 0, 0, platform::Key::MouseLeft}); }
  void release(uint32_t ms) { host.schedule(ms, {platform::EventType::KeyUp, false, 0, 0, platform::Key::MouseLeft}); }
  std::vector<SceneSwitch> switches() const {
    std::vector<SceneSwitch> out;
    for (const std::string& t : host.traces()) {
      std::istringstream in(t);
      std::string word;
      SceneSwitch s;
      if (in >> word >> s.frame >> s.tick >> s.from >> s.to && word == "scene") out.push_back(s);
    }
    return out;
  }
  bool logged(const std::string& part) const {
    return std::any_of(host.debugLines().begin(), host.debugLines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // Runs frames until the scene changes (at most limit frames); every presented frame goes
  // through check.
  template <class Check>
  void framesUntilSwitch(int limit, Check check) {
    ASSERT_EQ(initInstance(), 1);
    // The cursor is drawn over every frame: keep it in the middle of the band, and let the
    // checks leave its picture out.
    handleWindowEvent(platform::Event{platform::EventType::MouseMove, false, 300, 200});
    for (int i = 0; i < limit && g_sceneManager.currentSceneId == kIntroMovie; ++i) {
      runFrame();
      std::vector<uint16_t> frame = host.lastFrame();
      blankCursor(frame);
      check(frame);
    }
  }
  // Paints the cursor's rectangle black in a copy of a presented frame.
  static void blankCursor(std::vector<uint16_t>& frame) {
    const SpriteFrameInfo* f = SpriteSet::frameInfo(g_cursor.sprites.image(0), g_cursorFrame);
    if (f == nullptr) return;
    for (int y = g_mouseY; y < std::min(g_mouseY + f->height, g_screenHeight); ++y) {
      for (int x = g_mouseX; x < std::min(g_mouseX + f->width, g_screenWidth); ++x) {
        frame[static_cast<size_t>(y) * g_screenWidth + x] = 0;
      }
    }
  }

  // Pixels of the band the blanked cursor rectangle covers.
  static long cursorPixels() {
    const SpriteFrameInfo* f = SpriteSet::frameInfo(g_cursor.sprites.image(0), g_cursorFrame);
    return f == nullptr ? 0 : static_cast<long>(f->width) * f->height;
  }

  TempDataRoot root;
};

// The tests' movie: 20 pictures, one every 100 ms, the last at 1900 ms. With 16 ms frames each
// frame waits for its picture: frame k (k >= 2) starts at 100 (k - 2) + 16 and shows picture
// k - 1, so the last picture is shown by frame 20, which ends at 1916.
constexpr uint32_t kLastPictureEnds = 1916;

TEST_F(MoviePlayerTest, TheNextSceneFollowsAboutASecondAfterTheLastPicture) {
  writeMovie();
  host.setFrameLimit(120);
  EXPECT_EQ(runProgram(), kExitNormal);
  const auto s = switches();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].from, kIntroMovie);
  EXPECT_EQ(s[0].to, kTitle);
  // Frame 21 (tick 1916) finds no picture and starts the count; the first frame more than
  // 1000 ms later switches.
  EXPECT_EQ(s[0].tick, kLastPictureEnds + 1008);
  EXPECT_EQ(s[0].frame, 21 + 63);
}

TEST_F(MoviePlayerTest, HoldingTheLeftButtonFromTheFirstFrameSkipsAfterOneSecond) {
  writeMovie();
  press(0);
  host.setFrameLimit(60);
  EXPECT_EQ(runProgram(), kExitNormal);
  const auto s = switches();
  ASSERT_EQ(s.size(), 1u);
  // Frame 1 (tick 0) reads the press, frame 2 (tick 16) the first hold; the frames that follow
  // come every 100 ms (one picture each): the first more than 1000 ms after 16 is 1116.
  EXPECT_EQ(s[0].tick, 1116u);
  EXPECT_EQ(s[0].to, kTitle);
}

TEST_F(MoviePlayerTest, AClickShorterThanTwoFramesDoesNotSkip) {
  writeMovie();
  press(0);
  release(10);
  host.setFrameLimit(120);
  EXPECT_EQ(runProgram(), kExitNormal);
  const auto s = switches();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].tick, kLastPictureEnds + 1008) << "the movie played to its end";
}

TEST_F(MoviePlayerTest, ACountOnceStartedIsNeverCancelled) {
  datakit::MovieSpec longer = datakit::testMovieSpec();
  longer.frames = 40;  // four seconds
  writeMovie("A01.Avi", longer);
  press(0);     // held on frame 2 (tick 16): the count starts
  release(110); // released before frame 3
  press(2000);  // read as pressed by the frame at 2016, held by the next
  host.setFrameLimit(200);
  EXPECT_EQ(runProgram(), kExitNormal);
  const auto s = switches();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].tick, 2116u) << "the first held frame after the second press ends the movie";
}

TEST_F(MoviePlayerTest, ThePictureFillsTheBandBetweenBlackBars) {
  writeMovie();
  int checked = 0;
  framesUntilSwitch(25, [&](const std::vector<uint16_t>& frame) {
    if (g_sceneManager.currentSceneId != kIntroMovie || !g_moviePlayer.decoder() ||
        g_moviePlayer.decoder()->picturesShown() == 0) {
      return;
    }
    long blackInBand = -static_cast<long>(cursorPixels()), litOutside = 0;
    for (int y = 0; y < g_screenHeight; ++y) {
      for (int x = 0; x < g_screenWidth; ++x) {
        const bool black = frame[static_cast<size_t>(y) * g_screenWidth + x] == 0;
        if (y >= 32 && y < 416) blackInBand += black;
        if (y < 32 || y >= 416) litOutside += !black;
      }
    }
    EXPECT_EQ(blackInBand, 0);
    EXPECT_EQ(litOutside, 0);
    ++checked;
  });
  EXPECT_GE(checked, 15);
  EXPECT_EQ(g_moviePlayer.sourceRect.width(), 80);
  EXPECT_EQ(g_moviePlayer.sourceRect.height(), 60);
}

TEST_F(MoviePlayerTest, APictureLargerThanTheScreenIsScaledIntoTheBand) {
  datakit::MovieSpec big = datakit::testMovieSpec();
  big.width = 1280;
  big.height = 960;
  big.frames = 3;
  writeMovie("A01.Avi", big);
  ASSERT_EQ(initInstance(), 1);
  runFrame();
  ASSERT_NE(g_display.surface(kSurfaceMovie), nullptr);
  EXPECT_EQ(g_display.surface(kSurfaceMovie)->width, 640);
  EXPECT_EQ(g_display.surface(kSurfaceMovie)->height, 480);
  const auto& frame = host.lastFrame();
  EXPECT_EQ(frame[31 * 640 + 320], 0);
  EXPECT_NE(frame[32 * 640 + 320], 0);
  EXPECT_NE(frame[415 * 640 + 639], 0);
  EXPECT_EQ(frame[416 * 640 + 320], 0);
}

TEST_F(MoviePlayerTest, AMovieThatCannotPlayGivesOneSecondOfBlackThenTheTitle) {
  const std::string cases[] = {"missing", "corrupt", "sound only", "not a movie"};
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    const std::string path = (root.data() / "A01.Avi").string();
    std::filesystem::remove(path);
    if (c == "corrupt") {
      ASSERT_TRUE(datakit::writeCorruptMovie(path));
    } else if (c == "sound only") {
      datakit::MovieSpec spec = datakit::testMovieSpec();
      spec.pictures = false;
      writeMovie("A01.Avi", spec);
    } else if (c == "not a movie") {
      std::ofstream(path, std::ios::binary) << "RIFF\x10\0\0\0AVI LIST garbage";
    }
    datapath::clearCache();
    g_sceneManager.currentSceneId = kIntroMovie;
    host.setTick(0);
    long frames = 0;
    framesUntilSwitch(100, [&](const std::vector<uint16_t>& frame) {
      ++frames;
      EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](uint16_t p) { return p == 0; }));
    });
    const auto s = switches();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().tick, 1008u);
    EXPECT_EQ(s.back().to, kTitle);
    EXPECT_TRUE(logged("movie Data\\A01.Avi: cannot play it")) << c;
    g_sceneManager.update();  // the title's first frame releases the movie scene
    EXPECT_EQ(g_movieScene.assetsLoaded, 0);
    g_display.releaseAll();
  }
}

TEST_F(MoviePlayerTest, TheMovieTakesTheStreamVoiceAndLeavesItSilent) {
  writeMovie();
  ASSERT_EQ(initInstance(), 1);
  const std::vector<int16_t> music(44100 * 2, 1);
  host.queueStream(music.data(), 44100, false);
  runFrame();
  EXPECT_GT(host.streamFramesQueued(), 0u);
  EXPECT_LT(host.streamFramesQueued(), 44100u / 2) << "the music was dropped, the movie's sound queued";
  // Skip to the title: the scene manager releases the movie scene on the title's first frame.
  g_sceneManager.currentSceneId = kTitle;
  runFrame();
  EXPECT_EQ(g_movieScene.assetsLoaded, 0);
  EXPECT_EQ(g_display.surface(kSurfaceMovie), nullptr);
  EXPECT_EQ(g_moviePlayer.decoder(), nullptr);
  EXPECT_EQ(host.streamQueuedMs(), 0u);
}

TEST_F(MoviePlayerTest, TheClosingMovieStopsTheMusicAndNoReplayRestartsIt) {
  // A game that ends on the board with its tune playing: the closing movie takes the voice.
  const std::vector<uint8_t> tune = datakit::toneSamples(22050, 16, 1, 20000, 220, 220);
  ASSERT_TRUE(datakit::writeFileBytes((root.path() / "Music" / "Track04.wav").string(),
                                      datakit::wavFile(1, 22050, 16, tune)));
  datakit::MovieSpec closing = datakit::testMovieSpec();
  closing.label = "A02.Avi";
  writeMovie("A02.Avi", closing);
  datapath::clearCache();
  ASSERT_EQ(initInstance(), 1);
  uint32_t tuneStart = 0;
  g_cdAudio.startSceneTrack(1, 4, tuneStart);
  g_sceneManager.currentSceneId = 99;  // the board stands aside: only the tune runs
  for (int i = 0; i < 10; ++i) runFrame();
  ASSERT_GT(host.streamQueuedMs(), 0u) << "the tune plays";
  const size_t musicTraces = tracesStartingWith("music ").size();

  g_sceneManager.currentSceneId = kClosingMovie;
  size_t mostQueued = 0;
  for (int i = 0; i < 400 && g_sceneManager.currentSceneId == kClosingMovie; ++i) {
    runFrame();
    mostQueued = std::max(mostQueued, host.streamFramesQueued());
    // The board's replay check runs into a movie that holds the voice: nothing starts.
    if (g_sceneManager.currentSceneId == kClosingMovie) {
      EXPECT_EQ(g_cdAudio.playTrack(4), 0);
    }
  }
  EXPECT_EQ(g_sceneManager.currentSceneId, kQuit);
  // Since the movie took the voice only its own sound (2 s) was queued, and no more music.
  EXPECT_GT(mostQueued, 44100u);
  EXPECT_LE(mostQueued, 2 * 44100u + 44100u / 10);
  EXPECT_EQ(tracesStartingWith("music ").size(), musicTraces);
}

TEST_F(MoviePlayerTest, TheClosingMovieEndsTheProgramAndCanBeSkipped) {
  datakit::MovieSpec closing = datakit::testMovieSpec();
  closing.label = "A02.Avi";
  writeMovie("A02.Avi", closing);
  g_sceneManager.currentSceneId = kClosingMovie;
  press(0);
  EXPECT_EQ(runProgram(), kExitNormal);
  const auto s = switches();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].from, kClosingMovie);
  EXPECT_EQ(s[0].to, kQuit);
  EXPECT_EQ(s[0].tick, 1116u);
  EXPECT_FALSE(host.screenOpen());
  EXPECT_EQ(host.streamQueuedMs(), 0u);
  EXPECT_EQ(g_moviePlayer.decoder(), nullptr);
}

}  // namespace
