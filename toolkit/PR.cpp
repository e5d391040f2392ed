/*
 * Flood fills a grid from a start cell through one shared walk, with two ways of remembering which
 * cells were reached. The static fills recode the work matrix on each call, while a Filler
 * compares per-cell fill numbers and keeps them between calls. A Filler therefore carries state
 * and cannot run two fills at once.
 */
#include "toolkit/PR.h"

std::int64_t PR::of_find_area(const std::vector<std::vector<int>>& values, std::int64_t row, std::int64_t col,
                              std::vector<std::vector<int>>& work, std::int64_t rows, std::int64_t cols,
                              std::vector<Point>& points) {
  Stack stack;
  return of_find_area(values, row, col, work, rows, cols, points, stack);
}

std::int64_t PR::of_find_area(const std::vector<std::vector<int>>& values, std::int64_t row, std::int64_t col,
                              std::vector<std::vector<int>>& work, std::int64_t rows, std::int64_t cols,
                              std::vector<Point>& points, Stack& stack) {
  if (row < 0 || col < 0 || row >= rows || col >= cols) return 0;
  const int v = values[row][col];
  // The walk tests only these codes, so they must be complete before it starts; whatever an
  // earlier fill left in `work` is overwritten.
  for (std::int64_t r = 0; r < rows; ++r) {
    for (std::int64_t c = 0; c < cols; ++c) work[r][c] = values[r][c] == v ? area_unreached : area_other;
  }
  return walk_area(
      row, col, rows, cols, points, stack,
      [&](std::int64_t r, std::int64_t c) { return work[r][c] == area_unreached; },
      [&](std::int64_t r, std::int64_t c) { work[r][c] = area_member; });
}

// Raising the number makes all older marks read as unreached without clearing them. Both
// dimensions are compared because marks are indexed by r * cols + c: 2 x 6 and 3 x 4 both need 12
// marks but place cells differently. The number returned is never 0, the value of an unmarked
// cell.
std::uint32_t PR::Filler::next_number(std::int64_t rows, std::int64_t cols) {
  // A new size, or the fill numbers run out: every mark back to "none yet".
  if (rows != rows_ || cols != cols_ || number_ == ~std::uint32_t{0}) {
    marks_.assign(static_cast<std::size_t>(rows * cols), 0);
    rows_ = rows;
    cols_ = cols;
    number_ = 0;
  }
  return ++number_;
}

std::int64_t PR::Filler::fill(const std::vector<std::vector<int>>& values, std::int64_t row, std::int64_t col,
                              std::int64_t rows, std::int64_t cols, std::vector<Point>& points) {
  return fill_by([&](std::int64_t r, std::int64_t c) { return values[r][c]; }, row, col, rows, cols, points);
}
