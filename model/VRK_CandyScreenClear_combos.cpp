// Combinations of two touching special pieces: what each records at once, and the pending activation
// it leaves for the next clearing rounds.
#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"

namespace {

// The side on which `other` lies, seen from `wheel`: up, down, left, else right.
int side_of(const VRK_CellPoint& wheel, const VRK_CellPoint& other) {
  // Rows count upwards, so a larger row lies above. Columns decide only when the rows are equal:
  // wheel (4,2) with other (4,1) gives left. Two equal points would end as right.
  if (other.row > wheel.row) return VRK_CandyCell::wheel_dir_up;
  if (other.row < wheel.row) return VRK_CandyCell::wheel_dir_down;
  if (other.col < wheel.col) return VRK_CandyCell::wheel_dir_left;
  return VRK_CandyCell::wheel_dir_right;
}

// An action without a case of its own, such as the clear_wheel that of_get_action gives for a
// wheel beside a colour piece, ends as wheel_plain.
int wheel_mode_for(int action) {
  switch (action) {
    case clear_wheel_fish: return VRK_CandyCell::wheel_fish;
    case clear_wheel_same: return VRK_CandyCell::wheel_same;
    case clear_wheel_bomb: return VRK_CandyCell::wheel_bomb;
    case clear_wheel_line: return VRK_CandyCell::wheel_line;
    default: return VRK_CandyCell::wheel_plain;
  }
}

}  // namespace

void VRK_CandyScreenClear::set_in_combo(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  cell_at(a).in_combo = true;
  cell_at(b).in_combo = true;
}

// The result is a snapshot of positions, row 0 first and left to right. Symbols may change before
// a later round uses the list, and a colour that no cell holds gives an empty list.
std::vector<VRK_CellPoint> VRK_CandyScreenClear::cells_of_symbol(int colour) const {
  std::vector<VRK_CellPoint> out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (screen->cells[r][c]->symbol == colour) out.push_back(VRK_CellPoint{r, c});
    }
  }
  return out;
}

bool VRK_CandyScreenClear::do_clear_line_line(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  if (!on_board(a) || !on_board(b)) return false;
  set_in_combo(a, b);
  add_reason(a, reason_plain);
  add_reason(b, reason_plain);
  // The whole cross through b is recorded now. The false leaves b itself out, because b already
  // has its plain reason above. With a (3,2) and b (3,3), row 3 and column 3 are hit.
  do_tool_line_row(b, false);
  do_tool_line_col(b, false);
  fly(a, b);
  ToolNeeding record(doing_line_line);
  record.point = b;
  record.colour = cell_at(b).symbol;
  screen->needing.push_back(std::move(record));
  return true;
}

// No pending record is pushed here: the state bomb_second_due on both cells carries what is still
// to come. It also makes swap_tool treat them as bringing no tool, so they cannot pair again as
// bombs.
bool VRK_CandyScreenClear::do_clear_bomb_bomb(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  if (!on_board(a) || !on_board(b)) return false;
  add_reason(a, reason_plain);
  add_reason(b, reason_plain);
  fly(b, a);
  cell_at(a).tool_state = VRK_CandyCell::bomb_second_due;
  cell_at(b).tool_state = VRK_CandyCell::bomb_second_due;
  return true;
}

bool VRK_CandyScreenClear::do_clear_bomb_line(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  if (!on_board(a) || !on_board(b)) return false;
  VRK_CandyCell& ca = cell_at(a);
  VRK_CandyCell& cb = cell_at(b);
  // The colour comes from the partner that is not the bomb. This has to be read before both tools
  // are set to tool_none, since the choice depends on cb.tool.
  const int colour = cb.tool == VRK_CandyCell::tool_bomb ? ca.symbol : cb.symbol;
  set_in_combo(a, b);
  ca.tool = VRK_CandyCell::tool_none;
  cb.tool = VRK_CandyCell::tool_none;
  fly(a, b);
  // The 3x3 block around b includes b, and also its neighbour a, so neither needs a reason of its
  // own. At the corner (0,0) the on_board test reduces the block to four cells.
  for (int r = b.row - 1; r <= b.row + 1; ++r) {
    for (int c = b.col - 1; c <= b.col + 1; ++c) {
      if (on_board(r, c) && !screen->cells[r][c]->is_goods()) add_reason(r, c, reason_plain);
    }
  }
  // The axis of the pair picks the axis of the later lines. With a (2,3) and b (2,4) the type is
  // doing_bomb_line_row, and do_tool_bomb_line then fires rows 1, 2 and 3.
  ToolNeeding record(a.row == b.row ? doing_bomb_line_row : doing_bomb_line_col);
  record.point = b;
  record.colour = colour;
  record.stage = 1;
  screen->needing.push_back(std::move(record));
  return true;
}

