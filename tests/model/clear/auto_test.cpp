// The automatic clears after a fall: the cap on armed pieces, spent bombs, goods at an exit, worn-down
// 2x2 blocks and full rows and columns.
#include <gtest/gtest.h>

#include "clear_test_util.h"

namespace {

using namespace clear_test;
using board_text::make_board;

// Four armed pieces stand in four different rows, so the recorded cells show the order of firing.
// A pass fires two of them, topmost first, and three once the game is passed.
TEST(AutoClear, ArmedPiecesFireTopmostFirstUpToTheCap) {
  const std::map<Cell, std::string> armed = {
      {{4, 0}, "0H*"}, {{3, 2}, "1B2*"}, {{2, 1}, "2V*"}, {{0, 0}, "3F*"}};
  auto screen = make_board(filled(5, 3, armed));
  EXPECT_EQ(screen->clear->do_clear_auto(), 2);
  EXPECT_EQ(recorded(*screen), (each({{4, 0}, {3, 2}}, {reason_plain})));

  // The next pass (the first two gone) takes the other two.
  screen->clear->do_remove_clear_and_combine_status();
  // The two fired cells are emptied by hand, as no removal or fall runs in this test. Left armed
  // in place, they would still be the two topmost candidates, and the second pass could not be
  // expected to reach (2, 1) and (0, 0).
  screen->cells[4][0]->symbol = screen->cells[3][2]->symbol = -1;
  EXPECT_EQ(screen->clear->do_clear_auto(), 2);
  EXPECT_EQ(recorded(*screen), (each({{2, 1}, {0, 0}}, {reason_plain})));

  // A fresh board from the same map is needed, because the first one has lost two of its pieces.
  auto won = make_board(filled(5, 3, armed));
  won->passed = true;
  EXPECT_EQ(won->clear->do_clear_auto(), 3);
  EXPECT_EQ(recorded(*won), (each({{4, 0}, {3, 2}, {2, 1}}, {reason_plain})));
}

TEST(AutoClear, SpentBombsAlwaysFireAndPiecesThatMustSurviveWait) {
  // The piece at (4, 1) is passed over without using up one of the two places, so (4, 0) and (3,
  // 0) fire and (2, 0) waits. The bomb at (1, 1) is the lowest and comes after the cap is reached,
  // yet bomb_done makes it fire as well.
  auto screen = make_board(filled(5, 3, {{{4, 0}, "0H*"}, {{4, 1}, "1V*"}, {{3, 0}, "2H*"}, {{2, 0}, "3V*"},
                                         {{1, 1}, "1B4*"}}));
  screen->cells[4][1]->clearable = false;
  screen->cells[1][1]->bomb_done = true;
  screen->clear->do_clear_auto();
  EXPECT_EQ(recorded(*screen), (each({{4, 0}, {3, 0}, {1, 1}}, {reason_plain})));
}

TEST(AutoClear, GoodsLeaveAtAnExitOnly) {
  // Two near misses stand beside the goods at (0, 1): the K piece has no exit under it, and the
  // candy at (1, 2) has an exit but is no goods.
  auto screen = make_board(filled(4, 3, {{{0, 1}, "GE"}, {{1, 1}, "K"}, {{1, 2}, "3E"}}));
  EXPECT_EQ(screen->clear->do_clear_auto(), 1);
  EXPECT_EQ(recorded(*screen), (each({{0, 1}}, {reason_plain})));
}

TEST(AutoClear, ColouredBlockAtItsLastHits) {
  // Writes the block clockwise from the bottom left as types 20 to 23. The bottom-right quarter
  // takes hits_of_last and the others take 1, so that one argument decides whether the block is
  // worn down.
  auto block_board = [](Cell bottom_left, int hits_of_last) {
    auto screen = make_board(filled(4, 4, {}));
    const Cell quarters[4] = {bottom_left,
                              {bottom_left.first + 1, bottom_left.second},
                              {bottom_left.first + 1, bottom_left.second + 1},
                              {bottom_left.first, bottom_left.second + 1}};
    for (int i = 0; i < 4; ++i) {
      // With the bottom left at (3, 1) the upper quarters would fall in row 4 of a board of 4
      // rows, so they are skipped instead of indexed past the end.
      if (!screen->is_on_board(quarters[i].first, quarters[i].second)) continue;
      VRK_CandyCell& q = *screen->cells[quarters[i].first][quarters[i].second];
      q.symbol = 9;
      q.stone_type = 20 + i;
      q.stone_hits = i == 3 ? hits_of_last : 1;
    }
    return screen;
  };
  auto worn = block_board({1, 1}, 1);
  EXPECT_EQ(worn->clear->do_clear_auto(), 4);
  EXPECT_EQ(recorded(*worn), (each({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {reason_block})));
  EXPECT_TRUE(worn->cells[1][1]->stone_flag && worn->cells[2][1]->stone_flag && worn->cells[2][2]->stone_flag &&
              worn->cells[1][2]->stone_flag);

  // Three quarters at 1 and one at 2 are not enough: the block goes as a whole or not at all.
  auto one_left = block_board({1, 1}, 2);
  EXPECT_EQ(one_left->clear->do_clear_auto(), 0);
  EXPECT_FALSE(one_left->cells[1][1]->stone_flag);

  EXPECT_EQ(block_board({3, 1}, 1)->clear->do_clear_auto(), 0);  // bottom-left quarter in the top row
  EXPECT_EQ(block_board({1, 3}, 1)->clear->do_clear_auto(), 0);  // bottom-left quarter in the last column
}

struct LineCase {
  const char* name;
  std::string bottom_row;  // row 0 of a 4 x 7 board over non-matching filler
  bool full;
};

TEST(AutoClear, FullRowsBecomeArmedColumnLines) {
  // In the case with the hole the upper rows still play in column 3, so the row offers six candies
  // against seven used columns and is not full.
  const std::vector<LineCase> cases = {
      {"one colour", "2 2 2 2 2 2 2", true},
      {"one of them a line piece", "2 2 2 2H 2 2 2", false},
      {"a hole where other rows play", "2 2 2 # 2 2 2", false},
      {"one other colour", "3 3 3 4 3 3 3", false},
      {"first colour after an empty cell", ". 2 2 2 2 2 2", false},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The text lists the top row first, so the row under test, added last, becomes row 0. The rows
    // above it differ in each column, which keeps a full column from forming.
    const std::string text = "3 4 1 2 3 4 1\n1 2 3 4 1 2 3\n3 4 1 2 3 4 1\n" + c.bottom_row + "\n";
    auto screen = make_board(text);
    screen->combine_tools[2][2] = 5;  // the scan starts from no pieces to create
    const int cells = screen->clear->do_clear_auto();
    EXPECT_EQ(screen->combine_tools[2][2], 0);
    if (!c.full) {
      EXPECT_EQ(cells, 0);
      EXPECT_TRUE(screen->fish_created.empty());
      continue;
    }
    std::vector<Cell> row;
    for (int col = 0; col < 7; ++col) row.push_back({0, col});
    EXPECT_EQ(recorded(*screen), each(row, {reason_full_line}));
    EXPECT_EQ(cells_of(screen->fish_created), row);
    for (int col = 0; col < 7; ++col) EXPECT_EQ(screen->combine_tools[0][col], 2);
  }
}

TEST(AutoClear, FullColumnsAndACellInBoth) {
  auto screen = make_board("1 2 3\n1 3 2\n1 2 3\n1 1 1\n");
  screen->clear->do_clear_auto();
  std::map<Cell, Reasons> expected = each({{1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}}, {reason_full_line});
  // The row pass and the column pass each add their own reason to the shared corner.
  expected[{0, 0}] = {reason_full_line, reason_full_line};
  EXPECT_EQ(recorded(*screen), expected);
  EXPECT_EQ(screen->combine_tools[0][0], 1);  // the column pass comes last: a row line
  EXPECT_EQ(screen->combine_tools[0][1], 2);
  EXPECT_EQ(screen->combine_tools[3][0], 1);
  // Three cells of the row plus four of the column: the corner is listed twice.
  EXPECT_EQ(screen->fish_created.size(), 7u);
}

TEST(AutoClear, AColumnOfHolesDoesNotCount) {
  // Column 3 holds no playable position, so a row of 6 candies of one colour is full.
  auto screen = make_board("3 4 1 # 3 4 1\n1 2 3 # 1 2 3\n3 4 1 # 3 4 1\n2 2 2 # 2 2 2\n");
  EXPECT_EQ(screen->used_cols, 6);
  // The result is 7, not 6, because the line is recorded across the whole row, hole included.
  EXPECT_EQ(screen->clear->do_clear_auto(), 7);
  EXPECT_EQ(reasons_at(*screen, 0, 3), (Reasons{reason_full_line}));  // whatever the cell holds
}

// With no used row or column, zero candies of a colour would equal the length asked for, so that
// match must not pass as a full line.
TEST(AutoClear, ABoardWithoutPlayablePositionsHasNoFullLine) {
  auto screen = make_board("# # #\n# # #\n# # #\n# # #\n");
  ASSERT_EQ(screen->used_rows, 0);
  ASSERT_EQ(screen->used_cols, 0);
  EXPECT_FALSE(screen->clear->of_match_full_row_or_col(screen->of_get_color_matrix_without_tool()));
  EXPECT_EQ(screen->clear->do_clear_auto(), 0);
  EXPECT_TRUE(screen->fish_created.empty());

  // A matrix that ends before the board does reads as no colour there.
  auto playable = make_board("1 1 1\n2 3 4\n3 4 2\n4 2 3\n");
  PF::Matrix<int> rows_only = playable->of_get_color_matrix_without_tool();
  // The row of three 1s is row 3, the last in the matrix, so dropping it takes away the one full
  // line.
  rows_only.pop_back();
  EXPECT_FALSE(playable->clear->of_match_full_row_or_col(rows_only));
  EXPECT_FALSE(playable->clear->of_match_full_row_or_col({}));
  EXPECT_TRUE(playable->fish_created.empty());
}

}  // namespace
