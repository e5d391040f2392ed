// The clearing rules of one board: what a tap does and which cells a round clears. The board creates
// one at the end of its construction and owns it. The rules only record (clear reasons per cell, the
// special piece to create, where cleared pieces fly, pending activations); the move driver applies the
// records round after round.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/VRK_CellPoint.h"
#include "toolkit/PF.h"
#include "toolkit/PR.h"

class VRK_CandyCell;
class VRK_CandyScreen;

class VRK_CandyScreenClear {
 public:
  VRK_CandyScreenClear(std::int32_t rows, std::int32_t cols, VRK_CandyScreen* screen,
                       std::vector<VRK_CellPoint> history)
      : rows(rows),
        cols(cols),
        screen(screen),
        history(std::move(history)),
        touched_((static_cast<std::size_t>(rows > 0 ? rows : 0) * (cols > 0 ? cols : 0) + 63) / 64, 0) {}

  // ---- The tap action (VRK_CandyScreenClear.cpp) ----

  // The ClearAction of a tap at (row, col). When the tapped cell is a special piece in an area of two or
  // more, the best neighbouring special piece is written to `partner`.
  int of_get_action_2(int row, int col, VRK_CellPoint& partner);
  // Rank of the best special piece next to (row, col) (wheel 7, colour bomb 5, bomb 4, column line 2,
  // row line 1, fish 6), its position in `partner`; -1 when none.
  int VRK_of_get_tool_around_max(int row, int col, VRK_CellPoint& partner) const;
  // Resets the round and applies an action; the number of cells recorded for clearing.
  int do_clear(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action);
  // The plain clear of the tapped area with the special piece its size makes; the area's size.
  int do_clear_normal_2(const VRK_CellPoint& tapped, const VRK_CellPoint& second, int action);
  // Empties every clear record, every piece to create and every fly-to target of the board (every cell,
  // however its entries were written), and starts the round's register afresh.
  void do_remove_clear_and_combine_status();
  // Per-round cell flags back, clear records and pieces to create emptied (fly-to targets kept).
  void do_remove_clear_status_all();

  // ---- The cells of the round ----

  // Appends a clear reason to the record of (row, col) and registers the cell with the round. Every
  // reason goes through here (the move driver's own too), so that the round's walks find it; the record
  // is returned for its point.
  VRK_CandyCellClear& add_reason(int row, int col, int code);
  VRK_CandyCellClear& add_reason(const VRK_CellPoint& p, int code) { return add_reason(p.row, p.col, code); }
  // Visits (row, col) of every cell registered with the round since the last
  // do_remove_clear_and_combine_status, in row-major order: every cell whose clear record, piece to
  // create or fly-to target the rules set is among them. A cell registered during the walk further on
  // is visited as well.
  template <class Visit>
  void for_each_touched(Visit visit) const;

  // ---- Hint search (VRK_CandyScreenClear.cpp) ----

  // The cells the player could tap now; fewer than two entries means no move.
  std::vector<VRK_CellPoint> VRK_of_get_help_points();

  // ---- Combinations of two special pieces (VRK_CandyScreenClear_combos.cpp) ----

