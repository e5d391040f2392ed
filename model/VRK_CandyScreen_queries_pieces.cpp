// Board queries: targets of special pieces, wind, cakes, chocolate, bugs, timers, the pieces of a won
// level, the booster bar's targets, the tutorial gate and full lines.
#include <algorithm>
#include <cstdlib>

#include "model/VRK_CandyScreen.h"

namespace {

using Cell = VRK_CandyCell;

bool is_climbing_bug(const Cell& c) { return c.is_bug() && c.move_level == 1; }
bool is_cake_quarter(const Cell& c) {
  return c.symbol == Cell::symbol_stone && Cell::is_cake_stone_type(c.stone_type);
}
// A range test, so it depends on the fish types being numbered consecutively between these two.
bool is_fish_record(const ToolNeeding& t) { return t.type >= doing_fish && t.type <= doing_fish_same; }
bool contains(const std::vector<VRK_CellPoint>& list, const VRK_CellPoint& p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

}  // namespace

// Returns at most one position, the front of a list that puts jelly cells first. With 1 to 3 jelly
// cells that is the first one in row order; with 4 or more it comes from a random draw.
std::vector<VRK_CellPoint> VRK_CandyScreen::of_get_fish_positions(const VRK_CellPoint& a,
                                                                  const VRK_CellPoint& b) const {
  std::vector<VRK_CellPoint> jelly;
  std::vector<VRK_CellPoint> other;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const VRK_CellPoint p{r, c};
      const Cell& cell_at = *cells[r][c];
      // Passes over a, b and cells that a waiting fish record already aims at, so two fish do not
      // share a target.
      if (p == a || p == b || VRK_is_at_fish_aims(r, c) || !cell_at.is_playable() || cell_at.symbol < 0 ||
          cell_at.is_goods() || cell_at.wind != 0 || !cell_at.clearable) {
        continue;
      }
      (cell_at.jelly >= 1 ? jelly : other).push_back(p);
    }
  }
  std::vector<VRK_CellPoint> list;
  if (jelly.size() + other.size() <= 3) {
    list = jelly;
    list.insert(list.end(), other.begin(), other.end());
  } else if (jelly.size() >= 4) {
    for (int i : PF::of_get_rand_postions(static_cast<int>(jelly.size()), 3)) list.push_back(jelly[i]);
  } else {
    list = jelly;
    // Fills the list up to three: 2 jelly cells and 10 others ask for one other. Without jelly all
    // three come from the others, so the front is then random.
    for (int i : PF::of_get_rand_postions(static_cast<int>(other.size()), 3 - static_cast<int>(jelly.size()))) {
      list.push_back(other[i]);
    }
  }
  if (list.empty()) return {};
  return {list.front()};
}

// A colour is kept once per neighbour that has it, so with neighbours 3, 3 and 1 the 3 is twice as
// likely. With no coloured neighbour any colour may come, or 0 when the board has none.
int VRK_CandyScreen::VRK_of_get_same_color_random(int row, int col) const {
  std::vector<int> found;
  for (const VRK_CellPoint& p : VRK_CellPoint::get_around(row, col)) {
    const Cell* c = cell(p);
    if (c && c->of_get_color() != -1) found.push_back(c->of_get_color());
  }
  if (!found.empty()) return found[static_cast<std::size_t>(std::rand()) % found.size()];
  return colours > 0 ? std::rand() % colours : 0;
}

std::vector<VRK_CellPoint> VRK_CandyScreen::of_get_same_aims(int colour, const VRK_CellPoint& a,
                                                             const VRK_CellPoint& b) const {
  std::vector<VRK_CellPoint> out;
  for (const VRK_CellPoint& p : positions_where([colour](const Cell& c) { return c.is_playable() && c.symbol == colour; })) {
    if (!(p == a) && !(p == b)) out.push_back(p);
  }
  return out;
}

bool VRK_CandyScreen::VRK_is_at_fish_aims(int row, int col) const {
  const VRK_CellPoint p{row, col};
  return std::any_of(needing.begin(), needing.end(),
                     [&p](const ToolNeeding& t) { return is_fish_record(t) && contains(t.fish_targets, p); });
}

bool VRK_CandyScreen::VRK_is_have_tool_need_doing(const std::vector<ToolNeeding>& list, int type, int stage) const {
  return std::any_of(list.begin(), list.end(),
                     [type, stage](const ToolNeeding& t) { return t.type == type && t.stage == stage; });
}

