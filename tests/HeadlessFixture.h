// A headless host installed for one test, with the frame clock under the test's control, on a
// fresh game (tests/FreshGame.h).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessHost.h"
#include "tests/FreshGame.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startFreshGame();
    host.setFrameMs(0);
    platform::setHost(&host);
  }
  void TearDown() override { platform::setHost(nullptr); }

  // The trace lines that start with prefix ("sound ", "music ", "scene "), in order.
  std::vector<std::string> tracesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : host.traces()) {
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    }
    return out;
  }

  platform::HeadlessHost host;
};
