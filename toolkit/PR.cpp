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
  for (std::int64_t r = 0; r < rows; ++r) {
    for (std::int64_t c = 0; c < cols; ++c) work[r][c] = values[r][c] == v ? area_unreached : area_other;
  }
  points.clear();
  stack.clear();
  stack.emplace_back(row, col);
  std::int64_t count = 0;
  while (!stack.empty()) {
    const auto [r, c] = stack.back();
    stack.pop_back();
    if (work[r][c] != area_unreached) continue;
    work[r][c] = area_member;
    points.push_back(Point{static_cast<float>(r), static_cast<float>(c)});
    ++count;
    if (r > 0 && work[r - 1][c] == area_unreached) stack.emplace_back(r - 1, c);
    if (r < rows - 1 && work[r + 1][c] == area_unreached) stack.emplace_back(r + 1, c);
    if (c > 0 && work[r][c - 1] == area_unreached) stack.emplace_back(r, c - 1);
    if (c < cols - 1 && work[r][c + 1] == area_unreached) stack.emplace_back(r, c + 1);
  }
  return count;
}
