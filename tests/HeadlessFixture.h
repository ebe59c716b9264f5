// A headless host installed for one test, with the frame clock under the test's control.
#pragma once

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.setFrameMs(0);
    platform::setHost(&host);
  }
  void TearDown() override { platform::setHost(nullptr); }

  platform::HeadlessHost host;
};
