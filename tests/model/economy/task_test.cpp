/*
 * Checks the daily task and the star gift ladder of VRK_VRK_CandyTask, and the two files that hold
 * them. A load reads today_task_ plus the day number, and draws a new task with rand() when that
 * file gives no usable target; the gift claims live apart in star_gift_award, which is not tied to
 * a day. The tests steer this through std::srand, the fixture's today and the file contents, so
 * each of these must be set before the of_load that uses it. A later save goes to the day that was
 * loaded, even if today has moved on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/VRK_VRK_CandyTask.h"
#include "model/economy/economy_fixture.h"
#include "plat/files.h"

namespace {

class TaskTest : public economy_test::EconomyFixture {
 protected:
  // Counts the targets above zero. A drawn task has exactly one, so the tests compare the result
  // with 1; a negative target read from a damaged file would not count.
  static int targets_set(const VRK_VRK_CandyTask& t) {
    return (t.today_target_play > 0) + (t.today_target_succ > 0) + (t.today_target_use_magic > 0) +
           (t.today_target_3star > 0);
  }
};

TEST_F(TaskTest, TheLadder) {
  // over_zero is the number of rewards in the tier that are above zero, coins included and
  // stars_needed left out. The 25-star tier has 15 coins and 1 hammer, which gives 2; the 210-star
  // tier has coins and all five boosters, which gives 6.
  struct Tier {
    std::int64_t stars, coins, hammer, cross, same, exchange, reset, over_zero;
  };
  const std::vector<Tier> ladder = {
      {5, 5, 0, 0, 0, 0, 0, 1},        {10, 7, 0, 0, 0, 0, 0, 1},       {15, 9, 0, 0, 0, 0, 0, 1},
      {20, 12, 0, 0, 0, 0, 0, 1},      {25, 15, 1, 0, 0, 0, 0, 2},      {30, 18, 0, 0, 0, 1, 0, 2},
      {40, 22, 0, 0, 0, 0, 1, 2},      {50, 26, 0, 1, 0, 0, 0, 2},      {60, 30, 0, 0, 1, 0, 0, 2},
      {80, 35, 2, 0, 0, 0, 0, 2},      {100, 40, 0, 0, 0, 2, 0, 2},     {120, 50, 0, 0, 0, 0, 2, 2},
      {150, 70, 0, 2, 0, 0, 0, 2},     {180, 100, 0, 0, 2, 0, 0, 2},    {210, 150, 2, 2, 2, 2, 2, 6},
      {250, 200, 3, 3, 3, 3, 3, 6},    {300, 500, 5, 5, 5, 5, 5, 6},
  };
  // No load is done, so the ladder has to be complete after construction, with nothing claimed.
  VRK_VRK_CandyTask t;
  ASSERT_EQ(t.star_gifts.size(), ladder.size());
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    const auto& got = t.star_gifts[i];
    const Tier& want = ladder[i];
    EXPECT_EQ(got.stars_needed, want.stars) << i;
    EXPECT_EQ(got.coins, want.coins) << i;
    EXPECT_EQ(got.hammer, want.hammer) << i;
    EXPECT_EQ(got.cross, want.cross) << i;
    EXPECT_EQ(got.same, want.same) << i;
    EXPECT_EQ(got.exchange, want.exchange) << i;
    EXPECT_EQ(got.reset, want.reset) << i;
    EXPECT_EQ(got.get_count_over_zero(), want.over_zero) << i;
    EXPECT_FALSE(got.awarded) << i;
  }
}

TEST_F(TaskTest, TheNewDayDrawFollowsRand) {
  // The draw is rand() % 4: 0 plays, 1 wins, 2 three-star wins, 3 booster uses.
  for (unsigned seed : {1u, 2u, 3u, 7u, 11u, 12345u}) {
    std::srand(seed);
    const int r = std::rand() % 4;
    // Seeding again rewinds the sequence, so the draw inside of_load gets the same number that r
    // was computed from. This holds only while construction and loading make no other rand() call
    // before the draw.
    std::srand(seed);
    VRK_VRK_CandyTask t;
    t.of_load();
    EXPECT_EQ(targets_set(t), 1) << seed;
    EXPECT_EQ(t.today_target_play, r == 0 ? 10 : 0) << seed;
    EXPECT_EQ(t.today_target_succ, r == 1 ? 7 : 0) << seed;
    EXPECT_EQ(t.today_target_3star, r == 2 ? 5 : 0) << seed;
    EXPECT_EQ(t.today_target_use_magic, r == 3 ? 1 : 0) << seed;
    EXPECT_FALSE(file("today_task_20240131").empty());
    // An empty day file counts as no file. Without this, the next seed would load the task just
    // saved instead of drawing one.
    PF::save_string("today_task_20240131", "");
  }
}

TEST_F(TaskTest, FirstStartFilesAndASecondStartTheSameDay) {
  std::srand(5);
  VRK_VRK_CandyTask first;
  first.of_load();
  std::string gifts;
  // The first load already writes a record for every tier, in ladder order, with the tag on both
  // sides of the value: the first is [have_award_5]false[have_award_5] followed by the line ends.
  for (const auto& tier : first.star_gifts) {
    const std::string k = "[have_award_" + std::to_string(tier.stars_needed) + "]";
    gifts += k + "false" + k + "\r\n\n";
  }
  EXPECT_EQ(file("star_gift_award"), gifts);
  first.today_real_play = 3;
  first.of_save();
  std::srand(99);  // another draw would be possible, but the day has its task
  VRK_VRK_CandyTask second;
  second.of_load();
  EXPECT_EQ(second.today_target_play, first.today_target_play);
  EXPECT_EQ(second.today_target_succ, first.today_target_succ);
  EXPECT_EQ(second.today_target_3star, first.today_target_3star);
  EXPECT_EQ(second.today_target_use_magic, first.today_target_use_magic);
  EXPECT_EQ(second.today_real_play, 3);
}

TEST_F(TaskTest, TheFilesAreByteExact) {
  VRK_VRK_CandyTask t;
  t.today_target_succ = 7;
  t.today_real_play = 4;
  t.today_real_succ = 2;
  t.today_real_use_magic = 1;
  t.star_gifts[0].awarded = true;
  t.star_gifts[5].awarded = true;
  // There was no load before this save, so the day in the file name is the current one.
  t.of_save();
  EXPECT_EQ(file("today_task_20240131"), golden("today_task_20240131"));
  EXPECT_EQ(file("star_gift_award"), golden("star_gift_award"));
}

TEST_F(TaskTest, SaveAndLoadRoundTrip) {
  VRK_VRK_CandyTask t;
  t.today_target_3star = 5;
  t.today_real_3star = 4;
  t.today_real_succ = 9;
  t.today_have_award = true;
  // The first tier, one in the middle and the last, so a shift by one or a lost end record would
  // show.
  for (std::size_t i : {0u, 3u, 16u}) t.star_gifts[i].awarded = true;
  t.of_save();
  VRK_VRK_CandyTask back;
  back.of_load();
  EXPECT_EQ(back.today_target_3star, 5);
  EXPECT_EQ(back.today_real_3star, 4);
  EXPECT_EQ(back.today_real_succ, 9);
  EXPECT_TRUE(back.today_have_award);
  for (std::size_t i = 0; i < 17; ++i)
    EXPECT_EQ(back.star_gifts[i].awarded, i == 0 || i == 3 || i == 16) << i;
  EXPECT_EQ(targets_set(back), 1);
}

TEST_F(TaskTest, StarGiftIndex) {
  // The index is that of the first unclaimed tier, not the number of claims: with only tier 1
  // claimed it is 0, and with tiers 0 to 2 claimed it is 3. When all 17 are claimed it is -1.
  struct Case {
    std::vector<std::size_t> claimed;
    std::int64_t index;
  };
  std::vector<std::size_t> all;
  for (std::size_t i = 0; i < 17; ++i) all.push_back(i);
  const std::vector<Case> cases = {{{}, 0}, {{0}, 1}, {{0, 1, 2}, 3}, {{1}, 0}, {all, -1}};
  for (const auto& c : cases) {
    std::string gifts;
    for (std::size_t i : c.claimed) {
      const std::string k =
          "[have_award_" + std::to_string(VRK_VRK_CandyTask().star_gifts[i].stars_needed) + "]";
      gifts += k + "true" + k;
    }
    // The extra record for the 10-star tier is spelled True, which does not count as claimed: with
    // only tier 0 claimed the index stays 1. Where tier 1 is claimed as well, its earlier true
    // record wins over this one, so {0, 1, 2} still gives 3.
    PF::save_string("star_gift_award", gifts + "[have_award_10]True[have_award_10]");
    VRK_VRK_CandyTask t;
    t.of_load();
    EXPECT_EQ(t.of_get_star_gift_index(0), c.index);
    EXPECT_EQ(t.of_get_star_gift_index(1000), c.index);  // the stars do not matter
  }
}

TEST_F(TaskTest, ARunPastMidnightSavesUnderTheDayItLoaded) {
  std::srand(3);
  VRK_VRK_CandyTask t;
  t.of_load();
  const std::string loaded_for = file("today_task_20240131");
  // The day changes between the load and the save, while the object keeps the day it loaded.
  today = 20240201;
  yesterday = 20240131;
  t.today_real_play = 6;
  t.today_have_award = true;
  t.of_save();
  EXPECT_EQ(file("today_task_20240201"), "");  // the new day is untouched
  const std::string saved = file("today_task_20240131");
  // Shows that the save did reach the old day's file and was not simply dropped.
  EXPECT_NE(saved, loaded_for);
  EXPECT_NE(saved.find("[today_real_play]6[today_real_play]"), std::string::npos);
  // The next start on the new day draws its own task.
  VRK_VRK_CandyTask next;
  next.of_load();
  EXPECT_EQ(next.today_real_play, 0);
  EXPECT_FALSE(next.today_have_award);
  EXPECT_EQ(targets_set(next), 1);
}

TEST_F(TaskTest, ASecondLoadInOneRunAcrossADayChangeTakesTheNewDaysTask) {
  // Two seeds whose draws differ, so yesterday's task cannot pass for today's by chance.
  std::srand(3);
  const int first_draw = std::rand() % 4;
  unsigned seed = 4;
  // Stops at the first seed from 4 upwards whose draw differs from that of seed 3.
  for (;; ++seed) {
    std::srand(seed);
    if (std::rand() % 4 != first_draw) break;
  }
  std::srand(seed);
  const int second_draw = std::rand() % 4;
  struct Case {
    const char* name;
    std::string new_day_file;  // "" when the new day has no file yet
    std::int64_t play, succ, use_magic, three_star, real_play;
    bool award;
  };
  // The row is the draw and the columns follow the order play, succ, use_magic, three_star of
  // Case. That is why draw 2 has its 5 in the last column and draw 3 has its 1 in the third.
  const std::int64_t draw[4][4] = {{10, 0, 0, 0}, {0, 7, 0, 0}, {0, 0, 0, 5}, {0, 0, 1, 0}};
  const auto* d = draw[second_draw];
  const std::vector<Case> cases = {
      {"no file yet: a new task is drawn and saved", "", d[0], d[1], d[2], d[3], 0, false},
      {"the new day's file holds a task",
       "[today_target_succ]7[today_target_succ]\r\n\n[today_real_play]2[today_real_play]\r\n\n", 0, 7, 0,
       0, 2, false},
  };
  const auto expect_task = [](const VRK_VRK_CandyTask& got, const Case& c) {
    EXPECT_EQ(got.today_target_play, c.play) << c.name;
    EXPECT_EQ(got.today_target_succ, c.succ) << c.name;
    EXPECT_EQ(got.today_target_use_magic, c.use_magic) << c.name;
    EXPECT_EQ(got.today_target_3star, c.three_star) << c.name;
    EXPECT_EQ(got.today_real_play, c.real_play) << c.name;
  };
  for (const Case& c : cases) {
    today = 20240131;
    // Both day files are reset, so that the previous case leaves no task behind.
    PF::save_string("today_task_20240131", "");
    PF::save_string("today_task_20240201", c.new_day_file);
    std::srand(3);
    VRK_VRK_CandyTask t;
    t.of_load();
    t.today_real_play = 6;
    // The new day's data has no record for this counter. If the second load did not reset the
    // object first, the 3 would survive.
    t.today_real_succ = 3;
    t.today_have_award = true;
    t.of_save();
    const std::string yesterday_file = file("today_task_20240131");
    today = 20240201;
    // Must come right before the load, so that a new draw yields second_draw.
    std::srand(seed);
    t.of_load();
    expect_task(t, c);
    EXPECT_EQ(t.today_real_succ, 0) << c.name;
    EXPECT_EQ(t.today_have_award, c.award) << c.name;
    EXPECT_EQ(file("today_task_20240131"), yesterday_file) << c.name;
    // What the new day's file now holds is the task in memory: a third start reads it back.
    t.of_save();
    VRK_VRK_CandyTask next;
    // Another seed, so a load that wrongly drew again would not just replay the sequence used
    // above.
    std::srand(seed + 1000);
    next.of_load();
    expect_task(next, c);
  }
}

TEST_F(TaskTest, DamagedTaskFilesDrawANewTaskAndNeverCrash) {
  // None of these texts gives a target above zero: there are no tags, a value that is not a
  // number, a 0 and a -5. Each therefore leads to a new draw.
  const std::vector<std::string> damaged = {
      "xxxxxxxxxxxxxxxxxxxx",
      "[today_target_play]abc[today_target_play][today_real_play]2[today_real_play]",
      "[today_target_play]0[today_target_play]\r\n\n[today_real_play]",
      "[today_target_succ]-5[today_target_succ]....",
  };
  for (const auto& text : damaged) {
    PF::save_string("today_task_20240131", text);
    std::srand(8);
    VRK_VRK_CandyTask t;
    t.of_load();
    EXPECT_EQ(targets_set(t), 1) << text;
    // The -5 must not stay behind next to the newly drawn target.
    EXPECT_GE(t.today_target_succ, 0) << text;
  }
  // A readable task whose counters are damaged keeps its task.
  PF::save_string("today_task_20240131",
                  "[today_target_succ]7[today_target_succ][today_real_succ]zz[today_real_succ]");
  VRK_VRK_CandyTask t;
  t.of_load();
  EXPECT_EQ(t.today_target_succ, 7);
  EXPECT_EQ(t.today_real_succ, 0);
}

TEST_F(TaskTest, TheDevelopmentWindowUsesItsFixedDay) {
  // This window size makes the task use day 20000101 in place of the fixture's day. It is set
  // before the object is created and loaded.
  plat::Display::instance().set_visible_size({240, 320});
  VRK_VRK_CandyTask t;
  t.of_load();
  EXPECT_FALSE(file("today_task_20000101").empty());
  EXPECT_EQ(file("today_task_20240131"), "");
}

TEST_F(TaskTest, AFailedSaveLosesNothing) {
  std::srand(1);
  VRK_VRK_CandyTask t;
  t.of_load();
  const std::string task_before = file("today_task_20240131");
  const std::string gifts_before = file("star_gift_award");
  const std::string dir = plat::Files::instance().writable_path();
  plat::Files::instance().set_writable_path(testing_support::unmakeable_dir(dir));
  t.today_real_play = 5;
  t.star_gifts[2].awarded = true;
  // Both files fail to be written here. The changes stay in memory, so the same call succeeds once
  // the directory is back.
  t.of_save();
  plat::Files::instance().set_writable_path(dir);
  EXPECT_EQ(file("today_task_20240131"), task_before);
  EXPECT_EQ(file("star_gift_award"), gifts_before);
  EXPECT_EQ(t.today_real_play, 5);
  t.of_save();
  VRK_VRK_CandyTask back;
  back.of_load();
  EXPECT_EQ(back.today_real_play, 5);
  EXPECT_TRUE(back.star_gifts[2].awarded);
}

}  // namespace
