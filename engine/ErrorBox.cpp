#include "engine/ErrorBox.h"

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

const std::string& fileOpenFormat() {
  static const std::string format = big5::fromUtf8("檔案  : %s 開啟錯誤!\n");
  return format;
}

bool hasOwnerWindow() { return platform::hasHost() && platform::host().screenOpen(); }

}  // namespace

void ErrorBox::fileOpenError(const char* path) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, fileOpenFormat().c_str(), path);
  if (platform::hasHost()) {
    platform::host().messageBox(caption(), big5::toUtf8(buffer), hasOwnerWindow());
  }
  throw FatalDataError(path);
}

void ErrorBox::warning(const char* big5Text) {
  if (platform::hasHost()) {
    platform::host().messageBox(caption(), big5::toUtf8(big5Text), hasOwnerWindow());
  }
}
