/*
 * Computes a cell's neighbours by offsetting one coordinate.
 */
#include "model/VRK_CellPoint.h"

std::vector<VRK_CellPoint> VRK_CellPoint::get_around(std::int32_t row, std::int32_t col) {
  // For (0, 0), left is (0, -1) and down (-1, 0).
  return {{row, col + 1}, {row, col - 1}, {row + 1, col}, {row - 1, col}};
}
