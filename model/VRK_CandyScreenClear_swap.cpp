// The rules of the swap mode: the action of exchanging two neighbours, the wall test between them and
// the search for lines of equal colours with the special pieces they make.
#include <cstdlib>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"

namespace {

// True for exactly one step along one axis; a diagonal pair or a cell with itself fails.
bool neighbours(int row, int col, int row2, int col2) {
  return (col == col2 && std::abs(row - row2) == 1) || (row == row2 && std::abs(col - col2) == 1);
}

// The tool an exchanged piece brings into the pairing: an armed piece and a used bomb bring none.
int swap_tool(const VRK_CandyCell& cell) {
  const int tool = cell.of_get_tool();
  // A bomb leaves bomb_fresh when, for example, do_clear_bomb_bomb marks it bomb_second_due.
  if (cell.bomb_armed || (tool == VRK_CandyCell::tool_bomb && cell.tool_state != VRK_CandyCell::bomb_fresh))
    return 0;
  return tool;
}

// Cells equal to v from (row, col) stepping by (dr, dc), nearest first, appended to `out`.
void collect_run(const PF::Matrix<int>& values, int rows, int cols, int row, int col, int dr, int dc, int v,
                 std::vector<VRK_CellPoint>& out) {
  // The walk begins one step away, so the start cell is not collected. `out` is not emptied, which
  // lets two calls with opposite steps build one run.
  for (int r = row + dr, c = col + dc; r >= 0 && r < rows && c >= 0 && c < cols && values[r][c] == v;
       r += dr, c += dc) {
    out.push_back(VRK_CellPoint{r, c});
  }
}

}  // namespace

int VRK_CandyScreenClear::of_get_action(int row, int col, int row2, int col2) {
  PF::Matrix<int> values = screen->of_get_color_matrix();
  return of_get_action(row, col, row2, col2, values, false);
}

// Pairs of special pieces are judged first, then a colour bomb or wheel beside a colour, and a
// line of equal colours last. An exchange that fits several of these therefore gets the strongest
// action. `values` is altered during the test but restored before the return.
int VRK_CandyScreenClear::of_get_action(int row, int col, int row2, int col2, PF::Matrix<int>& values,
                                        bool check) {
  if (!on_board(row, col) || !on_board(row2, col2) || !neighbours(row, col, row2, col2)) return clear_none;
  const VRK_CandyCell& a_cell = *screen->cells[row][col];
  const VRK_CandyCell& b_cell = *screen->cells[row2][col2];
  // Without `check`, pieces that cannot move and walls between the cells are ignored.
  if (check && (!a_cell.can_move() || !b_cell.can_move() || of_exists_bar(row, col, row2, col2))) {
    return clear_none;
  }
  const int a = swap_tool(a_cell);
  const int b = swap_tool(b_cell);
  const int combo = pair_action(a, b);
  // Lower results of pair_action are not returned as they are; the tests below decide instead.
  if (combo >= 2) return combo;
  if ((a == VRK_CandyCell::tool_same && b_cell.of_get_color() >= 0) ||
      (b == VRK_CandyCell::tool_same && a_cell.of_get_color() >= 0)) {
    return clear_same;
  }
  if ((a == VRK_CandyCell::tool_wheel && b_cell.of_get_color() >= 0) ||
      (b == VRK_CandyCell::tool_wheel && a_cell.of_get_color() >= 0)) {
    return clear_wheel;
  }
  // The exchange is tried in the matrix alone. Both places are tested, since either moved piece
  // may complete a line: in 1 1 2 1, exchanging the last two gives 1 1 1 2 and a match at the
  // third place.
  std::swap(values[row][col], values[row2][col2]);
  const bool line = of_match(values, row, col) || of_match(values, row2, col2);
  std::swap(values[row][col], values[row2][col2]);
  return line ? clear_normal : clear_none;
}

bool VRK_CandyScreenClear::of_exists_bar(int row, int col, int row2, int col2) const {
  // A pair that is off the board or not adjacent counts as walled off. Below, only the first
  // cell's flags are read, which works because load_s_bar sets each wall on both cells.
  if (!on_board(row, col) || !on_board(row2, col2) || !neighbours(row, col, row2, col2)) return true;
  const VRK_CandyCell& cell = *screen->cells[row][col];
  if (row2 < row) return cell.bar_down;
  if (row2 > row) return cell.bar_up;
  if (col2 > col) return cell.bar_right;
  return cell.bar_left;
}

bool VRK_CandyScreenClear::of_match(const PF::Matrix<int>& values, int row, int col) const {
  if (!on_board(row, col) || values[row][col] < 0) return false;
  const int v = values[row][col];
  std::vector<VRK_CellPoint> run;
  collect_run(values, rows, cols, row, col, 0, -1, v, run);
  collect_run(values, rows, cols, row, col, 0, 1, v, run);
  // The run leaves out the tested cell, so two equal neighbours make a line of three.
  if (run.size() >= 2) return true;
  // Without emptying the list, one equal cell beside and one above would pass as a line.
  run.clear();
  collect_run(values, rows, cols, row, col, -1, 0, v, run);
  collect_run(values, rows, cols, row, col, 1, 0, v, run);
  return run.size() >= 2;
}

