// PR: the grid flood fill. Finds the 4-connected area of equal values around one cell of an int matrix.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class PR {
 public:
  // A cell of the area: the row first, the column second (whole numbers).
  struct Point {
    float row = 0.0f;
    float col = 0.0f;
  };

  // Fill codes left in the work matrix.
  static constexpr int area_unreached = 0;  // the area's value, not reached by the fill
  static constexpr int area_member = 2;     // a cell of the area
  static constexpr int area_other = 3;      // another value

  // Number of cells in the area of values(row, col). `work` (rows x cols, owned by the caller) receives
  // the codes above and `points` every cell of the area in the order the fill reached them. A start
  // outside the matrix gives 0 and leaves work and points untouched. The fill runs depth first, pushing
  // below, above, left, right (so it goes right first).
  static std::int64_t of_find_area(const std::vector<std::vector<int>>& values, std::int64_t row,
                                   std::int64_t col, std::vector<std::vector<int>>& work, std::int64_t rows,
                                   std::int64_t cols, std::vector<Point>& points);
  // The same fill with the caller's stack of cells to visit (emptied first), so that repeated fills
  // allocate nothing once the stack has grown.
  using Stack = std::vector<std::pair<std::int64_t, std::int64_t>>;
  static std::int64_t of_find_area(const std::vector<std::vector<int>>& values, std::int64_t row,
                                   std::int64_t col, std::vector<std::vector<int>>& work, std::int64_t rows,
                                   std::int64_t cols, std::vector<Point>& points, Stack& stack);

  // The same fill for repeated fills of matrices of one size, without a work matrix: it keeps the
  // number of the fill that reached each cell, so that a fill costs the area it finds rather than the
  // whole matrix. Counts and points as of_find_area gives them, in the same order; a start outside the
  // matrix gives 0 and leaves points untouched.
  class Filler {
   public:
    std::int64_t fill(const std::vector<std::vector<int>>& values, std::int64_t row, std::int64_t col,
                      std::int64_t rows, std::int64_t cols, std::vector<Point>& points);

   private:
    // Row-major, the number of the last fill that took the cell into its area (0: none yet).
    std::vector<std::uint32_t> marks_;
    std::uint32_t number_ = 0;
    std::int64_t rows_ = 0;
    std::int64_t cols_ = 0;
    Stack stack_;
  };
};
