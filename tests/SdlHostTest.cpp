// The SDL backend's sound channels, on SDL's dummy audio driver (no sound card needed).
#if CANGLING_TEST_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/SdlHost.h"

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

}  // namespace
#endif