// Changes the board's state: each counter above 4 is removed and gives one {-1, -1} entry ahead of
// the real wind cells. Counters 5, 2, 7 give two such entries and leave 2, so a second call does
// not repeat them. Callers must expect positions that are off the board.
std::vector<VRK_CellPoint> VRK_CandyScreen::of_get_wind_from_positions() {
  std::vector<VRK_CellPoint> out;
  // Runs backwards so that an erase does not shift the entries still to be visited.
  for (std::size_t i = wind_counters.size(); i-- > 0;) {
    if (wind_counters[i] <= 4) continue;
    wind_counters.erase(wind_counters.begin() + static_cast<std::ptrdiff_t>(i));
    out.push_back(VRK_CellPoint{-1, -1});
  }
  const std::vector<VRK_CellPoint> winds = positions_where([](const Cell& c) { return c.is_playable() && c.wind == 2; });
  out.insert(out.end(), winds.begin(), winds.end());
  return out;
}

std::vector<VRK_CellPoint> VRK_CandyScreen::of_get_wind_to_positions(int n) const {
  std::vector<VRK_CellPoint> pool =
      positions_where([](const Cell& c) { return c.is_playable() && c.wind == 0 && !is_cake_quarter(c); });
  // A negative count must become 0 first; cast directly it would turn into a huge size and draw
  // the whole pool.
  return draw_from(std::move(pool), n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Flags the four quarters of the first cake, searched from row 0 up, whose quarters each have
// stone_hits of 1. At most one cake is flagged per call, and false means none was ready.
bool VRK_CandyScreen::VRK_of_reset_pie_bomb_state() {
  // Both loops stop one short of the edge, since the other quarters are read at r + 1 and c + 1.
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < cols; ++c) {
      Cell& lb = *cells[r][c];
      if (lb.symbol != Cell::symbol_stone || lb.stone_type != Cell::stone_cake_lb || lb.stone_hits != 1) continue;
      Cell& lt = *cells[r + 1][c];
      Cell& rt = *cells[r + 1][c + 1];
      Cell& rb = *cells[r][c + 1];
      if (lt.stone_hits != 1 || rt.stone_hits != 1 || rb.stone_hits != 1) continue;
      lb.stone_flag = lt.stone_flag = rt.stone_flag = rb.stone_flag = true;
      return true;
    }
  }
  return false;
}

// Picks a neighbour for chocolate to spread to, or {-1, -1} when there is none. `flag` lets the
// source cells of the map grow as well as playable chocolate.
VRK_CellPoint VRK_CandyScreen::VRK_of_get_chocolate_position(bool flag) const {
  std::vector<VRK_CellPoint> kept;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const Cell& src = *cells[r][c];
      const bool grows = (src.symbol == Cell::symbol_chocolate && src.chocolate_level >= 1 && src.is_playable()) ||
                         (flag && src.map == Cell::map_chocolate_source);
      if (!grows) continue;
      for (const VRK_CellPoint& p : VRK_CellPoint::get_around(r, c)) {
        const Cell* n = cell(p);
        // A piece beside two growing cells is added twice and so is twice as likely to be picked.
        if (n && n->can_move() && Cell::is_piece_symbol(n->symbol)) kept.push_back(p);
      }
    }
  }
  std::vector<VRK_CellPoint> plain;
  std::copy_if(kept.begin(), kept.end(), std::back_inserter(plain),
               [this](const VRK_CellPoint& p) { return cell(p)->tool == Cell::tool_none; });
  // Pieces carrying a tool are taken only when no plain piece is in reach.
  const std::vector<VRK_CellPoint>& from = plain.empty() ? kept : plain;
  if (from.empty()) return VRK_CellPoint{-1, -1};
  return from[static_cast<std::size_t>(std::rand()) % from.size()];
}

// Lists the climbing bugs that have nowhere to go, higher rows first. Rows above top_row are not
// searched, and the clamp to rows - 1 keeps the index on the board.
std::vector<VRK_CellPoint> VRK_CandyScreen::VRK_of_get_bug_up_failing() const {
  // Whether every position above `row` in `col` is a hole.
  const auto holes_above = [this](int row, int col) {
    for (int r = row + 1; r < rows; ++r) {
      if (cells[r][col]->map != 0) return false;
    }
    return true;
  };
  std::vector<VRK_CellPoint> out;
  for (int r = std::min(top_row, rows - 1); r >= 0; --r) {
    for (int c = 0; c < cols; ++c) {
      if (!is_climbing_bug(*cells[r][c])) continue;
      // In the top row the helper's loop does not run, so a bug there always counts as stuck.
      bool stuck = holes_above(r, c);
      if (!stuck && r + 1 < rows) {
        const Cell& above = *cells[r + 1][c];
        // The other stuck case: the cell directly above is the last one of the column and its
        // piece cannot move.
        stuck = above.map != 0 && holes_above(r + 1, c) && !above.can_move();
      }
      if (stuck) out.push_back(VRK_CellPoint{r, c});
    }
  }
  return out;
}

