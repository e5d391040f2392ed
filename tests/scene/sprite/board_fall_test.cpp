// The candy sprites of a real board view fall in the board's own cells and at its symbol scale.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/VRK_SpriteCandy.h"
#include "scene/view/view_fixture.h"

namespace {

class BoardFall : public view_test::ViewFixture {};

TEST_F(BoardFall, ThreeCellsOfANineByNineBoardTakeThreeCellsOverSixHundredSeconds) {
  VRK_PanelGame& p = build(view_test::plain_board(9, 9));
  VRK_SpriteCandy* candy = p.sp_candy[5][4];
  ASSERT_NE(candy, nullptr);
  ASSERT_NEAR(p.cell_width, 51.1111, 1e-3);
  candy->down_path = {{5, 4}, {4, 4}, {3, 4}, {2, 4}};
  candy->set_scale(1);
  candy->VRK_do_down_path(false);
  EXPECT_FLOAT_EQ(candy->scale_x(), p.symbol_scale_x);
  // 3 x 51.1111 / 600 = 0.25556 s: frame 16 at 60 frames a second.
  const int arrive = static_cast<int>(std::ceil(3 * p.cell_width / 600 * 60));
  ASSERT_EQ(arrive, 16);
  harness.step_frames(arrive - 1);
  EXPECT_TRUE(candy->downing);
  harness.step_frames(1);
  EXPECT_FALSE(candy->downing || candy->downing_2);
  // The squash (0.56 s) is still on; it ends on the cell at the symbol scale.
  EXPECT_NE(candy->action_by_tag(VRK_SpriteCandy::kMoveTag), nullptr);
  harness.advance(0.56);
  EXPECT_EQ(candy->action_by_tag(VRK_SpriteCandy::kMoveTag), nullptr);
  EXPECT_EQ(candy->position(), p.cell_centre(2, 4));
  EXPECT_FLOAT_EQ(candy->scale_x(), p.symbol_scale_x);
  EXPECT_FLOAT_EQ(candy->scale_y(), p.symbol_scale_y);
}

TEST_F(BoardFall, ANewPieceStaysHiddenUntilItIsOneRowAboveItsSpawnCell) {
  VRK_PanelGame& p = build(view_test::plain_board(9, 9));
  VRK_SpriteCandy* candy = p.sp_candy[8][0];
  candy->down_path = {{8, 0}, {8, 0}};
  candy->hidden_start = {8, 0};
  candy->hidden_rows = 1;
  candy->VRK_do_down_path(false);
  EXPECT_FALSE(candy->visible());
  EXPECT_NEAR(candy->position().y, 10.5 * p.cell_width, 1e-3);  // two rows above the spawn cell
  const int shown = static_cast<int>(std::ceil(p.cell_width / 600 * 60));
  harness.step_frames(shown - 1);
  EXPECT_FALSE(candy->visible());
  harness.step_frames(1);
  EXPECT_TRUE(candy->visible());
  EXPECT_GT(candy->position().y, 9 * p.cell_width) << "still above the board, where the clipping hides it";
}

}  // namespace
