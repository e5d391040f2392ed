/*
 * Starts levels from small generated texts and checks the state that of_start, VRK_of_retry,
 * of_next and VRK_of_open_next leave behind. The stage list must be loaded with of_init_model
 * first; of_start then takes a zero-based index, reads that level's text and builds the screen,
 * the target and the three spawn tables, while level holds the one-based number. The other calls
 * work from the level started last, so tests call of_start before them. The display size also
 * steers the outcome: at exactly 240x320 tutorials are removed and newly opened levels are not
 * marked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/root/root_fixture.h"
#include "toolkit/PF.h"

namespace {

using root_test::help_section;
using root_test::level_text;

class LevelStartTest : public root_test::RootFixture {
 protected:
  // Writes the level files and loads the list into the fixture's own manager. The reference is to
  // m_, so it stays valid for the test's whole body and fields set through it persist across
  // starts.
  VRK_CandyManager& started(const std::vector<std::string>& levels) {
    write_stages(levels);
    m_.of_init_model("t01");
    return m_;
  }
  VRK_CandyManager m_;
};

TEST_F(LevelStartTest, MoveAndTimeLimits) {
  struct Case {
    std::string limits;
    std::int64_t moves, time;
  };
  // A level has one kind of limit, and moves win: with 25 moves and 60 seconds the time becomes 0.
  // Time counts only when the moves are absent or 0, and text that is not a number reads as 0.
  const std::vector<Case> cases = {
      {"[moves_total]25[moves_total][time_total]60[time_total]", 25, 0},
      {"", 0, 0},
      {"[time_total]60[time_total]", 0, 60},
      {"[moves_total]0[moves_total][time_total]45[time_total]", 0, 45},
      {"[moves_total]abc[moves_total]", 0, 0},
  };
  std::vector<std::string> levels;
  for (const auto& c : cases) levels.push_back(level_text(c.limits));
  VRK_CandyManager& m = started(levels);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_EQ(m.of_start(static_cast<int>(i)), 1) << i;
    EXPECT_EQ(m.level, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(m.moves_total, cases[i].moves) << cases[i].limits;
    EXPECT_EQ(m.moves_left, cases[i].moves) << cases[i].limits;
    EXPECT_EQ(m.time_total, cases[i].time) << cases[i].limits;
    EXPECT_EQ(m.time_left, cases[i].time) << cases[i].limits;
  }
}

TEST_F(LevelStartTest, TheLevelIsBuiltWholeFromItsTexts) {
  const std::string tables =
      "[radio][radio_tool_1]3[radio_tool_1][radio_fruit_12]-1[radio_fruit_12][radio]"
      "[radio_egg][radio_stone_2]4[radio_stone_2][radio_egg][radio_egg_good][radio_oil_1]5[radio_oil_1]["
      "radio_egg_good]"
      "[magic_select]hammer[magic_select][magic_gaming]cross[magic_gaming]";
  VRK_CandyManager& m = started({level_text("[moves_total]9[moves_total]", tables)});
  // These three values are set before the start to follow them through it: the bomb type goes to
  // the screen, the best score to the target, and continue_offers is cleared.
  m.app_same_bomb_type = 3;
  m.continue_offers = 4;
  m.stage->points[0].best_score = 777;
  ASSERT_EQ(m.of_start(0), 1);
  ASSERT_NE(m.screen, nullptr);
  EXPECT_EQ(m.screen->rows, 6);
  EXPECT_EQ(m.screen->colours, 4);
  EXPECT_EQ(m.screen->same_bomb_type, 3);
  ASSERT_NE(m.target, nullptr);
  EXPECT_EQ(m.target->best_score, 777);
  EXPECT_EQ(m.target->list.size(), 1u);  // the score goal alone
  // The tables keep negative entries as they are; -1 is not clamped to 0, and the refill treats it
  // differently from 0.
  EXPECT_EQ(m.radio->radio_tool_1, 3);
  EXPECT_EQ(m.radio->radio_fruit_12, -1);
  EXPECT_EQ(m.radio_egg->radio_stone_2, 4);
  EXPECT_EQ(m.radio_egg->radio_tool_1, 0);  // [radio] is not read inside [radio_egg]
  EXPECT_EQ(m.radio_egg_good->radio_oil_1, 5);
  EXPECT_TRUE(m.magic->of_get_magic("hammer")->can_select);
  EXPECT_FALSE(m.magic->of_get_magic("cross")->can_select);
  EXPECT_TRUE(m.magic->of_get_magic("cross")->can_gaming);
  EXPECT_FALSE(m.magic->of_get_magic("hammer")->can_gaming);
  EXPECT_EQ(m.continue_offers, 0);
  EXPECT_EQ(m.stage->group, 0);
}

TEST_F(LevelStartTest, AScoreGoalIsDroppedWhenOtherGoalsExist) {
  // level_text already asks for a score of 500, so this level has two goals in its text; only the
  // goods goal may survive, with the score's needed amount set to 0.
  VRK_CandyManager& m = started({level_text("", "[target_s12]3[target_s12]")});
  ASSERT_EQ(m.of_start(0), 1);
  EXPECT_EQ(m.target->needed[VRK_CandyTarget::slot_score], 0);
  ASSERT_EQ(m.target->list.size(), 1u);
  EXPECT_EQ(m.target->list[0]->icon, VRK_CandyTarget::icon_of(VRK_CandyTarget::slot_goods12));
}

TEST_F(LevelStartTest, FailuresLeaveNoHalfBuiltLevel) {
  // One usable level, one whose text is too short and one with an empty text, at indexes 0, 1 and
  // 2.
  VRK_CandyManager& m = started({level_text("[moves_total]9[moves_total]"), "[short]1[short]", ""});
  ASSERT_EQ(m.of_start(0), 1);
  // Outside the list: -1 and nothing changes.
  for (int bad : {-1, 3, 1000}) {
    EXPECT_EQ(m.of_start(bad), -1) << bad;
    EXPECT_NE(m.screen, nullptr);
    EXPECT_EQ(m.level, 1);
  }
  // A level text too short (or missing): -1, and the old level is gone.
  for (int broken : {1, 2}) {
    // Each failed start destroys the running level, so a good one is built again to give the next
    // round something to lose.
    ASSERT_EQ(m.of_start(0), 1);
    EXPECT_EQ(m.of_start(broken), -1) << broken;
    EXPECT_EQ(m.screen, nullptr);
    EXPECT_EQ(m.target, nullptr);
    EXPECT_EQ(m.radio, nullptr);
    EXPECT_EQ(m.radio_egg, nullptr);
    EXPECT_EQ(m.radio_egg_good, nullptr);
    // (5,0) yields a piece on a built 6x6 board, so null here comes from there being no screen,
    // and the call must cope with that.
    EXPECT_EQ(m.VRK_of_create_cell_new(5, 0), nullptr);
  }
  // Without of_init_model there is no stage list, and even index 0 is refused.
  VRK_CandyManager no_stages;
  EXPECT_EQ(no_stages.of_start(0), -1);
}

TEST_F(LevelStartTest, LossesCountAcrossRetriesOfTheSameLevel) {
  const std::string l = level_text("[moves_total]9[moves_total]");
  VRK_CandyManager& m = started({l, l, l, l, l, l});
  struct Step {
    int index;
    bool lose;
    std::int32_t fails_after_start;
  };
  // The count belongs to an unbroken run of one level. Two losses at index 4 give 0, 1, 2 on its
  // successive starts; index 5 begins at 0, and coming back to 4 also begins at 0, as its earlier
  // losses are not remembered.
  const std::vector<Step> steps = {{4, true, 0}, {4, true, 1}, {4, false, 2}, {5, true, 0}, {4, false, 0}};
  for (const auto& s : steps) {
    // Indexes 4 and 5 start although only the first level is open: of_start checks the list
    // bounds, not whether the level was unlocked.
    ASSERT_EQ(m.of_start(s.index), 1);
    EXPECT_EQ(m.level_fails, s.fails_after_start) << s.index;
    EXPECT_EQ(m.last_level_started, s.index + 1);
    if (s.lose) ++m.level_fails;  // what the level end does
  }
  // Retry and next go through the same start.
  ASSERT_EQ(m.of_start(4), 1);
  ++m.level_fails;
  // Retry starts the same index again, so the loss just added survives; of_next moves to another
  // level and thereby clears it.
  EXPECT_EQ(m.VRK_of_retry(), 1);
  EXPECT_EQ(m.level, 5);
  EXPECT_EQ(m.level_fails, 1);
  EXPECT_EQ(m.of_next(), 1);
  EXPECT_EQ(m.level, 6);
  EXPECT_EQ(m.level_fails, 0);
  EXPECT_EQ(m.of_next(), -1);  // no seventh level
}

TEST_F(LevelStartTest, TheDevelopmentWindowRemovesTheTutorial) {
  VRK_CandyManager& m = started({level_text("[moves_total]9[moves_total]", help_section())});
  struct Case {
    float w, h;
    bool help;
  };
  // Both sides must match exactly: one pixel more in either direction, 241x320 or 240x321, keeps
  // the tutorial.
  for (const Case& c :
       std::vector<Case>{{480, 800, true}, {240, 320, false}, {240, 321, true}, {241, 320, true}}) {
    // The size is looked up at each start, so it must be set before of_start; a level already
    // built is not affected by this line.
    plat::Display::instance().set_visible_size({c.w, c.h});
    ASSERT_EQ(m.of_start(0), 1);
    EXPECT_EQ(m.screen->help_on, c.help) << c.w << "x" << c.h;
    EXPECT_EQ(m.screen->help_png_begin.empty(), !c.help) << c.w << "x" << c.h;
  }
}

TEST_F(LevelStartTest, ABoosterLessonIsDroppedWhateverThePlayerOwns) {
  // Index 0 has a tutorial that teaches "cross", index 1 the same tutorial without a booster.
  VRK_CandyManager& m = started({level_text("[moves_total]9[moves_total]", help_section("cross")),
                                 level_text("[moves_total]9[moves_total]", help_section())});
  struct Case {
    const char* label;
    std::int64_t owned;
  };
  const std::vector<Case> cases = {{"owns one", 1}, {"owns none", 0}, {"owes some", -2}};
  for (const auto& c : cases) {
    m.magic->of_get_magic("cross")->count = c.owned;
    ASSERT_EQ(m.of_start(0), 1);
    EXPECT_FALSE(m.screen->help_on) << c.label;
    EXPECT_EQ(m.screen->helping_magic_gaming, "") << c.label;
    // The help text marks only the cell (0,2), so (1,1) lies outside it and can be tapped only
    // because the lesson is gone.
    EXPECT_TRUE(m.screen->VRK_of_check_help_region_can_clicked(1, 1)) << c.label << ": every cell takes a tap";
    EXPECT_EQ(m.magic->of_get_magic("cross")->count, c.owned) << c.label << ": nothing spent";
  }
  // A tutorial that teaches no booster stays, whatever the player owns.
  for (auto& [name, b] : m.magic->boosters) b.count = 0;
  ASSERT_EQ(m.of_start(1), 1);
  EXPECT_TRUE(m.screen->help_on);
  EXPECT_EQ(m.magic->boosters.size(), 5u);  // nothing was added for an empty name
}

TEST_F(LevelStartTest, OpeningTheNextLevel) {
  const std::string l = level_text("[moves_total]9[moves_total]");
  // Two groups: levels 1 and 2 in an open one, levels 3 and 4 in a closed one, so the step from
  // level 2 to 3 crosses a gate.
  write_stages({l, l, l, l}, "true,1,2\nfalse,3,4\n");
  VRK_CandyManager m;
  m.of_init_model("t01");
  ASSERT_EQ(m.of_start(0), 1);
  EXPECT_EQ(m.VRK_of_open_next(), 1);
  EXPECT_TRUE(m.stage->points[1].opened);
  EXPECT_TRUE(m.stage->new_level_opened);
  EXPECT_EQ(m.stage->new_level_index, 1);
  EXPECT_EQ(m.stage->max_index, 1);
  // Already open: allowed, not marked again.
  m.stage->new_level_opened = false;
  EXPECT_EQ(m.VRK_of_open_next(), 1);
  EXPECT_FALSE(m.stage->new_level_opened);
  // The level after a group needs its star gate.
  ASSERT_EQ(m.of_start(1), 1);
  // The gate sits on the group being left. No stars are earned yet, so 0 < 5 refuses; the 3 + 2
  // set below reach 5 exactly, which is enough and opens the second group as well.
  m.stage->groups[0].star_gate = 5;
  EXPECT_EQ(m.VRK_of_open_next(), -1);
  EXPECT_FALSE(m.stage->points[2].opened);
  m.stage->points[0].stars = 3;
  m.stage->points[1].stars = 2;
  // In the development window the level opens but is not marked as new.
  plat::Display::instance().set_visible_size({240, 320});
  EXPECT_EQ(m.VRK_of_open_next(), 1);
  EXPECT_TRUE(m.stage->points[2].opened);
  EXPECT_FALSE(m.stage->new_level_opened);
  EXPECT_TRUE(m.stage->groups[1].opened);
  // After the last level: -1.
  plat::Display::instance().set_visible_size({480, 800});
  ASSERT_EQ(m.of_start(3), 1);
  EXPECT_EQ(m.VRK_of_open_next(), -1);
}

}  // namespace
