// The stage list: numbering, opening, groups, captions and the progress file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels_test_support.h"
#include "model/VRK_CandyStage.h"
#include "toolkit/PF.h"

using namespace levels_test;

namespace {

// Builds stage lists from short texts and checks how levels are numbered and opened, how groups
// are found and captioned, and how progress is saved and loaded. The list text says which levels
// exist and which are open from the start; the progress text, stored under a key that ends in the
// stage id, is applied on top by of_load_stage. So a stage has to be initialised before its
// progress is loaded. Level numbers start at 1, while points and groups are indexed from 0.
class StageTest : public testing_support::ServicesFixture {
 protected:
  // Stage lines are opened,name and group lines are opened,first,last. Without a second argument
  // the group record is there but empty.
  VRK_CandyStage make(const std::string& stages, const std::string& groups = "") {
    VRK_CandyStage stage("001");
    stage.of_init(rec("stage", stages) + rec("group", groups));
    return stage;
  }
};

TEST_F(StageTest, NumberingAndOpening) {
  VRK_CandyStage s = make("false,a\nfalse,b\ntrue,c\n");
  ASSERT_EQ(s.points.size(), 3u);
  EXPECT_EQ(s.points[0].name, "a");
  EXPECT_TRUE(s.points[0].opened);  // the first level always opens
  EXPECT_FALSE(s.points[1].opened);
  EXPECT_TRUE(s.points[2].opened);
  s.of_set_max_stage_index();
  // Level 2 is closed, so max_index stops at index 0 in front of the gap, while
  // of_get_opened_index_max looks past it and finds index 2.
  EXPECT_EQ(s.max_index, 0);
  EXPECT_EQ(s.of_get_opened_index_max(), 2);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(s.points[i].number, static_cast<std::int64_t>(i) + 1);
}

TEST_F(StageTest, EveryLevelIsNumberedByItsPlace) {
  // A short line still takes its place, so the levels after it keep their numbers.
  VRK_CandyStage s = make("true,a\ntrue\n  true , c \nfalse,d,extra");
  ASSERT_EQ(s.points.size(), 4u);
  const std::int64_t numbers[] = {1, 2, 3, 4};
  const char* names[] = {"a", "", "c", "d"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.points[i].number, numbers[i]);
    EXPECT_EQ(s.points[i].name, names[i]);
  }
  // The short line says true, but without a name field it is not applied, so the level stays
  // closed.
  EXPECT_FALSE(s.points[1].opened);
  EXPECT_TRUE(s.points[2].opened);
}

// An empty text still gives one open level without a name, so the list is never empty after
// of_init.
TEST_F(StageTest, MissingListGivesOneOpenLevel) {
  VRK_CandyStage s("001");
  s.of_init("");
  ASSERT_EQ(s.points.size(), 1u);
  EXPECT_TRUE(s.points[0].opened);
  EXPECT_EQ(s.points[0].name, "");
  EXPECT_TRUE(s.groups.empty());
  EXPECT_EQ(s.group_last, 1);
}

