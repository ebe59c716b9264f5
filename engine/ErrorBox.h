// The two system message boxes of the game, both captioned "警告".
#pragma once

class ErrorBox {
 public:
  // "檔案  : <path> 開啟錯誤!" and the end of the program: throws FatalDataError, which the
  // frame loop turns into the shutdown. path is a game path (Big5).
  [[noreturn]] void fileOpenError(const char* path);
  // Shows a Big5 text and returns once the box is closed.
  void warning(const char* big5Text);
};

extern ErrorBox g_errorBox;
