/*
 * Checks sound handling from the bytes of a WAV file to the playing voice: what the loader
 * accepts, which voice plays, who owns a slot's sound and what reaches the debug output. The
 * fixture tests write WAV images built in memory into a temporary data folder, load them by game
 * path and move the headless host's clock by hand to see when a voice stops. They share the global
 * sound device, and the host's count of loaded clips shows whether sounds were freed. Two tests
 * need no fixture: one brings its own host without audio, the other inspects header bytes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/App.h"
#include "engine/SoundBuffer.h"
#include "engine/SoundDevice.h"
#include "engine/SoundSlots.h"
#include "tests/HeadlessFixture.h"
#include "tests/TempDataRoot.h"
#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/SoundKit.h"
#include "tests/FreshGame.h"

namespace {

// The values run 1, 8, 15 and so on, wrapping at 256. The tests depend on how many bytes there
// are, since the count sets the playing time, and not on what they hold.
std::vector<uint8_t> samples(size_t n) {
  std::vector<uint8_t> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<uint8_t>(i * 7 + 1);
  return s;
}

// Overwrites a little-endian field in place. The caller must make sure that off + 4 lies within
// the file, as nothing is checked or grown here.
void put32At(std::vector<uint8_t>& f, size_t off, uint32_t v) {
  for (int i = 0; i < 4; ++i) f[off + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16At(std::vector<uint8_t>& f, size_t off, uint16_t v) {
  f[off] = static_cast<uint8_t>(v);
  f[off + 1] = static_cast<uint8_t>(v >> 8);
}

// Opens the global device before each test. If init fails, the fatal assertion in SetUp keeps the
// test body from running against a closed device.
class SoundTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_EQ(g_soundDevice.init(), 1);
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(datakit::writeFileBytes((root.data() / "Wav" / name).string(), bytes));
    datapath::clearCache();
  }
  // How long the loaded sound plays: the headless device derives it from the sample count.
  uint32_t playingMs(SoundBuffer& s) {
    // A fixed start time makes the result independent of earlier clock moves. The clock then goes
    // forward one millisecond per step, so the number of steps is the playing time; the limit of
    // 100000 ends the loop if a clip never stops.
    host.setTick(100000);
    // A refused play gives 0, which cannot be mistaken for a real length in the callers' checks.
    if (s.play(0, 0, 0) != 1) return 0;
    uint32_t ms = 0;
    while (host.clipPlaying(s.voices[0]) && ms < 100000) {
      host.advance(1);
      ++ms;
    }
    host.advance(1000);
    return ms;
  }
  std::vector<std::string> soundTraces() const { return tracesStartingWith("sound "); }
  TempDataRoot root{false};
};

// The WAV files the loader meets, and what it makes of them.
struct WavCase {
  const char* name;
  std::vector<uint8_t> file;
  // When false, the test also expects the buffer to have no device and play to return 0.
  bool loads;
  uint32_t playMs;  // how long the loaded sound plays
};

TEST_F(SoundTest, WavHeaderTable) {
  using datakit::wavFile;
  // Playing times follow from data bytes divided by bytes per second: 2205 bytes at 11025 per
  // second give 200 ms, and 8820 bytes of 16-bit stereo at 88200 per second give 100 ms.
  std::vector<WavCase> cases;
  cases.push_back({"canonical 8-bit mono 11025", wavFile(1, 11025, 8, samples(2205)), true, 200});
  cases.push_back(
      {"canonical 16-bit stereo 22050", wavFile(2, 22050, 16, samples(22050 * 4 / 10)), true, 100});
  {
    // An 18-byte fmt chunk: the fields are read at the fixed offsets all the same, so the data
    // size comes from the bytes at 40 ("ta" and half the real size) and is cut to the file.
    auto f = wavFile(1, 10000, 8, samples(1000), 2);
    cases.push_back({"fmt chunk of 18 bytes", f, true, static_cast<uint32_t>((f.size() - 44) / 10)});
  }
  {
    // An extra chunk before the data: offset 40 holds that chunk's size, 26 bytes.
    auto f = wavFile(1, 1000, 8, samples(500));
    // The chunk is 8 bytes of name and size plus 26 bytes of content, hence the resize to 34.
    // Inserted at 36, it puts its size field at offset 40, and 26 bytes at 1000 per second play
    // for 26 ms.
    std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 26, 0, 0, 0};
    list.resize(34, 'x');
    f.insert(f.begin() + 36, list.begin(), list.end());
    cases.push_back({"extra chunk before the data", f, true, 26});
  }
  {
    auto f = wavFile(1, 1000, 8, samples(300));
    // The header claims 1000000 bytes but 300 follow it, so the size is cut to what is there: 300
    // ms at 1000 bytes per second.
    put32At(f, 40, 1000000);
    cases.push_back({"data size larger than the file", f, true, 300});
  }
  {
    // 301 bytes hold 150 whole 16-bit samples and one odd byte, which must be dropped: 150 ms at
    // 1000 samples per second.
    auto f = wavFile(1, 1000, 16, samples(301));
    cases.push_back({"half a sample frame at the end", f, true, 150});
  }
  {
    auto f = wavFile(1, 11025, 8, samples(100));
    // One byte less than the 44-byte header, so the fields cannot all be read.
    f.resize(43);
    cases.push_back({"43 bytes", f, false, 0});
  }
  cases.push_back({"header without samples", wavFile(1, 11025, 8, {}), false, 0});
  cases.push_back({"empty file", {}, false, 0});
  // Starts from a valid 16-bit mono file and spoils a single field, so that field alone can be the
  // reason for the refusal. The width matters: four bytes written at 32 would also overwrite the
  // bits field at 34.
  auto bad = [&](const char* name, size_t off, int width, uint32_t v) {
    auto f = wavFile(1, 11025, 16, samples(1000));
    if (width == 2) put16At(f, off, static_cast<uint16_t>(v));
    else put32At(f, off, v);
    cases.push_back({name, f, false, 0});
  };
  bad("block alignment 0", 32, 2, 0);
  // 16-bit mono needs an alignment of 2; 4 would be right for stereo.
  bad("block alignment that does not match", 32, 2, 4);
  bad("no channels", 22, 2, 0);
  bad("three channels", 22, 2, 3);
  bad("24 bits", 34, 2, 24);
  bad("0 bits", 34, 2, 0);
  // Rates from 1000 to 192000 are accepted. Both limits load in other cases of this table, and
  // here the values just outside them are refused.
  bad("sample rate 999", 24, 4, 999);
  bad("sample rate 192001", 24, 4, 192001);
  bad("sample rate 0", 24, 4, 0);
  {
    auto f = wavFile(1, 192000, 8, samples(19200));
    cases.push_back({"sample rate 192000", f, true, 100});
  }

  int n = 0;
  for (const WavCase& c : cases) {
    const std::string file = "case" + std::to_string(n++) + ".Wav";
    write(file, c.file);
    // Declared inside the loop so that each buffer is destroyed before the next case. The clip
    // count after the loop relies on this.
    SoundBuffer s;
    const std::string path = "Data\\Wav\\" + file;
    EXPECT_EQ(s.load(&g_soundDevice, path.c_str(), 1), c.loads ? 1 : 0) << c.name;
    if (!c.loads) {
      EXPECT_EQ(s.device, nullptr) << c.name;
      EXPECT_EQ(s.play(0, 0, 0), 0) << c.name << ": an unloaded sound stays silent";
      continue;
    }
    EXPECT_EQ(playingMs(s), c.playMs) << c.name;
  }
  EXPECT_EQ(host.clipsLoaded(), 0u) << "every case freed what it loaded";
}

TEST_F(SoundTest, LoadFailsWithoutAFileADeviceOrAPath) {
  write("ok.Wav", datakit::wavFile(1, 11025, 8, samples(100)));
  SoundBuffer s;
  EXPECT_EQ(s.load(&g_soundDevice, "Data\\Wav\\missing.Wav", 1), 0);
  EXPECT_EQ(s.load(nullptr, "Data\\Wav\\ok.Wav", 1), 0);
  EXPECT_EQ(s.load(&g_soundDevice, nullptr, 1), 0);
  // Never initialised, unlike the global device, so loading through it must fail although the file
  // is good.
  SoundDevice closed;
  EXPECT_EQ(s.load(&closed, "Data\\Wav\\ok.Wav", 1), 0);
  EXPECT_EQ(s.load(&g_soundDevice, "Data\\Wav\\ok.Wav", 0), 1) << "no voices counts as one";
  EXPECT_EQ(s.voiceCount, 1);
  EXPECT_EQ(s.load(&g_soundDevice, "data\\wav\\OK.WAV", 1), 1) << "names in any case";
  EXPECT_EQ(host.clipsLoaded(), 1u) << "loading again freed the first load";
}

// A sound that is there but cannot be used stays silent like a missing one, but the debug
// output (and stderr) names it; a named pipe is not waited on, a huge file is not allocated.
TEST_F(SoundTest, APipeOrAHugeFileStaysSilentAndIsNamed) {
  std::filesystem::create_directories(root.data() / "Wav");
  // The pipe has no writer, so a plain blocking open for reading would hang the test. It is made
  // before write(), which clears the path cache.
  ASSERT_EQ(::mkfifo((root.data() / "Wav" / "pipe.Wav").c_str(), 0644), 0);
  write("huge.Wav", datakit::wavFile(1, 11025, 8, samples(100)));
  // Stretches a valid small file to 64 GiB. The header still describes 100 samples, so it is the
  // file's length that gets it refused. The 64-bit type is needed because the shift would overflow
  // an int.
  std::filesystem::resize_file(root.data() / "Wav" / "huge.Wav", uint64_t{64} << 30);
  for (const char* name : {"pipe.Wav", "huge.Wav"}) {
    SoundBuffer s;
    const std::string path = std::string("Data\\Wav\\") + name;
    EXPECT_EQ(s.load(&g_soundDevice, path.c_str(), 1), 0) << name;
    ASSERT_FALSE(host.debugLines().empty());
    EXPECT_NE(host.debugLines().back().find("sound " + path + " stays silent"), std::string::npos)
        << host.debugLines().back();
  }
  const size_t lines = host.debugLines().size();
  SoundBuffer missing;
  EXPECT_EQ(missing.load(&g_soundDevice, "Data\\Wav\\missing.Wav", 1), 0);
  EXPECT_EQ(host.debugLines().size(), lines) << "a missing sound is silent by design";
}

TEST_F(SoundTest, ASoundStillPlayingIsNotStartedAgain) {
  // With a single voice, a second play is refused until the first is over: started at 5000, the
  // sound is still busy at 5249 and free at 5250. The refused call leaves no trace, hence two
  // trace lines for three calls.
  write("click.Wav", datakit::wavFile(1, 1000, 8, samples(250)));  // 250 ms
  SoundBuffer s;
  ASSERT_EQ(s.load(&g_soundDevice, "Data\\Wav\\click.Wav", 1), 1);
  host.setTick(5000);
  EXPECT_EQ(s.play(0, 0, 0), 1);
  host.setTick(5249);
  EXPECT_EQ(s.play(0, 0, 0), 0) << "still playing";
  EXPECT_TRUE(host.clipPlaying(s.voices[0]));
  host.setTick(5250);
  EXPECT_EQ(s.play(0, 0, 0), 1) << "over: plays again";
  EXPECT_EQ(soundTraces(),
            (std::vector<std::string>{"sound Data\\Wav\\click.Wav", "sound Data\\Wav\\click.Wav"}));
}

// With two voices a busy sound is not refused. The starts at 0 and 10 take one voice each, ending
// at 250 and 260; at 20 both are busy, so the one that started first begins again.
TEST_F(SoundTest, SeveralVoicesOverlapAndTheOldestIsRestarted) {
  write("swing.Wav", datakit::wavFile(1, 1000, 8, samples(250)));
  SoundBuffer s;
  ASSERT_EQ(s.load(&g_soundDevice, "Data\\Wav\\swing.Wav", 2), 1);
  host.setTick(0);
  EXPECT_EQ(s.play(0, 0, 0), 1);
  host.setTick(10);
  EXPECT_EQ(s.play(0, 0, 0), 1) << "the second voice";
  host.setTick(20);
  EXPECT_EQ(s.play(0, 0, 0), 1) << "the first voice stopped and started again";
  host.setTick(260);
  EXPECT_TRUE(host.clipPlaying(s.voices[0])) << "restarted at 20, so it plays until 270";
  EXPECT_FALSE(host.clipPlaying(s.voices[1]));
}

TEST_F(SoundTest, ADisabledDeviceReportsSuccessWithoutSound) {
  write("a.Wav", datakit::wavFile(1, 1000, 8, samples(250)));
  SoundBuffer s;
  ASSERT_EQ(s.load(&g_soundDevice, "Data\\Wav\\a.Wav", 1), 1);
  // Set after loading, so the clip exists and only the play call meets the disabled device.
  g_soundDevice.disabled = 1;
  EXPECT_EQ(s.play(0, 0, 0), 1);
  EXPECT_FALSE(host.clipPlaying(s.voices[0]));
  EXPECT_TRUE(soundTraces().empty());
}

TEST_F(SoundTest, SlotsAreOwnedByTheSceneWhateverTheSoundSetting) {
  write("hover.Wav", datakit::wavFile(1, 1000, 8, samples(100)));
  createSound(11, "Data\\Wav\\hover.Wav");
  createSound(12, "Data\\Wav\\missing.Wav");
  ASSERT_TRUE(g_soundSlots[11]);
  ASSERT_TRUE(g_soundSlots[12]) << "a sound that did not load still fills its slot, silent";
  // Two slots are filled but just one clip is loaded, since the missing file brought none.
  EXPECT_EQ(host.clipsLoaded(), 1u);
  EXPECT_EQ(playSound(11, 0), 0) << "sound off";
  EXPECT_EQ(playSound(12, 1), 0);
  EXPECT_EQ(playSound(13, 1), 0) << "an empty slot plays nothing";
  EXPECT_EQ(playSound(11, 1), 1);
  // Creating into a full slot frees the old sound first.
  createSound(11, "Data\\Wav\\hover.Wav");
  EXPECT_EQ(host.clipsLoaded(), 1u);
  // Sound switched off meanwhile: the scene still deletes what it created.
  deleteSounds(11, 17);
  EXPECT_FALSE(g_soundSlots[11]);
  EXPECT_FALSE(g_soundSlots[12]);
  EXPECT_EQ(host.clipsLoaded(), 0u);
}

TEST_F(SoundTest, StartUpEmptiesTheSlotsAndShutdownFreesWhatIsLeft) {
  // A second data root for this test. The file is written into it directly because write() would
  // put it into the fixture's own root.
  TempDataRoot game;  // with fonts, for the whole program
  ASSERT_TRUE(datakit::writeFileBytes((game.data() / "Wav" / "x.Wav").string(),
                                      datakit::wavFile(1, 1000, 8, samples(100))));
  // Stands for a sound left over from before the start. createSound has to come after
  // initInstance, which would otherwise empty its slot too.
  g_soundSlots[3] = std::make_unique<SoundBuffer>();
  ASSERT_EQ(initInstance(), 1);
  EXPECT_FALSE(g_soundSlots[3]);
  createSound(5, "Data\\Wav\\x.Wav");
  ASSERT_EQ(host.clipsLoaded(), 1u);
  shutdownGame();
  EXPECT_FALSE(g_soundSlots[5]);
  EXPECT_EQ(host.clipsLoaded(), 0u);
}

TEST(SoundDeviceTest, ErrorsAreNamedInTheDebugOutput) {
  startFreshGame();
  platform::HeadlessHost host;
  platform::setHost(&host);
  // Must be set before init, which then fails, disables the device and writes the first of the
  // four expected lines itself.
  host.setAudioAvailable(false);
  SoundDevice device;
  EXPECT_EQ(device.init(), 0);
  EXPECT_EQ(device.disabled, 1);
  traceDirectSoundError(kSoundErrAllocated);
  traceDirectSoundError(kSoundErrUninitialized);
  traceDirectSoundError(999);
  EXPECT_EQ(host.debugLines(),
            (std::vector<std::string>{"DirectSound Error 'DSERR_NODRIVER.'\n",
                                      "DirectSound Error 'DSERR_ALLOCATED.'\n",
                                      "DirectSound Error 'DSERR_UNINITIALIZED.'\n",
                                      "DirectSound Error 'Unknown Error.'\n"}));
  // The host is a local variable, so it has to be unhooked before it goes out of scope. The checks
  // above are non-fatal, which means this line is reached even if one of them fails.
  platform::setHost(nullptr);
}

TEST_F(SoundTest, EverySoundOfTheDemoDataLoads) {
  ASSERT_TRUE(datakit::writeDemoSounds(root.path().string()));
  datapath::clearCache();
  for (const std::string& path : datakit::soundEffectPaths()) {
    SoundBuffer s;
    EXPECT_EQ(s.load(&g_soundDevice, path.c_str(), 1), 1) << path;
    // A sound that loads but refuses to play fails here as well, because playingMs then returns 0.
    EXPECT_GT(playingMs(s), 50u) << path;
  }
}

TEST(SoundKitTest, TheCanonicalHeaderHoldsItsFieldsAtTheFixedOffsets) {
  const auto f = datakit::wavFile(2, 22050, 16, samples(400));
  // 44 header bytes and 400 data bytes. The RIFF size checked below leaves out the first 8 bytes:
  // 444 - 8 = 436.
  ASSERT_EQ(f.size(), 444u);
  const WavHeader h = readWavHeader(f.data());
  EXPECT_EQ(h.channels, 2);
  EXPECT_EQ(h.rate, 22050);
  EXPECT_EQ(h.blockAlign, 4);
  EXPECT_EQ(h.bits, 16);
  EXPECT_EQ(h.dataSize, 400u);
  EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
  EXPECT_EQ(f[4] | f[5] << 8, 436);
  EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "data");
  // 88200 does not fit in 16 bits, so three bytes of the field are put together.
  EXPECT_EQ(f[28] | f[29] << 8 | f[30] << 16, 22050 * 4) << "bytes per second";
}

}  // namespace
