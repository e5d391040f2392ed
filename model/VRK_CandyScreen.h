// The board of the level being played: its size and colour count, one cell per position (row 0 at the
// bottom), the conveyor roads, the tutorial data, the clearing-rules object and the working records of
// the current move. Built from a level text and its board file; the queries that the clearing rules,
// the move driver and the view ask live in VRK_CandyScreen_queries*.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CellPoint.h"
#include "toolkit/PF.h"

class VRK_CandyScreenClear;

// Something in a level's texts that the loader could not read as written: the layer or record key and
// what was wrong. The level still loads (the defaults apply); the level inspector reports these.
struct VRK_LoadNote {
  std::string key;
  std::string text;
};

class VRK_CandyScreen {
 public:
  // Board size limits: rows and columns below the minimum are raised to it, above the maximum cut to it.
  static constexpr std::int32_t min_rows = 4;
  static constexpr std::int32_t min_cols = 3;
  static constexpr std::int32_t max_rows = 16;
  static constexpr std::int32_t max_cols = 16;
  static constexpr std::int32_t min_colours = 3;
  static constexpr std::int32_t max_colours = 6;

  // Builds the board from the whole level text and the text of its board file (which may be empty).
  VRK_CandyScreen(const std::string& level, const std::string& board_file);
  ~VRK_CandyScreen();
  VRK_CandyScreen(const VRK_CandyScreen&) = delete;
  VRK_CandyScreen& operator=(const VRK_CandyScreen&) = delete;

  // Reads the layers of the level's "screen" section (the board file's layers replacing some) into the
  // cells, then normalises every cell.
  void of_load(const std::string& screen, const std::string& board_file);
  // Reads the level's "help" section into the tutorial fields.
  void VRK_of_load_help(const std::string& help);
  // Normalises every cell, row by row.
  void of_format_all();
  // The board's layers written as a "screen" section.
  std::string of_create_string() const;
  // The symbols of the board as a rows x cols matrix (-1 where nothing lies).
  PF::Matrix<int> of_get_symbol_matrix_random() const;

