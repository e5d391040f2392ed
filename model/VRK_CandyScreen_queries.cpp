// Board queries: colour matrices, counts, where a falling piece comes from, the reshuffle order and the
// random colour of a generated piece.
#include <cstdlib>

#include "model/VRK_CandyScreen.h"

namespace {

using Cell = VRK_CandyCell;

}  // namespace

// Draws without replacement: each pick is erased from the by-value pool, so no entry is taken
// twice. Asking for more than the pool holds returns the whole pool in random order; n of 0 or an
// empty pool returns an empty list.
std::vector<VRK_CellPoint> VRK_CandyScreen::draw_from(std::vector<VRK_CellPoint> pool, std::size_t n) {
  std::vector<VRK_CellPoint> out;
  while (out.size() < n && !pool.empty()) {
    const std::size_t k = static_cast<std::size_t>(std::rand()) % pool.size();
    out.push_back(pool[k]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return out;
}

namespace {

// Dereferences each cell unchecked, so the whole rows by cols board must already hold cells. The
// initial -1 values are all overwritten.
template <typename Value>
PF::Matrix<int> matrix_of(const PF::Matrix<std::unique_ptr<VRK_CandyCell>>& cells, int rows, int cols,
                          Value value) {
  PF::Matrix<int> m = PF::create_matrix<int>(rows, cols, -1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) m[r][c] = value(*cells[r][c]);
  }
  return m;
}

}  // namespace

PF::Matrix<int> VRK_CandyScreen::of_get_color_matrix() const {
  return matrix_of(cells, rows, cols, [](const Cell& cell) { return cell.of_get_color(); });
}

PF::Matrix<int> VRK_CandyScreen::of_get_color_matrix_without_tool() const {
  return matrix_of(cells, rows, cols, [](const Cell& cell) { return cell.of_get_color_without_tool(); });
}

PF::Matrix<int> VRK_CandyScreen::of_get_color_matrix_2() const {
  return matrix_of(cells, rows, cols, [](const Cell& cell) { return cell.of_get_tap_value(); });
}

// Counts cells, not layers: a cell with jelly 2 adds one.
int VRK_CandyScreen::of_cal_jelly() const {
  return static_cast<int>(positions_where([](const Cell& c) { return c.is_playable() && c.jelly > 0; }).size());
}

// A cell struck for several reasons still counts once.
int VRK_CandyScreen::of_count_clearing() const {
  int n = 0;
  for (const auto& row : clear_records) {
    for (const VRK_CandyCellClear& record : row) n += record.reasons.empty() ? 0 : 1;
  }
  return n;
}

int VRK_CandyScreen::VRK_of_count_symbol(int value) const {
  return static_cast<int>(
      positions_where([value](const Cell& c) { return c.is_playable() && c.symbol == value; }).size());
}

// One position that is off the board or cannot move rejects the whole path. Whether the positions
// adjoin is not checked here.
bool VRK_CandyScreen::can_move_path(const std::vector<VRK_CellPoint>& path) const {
  if (path.size() < 2) return false;
  for (const VRK_CellPoint& p : path) {
    const Cell* c = cell(p);
    if (!c || !c->can_move()) return false;
  }
  return true;
}

// Picks a colour that would not complete a run of three with the pieces around the cell. With 5
// colours and two 2s to the left, the draw is from 0, 1, 3 and 4.
int VRK_CandyScreen::VRK_of_get_rand_symbol(int row, int col) const {
  const int n = colours;
  const auto sym = [this](int r, int c) {
    const Cell* cell_at = cell(r, c);
    // Off the board reads as -1, which no candidate colour equals, so edges need no other check.
    return cell_at ? cell_at->symbol : -1;
  };
  const int l = sym(row, col - 1), l2 = sym(row, col - 2), rt = sym(row, col + 1), r2 = sym(row, col + 2);
  const int u = sym(row + 1, col), u2 = sym(row + 2, col), d = sym(row - 1, col), d2 = sym(row - 2, col);
  std::vector<int> allowed;
  for (int v = 0; v < n; ++v) {
    // The cell may end a run (l == l2) or sit in its middle (l == rt); both cases count, across
    // and upwards.
    const bool struck = (v == l && (l == l2 || l == rt)) || (v == u && (u == u2 || u == d)) ||
                        (v == rt && rt == r2) || (v == d && d == d2);
    if (!struck) allowed.push_back(v);
  }
  // Used when each colour is struck, as with 2 colours, a pair of 0s to the left and a pair of 1s
  // above. It is drawn before the test, so moving it changes the sequence of random numbers.
  const int fallback = n > 0 ? std::rand() % n : 0;
  if (allowed.empty()) return fallback;
  return allowed[static_cast<std::size_t>(std::rand()) % allowed.size()];
}

void VRK_CandyScreen::VRK_of_add_no_new_moves_count() {
  for (auto& row : cells) {
    for (auto& c : row) {
      if (c->spawn && c->spawn_counted && c->is_playable()) ++c->spawn_count;
    }
  }
}

// Returns {-1, -1} when nothing can come. scan_end is written only without `diagonal` and only
// when neither a source nor a piece above was returned, so the caller must set it beforehand.
VRK_CellPoint VRK_CandyScreen::VRK_of_get_from_point(int row, int col, const PF::Matrix<int>& settled,
                                                     bool diagonal, bool /*extra*/, int* scan_end) const {
  const Cell* target = cell(row, col);
  if (!target) return VRK_CellPoint{-1, -1};
  // The cell's own sources come first: the first of them that can move (a bar does not stop it) is
  // the answer, before the column above and the diagonals are looked at.
  for (const VRK_CellPoint& s : target->sources) {
    const Cell* c = cell(s);
    if (c && c->can_move_except_bar()) return s;
  }
  // Then straight above (without `diagonal`) or, with it, beside the blocked column from its top down:
  // the first candidate that can move.
  const auto settled_at = [&settled](int r, int c) {
    return r < static_cast<int>(settled.size()) && c < static_cast<int>(settled[r].size()) ? settled[r][c] : 0;
  };

  bool blocked = false;
  int top = row;
  int stop = rows;
  for (int i = row + 1; i < rows; ++i) {
    const Cell& upper = *cells[i][col];
    // An empty spawn cell with a positive settled count blocks the column just as a static cell
    // does.
    if (upper.is_static_to_down() || (upper.spawn && upper.symbol == -1 && settled_at(i, col) > 0)) {
      blocked = true;
      top = stop = i;
      break;
    }
    // The scan ends at the first cell the target can take from, even if its piece cannot move now.
    // `blocked` then stays false, so no diagonal is tried.
    if (target->can_down_from(&upper, 1)) {
      if (!diagonal && upper.can_move()) return VRK_CellPoint{i, col};
      stop = i;
      break;
    }
    // At the top row without a blocker, a static source of that cell counts as the blocker.
    if (i == rows - 1) {
      for (const VRK_CellPoint& s : upper.sources) {
        const Cell* source = cell(s);
        if (source && source->is_static_to_down()) {
          blocked = true;
          top = rows - 1;
        }
      }
    }
  }

  if (!diagonal && scan_end) *scan_end = stop;
  if (diagonal && blocked && top > row) {
    // For row 2 and a blocker in row 5, k runs 5, 4, 3, left before right. The piece must fit the
    // cell at k - 1, which may lie above the target.
    for (int k = top; k >= row + 1; --k) {
      const Cell& below = *cells[k - 1][col];
      if (col - 1 >= 0 && cells[k][col - 1]->can_move() && below.can_down_from(cells[k][col - 1].get(), 2)) {
        return VRK_CellPoint{k, col - 1};
      }
      if (col + 1 < cols && cells[k][col + 1]->can_move() && below.can_down_from(cells[k][col + 1].get(), 3)) {
        return VRK_CellPoint{k, col + 1};
      }
    }
  }

  return VRK_CellPoint{-1, -1};
}

std::vector<VRK_CellPoint> VRK_CandyScreen::VRK_of_get_adjust_arrays_random() const {
  std::vector<VRK_CellPoint> pool = positions_where([](const Cell& c) {
    return c.can_move() && Cell::is_piece_symbol(c.symbol) && c.tool >= Cell::tool_none &&
           c.tool <= Cell::tool_add_moves;
  });
  // Read before the call, because moving the pool into the argument could otherwise empty it
  // before its size is taken.
  const std::size_t n = pool.size();
  return draw_from(std::move(pool), n);
}

// True for the highest cell of a column that is not a hole; holes above it are ignored, and a hole
// itself is never the top.
bool VRK_CandyScreen::is_top_cell(int row, int col) const {
  const Cell* c = cell(row, col);
  if (!c || c->map == 0) return false;
  for (int r = row + 1; r < rows; ++r) {
    if (cells[r][col]->map != 0) return false;
  }
  return true;
}
