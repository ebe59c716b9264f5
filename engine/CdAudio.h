// The game's music: the audio tracks of its disc, played whole by track number. There is no CD
// drive here; the disc is the folder "Music" in the working directory (beside "Data"), holding
// the tracks as files: "Track02.ogg", "track2.wav", "02.flac" and the like. Without that folder
// the drive has no disc and the game is silent; a folder that cannot be read is a drive the
// status query cannot use, and the player is told so.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {
class TrackStreamer;
}

class CdAudio {
 public:
  int trackCount = 0;
  // Kept for the scenes' open call; the music folder stands in for the drive.
  char driveLetter = 'D';
  // 0 while the device is closed; every command on a closed device does nothing.
  int deviceId = 0;

  CdAudio();
  ~CdAudio();

  // Opens the device; opening an open device keeps it. Returns 0 (no error).
  int open(char letter);
  // Asks whether a disc is in. When the question itself fails (a music folder that cannot be
  // read) the device is closed and the warning box says the drive is in use.
  void checkMedia();
  void readTrackCount();
  // Plays a track once from its start. 1 when it started; 0 for a closed device, a track the
  // disc does not have, or a file that cannot be decoded. The file is opened and decoded on the
  // decoder thread: on a sound device the frame does not wait for it (a file found undecodable
  // there is told on the debug output and stays silent); a headless host waits for the opening.
  int playTrack(int track);
  void stop();
  void close();
  // Once per frame, and while the game waits minimised: keeps the stream voice supplied with
  // the playing track, from what the decoder thread has decoded ahead.
  void feed();
  // A movie takes the stream voice: the track stops, and no track plays until the movie gives
  // the voice back (its sound and the music would otherwise be cut into each other).
  void yieldVoiceToMovie(bool movieHoldsVoice);

  // How a scene with music uses the device, while musicOn is set:
  // on load, open, check the disc, read the track count, play the track and note the start;
  void startSceneTrack(int musicOn, int track, uint32_t& startTick);
  // every frame, replay the track once its whole seconds since the start exceed its length (not
  // in the frame in which the scene left and released itself);
  void replayWhenRunOut(int musicOn, int assetsLoaded, int track, int lengthSeconds,
                        uint32_t& startTick);
  // on leave, stop.
  void stopSceneTrack(int musicOn);

  // The track number a music file's name gives ("Track02.ogg" -> 2), 0 for other files.
  static int trackNumberOfFile(const std::string& fileName);

 private:
  enum class Disc { None, Unreadable, Present };
  Disc scanDisc();
  // Tells the debug output why the track could not be opened (once per track).
  void reportFailure();

  std::map<int, std::string> trackFiles_;
  std::unique_ptr<platform::TrackStreamer> streamer_;  // made with the first track played
  std::string playingFile_;
  bool streaming_ = false;
  bool movieHoldsVoice_ = false;
};

extern CdAudio g_cdAudio;
