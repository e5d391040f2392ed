#include "toolkit/PR.h"

std::int64_t PR::of_find_area(const std::vector<std::vector<int>>& values, std::int64_t row, std::int64_t col,
                              std::vector<std::vector<int>>& work, std::int64_t rows, std::int64_t cols,
                              std::vector<Point>& points) {
  Stack stack;
  return of_find_area(values, row, col, work, rows, cols, points, stack);
}

namespace {

// The depth-first walk of both fills: `open(r, c)` tells whether the cell belongs to the area and is not
// yet reached, `take(r, c)` marks it reached. Pushes below, above, left, right.
template <class Open, class Take>
std::int64_t walk_area(std::int64_t row, std::int64_t col, std::int64_t rows, std::int64_t cols,
                       std::vector<PR::Point>& points, PR::Stack& stack, Open open, Take take) {
  points.clear();
  stack.clear();
  stack.emplace_back(row, col);
  std::int64_t count = 0;
  while (!stack.empty()) {
    const auto [r, c] = stack.back();
    stack.pop_back();
    if (!open(r, c)) continue;
    take(r, c);
    points.push_back(PR::Point{static_cast<float>(r), static_cast<float>(c)});
    ++count;
    if (r > 0 && open(r - 1, c)) stack.emplace_back(r - 1, c);
    if (r < rows - 1 && open(r + 1, c)) stack.emplace_back(r + 1, c);
    if (c > 0 && open(r, c - 1)) stack.emplace_back(r, c - 1);
    if (c < cols - 1 && open(r, c + 1)) stack.emplace_back(r, c + 1);
  }
  return count;
}

}  // namespace

std::int64_t PR::of_find_area(const std::vector<std::vector<int>>& values, std::int64_t row, std::int64_t col,
                              std::vector<std::vector<int>>& work, std::int64_t rows, std::int64_t cols,
                              std::vector<Point>& points, Stack& stack) {
  if (row < 0 || col < 0 || row >= rows || col >= cols) return 0;
  const int v = values[row][col];
  for (std::int64_t r = 0; r < rows; ++r) {
    for (std::int64_t c = 0; c < cols; ++c) work[r][c] = values[r][c] == v ? area_unreached : area_other;
  }
  return walk_area(
      row, col, rows, cols, points, stack,
      [&](std::int64_t r, std::int64_t c) { return work[r][c] == area_unreached; },
      [&](std::int64_t r, std::int64_t c) { work[r][c] = area_member; });
}

std::int64_t PR::Filler::fill(const std::vector<std::vector<int>>& values, std::int64_t row, std::int64_t col,
                              std::int64_t rows, std::int64_t cols, std::vector<Point>& points) {
  if (row < 0 || col < 0 || row >= rows || col >= cols) return 0;
  // A new size, or the fill numbers run out: every mark back to "none yet".
  if (rows != rows_ || cols != cols_ || number_ == ~std::uint32_t{0}) {
    marks_.assign(static_cast<std::size_t>(rows * cols), 0);
    rows_ = rows;
    cols_ = cols;
    number_ = 0;
  }
  const std::uint32_t number = ++number_;
  const int v = values[row][col];
  std::uint32_t* marks = marks_.data();
  return walk_area(
      row, col, rows, cols, points, stack_,
      [&](std::int64_t r, std::int64_t c) { return values[r][c] == v && marks[r * cols + c] != number; },
      [&](std::int64_t r, std::int64_t c) { marks[r * cols + c] = number; });
}