// The bug climbs one row, or two when the next cell cannot move: from row 3 with row 4 blocked it
// goes to row 5. It looks no further than that.
VRK_CellPoint VRK_CandyScreen::VRK_of_get_bug_up_to(int row, int col) const {
  const Cell* bug = cell(row, col);
  // The row test also makes the direct read of row + 1 valid; row + 2 may be off the board and
  // goes through the checked lookup.
  if (!bug || !bug->is_playable() || !is_climbing_bug(*bug) || row >= rows - 1) return VRK_CellPoint{-1, -1};
  if (cells[row + 1][col]->can_move()) return VRK_CellPoint{row + 1, col};
  const Cell* two_up = cell(row + 2, col);
  if (two_up && two_up->can_move()) return VRK_CellPoint{row + 2, col};
  return VRK_CellPoint{-1, -1};
}

// A timer is due at 0 or below, so one that was passed over at 0 is still found later.
std::vector<VRK_CellPoint> VRK_CandyScreen::VRK_of_get_bomb_timer_zero_position() const {
  return positions_where([](const Cell& c) {
    return c.is_playable() && c.of_get_color() != -1 && c.tool == Cell::tool_timer && c.timer_moves <= 0;
  });
}

// Special pieces under a lock, oil or wind are left out.
std::vector<VRK_CellPoint> VRK_CandyScreen::VRK_of_get_finish_succ_tool_active() const {
  return positions_where([](const Cell& c) {
    return c.is_playable() && Cell::is_piece_symbol(c.symbol) && Cell::is_special_tool(c.tool) &&
           c.lock == 0 && c.oil == 0 && c.wind == 0;
  });
}

std::vector<VRK_CellPoint> VRK_CandyScreen::VRK_of_get_finish_succ_tool_create(int n) const {
  // Returning early keeps a negative n from being cast to a huge size.
  if (n < 1) return {};
  return draw_from(positions_where([](const Cell& c) { return c.can_create_tool(); }), static_cast<std::size_t>(n));
}

std::vector<VRK_CellPoint> VRK_CandyScreen::VRK_VRK_of_get_positions_bug() const {
  return positions_where([](const Cell& c) { return c.is_playable() && c.is_bug() && c.move_level >= 1; });
}

// Takes timers with moves left: a timer at 1 is listed here, while one at 0 belongs to the
// zero-position query.
std::vector<VRK_CellPoint> VRK_CandyScreen::VRK_VRK_of_get_positions_bombtimer() const {
  return positions_where([](const Cell& c) { return c.is_playable() && c.of_get_color() != -1 && c.timer_moves >= 1; });
}

std::vector<VRK_CellPoint> VRK_CandyScreen::VRK_VRK_of_get_positions_red() const {
  return positions_where([](const Cell& c) { return c.is_playable() && c.symbol == 0; });
}

// With help on, a tap needs both the mask and the point list to allow it. Otherwise all board
// cells are open unless helping_magic_gaming is set, which limits taps to its own points.
bool VRK_CandyScreen::VRK_of_check_help_region_can_clicked(int row, int col) const {
  // Must come first, as help_mask is indexed directly below.
  if (!is_on_board(row, col)) return false;
  const VRK_CellPoint p{row, col};
  if (help_on) return help_mask[row][col] == 1 && contains(help_points, p);
  if (helping_magic_gaming.empty()) return true;
  return contains(helping_magic_points, p);
}

namespace {

bool is_full_line(const VRK_CandyCellClear& record) { return record.has_reason(reason_full_line); }

}  // namespace

// A row off the board counts as full. On the board a single record without the reason makes it
// false, so 8 of 9 cells is not a full row.
bool VRK_CandyScreen::is_have_full_row(int row) const {
  if (row < 0 || row >= rows || cols == 0) return true;
  return std::all_of(clear_records[row].begin(), clear_records[row].end(), is_full_line);
}

// The bounds test protects row[col], which needs a record for each column in every row.
bool VRK_CandyScreen::is_have_full_col(int col) const {
  if (col < 0 || col >= cols || rows == 0) return true;
  return std::all_of(clear_records.begin(), clear_records.end(),
                     [col](const std::vector<VRK_CandyCellClear>& row) { return is_full_line(row[col]); });
}
