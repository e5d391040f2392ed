// The automatic clears after a fall: armed and spent pieces, goods at an exit, worn-down 2x2 blocks and
// rows or columns filled with one colour.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"

namespace {

bool block_quarter_at_last_hit(const VRK_CandyCell& cell) { return cell.stone_hits == 1; }

// A line is full when its first colour fills at least `used` cells. A line without any colour is never
// full (a board with no playable position would otherwise clear it on every pass). The count stops as
// soon as the rest of the line can no longer reach `used`.
template <class ValueAt>
bool line_is_full(ValueAt value_at, int length, int used) {
  int i = 0;
  while (i < length && value_at(i) < 0) ++i;
  if (i == length) return false;
  const int first = value_at(i);
  int count = 0;
  for (; i < length; ++i) {
    if (count >= used) return true;
    if (count + (length - i) < used) return false;
    count += value_at(i) == first ? 1 : 0;
  }
  return count >= used;
}

}  // namespace

int VRK_CandyScreenClear::do_clear_auto() {
  do_clear_by_status();
  VRK_do_exp_around();
  return screen->of_count_clearing();
}

void VRK_CandyScreenClear::do_clear_by_status() {
  const int cap = screen->passed ? 3 : 2;
  // One walk writes every cell's colour without special pieces (the board's colour matrix) row-major into
  // a flat matrix, where the full-line search reads its lines, and notes, one bit per column, the cells
  // of each row that the scan below acts on; nothing the scan or the full lines record changes what it
  // looks at.
  const auto n_rows = static_cast<std::size_t>(rows > 0 ? rows : 0);
  const auto n_cols = static_cast<std::size_t>(cols > 0 ? cols : 0);
  scan_rows_.assign(n_rows, 0);
  flat_colours_.resize(n_rows * n_cols);
  for (int r = 0; r < rows; ++r) {
    const auto* cells = screen->cells[r].data();
    int* colours = flat_colours_.data() + static_cast<std::size_t>(r) * n_cols;
    std::uint32_t bits = 0;
    for (int c = 0; c < cols; ++c) {
      // By what lies on the cell: only a piece has a colour or is armed, only goods reach an exit and
      // only a stone is a block's quarter.
      const VRK_CandyCell& cell = *cells[c];
      const int symbol = cell.symbol;
      bool acts = false;
      if (VRK_CandyCell::is_piece_symbol(symbol)) {
        colours[c] = cell.of_get_color_without_tool();
        acts = cell.clearable && (cell.bomb_armed || cell.bomb_done);
      } else {
        colours[c] = -1;
        if (symbol == VRK_CandyCell::symbol_stone) {
          acts = cell.stone_type == VRK_CandyCell::stone_block_part && block_quarter_at_last_hit(cell);
        } else if (symbol == VRK_CandyCell::symbol_goods12 || symbol == VRK_CandyCell::symbol_goods13) {
          acts = cell.exit && cell.is_goods();
        }
      }
      if (acts) bits |= std::uint32_t{1} << c;
    }
    scan_rows_[static_cast<std::size_t>(r)] = bits;
  }
  for (auto& row : screen->combine_tools) std::fill(row.begin(), row.end(), 0);
  row_full_.assign(n_rows, 0);
  col_full_.assign(n_cols, 0);
  const int* colours = flat_colours_.data();
  for (std::size_t r = 0; r < n_rows; ++r) {
    const int* line = colours + r * n_cols;
    row_full_[r] = line_is_full([line](int i) { return line[i]; }, cols, screen->used_cols);
  }
  for (std::size_t c = 0; c < n_cols; ++c) {
    const int* line = colours + c;
    col_full_[c] = line_is_full([line, n_cols](int i) { return line[static_cast<std::size_t>(i) * n_cols]; }, rows,
                                screen->used_rows);
  }
  mark_full_lines();

  int taken = 0;
  for (int r = rows - 1; r >= 0; --r) {
    for (std::uint32_t bits = scan_rows_[static_cast<std::size_t>(r)]; bits != 0; bits &= bits - 1) {
      const int c = std::countr_zero(bits);
      VRK_CandyCell& cell = *screen->cells[r][c];
      if (VRK_CandyCell::is_piece_symbol(cell.symbol) && cell.clearable) {
        if (taken < cap && cell.bomb_armed) {
          add_reason(r, c, reason_plain);
          ++taken;
        } else if (cell.bomb_done) {
          add_reason(r, c, reason_plain);
        }
      }
      if (cell.exit && cell.is_goods()) add_reason(r, c, reason_plain);
      if (cell.symbol == VRK_CandyCell::symbol_stone && cell.stone_type == VRK_CandyCell::stone_block_part &&
          block_quarter_at_last_hit(cell) && on_board(r + 1, c + 1)) {
        VRK_CandyCell& up = *screen->cells[r + 1][c];
        VRK_CandyCell& up_right = *screen->cells[r + 1][c + 1];
        VRK_CandyCell& right = *screen->cells[r][c + 1];
        if (block_quarter_at_last_hit(up) && block_quarter_at_last_hit(up_right) &&
            block_quarter_at_last_hit(right)) {
          for (VRK_CandyCell* quarter : {&cell, &up, &up_right, &right}) quarter->stone_flag = true;
          add_reason(r, c, reason_block);
          add_reason(r + 1, c, reason_block);
          add_reason(r + 1, c + 1, reason_block);
          add_reason(r, c + 1, reason_block);
        }
      }
    }
  }
}

bool VRK_CandyScreenClear::of_match_full_row_or_col(const PF::Matrix<int>& colours) {
  // A matrix smaller than the board reads as no colour where it ends.
  bool covers = colours.size() >= static_cast<std::size_t>(rows);
  for (int r = 0; covers && r < rows; ++r) covers = colours[r].size() >= static_cast<std::size_t>(cols);
  auto colour_at = [&](int r, int c) {
    if (covers) return colours[r][c];
    return static_cast<std::size_t>(r) < colours.size() && static_cast<std::size_t>(c) < colours[r].size()
               ? colours[r][c]
               : -1;
  };
  row_full_.assign(static_cast<std::size_t>(rows > 0 ? rows : 0), 0);
  col_full_.assign(static_cast<std::size_t>(cols > 0 ? cols : 0), 0);
  for (int r = 0; r < rows; ++r) {
    row_full_[static_cast<std::size_t>(r)] = line_is_full([&](int i) { return colour_at(r, i); }, cols, screen->used_cols);
  }
  for (int c = 0; c < cols; ++c) {
    col_full_[static_cast<std::size_t>(c)] = line_is_full([&](int i) { return colour_at(i, c); }, rows, screen->used_rows);
  }
  return mark_full_lines();
}

bool VRK_CandyScreenClear::mark_full_lines() {
  auto mark = [&](int r, int c, int tool) {
    add_reason(r, c, reason_full_line);
    set_tool(VRK_CellPoint{r, c}, tool);
    screen->fish_created.push_back(VRK_CellPoint{r, c});
  };
  bool found = false;
  for (int r = 0; r < rows; ++r) {
    if (row_full_[static_cast<std::size_t>(r)] == 0) continue;
    found = true;
    for (int c = 0; c < cols; ++c) mark(r, c, VRK_CandyCell::tool_line_col);
  }
  for (int c = 0; c < cols; ++c) {
    if (col_full_[static_cast<std::size_t>(c)] == 0) continue;
    found = true;
    for (int r = 0; r < rows; ++r) mark(r, c, VRK_CandyCell::tool_line_row);
  }
  return found;
}