  // ---- Positions ----
  bool is_on_board(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
  bool is_on_board(const VRK_CellPoint& p) const { return is_on_board(p.row, p.col); }
  // The cell at (row, col), or null off the board.
  VRK_CandyCell* cell(int row, int col) const {
    return is_on_board(row, col) ? cells[row][col].get() : nullptr;
  }
  VRK_CandyCell* cell(const VRK_CellPoint& p) const { return cell(p.row, p.col); }

  // ---- Matrices, counts, falling and reshuffle ----

  // Colour 0..7 of a playable cell, else -1.
  PF::Matrix<int> of_get_color_matrix() const;
  // As above, but -1 for a cell carrying a line, bomb, colour bomb, fish or wheel.
  PF::Matrix<int> of_get_color_matrix_without_tool() const;
  // The tap matrix: a piece's colour, 8 for a free special piece, -1 for anything else.
  PF::Matrix<int> of_get_color_matrix_2() const;
  // Playable cells with jelly.
  int of_cal_jelly() const;
  // Cells whose clear record holds at least one reason.
  int of_count_clearing() const;
  // Playable cells whose symbol equals `value`.
  int VRK_of_count_symbol(int value) const;
  // True when the path has 2 or more points, all on the board and all movable.
  bool can_move_path(const std::vector<VRK_CellPoint>& path) const;
  // A random colour for a generated piece at (row, col) that avoids completing 3 in a line.
  int VRK_of_get_rand_symbol(int row, int col) const;
  // One more move counted on every counted-mode spawn position.
  void VRK_of_add_no_new_moves_count();
  // Where the empty position (row, col) takes its next piece from during a fall; (-1, -1) for nowhere.
  // `extra` has no effect. When `scan_end` is given, a straight search (diagonal false) that finds nothing
  // in the column sets it to the row at which its walk up the column stopped (rows when it passed the top
  // row); it is left alone otherwise. For an empty cell without refill sources and without a wall on its
  // top side the column alone decides the answer, so every such cell of the column between (row, col) and
  // that row gets nothing either as long as the column does not change.
  VRK_CellPoint VRK_of_get_from_point(int row, int col, const PF::Matrix<int>& settled, bool diagonal,
                                      bool extra, int* scan_end = nullptr) const;
  // The reshuffle order: every movable plain piece, in random order.
  std::vector<VRK_CellPoint> VRK_of_get_adjust_arrays_random() const;
  // True when (row, col) is a map position with only holes above it in its column.
  bool is_top_cell(int row, int col) const;

  // ---- Special pieces, obstacles, boosters, tutorial gate and level end ----

  // The target of a fish fired at `a` (or of the combination of `a` and `b`): at most one position.
  std::vector<VRK_CellPoint> of_get_fish_positions(const VRK_CellPoint& a, const VRK_CellPoint& b) const;
  // The colour a lone colour bomb at (row, col) takes.
  int VRK_of_get_same_color_random(int row, int col) const;
  // Playable cells of `colour` other than `a` and `b`.
  std::vector<VRK_CellPoint> of_get_same_aims(int colour, const VRK_CellPoint& a,
                                              const VRK_CellPoint& b) const;
  // Whether a pending fish already aims at (row, col).
  bool VRK_is_at_fish_aims(int row, int col) const;
  // Whether the list holds a record of that type and stage.
  bool VRK_is_have_tool_need_doing(const std::vector<ToolNeeding>& list, int type, int stage) const;
  // Where wind leaves: (-1, -1) for each expired wind counter (removed from `wind_counters`), then every
  // wind position.
  std::vector<VRK_CellPoint> of_get_wind_from_positions();
  // Up to n random positions that wind may move to.
  std::vector<VRK_CellPoint> of_get_wind_to_positions(int n) const;
  // Arms the last hit of the first 2x2 cake whose four quarters are down to one hit.
  bool VRK_of_reset_pie_bomb_state();
  // Where chocolate grows; (-1, -1) when nowhere.
  VRK_CellPoint VRK_of_get_chocolate_position(bool flag) const;
  // Bugs that can climb no further.
  std::vector<VRK_CellPoint> VRK_of_get_bug_up_failing() const;
  // Where the bug at (row, col) climbs; (-1, -1) when it cannot.
  VRK_CellPoint VRK_of_get_bug_up_to(int row, int col) const;
  // Bomb timers at zero.
  std::vector<VRK_CellPoint> VRK_of_get_bomb_timer_zero_position() const;
  // Free special pieces left when the level is won.
  std::vector<VRK_CellPoint> VRK_of_get_finish_succ_tool_active() const;
  // Up to n random cells that may receive a new special piece.
  std::vector<VRK_CellPoint> VRK_of_get_finish_succ_tool_create(int n) const;
  // Booster bar targets: bugs, counting bomb timers, red candies.
  std::vector<VRK_CellPoint> VRK_VRK_of_get_positions_bug() const;
  std::vector<VRK_CellPoint> VRK_VRK_of_get_positions_bombtimer() const;
  std::vector<VRK_CellPoint> VRK_VRK_of_get_positions_red() const;
  // Whether the tutorial lets a tap at (row, col) through.
  bool VRK_of_check_help_region_can_clicked(int row, int col) const;
  // Whether every cell of the row (column) is cleared as a full line this round.
  bool is_have_full_row(int row) const;
  bool is_have_full_col(int col) const;

  // Behaviours of the colour bomb + bomb combination (`same_bomb_type`): the bomb's colour is cleared;
  // its candies become armed fresh bombs; its candies become armed bombs whose first blast is taken.
  static constexpr std::int32_t same_bomb_clears = 1;
  static constexpr std::int32_t same_bomb_arms = 2;
  static constexpr std::int32_t same_bomb_arms_fired = 3;
  // Whether the combination turns the colour's candies into armed bombs (behaviours 2 and 3).
  static constexpr bool is_same_bomb_arming(long long type) {
    return type == same_bomb_arms || type == same_bomb_arms_fired;
  }

  // ---- Fields ----
  std::int32_t same_bomb_type = 0;
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  std::int32_t colours = 0;
  std::int32_t top_row = 0;
  std::int32_t used_rows = 0;
  std::int32_t used_cols = 0;
  bool spawns_goods = false;
  std::unique_ptr<VRK_CandyScreenClear> clear;
  PF::Matrix<std::unique_ptr<VRK_CandyCell>> cells;
  std::vector<std::int32_t> top_half;
  std::vector<std::vector<VRK_CellPoint>> roads;
  bool help_on = false;
  std::string help_png_begin;
  PF::Matrix<int> help_mask;
  std::vector<VRK_CellPoint> help_points;
  std::string help_png_before;
  std::string helping_magic_gaming;
  std::vector<VRK_CellPoint> helping_magic_points;
  // The booster whose help the pre-level booster panel shows over its button; empty (no help) unless a
  // screen names one. No level file sets it.
  std::string helping_magic_select;
  PF::Matrix<VRK_CandyCellClear> clear_records;
  PF::Matrix<int> combine_tools;
  PF::Matrix<VRK_CellPoint> combine_targets;
  std::unique_ptr<ToolNeeding> same_same;
  std::vector<ToolNeeding> needing;
  std::vector<ToolNeeding> needing_end;
  std::vector<std::int32_t> wind_counters;
  std::vector<VRK_CellPoint> fish_created;
  bool passed = false;
  // What the loader could not read as written, in reading order.
  std::vector<VRK_LoadNote> load_notes;

 private:
  // Positions of every cell, row-major, for which `keep` holds.
  template <typename Keep>
  std::vector<VRK_CellPoint> positions_where(Keep keep) const;
  // Every random pick in `pool` (rand() % size, removed), until `n` are taken or the pool is empty. It
  // draws even when `n` covers the whole pool (the reshuffle, wind and the pieces of a won level are
  // shuffled then), which PF::of_get_rand_postions does not: that one gives the pool in order.
  static std::vector<VRK_CellPoint> draw_from(std::vector<VRK_CellPoint> pool, std::size_t n);
};

template <typename Keep>
std::vector<VRK_CellPoint> VRK_CandyScreen::positions_where(Keep keep) const {
  std::vector<VRK_CellPoint> out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (keep(*cells[r][c])) out.push_back(VRK_CellPoint{r, c});
    }
  }
  return out;
}
