/*
 * Plays numbered music files through the host's stream voice as if they were disc tracks.
 * startSceneTrack() runs the chain open, checkMedia, readTrackCount, playTrack, where the later
 * steps rely on what the earlier ones left in deviceId, trackFiles_ and trackCount. playTrack()
 * hands the file to the streamer, and feed() then moves decoded chunks to the voice until stop()
 * or the track's end. streaming_ marks that music was queued on the voice, and movieHoldsVoice_
 * blocks new tracks while a movie has it.
 */
#include "engine/CdAudio.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "engine/App.h"
#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "engine/ErrorBox.h"
#include "platform/Host.h"
#include "platform/TrackStreamer.h"

CdAudio g_cdAudio;

namespace {

constexpr int kDeviceId = 1;
// How far ahead of the speakers the track is decoded.
constexpr uint32_t kLeadMs = 400;
constexpr size_t kChunkFrames = platform::TrackStreamer::kChunkFrames;

const std::string& driveInUseText() {
  static const std::string text = big5::fromUtf8("這個光碟機正在使用中!");
  return text;
}

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

CdAudio::CdAudio() = default;
CdAudio::~CdAudio() = default;

// Case is ignored and the "track" prefix is optional, with at most one separator after it:
// "Track_07.ogg" leaves "07" and gives 7.
int CdAudio::trackNumberOfFile(const std::string& fileName) {
  const std::string name = lower(fileName);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return 0;
  const std::string ext = name.substr(dot + 1);
  if (ext != "ogg" && ext != "flac" && ext != "mp3" && ext != "wav") return 0;
  std::string stem = name.substr(0, dot);
  if (stem.rfind("track", 0) == 0) {
    stem.erase(0, 5);
    if (!stem.empty() && (stem[0] == '_' || stem[0] == '-' || stem[0] == ' ')) stem.erase(0, 1);
  }
  // At most three digits reach stoi, so it cannot overflow; "100" gets through here and is turned
  // to 0 by the range test below.
  if (stem.empty() || stem.size() > 3) return 0;
  if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  const int n = std::stoi(stem);
  return n >= 1 && n <= 99 ? n : 0;
}

CdAudio::Disc CdAudio::scanDisc() {
  trackFiles_.clear();
  const auto folder = datapath::resolve("Music");
  if (!folder) return Disc::None;
  DIR* dir = opendir(folder->c_str());
  if (dir == nullptr) return Disc::Unreadable;
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) names.emplace_back(e->d_name);
  closedir(dir);
  // readdir() promises no order and emplace() keeps the first file of a number, so sorting settles
  // duplicates: "02.flac" wins over "Track02.ogg".
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    const int track = trackNumberOfFile(n);
    if (track != 0) trackFiles_.emplace(track, *folder + "/" + n);
  }
  return Disc::Present;
}

int CdAudio::open(char letter) {
  driveLetter = letter;
  if (deviceId != 0) return 0;
  deviceId = kDeviceId;
  return 0;
}

// A missing folder leaves the device open with no tracks, so playTrack() simply returns 0.
void CdAudio::checkMedia() {
  if (deviceId == 0) return;
  if (scanDisc() == Disc::Unreadable) {
    close();
    g_errorBox.warning(driveInUseText().c_str());
  }
}

void CdAudio::readTrackCount() {
  if (deviceId == 0) return;
  // The highest number, not the number of files: tracks 2 and 5 give 5, so playTrack() must still
  // look up 3 and finds nothing.
  trackCount = trackFiles_.empty() ? 0 : trackFiles_.rbegin()->first;
}

int CdAudio::playTrack(int track) {
  if (deviceId == 0 || movieHoldsVoice_ || track < 1 || track > trackCount) return 0;
  const auto it = trackFiles_.find(track);
  if (it == trackFiles_.end()) return 0;
  if (!streamer_) streamer_ = std::make_unique<platform::TrackStreamer>();
  streamer_->start(it->second);
  playingFile_ = it->second;
  if (!platform::host().streamPlaysInRealTime() &&
      streamer_->waitOpened() == platform::TrackStreamer::State::kFailed) {
    reportFailure();
    return 0;
  }
  // Drops what the previous track left queued, so that the new one does not have to follow its
  // remains.
  platform::host().queueStream(nullptr, 0, true);
  streaming_ = true;
  platform::host().trace("music " + std::to_string(track));
  feed();
  return 1;
}

void CdAudio::stop() {
  if (deviceId == 0) return;
  if (streamer_) streamer_->stop();
  // Only music that we queued is dropped: the stream voice also carries the movies' sound.
  if (streaming_ && platform::hasHost()) platform::host().queueStream(nullptr, 0, true);
  streaming_ = false;
}

void CdAudio::yieldVoiceToMovie(bool movieHoldsVoice) {
  // Giving the voice back restarts nothing; music returns with the next playTrack().
  if (movieHoldsVoice) stop();
  movieHoldsVoice_ = movieHoldsVoice;
}

void CdAudio::close() {
  stop();
  deviceId = 0;
}

void CdAudio::reportFailure() {
  const std::string why = streamer_->takeFailure();
  if (!why.empty()) platform::reportProblem("music: cannot play " + playingFile_ + ": " + why);
}

void CdAudio::feed() {
  if (!streamer_ || !streaming_ || !platform::hasHost()) return;
  platform::Host& out = platform::host();
  // On a sound device only what is decoded already is taken: the frame never waits for music.
  const bool wait = !out.streamPlaysInRealTime();
  int16_t chunk[kChunkFrames * 2];
  while (out.streamQueuedMs() < kLeadMs) {
    const size_t frames = streamer_->take(chunk, kChunkFrames, wait);
    if (frames == 0) {
      // The track has ended (what is queued plays out), is still being opened, or could not be.
      if (streamer_->state() == platform::TrackStreamer::State::kFailed) reportFailure();
      return;
    }
    out.queueStream(chunk, frames, false);
  }
}

void CdAudio::startSceneTrack(int musicOn, int track, uint32_t& startTick) {
  if (musicOn == 0) return;
  open(driveLetter);
  checkMedia();
  readTrackCount();
  playTrack(track);
  startTick = g_frameTick;
}

void CdAudio::replayWhenRunOut(int musicOn, int assetsLoaded, int track, int lengthSeconds,
                               uint32_t& startTick) {
  if (musicOn == 0 || assetsLoaded == 0) return;
  // Unsigned subtraction stays right when the tick wraps. The division drops fractions: for a
  // length of 60, 60999 ms still counts as 60, and the replay comes from 61000 on.
  const uint32_t seconds = (g_frameTick - startTick) / 1000;
  if (static_cast<int64_t>(seconds) > lengthSeconds) {
    playTrack(track);
    // Restarted even if playTrack() returned 0, so a track that cannot play is tried again after
    // its length, not every frame.
    startTick = g_frameTick;
  }
}

void CdAudio::stopSceneTrack(int musicOn) {
  if (musicOn != 0) stop();
}