bool VRK_CandyScreenClear::do_clear_same(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  if (!on_board(a) || !on_board(b)) return false;
  // Only b is tested. If it is not the colour bomb, a is taken to be, so the caller must pass a
  // pair that holds one.
  const bool b_is_bomb = cell_at(b).tool == VRK_CandyCell::tool_same;
  const VRK_CellPoint& bomb = b_is_bomb ? b : a;
  const int colour = cell_at(b_is_bomb ? a : b).symbol;
  set_in_combo(a, b);
  add_reason(a, reason_plain);
  add_reason(b, reason_plain);
  push_same_record(doing_same, bomb, colour);
  return true;
}

// The targets are fixed at the moment of the push. A partner whose cell still shows `colour` is
// therefore among them, and do_tool_same has to test each cell again when the record fires.
void VRK_CandyScreenClear::push_same_record(VRK_ToolDoingType type, const VRK_CellPoint& point, int colour) {
  ToolNeeding record(type);
  record.point = point;
  record.colour = colour;
  record.same_colour = colour;
  record.same_targets = cells_of_symbol(colour);
  screen->needing.push_back(std::move(record));
}

// Both pieces are cleared at once and fly to the colour bomb's place e, which also becomes the
// record's point. The type alone decides what do_tool_same later does with the targets.
bool VRK_CandyScreenClear::same_with_piece(const VRK_CellPoint& a, const VRK_CellPoint& b,
                                           VRK_ToolDoingType type) {
  if (!on_board(a) || !on_board(b)) return false;
  const bool a_is_bomb = cell_at(a).tool == VRK_CandyCell::tool_same;
  const int colour = cell_at(a_is_bomb ? b : a).symbol;
  const VRK_CellPoint e = a_is_bomb ? a : b;
  set_in_combo(a, b);
  add_reason(a, reason_plain);
  add_reason(b, reason_plain);
  fly(a, e);
  fly(b, e);
  push_same_record(type, e, colour);
  return true;
}

bool VRK_CandyScreenClear::do_clear_same_line(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  return same_with_piece(a, b, doing_same_line);
}

// Here both cells get a reason in this round, whereas do_clear_same_bomb clears the colour bomb's
// cell and keeps the other one as an armed piece.
bool VRK_CandyScreenClear::do_clear_same_bomb2(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  return same_with_piece(a, b, doing_same_bomb);
}

bool VRK_CandyScreenClear::do_clear_same_bomb(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  if (!on_board(a) || !on_board(b)) return false;
  const bool a_is_same = cell_at(a).tool == VRK_CandyCell::tool_same;
  const VRK_CellPoint& same = a_is_same ? a : b;
  const VRK_CellPoint& bomb = a_is_same ? b : a;
  // Read first, because the lines below replace this cell's symbol.
  const int colour = cell_at(bomb).symbol;
  cell_at(same).in_combo = true;
  add_reason(same, reason_plain);

  // The change must precede push_same_record: with symbol_tool in place, the search for `colour`
  // no longer finds this cell, so it does not become a target of its own record.
  VRK_CandyCell& armed = cell_at(bomb);
  armed.symbol = VRK_CandyCell::symbol_tool;
  armed.tool = VRK_CandyCell::tool_same;
  armed.bomb_armed = true;
  armed.clearable = false;
  fly(a, bomb);
  fly(b, bomb);
  push_same_record(doing_same_bomb, bomb, colour);
  return true;
}

