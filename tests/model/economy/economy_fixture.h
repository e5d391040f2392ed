// Fixture of the economy and task tests: every service at its start state, and a Java side whose clock and days the test
// sets (phone-sized window, so the bridge asks the Java side).
#pragma once

#include <cstdint>
#include <string>

#include "plat/display.h"
#include "plat/jni.h"
#include "support/test_support.h"
#include "toolkit/PF.h"

namespace economy_test {

inline constexpr const char* kVanta = "org/tovakhost/help/plugin/VantaPub";

class EconomyFixture : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    auto& reg = plat::jni::Registry::instance();
    using plat::jni::Answer;
    using plat::jni::Arg;
    reg.add(kVanta, "of_get_current_time_seconds", "()J", [this](const std::vector<Arg>&) {
      return Answer{now, std::nullopt};
    });
    reg.add(kVanta, "of_get_today_number", "()J", [this](const std::vector<Arg>&) {
      return Answer{today, std::nullopt};
    });
    reg.add(kVanta, "of_get_yesterday_number", "()J", [this](const std::vector<Arg>&) {
      return Answer{yesterday, std::nullopt};
    });
    for (const char* m : {"of_toast", "of_money_buy1"}) {
      reg.add(kVanta, m, "(Ljava/lang/String;)V", [](const std::vector<Arg>&) { return Answer{}; });
    }
    reg.add(kVanta, "of_umeng_use", "(Ljava/lang/String;JJ)V",
            [](const std::vector<Arg>&) { return Answer{}; });
    reg.add(kVanta, "of_save_push_time", "(JJJ)V", [](const std::vector<Arg>&) { return Answer{}; });
  }
  plat::jni::Registry& reg() { return plat::jni::Registry::instance(); }
  std::string file(const std::string& key) { return PF::read_string(key); }
  static std::string golden(const std::string& name) {
    return PF::read_string(testing_support::source_dir() + "/tests/model/economy/golden", name);
  }

  std::int64_t now = 100000;
  std::int64_t today = 20240131;
  std::int64_t yesterday = 20240130;
};

}  // namespace economy_test
