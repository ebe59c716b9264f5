/*
 * Reports a data file that could not be opened and ends the game by exception, or shows a plain
 * warning and returns. Texts and paths come in as Big5 and become UTF-8 just before they reach the
 * platform layer. Without a host nothing is shown, but fileOpenError still throws.
 */
#include "engine/ErrorBox.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/Big5.h"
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

// The box's message on stderr, with where the file was looked for and what to do about it: a
// player who started the game in the wrong folder learns why at once.
void reportMissingFile(const std::string& messageUtf8, const char* path) {
  std::string text = messageUtf8;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Convert before swapping the slashes: the second byte of a Big5 character can equal a
  // backslash, and changing it would spoil the character.
  std::string looked = big5::toUtf8(path);
  for (char& c : looked) {
    if (c == '\\') c = '/';
  }
  platform::reportProblem(caption() + ": " + text);
  platform::reportProblem("the game runs in the folder that holds Data/ (as scripts/play "
                          "starts it in build/demo)");
  platform::reportProblem("looked for " + big5::toUtf8(path) + " as " + looked +
                          " (in any case) in the folder " + workingFolder());
}

}  // namespace

void ErrorBox::fileOpenError(const char* path) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, fileOpenFormat().c_str(), path);
  if (platform::hasHost()) {
    const std::string message = big5::toUtf8(buffer);
    reportMissingFile(message, path);
    platform::host().messageBox(caption(), message, hasOwnerWindow());
  }
  // Outside the host check, so the function never returns, as [[noreturn]] demands.
  throw FatalDataError(path);
}

void ErrorBox::warning(const char* big5Text) {
  if (platform::hasHost()) {
    platform::host().messageBox(caption(), big5::toUtf8(big5Text), hasOwnerWindow());
  }
}
