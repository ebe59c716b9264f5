// The whole demo data for a test, without writing it again for every test: when the test run
// names a demo folder written by the data kit (CANGLING_DEMO, as scripts/test sets it to the one
// scripts/setup wrote), the folder becomes a copy of it made of hard links (tools/soak/DataCopy.h:
// its save files left out); otherwise the data kit writes the demo into it.
#pragma once

#include <cstdlib>
#include <string>

#include "tools/datakit/DataKit.h"
#include "tools/soak/DataCopy.h"

inline bool linkSharedDemo(const std::string& dir) {
  const char* shared = std::getenv("CANGLING_DEMO");
  if (shared == nullptr || *shared == '\0') return datakit::writeDemo(dir);
  return linkDataCopy(shared, dir);
}
