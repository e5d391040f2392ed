// The hint search and the swap-mode evaluation with its line finding.
#include <gtest/gtest.h>

#include "clear_test_util.h"

namespace {

using namespace clear_test;
using board_text::make_board;

std::vector<Cell> hint(VRK_CandyScreen& screen) { return cells_of(screen.clear->VRK_of_get_help_points()); }

TEST(Hint, TheLowestMoveOnTheBoard) {
  struct Case {
    const char* name;
    std::string board;
    std::vector<Cell> expected;
  };
  // The search goes along row 0 from the left and then upward, and the first move met wins. In the
  // third case the special piece at (0, 0) comes before the pair of 3s in row 1; a piece that is a
  // move by itself is returned as the same cell twice.
  const std::vector<Case> cases = {
      {"group below a special piece in the top row", "2 1H 3 4\n3 4 1 2\n1 2 3 4\n0 0 0 1\n",
       {{0, 0}, {0, 1}, {0, 2}}},
      {"group before a special piece further right", "2 1 3 4\n3 4 1 2\n1 2 3 4\n0 0 1 2H\n", {{0, 0}, {0, 1}}},
      {"special piece before a group", "2 1 3 4\n3 4 1 2\n1 2 3 3\n0H 1 2 4\n", {{0, 0}, {0, 0}}},
      {"locked candies belong to the group", "2 1 3 4\n3 4 1 2\n1 2 3 4\n4 0 0L 1\n", {{0, 1}, {0, 2}}},
      {"group in fill order", "2 1 3 4\n3 4 1 2\n1 2 0 4\n4 0 0 1\n", {{0, 1}, {0, 2}, {1, 2}}},
      {"no move", "2 1 3 4\n3 4 1 2\n1 2 3 4\n3 4 1 2\n", {}},
      {"the only special piece is locked", "2 1 3 4\n3 4 1 2\n1 2 3 4\n3 4 1HL 2\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = make_board(c.board);
    EXPECT_EQ(hint(*screen), c.expected);
  }
}

TEST(Hint, TheLevelsOwnCellsComeFirst) {
  // The search alone gives (0, 0) and (0, 1) here. The preset points used below differ from these,
  // so the result shows which source answered.
  auto screen = make_board("2 1 3 4\n3 4 1 2\n1 2 3 4\n0 0 1 2\n");
  screen->help_on = true;
  EXPECT_EQ(hint(*screen), (std::vector<Cell>{{0, 0}, {0, 1}}));  // a tutorial without points: search
  screen->help_points = {{2, 2}, {3, 3}};
  EXPECT_EQ(hint(*screen), (std::vector<Cell>{{2, 2}, {3, 3}}));
  // A single tutorial point is listed twice, so that it reads as a move left.
  screen->help_points = {{2, 2}};
  EXPECT_EQ(hint(*screen), (std::vector<Cell>{{2, 2}, {2, 2}}));

  // help_points still holds (2, 2) at this stage, so the next result shows that the flag switches
  // the tutorial cells off, not an empty list.
  screen->help_on = false;
  screen->helping_magic_gaming = "hammer";
  EXPECT_EQ(hint(*screen), (std::vector<Cell>{{0, 0}, {0, 1}}));  // no booster cells: search
  screen->helping_magic_points = {{1, 1}};
  EXPECT_EQ(hint(*screen), (std::vector<Cell>{{1, 1}, {1, 1}}));
  screen->helping_magic_points = {{1, 1}, {0, 3}};
  // The preset cells come back in the order given, not sorted by row.
  EXPECT_EQ(hint(*screen), (std::vector<Cell>{{1, 1}, {0, 3}}));
}

// Exchanging the 1 at (0, 0) with the 3 above it completes 3 3 3 in row 0, hence action 1. A used
// or armed bomb no longer pairs with a line, so the exchange is judged by the line test and gives
// 0 here. The two fish are judged the same way: row 0 becomes 2 1 1 1, which holds a line.
TEST(SwapMode, ActionOfAnExchange) {
  struct Case {
    const char* name;
    std::map<Cell, std::string> given;
    Cell a, b;
    int action;
  };
  // Filler of a 4 x 4 board: row 0 is 1 2 3 4, row 1 is 3 4 1 2.
  const std::vector<Case> cases = {
      {"no line either way", {}, {0, 0}, {0, 1}, 0},
      {"completes a line of 3", {{{0, 1}, "3"}, {{0, 2}, "3"}}, {0, 0}, {1, 0}, 1},
      {"not neighbours", {{{0, 1}, "3"}, {{0, 2}, "3"}}, {0, 0}, {1, 1}, 0},
      {"colour bomb and candy", {{{0, 0}, "S"}}, {0, 0}, {0, 1}, 5},
      {"candy and wheel", {{{1, 1}, "W"}}, {0, 1}, {1, 1}, 12},
      {"colour bomb and wheel", {{{0, 0}, "S"}, {{0, 1}, "W"}}, {0, 0}, {0, 1}, 15},
      {"two lines", {{{0, 0}, "1H"}, {{0, 1}, "2V"}}, {0, 1}, {0, 0}, 2},
      {"used bomb and line: the line test", {{{0, 0}, "1B2"}, {{0, 1}, "2V"}}, {0, 0}, {0, 1}, 0},
      {"armed bomb and line", {{{0, 0}, "1B*"}, {{0, 1}, "2V"}}, {0, 0}, {0, 1}, 0},
      {"fresh bomb and line", {{{0, 0}, "1B"}, {{0, 1}, "2V"}}, {0, 0}, {0, 1}, 4},
      {"two fish: the line test", {{{0, 0}, "1F"}, {{0, 1}, "2F"}, {{0, 2}, "1"}, {{0, 3}, "1"}}, {0, 0}, {0, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = make_board(filled(4, 4, c.given));
    EXPECT_EQ(screen->clear->of_get_action(c.a.first, c.a.second, c.b.first, c.b.second), c.action);
  }
}

TEST(SwapMode, ToolThreeExchangesLikeAPlainCandy) {
  auto screen = make_board(filled(4, 4, {{{0, 1}, "2V"}}));
  screen->cells[0][0]->tool = 3;
  // Two line pieces would give action 2. Here the line test decides, and exchanging colours 1 and
  // 2 in row 0 completes nothing.
  EXPECT_EQ(screen->clear->of_get_action(0, 0, 0, 1), 0);
}

TEST(SwapMode, MovabilityAndWallsWhenChecked) {
  auto screen = make_board(filled(4, 4, {{{0, 1}, "3"}, {{0, 2}, "3"}}));
  PF::Matrix<int> values = screen->of_get_color_matrix();
  VRK_CandyScreenClear& rules = *screen->clear;
  // The last argument turns the checks for walls and movability on; this first call shows that the
  // exchange itself is valid.
  EXPECT_EQ(rules.of_get_action(0, 0, 1, 0, values, true), 1);
  screen->cells[0][0]->bar_up = true;
  EXPECT_TRUE(rules.of_exists_bar(0, 0, 1, 0));
  EXPECT_FALSE(rules.of_exists_bar(1, 0, 0, 0));  // only the first cell's walls count
  EXPECT_EQ(rules.of_get_action(0, 0, 1, 0, values, true), 0);
  EXPECT_EQ(rules.of_get_action(0, 0, 1, 0, values, false), 1);
  // The wall is taken away before the lock is set, so the next 0 can be put down to the lock
  // alone.
  screen->cells[0][0]->bar_up = false;
  screen->cells[1][0]->lock = 1;
  EXPECT_EQ(rules.of_get_action(0, 0, 1, 0, values, true), 0);
  // Cells two apart, or a second cell off the board, count as separated although no wall stands
  // between them.
  EXPECT_TRUE(rules.of_exists_bar(0, 0, 2, 0));
  EXPECT_TRUE(rules.of_exists_bar(0, 0, 0, -1));
  EXPECT_EQ(values, screen->of_get_color_matrix());  // the exchange is put back
}

TEST(SwapMode, LineOfFourMakesALineAtTheLastExchangedCell) {
  auto screen = make_board(filled(4, 5, {{{0, 0}, "0"}, {{0, 1}, "0"}, {{0, 2}, "0"}, {{0, 3}, "0"}}));
  VRK_CandyScreenClear& rules = *screen->clear;
  // These are the two exchanged cells. (0, 2) lies in the run of four and (1, 2) does not, so the
  // new piece is made at (0, 2).
  rules.history = {{0, 2}, {1, 2}};
  PF::Matrix<int> values = screen->of_get_color_matrix();
  // The search starts at (0, 1), inside the run, and still finds the cells on both sides. A run
  // across makes tool 2, a column line.
  EXPECT_TRUE(rules.of_match_combine_same_line(values, 0, 1, 1));
  EXPECT_EQ(screen->combine_tools[0][2], 2);
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{0, 0}, {0, 2}}, {{0, 1}, {0, 2}}, {{0, 2}, {0, 2}},
                                                   {{0, 3}, {0, 2}}}));
  for (int c = 0; c < 4; ++c) EXPECT_EQ(values[0][c], -1);
  // Taken cells are not found again; a line of 4 is no line of 5.
  EXPECT_FALSE(rules.of_match_combine_same_line(values, 0, 1, 1));
  // A fresh matrix is needed, since the taken cells now hold -1 and the call would fail for that
  // reason instead of for the length.
  PF::Matrix<int> fresh = screen->of_get_color_matrix();
  EXPECT_FALSE(rules.of_match_combine_same_line(fresh, 0, 1, 2));
}

