// A small stand-in for the board panel's move driver, for tests and benchmarks of the clearing rules: a
// board written as text, a tap, and the clearing rounds that apply the rules' records in the order the
// panel applies them (each cell's reasons with its own clear rule, goals and score, new special pieces,
// then the pending activations, round after round). Pieces do not fall here; eggs, effects and sounds
// belong to the panel and are left out.
//
// Board text: one line per row, the top row first; cells separated by spaces:
//   #  not playable            .  empty             0..7  candy of that colour
//   S  colour bomb             W  wheel             X<n>  stone with n hits (X = 1 hit)
//   C  chocolate (level 1)     M  move stone        U     bug
//   G  goods 12                K  goods 13
// followed by any of: H row line, V column line, B bomb (B<n>: tool state n, default 1), F fish,
// T bomb timer, L lock, O oil, J jelly, E exit, * armed.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyTarget.h"

namespace clear_driver {

inline std::vector<std::vector<std::string>> split_board(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> cells;
    for (std::string w; words >> w;) cells.push_back(w);
    if (!cells.empty()) lines.push_back(cells);
  }
  return lines;
}

inline void set_cell(VRK_CandyCell& cell, const std::string& token) {
  VRK_CandyCell fresh;
  cell = fresh;
  std::size_t i = 1;
  auto number = [&](int fallback) {
    if (i < token.size() && token[i] >= '0' && token[i] <= '9') return token[i++] - '0';
    return fallback;
  };
  const char head = token[0];
  if (head == '#') {
    cell.map = 0;
  } else if (head >= '0' && head <= '7') {
    cell.symbol = head - '0';
  } else if (head == 'S' || head == 'W') {
    cell.symbol = VRK_CandyCell::symbol_tool;
    cell.tool = head == 'S' ? VRK_CandyCell::tool_same : VRK_CandyCell::tool_wheel;
  } else if (head == 'X') {
    cell.symbol = VRK_CandyCell::symbol_stone;
    cell.stone_hits = number(1);
  } else if (head == 'C') {
    cell.symbol = VRK_CandyCell::symbol_chocolate;
    cell.chocolate_level = 1;
  } else if (head == 'M' || head == 'U') {
    cell.symbol = VRK_CandyCell::symbol_move_stone;
    cell.move_level = 1;
    cell.move_bug = head == 'U' ? 1 : 0;
  } else if (head == 'G' || head == 'K') {
    cell.symbol = head == 'G' ? VRK_CandyCell::symbol_goods12 : VRK_CandyCell::symbol_goods13;
  }
  while (i < token.size()) {
    switch (token[i++]) {
      case 'H': cell.tool = VRK_CandyCell::tool_line_row; break;
      case 'V': cell.tool = VRK_CandyCell::tool_line_col; break;
      case 'B':
        cell.tool = VRK_CandyCell::tool_bomb;
        cell.tool_state = number(1);
        break;
      case 'F': cell.tool = VRK_CandyCell::tool_fish; break;
      case 'T': cell.tool = VRK_CandyCell::tool_timer; break;
      case 'L': cell.lock = 1; break;
      case 'O': cell.oil = 1; break;
      case 'J': cell.jelly = 1; break;
      case 'E': cell.exit = true; break;
      case '*': cell.bomb_armed = true; break;
      default: break;
    }
  }
}

inline std::string cell_text(const VRK_CandyCell& cell) {
  if (!cell.is_playable()) return "#";
  std::string out;
  const int s = cell.symbol;
  if (s < 0) out = ".";
  if (VRK_CandyCell::is_colour_symbol(s)) out = std::to_string(s);
  if (s == VRK_CandyCell::symbol_tool) out = cell.tool == VRK_CandyCell::tool_wheel ? "W" : "S";
  if (s == VRK_CandyCell::symbol_stone) out = cell.stone_hits == 1 ? "X" : "X" + std::to_string(cell.stone_hits);
  if (s == VRK_CandyCell::symbol_chocolate) out = "C";
  if (s == VRK_CandyCell::symbol_move_stone) out = cell.move_bug == 1 ? "U" : "M";
  if (s == VRK_CandyCell::symbol_goods12) out = "G";
  if (s == VRK_CandyCell::symbol_goods13) out = "K";
  if (VRK_CandyCell::is_colour_symbol(s)) {
    switch (cell.tool) {
      case VRK_CandyCell::tool_line_row: out += "H"; break;
      case VRK_CandyCell::tool_line_col: out += "V"; break;
      case VRK_CandyCell::tool_bomb:
        out += "B";
        if (cell.tool_state != VRK_CandyCell::bomb_fresh) out += std::to_string(cell.tool_state);
        break;
      case VRK_CandyCell::tool_fish: out += "F"; break;
      case VRK_CandyCell::tool_timer: out += "T"; break;
      default: break;
    }
  }
  if (cell.lock > 0) out += "L";
  if (cell.oil > 0) out += "O";
  if (cell.jelly > 0) out += "J";
  if (cell.exit) out += "E";
  if (cell.bomb_armed) out += "*";
  return out;
}