bool VRK_CandyScreenClear::do_clear_same_same(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  if (!on_board(a) || !on_board(b)) return false;
  set_in_combo(a, b);
  add_reason(a, reason_plain);
  add_reason(b, reason_plain);
  // This pair uses the one record held by the screen instead of adding to the needing list, so a
  // second pair of this kind overwrites the first.
  ToolNeeding& record = *screen->same_same;
  record.type = doing_same_same;
  record.point = b;
  record.point2 = a;
  record.point3 = b;
  // The record is reused, so targets left from an earlier pair would otherwise be cleared again.
  record.same_same_targets.clear();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      const VRK_CellPoint p{r, c};
      if (p == a || p == b) continue;
      const VRK_CandyCell& cell = cell_at(p);
      if (cell.is_playable() && cell.can_clear_by_same_same()) record.same_same_targets.push_back(p);
    }
  }
  return true;
}

bool VRK_CandyScreenClear::fish_with_piece(const VRK_CellPoint& a, const VRK_CellPoint& b,
                                           VRK_ToolDoingType type) {
  if (!on_board(a) || !on_board(b)) return false;
  // The fish gives the colour. With two fish b's colour is used, and if b is no fish, a is assumed
  // to be one.
  const int colour = cell_at(b).tool == VRK_CandyCell::tool_fish ? cell_at(b).symbol : cell_at(a).symbol;
  set_in_combo(a, b);
  add_reason(a, reason_plain);
  add_reason(b, reason_plain);
  fly(a, b);
  ToolNeeding record(type);
  record.point = b;
  record.colour = colour;
  record.fish_colour = colour;
  record.fish_targets = screen->of_get_fish_positions(a, b);
  screen->needing.push_back(std::move(record));
  return true;
}

bool VRK_CandyScreenClear::do_clear_fish_same(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  return fish_with_piece(a, b, doing_fish_same);
}

// The type decides what do_tool_fish puts on a target that can take a tool: a randomly chosen tool
// 1 or 2 here, a bomb for doing_fish_bomb and another fish for doing_fish_same.
bool VRK_CandyScreenClear::do_clear_fish_line(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  return fish_with_piece(a, b, doing_fish_line);
}

bool VRK_CandyScreenClear::do_clear_fish_bomb(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  return fish_with_piece(a, b, doing_fish_bomb);
}

bool VRK_CandyScreenClear::do_clear_wheel_pub(const VRK_CellPoint& a, const VRK_CellPoint& b, int action) {
  if (!on_board(a) || !on_board(b)) return false;
  const bool b_is_wheel = cell_at(b).tool == VRK_CandyCell::tool_wheel;
  const VRK_CellPoint& wheel = b_is_wheel ? b : a;
  const VRK_CellPoint& other = b_is_wheel ? a : b;
  add_reason(a, reason_plain);
  add_reason(b, reason_plain);
  fly(a, wheel);
  fly(b, wheel);
  // Nothing is queued: the wheel's own cell keeps the mode and the side of its partner for later.
  // A wheel at (2,2) with its partner at (3,2) points up.
  VRK_CandyCell& cell = cell_at(wheel);
  cell.wheel_mode = wheel_mode_for(action);
  cell.wheel_direction = side_of(wheel, other);
  return true;
}

bool VRK_CandyScreenClear::do_clear_wheel_wheel(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  if (!on_board(a) || !on_board(b)) return false;
  add_reason(a, reason_plain);
  add_reason(b, reason_plain);
  fly(b, a);
  cell_at(a).wheel_mode = VRK_CandyCell::wheel_wheel;
  cell_at(b).wheel_mode = VRK_CandyCell::wheel_wheel;
  // Each wheel points at the other, so for a (1,1) and b (1,2) a points right and b left.
  cell_at(a).wheel_direction = side_of(a, b);
  cell_at(b).wheel_direction = side_of(b, a);
  return true;
}