TEST(SwapMode, VerticalLinesAndTheLastOfferedCell) {
  std::map<Cell, std::string> given;
  for (int r = 0; r < 5; ++r) given[{r, 1}] = "0";
  auto screen = make_board(filled(5, 3, given));
  VRK_CandyScreenClear& rules = *screen->clear;
  PF::Matrix<int> values = screen->of_get_color_matrix();
  EXPECT_TRUE(rules.of_match_combine_same_line(values, 2, 1, 2));
  EXPECT_EQ(screen->combine_tools[4][1], 5);  // no exchanged cell: the last one offered (the top)

  auto four = make_board(filled(5, 3, {{{0, 1}, "0"}, {{1, 1}, "0"}, {{2, 1}, "0"}, {{3, 1}, "0"}}));
  PF::Matrix<int> v4 = four->of_get_color_matrix();
  // The exchanged cell (1, 1) lies in the run, so it takes the piece instead of the top cell. A
  // run upward makes tool 1, a row line, the reverse of the run across.
  four->clear->history = {{1, 1}, {1, 0}};
  EXPECT_TRUE(four->clear->of_match_combine_same_line(v4, 0, 1, 1));
  EXPECT_EQ(four->combine_tools[1][1], 1);
}

TEST(SwapMode, CornerOfThreeAcrossAndThreeDownMakesABomb) {
  auto screen = make_board(filled(4, 4, {{{0, 0}, "0"}, {{0, 1}, "0"}, {{0, 2}, "0"}, {{1, 0}, "0"}, {{2, 0}, "0"}}));
  PF::Matrix<int> values = screen->of_get_color_matrix();
  // The search is given (0, 1), the middle of the arm across, yet the bomb is made at (0, 0),
  // where the two arms meet, and the five cells fly there.
  EXPECT_TRUE(screen->clear->of_match_combine_bomb(values, 0, 1));
  EXPECT_EQ(screen->combine_tools[0][0], 4);
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{0, 0}, {0, 0}}, {{0, 1}, {0, 0}}, {{0, 2}, {0, 0}},
                                                   {{1, 0}, {0, 0}}, {{2, 0}, {0, 0}}}));
  EXPECT_EQ(values[2][0], -1);
  EXPECT_FALSE(screen->clear->of_match_combine_bomb(values, 0, 1));  // taken
}

TEST(SwapMode, SquareOfFourAndThreeInALine) {
  auto screen = make_board(filled(4, 4, {{{1, 1}, "0"}, {{1, 2}, "0"}, {{2, 1}, "0"}, {{2, 2}, "0"}}));
  const PF::Matrix<int> values = screen->of_get_color_matrix();
  VRK_CandyScreenClear& rules = *screen->clear;
  // The last argument is the colour sought. The cells come back clockwise from the bottom left.
  EXPECT_EQ(cells_of(rules.of_match_box4_left_down(values, 1, 1, 0)),
            (std::vector<Cell>{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
  EXPECT_TRUE(rules.of_match_box4_left_down(values, 2, 2, 0).empty());
  // The filler at (3, 3) has colour 2, so the colour agrees and it is the missing row 4 and column
  // 4 that refuse the square.
  EXPECT_TRUE(rules.of_match_box4_left_down(values, 3, 3, 2).empty());  // leaves the board
  // The square gives runs of two in both directions, one short of a line, and a position off the
  // board is simply no match.
  EXPECT_FALSE(rules.of_match(values, 1, 1));
  EXPECT_FALSE(rules.of_match(values, 9, 9));
}

}  // namespace
