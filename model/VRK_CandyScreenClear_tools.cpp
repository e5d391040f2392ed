// Firing pending activations (lines, bomb squares, colour-bomb targets, fish targets, bomb-and-line
// rows and columns), the hits on obstacles next to cleared candies, the booster hit and the wind release.
#include <cstdlib>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"

namespace {

// What a cleared candy does to one neighbour (0: nothing), by kind of hit. `record` is the neighbour's
// own clear record.
int stone_hit(const VRK_CandyCell& cell, const VRK_CandyCellClear&) {
  // A stone with no hits left is not hit again; block stones get a reason of their own so they can
  // be told from plain ones.
  if (cell.symbol != VRK_CandyCell::symbol_stone || cell.stone_hits < 1) return 0;
  return VRK_CandyCell::is_block_stone_type(cell.stone_type) ? int{reason_block_hit} : int{reason_plain};
}

// A move stone that is_bug() reports is spared here, while any_move_stone_hit, used around cakes,
// hits it too.
int move_stone_hit(const VRK_CandyCell& cell, const VRK_CandyCellClear&) {
  const bool hit = cell.symbol == VRK_CandyCell::symbol_move_stone && cell.move_level >= 1 && !cell.is_bug();
  return hit ? int{reason_plain} : 0;
}

int any_move_stone_hit(const VRK_CandyCell& cell, const VRK_CandyCellClear&) {
  return cell.symbol == VRK_CandyCell::symbol_move_stone && cell.move_level >= 1 ? int{reason_plain} : 0;
}

int chocolate_hit(const VRK_CandyCell& cell, const VRK_CandyCellClear&) {
  return cell.symbol == VRK_CandyCell::symbol_chocolate && cell.chocolate_level >= 1 ? int{reason_plain} : 0;
}

// Oil is hit at most once a round: only while its record is still empty.
int oil_hit(const VRK_CandyCell& cell, const VRK_CandyCellClear& record) {
  return cell.oil >= 1 && record.reasons.empty() ? int{reason_plain} : 0;
}

}  // namespace

// The switch fires the types that need just a point. The three calls after it each test the type
// and return false when it is not theirs, so all of them can run for any record. The neighbour
// pass comes last because it works from the reasons these steps have added.
bool VRK_CandyScreenClear::VRK_do_need_tool_clearing(const ToolNeeding& record) {
  switch (record.type) {
    // Leaving here also skips the neighbour pass.
    case doing_none: return false;
    case doing_line_row: do_tool_line_row(record.point, !record.skip_own_cell); break;
    case doing_line_col: do_tool_line_col(record.point, !record.skip_own_cell); break;
    case doing_bomb: do_tool_bomb(record.point, false); break;
    case doing_bomb_big: do_tool_bomb(record.point, true); break;
    default: break;
  }
  do_tool_same(record);
  do_tool_fish(record);
  do_tool_bomb_line(record);
  VRK_do_exp_around();
  return true;
}

// Walks from the cell beside `point` to the edge. Goods are passed over without stopping the line,
// while a move stone takes the hit and ends it: starting at column 2 with a move stone at column
// 5, columns 3, 4 and 5 are hit.
void VRK_CandyScreenClear::line_side(const VRK_CellPoint& point, int dr, int dc) {
  for (VRK_CellPoint p{point.row + dr, point.col + dc}; on_board(p); p.row += dr, p.col += dc) {
    const VRK_CandyCell& cell = cell_at(p);
    if (cell.is_goods()) continue;
    add_reason(p, reason_line);
    if (cell.symbol == VRK_CandyCell::symbol_move_stone) break;
  }
}

// `own` is false when the centre already has a reason or is to be left alone. A point off the
// board records nothing, which do_tool_bomb_line relies on at the edges.
bool VRK_CandyScreenClear::do_tool_line_row(const VRK_CellPoint& point, bool own) {
  if (!on_board(point)) return false;
  line_side(point, 0, -1);
  line_side(point, 0, 1);
  if (own) add_reason(point, reason_line);
  return true;
}

bool VRK_CandyScreenClear::do_tool_line_col(const VRK_CellPoint& point, bool own) {
  if (!on_board(point)) return false;
  line_side(point, -1, 0);
  line_side(point, 1, 0);
  if (own) add_reason(point, reason_line);
  return true;
}

bool VRK_CandyScreenClear::do_tool_bomb(const VRK_CellPoint& point, bool big) {
  // The square is 3x3, or 5x5 when big, without its centre: at most 8 or 24 cells. Those off the
  // board and those holding goods are left out.
  const int reach = big ? 2 : 1;
  for (int r = point.row - reach; r <= point.row + reach; ++r) {
    for (int c = point.col - reach; c <= point.col + reach; ++c) {
      if (!on_board(r, c) || (r == point.row && c == point.col)) continue;
      if (!screen->cells[r][c]->is_goods()) add_reason(r, c, reason_bomb);
    }
  }
  return true;
}

