// The SDL backend's sound channels, on SDL's dummy audio driver (no sound card needed), and
// the SDL game started without a sound device.
#if CANGLING_TEST_SDL
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/SdlHost.h"
#include "tests/TempDataRoot.h"

namespace {

platform::Pcm shortClick() {
  platform::Pcm pcm;
  pcm.channels = 1;
  pcm.rate = 22050;
  pcm.bits = 16;
  pcm.bytes.assign(22050 / 10 * 2, 0x10);  // 100 ms
  return pcm;
}

TEST(SdlHostSound, EachLoadedSoundHasAChannelOfItsOwnAndAFreedOneIsReused) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SdlHost host;
  if (!host.openAudio()) GTEST_SKIP() << "no SDL audio, not even the dummy driver";
  const platform::ClipId a = host.loadClip(shortClick());
  const platform::ClipId b = host.loadClip(shortClick());
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(host.clipChannel(a), host.clipChannel(b));
  const int channelOfA = host.clipChannel(a);
  host.freeClip(a);
  const platform::ClipId c = host.loadClip(shortClick());
  EXPECT_EQ(host.clipChannel(c), channelOfA) << "the freed sound's channel serves the next";
  // A long session: scenes load and free their sounds again and again; the mixer does not grow.
  const int channels = host.mixerChannels();
  for (int scene = 0; scene < 200; ++scene) {
    std::vector<platform::ClipId> loaded;
    for (int slot = 0; slot < 7; ++slot) loaded.push_back(host.loadClip(shortClick()));
    for (platform::ClipId clip : loaded) host.freeClip(clip);
  }
  EXPECT_EQ(host.mixerChannels(), channels);
  // A sound on a reused channel plays, and only it counts as playing.
  EXPECT_TRUE(host.playClip(c));
  EXPECT_TRUE(host.clipPlaying(c));
  EXPECT_FALSE(host.clipPlaying(b));
  host.closeAudio();
}

// No sound device: the game's own box says so (on SDL's offscreen video driver a box is
// written to stderr instead of waiting for a click), the line naming SDL's reason stays, and
// the game exits with 1 before its first frame.
TEST(SdlGameStart, WithoutASoundDeviceTheBoxSaysSoAndTheGameExitsWithOne) {
  const TempDataRoot root;  // the fonts and the cursor: everything before the sound device
  const char* bin = std::getenv("CANGLING_BIN");
  const std::string folder =
      bin != nullptr && *bin != '\0'
          ? std::string(bin)
          : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  const std::string command = "env -u CANGLING_DEBUG SDL_VIDEODRIVER=offscreen "
                              "SDL_AUDIODRIVER=no-such-driver timeout 60 " +
                              folder + "/cangling 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(("\n" + output).find("\n警告: 無法開啟音效裝置!\n"), std::string::npos)
      << "the box's text: " << output;
  EXPECT_NE(output.find("cangling: no sound device: "), std::string::npos) << output;
  EXPECT_NE(output.find("SDL_AUDIODRIVER=dummy"), std::string::npos) << output;
}

}  // namespace
#endif
