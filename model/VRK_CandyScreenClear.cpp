// The tap action, the dispatcher of every ClearAction, the plain group clear, the round resets and the
// hint search.
#include "model/VRK_CandyScreenClear.h"

#include <algorithm>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"

namespace {

// Index of a special piece in the pairing table: line (row or column), bomb, colour bomb, fish, wheel;
// -1 for everything else (tool 3 included: no rule makes it and it is no special piece).
int pair_index(int tool) {
  switch (tool) {
    case VRK_CandyCell::tool_line_row:
    case VRK_CandyCell::tool_line_col: return 0;
    case VRK_CandyCell::tool_bomb: return 1;
    case VRK_CandyCell::tool_same: return 2;
    case VRK_CandyCell::tool_fish: return 3;
    case VRK_CandyCell::tool_wheel: return 4;
    default: return -1;
  }
}

constexpr int pairing[5][5] = {
    {2, 4, 6, 10, 13},   // line
    {4, 3, 7, 11, 14},   // bomb
    {6, 7, 8, 9, 15},    // colour bomb
    {10, 11, 9, 1, 16},  // fish
    {13, 14, 15, 16, 17},  // wheel
};

// The special piece a plain area of n cells leaves at the tapped cell.
int tool_for_area(std::int64_t n) {
  if (n >= 13) return VRK_CandyCell::tool_wheel;
  if (n >= 9) return VRK_CandyCell::tool_same;
  if (n >= 7) return VRK_CandyCell::tool_bomb;
  if (n == 6) return VRK_CandyCell::tool_line_col;
  if (n == 5) return VRK_CandyCell::tool_line_row;
  return VRK_CandyCell::tool_none;
}

}  // namespace

int VRK_CandyScreenClear::pair_action(int tool_a, int tool_b) {
  const int a = pair_index(tool_a);
  const int b = pair_index(tool_b);
  return a < 0 || b < 0 ? 0 : pairing[a][b];
}

VRK_CandyCell& VRK_CandyScreenClear::cell_at(const VRK_CellPoint& p) const {
  return *screen->cells[p.row][p.col];
}

VRK_CandyCellClear& VRK_CandyScreenClear::add_reason(int row, int col, int code) {
  touch(row, col);
  VRK_CandyCellClear& record = screen->clear_records[row][col];
  record.reasons.push_back(ClearReason{code});
  return record;
}

void VRK_CandyScreenClear::fly(const VRK_CellPoint& from, const VRK_CellPoint& to) {
  touch(from.row, from.col);
  screen->combine_targets[from.row][from.col] = to;
}

void VRK_CandyScreenClear::set_tool(const VRK_CellPoint& p, int tool) {
  touch(p.row, p.col);
  screen->combine_tools[p.row][p.col] = tool;
}

void VRK_CandyScreenClear::refresh_taps() {
  if (taps_.size() != static_cast<std::size_t>(rows)) taps_ = PF::create_matrix<int>(rows, cols, -1);
  const int n_cols = cols;
  for (int r = 0; r < rows; ++r) {
    const auto* cells = screen->cells[r].data();
    int* taps = taps_[r].data();
    for (int c = 0; c < n_cols; ++c) taps[c] = cells[c]->of_get_tap_value();
  }
}

int VRK_CandyScreenClear::tap_value(int row, int col) const {
  return screen->cells[row][col]->of_get_tap_value();
}

namespace {

// Whether a neighbour of (row, col) has the tap value `tap(row, col)`.
template <class Tap>
bool equal_tap_around(int row, int col, int rows, int cols, Tap tap) {
  const int v = tap(row, col);
  return (row > 0 && tap(row - 1, col) == v) || (row + 1 < rows && tap(row + 1, col) == v) ||
         (col > 0 && tap(row, col - 1) == v) || (col + 1 < cols && tap(row, col + 1) == v);
}

}  // namespace

bool VRK_CandyScreenClear::has_equal_neighbour(int row, int col) const {
  return equal_tap_around(row, col, rows, cols, [this](int r, int c) { return taps_[r][c]; });
}

