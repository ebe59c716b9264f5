#include "platform/Host.h"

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

}  // namespace platform
