// The sound device: opened once at start-up; the game does not run without it.
#pragma once

#include "platform/Host.h"

// The device errors the debug output can name.
enum SoundError : int {
  kSoundOk = 0,
  kSoundErrAllocated,
  kSoundErrControlUnavail,
  kSoundErrInvalidParam,
  kSoundErrInvalidCall,
  kSoundErrGeneric,
  kSoundErrPrioLevelNeeded,
  kSoundErrOutOfMemory,
  kSoundErrBadFormat,
  kSoundErrUnsupported,
  kSoundErrNoDriver,
  kSoundErrAlreadyInitialized,
  kSoundErrNoAggregation,
  kSoundErrBufferLost,
  kSoundErrOtherAppHasPrio,
  kSoundErrUninitialized,
};

class SoundDevice {
 public:
  int notReady = 1;
  // While set, playing reports success without sound.
  int disabled = 1;
  // The audio output of the host; null until init succeeds.
  platform::Host* directSound = nullptr;

  // Opens the audio output. 1 on success; 0 (and the error in the debug output) otherwise.
  int init();
};

extern SoundDevice g_soundDevice;

// Writes "DirectSound Error '<name>.'" for the error to the debug output ("Unknown Error" for
// a value without a name).
void traceDirectSoundError(int result);