bool VRK_CandyScreenClear::do_tool_same(const ToolNeeding& record) {
  if (record.type != doing_same && record.type != doing_same_line && record.type != doing_same_bomb) {
    return false;
  }
  // Under the bomb settings that do not arm, the targets of doing_same_bomb are cleared directly,
  // like those of doing_same.
  const bool arms_bombs =
      record.type == doing_same_bomb && VRK_CandyScreen::is_same_bomb_arming(screen->same_bomb_type);
  for (const VRK_CellPoint& p : record.same_targets) {
    if (!on_board(p)) continue;
    VRK_CandyCell& cell = cell_at(p);
    if (record.type == doing_same || (record.type == doing_same_bomb && !arms_bombs)) {
      add_reason(p, reason_same);
      continue;
    }
    // A target that no longer holds a colour piece (the combination's own partner, cleared in the
    // same round) is not turned into an armed piece on an empty cell.
    if (!VRK_CandyCell::is_colour_symbol(cell.symbol)) continue;
    if (record.type == doing_same_line) {
      // Gives 1 or 2, drawn anew for each target.
      cell.tool = std::rand() % 2 + 1;
    } else {
      cell.tool = VRK_CandyCell::tool_bomb;
      cell.tool_state = screen->same_bomb_type == VRK_CandyScreen::same_bomb_arms_fired
                            ? VRK_CandyCell::bomb_first_blast
                            : VRK_CandyCell::bomb_fresh;
    }
    // An armed target gets no reason in this call; it stays on the board carrying its new tool.
    cell.bomb_armed = true;
  }
  return true;
}

bool VRK_CandyScreenClear::do_tool_fish(const ToolNeeding& record) {
  // This range test depends on the enum keeping all fish types together between doing_fish and
  // doing_fish_same.
  if (record.type < doing_fish || record.type > doing_fish_same) return false;
  for (const VRK_CellPoint& p : record.fish_targets) {
    if (!on_board(p)) continue;
    add_reason(p, reason_fish);
    // A plain fish just clears its targets. In a combination, a target that can_create_tool()
    // refuses is still cleared but gets no new piece.
    if (record.type == doing_fish || !cell_at(p).can_create_tool()) continue;
    // This default stands for doing_fish_same.
    int tool = VRK_CandyCell::tool_fish;
    if (record.type == doing_fish_line) tool = std::rand() % 2 + 1;
    if (record.type == doing_fish_bomb) tool = VRK_CandyCell::tool_bomb;
    set_tool(p, tool);
    screen->fish_created.push_back(p);
  }
  return true;
}

// Fires three parallel lines. For point (4,3) and the column type these are columns 2, 3 and 4.
// The centres are left out because do_clear_bomb_line has already hit the 3x3 block around the
// point, and a side line beyond the edge does nothing.
bool VRK_CandyScreenClear::do_tool_bomb_line(const ToolNeeding& record) {
  const VRK_CellPoint& p = record.point;
  if (record.type == doing_bomb_line_col) {
    do_tool_line_col(p, false);
    do_tool_line_col(VRK_CellPoint{p.row, p.col - 1}, false);
    do_tool_line_col(VRK_CellPoint{p.row, p.col + 1}, false);
    return true;
  }
  if (record.type == doing_bomb_line_row) {
    do_tool_line_row(p, false);
    do_tool_line_row(VRK_CellPoint{p.row - 1, p.col}, false);
    do_tool_line_row(VRK_CellPoint{p.row + 1, p.col}, false);
    return true;
  }
  return false;
}


// Neighbours that are off the board or not playable are left out, so the arrays are filled from
// index 0 up to `count`, and entries past it must not be read.
VRK_CandyScreenClear::Around VRK_CandyScreenClear::around_of(int row, int col) const {
  // Right, left, up, down, the order of VRK_CellPoint::get_around, without building its list.
  const VRK_CellPoint around[4] = {{row, col + 1}, {row, col - 1}, {row + 1, col}, {row - 1, col}};
  Around out;
  for (const VRK_CellPoint& p : around) {
    if (!on_board(p)) continue;
    VRK_CandyCell& cell = cell_at(p);
    if (!cell.is_playable()) continue;
    out.cells[out.count] = &cell;
    out.records[out.count] = &screen->clear_records[p.row][p.col];
    out.points[out.count] = p;
    ++out.count;
  }
  return out;
}

