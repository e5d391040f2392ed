// Shared fixture of the bridge tests: fresh services, an empty Java registry and call log, and the
// phone-sized visible size (outside the development window).
#pragma once

#include <string>

#include "plat/display.h"
#include "plat/jni.h"
#include "support/test_support.h"

namespace bridge_test {

inline constexpr const char* kVanta = "org/tovakhost/help/plugin/VantaPub";

class JavaFixture : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    plat::jni::Registry::instance().clear();
    plat::jni::Registry::instance().clear_log();
    plat::Display::instance().set_visible_size({480, 800});
  }
  void TearDown() override {
    plat::jni::Registry::instance().clear();
    plat::Display::instance().set_visible_size({480, 800});
    ServicesFixture::TearDown();
  }
  plat::jni::Registry& reg() { return plat::jni::Registry::instance(); }
  plat::jni::Env& env() { return plat::jni::Env::instance(); }
};

}  // namespace bridge_test
