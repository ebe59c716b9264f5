/*
 * Checks music playback from three levels: the CD-style device g_cdAudio that scenes talk to, the
 * TrackStreamer that decodes on its own thread, and the MusicDecoder that turns a file into 44100
 * Hz stereo. Tests write generated tones into a temporary data root, start a track, then move the
 * clock by setting g_frameTick or advancing the host. Results are read back from the host's trace
 * lines, message boxes, debug lines and stream counters. A scene's start tick is shared between
 * startSceneTrack, which sets it, and replayWhenRunOut, which measures from it and sets it again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/App.h"
#include "engine/CdAudio.h"
#include "engine/DataPath.h"
#include "platform/MusicDecoder.h"
#include "platform/TrackStreamer.h"
#include "engine/SceneManager.h"
#include "tests/FreshGame.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/MusicKit.h"
#include "tools/datakit/SoundKit.h"

namespace {

class MusicTest : public HeadlessTest {
 protected:
  // A track file of the given length (16-bit mono at 22050 Hz).
  void writeTrack(const std::string& name, int ms) {
    std::vector<uint8_t> pcm = datakit::toneSamples(22050, 16, 1, ms, 440, 440);
    ASSERT_TRUE(datakit::writeFileBytes((root.path() / "Music" / name).string(),
                                        datakit::wavFile(1, 22050, 16, pcm)));
    // Must follow the write: lookups are cached, so a file added later could otherwise go unseen
    // by the device.
    datapath::clearCache();
  }
  // A started track leaves one line such as "music 2", and stopping does not remove it, so the
  // size of this list is the number of starts so far.
  std::vector<std::string> musicTraces() const { return tracesStartingWith("music "); }
  TempDataRoot root{false};
  // Passed by reference as the scene's start tick, in milliseconds of g_frameTick.
  uint32_t start = 0;
};

// Zero means "not a track". The name must be one or two digits, optionally after "track" in either
// case and one space, underscore or hyphen, and end in a music extension. So "track-9.flac" gives
// 9, while "1234.wav" has too many digits, "00.wav" has no valid number and "Track2b.ogg" has a
// letter after the digit.
TEST(CdAudioNames, TrackNumbersFromFileNames) {
  const std::pair<const char*, int> cases[] = {
      {"Track02.ogg", 2}, {"track2.wav", 2},   {"track02.FLAC", 2}, {"track_02.mp3", 2},
      {"02.wav", 2},      {"TRACK12.WAV", 12}, {"Track 05.ogg", 5}, {"track-9.flac", 9},
      {"Track02.txt", 0}, {"readme.md", 0},    {"tracks.wav", 0},   {"track.wav", 0},
      {"1234.wav", 0},    {"00.wav", 0},       {"Track02", 0},      {"Track2b.ogg", 0},
  };
  for (const auto& [name, track] : cases) EXPECT_EQ(CdAudio::trackNumberOfFile(name), track) << name;
}

// A missing folder is a valid state, not an error: the device opens, counts 0 tracks, and the
// start tick is still set although nothing plays.
TEST_F(MusicTest, NoMusicFolderIsADriveWithoutADisc) {
  g_frameTick = 500;
  g_cdAudio.startSceneTrack(1, 2, start);
  EXPECT_TRUE(host.boxes().empty()) << "silence without a box";
  EXPECT_TRUE(musicTraces().empty());
  EXPECT_EQ(g_cdAudio.deviceId, 1) << "the query succeeded: the device stays open";
  EXPECT_EQ(g_cdAudio.trackCount, 0);
  EXPECT_EQ(start, 500u);
  // 200 s after the start is well past the 135 s length, so a replay is due here and must still
  // stay silent.
  g_frameTick = 500 + 200000;
  g_cdAudio.replayWhenRunOut(1, 1, 2, 135, start);
  EXPECT_TRUE(musicTraces().empty());
  EXPECT_TRUE(host.boxes().empty());
}

TEST_F(MusicTest, AnUnreadableMusicFolderWarnsOncePerSceneLoad) {
  // Something named Music that cannot be read as a folder.
  ASSERT_TRUE(datakit::writeFileBytes((root.path() / "Music").string(), {1, 2, 3}));
  datapath::clearCache();
  g_cdAudio.startSceneTrack(1, 2, start);
  // An ASSERT, because the lines below index the first box.
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].caption, "警告");
  EXPECT_EQ(host.boxes()[0].text, "這個光碟機正在使用中!");
  EXPECT_EQ(g_cdAudio.deviceId, 0) << "the device was closed";
  // The scene goes on: its replays and its stop do nothing and show nothing.
  g_frameTick = 1000000;
  // A replay is long overdue at this tick, so it is the closed device that keeps it quiet, not the
  // clock.
  g_cdAudio.replayWhenRunOut(1, 1, 2, 135, start);
  EXPECT_EQ(g_cdAudio.playTrack(2), 0);
  g_cdAudio.stopSceneTrack(1);
  EXPECT_EQ(host.boxes().size(), 1u);
  EXPECT_TRUE(musicTraces().empty());
  // The next music scene opens the device again and is told again.
  g_cdAudio.startSceneTrack(1, 4, start);
  EXPECT_EQ(host.boxes().size(), 2u);
}

TEST_F(MusicTest, AFolderOfTracksPlaysTheSceneTrack) {
  writeTrack("Track02.wav", 300);
  writeTrack("track_05.wav", 300);
  g_frameTick = 1234;
  g_cdAudio.startSceneTrack(1, 2, start);
  EXPECT_TRUE(host.boxes().empty());
  // The count is the highest track number, not the number of files: tracks 2 and 5 give 5. Track 3
  // is therefore within the disc but has no file, and track 6 is past its end; both return 0.
  EXPECT_EQ(g_cdAudio.trackCount, 5) << "tracks 1 to 5 are on the disc, some of them not music";
  EXPECT_EQ(musicTraces(), std::vector<std::string>{"music 2"});
  EXPECT_EQ(start, 1234u);
  // The start itself queues the first samples; feed() has not been called yet.
  EXPECT_GT(host.streamQueuedMs(), 0u);
  EXPECT_EQ(g_cdAudio.playTrack(3), 0) << "a track without a file is silent";
  EXPECT_EQ(g_cdAudio.playTrack(6), 0) << "beyond the last track";
  EXPECT_EQ(g_cdAudio.playTrack(5), 1);
  g_cdAudio.stopSceneTrack(1);
  EXPECT_EQ(host.streamQueuedMs(), 0u) << "stop drops what is queued";
  EXPECT_EQ(musicTraces(), (std::vector<std::string>{"music 2", "music 5"}));
}

// The length compared is the 135 s passed in, not that of the 200 ms file. Elapsed time is cut to
// whole seconds and must be greater than it: 135999 ms counts as 135 and does nothing, 136000 ms
// counts as 136 and replays.
TEST_F(MusicTest, TheTrackIsReplayedOnTheFirstFrameWhoseWholeSecondsExceedItsLength) {
  writeTrack("Track02.wav", 200);
  const uint32_t t = 50000;
  g_frameTick = t;
  g_cdAudio.startSceneTrack(1, 2, start);
  for (uint32_t tick : {t + 1000, t + 135000, t + 135999}) {
    g_frameTick = tick;
    g_cdAudio.replayWhenRunOut(1, 1, 2, 135, start);
    EXPECT_EQ(musicTraces().size(), 1u) << tick - t;
  }
  g_frameTick = t + 136000;
  g_cdAudio.replayWhenRunOut(1, 1, 2, 135, start);
  EXPECT_EQ(musicTraces().size(), 2u);
  EXPECT_EQ(start, t + 136000) << "the replay starts the count again";
  // Measured from the replay, this is again 135 whole seconds. Measured from the first start it
  // would be 271 and would wrongly replay.
  g_frameTick = t + 136000 + 135999;
  g_cdAudio.replayWhenRunOut(1, 1, 2, 135, start);
  EXPECT_EQ(musicTraces().size(), 2u);
}

// At 200 s a replay is due, so the flags alone hold it back: the second argument is 0 in the first
// call (scene left), the first is 0 in the second call (music off).
TEST_F(MusicTest, NoReplayInTheFrameTheSceneLeftOrWithMusicOff) {
  writeTrack("Track02.wav", 200);
  g_frameTick = 0;
  g_cdAudio.startSceneTrack(1, 2, start);
  g_cdAudio.stopSceneTrack(1);
  g_frameTick = 200000;
  g_cdAudio.replayWhenRunOut(1, 0, 2, 135, start);
  g_cdAudio.replayWhenRunOut(0, 1, 2, 135, start);
  EXPECT_EQ(musicTraces().size(), 1u);
  EXPECT_EQ(host.streamQueuedMs(), 0u) << "the music stopped when the scene left stays stopped";
}

TEST_F(MusicTest, MusicOffTouchesNothing) {
  writeTrack("Track02.wav", 200);
  // An arbitrary non-zero value that shows the start tick is left alone when music is off.
  start = 7;
  g_cdAudio.startSceneTrack(0, 2, start);
  EXPECT_EQ(g_cdAudio.deviceId, 0);
  EXPECT_EQ(start, 7u);
  EXPECT_TRUE(musicTraces().empty());
}

// open() returns 0 for success, also when the device is already open, and then keeps the same id.
// After close() the id is 0 and the remaining calls must be harmless in that state.
TEST_F(MusicTest, OpeningAnOpenDeviceKeepsItAndAClosedDeviceDoesNothing) {
  writeTrack("Track02.wav", 200);
  EXPECT_EQ(g_cdAudio.open('D'), 0);
  const int id = g_cdAudio.deviceId;
  EXPECT_NE(id, 0);
  EXPECT_EQ(g_cdAudio.open('D'), 0);
  EXPECT_EQ(g_cdAudio.deviceId, id);
  g_cdAudio.close();
  EXPECT_EQ(g_cdAudio.deviceId, 0);
  g_cdAudio.checkMedia();
  g_cdAudio.readTrackCount();
  EXPECT_EQ(g_cdAudio.trackCount, 0);
  EXPECT_EQ(g_cdAudio.playTrack(2), 0);
  g_cdAudio.stop();
  EXPECT_TRUE(musicTraces().empty());
}

TEST_F(MusicTest, TheStreamIsFedAsItPlaysUntilTheTrackEnds) {
  writeTrack("Track02.wav", 1500);
  g_cdAudio.startSceneTrack(1, 2, start);
  // This counter is a running total of frames queued, unlike streamQueuedMs(), which falls to 0
  // when the queue is dropped.
  const size_t first = host.streamFramesQueued();
  EXPECT_LT(first, 44100u) << "decoded a little ahead, not the whole track at once";
  // 200 frames of 16 ms are 3.2 s, more than twice the 1.5 s track, so feeding also goes on past
  // its end and must add nothing there.
  for (int frame = 0; frame < 200; ++frame) {
    host.advance(16);
    g_cdAudio.feed();
  }
  // 1.5 s at 22050 Hz is 1.5 s at 44100 Hz.
  EXPECT_NEAR(static_cast<double>(host.streamFramesQueued()), 66150.0, 64.0);
}

// 300 bytes of 0x55 are no Ogg stream. Here the file is opened within the call, so the failure is
// known at once and no trace is written; with a real-time stream the track counts as started
// first.
TEST_F(MusicTest, AnUndecodableTrackIsSilent) {
  ASSERT_TRUE(datakit::writeFileBytes((root.path() / "Music" / "Track02.ogg").string(),
                                      std::vector<uint8_t>(300, 0x55)));
  datapath::clearCache();
  g_cdAudio.startSceneTrack(1, 2, start);
  EXPECT_TRUE(musicTraces().empty());
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_EQ(host.streamQueuedMs(), 0u);
}

TEST_F(MusicTest, TheDemoTracksPlayAndAreNoLongerThanTheScenesAssume) {
  ASSERT_TRUE(datakit::writeDemoMusic(root.path().string()));
  datapath::clearCache();
  // The three steps that make the disc usable, in order: open the device, check the media, then
  // read the count that playTrack() is limited by.
  g_cdAudio.open('D');
  g_cdAudio.checkMedia();
  g_cdAudio.readTrackCount();
  EXPECT_EQ(g_cdAudio.trackCount, 12);
  for (const datakit::DemoTrack& t : datakit::demoTracks()) {
    EXPECT_EQ(g_cdAudio.playTrack(t.track), 1) << t.track;
    char name[32];
    std::snprintf(name, sizeof name, "Track%02d.wav", t.track);
    platform::MusicDecoder d;
    ASSERT_TRUE(d.open((root.path() / "Music" / name).string()));
    // The shortest lengths the scenes assume: track 5 41 s, track 8 50 s, all others more.
    const uint32_t limit = t.track == 5 ? 41000 : t.track == 8 ? 50000 : 45000;
    // A scene replays after its assumed length, so a longer track would be started over before it
    // had finished.
    EXPECT_LE(d.durationMs(), limit) << t.track;
    EXPECT_GT(d.durationMs(), 5000u) << t.track;
  }
}

// A host that counts every stereo frame ever queued on the stream voice.
class CountingHost : public platform::HeadlessHost {
 public:
  uint64_t framesEverQueued = 0;
  void queueStream(const int16_t* samples, size_t frames, bool clear) override {
    // Counted before the base class sees them and regardless of clear, so the total never goes
    // down, even for frames that are later dropped.
    framesEverQueued += frames;
    HeadlessHost::queueStream(samples, frames, clear);
  }
};

// Runs the real program loop with scheduled events. The 30 s tune outlasts the 10 s run, so a
// shortfall in queued frames means that feeding paused while minimised.
TEST(MusicWhileMinimised, TheDiscPlaysOnWhileNoFrameRuns) {
  startFreshGame();
  TempDataRoot root;
  const std::vector<uint8_t> tune = datakit::toneSamples(22050, 16, 1, 30000, 440, 440);
  ASSERT_TRUE(datakit::writeFileBytes((root.path() / "Music" / "Track02.wav").string(),
                                      datakit::wavFile(1, 22050, 16, tune)));
  datapath::clearCache();
  CountingHost host;
  host.setFrameMs(16);
  // Minimised from 1 s to 9 s, then ended a second later.
  host.schedule(1000, {platform::EventType::Activate, true});
  host.schedule(9000, {platform::EventType::Activate, false});
  host.schedule(10000, {platform::EventType::Close});
  platform::setHost(&host);
  uint32_t start = 0;
  g_cdAudio.startSceneTrack(1, 2, start);
  g_sceneManager.currentSceneId = 99;  // no scene: only the shell and the music run
  EXPECT_EQ(runProgram(), kExitNormal);
  const uint32_t end = host.tickMs();
  // The host is a local object, so the global pointer to it has to be cleared before it goes out
  // of scope.
  platform::setHost(nullptr);
  // The voice was kept supplied the whole time, minimised or not: about 10 s and its lead.
  EXPECT_GE(end, 10000u);
  // 44.1 frames per ms, with a lead of 400 ms and 0.3 s of slack. For an end at 10000 ms that is
  // 458640 frames, give or take 13230; a pause during the 8 s minimised would lose about 352800.
  EXPECT_NEAR(static_cast<double>(host.framesEverQueued), 44.1 * (end + 400), 44100.0 * 0.3);
}

// The decoder thread's hand-over: a later start or a stop drops what an earlier start decoded,
// and taking the samples as they come gives the same samples as waiting for them.
class TrackStreamerTest : public ::testing::Test {
 protected:
  std::string writeTone(const std::string& name, int ms, double hz) {
    const std::string file = (root.path() / name).string();
    // EXPECT rather than ASSERT, since a gtest ASSERT can be used only in functions returning
    // void.
    EXPECT_TRUE(datakit::writeFileBytes(
        file, datakit::wavFile(1, 22050, 16, datakit::toneSamples(22050, 16, 1, ms, hz, hz))));
    return file;
  }
  // Every sample of the track, taken as the frame thread takes them.
  static std::vector<int16_t> takeAll(platform::TrackStreamer& s, bool wait) {
    // Two samples per stereo frame. take() counts in frames, so n frames fill 2 * n entries.
    std::vector<int16_t> all, chunk(2 * platform::TrackStreamer::kChunkFrames);
    // A limit against hanging: if it passes, the samples gathered so far are returned and the
    // callers' size checks fail.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      const size_t n = s.take(chunk.data(), platform::TrackStreamer::kChunkFrames, wait);
      all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<long>(2 * n));
      // Getting 0 frames is not the end by itself, as without waiting the decoder may just have
      // nothing ready. The track is over once the state is neither opening nor playing.
      if (n == 0 && s.state() != platform::TrackStreamer::State::kPlaying &&
          s.state() != platform::TrackStreamer::State::kOpening) {
        break;
      }
      if (n == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return all;
  }
  TempDataRoot root{false};
};

TEST_F(TrackStreamerTest, ALaterStartOrAStopDropsWhatCameBefore) {
  const std::string longer = writeTone("a.wav", 2000, 300), shorter = writeTone("b.wav", 500, 600);
  platform::TrackStreamer s;
  s.start(longer);
  s.start(shorter);
  // Sizes here are in samples: 0.5 s * 44100 * 2 = 44100. Anything left from the 2 s track would
  // push the total above that.
  EXPECT_NEAR(static_cast<double>(takeAll(s, true).size()), 2 * 22050.0, 64.0)
      << "only the second track's half second";
  EXPECT_EQ(s.state(), platform::TrackStreamer::State::kIdle) << "taken to its end";
  s.start(longer);
  // Gives the decoder thread time to get going, so that stop() is likely to have decoded samples
  // to drop.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  s.stop();
  int16_t out[64];
  EXPECT_EQ(s.take(out, 32, true), 0u) << "a stopped track gives nothing, and nothing waits";
  EXPECT_EQ(s.state(), platform::TrackStreamer::State::kIdle);
}

TEST_F(TrackStreamerTest, TakingWhatIsReadyGivesTheSamplesOfWaiting) {
  const std::string file = writeTone("a.wav", 3000, 440);
  platform::TrackStreamer s;
  s.start(file);
  const std::vector<int16_t> waited = takeAll(s, true);
  s.start(file);
  const std::vector<int16_t> asReady = takeAll(s, false);
  // Rules out two equally empty or cut-short results, which would pass the comparison below.
  EXPECT_NEAR(static_cast<double>(waited.size()), 2 * 3 * 44100.0, 64.0);
  EXPECT_TRUE(waited == asReady);
}

TEST_F(TrackStreamerTest, AFileThatCannotBeOpenedSaysWhyOnce) {
  const std::string file = (root.path() / "bad.ogg").string();
  ASSERT_TRUE(datakit::writeFileBytes(file, std::vector<uint8_t>(300, 0x55)));
  platform::TrackStreamer s;
  s.start(file);
  // Opening happens on the decoder thread, so the result has to be waited for before the failure
  // text is read. takeFailure() hands the text over and clears it.
  EXPECT_EQ(s.waitOpened(), platform::TrackStreamer::State::kFailed);
  EXPECT_FALSE(s.takeFailure().empty());
  EXPECT_TRUE(s.takeFailure().empty());
  int16_t out[64];
  EXPECT_EQ(s.take(out, 32, true), 0u);
}

// On a sound device the frame never waits for the music: the track starts, the frames take what
// the decoder thread has ready, and the whole track reaches the voice.
TEST_F(MusicTest, OnASoundDeviceTheTrackComesFromTheDecoderThread) {
  writeTrack("Track02.wav", 300);
  ASSERT_TRUE(datakit::writeFileBytes((root.path() / "Music" / "Track03.ogg").string(),
                                      std::vector<uint8_t>(300, 0x55)));
  datapath::clearCache();
  // Set before the start, so that the track goes through the decoder thread from its first sample.
  host.setRealTimeStream(true);
  g_cdAudio.startSceneTrack(1, 2, start);
  EXPECT_EQ(musicTraces(), std::vector<std::string>{"music 2"});
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (host.streamFramesQueued() < 13230 && std::chrono::steady_clock::now() < giveUp) {
    host.advance(16);
    g_cdAudio.feed();
    // host.advance() moves only the simulated clock; the decoder thread needs real time to work.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  EXPECT_NEAR(static_cast<double>(host.streamFramesQueued()), 13230.0, 64.0) << "0.3 s";
  // A file the decoder thread cannot open is told on the debug output and stays silent.
  const size_t linesBefore = host.debugLines().size();
  // Returns 1 although the file is bad, because it has not been opened yet. The failure comes to
  // light in a later feed().
  EXPECT_EQ(g_cdAudio.playTrack(3), 1);
  while (host.debugLines().size() == linesBefore && std::chrono::steady_clock::now() < giveUp) {
    g_cdAudio.feed();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  ASSERT_EQ(host.debugLines().size(), linesBefore + 1);
  // rfind with position 0 matches only at the beginning, which makes this a test for the prefix.
  EXPECT_EQ(host.debugLines().back().rfind("music: cannot play ", 0), 0u);
  g_cdAudio.feed();
  EXPECT_EQ(host.streamQueuedMs(), 0u);
  EXPECT_EQ(host.debugLines().size(), linesBefore + 1) << "told once";
}

TEST(MusicDecoderTest, DecodesAMonoWavToStereoAt44100) {
  TempDataRoot root(false);
  std::vector<uint8_t> pcm;
  for (int i = 0; i < 11025; ++i) {  // 1 s at 11025 Hz, a slow ramp
    // Runs from -10000 to 9900 in steps of 100 and starts over every 200 samples.
    const auto s = static_cast<int16_t>((i % 200) * 100 - 10000);
    pcm.push_back(static_cast<uint8_t>(s));
    // WAV samples are little-endian, low byte first. The cast to unsigned keeps the shift from
    // carrying the sign along.
    pcm.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  const std::string file = (root.path() / "t.wav").string();
  ASSERT_TRUE(datakit::writeFileBytes(file, datakit::wavFile(1, 11025, 16, pcm)));
  platform::MusicDecoder d;
  ASSERT_TRUE(d.open(file));
  EXPECT_EQ(d.durationMs(), 1000u);
  std::vector<int16_t> out(2 * 4096);
  size_t total = 0;
  bool channelsEqual = true;
  while (size_t n = d.read(out.data(), 4096)) {
    for (size_t i = 0; i < n; ++i) channelsEqual = channelsEqual && out[2 * i] == out[2 * i + 1];
    total += n;
  }
  // 11025 frames brought up to 44100 Hz are four times as many.
  EXPECT_NEAR(static_cast<double>(total), 44100.0, 32.0);
  EXPECT_TRUE(channelsEqual) << "a mono track plays the same on both sides";
  EXPECT_EQ(d.read(out.data(), 4096), 0u);
  // A failed open also lets go of the file that was open before, as isOpen() shows.
  EXPECT_FALSE(d.open((root.path() / "none.ogg").string()));
  EXPECT_FALSE(d.isOpen());
}

}  // namespace
