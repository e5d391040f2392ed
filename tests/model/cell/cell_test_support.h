// Helpers for the cell tests: cells built from a change of the default cell, and readable failures.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"

using CellEdit = std::function<void(VRK_CandyCell&)>;

inline VRK_CandyCell make_cell(const CellEdit& edit) {
  VRK_CandyCell cell;
  if (edit) edit(cell);
  return cell;
}

inline VRK_CandyCellClear record_of(const std::vector<int>& codes) {
  VRK_CandyCellClear record;
  for (int code : codes) record.reasons.push_back(ClearReason{code});
  return record;
}

// gtest prints a cell through this when a comparison fails.
inline void PrintTo(const VRK_CandyCell& c, std::ostream* os) {
  *os << "{map " << c.map << " jelly " << c.jelly << " symbol " << c.symbol << " stone " << c.stone_type
      << "/" << c.stone_hits << (c.stone_flag ? "f" : "") << " part " << c.part_colour << " move "
      << c.move_level << "/" << c.move_bug << " choc " << c.chocolate_level << " tool " << c.tool << "/"
      << c.tool_state << " timer " << c.timer_moves << " color2 " << c.color2 << " lock " << c.lock << " oil "
      << c.oil << " coin " << c.coin << " wind " << c.wind << " clearable " << c.clearable << " done "
      << c.bomb_done << " armed " << c.bomb_armed << " combo " << c.in_combo << " spawn " << c.spawn_type
      << "/" << c.spawn_type2 << "/" << c.spawn_chance << "/" << c.spawn_chance2 << "}";
}