TEST_F(StageTest, GroupsAndCaptions) {
  std::string stages;
  for (int i = 1; i <= 80; ++i) stages += (i <= 40 ? "true,l" : "false,l") + std::to_string(i) + "\n";
  VRK_CandyStage s = make(stages, "true,1,36\nfalse,37,72\n1,2\nfalse,73,80,x\n");
  ASSERT_EQ(s.groups.size(), 3u);
  // The text says false for this group; it is open because some of its levels are.
  EXPECT_TRUE(s.groups[1].opened);  // levels 37..40 are open
  EXPECT_FALSE(s.groups[2].opened);
  EXPECT_EQ(s.groups[1].stars_max, 36 * 3);
  struct Case {
    int level;
    const char* caption;
    int group;
  };
  // The caption is the group number and the place inside the group: level 40 in the group from 37
  // is 40 - 37 + 1 = 4, so 2-4. Level 81 is in no group, which leaves the first part empty and
  // makes the group lookup fall back to 1.
  const Case cases[] = {{1, "1-1", 1}, {36, "1-36", 1}, {40, "2-4", 2}, {80, "3-8", 3}, {81, "-81", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(s.of_get_game_group_level_string(c.level), c.caption);
    EXPECT_EQ(s.of_get_current_group_by_level(c.level), c.group);
  }
  s.of_refresh_group_selected_by_level(40);
  // This is an index from 0, so the second group is 1 here but 2 from
  // of_get_current_group_by_level.
  EXPECT_EQ(s.group, 1);
  EXPECT_EQ(s.group_first, 37);
  EXPECT_EQ(s.group_last, 72);
  EXPECT_EQ(s.of_get_current_group_max_level_opened(), 40);
  EXPECT_EQ(s.of_get_game_back_tex_by_level(40), "background/back_game1.jpg");
  // A level in no group takes the background of index 0.
  EXPECT_EQ(s.of_get_game_back_tex_by_level(99), "background/back_game0.jpg");
}

TEST_F(StageTest, EveryGroupButTheLastHasAButtonInAtMostFourSlots) {
  struct Case {
    int groups;
    std::vector<bool> buttons;  // groups -1 to 5
    std::vector<bool> levels;   // levels 1 to 8, two per group
  };
  // The number of buttons is the number of groups less one, at most 4. With 6 groups the indexes 0
  // to 3 have one; 4 is past the slots and 5 is the last group. A level follows its group, so with
  // 4 groups levels 1 to 6 say true and 7 and 8 false.
  const Case cases[] = {
      {0, {false, false, false, false, false, false, false}, {false, false, false, false, false, false, false, false}},
      {1, {false, false, false, false, false, false, false}, {false, false, false, false, false, false, false, false}},
      {2, {false, true, false, false, false, false, false}, {true, true, false, false, false, false, false, false}},
      {4, {false, true, true, true, false, false, false}, {true, true, true, true, true, true, false, false}},
      {6, {false, true, true, true, true, false, false}, {true, true, true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.groups << " groups");
    std::string groups;
    // Group d holds levels 2d + 1 and 2d + 2, so d = 1 gives 3 and 4.
    for (int d = 0; d < c.groups; ++d) groups += "false," + std::to_string(2 * d + 1) + "," + std::to_string(2 * d + 2) + "\n";
    const VRK_CandyStage s = make("true,a\n", groups);
    std::vector<bool> buttons, levels;
    // Starts at -1 and runs past the last group to check that an index out of range gives false.
    for (int d = -1; d <= 5; ++d) buttons.push_back(s.of_group_has_button(d));
    for (int level = 1; level <= 8; ++level) levels.push_back(s.of_level_has_group_button(level));
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(levels, c.levels);
  }
}

TEST_F(StageTest, HugeGroupBoundsOnlyWalkTheLevelsThatExist) {
  // Both bounds are too large for 32 bits and are brought to the nearest 32-bit limit.
  VRK_CandyStage s = make("true,a\ntrue,b\nfalse,c\n", "true,-99999999999999999999,99999999999\n");
  s.of_refresh_group_selected_by_level(2);
  EXPECT_EQ(s.of_get_current_group_max_level_opened(), 2);
  // Three stars for each of the 3 levels in the list; the width of the range does not count.
  EXPECT_EQ(s.groups[0].stars_max, 9);
  EXPECT_EQ(s.groups[0].first, -2147483648LL);
  EXPECT_EQ(s.groups[0].last, 2147483647LL);
  // The place is 2 + 2147483648 + 1 = 2147483651, which no longer fits in 32 bits, so the sum has
  // to be done in 64.
  EXPECT_EQ(s.of_get_game_group_level_string(2), "1-2147483651");
}

TEST_F(StageTest, OverlappingGroups) {
  VRK_CandyStage s = make("true,a\ntrue,b\ntrue,c\ntrue,d\ntrue,e\n", "true,1,5\ntrue,3,5\n");
  // Level 5 is in both groups. This lookup answers with the first one, counted from 1, while the
  // refresh below ends on the second one, at index 1.
  EXPECT_EQ(s.of_get_current_group_by_level(5), 1);
  s.of_refresh_group_selected_by_level(5);
  EXPECT_EQ(s.group, 1);
}

TEST_F(StageTest, MayALevelOpen) {
  std::string stages;
  for (int i = 1; i <= 40; ++i) stages += "false,l" + std::to_string(i) + "\n";
  VRK_CandyStage s = make(stages, "true,1,36\n");
  EXPECT_FALSE(s.of_can_open_next(0));
  EXPECT_TRUE(s.of_can_open_next(10));
  // Level 36 is the last of its group, so going on from it needs the stars of that group's gate;
  // level 10 is inside the group and needs none.
  EXPECT_TRUE(s.of_can_open_next(36));  // the star gate is 0
  s.groups[0].star_gate = 5;
  EXPECT_FALSE(s.of_can_open_next(36));
  s.points[3].stars = 5;
  EXPECT_TRUE(s.of_can_open_next(36));
  // There is no level after 40 to open.
  EXPECT_FALSE(s.of_can_open_next(40));
  EXPECT_TRUE(s.of_open_level(2));
  // The second call has nothing left to open and returns false.
  EXPECT_FALSE(s.of_open_level(2));
  EXPECT_FALSE(s.of_open_level(40));
  // The call saved the progress by itself. Level 2 is still false in the text, so the number
  // passed to of_open_level is not the level that opens. The 31 characters are the first line of
  // 19 with its line end and 12 of the second.
  EXPECT_EQ(PF::read_string("tovak_candy_save2_001").substr(0, 31), "1,true,0,0,0,false\n2,false,0,0,");
}

TEST_F(StageTest, ProgressFile) {
  struct Case {
    const char* file;
    bool applied;
  };
  // 9 characters or fewer are ignored, even when they make a whole line.
  const Case cases[] = {{"1,true,3,100,0,true", true}, {"1,true,3", false}, {"2,false,3,900,0,false", true},
                        {"1,t,3,,,t", false}, {"1,t,3,,,,t", true}};
  for (const Case& c : cases) {
    // The text has to be stored before of_load_stage reads it, and each case takes a fresh list so
    // that no stars carry over.
    PF::save_string("tovak_candy_save2_001", c.file);
    VRK_CandyStage s = make("true,a\nfalse,b\n");
    s.of_load_stage();
    // Adds both levels, because some cases write to level 1 and one to level 2; each line that is
    // applied brings 3 stars.
    const std::int64_t stars = s.points[0].stars + s.points[1].stars;
    EXPECT_EQ(stars, c.applied ? 3 : 0) << c.file;
  }
  // A "false" never closes a level, and a line for a level outside the list is ignored.
  PF::save_string("tovak_candy_save2_001", "2,false,3,900,0,false\n9,true,1,1,0,false\n1,false,2,50,4,true");
  VRK_CandyStage s = make("true,a\nfalse,b\n");
  s.of_load_stage();
  EXPECT_TRUE(s.points[0].opened);
  EXPECT_FALSE(s.points[1].opened);
  // The level stays closed, yet its score is still taken from the line.
  EXPECT_EQ(s.points[1].best_score, 900);
  EXPECT_EQ(s.points[0].spare_count, 4);
  EXPECT_TRUE(s.points[0].spare_flag);
}

TEST_F(StageTest, ProgressRoundTripIsByteExact) {
  // There is no line end after the last line, and the writer must not add one.
  const std::string file = "1,true,3,4500,0,false\n2,true,2,900,7,true\n3,false,0,0,0,false";
  PF::save_string("tovak_candy_save2_001", file);
  // The list opens only the first level, so the true for level 2 in the saved text can come only
  // from the loaded progress.
  VRK_CandyStage s = make("true,a\nfalse,b\nfalse,c\n");
  s.of_load_stage();
  s.of_save_stage();
  EXPECT_EQ(PF::read_string("tovak_candy_save2_001"), file);
  EXPECT_EQ(s.of_get_star_count_all(), 5);
}

TEST_F(StageTest, ButtonFrames) {
  struct Case {
    bool opened;
    std::int64_t stars;
    const char* frame;
    int status;
  };
  // A closed level ignores its stars and gives -1. A count of 7 has no frame and falls back to 0
  // instead of being cut to the highest one.
  const Case cases[] = {{false, 3, "level_locked.png", -1}, {true, 0, "level_star0.png", 0}, {true, 2, "level_star2.png", 2},
                        {true, 7, "level_star0.png", 0}};
  for (const Case& c : cases) {
    VRK_CandyStagePoint p;
    p.opened = c.opened;
    p.stars = c.stars;
    EXPECT_EQ(p.of_get_stage_a_tex(), c.frame);
    EXPECT_EQ(p.VRK_of_get_stage_a_status(), c.status);
  }
}

}  // namespace