void VRK_CandyScreenClear::hit_around(const Around& around, HitCode hit_code) {
  for (int i = 0; i < around.count; ++i) {
    const int code = hit_code(*around.cells[i], *around.records[i]);
    if (code != 0) add_reason(around.points[i], code);
  }
}

void VRK_CandyScreenClear::exp_around_cell(int r, int c) {
  const VRK_CandyCellClear& record = screen->clear_records[r][c];
  // Only a cell with a reason can pass a hit on; the test below further limits this to playable
  // pieces without wind.
  if (record.reasons.empty()) return;
  const VRK_CandyCell& cell = *screen->cells[r][c];
  if (!cell.is_playable() || !VRK_CandyCell::is_piece_symbol(cell.symbol) || cell.wind != 0) return;
  const int s = cell.of_get_clear_symbol_reason(record);
  const int l = cell.of_get_clear_lock_reason(record);
  // What reaches the neighbours depends on how the candy was cleared. A plain or same-colour clear
  // touches stones, chocolate and oil, whereas a line or bomb clear touches just chocolate and
  // oil. A lock opened by a plain or bomb reason counts for the softer group as well.
  const bool stones = s == reason_plain || s == reason_same;
  const bool soft = l == reason_plain || l == reason_bomb || s == reason_plain || s == reason_line ||
                    s == reason_bomb || s == reason_same;
  if (!stones && !soft) return;
  const Around around = around_of(r, c);
  if (stones) {
    hit_around(around, stone_hit);
    hit_around(around, move_stone_hit);
  }
  if (soft) {
    hit_around(around, chocolate_hit);
    // Oil comes last: oil_hit wants an empty record, so an oiled neighbour already hit by the
    // calls above is not hit again.
    hit_around(around, oil_hit);
  }
}

bool VRK_CandyScreenClear::VRK_do_exp_around() {
  const int n_rows = rows;
  const int n_cols = cols;
  for (int r = 0; r < n_rows; ++r) {
    // A neighbour hit appends to a record of the walk ahead, which the walk then examines in turn.
    const VRK_CandyCellClear* records = screen->clear_records[r].data();
    for (int c = 0; c < n_cols; ++c) {
      if (!records[c].reasons.empty()) exp_around_cell(r, c);
    }
  }
  return true;
}

void VRK_CandyScreenClear::exp_around_touched() {
  // The register's walk visits cells registered further on as well, as the board walk examines them.
  for_each_touched([this](int r, int c) { exp_around_cell(r, c); });
}

// A cell can be registered while its record holds no reason; such cells are not counted.
int VRK_CandyScreenClear::count_touched() const {
  int n = 0;
  for_each_touched([&](int r, int c) { n += screen->clear_records[r][c].reasons.empty() ? 0 : 1; });
  return n;
}

// This and the functions below deliver one kind of hit around a position, without asking how, or
// whether, that cell was cleared.
bool VRK_CandyScreenClear::VRK_do_exp_around_stone(int row, int col, const VRK_CandyCellClear&) {
  hit_around(around_of(row, col), stone_hit);
  return true;
}

bool VRK_CandyScreenClear::VRK_do_exp_around_move_stone(int row, int col) {
  hit_around(around_of(row, col), move_stone_hit);
  return true;
}

bool VRK_CandyScreenClear::VRK_do_exp_around_cake(int row, int col) {
  hit_around(around_of(row, col), any_move_stone_hit);
  return true;
}

bool VRK_CandyScreenClear::VRK_do_exp_around_chocolate(int row, int col) {
  hit_around(around_of(row, col), chocolate_hit);
  return true;
}

bool VRK_CandyScreenClear::VRK_do_exp_around_oil(int row, int col) {
  hit_around(around_of(row, col), oil_hit);
  return true;
}

void VRK_CandyScreenClear::do_clear_cell_by_magic(int row, int col, bool block) {
  if (!on_board(row, col)) return;
  const VRK_CandyCell& cell = *screen->cells[row][col];
  if (!cell.is_playable() || cell.wind >= 1 || cell.is_goods()) return;
  // The block hit applies when the caller asks for it and the stone is of types 20 to 23;
  // everything else gets a plain reason.
  add_reason(row, col, block && cell.is_stone_20_23() ? reason_block_hit : reason_plain);
}

void VRK_CandyScreenClear::do_clear_wind() {
  for (const auto& cells : screen->cells) {
    for (const auto& cell : cells) {
      // Only wind 1 is released; a cell with wind 2 keeps it.
      if (cell->wind == 1) cell->wind = 0;
    }
  }
}