// The board as text in the notation above, the top row first, cells separated by one space.
inline std::string dump(const VRK_CandyScreen& screen) {
  std::string out;
  for (int r = screen.rows - 1; r >= 0; --r) {
    for (int c = 0; c < screen.cols; ++c) {
      out += cell_text(*screen.cells[r][c]);
      out += c + 1 < screen.cols ? " " : "\n";
    }
  }
  return out;
}

// Writes the board text into the cells and recomputes the used rows and columns and the top row.
inline void set_board(VRK_CandyScreen& screen, const std::string& text) {
  const auto lines = split_board(text);
  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.cols; ++c) {
      const std::size_t line = lines.size() - 1 - r;
      const bool given = r < static_cast<int>(lines.size()) && c < static_cast<int>(lines[line].size());
      set_cell(*screen.cells[r][c], given ? lines[line][c] : ".");
    }
  }
  int used_rows = 0, top = -1;
  std::vector<bool> col_used(screen.cols, false);
  for (int r = 0; r < screen.rows; ++r) {
    bool row_used = false;
    for (int c = 0; c < screen.cols; ++c) {
      if (!screen.cells[r][c]->is_playable()) continue;
      row_used = true;
      col_used[c] = true;
      top = r;
    }
    used_rows += row_used ? 1 : 0;
  }
  screen.used_rows = used_rows;
  screen.used_cols = 0;
  for (bool used : col_used) screen.used_cols += used ? 1 : 0;
  screen.top_row = std::min(screen.rows - 1, top + 1);
}

inline std::unique_ptr<VRK_CandyScreen> make_board(const std::string& text, int same_bomb_type = 1,
                                                   int colours = 5) {
  const auto lines = split_board(text);
  const std::string level = "[row_count]" + std::to_string(lines.size()) + "[row_count][column_count]" +
                            std::to_string(lines.empty() ? 0 : lines[0].size()) + "[column_count][color_count]" +
                            std::to_string(colours) + "[color_count]";
  auto screen = std::make_unique<VRK_CandyScreen>(level, "");
  screen->same_bomb_type = same_bomb_type;
  set_board(*screen, text);
  return screen;
}

// One level being played: the board, its goals and the driver's own per-move state.
struct Game {
  explicit Game(const std::string& board, int same_bomb_type = 1, const std::string& goals = "")
      : screen(make_board(board, same_bomb_type)), target(std::make_unique<VRK_CandyTarget>(goals)) {
    target->of_set_level_start(screen->of_cal_jelly(), 0);
  }
  VRK_CandyScreenClear& rules() { return *screen->clear; }

  std::unique_ptr<VRK_CandyScreen> screen;
  std::unique_ptr<VRK_CandyTarget> target;
  int rounds = 0;  // clearing rounds played since the tap

  // A cell that receives a new special piece this round, with its colour before the round.
  struct NewPiece {
    int row, col, colour;
  };
  std::vector<NewPiece> to_create;
  // The playable cells with clear reasons this round.
  std::vector<VRK_CellPoint> to_clear;
};

