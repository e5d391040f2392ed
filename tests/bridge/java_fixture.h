// Shared fixture of the bridge tests: every service at its start state (an empty Java registry and call
// log, the phone-sized visible size, outside the development window) and no host helper class.
#pragma once

#include <string>

#include "bridge/host_java.h"
#include "plat/display.h"
#include "plat/jni.h"
#include "support/test_support.h"

namespace bridge_test {

inline constexpr const char* kVanta = "org/tovakhost/help/plugin/VantaPub";

class JavaFixture : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    host_java::reset();
  }
  void TearDown() override {
    host_java::reset();
    ServicesFixture::TearDown();
  }
  plat::jni::Registry& reg() { return plat::jni::Registry::instance(); }
  plat::jni::Env& env() { return plat::jni::Env::instance(); }
};

}  // namespace bridge_test
