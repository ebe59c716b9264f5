#include "platform/Host.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Host* g_host = nullptr;
}

Host& host() { return *g_host; }
void setHost(Host* h) { g_host = h; }
bool hasHost() { return g_host != nullptr; }

bool debugOutputEnabled() {
  const char* v = std::getenv("CANGLING_DEBUG");
  return v != nullptr && *v != '\0' && *v != '0';
}

void reportProblem(const std::string& line) {
  if (hasHost()) host().debugLog(line);
  // With the debug output on, the host has printed the line on stderr already.
  if (!hasHost() || !debugOutputEnabled()) std::fprintf(stderr, "cangling: %s\n", line.c_str());
}

}  // namespace platform
