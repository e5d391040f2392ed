// The level inspector names the levels that no group button of the group page reaches.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level_report.h"
#include "plat/files.h"
#include "support/test_support.h"
#include "toolkit/PF.h"

namespace {

namespace fs = std::filesystem;

class PackGroups : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    assets_ = testing_support::make_temp_dir("candy_pack_groups");
    fs::create_directories(assets_ + "screen");
    plat::Files::instance().set_asset_root(assets_);
  }
  void TearDown() override {
    fs::remove_all(assets_);
    ServicesFixture::TearDown();
  }

  // The "group" problems of a stage list of `levels` levels in groups given as "first,last" lines.
  std::vector<std::string> group_problems(int levels, const std::vector<std::string>& groups) {
    std::string stage_lines;
    for (int n = 1; n <= levels; ++n) stage_lines += "true,screen/level_" + std::to_string(n) + "\n";
    std::string group_lines;
    for (const std::string& group : groups) group_lines += "false," + group + "\n";
    std::ofstream(assets_ + "screen/stages_001", std::ios::binary)
        << PF::create_key("stage", stage_lines) + PF::create_key("group", group_lines);
    level_report::Options options;
    options.quiet = true;
    std::vector<std::string> out;
    for (const level_report::Problem& p : level_report::print_pack(options, stdout)) {
      if (p.key == "group") out.push_back(p.file + ": " + p.text);
    }
    return out;
  }

  std::string assets_;
};

TEST_F(PackGroups, LevelsOutsideTheGroupsWithButtonsAreNamedInRuns) {
  struct Case {
    int levels;
    std::vector<std::string> groups;
    std::vector<std::string> problems;
  };
  const std::string page = " in no group that has a button on the group page";
  const Case cases[] = {
      // Four playable groups and a closing group past the last level: every level has its button.
      {52, {"1,12", "13,24", "25,36", "37,52", "53,53"}, {}},
      // The last group never gets a button.
      {52, {"1,12", "13,24", "25,36", "37,48", "49,52"}, {"screen/stages_001: levels 49-52 lie" + page}},
      {3, {"1,3"}, {"screen/stages_001: levels 1-3 lie" + page}},
      // Four slots: a fifth playable group has none.
      {60, {"1,12", "13,24", "25,36", "37,48", "49,60", "61,61"}, {"screen/stages_001: levels 49-60 lie" + page}},
      // A gap between groups, and a level past them.
      {25, {"1,12", "14,24", "30,30"}, {"screen/stages_001: level 13 lies" + page, "screen/stages_001: level 25 lies" + page}},
      {12, {}, {"screen/stages_001: levels 1-12 lie" + page}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels in " << c.groups.size() << " groups");
    EXPECT_EQ(group_problems(c.levels, c.groups), c.problems);
  }
}

}  // namespace
