/*
 * Writes small movies into a temporary folder, opens them through the decoder and checks what each
 * update returns, which picture it lands on and how much sound it queues. Time is the fixture's
 * host clock: it moves when a test sets or advances it and when an update waits, so expected ticks
 * can be exact. The fixture's helpers go in order: a movie is written, opened, which also sizes
 * the shared pixel buffer, and then updated into that buffer. The refusal test instead calls the
 * decoder's open directly to read the reason for each failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/MovieDecoder.h"
#include "platform/PngWriter.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/MovieWriter.h"

namespace {

using platform::Layout;
using platform::MovieDecoder;
using Step = MovieDecoder::Step;

class MovieDecoderTest : public HeadlessTest {
 protected:
  // Writes a movie into the test folder; the default is the tests' 80 x 60, 10 a second, 2 s.
  std::string movie(const std::string& name, datakit::MovieSpec spec = datakit::testMovieSpec()) {
    const std::string path = (root.path() / name).string();
    std::string why;
    // A failed write is reported but does not stop the test, so the path comes back either way and
    // opening it fails next.
    EXPECT_TRUE(datakit::writeMovie(path, spec, &why)) << why;
    return path;
  }
  std::unique_ptr<MovieDecoder> open(const std::string& path, Layout layout = Layout::Rgb565) {
    std::string why;
    // 640 x 480 is the size limit for the pictures, and the 80 x 60 test movie stays under it.
    auto d = MovieDecoder::open(path, layout, 640, 480, &why);
    EXPECT_TRUE(d != nullptr) << why;
    // The size is known only once the movie is open. The buffer fits the decoder opened last, so a
    // test that opens another must be done with the earlier pictures.
    if (d) pixels.assign(static_cast<size_t>(d->width()) * d->height(), 0);
    return d;
  }
  // The row length is in bytes, two per pixel in both layouts: 160 for a picture 80 wide.
  Step update(MovieDecoder& d) { return d.update(pixels.data(), d.width() * 2); }

  TempDataRoot root{false};
  std::vector<uint16_t> pixels;
};

TEST_F(MovieDecoderTest, ShowsEachPictureWhenItsTimeHasComeWaitingWhenEarlySkippingWhenLate) {
  auto d = open(movie("a.avi"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->width(), 80);
  EXPECT_EQ(d->height(), 60);
  // A start away from zero shows that picture times count from start() and not from tick 0.
  host.setTick(5000);
  d->start();
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_EQ(d->pictureMs(), 0);
  EXPECT_EQ(host.tickMs(), 5000u) << "the first picture is due at once";

  // Early: the update waits on the host's clock for the next picture (100 ms at 10 a second).
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_EQ(d->pictureMs(), 100);
  EXPECT_EQ(host.tickMs(), 5100u);
  // The clock is now at 5130 and the next picture is due at 5200, so the update waits 70 ms, not a
  // full 100.
  host.advance(30);
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_EQ(host.tickMs(), 5200u) << "waits only for what is left";

  // Late: the pictures whose time has passed are skipped, never shown.
  host.advance(250);
  // 450 ms into the movie, the pictures for 300 and 400 are both due. The newer one is shown, the
  // other counts as skipped, and the clock stays where it is.
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_EQ(d->pictureMs(), 400);
  EXPECT_EQ(d->picturesSkipped(), 1);
  EXPECT_EQ(host.tickMs(), 5450u);

  Step s;
  while ((s = update(*d)) == Step::NewPicture) {
  }
  EXPECT_EQ(s, Step::Ended);
  EXPECT_EQ(d->pictureMs(), 1900) << "the last of 20 pictures";
  // Pictures 0, 100, 200 and 400 were shown above and 300 was skipped; the loop shows the 15 from
  // 500 to 1900.
  EXPECT_EQ(d->picturesShown() + d->picturesSkipped(), 20);
  EXPECT_EQ(host.tickMs(), 6900u) << "the end comes right after the last picture";
  // The end is a lasting state: further updates keep reporting it.
  EXPECT_EQ(update(*d), Step::Ended);
}

TEST_F(MovieDecoderTest, NeverWaitsLongerThanOneTenthOfASecond) {
  datakit::MovieSpec slow = datakit::testMovieSpec();
  slow.fps = 2;
  // At 2 a second the pictures are 500 ms apart, longer than a single update may wait.
  slow.frames = 3;
  auto d = open(movie("slow.avi", slow));
  ASSERT_TRUE(d);
  d->start();
  EXPECT_EQ(update(*d), Step::NewPicture);
  // Four updates wait 100 ms each and hand control back with the old picture; the fifth reaches
  // 500.
  for (uint32_t t = 100; t < 500; t += 100) {
    EXPECT_EQ(update(*d), Step::SamePicture) << t;
    EXPECT_EQ(host.tickMs(), t);
  }
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_EQ(host.tickMs(), 500u);
  EXPECT_EQ(d->pictureMs(), 500);
}

TEST_F(MovieDecoderTest, SoundGoesIntoTheStreamVoiceInStepWithThePictures) {
  auto d = open(movie("a.avi"));
  ASSERT_TRUE(d);
  ASSERT_TRUE(d->hasSound());
  // Music queued before the movie starts is dropped.
  const std::vector<int16_t> music(44100 * 2, 1);
  host.queueStream(music.data(), 44100, false);
  d->start();
  // This must be read before the first update, which already queues the movie's own sound.
  EXPECT_EQ(host.streamFramesQueued(), 0u);
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_GE(host.streamQueuedMs(), 200u) << "the voice runs ahead of the picture";
  EXPECT_LE(host.streamQueuedMs(), 400u) << "but not much further";
  while (update(*d) != Step::Ended) {
  }
  // Updates go on for 640 ms after the last picture so that the tail of the sound is queued too.
  // The counter holds the frames queued since start(), played or not: about 88200 for two seconds.
  for (int i = 0; i < 40; ++i) {
    host.advance(16);
    update(*d);
  }
  // Two seconds of 8000 Hz mono sound, resampled to 44100 Hz stereo.
  EXPECT_NEAR(static_cast<double>(host.streamFramesQueued()), 2.0 * 44100, 200.0);
  // Destroying the decoder is what silences the voice.
  d.reset();
  EXPECT_EQ(host.streamQueuedMs(), 0u) << "the sound stops with the movie";
}

TEST_F(MovieDecoderTest, AfterAStallTheSoundCatchesUpWithThePicture) {
  auto d = open(movie("a.avi"));
  ASSERT_TRUE(d);
  d->start();
  update(*d);
  // The game does not run for a second (the window was minimised): the sound of that second
  // is dropped, not played late.
  host.advance(1000);
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_EQ(d->pictureMs(), 1000);
  // The update at 1000 ms has already queued its lead of roughly 300 ms, so the sound up to about
  // 1.3 s is in this count and 0.7 s, or 30870 frames, is still to come.
  const size_t before = host.streamFramesQueued();
  while (update(*d) != Step::Ended) {
  }
  for (int i = 0; i < 40; ++i) {
    host.advance(16);
    update(*d);
  }
  EXPECT_NEAR(static_cast<double>(host.streamFramesQueued() - before), (2.0 - 1.3) * 44100,
              0.1 * 44100);
}

TEST_F(MovieDecoderTest, PicturesComeInTheScreensLayout) {
  const std::string path = movie("a.avi");
  std::vector<uint8_t> rgb[2];
  const Layout layouts[2] = {Layout::Rgb565, Layout::Rgb555};
  for (int i = 0; i < 2; ++i) {
    auto d = open(path, layouts[i]);
    ASSERT_TRUE(d);
    ASSERT_EQ(update(*d), Step::NewPicture);
    // The pixels are copied out as RGB bytes here because the next round opens another decoder and
    // reuses the buffer.
    rgb[i] = platform::expandToRgb(pixels.data(), d->width(), d->height(), d->width() * 2,
                                   layouts[i]);
  }
  // The writer's sky at the top left is about (25, 42, 112), in either layout.
  const size_t at = (2 * 80 + 2) * 3;
  EXPECT_NEAR(rgb[0][at], 25, 12);
  EXPECT_NEAR(rgb[0][at + 1], 42, 12);
  EXPECT_NEAR(rgb[0][at + 2], 112, 12);
  int worst = 0;
  // The largest difference over every channel of every pixel; 5-5-5 has one green bit fewer, so
  // the two cannot match exactly.
  for (size_t k = 0; k < rgb[0].size(); ++k) worst = std::max(worst, std::abs(rgb[0][k] - rgb[1][k]));
  EXPECT_LE(worst, 16) << "the same picture in 5-6-5 and 5-5-5";
}

TEST_F(MovieDecoderTest, PicturesLargerThanTheLimitComeScaledDownAndSilentMoviesPlay) {
  datakit::MovieSpec big = datakit::testMovieSpec();
  big.width = 1280;
  big.height = 720;
  big.frames = 2;
  big.toneHz = 0;
  auto d = open(movie("big.avi", big));
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->hasSound());
  // Both sides come out at the limit, so 16:9 is not kept: that would have given 640 x 360.
  EXPECT_EQ(d->width(), 640);
  EXPECT_EQ(d->height(), 480);
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_EQ(update(*d), Step::NewPicture);
  EXPECT_EQ(update(*d), Step::Ended);
}

TEST_F(MovieDecoderTest, FilesThatCannotPlayAreRefusedWithAReason) {
  const std::string good = movie("good.avi");
  std::vector<char> head(2000);
  std::ifstream(good, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
  std::ofstream(root.path() / "truncated.avi", std::ios::binary).write(head.data(), 2000);
  std::ofstream(root.path() / "empty.avi", std::ios::binary).flush();
  // The signature stands at the end, behind 5000 other bytes, where it does not make the file a
  // movie.
  std::ofstream(root.path() / "noise.avi", std::ios::binary) << std::string(5000, '\x5a') << "RIFF";
  const auto size = std::filesystem::file_size(good);
  std::ofstream(root.path() / "zeroed.avi", std::ios::binary) << std::string(size, '\0');
  {
    // The headers, up to where the pictures and the sound would begin.
    std::string bytes(size, '\0');
    std::ifstream(good, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    // This tag opens the list that holds the picture and sound data; the cut keeps the tag and
    // nothing after it.
    const size_t movi = bytes.find("movi");
    ASSERT_NE(movi, std::string::npos);
    std::ofstream(root.path() / "header-only.avi", std::ios::binary) << bytes.substr(0, movi + 4);
  }
  // A named pipe with nobody writing to it would hold FFmpeg's own open for ever.
  ASSERT_EQ(::mkfifo((root.path() / "fifo.avi").c_str(), 0644), 0);
  std::filesystem::create_directory(root.path() / "folder.avi");
  datakit::MovieSpec soundOnly = datakit::testMovieSpec();
  soundOnly.pictures = false;
  movie("sound-only.avi", soundOnly);
  std::string why;
  ASSERT_TRUE(datakit::writeCorruptMovie((root.path() / "corrupt.avi").string(), &why)) << why;

  struct Case {
    const char* file;
    const char* reason;
  };
  // Each reason is a part of the message to look for; the bare "cannot" accepts a refusal at more
  // than one stage.
  const Case cases[] = {
      {"missing.avi", "cannot open"},   {"empty.avi", "cannot"},
      {"noise.avi", "cannot"},          {"truncated.avi", "cannot open"},
      {"sound-only.avi", "no picture stream"}, {"corrupt.avi", "no picture can be decoded"},
      {"zeroed.avi", "cannot"},         {"header-only.avi", "no picture can be decoded"},
      {"fifo.avi", "not a regular file"}, {"folder.avi", "not a regular file"},
  };
  // Several rounds: every FFmpeg object is freed on every path (the leak checker watches).
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      // Cleared so that the message of the previous case cannot satisfy this one.
      why.clear();
      EXPECT_EQ(MovieDecoder::open((root.path() / c.file).string(), Layout::Rgb565, 640, 480, &why),
                nullptr)
          << c.file;
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": " << why;
    }
    // A good movie dropped halfway through also has to free what it holds.
    auto d = open(good);
    ASSERT_TRUE(d);
    update(*d);
    host.advance(300);
    update(*d);
  }
}

// An hour's jump in the timestamps after the tenth picture: the movie's clock follows it, and
// the rest of the movie plays on at its frame rate instead of one picture held for an hour.
TEST_F(MovieDecoderTest, AJumpInThePictureTimestampsIsFollowedNotHeld) {
  datakit::MovieSpec jumping = datakit::testMovieSpec();
  jumping.jumpAt = 10;
  jumping.jumpMs = 3600 * 1000;
  auto d = open(movie("jump.avi", jumping));
  ASSERT_TRUE(d);
  d->start();
  int updates = 0;
  // The cap ends the loop if a picture is held after the jump; normally there is about one update
  // for each of the 20 pictures.
  while (update(*d) != Step::Ended && updates < 100) {
    ++updates;
    host.advance(16);
  }
  EXPECT_LT(updates, 30);
  EXPECT_EQ(d->picturesShown(), 20) << "every picture shown, none skipped";
  EXPECT_EQ(d->pictureMs(), 1900);
  EXPECT_LE(host.tickMs(), 2500u);
}

TEST_F(MovieDecoderTest, AMovieCutOffInTheMiddlePlaysWhatIsThereThenEnds) {
  const std::string good = movie("good.avi");
  const auto half = std::filesystem::file_size(good) / 2;
  std::filesystem::resize_file(good, half);
  auto d = open(good);
  ASSERT_TRUE(d);
  long pictures = 0;
  while (update(*d) == Step::NewPicture) ++pictures;
  // Half the file holds roughly 10 of the 20 pictures; the wide bounds leave room for how the data
  // is spread.
  EXPECT_GT(pictures, 3);
  EXPECT_LT(pictures, 17);
  EXPECT_EQ(update(*d), Step::Ended);
}

}  // namespace
