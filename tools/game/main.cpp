// cangling: the game on the SDL2 backend. Run it in a folder that holds Data/.
#include <cstdio>

#include "engine/App.h"
#include "platform/SdlHost.h"

int main() {
  platform::SdlHost host;
  platform::setHost(&host);
  const int code = runProgram();
  if (host.smokeRun()) std::printf("%s exit=%d\n", host.smokeReport().c_str(), code);
  platform::setHost(nullptr);
  return code;
}
