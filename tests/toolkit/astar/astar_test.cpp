/*
 * Pins down the grid path finder: the routes it returns in its four modes, its choice between
 * equal costs, its bounds checks and its cost arithmetic. The path cases are a table run through
 * of_find and compared as (row, column) pairs, target first. The other tests look at the nodes
 * themselves, which belong to one grid and keep their search fields between calls. Several tests
 * therefore run more than one search on the same grid.
 */
#include "toolkit/AStar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<int, int>>;
using Grid = std::vector<std::vector<int>>;

// Keeps the order of the path and drops the pointers, so an expectation can be written as plain
// pairs and a mismatch prints readable cells.
Cells cells_of(const std::vector<AStarNode*>& path) {
  Cells out;
  for (const AStarNode* n : path) out.emplace_back(static_cast<int>(n->row), static_cast<int>(n->col));
  return out;
}

struct PathCase {
  const char* name;
  int mode;
  Grid grid;  // grid[row][col], non-zero = blocked
  std::pair<int, int> from;
  std::pair<int, int> to;
  Cells expected;  // target first, start last; empty = no path
};

class AStarPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(AStarPaths, FindsExpectedPath) {
  const PathCase& c = GetParam();
  // The size comes from the matrix, so a case needs at least one row, and its first row sets the
  // column count.
  AStar grid(static_cast<int>(c.grid.size()), static_cast<int>(c.grid[0].size()), c.grid, c.mode);
  EXPECT_EQ(cells_of(grid.of_find(c.from.first, c.from.second, c.to.first, c.to.second)), c.expected);
}

// The only gap is in row 2. Going from (0, 0) to (0, 2) takes seven cells with 4 neighbours, but
// five with 8, because (1, 0) to (2, 1) to (1, 2) cuts both corners.
const Grid kWall = {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}};
// Column 1 is blocked in every row, so a diagonal step cannot cross it either.
const Grid kClosedWall = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
// This holds for 4 neighbours: (1, 1), (2, 0) and (2, 2) are blocked and the fourth is off the
// grid. The diagonal cells (1, 0) and (1, 2) are free.
const Grid kTargetBoxed = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}};  // (2, 1) is walled off on every side