std::int64_t VRK_CandyScreenClear::fill_area(int row, int col) {
  return filler_.fill(taps_, row, col, rows, cols, points_);
}

int VRK_CandyScreenClear::of_get_action_2(int row, int col, VRK_CellPoint& partner) {
  if (!on_board(row, col)) return clear_none;
  // The tapped cell and its neighbours are read from the cells: the tap matrix is not needed here.
  const auto tap = [this](int r, int c) { return tap_value(r, c); };
  const int v = tap(row, col);
  if (v == VRK_CandyCell::tap_none) return clear_none;
  // Only whether the area holds one cell or more matters here, and a neighbour of the same value tells.
  const bool alone = !equal_tap_around(row, col, rows, cols, tap);
  if (v != VRK_CandyCell::tap_special) return alone ? clear_none : clear_normal;
  if (alone) return clear_normal;
  const int p = VRK_of_get_tool_around_max(row, col, partner);
  if (p < 0) return clear_normal;
  return pair_action(screen->cells[row][col]->of_get_tool(), p);
}

int VRK_CandyScreenClear::VRK_of_get_tool_around_max(int row, int col, VRK_CellPoint& partner) const {
  if (!on_board(row, col)) return -1;
  const VRK_CellPoint around[4] = {{row + 1, col}, {row - 1, col}, {row, col + 1}, {row, col - 1}};
  int best = -1;
  for (const VRK_CellPoint& p : around) {
    if (!on_board(p)) continue;
    const VRK_CandyCell& cell = cell_at(p);
    if (!cell.can_click()) continue;
    const int tool = cell.of_get_tool();
    if (pair_index(tool) < 0) continue;
    const int rank = tool == VRK_CandyCell::tool_fish ? 0 : tool;
    if (rank > best) {
      best = rank;
      partner = p;
    }
  }
  if (best < 0) return -1;
  return best == 0 ? VRK_CandyCell::tool_fish : best;
}

int VRK_CandyScreenClear::do_clear(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action) {
  if (action == clear_none || !on_board(tapped)) return 0;
  history.push_back(tapped);
  history.push_back(partner);
  screen->needing.clear();
  screen->needing_end.clear();
  do_remove_clear_status_all();

  const VRK_CellPoint& t = tapped;
  const VRK_CellPoint& p = partner;
  switch (action) {
    case clear_normal: do_clear_normal_2(t, p, action); break;
    case clear_line_line: do_clear_line_line(p, t); break;
    case clear_bomb_bomb: do_clear_bomb_bomb(t, p); break;
    case clear_bomb_line: do_clear_bomb_line(p, t); break;
    case clear_same: do_clear_same(t, p); break;
    case clear_same_line: do_clear_same_line(t, p); break;
    case clear_same_bomb:
      if (VRK_CandyScreen::is_same_bomb_arming(screen->same_bomb_type)) {
        do_clear_same_bomb2(t, p);
      } else {
        do_clear_same_bomb(t, p);
      }
      break;
    case clear_same_same: do_clear_same_same(t, p); break;
    case clear_fish_same: do_clear_fish_same(t, p); break;
    case clear_fish_line: do_clear_fish_line(p, t); break;
    case clear_fish_bomb: do_clear_fish_bomb(t, p); break;
    case clear_wheel:
    case clear_wheel_line:
    case clear_wheel_bomb:
    case clear_wheel_same:
    case clear_wheel_fish: do_clear_wheel_pub(t, p, action); break;
    case clear_wheel_wheel: do_clear_wheel_wheel(t, p); break;
    default: return 0;
  }
  // The reset above emptied every record, and the action writes through add_reason only: the walks of
  // the registered cells see what the board walks would.
  exp_around_touched();
  return count_touched();
}

