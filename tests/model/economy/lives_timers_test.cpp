/*
 * Checks everything in VRK_CandyMagic that depends on time: lives that come back, the free period,
 * the spin and discount windows, the delays for notifications and the daily sign-in streak. The
 * model keeps the second at which each wait began and compares it with a clock read through the
 * Java bridge, which the tests move by setting the fixture's now, today and yesterday before a
 * call. Changes go to storage at once, so most tests check both the fields and the saved text. The
 * sign-in streak has a small file of its own with the last date and the day count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/VRK_CandyMagic.h"
#include "model/economy/economy_fixture.h"

namespace {

class LivesTest : public economy_test::EconomyFixture {};

TEST_F(LivesTest, LivesComeBackOverTime) {
  struct Case {
    const char* label;
    std::int64_t life, last, at;
    bool added;
    std::int64_t life_after, last_after;
  };
  // A life takes 600 seconds and 5 is full. From 1000 to 1700 one period has passed, so one life
  // is added and the start moves to 1600, keeping the 100 seconds already waited. Once full, the
  // start becomes the current time instead: 2250, not 2200. Lives above 5 are not cut, and a clock
  // behind the start changes nothing.
  const std::vector<Case> cases = {
      {"two missing, both back", 3, 1000, 2250, true, 5, 2250},
      {"one period, part of the next kept", 3, 1000, 1700, true, 4, 1600},
      {"not a full period", 3, 1000, 1599, false, 3, 1000},
      {"exactly one period", 4, 1000, 1600, true, 5, 1600},
      {"none left, three periods and a half", 0, 0, 2100, true, 3, 1800},
      {"full: the wait restarts", 5, 0, 9000, false, 5, 9000},
      {"above full from a reward", 12, 0, 9000, false, 12, 9000},
      {"clock set back", 2, 5000, 1000, false, 2, 5000},
  };
  for (const auto& c : cases) {
    VRK_CandyMagic m;
    m.pub_life = c.life;
    m.last_life_second = c.last;
    now = c.at;
    EXPECT_EQ(m.of_cal_life(), c.added) << c.label;
    EXPECT_EQ(m.pub_life, c.life_after) << c.label;
    EXPECT_EQ(m.last_life_second, c.last_after) << c.label;
    // A refill is saved at once.
    EXPECT_EQ(file("candy_magic_save.100").empty(), !c.added) << c.label;
    // Emptied for the next case, which must see only its own save.
    PF::save_string("candy_magic_save.100", "");
  }
}

// The order matters: the refill runs before the life is taken, so 3 lives after 1200 seconds
// become 5 and then 4.
TEST_F(LivesTest, TakingALifeRefillsFirstAndRespectsTheFreePeriod) {
  struct Case {
    const char* label;
    std::int64_t life, last, free_until, at, life_after;
  };
  // The end of the free period is inclusive: at second 5000 no life is taken, at 5001 one is.
  const std::vector<Case> cases = {
      {"plain", 5, 0, 0, 100, 4},
      {"none left stays none", 0, 100, 0, 200, 0},
      {"refill then take", 3, 0, 0, 1200, 4},
      {"free period", 3, 1000, 5000, 1100, 3},
      {"free period's last second", 3, 4500, 5000, 5000, 3},
      {"after the free period", 3, 4900, 5000, 5001, 2},
      {"above full is used up one by one", 12, 0, 0, 100, 11},
  };
  for (const auto& c : cases) {
    VRK_CandyMagic m;
    m.pub_life = c.life;
    m.last_life_second = c.last;
    m.life_free_second = c.free_until;
    now = c.at;
    // The result is true even with no life left or in the free period, so it does not tell whether
    // a life was taken.
    EXPECT_TRUE(m.of_use_life_do());
    EXPECT_EQ(m.pub_life, c.life_after) << c.label;
    EXPECT_EQ(m.is_life_free_time(), c.at <= c.free_until) << c.label;
    // The save is written in every case, also when the number of lives did not change.
    EXPECT_NE(file("candy_magic_save.100").find("[pub_life]" + std::to_string(c.life_after) + "[pub_life]"),
              std::string::npos)
        << c.label;
  }
}

// The discount window reopens by itself once 604800 seconds, a week, have passed since the last
// one began. That is exactly the case here, so the spin case renews it as well.
TEST_F(LivesTest, TimersOfTheSpinAndTheDiscountWindow) {
  struct Case {
    const char* label;
    bool spin, start, end;
    std::int64_t tiger_after, discount_after;
    bool saved;
  };
  // now = 700000, last spin 1000, last discount window 95200 (604800 before now).
  const std::vector<Case> cases = {
      {"nothing, a week after the last window: a new one", false, false, false, 1000, 700000, true},
      {"spin used", true, false, false, 700000, 700000, true},
      {"discount start", false, true, false, 1000, 700000, true},
      {"discount end", false, false, true, 1000, 700000 - 3601, true},
      {"start wins over end", false, true, true, 1000, 700000, true},
  };
  for (const auto& c : cases) {
    VRK_CandyMagic m;
    m.last_tiger_second = 1000;
    m.last_discount_second = 95200;
    now = 700000;
    PF::save_string("candy_magic_save.100", "");
    m.of_cal_other_second(c.spin, c.start, c.end);
    EXPECT_EQ(m.last_tiger_second, c.tiger_after) << c.label;
    // Ending the window puts its start 3601 seconds back, one more than its length of 3600, so it
    // is closed at once and the next week counts from about now.
    EXPECT_EQ(m.last_discount_second, c.discount_after) << c.label;
    EXPECT_EQ(!file("candy_magic_save.100").empty(), c.saved) << c.label;
  }
  // Less than a week: nothing changes and nothing is saved.
  VRK_CandyMagic m;
  // One second later than above, so 604799 seconds have passed. The clock still stands at 700000
  // from the loop.
  m.last_discount_second = 95201;
  PF::save_string("candy_magic_save.100", "");
  m.of_cal_other_second(false, false, false);
  EXPECT_EQ(m.last_discount_second, 95201);
  EXPECT_EQ(file("candy_magic_save.100"), "");
}

TEST_F(LivesTest, WindowsAndCountdownTexts) {
  VRK_CandyMagic m;
  m.last_tiger_second = 10000;
  m.last_discount_second = 10000;
  m.pub_life = 4;
  m.last_life_second = 10000;
  struct Case {
    std::int64_t at;
    bool discount;
    const char* tiger;
    const char* discount_text;
    const char* life;
  };
  // The waits are 7200 seconds for the spin, 3600 for the discount and 600 for a life. Hours
  // appear only from one hour up, so 3600 left reads "1:00:00" and 3599 reads "59:59", and a
  // finished wait stays at "0:00". At 13600 the discount text is already "0:00" while the window
  // is still open, as its last second is included.
  const std::vector<Case> cases = {
      {9999, false, "2:00:01", "1:00:01", "10:01"},  // clock set back
      {10000, true, "2:00:00", "1:00:00", "10:00"}, {10001, true, "1:59:59", "59:59", "9:59"},
      {13600, true, "1:00:00", "0:00", "0:00"},     {13601, false, "59:59", "0:00", "0:00"},
      {17200, false, "0:00", "0:00", "0:00"},
  };
  for (const auto& c : cases) {
    now = c.at;
    EXPECT_EQ(m.is_discount_enabled(), c.discount) << c.at;
    EXPECT_EQ(m.of_get_tiger_second_string(), c.tiger) << c.at;
    EXPECT_EQ(m.of_get_discount_second_string(), c.discount_text) << c.at;
    // Asking for the text does not refill: the life stays missing long after its wait is over,
    // otherwise the later rows would be empty like the full case below.
    EXPECT_EQ(m.of_get_life_second_string(), c.life) << c.at;
  }
  m.pub_life = 5;
  EXPECT_EQ(m.of_get_life_second_string(), "");
}

TEST_F(LivesTest, NotificationDelays) {
  struct Case {
    const char* label;
    std::int64_t life, last_life;
    std::vector<std::string> sent;
  };
  // now 10000, last spin 5000, last window 9000.
  const std::vector<Case> cases = {
      {"full", 5, 0, {"43200", "2200", "603800"}},
      {"one missing, 200 s left", 4, 9600, {"400", "2200", "603800"}},
      {"three missing, wait over", 2, 0, {"1800", "2200", "603800"}},
      {"above full", 9, 0, {"43200", "2200", "603800"}},
  };
  for (const auto& c : cases) {
    VRK_CandyMagic m;
    m.pub_life = c.life;
    m.last_life_second = c.last_life;
    m.last_tiger_second = 5000;
    m.last_discount_second = 9000;
    now = 10000;
    // Cleared so that the single call expected below is the one of this case.
    reg().clear_log();
    m.VRK_of_send_push_second();
    const auto calls = reg().calls("of_save_push_time");
    ASSERT_EQ(calls.size(), 1u) << c.label;
    EXPECT_EQ(calls[0].args, c.sent) << c.label;
  }
}

TEST_F(LivesTest, WithoutTheJavaClockTimeReadsZero) {
  // Removes the Java methods set up by the fixture, the clock among them. With time read as 0 and
  // a start of -1200, two periods have passed and the two missing lives come back.
  reg().clear();
  VRK_CandyMagic m;
  m.pub_life = 3;
  m.last_life_second = -1200;
  EXPECT_TRUE(m.of_cal_life());
  EXPECT_EQ(m.pub_life, 5);
  EXPECT_EQ(m.last_life_second, 0);
}

class SignInTest : public economy_test::EconomyFixture {};

TEST_F(SignInTest, TheStreak) {
  struct Case {
    const char* label;
    std::string file;  // "" = no sign-in yet
    std::int32_t day;  // what signing in gives (-1 already signed)
    std::int64_t coins, lives;
  };
  // Builds the file as the game writes it, the date before the count, so the text can be compared
  // as a whole further down.
  auto signed_file = [](std::int64_t date, std::int64_t count) {
    return PF::create_key("date", date) + PF::create_key("count", count);
  };
  // The fixture's today is 20240131. A record from yesterday continues with the next day, and
  // after day 7 it starts again at 1. An older date, a file cut short or a count out of range also
  // leads to day 1 instead of an error.
  const std::vector<Case> cases = {
      {"first ever", "", 1, 0, 2},
      {"yesterday was day 1", signed_file(20240130, 1), 2, 2, 2},
      {"yesterday was day 2", signed_file(20240130, 2), 3, 3, 3},
      {"yesterday was day 3", signed_file(20240130, 3), 4, 3, 6},
      {"yesterday was day 4", signed_file(20240130, 4), 5, 3, 9},
      {"yesterday was day 5", signed_file(20240130, 5), 6, 4, 12},
      {"yesterday was day 6", signed_file(20240130, 6), 7, 5, 15},
      {"day 8 starts again", signed_file(20240130, 7), 1, 0, 2},
      {"same day", signed_file(20240131, 2), -1, 0, 0},
      {"broken streak", signed_file(20240128, 4), 1, 0, 2},
      {"short file", "[date]1", 1, 0, 2},
      {"damaged count", signed_file(20240130, -40), 1, 0, 2},
  };
  for (const auto& c : cases) {
    PF::save_string("signed_days_count", c.file);
    VRK_CandyMagic m;
    m.pub_money1 = 10;
    m.pub_life = 5;
    // The query only reports what signing in would give. It must not change the record, or the
    // sign-in on the next line would find today already signed.
    EXPECT_EQ(m.of_everyday_signed_count(), c.day) << c.label;
    EXPECT_EQ(m.VRK_of_everyday_signed_do(), c.day) << c.label;
    EXPECT_EQ(m.pub_money1, 10 + c.coins) << c.label;
    EXPECT_EQ(m.pub_life, 5 + c.lives) << c.label;  // no cap
    if (c.day > 0) {
      EXPECT_EQ(file("signed_days_count"), signed_file(20240131, c.day)) << c.label;
      EXPECT_EQ(m.of_everyday_signed_count(), -1) << c.label;  // a second sign-in gives nothing
      EXPECT_EQ(m.VRK_of_everyday_signed_do(), -1) << c.label;
      EXPECT_EQ(m.pub_life, 5 + c.lives) << c.label;
    } else {
      // A refused sign-in leaves the file exactly as it was.
      EXPECT_EQ(file("signed_days_count"), c.file) << c.label;
    }
  }
}

TEST_F(SignInTest, AStreakAcrossDaysRoundTrips) {
  VRK_CandyMagic m;
  // The days cross the end of a month: 20240201 minus 1 is not 20240131, so the streak holds only
  // if the last date is compared with the separate yesterday number.
  const std::vector<std::int64_t> days = {20240129, 20240130, 20240131, 20240201};
  for (std::size_t i = 0; i < days.size(); ++i) {
    yesterday = i ? days[i - 1] : 20240128;
    today = days[i];
    EXPECT_EQ(m.VRK_of_everyday_signed_do(), static_cast<std::int32_t>(i + 1)) << today;
  }
}

TEST_F(SignInTest, TheSignInFileIsByteExact) {
  PF::save_string("signed_days_count", PF::create_key("date", 20240130) + PF::create_key("count", 2));
  VRK_CandyMagic m;
  EXPECT_EQ(m.VRK_of_everyday_signed_do(), 3);
  EXPECT_EQ(file("signed_days_count"), golden("signed_days_count"));
}

TEST_F(SignInTest, TheDevelopmentWindowUsesItsFixedDay) {
  // At 240 by 320 the day is fixed at 20000101 and the Java day is not used, so the second query
  // finds the same day already signed.
  plat::Display::instance().set_visible_size({240, 320});
  VRK_CandyMagic m;
  EXPECT_EQ(m.VRK_of_everyday_signed_do(), 1);
  EXPECT_NE(file("signed_days_count").find("[date]20000101[date]"), std::string::npos);
  EXPECT_EQ(m.of_everyday_signed_count(), -1);
  // One pixel more brings back the Java day. The stored date is then neither today nor yesterday,
  // so the streak starts again at 1.
  plat::Display::instance().set_visible_size({240, 321});  // the Java day now: not signed today
  EXPECT_EQ(m.of_everyday_signed_count(), 1);
}

}  // namespace
