/*
 * Connects the game to the host's audio output and names sound errors in the debug output. A
 * failed init leaves the device's fields as they were.
 */
#include "engine/SoundDevice.h"

#include <string>

SoundDevice g_soundDevice;

namespace {

// In the order of SoundError, which starts one higher because 0 is kSoundOk: kSoundErrBadFormat is
// 8 and finds its name at index 7. A new error must be added to both.
const char* const kErrorNames[] = {
    "DSERR_ALLOCATED",    "DSERR_CONTROLUNAVAIL",     "DSERR_INVALIDPARAM",
    "DSERR_INVALIDCALL",  "DSERR_GENERIC",            "DSERR_PRIOLEVELNEEDED",
    "DSERR_OUTOFMEMORY",  "DSERR_BADFORMAT",          "DSERR_UNSUPPORTED",
    "DSERR_NODRIVER",     "DSERR_ALREADYINITIALIZED", "DSERR_NOAGGREGATION",
    "DSERR_BUFFERLOST",   "DSERR_OTHERAPPHASPRIO",    "DSERR_UNINITIALIZED",
};
constexpr int kErrorNameCount = static_cast<int>(sizeof kErrorNames / sizeof kErrorNames[0]);

}  // namespace

void traceDirectSoundError(int result) {
  const char* name = result >= 1 && result <= kErrorNameCount ? kErrorNames[result - 1]
                                                              : "Unknown Error";
  if (platform::hasHost()) {
    platform::host().debugLog(std::string("DirectSound Error '") + name + ".'\n");
  }
}

int SoundDevice::init() {
  if (!platform::hasHost() || !platform::host().openAudio()) {
    traceDirectSoundError(kSoundErrNoDriver);
    return 0;
  }
  directSound = &platform::host();
  notReady = 0;
  disabled = 0;
  return 1;
}
