// Boards written as text for tests and benchmarks: one line per row, the top row first; cells separated
// by spaces:
//   #  not playable            .  empty             0..7  candy of that colour
//   S  colour bomb             W  wheel             X<n>  stone with n hits (X = 1 hit)
//   C  chocolate (level 1)     M  move stone        U     bug
//   G  goods 12                K  goods 13
// followed by any of: H row line, V column line, B bomb (B<n>: tool state n, default 1), F fish,
// T bomb timer, L lock, O oil, J jelly, E exit, * armed, + spawn cell.
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"

namespace board_text {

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
      case '+': cell.spawn = true; break;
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
  if (cell.spawn) out += "+";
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

}  // namespace board_text