  bool do_clear_line_line(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_bomb_bomb(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_bomb_line(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_same(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_same_line(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_same_bomb2(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_same_bomb(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_same_same(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_fish_same(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_fish_line(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_fish_bomb(const VRK_CellPoint& a, const VRK_CellPoint& b);
  bool do_clear_wheel_pub(const VRK_CellPoint& a, const VRK_CellPoint& b, int action);
  bool do_clear_wheel(const VRK_CellPoint& a, const VRK_CellPoint& b) {
    return do_clear_wheel_pub(a, b, clear_wheel);
  }
  bool do_clear_wheel_line(const VRK_CellPoint& a, const VRK_CellPoint& b) {
    return do_clear_wheel_pub(a, b, clear_wheel_line);
  }
  bool do_clear_wheel_bomb(const VRK_CellPoint& a, const VRK_CellPoint& b) {
    return do_clear_wheel_pub(a, b, clear_wheel_bomb);
  }
  bool do_clear_wheel_same(const VRK_CellPoint& a, const VRK_CellPoint& b) {
    return do_clear_wheel_pub(a, b, clear_wheel_same);
  }
  bool do_clear_wheel_fish(const VRK_CellPoint& a, const VRK_CellPoint& b) {
    return do_clear_wheel_pub(a, b, clear_wheel_fish);
  }
  bool do_clear_wheel_wheel(const VRK_CellPoint& a, const VRK_CellPoint& b);

  // ---- Activations and neighbour hits (VRK_CandyScreenClear_tools.cpp) ----

  // Records the cells one pending activation hits, then the neighbour hits; false for type 0.
  bool VRK_do_need_tool_clearing(const ToolNeeding& record);
  bool do_tool_line_row(const VRK_CellPoint& point, bool own);
  bool do_tool_line_col(const VRK_CellPoint& point, bool own);
  bool do_tool_bomb(const VRK_CellPoint& point, bool big);
  bool do_tool_same(const ToolNeeding& record);
  bool do_tool_fish(const ToolNeeding& record);
  bool do_tool_bomb_line(const ToolNeeding& record);
  // Cleared candies damage the stones, move stones, chocolate and oil next to them.
  bool VRK_do_exp_around();
  bool VRK_do_exp_around_stone(int row, int col, const VRK_CandyCellClear& record);
  bool VRK_do_exp_around_move_stone(int row, int col);
  bool VRK_do_exp_around_chocolate(int row, int col);
  bool VRK_do_exp_around_oil(int row, int col);
  bool VRK_do_exp_around_cake(int row, int col);
  // A booster's hit on one cell.
  void do_clear_cell_by_magic(int row, int col, bool block);
  // Releases the wind caught by earlier blasts (wind 1 back to 0).
  void do_clear_wind();
  bool VRK_do_need_tool_ending(const ToolNeeding&) { return true; }

  // ---- Automatic clears (VRK_CandyScreenClear_auto.cpp) ----

  // Armed pieces (at most 2 a pass, 3 once the level is won), spent bombs, goods at an exit, worn-down
  // 2x2 blocks and full lines, then the neighbour hits; the number of cells recorded.
  int do_clear_auto();
  void do_clear_by_status();
  // Rows and columns of one colour without special pieces become armed line pieces.
  bool of_match_full_row_or_col(const PF::Matrix<int>& colours);

  // ---- Swap-mode evaluation and line finding (VRK_CandyScreenClear_swap.cpp) ----

  int of_get_action(int row, int col, int row2, int col2);
  int of_get_action(int row, int col, int row2, int col2, PF::Matrix<int>& values, bool check);
  bool of_exists_bar(int row, int col, int row2, int col2) const;
  bool of_match(const PF::Matrix<int>& values, int row, int col) const;
  std::vector<VRK_CellPoint> of_match_box4_left_down(const PF::Matrix<int>& values, int row, int col,
                                                     int v) const;
  std::vector<VRK_CellPoint> of_match_box4(const PF::Matrix<int>&, int, int) const { return {}; }
  bool of_match_combine_fish(const PF::Matrix<int>&, int, int) const { return false; }
  bool of_match_combine_same_line(PF::Matrix<int>& values, int row, int col, int kind);
  bool of_match_combine_bomb(PF::Matrix<int>& values, int row, int col);
  void of_set_combine_position(VRK_CellPoint& best, const VRK_CellPoint& candidate) const;
  void of_match_combine_set_source_pos(const std::vector<VRK_CellPoint>& list, const VRK_CellPoint& point);

  // The combination of two special pieces by their tool codes (a column line counts as a line); 0 when
  // either is no special piece. Two fish give 1.
  static int pair_action(int tool_a, int tool_b);

  // Copies of the board's size, taken when the board creates the rules.
  std::int32_t rows;
  std::int32_t cols;
  // The board the rules work on; not owned (the board owns the rules).
  VRK_CandyScreen* screen;
  // Both points of every action applied, in call order; never emptied.
  std::vector<VRK_CellPoint> history;

 private:
  bool on_board(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
  bool on_board(const VRK_CellPoint& p) const { return on_board(p.row, p.col); }
  VRK_CandyCell& cell_at(const VRK_CellPoint& p) const;
  // Registers (row, col) with the round.
  void touch(int row, int col) {
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + col;
    touched_[index / 64] |= std::uint64_t{1} << (index % 64);
  }
  void fly(const VRK_CellPoint& from, const VRK_CellPoint& to);
  // The special piece to create at `p`.
  void set_tool(const VRK_CellPoint& p, int tool);
  // Marks both cells of a combination `in_combo`.
  void set_in_combo(const VRK_CellPoint& a, const VRK_CellPoint& b);
  // Every cell of the board, row-major, whose symbol is `colour`.
  std::vector<VRK_CellPoint> cells_of_symbol(int colour) const;
  // A pending colour-bomb record centred on `point` aimed at every cell of `colour`.
  void push_same_record(VRK_ToolDoingType type, const VRK_CellPoint& point, int colour);
  // The colour bomb + line and colour bomb + bomb (types 2 and 3) combinations; false off the board.
  bool same_with_piece(const VRK_CellPoint& a, const VRK_CellPoint& b, VRK_ToolDoingType type);
  // The three fish combinations; false off the board.
  bool fish_with_piece(const VRK_CellPoint& a, const VRK_CellPoint& b, VRK_ToolDoingType type);
  // One line from `point` stepping by (dr, dc): goods are passed over, a move stone stops it.
  void line_side(const VRK_CellPoint& point, int dr, int dc);
  // The neighbours of one cell that lie on the board and are playable, in the order of
  // VRK_CellPoint::get_around (right, left, up, down), with their positions and clear records.
  struct Around {
    int count = 0;
    VRK_CandyCell* cells[4];
    VRK_CandyCellClear* records[4];
    VRK_CellPoint points[4];
  };
  Around around_of(int row, int col) const;
  // The neighbour hits of one cell with a record (VRK_do_exp_around's step).
  void exp_around_cell(int row, int col);
  // VRK_do_exp_around and of_count_clearing over the cells registered with the round only: the same
  // results whenever every record that is not empty was written through add_reason (as after do_clear's
  // own reset).
  void exp_around_touched();
  int count_touched() const;
  // Appends to each neighbour the reason that `hit_code` gives it (0: no hit).
  using HitCode = int (*)(const VRK_CandyCell& cell, const VRK_CandyCellClear& record);
  void hit_around(const Around& around, HitCode hit_code);
  // The tap value of the cell at (row, col) (see refresh_taps).
  int tap_value(int row, int col) const;
  // Refreshes the tap matrix in `taps_` (the colour of a plain piece, 8 for a free special piece, else
  // -1), rebuilt in place so that a tap allocates nothing.
  void refresh_taps();
  // Whether a neighbour of (row, col) holds the same value in `taps_`: the area there has 2 or more cells.
  bool has_equal_neighbour(int row, int col) const;
  // The flood fill of `taps_` from (row, col) into `points_`, with the rules' own filler.
  std::int64_t fill_area(int row, int col);

  PF::Matrix<int> taps_;
  // Per row, one bit per cell that the automatic scan acts on.
  std::vector<std::uint32_t> scan_rows_;
  // The automatic scan's colour matrix, row-major; whether each row and column is full (1) or not (0).
  std::vector<int> flat_colours_;
  std::vector<std::uint8_t> row_full_;
  std::vector<std::uint8_t> col_full_;
  // Records every line marked full in row_full_ and col_full_ (rows from row 0, then columns from
  // column 0); whether there was one.
  bool mark_full_lines();
  std::vector<PR::Point> points_;
  PR::Filler filler_;
  // One bit per cell (row-major) registered with the round.
  std::vector<std::uint64_t> touched_;
};

template <class Visit>
void VRK_CandyScreenClear::for_each_touched(Visit visit) const {
  for (std::size_t w = 0; w < touched_.size(); ++w) {
    // The word is read again after each visit, which may register cells further on.
    for (std::uint64_t bits = touched_[w]; bits != 0;) {
      const int bit = std::countr_zero(bits);
      const std::size_t index = w * 64 + static_cast<std::size_t>(bit);
      visit(static_cast<int>(index / static_cast<std::size_t>(cols)),
            static_cast<int>(index % static_cast<std::size_t>(cols)));
      bits = touched_[w] & (~std::uint64_t{0} << bit << 1);
    }
  }
}
