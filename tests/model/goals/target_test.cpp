// Goals, stars and scoring: reading the goals, counting one cell's change, combinations, stars and the
// two scoring modes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyTarget.h"
#include "plat/files.h"
#include "support/test_support.h"

namespace {

using Slots = std::vector<int>;
using T = VRK_CandyTarget;

// Puts the records between two [target] lines, each with its key on both sides of the value, as in
// [target_oil]1[target_oil]. With no records it gives a level that asks for nothing.
std::string level_text(const std::vector<std::pair<std::string, std::string>>& records) {
  std::string out = "[target]\r\n";
  for (const auto& [key, value] : records) out += "[" + key + "]" + value + "[" + key + "]\r\n";
  return out + "[target]\r\n";
}

// Base of the goal tests. A target reads the scoring mode from the configuration when it is
// constructed, so use_config has to run before the target is created; one that already exists is
// not switched by it.
class GoalsTest : public testing_support::ServicesFixture {
 protected:
  // The configuration file the goals read, written for this test only.
  void use_config(const std::string& text) {
    const std::string path = writable_ + "ormel_config";
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before anything reads it. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    plat::Files& files = plat::Files::instance();
    files.add_read_remap(files.full_path("config/ormel_config"), path);
  }
};

TEST_F(GoalsTest, StarScoresFollowTheThreeStarScore) {
  // The written 600 for the first star is ignored. Only the third star's score counts, and the
  // others are 40 and 70 percent of it: 1000 gives 400 and 700.
  T target(level_text({{"target_score_star1", "600"}, {"target_score_star3", "1000"}}));
  EXPECT_EQ(target.star1, 400);
  EXPECT_EQ(target.star2, 700);
  EXPECT_EQ(target.star3, 1000);

  T odd(level_text({{"target_score_star3", "999"}}));
  EXPECT_EQ(odd.star1, 399);  // 399.6 cut toward zero
  EXPECT_EQ(odd.star2, 699);  // 699.3
}

TEST_F(GoalsTest, StarsRiseWithTheScoreAndNeverFall) {
  T target(level_text({{"target_score_star3", "1000"}}));
  target.best_score = 500;
  // One point short of the first star at 400. The total also stays below the best score of 500,
  // which moves only once the running score passes it, as at 700 below.
  target.of_add_score(399);
  EXPECT_EQ(target.stars, 0);
  EXPECT_EQ(target.best_score, 500);
  target.of_add_score(1);
  EXPECT_EQ(target.stars, 1);
  target.of_add_score(300);
  EXPECT_EQ(target.stars, 2);
  EXPECT_EQ(target.best_score, 700);
  target.of_add_score(300);
  EXPECT_EQ(target.stars, 3);
  EXPECT_EQ(target.progress[T::slot_score], 1000);

  T no_stars(level_text({}));
  no_stars.of_add_score(1);
  EXPECT_EQ(no_stars.stars, 3);  // every star score is 0
}

TEST_F(GoalsTest, ScoreGoalCountsOnlyWhenItIsTheOnlyGoal) {
  T alone(level_text({{"target_score", "5000"}}));
  // The first argument is the number of jellies to clear and the second the best score so far.
  // With 0 jellies, no jelly goal joins the list.
  alone.of_set_level_start(0, 1234);
  ASSERT_EQ(alone.list.size(), 1u);
  EXPECT_EQ(alone.list[0]->icon, "target_score.png");
  EXPECT_EQ(alone.best_score, 1234);

  T mixed(level_text({{"target_score", "5000"}, {"target_s1", "20"}, {"target_lock", "3"}}));
  mixed.of_set_level_start(7, 0);
  // Once there is another goal the score goal is set to 0, so it neither shows in the list nor
  // holds back passing.
  EXPECT_EQ(mixed.needed[T::slot_score], 0);
  ASSERT_EQ(mixed.list.size(), 3u);
  // The jelly goal comes from the 7 passed to of_set_level_start, not from the level text. The
  // list follows slot order: jelly, colours, then lock.
  EXPECT_EQ(mixed.list[0]->icon, "jelly1.png");
  EXPECT_EQ(*mixed.list[0]->needed, 7);
  EXPECT_EQ(mixed.list[1]->icon, "f1.png");
  EXPECT_EQ(mixed.list[2]->icon, "lock1.png");
  mixed.progress[T::slot_lock] = 2;
  EXPECT_EQ(*mixed.list[2]->progress, 2);  // the entries read the live amounts
}

TEST_F(GoalsTest, PassedWhenEveryAskedGoalIsReached) {
  // With nothing asked for, there is no goal left to miss.
  T none(level_text({}));
  EXPECT_TRUE(none.is_passed());

  T target(level_text({{"target_s0", "2"}, {"target_oil", "1"}}));
  target.progress[T::slot_colour0] = 2;
  EXPECT_FALSE(target.is_passed());
  target.progress[T::slot_oil] = 1;
  EXPECT_TRUE(target.is_passed());
}

TEST_F(GoalsTest, WrittenGoalsReadBackTheSame) {
  T target(level_text({{"target_score", "10"},
                       {"target_s4", "3"},
                       {"target_s13", "2"},
                       {"target_same_bomb", "1"},
                       {"target_stone_20", "4"},
                       {"target_oil", "6"},
                       {"target_score_star3", "2000"}}));
  const std::string text = target.of_create_string();
  // rfind with start position 0 can match only at the beginning, so this tests a prefix. Goals
  // that were not asked for are written too, with the value 0.
  EXPECT_EQ(text.rfind("\r\n[target]\r\n[target_score]10[target_score]\r\n[target_s0]0[target_s0]\r\n", 0), 0u);
  EXPECT_NE(text.find("[target_s8]0[target_s8]"), std::string::npos);
  // The first star's score is derived from the third's: 40 percent of 2000 is 800.
  EXPECT_NE(text.find("[target_score_star1]800[target_score_star1]"), std::string::npos);
  T back(text);
  EXPECT_EQ(back.needed, target.needed);
  EXPECT_EQ(back.star3, 2000);
}

TEST_F(GoalsTest, ScoringModeComesFromTheConfiguration) {
  // Only the value 2 selects the second mode; the 3 and the empty file below both fall back to 1.
  // A new target is built after each change because the mode is read at construction.
  use_config("[game_score_type]2[game_score_type]");
  EXPECT_EQ(T(level_text({})).game_score_type, 2);
  use_config("[game_score_type]3[game_score_type]");
  EXPECT_EQ(T(level_text({})).game_score_type, 1);
  use_config("");
  EXPECT_EQ(T(level_text({})).game_score_type, 1);
}

// ---- One cell's change ----

VRK_CandyCell candy(int colour, int tool = 0) {
  VRK_CandyCell cell;
  cell.symbol = colour;
  cell.tool = tool;
  return cell;
}

VRK_CandyCell removed(const VRK_CandyCell& before) {
  // Clears the candy with its tool, lock and oil, but leaves jelly, stone, chocolate_level and
  // move_level as they were. Cases in which one of those goes down as well must set it themselves
  // through with.
  VRK_CandyCell after = before;
  after.symbol = -1;
  after.tool = 0;
  after.tool_state = 0;
  after.lock = 0;
  after.oil = 0;
  return after;
}

// Works on a copy, so a constant cell can serve as the start of several variants.
VRK_CandyCell with(VRK_CandyCell cell, const std::function<void(VRK_CandyCell&)>& change) {
  change(cell);
  return cell;
}

// hits is what the stone can still take: going from 2 to 1 wears it, and the last hit removes it.
VRK_CandyCell stone(int type, int hits) {
  return with(VRK_CandyCell{}, [&](VRK_CandyCell& c) {
    c.symbol = 9;
    c.stone_type = type;
    c.stone_hits = hits;
  });
}

VRK_CandyCell stone_gone() {
  return with(VRK_CandyCell{}, [](VRK_CandyCell& c) { c.stone_type = -1; });
}

// One transition of a cell with its expected score and progress. before and after are compared
// field by field, so one case can earn points for several things at once.
struct CellCase {
  const char* name;
  VRK_CandyCell before;
  VRK_CandyCell after;
  int move_rounds;
  long points;
  Slots slots;  // the slots advanced, in icon order
};

std::vector<CellCase> cell_cases() {
  // For tool 4 the state decides: removed in state 2 it earns the bomb bonus and the bomb slot,
  // while in state 1 it pays like a plain candy and advances no slot.
  const VRK_CandyCell bomb2 = with(candy(1, 4), [](VRK_CandyCell& c) { c.tool_state = 2; });
  const VRK_CandyCell bomb1 = with(candy(1, 4), [](VRK_CandyCell& c) { c.tool_state = 1; });
  const VRK_CandyCell jelly1 = with(candy(0), [](VRK_CandyCell& c) { c.jelly = 1; });
  // Layers pay each time one goes, but the slot advances only with the last. Two jellies hit once
  // give 1020 points and no jelly progress; locks and chocolate follow the same rule.
  const VRK_CandyCell jelly2 = with(candy(3), [](VRK_CandyCell& c) { c.jelly = 2; });
  const VRK_CandyCell locked = with(candy(2), [](VRK_CandyCell& c) { c.lock = 1; });
  const VRK_CandyCell locked2 = with(candy(2), [](VRK_CandyCell& c) { c.lock = 2; });
  const VRK_CandyCell oiled = with(candy(5), [](VRK_CandyCell& c) { c.oil = 1; });
  const VRK_CandyCell same = with(candy(8, 5), [](VRK_CandyCell&) {});
  const VRK_CandyCell choc2 = with(VRK_CandyCell{}, [](VRK_CandyCell& c) {
    c.symbol = 10;
    c.chocolate_level = 2;
  });
  const VRK_CandyCell choc1 = with(choc2, [](VRK_CandyCell& c) { c.chocolate_level = 1; });
  const VRK_CandyCell mover = with(VRK_CandyCell{}, [](VRK_CandyCell& c) {
    c.symbol = 11;
    c.move_level = 1;
  });
  const VRK_CandyCell bug = with(mover, [](VRK_CandyCell& c) { c.move_bug = 1; });
  const VRK_CandyCell goods12 = with(VRK_CandyCell{}, [](VRK_CandyCell& c) { c.symbol = 12; });
  const VRK_CandyCell goods13 = with(VRK_CandyCell{}, [](VRK_CandyCell& c) { c.symbol = 13; });
  // Removing a candy pays 20 times move_rounds, and extras are added without that factor. The bomb
  // timer in round two gives 2 * 20 + 1000 = 1040, a line piece in round one 20 + 500 = 520, and a
  // lock taken with its candy 100 + 20 = 120. Special pieces such as line pieces advance their own
  // slot instead of a colour. Cakes and blocks have four quarters that all pay 100, but only types
  // 10 and 20 advance a slot, so a whole one counts once.
  return {
      {"plain candy", candy(3), removed(candy(3)), 1, 20, {T::slot_colour0 + 3}},
      {"plain candy, third round", candy(7), removed(candy(7)), 3, 60, {T::slot_colour0 + 7}},
      {"two-layer jelly hit once", jelly2,
       with(removed(jelly2), [](VRK_CandyCell& c) { c.jelly = 1; }), 1, 1020, {T::slot_colour0 + 3}},
      {"last jelly layer", jelly1, with(removed(jelly1), [](VRK_CandyCell& c) { c.jelly = 0; }), 1, 1020,
       {T::slot_jelly, T::slot_colour0}},
      {"jelly not hit", jelly1, jelly1, 1, 0, {}},
      {"bomb timer, second round", candy(2, 10), removed(candy(2, 10)), 2, 1040, {T::slot_colour0 + 2}},
      {"line piece", candy(0, 1), removed(candy(0, 1)), 1, 520, {T::slot_line}},
      {"column line piece", candy(4, 2), removed(candy(4, 2)), 1, 520, {T::slot_line}},
      {"colour bomb", same, removed(same), 1, 1520, {T::slot_same}},
      {"wheel", candy(8, 7), removed(candy(8, 7)), 1, 20, {}},
      {"fired bomb", bomb2, removed(bomb2), 1, 1020, {T::slot_bomb}},
      {"fresh bomb in a combination", bomb1, removed(bomb1), 1, 20, {}},
      {"bomb armed, stays", bomb1, bomb2, 1, 0, {}},
      {"tool 3 is a plain candy", candy(1, 3), removed(candy(1, 3)), 1, 20, {T::slot_colour0 + 1}},
      {"egg", candy(4, 11), removed(candy(4, 11)), 1, 20, {T::slot_colour0 + 4}},
      {"lock taken, candy stays", locked, with(locked, [](VRK_CandyCell& c) { c.lock = 0; }), 1, 100,
       {T::slot_lock}},
      {"one of two locks", locked2, locked, 1, 100, {}},
      {"lock and candy together", locked, removed(locked), 1, 120, {T::slot_colour0 + 2, T::slot_lock}},
      {"oil taken", oiled, with(oiled, [](VRK_CandyCell& c) { c.oil = 0; }), 1, 100, {T::slot_oil}},
      {"plain stone worn", stone(0, 2), stone(0, 1), 1, 100, {}},
      {"plain stone removed", stone(0, 1), stone_gone(), 1, 100, {T::slot_stone0}},
      {"oil stone removed", stone(1, 1), stone_gone(), 1, 100, {T::slot_stone1}},
      {"cake's first quarter", stone(10, 1), stone_gone(), 1, 100, {T::slot_stone10}},
      {"cake's other quarter", stone(12, 1), stone_gone(), 1, 100, {}},
      {"block's first quarter", stone(20, 1), stone_gone(), 1, 100, {T::slot_stone20}},
      {"block's other quarter", stone(23, 1), stone_gone(), 1, 100, {}},
      {"chocolate worn", choc2, choc1, 1, 200, {}},
      {"chocolate removed", choc1,
       with(removed(choc1), [](VRK_CandyCell& c) { c.chocolate_level = 0; }), 1, 200, {T::slot_chocolate}},
      {"move stone removed", mover,
       with(removed(mover), [](VRK_CandyCell& c) { c.move_level = 0; }), 1, 100, {T::slot_move_stone}},
      {"bug stays", bug, bug, 1, 0, {}},
      {"goods 12 removed", goods12, removed(goods12), 1, 0, {T::slot_goods12}},
      {"goods 13 removed", goods13, removed(goods13), 1, 0, {T::slot_goods13}},
      {"goods stay", goods12, goods12, 1, 0, {}},
      {"empty cell", VRK_CandyCell{}, VRK_CandyCell{}, 1, 0, {}},
  };
}

TEST_F(GoalsTest, OneCellChangeAdvancesExactlyItsSlotsAndIcons) {
  for (const CellCase& c : cell_cases()) {
    SCOPED_TRACE(c.name);
    T target(level_text({}));
    // Has to be set before of_cal, which multiplies the candy points by it.
    target.move_rounds = c.move_rounds;
    // The icons are worked out from the two cells alone, so they can be asked for before of_cal
    // has counted anything.
    const auto icons = target.of_get_target_play_imgs_symbol(c.before, c.after);
    EXPECT_EQ(target.of_cal(c.before, c.after), c.points);

    // Starts with all slots at zero and is compared as a whole, so progress in a slot the case
    // does not name fails too.
    std::array<std::int64_t, T::slot_count> expected{};
    std::vector<std::string> expected_icons;
    for (int slot : c.slots) {
      ++expected[slot];
      expected_icons.push_back(T::icon_of(slot));
    }
    EXPECT_EQ(target.progress, expected);
    EXPECT_EQ(icons, expected_icons);
  }
}

TEST_F(GoalsTest, CombinationGoalsAndTheirIcons) {
  struct Case {
    ClearAction action;
    Slots slots;
  };
  // Some combinations also count their pieces: bomb with line advances three slots, and colour
  // bomb with bomb two. Others count only themselves, so two bombs do not advance the plain bomb
  // slot.
  const std::vector<Case> cases = {
      {clear_line_line, {T::slot_line_line}},
      {clear_bomb_bomb, {T::slot_bomb_bomb}},
      {clear_bomb_line, {T::slot_bomb_line, T::slot_bomb, T::slot_line}},
      {clear_same_line, {T::slot_same_line}},
      {clear_same_bomb, {T::slot_same_bomb, T::slot_bomb}},
      {clear_same_same, {T::slot_same_same}},
      {clear_normal, {}},
      {clear_fish_line, {}},
      {clear_wheel_wheel, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    T target(level_text({}));
    // The result is 1 even for actions that advance no slot, so it says nothing about progress.
    EXPECT_EQ(target.of_cal_big(c.action), 1);
    std::array<std::int64_t, T::slot_count> expected{};
    std::vector<std::string> icons;
    for (int slot : c.slots) {
      ++expected[slot];
      icons.push_back(T::icon_of(slot));
    }
    EXPECT_EQ(target.progress, expected);
    EXPECT_EQ(target.of_get_target_play_imgs_big(c.action), icons);
  }
}

TEST_F(GoalsTest, ModeTwoScoresByFallsAndPieces) {
  // Comes before the targets in the loop are built, since they take their mode from this file.
  use_config("[game_score_type]2[game_score_type]");
  const VRK_CandyCell bomb1 = with(candy(1, 4), [](VRK_CandyCell& c) { c.tool_state = 1; });
  const VRK_CandyCell bomb2 = with(candy(1, 4), [](VRK_CandyCell& c) { c.tool_state = 2; });
  const VRK_CandyCell locked = with(candy(2), [](VRK_CandyCell& c) { c.lock = 1; });
  struct Case {
    const char* name;
    VRK_CandyCell before;
    VRK_CandyCell after;
    int falls;
    long points;
  };
  // These figures fit 100 plus 50 for each fall: four falls give 300. Nine falls give 500 and not
  // 550, so the growth has a limit. Line pieces and bomb timers add 200, so a line piece after
  // four falls gives 500. Arming a bomb pays like a removed candy, 100 + 2 * 50 = 200, while
  // stones, locks and colour bombs pay nothing.
  const std::vector<Case> cases = {
      {"plain candy, four falls", candy(0), removed(candy(0)), 4, 300},
      {"line piece, four falls", candy(0, 1), removed(candy(0, 1)), 4, 500},
      {"plain candy, nine falls", candy(0), removed(candy(0)), 9, 500},
      {"bomb timer", candy(3, 10), removed(candy(3, 10)), 0, 300},
      {"egg", candy(3, 11), removed(candy(3, 11)), 0, 100},
      {"tool 3", candy(3, 3), removed(candy(3, 3)), 0, 100},
      {"colour bomb carrier", candy(8, 5), removed(candy(8, 5)), 1, 0},
      {"stone", stone(0, 1), stone_gone(), 1, 0},
      {"bomb armed, stays", bomb1, bomb2, 2, 200},
      {"lock only", locked, with(locked, [](VRK_CandyCell& c) { c.lock = 0; }), 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T target(level_text({}));
    // Stops here if the configuration was not picked up, since the expected points hold only for
    // mode two.
    ASSERT_EQ(target.game_score_type, 2);
    target.fall_rounds = c.falls;
    std::int64_t points = target.of_cal(c.before, c.after);
    // points goes in holding the result of of_cal and is overwritten with the mode's own score,
    // which is also returned. Callers may use either one.
    EXPECT_EQ(target.of_cal_score_by_config(c.before, c.after, points), c.points);
    EXPECT_EQ(points, c.points);
  }
}

TEST_F(GoalsTest, ModeOneKeepsThePoints) {
  T target(level_text({}));
  ASSERT_EQ(target.game_score_type, 1);
  // A fall count that would change the score in mode two; here it must have no effect.
  target.fall_rounds = 5;
  std::int64_t points = 1234;
  EXPECT_EQ(target.of_cal_score_by_config(candy(0), removed(candy(0)), points), 1234);
  EXPECT_EQ(points, 1234);
}

}  // namespace
