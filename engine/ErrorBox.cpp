#include "engine/ErrorBox.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/FatalDataError.h"
#include "platform/Host.h"

ErrorBox g_errorBox;

namespace {

const std::string& caption() {
  static const std::string text = "警告";
  return text;
}

// Kept in Big5 because the path put into it is Big5 too, so the finished message converts to UTF-8
// in one go.
const std::string& fileOpenFormat() {
  static const std::string format = big5::fromUtf8("檔案  : %s 開啟錯誤!\n");
  return format;
}

bool hasOwnerWindow() { return platform::hasHost() && platform::host().screenOpen(); }

std::string workingFolder() {
  char cwd[4096];
  return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) : std::string("?");
}

// The box's text (UTF-8) with the path in it.
std::string fileOpenText(const char* path) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, fileOpenFormat().c_str(), path);
  return big5::toUtf8(buffer);
}

// The box's message on stderr, then what is wrong, then the box itself.
[[noreturn]] void fileBox(const char* path, const std::vector<std::string>& why) {
  if (platform::hasHost()) {
    const std::string message = fileOpenText(path);
    std::string text = message;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    platform::reportProblem(caption() + ": " + text);
    for (const std::string& line : why) platform::reportProblem(line);
    platform::host().messageBox(caption(), message, hasOwnerWindow());
  }
  throw FatalDataError(path);
}

}  // namespace

void ErrorBox::fileOpenError(const char* path, const std::string& whyUtf8) {
  // The file is there: where to run the game is no help, what is wrong with it is.
  if (!datapath::resolveAll(path).empty()) {
    fileBox(path, {big5::toUtf8(path) + " is there but cannot be used" +
                   (whyUtf8.empty() ? std::string() : ": " + whyUtf8)});
  }
  // A player who started the game in the wrong folder learns why at once.
  std::string looked = big5::toUtf8(path);
  for (char& c : looked) {
    if (c == '\\') c = '/';
  }
  fileBox(path, {"looked for " + big5::toUtf8(path) + " as " + looked +
                     " (in any case) in the folder " + workingFolder(),
                 "the game runs in the folder that holds Data/; scripts/play starts it in the "
                 "demo folder it writes"});
}

void ErrorBox::warning(const char* big5Text) {
  if (platform::hasHost()) {
    platform::host().messageBox(caption(), big5::toUtf8(big5Text), hasOwnerWindow());
  }
}

void ErrorBox::noSoundDevice() {
  static const std::string text = big5::fromUtf8("無法開啟音效裝置!");
  platform::reportProblem(caption() + ": " + big5::toUtf8(text));
  warning(text.c_str());
}
