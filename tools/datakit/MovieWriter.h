// The opening and the closing movie of the demo ("Data\A01.Avi", "Data\A02.Avi"), and small
// movies for the tests: AVI files with MJPEG pictures (moving shapes, a progress bar and a
// label) and a tone as 16-bit PCM sound, written with FFmpeg's own encoders.
#pragma once

#include <string>

namespace datakit {

struct MovieSpec {
  int width = 320;
  int height = 192;
  int fps = 15;
  int frames = 60;
  std::string label;  // drawn into every picture
  bool pictures = true;  // false: a file with sound only
  int toneHz = 440;      // 0: no sound stream
  int soundRate = 22050;
  int soundChannels = 1;
  // A jump in the file's picture timestamps: the pictures from number jumpAt on (0 for none)
  // are stamped jumpMs later than the frame rate puts them.
  int jumpAt = 0;
  int jumpMs = 0;
};

// Writes one movie; false (with the reason in *why) on any error.
bool writeMovie(const std::string& filePath, const MovieSpec& spec, std::string* why = nullptr);

// The demo's two movies into root/Data.
bool writeMovies(const std::string& root);

// The tests' movie: 80 x 60 pictures, 10 a second, 20 of them (two seconds), with sound.
MovieSpec testMovieSpec();

// A file that is a well-formed AVI with a picture stream, but none of whose pictures can be
// decoded.
bool writeCorruptMovie(const std::string& filePath, std::string* why = nullptr);

}  // namespace datakit