// Looks at the square whose lower left corner is (row, col) and returns its corners clockwise from
// there. One corner off the board or of another value gives an empty list.
std::vector<VRK_CellPoint> VRK_CandyScreenClear::of_match_box4_left_down(const PF::Matrix<int>& values, int row,
                                                                         int col, int v) const {
  const std::vector<VRK_CellPoint> box = {{row, col}, {row + 1, col}, {row + 1, col + 1}, {row, col + 1}};
  for (const VRK_CellPoint& p : box) {
    if (!on_board(p) || values[p.row][p.col] != v) return {};
  }
  return box;
}

void VRK_CandyScreenClear::of_set_combine_position(VRK_CellPoint& best, const VRK_CellPoint& candidate) const {
  if (!on_board(candidate)) return;
  const int tool = cell_at(candidate).of_get_tool();
  // Cells that already hold a special piece are passed over, so a new one does not replace it.
  if (tool >= VRK_CandyCell::tool_line_row && tool != VRK_CandyCell::tool_unused) return;
  // Searched from the back, the entry met first decides between `best` and `candidate`. If neither
  // is in the history, the candidate wins, so a run without history ends with its last usable
  // cell.
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    if (*it == best) return;
    if (*it == candidate) {
      best = candidate;
      return;
    }
  }
  best = candidate;
}

void VRK_CandyScreenClear::of_match_combine_set_source_pos(const std::vector<VRK_CellPoint>& list,
                                                           const VRK_CellPoint& point) {
  for (const VRK_CellPoint& p : list) {
    if (on_board(p)) fly(p, point);
  }
}

bool VRK_CandyScreenClear::of_match_combine_same_line(PF::Matrix<int>& values, int row, int col, int kind) {
  if (!on_board(row, col) || values[row][col] < 0) return false;
  const int v = values[row][col];
  // The run counts its start cell, so kind 1 needs four in a line and any other kind five.
  const std::size_t need = kind == 1 ? 4 : 5;
  // The run across (tool for kind 1: a column line), then the run up and down (a row line).
  const int steps[2][2] = {{0, 1}, {1, 0}};
  const int tools[2] = {kind == 1 ? VRK_CandyCell::tool_line_col : VRK_CandyCell::tool_same,
                        kind == 1 ? VRK_CandyCell::tool_line_row : VRK_CandyCell::tool_same};
  for (int i = 0; i < 2; ++i) {
    std::vector<VRK_CellPoint> run = {{row, col}};
    collect_run(values, rows, cols, row, col, -steps[i][0], -steps[i][1], v, run);
    collect_run(values, rows, cols, row, col, steps[i][0], steps[i][1], v, run);
    if (run.size() < need) continue;
    VRK_CellPoint best{-1, -1};
    for (const VRK_CellPoint& p : run) {
      // A negative value keeps the cell out of later searches, so one candy does not serve two
      // pieces.
      values[p.row][p.col] = -1;
      of_set_combine_position(best, p);
    }
    // When no cell of the run can take the piece, `best` is still (-1,-1). No tool is set then,
    // yet the run stays used up and the result is true.
    if (on_board(best)) {
      set_tool(best, tools[i]);
      of_match_combine_set_source_pos(run, best);
    }
    return true;
  }
  return false;
}

bool VRK_CandyScreenClear::of_match_combine_bomb(PF::Matrix<int>& values, int row, int col) {
  if (!on_board(row, col) || values[row][col] < 0) return false;
  const int v = values[row][col];
  std::vector<VRK_CellPoint> across = {{row, col}};
  collect_run(values, rows, cols, row, col, 0, -1, v, across);
  collect_run(values, rows, cols, row, col, 0, 1, v, across);
  if (across.size() < 3) return false;
  // Each cell of the line across is tried as the crossing. With (2,1) to (2,3) across and (2,3) to
  // (4,3) upwards, the bomb lands on (2,3). The first crossing found ends the search.
  for (const VRK_CellPoint& h : across) {
    std::vector<VRK_CellPoint> down_up = {h};
    collect_run(values, rows, cols, h.row, h.col, -1, 0, v, down_up);
    collect_run(values, rows, cols, h.row, h.col, 1, 0, v, down_up);
    if (down_up.size() < 3) continue;
    for (const auto* list : {&across, &down_up}) {
      for (const VRK_CellPoint& p : *list) values[p.row][p.col] = -1;
    }
    set_tool(h, VRK_CandyCell::tool_bomb);
    of_match_combine_set_source_pos(across, h);
    of_match_combine_set_source_pos(down_up, h);
    return true;
  }
  return false;
}