int VRK_CandyScreenClear::do_clear_normal_2(const VRK_CellPoint& tapped, const VRK_CellPoint&, int action) {
  if (action != clear_normal || !on_board(tapped)) return 0;
  if (tap_value(tapped.row, tapped.col) == VRK_CandyCell::tap_none) return 0;
  // The fill reads the tap values of the area and its border from the cells, without the tap matrix.
  const std::int64_t n = filler_.fill_by([this](std::int64_t r, std::int64_t c) { return tap_value(r, c); },
                                         tapped.row, tapped.col, rows, cols, points_);
  // Each cell of the area gets one reason and one target, so the order of the fill serves as well as
  // any other.
  for (const PR::Point& p : points_) {
    const VRK_CellPoint cell{static_cast<int>(p.row), static_cast<int>(p.col)};
    add_reason(cell, reason_plain);
    if (n >= 5) fly(cell, tapped);
  }
  set_tool(tapped, tool_for_area(n));
  return static_cast<int>(n);
}

void VRK_CandyScreenClear::do_remove_clear_and_combine_status() {
  // Every cell, whatever wrote its record, piece to create or fly-to target: a record written past the
  // rules' helpers must not survive into the next round.
  const int n_rows = rows;
  const int n_cols = cols;
  for (int r = 0; r < n_rows; ++r) {
    VRK_CandyCellClear* records = screen->clear_records[r].data();
    int* tools = screen->combine_tools[r].data();
    VRK_CellPoint* targets = screen->combine_targets[r].data();
    // Four cells a step, the pieces and targets first: the compiler stores them several at once.
    int c = 0;
    for (; c + 3 < n_cols; c += 4) {
      for (int k = 0; k < 4; ++k) tools[c + k] = 0;
      for (int k = 0; k < 4; ++k) targets[c + k] = VRK_CellPoint{-1, -1};
      for (int k = 0; k < 4; ++k) records[c + k].reset();
    }
    for (; c < n_cols; ++c) {
      tools[c] = 0;
      targets[c] = VRK_CellPoint{-1, -1};
      records[c].reset();
    }
  }
  std::fill(touched_.begin(), touched_.end(), 0);
}

void VRK_CandyScreenClear::do_remove_clear_status_all() {
  const int n_rows = rows;
  const int n_cols = cols;
  for (int r = 0; r < n_rows; ++r) {
    const auto* cells = screen->cells[r].data();
    VRK_CandyCellClear* records = screen->clear_records[r].data();
    int* tools = screen->combine_tools[r].data();
    for (int c = 0; c < n_cols; ++c) {
      VRK_CandyCell& cell = *cells[c];
      cell.clearable = true;
      cell.bomb_done = false;
      cell.bomb_armed = false;
      cell.in_combo = false;
      records[c].reset();
      tools[c] = 0;
    }
  }
}

std::vector<VRK_CellPoint> VRK_CandyScreenClear::VRK_of_get_help_points() {
  // The level's own cells. A single cell is listed twice so that it still reads as a move.
  auto own_points = [](const std::vector<VRK_CellPoint>& points) {
    return points.size() == 1 ? std::vector<VRK_CellPoint>{points[0], points[0]} : points;
  };
  if (screen->help_on && !screen->help_points.empty()) return own_points(screen->help_points);
  if (!screen->helping_magic_gaming.empty() && !screen->helping_magic_points.empty()) {
    return own_points(screen->helping_magic_points);
  }

  refresh_taps();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (!screen->cells[r][c]->can_click()) continue;
      if (taps_[r][c] == VRK_CandyCell::tap_special) return {VRK_CellPoint{r, c}, VRK_CellPoint{r, c}};
      // A cell with a neighbour of its value lies in an area of two or more; without one, no fill.
      if (has_equal_neighbour(r, c)) {
        fill_area(r, c);
        std::vector<VRK_CellPoint> out;
        out.reserve(points_.size());
        for (const PR::Point& p : points_) {
          out.push_back(VRK_CellPoint{static_cast<int>(p.row), static_cast<int>(p.col)});
        }
        return out;
      }
    }
  }
  return {};
}
