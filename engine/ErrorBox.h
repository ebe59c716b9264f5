// The two system message boxes of the game, both captioned "警告".
#pragma once

#include <string>

class ErrorBox {
 public:
  // "檔案  : <path> 開啟錯誤!" and the end of the program: throws FatalDataError, which the
  // frame loop turns into the shutdown. path is a game path (Big5). stderr says more: for a
  // file that is not there, where it was looked for; for one that is there but cannot be used
  // (too short, too large, empty, not a regular file, damaged), whyUtf8, what is wrong with it.
  [[noreturn]] void fileOpenError(const char* path, const std::string& whyUtf8 = {});
  // Shows a Big5 text and returns once the box is closed.
  void warning(const char* big5Text);
  // "無法開啟音效裝置!": the sound device could not be opened and the game does not start.
  // Returns once the box is closed; the text goes to stderr as well.
  void noSoundDevice();
};

extern ErrorBox g_errorBox;