INSTANTIATE_TEST_SUITE_P(
    Modes, AStarPaths,
    ::testing::Values(
        // Square, 4 neighbours.
        PathCase{"sq4_line", 0, {{0, 0, 0}}, {0, 0}, {0, 2}, {{0, 2}, {0, 1}, {0, 0}}},
        PathCase{"sq4_never_diagonal", 0, {{0, 0}, {0, 0}}, {0, 0}, {1, 1}, {{1, 1}, {0, 1}, {0, 0}}},
        PathCase{"sq4_around_wall",
                 0,
                 kWall,
                 {0, 0},
                 {0, 2},
                 {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
        PathCase{"sq4_closed_wall", 0, kClosedWall, {0, 0}, {0, 2}, {}},
        PathCase{"sq4_target_boxed", 0, kTargetBoxed, {0, 0}, {2, 1}, {}},
        PathCase{"sq4_target_blocked", 0, {{0, 0, 1}}, {0, 0}, {0, 2}, {}},
        // Square, 8 neighbours: the diagonal is shorter, and a wall is cut at its corner.
        PathCase{"sq8_diagonal", 1, {{0, 0}, {0, 0}}, {0, 0}, {1, 1}, {{1, 1}, {0, 0}}},
        PathCase{"sq8_around_wall", 1, kWall, {0, 0}, {0, 2}, {{0, 2}, {1, 2}, {2, 1}, {1, 0}, {0, 0}}},
        PathCase{"sq8_closed_wall", 1, kClosedWall, {0, 0}, {0, 2}, {}},
        // Hexagonal, even rows shifted: (0, 0) touches (1, 0) and (1, 1).
        PathCase{"hex_even_step", 2, {{0, 0}, {0, 0}}, {0, 0}, {1, 1}, {{1, 1}, {0, 0}}},
        PathCase{"hex_even_no_far_diagonal", 2, {{0, 0}, {0, 0}}, {0, 1}, {1, 0}, {{1, 0}, {0, 0}, {0, 1}}},
        PathCase{"hex_even_closed", 2, {{1, 0}, {0, 1}}, {0, 1}, {1, 0}, {}},
        // Hexagonal, odd rows shifted: (0, 1) touches (1, 0) and (1, 1).
        PathCase{"hex_odd_step", 3, {{0, 0}, {0, 0}}, {0, 1}, {1, 0}, {{1, 0}, {0, 1}}},
        PathCase{"hex_odd_no_far_diagonal", 3, {{0, 0}, {0, 0}}, {0, 0}, {1, 1}, {{1, 1}, {0, 1}, {0, 0}}},
        PathCase{"hex_odd_closed", 3, {{0, 1}, {1, 0}}, {0, 0}, {1, 1}, {}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(AStar, StartEqualToTargetGivesOneNodeWithoutSearch) {
  AStar grid(2, 2, {{0, 0}, {0, 0}}, 0);
  // Leaves marks on the nodes that the next call would clear if it began a real search.
  grid.of_find(0, 0, 1, 1);
  const auto path = grid.of_find(1, 1, 1, 1);
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0], grid.get(1, 1));
  // No search ran: the fields of the previous search are still there.
  EXPECT_EQ(grid.get(0, 0)->g, 0);
  // State 2 is left from the first search, which ended on this node; of_reset would have made it
  // 0.
  EXPECT_EQ(path[0]->state, 2);
}

TEST(AStar, CellOutsideTheGridGivesEmptyPath) {
  // The empty matrix blocks nothing, so the empty paths below come from the bounds alone: rows 0
  // to 1, columns 0 to 2.
  AStar grid(2, 3, {}, 1);
  EXPECT_TRUE(grid.of_find(-1, 0, 1, 1).empty());
  EXPECT_TRUE(grid.of_find(0, 0, 2, 0).empty());
  EXPECT_TRUE(grid.of_find(0, 0, 0, 3).empty());
  // Start and target are equal here, so the bounds must be checked before the one-node answer for
  // equal cells is given.
  EXPECT_TRUE(grid.of_find(5, 5, 5, 5).empty());
  EXPECT_EQ(grid.get(2, 0), nullptr);
  EXPECT_FALSE(grid.VRK_is_valid(0, -1));
  EXPECT_TRUE(grid.VRK_is_valid(1, 2));
}

TEST(AStar, EqualCostsGoToTheNodeOpenedFirst) {
  // From (0, 0) both (0, 1) and (1, 0) open with f = 200; (0, 1) was opened first and so is expanded
  // first and becomes the parent of (1, 1).
  AStar grid(2, 2, {{0, 0}, {0, 0}}, 0);
  // Each of the two has g = 100 for the step taken and h = 100 for the step left. (0, 1) is the
  // right neighbour, which comes before the one in the next row.
  EXPECT_EQ(cells_of(grid.of_find(0, 0, 1, 1)), (Cells{{1, 1}, {0, 1}, {0, 0}}));
}

TEST(AStar, BlockAndFreeChangeLaterSearches) {
  AStar grid(1, 3, {{0, 0, 0}}, 0);
  // With a single row, this cell lies on the only route between the two ends.
  grid.block(0, 1);
  grid.block(7, 7);  // outside: ignored
  EXPECT_TRUE(grid.of_find(0, 0, 0, 2).empty());
  grid.free(0, 1);
  EXPECT_EQ(grid.of_find(0, 0, 0, 2).size(), 3u);
}

TEST(AStar, RepeatedSearchesStartFromScratch) {
  AStar grid(3, 3, kWall, 0);
  const Cells first = cells_of(grid.of_find(0, 0, 0, 2));
  // A search the other way leaves different costs and parents on the same nodes; if these leaked
  // into the third search, its path could differ from the first.
  grid.of_find(2, 2, 0, 0);
  EXPECT_EQ(cells_of(grid.of_find(0, 0, 0, 2)), first);
}

TEST(AStar, MatrixSmallerThanTheGridLeavesTheRestFree) {
  // The matrix covers only (0, 0) and (0, 1). (0, 2) lies past the end of its row and (1, 0) past
  // the last row.
  AStar grid(2, 3, {{0, 1}}, 0);
  EXPECT_TRUE(grid.get(0, 1)->blocked);
  EXPECT_FALSE(grid.get(0, 2)->blocked);
  EXPECT_FALSE(grid.get(1, 0)->blocked);
}

TEST(AStar, PositionsAndNeighboursPerMode) {
  AStar square(2, 3, {}, 1);
  // In this mode x follows the row and y the column, each as 50 + 100 * index: row 1 gives 150 and
  // column 2 gives 250.
  EXPECT_FLOAT_EQ(square.get(1, 2)->x, 150);
  EXPECT_FLOAT_EQ(square.get(1, 2)->y, 250);
  // A corner keeps 3 of its 8 neighbours. (1, 1) is in the last of two rows, so it loses the three
  // of the row beyond and keeps 5.
  EXPECT_EQ(square.get(0, 0)->neighbours.size(), 3u);
  EXPECT_EQ(square.get(1, 1)->neighbours.size(), 5u);

  AStar hex_even(2, 2, {}, 2);
  // In the hexagonal modes x follows the column, and a shifted row adds 50. Rows lie 86.6 apart,
  // so touching cells of two rows stay about 100 apart: the root of 50 * 50 + 86.6 * 86.6.
  EXPECT_FLOAT_EQ(hex_even.get(0, 0)->x, 100);
  EXPECT_FLOAT_EQ(hex_even.get(1, 0)->x, 50);
  EXPECT_FLOAT_EQ(hex_even.get(1, 1)->y, 50 + 86.6f);
  AStar hex_odd(2, 2, {}, 3);
  EXPECT_FLOAT_EQ(hex_odd.get(0, 0)->x, 50);
  EXPECT_FLOAT_EQ(hex_odd.get(1, 0)->x, 100);
}

// The order is part of the result, not a detail: of two nodes with equal cost the one opened first
// wins, so reordering neighbours can change a path.
TEST(AStar, NeighbourOrderPerModeAndRow) {
  // Right, left, up, down, then the mode's extra cells; cells off the grid are dropped.
  struct Case {
    int mode;
    std::pair<int, int> cell;
    Cells expected;
  };
  // Up means row + 1. The last two cells of a hexagonal entry depend on the row: in mode 2, row 1
  // adds column - 1 and the shifted row 2 adds column + 1; mode 3 swaps the two.
  const Case cases[] = {
      {0, {1, 1}, {{1, 2}, {1, 0}, {2, 1}, {0, 1}}},
      {1, {1, 1}, {{1, 2}, {1, 0}, {2, 1}, {0, 1}, {0, 0}, {0, 2}, {2, 2}, {2, 0}}},
      {1, {0, 1}, {{0, 2}, {0, 0}, {1, 1}, {1, 2}, {1, 0}}},
      {2, {1, 1}, {{1, 2}, {1, 0}, {2, 1}, {0, 1}, {2, 0}, {0, 0}}},
      {2, {2, 1}, {{2, 2}, {2, 0}, {3, 1}, {1, 1}, {3, 2}, {1, 2}}},
      {3, {1, 1}, {{1, 2}, {1, 0}, {2, 1}, {0, 1}, {2, 2}, {0, 2}}},
      {3, {2, 1}, {{2, 2}, {2, 0}, {3, 1}, {1, 1}, {3, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    // Four rows and three columns give (1, 1) and (2, 1) a full ring of cells, so only the (0, 1)
    // case shows dropped ones.
    AStar grid(4, 3, {}, c.mode);
    EXPECT_EQ(cells_of(grid.get(c.cell.first, c.cell.second)->neighbours), c.expected)
        << "mode " << c.mode << " cell (" << c.cell.first << ", " << c.cell.second << ")";
  }
}

TEST(AStar, EstimatesPerMode) {
  struct Case {
    int mode;
    float expected;
  };
  // From (0, 0) to (1, 2) is one row and two columns. Mode 0 adds them up to 300; mode 1 takes one
  // diagonal and one straight step, about 241.4.
  for (const Case c : {Case{0, 300.0f}, Case{1, 100.0f + std::sqrt(2.0f) * 100.0f}}) {
    AStar grid(3, 3, {}, c.mode);
    AStarNode* node = grid.get(0, 0);
    grid.of_cal_h(node, grid.get(1, 2));
    EXPECT_NEAR(node->h, c.expected, 1e-3) << "mode " << c.mode;
  }
  AStar hex(3, 3, {}, 2);
  AStarNode* node = hex.get(0, 0);
  hex.of_cal_h(node, hex.get(2, 0));
  // Rows 0 and 2 are both shifted, so x is equal and only the two row distances count, 173.2.
  EXPECT_NEAR(node->h, 2 * 86.6f, 1e-3);
}

TEST(AStarNode, ParentGivesCostByDistance) {
  AStar grid(2, 2, {}, 1);
  AStarNode* a = grid.get(0, 0);
  AStarNode* b = grid.get(1, 1);
  a->g = 10;
  b->h = 5;
  // The centres are 100 * sqrt(2), about 141.4, apart, so g is about 151.4; with h = 5, f becomes
  // about 156.4 once the parent is set.
  EXPECT_NEAR(b->of_cal_g_by_parent(a), 10 + 100 * std::sqrt(2.0f), 1e-3);
  EXPECT_EQ(b->parent, nullptr);  // the query changes nothing
  b->of_set_parent(a);
  EXPECT_EQ(b->parent, a);
  EXPECT_NEAR(b->f, 15 + 100 * std::sqrt(2.0f), 1e-3);
  b->of_set_parent(nullptr);
  EXPECT_EQ(b->g, AStarNode::kUnset);
  b->of_reset();
  EXPECT_EQ(b->h, AStarNode::kUnset);
  EXPECT_EQ(b->state, 0);
}

}  // namespace