// Queues the activation of a special piece that a round cleared (or a bomb that took its next hit).
inline void add_needing(Game& g, const VRK_CandyCell& before, const VRK_CandyCell& after, int row, int col,
                        const VRK_CandyCellClear& record) {
  auto holds = [&](int code) {
    for (const ClearReason& r : record.reasons) {
      if (r.code == code) return true;
    }
    return false;
  };
  if (holds(reason_cake)) return;
  VRK_CandyScreen& screen = *g.screen;
  const VRK_CellPoint here{row, col};
  ToolNeeding record_out(doing_none);
  record_out.point = here;
  record_out.colour = before.symbol;
  record_out.skip_own_cell = holds(reason_wind);
  const bool piece_gone = VRK_CandyCell::is_piece_symbol(before.symbol) && after.symbol < 0;
  if (piece_gone && !before.in_combo) {
    switch (before.tool) {
      case VRK_CandyCell::tool_line_row: record_out.type = doing_line_row; break;
      case VRK_CandyCell::tool_line_col: record_out.type = doing_line_col; break;
      case VRK_CandyCell::tool_bomb:
        if (before.tool_state == VRK_CandyCell::bomb_fresh ||
            before.tool_state == VRK_CandyCell::bomb_first_blast) {
          record_out.type = doing_bomb;
        }
        if (VRK_CandyCell::is_big_bomb(before.tool_state)) record_out.type = doing_bomb_big;
        break;
      case VRK_CandyCell::tool_same:
        record_out.type = doing_same;
        record_out.same_colour = screen.VRK_of_get_same_color_random(row, col);
        record_out.same_targets = screen.of_get_same_aims(record_out.same_colour, here, here);
        break;
      case VRK_CandyCell::tool_fish:
        record_out.type = doing_fish;
        record_out.fish_colour = before.symbol;
        record_out.fish_targets = screen.of_get_fish_positions(here, here);
        break;
      case VRK_CandyCell::tool_wheel: {
        static constexpr VRK_ToolDoingType by_mode[6] = {doing_wheel,       doing_wheel_line, doing_wheel_same,
                                                         doing_wheel_wheel, doing_wheel_bomb, doing_wheel_fish};
        const int mode =
            VRK_CandyCell::is_wheel_mode(before.wheel_mode) ? before.wheel_mode : VRK_CandyCell::wheel_plain;
        record_out.type = by_mode[mode];
        record_out.direction = before.wheel_direction != -1 ? before.wheel_direction : std::rand() % 4 + 1;
        screen.needing_end.push_back(record_out);
        return;
      }
      default: break;
    }
  }
  const bool bomb_before = VRK_CandyCell::is_colour_symbol(before.symbol) &&
                           before.tool == VRK_CandyCell::tool_bomb &&
                           VRK_CandyCell::is_bomb_unfired(before.tool_state);
  const bool bomb_after = VRK_CandyCell::is_colour_symbol(after.symbol) &&
                          after.tool == VRK_CandyCell::tool_bomb &&
                          VRK_CandyCell::is_bomb_fired(after.tool_state);
  if (!before.in_combo && bomb_before && bomb_after) {
    record_out.type = before.tool_state == VRK_CandyCell::bomb_fresh ? doing_bomb : doing_bomb_big;
  }
  if (record_out.type != doing_none) screen.needing.push_back(record_out);
}

// Fires the pending activations from the last to the first (fish only when `with_fish`); 0 when nothing
// fired, else 2 with fish and 1 without.
inline int fire_needing(Game& g, bool with_fish) {
  std::vector<ToolNeeding>& needing = g.screen->needing;
  bool fired = false;
  for (int i = static_cast<int>(needing.size()) - 1; i >= 0; --i) {
    const int type = needing[i].type;
    if (!with_fish && type >= doing_fish && type <= doing_fish_same) continue;
    const ToolNeeding record = needing[i];
    g.rules().VRK_do_need_tool_clearing(record);
    fired = true;
    if ((type == doing_bomb_line_row || type == doing_bomb_line_col) && needing[i].stage == 1) {
      needing[i].stage = 2;
      needing[i].type = type == doing_bomb_line_row ? doing_bomb_line_col : doing_bomb_line_row;
    } else {
      needing.erase(needing.begin() + i);
    }
  }
  return !fired ? 0 : with_fish ? 2 : 1;
}

// One step of two colour bombs: the first target gets its colour-bomb hit.
inline void same_same_step(Game& g) {
  ToolNeeding& record = *g.screen->same_same;
  if (record.type != doing_same_same || record.same_same_targets.empty()) {
    record.type = doing_none;
    record.same_same_targets.clear();
    return;
  }
  const VRK_CellPoint p = record.same_same_targets.front();
  if (g.screen->is_on_board(p) && g.screen->cell(p)->can_clear_by_same_same()) {
    g.rules().add_reason(p, reason_same).point = record.point;
  }
  record.same_same_targets.erase(record.same_same_targets.begin());
}

