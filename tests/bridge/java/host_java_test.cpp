/*
 * Runs VRK_PFJava calls against host_java, the host's own answers for the Java helper class. Each
 * test installs host_java with chosen Options, calls through the wrappers and reads the result
 * from the return value, the registry's log or a callback. A fixed clock in the Options makes time
 * answers repeatable. The ad and store settings come from Options, from setters or from
 * environment variables. Those variables belong to the whole process, so a test sets them before
 * install and clears them afterwards.
 */
#include "bridge/host_java.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bridge/VRK_PFJava.h"
#include "bridge/java_fixture.h"

namespace {

class HostJavaTest : public bridge_test::JavaFixture {
 protected:
  // The base runs first because it resets the services and host_java. Day numbers follow the local
  // date, so the zone is pinned to UTC, and tzset makes the C library take up the new TZ.
  // CANDY_ADS is removed so that a value from the developer's shell can't change the ad answers.
  void SetUp() override {
    JavaFixture::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    unsetenv("CANDY_ADS");
  }
  // The lambda captures seconds by value, so the clock stays valid after this function returns.
  // The other options keep their defaults.
  host_java::Options fake_clock(std::int64_t seconds) {
    host_java::Options o;
    o.clock = [seconds] { return seconds; };
    return o;
  }
};

TEST_F(HostJavaTest, ClockAndDaysComeFromTheLocalDate) {
  struct Case {
    std::int64_t seconds;
    std::int64_t today;
    std::int64_t yesterday;
  };
  // A day number is year * 10000 + month * 100 + day, so 2024-03-01 is 20240301. Yesterday can't
  // be today's number minus one: that would give 20240300, while the expected answer is 20240229.
  const std::vector<Case> cases = {
      {1706659200, 20240131, 20240130},  // 2024-01-31 00:00
      {1709164800, 20240229, 20240228},  // leap day
      {1709251199, 20240229, 20240228},  // last second of the leap day
      {1709251200, 20240301, 20240229},  // the 1st goes back across February's end
      {1704067200, 20240101, 20231231},  // new year
  };
  for (const auto& c : cases) {
    // Installing again replaces the clock, so the loop needs no uninstall between cases.
    host_java::install(fake_clock(c.seconds));
    EXPECT_EQ(VRK_PFJava::of_get_time_seconds(), c.seconds);
    EXPECT_EQ(VRK_PFJava::of_get_today_number(), c.today) << c.seconds;
    EXPECT_EQ(VRK_PFJava::of_get_yesterday_number(), c.yesterday) << c.seconds;
  }
}

TEST_F(HostJavaTest, TheWallClockIsTheDefault) {
  host_java::install({});
  // Read before the wrapper is called, so the answer can't be smaller. The five seconds above it
  // leave room for a slow run.
  const std::int64_t before = std::time(nullptr);
  const std::int64_t now = VRK_PFJava::of_get_time_seconds();
  EXPECT_GE(now, before);
  EXPECT_LE(now, before + 5);
}

TEST_F(HostJavaTest, AdQueriesAnswerNoAndRequestsAreAcceptedAndLogged) {
  host_java::install(fake_clock(0));
  for (const char* q : {"of_oriad_can_play", "of_oriad_can_play_with_full", "of_iconad_can_play",
                        "of_screenad_can_play", "of_vedio_can_play", "of_game_unlock_all"}) {
    // A missing method would make of_static_is_yes false as well. Clearing the log first leaves
    // one record per query, and its found flag tells a real "no" from a method that isn't there.
    reg().clear_log();
    EXPECT_FALSE(VRK_PFJava::of_static_is_yes(q)) << q;
    ASSERT_EQ(reg().log().size(), 1u);
    EXPECT_TRUE(reg().log()[0].found) << q;  // present, answering "can't"
  }
  reg().clear_log();
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_show_full_ad_0");
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_rate");
  VRK_PFJava::of_static_call_text_void("of_toast", "hi");
  VRK_PFJava::of_save_push_time(1, 2, 3);
  VRK_PFJava::of_static_call_umeng_start(4);
  ASSERT_EQ(reg().log().size(), 5u);
  for (const auto& rec : reg().log()) EXPECT_TRUE(rec.found) << rec.name;
  EXPECT_EQ(reg().calls("of_toast")[0].args, std::vector<std::string>{"hi"});
}

// The "can play" queries by the ads setting; the unused ratio and the test unlock stay 0 whatever it says.
TEST_F(HostJavaTest, AdsSettingMakesEveryCanPlayQueryAnswerYes) {
  struct Case {
    const char* env;              // CANDY_ADS, or null for unset
    std::optional<bool> option;   // what the app or a test chose
    bool yes;
  };
  // A set option wins over the environment: "play" with false answers no, and no variable with
  // true answers yes. Without an option, "play" is the one value here that gives yes.
  const std::vector<Case> cases = {{"play", std::nullopt, true},   {"bogus", std::nullopt, false},
                                   {"", std::nullopt, false},      {nullptr, std::nullopt, false},
                                   {"play", false, false},         {nullptr, true, true}};
  for (const auto& c : cases) {
    // setenv needs a real string, so the null case goes through unsetenv. Either way the variable
    // is settled before install runs.
    if (c.env) {
      setenv("CANDY_ADS", c.env, 1);
    } else {
      unsetenv("CANDY_ADS");
    }
    host_java::Options o = fake_clock(0);
    o.ads_play = c.option;
    host_java::install(o);
    const std::string label = std::string(c.env ? c.env : "(unset)") + (c.option ? " option" : "");
    for (const char* q : {"of_oriad_can_play", "of_oriad_can_play_with_full", "of_iconad_can_play",
                          "of_screenad_can_play", "of_vedio_can_play"}) {
      EXPECT_EQ(VRK_PFJava::of_static_is_yes(q), c.yes) << q << " " << label;
    }
    EXPECT_FALSE(VRK_PFJava::of_static_is_yes("of_game_unlock_all")) << label;
    EXPECT_EQ(VRK_PFJava::of_static_call_long("of_get_full_ad_radio"), 0) << label;
  }
  unsetenv("CANDY_ADS");
  host_java::install(fake_clock(0));
  // The setter changes the answers of an install already in place.
  host_java::set_ads_play(true);
  EXPECT_TRUE(VRK_PFJava::of_static_is_yes("of_vedio_can_play"));
  reg().clear_log();
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_vedio_play");  // accepted; nothing comes back
  ASSERT_EQ(reg().log().size(), 1u);
  EXPECT_TRUE(reg().log()[0].found);
}

TEST_F(HostJavaTest, ExitCallsTheHandlerTheAppSets) {
  host_java::install(fake_clock(0));
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_exit");  // no handler yet: accepted, nothing happens
  int exits = 0;
  // The handler holds the local exits by reference, so it must not run after this test ends. A
  // count of one also shows that the earlier of_exit was dropped, not kept for a later handler.
  host_java::set_exit_handler([&] { ++exits; });
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_exit");
  EXPECT_EQ(exits, 1);
}

TEST_F(HostJavaTest, StoreAnswersFailedUnlessToldOtherwise) {
  std::vector<std::pair<std::string, bool>> outcomes;
  host_java::Options o = fake_clock(0);
  o.on_purchase = [&](const std::string& id, bool done) { outcomes.emplace_back(id, done); };
  unsetenv("CANDY_STORE_ANSWER");
  host_java::install(o);
  // True from of_buy means that the request was sent, not that the purchase worked. The outcome
  // comes through on_purchase, so three accepted requests leave two entries: one failed, one done
  // and none for the silent store.
  EXPECT_TRUE(VRK_PFJava::of_buy("coin100_300"));
  host_java::set_store_answer(host_java::StoreAnswer::Done);
  EXPECT_TRUE(VRK_PFJava::of_buy("coin220_500"));
  host_java::set_store_answer(host_java::StoreAnswer::Silent);
  EXPECT_TRUE(VRK_PFJava::of_buy("coin500_900"));
  using P = std::pair<std::string, bool>;
  EXPECT_EQ(outcomes, (std::vector<P>{{"coin100_300", false}, {"coin220_500", true}}));
}

TEST_F(HostJavaTest, TheStoreSettingComesFromTheEnvironment) {
  struct Case {
    const char* value;
    int done;  // 1 done, 0 failed, -1 no answer
  };
  const std::vector<Case> cases = {{"done", 1}, {"failed", 0}, {"silent", -1}, {"bogus", 0}};
  for (const auto& c : cases) {
    // Starts at -1 so that a store that never calls back can be told from one that answers failed.
    // An unknown word such as "bogus" counts as failed.
    int seen = -1;
    host_java::Options o = fake_clock(0);
    o.on_purchase = [&](const std::string&, bool done) { seen = done ? 1 : 0; };
    setenv("CANDY_STORE_ANSWER", c.value, 1);
    host_java::install(o);
    VRK_PFJava::of_buy("coin100_300");
    EXPECT_EQ(seen, c.done) << c.value;
  }
  // The last case leaves "bogus" in the environment, which later tests in this process would
  // otherwise inherit.
  unsetenv("CANDY_STORE_ANSWER");
}

TEST_F(HostJavaTest, UninstallRemovesEveryMethod) {
  // 99 differs from the 0 that a missing method gives, so the same call shows both states.
  host_java::install(fake_clock(99));
  ASSERT_EQ(VRK_PFJava::of_get_time_seconds(), 99);
  host_java::uninstall();
  EXPECT_EQ(VRK_PFJava::of_get_time_seconds(), 0);
  EXPECT_FALSE(VRK_PFJava::of_buy("coin100_300"));
  EXPECT_FALSE(reg().has(bridge_test::kVanta, "of_exit", "()V"));
}

}  // namespace
