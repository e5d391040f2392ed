// The clearing rules of one board: what a tap does and which cells a round clears. The board creates
// one at the end of its construction and owns it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/VRK_CellPoint.h"

class VRK_CandyScreen;

class VRK_CandyScreenClear {
 public:
  VRK_CandyScreenClear(std::int32_t rows, std::int32_t cols, VRK_CandyScreen* screen,
                       std::vector<VRK_CellPoint> history)
      : rows(rows), cols(cols), screen(screen), history(std::move(history)) {}

  // Copies of the board's size, taken when the board creates the rules.
  std::int32_t rows;
  std::int32_t cols;
  // The board the rules work on; not owned (the board owns the rules).
  VRK_CandyScreen* screen;
  // Both points of every action applied, in call order; never emptied.
  std::vector<VRK_CellPoint> history;
};