// One clearing round; true when another round follows.
inline bool play_round(Game& g) {
  VRK_CandyScreen& screen = *g.screen;
  VRK_CandyTarget& target = *g.target;
  ++g.rounds;
  ++target.move_rounds;
  // First the colour before the round of each cell that receives a new special piece and the cells to
  // clear (clearing a cell changes nothing but that cell and adds no reasons), then the clearing itself.
  // Only the cells the rules registered with the round can hold either, visited in row-major order.
  g.to_create.clear();
  g.to_clear.clear();
  g.rules().for_each_touched([&](int r, int c) {
    const VRK_CandyCell& cell = *screen.cells[r][c];
    if (screen.combine_tools[r][c] > 0) g.to_create.push_back({r, c, cell.of_get_color()});
    if (!screen.clear_records[r][c].reasons.empty() && cell.map == 1) g.to_clear.push_back(VRK_CellPoint{r, c});
  });
  std::int64_t cleared = 0;
  for (const VRK_CellPoint& p : g.to_clear) {
    const VRK_CandyCellClear& record = screen.clear_records[p.row][p.col];
    VRK_CandyCell& cell = *screen.cells[p.row][p.col];
    const VRK_CandyCell before = cell;  // the panel's clone of the cell, kept on the stack here
    cell.do_clear(record);
    std::int64_t points = target.of_cal(before, cell);
    target.of_cal_score_by_config(before, cell, points);
    if (VRK_CandyCell::is_piece_symbol(before.symbol) && cell.symbol < 0) ++cleared;
    add_needing(g, before, cell, p.row, p.col, record);
    target.of_add_score(points);
    target.move_score += points;
  }
  target.move_cleared += cleared;
  for (const Game::NewPiece& piece : g.to_create) {
    VRK_CandyCell& cell = *screen.cells[piece.row][piece.col];
    if (!cell.of_create_tool(piece.colour, screen.combine_tools[piece.row][piece.col])) continue;
    for (const VRK_CellPoint& p : screen.fish_created) {
      if (p.row == piece.row && p.col == piece.col) cell.bomb_armed = cell.bomb_done = true;
    }
  }
  screen.fish_created.clear();
  g.rules().do_remove_clear_and_combine_status();
  const int fired = screen.needing.empty() ? 0 : fire_needing(g, false);
  if (screen.same_same->type == doing_same_same && !screen.same_same->same_same_targets.empty()) {
    same_same_step(g);
    target.move_rounds = 0;
    return true;
  }
  return fired == 1;
}

inline void play_rounds(Game& g) {
  while (play_round(g)) {
  }
}

// A tap as the board panel makes it: the action, the move's counters, the rules' records, the
// combination goals and the wind release, then every clearing round of the move. Returns the action.
inline int tap(Game& g, int row, int col) {
  VRK_CellPoint partner{-1, -1};
  const int action = g.rules().of_get_action_2(row, col, partner);
  if (action == clear_none) return action;
  VRK_CandyTarget& target = *g.target;
  target.move_score = target.move_rounds = target.move_cleared = target.fall_rounds = 0;
  ++target.valid_taps;
  g.screen->same_same->type = doing_none;
  g.screen->same_same->same_same_targets.clear();
  g.rounds = 0;
  g.rules().do_clear(VRK_CellPoint{row, col}, partner, action);
  target.of_cal_big(static_cast<ClearAction>(action));
  g.rules().do_clear_wind();
  for (std::int32_t& counter : g.screen->wind_counters) ++counter;
  g.screen->VRK_of_add_no_new_moves_count();
  play_rounds(g);
  return action;
}

// What the after-fall chain does on a board that has settled (no piece falls here): the waiting
// activations (fish included), then the automatic clears, each followed by its rounds, until nothing is
// left to clear. `passes` bounds the loop.
inline void settle(Game& g, int passes = 50) {
  for (int i = 0; i < passes; ++i) {
    if (!g.screen->needing.empty() && fire_needing(g, true) != 0) {
      play_rounds(g);
      continue;
    }
    for (auto& row : g.screen->cells) {
      for (auto& cell : row) cell->clearable = true;
    }
    ++g.target->fall_rounds;
    if (g.rules().do_clear_auto() == 0) return;
    play_rounds(g);
  }
}

}  // namespace clear_driver
