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
    // The same fill of the values `value(r, c)` gives, read only where the fill looks (the area and its
    // border), so that the caller needs no matrix of them.
    template <class Value>
    std::int64_t fill_by(Value value, std::int64_t row, std::int64_t col, std::int64_t rows,
                         std::int64_t cols, std::vector<Point>& points);

   private:
    // Starts a fill of a rows x cols matrix; its number.
    std::uint32_t next_number(std::int64_t rows, std::int64_t cols);

    // Row-major, the number of the last fill that took the cell into its area (0: none yet).
    std::vector<std::uint32_t> marks_;
    std::uint32_t number_ = 0;
    std::int64_t rows_ = 0;
    std::int64_t cols_ = 0;
    Stack stack_;
  };

  // The depth-first walk of the fills: `open(r, c)` tells whether the cell belongs to the area and is
  // not yet reached, `take(r, c)` marks it reached. Pushes below, above, left, right.
  template <class Open, class Take>
  static std::int64_t walk_area(std::int64_t row, std::int64_t col, std::int64_t rows, std::int64_t cols,
                                std::vector<Point>& points, Stack& stack, Open open, Take take);
};

template <class Open, class Take>
std::int64_t PR::walk_area(std::int64_t row, std::int64_t col, std::int64_t rows, std::int64_t cols,
                           std::vector<Point>& points, Stack& stack, Open open, Take take) {
  points.clear();
  stack.clear();
  stack.emplace_back(row, col);
  std::int64_t count = 0;
  while (!stack.empty()) {
    const auto [r, c] = stack.back();
    stack.pop_back();
    if (!open(r, c)) continue;
    take(r, c);
    points.push_back(Point{static_cast<float>(r), static_cast<float>(c)});
    ++count;
    if (r > 0 && open(r - 1, c)) stack.emplace_back(r - 1, c);
    if (r < rows - 1 && open(r + 1, c)) stack.emplace_back(r + 1, c);
    if (c > 0 && open(r, c - 1)) stack.emplace_back(r, c - 1);
    if (c < cols - 1 && open(r, c + 1)) stack.emplace_back(r, c + 1);
  }
  return count;
}

template <class Value>
std::int64_t PR::Filler::fill_by(Value value, std::int64_t row, std::int64_t col, std::int64_t rows,
                                 std::int64_t cols, std::vector<Point>& points) {
  if (row < 0 || col < 0 || row >= rows || col >= cols) return 0;
  const std::uint32_t number = next_number(rows, cols);
  const int v = value(row, col);
  std::uint32_t* marks = marks_.data();
  return walk_area(
      row, col, rows, cols, points, stack_,
      [&](std::int64_t r, std::int64_t c) { return marks[r * cols + c] != number && value(r, c) == v; },
      [&](std::int64_t r, std::int64_t c) { marks[r * cols + c] = number; });
}
