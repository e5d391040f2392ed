// The grid flood fill.
#include "toolkit/PR.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Grid = std::vector<std::vector<int>>;
using Cells = std::vector<std::pair<int, int>>;

// Points are held as integer pairs so that whole lists can be compared with ==.
struct Fill {
  std::int64_t count;
  Grid work;
  Cells points;
};

Fill fill(const Grid& values, int row, int col) {
  // The work grid starts at -7, a code the tests never expect, so a cell the fill forgets to write
  // shows up as a mismatch. Reading front() means the grid needs at least one row.
  Fill f{0, Grid(values.size(), std::vector<int>(values.front().size(), -7)), {}};
  // The list starts with a point that is outside the test grids; if the fill appended instead of
  // starting afresh, (9,9) would appear in the result.
  std::vector<PR::Point> points{{9.0f, 9.0f}};
  f.count = PR::of_find_area(values, row, col, f.work, static_cast<std::int64_t>(values.size()),
                             static_cast<std::int64_t>(values.front().size()), points);
  for (const PR::Point& p : points) f.points.emplace_back(static_cast<int>(p.row), static_cast<int>(p.col));
  return f;
}

// The start has to lie on the grid, because the test reads the start cell's value directly to work
// out the expected codes.
struct AreaCase {
  const char* name;
  Grid values;
  int row, col;
  std::int64_t count;
  Cells points;  // in the order the fill reached them
};

class PrFindArea : public testing::TestWithParam<AreaCase> {};

TEST_P(PrFindArea, CountsAndListsTheArea) {
  const AreaCase& c = GetParam();
  const Fill f = fill(c.values, c.row, c.col);
  EXPECT_EQ(f.count, c.count);
  EXPECT_EQ(f.points, c.points);
  // Every listed cell is coded 2; the rest of the area's value 0, other values 3.
  const int v = c.values[c.row][c.col];
  for (std::size_t r = 0; r < c.values.size(); ++r) {
    for (std::size_t k = 0; k < c.values[r].size(); ++k) {
      const bool listed =
          std::find(f.points.begin(), f.points.end(), std::pair<int, int>(r, k)) != f.points.end();
      // For the row 7 7 0 7 started at column 1, the expected codes are 2 2 3 0: the last 7 has
      // the right value but the 0 cuts it off.
      const int code = listed ? 2 : (c.values[r][k] == v ? 0 : 3);
      EXPECT_EQ(f.work[r][k], code) << r << "," << k;
    }
  }
}

// The order of the points is checked as well as the set. Where both a column step and a row step
// are open, these cases take the column step first: in AllMinusOne the fill goes from (1,2) to
// (1,1), and (0,2) comes last. A change of neighbour order fails here even when the counts stay
// right.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrFindArea,
    testing::Values(AreaCase{"LoneCell", {{1, 2, 1}, {2, 1, 2}, {1, 2, 1}}, 1, 1, 1, {{1, 1}}},
                    AreaCase{"BlockGoesRightThenUp",
                             {{4, 4, 1}, {4, 4, 2}, {3, 1, 2}},
                             0,
                             0,
                             4,
                             {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                    AreaCase{"AllMinusOne",
                             {{-1, -1, -1}, {-1, -1, -1}},
                             1,
                             2,
                             6,
                             {{1, 2}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}},
                    AreaCase{"DiagonalIsNotConnected", {{5, 0}, {0, 5}}, 0, 0, 1, {{0, 0}}},
                    // Far cells of the same value stay 0: reached by nothing.
                    AreaCase{"SameValueElsewhereStaysUnreached", {{7, 7, 0, 7}}, 0, 1, 2, {{0, 1}, {0, 0}}},
                    AreaCase{"SnakeDepthFirst",
                             {{1, 1, 1}, {0, 0, 1}, {1, 1, 1}},
                             0,
                             0,
                             7,
                             {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST(PrFindAreaOutside, StartOffTheGridLeavesWorkAndPointsAlone) {
  const Grid values = {{1, 1}, {1, 1}};
  // Each start is just past one edge: row and column -1, and row and column 2 on a grid of size 2.
  for (const auto& [row, col] : Cells{{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    Grid work = {{8, 8}, {8, 8}};
    std::vector<PR::Point> points{{5.0f, 6.0f}};
    EXPECT_EQ(PR::of_find_area(values, row, col, work, 2, 2, points), 0);
    EXPECT_EQ(work, (Grid{{8, 8}, {8, 8}}));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].row, 5.0f);
  }
}

TEST(PrFindAreaReuse, EachFillResetsTheCallersBuffers) {
  const Grid values = {{2, 2, 3}, {3, 3, 3}};
  Grid work(2, std::vector<int>(3, 0));
  std::vector<PR::Point> points;
  // The 3s connect through (1,2) up to (0,2), which makes four cells. This fill leaves codes and
  // points behind that the next one has to replace.
  EXPECT_EQ(PR::of_find_area(values, 1, 0, work, 2, 3, points), 4);
  EXPECT_EQ(PR::of_find_area(values, 0, 0, work, 2, 3, points), 2);
  // Two points, not six: the four from the first fill are gone.
  EXPECT_EQ(points.size(), 2u);
  // These are codes, though they look like the grid's own values: 2 marks the two listed cells and
  // 3 marks cells with another value. Codes left from the first fill would differ in every cell.
  EXPECT_EQ(work, (Grid{{2, 2, 3}, {3, 3, 3}}));
}

// One filler used for every start of several grids in turn (two of one size, then other sizes and back)
// gives what a fresh of_find_area gives each time; a start off the grid gives 0 and leaves the points.
TEST(PrFiller, RepeatedFillsMatchTheWorkMatrixFill) {
  const std::vector<Grid> grids = {{{4, 4, 1}, {4, 4, 2}, {3, 1, 2}},
                                   {{1, 1, 1}, {0, 0, 1}, {1, 1, 1}},
                                   {{7, 7, 0, 7}},
                                   {{-1, -1, -1}, {-1, -1, -1}},
                                   {{5, 0}, {0, 5}},
                                   {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}};
  // The filler lives outside all the loops, so whatever it keeps between calls is carried from
  // start to start and from grid to grid. Making it inside a loop would hide stale state.
  PR::Filler filler;
  // The second pass goes from the last grid back to the first, both 3 by 3, and then meets every
  // size again with a used filler.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Grid& values : grids) {
      const auto rows = static_cast<std::int64_t>(values.size());
      const auto cols = static_cast<std::int64_t>(values.front().size());
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
          // The reference result is made with new buffers for each start, so it cannot inherit
          // anything from an earlier fill.
          const Fill expected = fill(values, r, c);
          std::vector<PR::Point> points{{9.0f, 9.0f}};
          EXPECT_EQ(filler.fill(values, r, c, rows, cols, points), expected.count) << r << "," << c;
          Cells listed;
          for (const PR::Point& p : points)
            listed.emplace_back(static_cast<int>(p.row), static_cast<int>(p.col));
          EXPECT_EQ(listed, expected.points) << r << "," << c;
        }
      }
      // One list serves all four outside starts, so its single point has to survive every one of
      // them.
      std::vector<PR::Point> points{{5.0f, 6.0f}};
      for (const auto& [row, col] :
           Cells{{-1, 0}, {0, -1}, {static_cast<int>(rows), 0}, {0, static_cast<int>(cols)}}) {
        EXPECT_EQ(filler.fill(values, row, col, rows, cols, points), 0);
      }
      ASSERT_EQ(points.size(), 1u);
      EXPECT_EQ(points[0].col, 6.0f);
    }
  }
}

}  // namespace
