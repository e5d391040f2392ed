// Every level of the packaged stage list loads through the model without a note from the loader, and
// the pack has the shape the group page expects.
#include <gtest/gtest.h>

#include <algorithm>

#include "levels_test_support.h"
#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreenLoader.h"
#include "model/VRK_CandyStage.h"
#include "plat/files.h"
#include "toolkit/PF.h"

using namespace levels_test;

namespace {

class PackTest : public testing_support::ServicesFixture {};

TEST_F(PackTest, EveryLevelLoads) {
  plat::Files& files = plat::Files::instance();
  VRK_CandyStage stage("001");
  stage.of_init(files.read_text(files.full_path(VRK_CandyStage::of_asset_name("001"))));
  // Playable groups follow each other from level 1 to the last level, each with a group-page button; the
  // closing group after them holds no level.
  ASSERT_GE(stage.groups.size(), 2u);
  std::int64_t next = 1;
  for (std::size_t i = 0; i + 1 < stage.groups.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(stage.of_group_has_button(static_cast<std::int64_t>(i)));
    EXPECT_EQ(stage.groups[i].first, next);
    EXPECT_GE(stage.groups[i].last, stage.groups[i].first);
    next = stage.groups[i].last + 1;
  }
  EXPECT_EQ(next, static_cast<std::int64_t>(stage.points.size()) + 1);
  EXPECT_GT(stage.groups.back().first, static_cast<std::int64_t>(stage.points.size()));
  for (const VRK_CandyStagePoint& point : stage.points) EXPECT_TRUE(stage.of_level_has_group_button(point.number));
  int with_board_file = 0;
  int with_tutorial = 0;
  for (const VRK_CandyStagePoint& point : stage.points) {
    SCOPED_TRACE(point.name);
    std::srand(static_cast<unsigned>(point.number));
    const auto texts = VRK_CandyScreenLoader::of_read_level_texts(point.name);
    ASSERT_GE(texts.level.size(), 20u);
    const VRK_CandyScreen screen(texts.level, texts.board);
    for (const VRK_LoadNote& note : screen.load_notes) ADD_FAILURE() << note.key << ": " << note.text;
    const long moves = std::atol(PF::key(texts.level, "moves_total").c_str());
    const long time = std::atol(PF::key(texts.level, "time_total").c_str());
    EXPECT_TRUE(moves > 0 || time > 0);
    EXPECT_GT(screen.used_rows, 0);
    with_board_file += texts.board.size() > 9 ? 1 : 0;
    with_tutorial += screen.help_on ? 1 : 0;
    if (screen.help_on && screen.help_png_before.empty()) {
      // The tutorial lets a tap through at its points, and the tap there clears a group.
      const PF::Matrix<int> taps = screen.of_get_color_matrix_2();
      const bool works = std::any_of(screen.help_points.begin(), screen.help_points.end(), [&](const VRK_CellPoint& p) {
        const auto around = VRK_CellPoint::get_around(p.row, p.col);
        return screen.VRK_of_check_help_region_can_clicked(p.row, p.col) && taps[p.row][p.col] >= 0 &&
               screen.cell(p)->can_click() &&
               std::any_of(around.begin(), around.end(), [&](const VRK_CellPoint& n) {
                 return screen.is_on_board(n) && taps[n.row][n.col] == taps[p.row][p.col];
               });
      });
      EXPECT_TRUE(works) << "the tutorial's tap clears nothing";
    }
    // Nothing in the game readies a booster for a board tap, so a booster lesson would refuse every tap.
    EXPECT_TRUE(screen.helping_magic_gaming.empty());
    for (const char* key : {"radio", "radio_egg", "radio_egg_good"}) {
      EXPECT_TRUE(VRK_CandyRadio::of_unknown_keys(PF::key(texts.level, key)).empty()) << key;
    }
  }
  EXPECT_GT(with_board_file, 0);
  EXPECT_GT(with_tutorial, 0);
  EXPECT_TRUE(stage.points[0].opened);
}

}  // namespace
