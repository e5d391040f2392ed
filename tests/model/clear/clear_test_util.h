// Helpers of the clearing-rules tests: boards made of non-matching filler with a few given cells, and
// short views of the round's records.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/board_text.h"

namespace clear_test {

using Cell = std::pair<int, int>;  // (row, col)
using Reasons = std::vector<int>;

// A rows x cols board whose filler candies never touch one of their own colour (colours 1..4), with
// the given cells written over it.
inline std::string filled(int rows, int cols, const std::map<Cell, std::string>& given) {
  std::string text;
  for (int r = rows - 1; r >= 0; --r) {
    for (int c = 0; c < cols; ++c) {
      const auto it = given.find({r, c});
      text += it != given.end() ? it->second : std::to_string((r * 2 + c) % 4 + 1);
      text += c + 1 < cols ? " " : "\n";
    }
  }
  return text;
}

inline Reasons reasons_at(const VRK_CandyScreen& screen, int row, int col) {
  Reasons out;
  for (const ClearReason& r : screen.clear_records[row][col].reasons) out.push_back(r.code);
  return out;
}

// Every cell with a non-empty clear record and its reasons.
inline std::map<Cell, Reasons> recorded(const VRK_CandyScreen& screen) {
  std::map<Cell, Reasons> out;
  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.cols; ++c) {
      if (!screen.clear_records[r][c].reasons.empty()) out[{r, c}] = reasons_at(screen, r, c);
    }
  }
  return out;
}

// Every cell whose fly-to target is set, with its target.
inline std::map<Cell, Cell> fly_to(const VRK_CandyScreen& screen) {
  std::map<Cell, Cell> out;
  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.cols; ++c) {
      const VRK_CellPoint& t = screen.combine_targets[r][c];
      if (t.row != -1 || t.col != -1) out[{r, c}] = {t.row, t.col};
    }
  }
  return out;
}

// Every cell whose `in_combo` flag is set.
inline std::vector<Cell> in_combo(const VRK_CandyScreen& screen) {
  std::vector<Cell> out;
  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.cols; ++c) {
      if (screen.cells[r][c]->in_combo) out.push_back({r, c});
    }
  }
  return out;
}

inline std::vector<Cell> cells_of(const std::vector<VRK_CellPoint>& points) {
  std::vector<Cell> out;
  for (const VRK_CellPoint& p : points) out.push_back({p.row, p.col});
  return out;
}

// The same reasons for every listed cell.
inline std::map<Cell, Reasons> each(const std::vector<Cell>& cells, Reasons reasons) {
  std::map<Cell, Reasons> out;
  for (const Cell& c : cells) out[c] = reasons;
  return out;
}

}  // namespace clear_test
