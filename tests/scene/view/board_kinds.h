// Boards for the board view's tests and benchmarks, written as text: one line per row, the top row first;
// cells separated by spaces. A cell is a head and any number of suffixes:
//   #      hole (map 0)              N<k>  framed cell without pieces (map k, 2..5)
//   .      empty playable cell       0..7  candy of that colour
//   X<n>   stone with n hits         P<n>  lower-left quarter of a coloured 2x2 block (stone type 20), n hits
//   C      chocolate                 M     move stone              U  bug
//   G, K   goods 12, 13              S     colour bomb             W  wheel
// suffixes: H row line, V column line, B bomb, F fish, T<n> bomb timer at n, 9 +5 moves, 8 +5 seconds,
//   k<t> stone type t, J<n> jelly, L<n> lock, O<n> oil, w<n> wind, c<n> coin, ~<k> second colour k,
//   * armed, s spawn, E exit, + refilled through a door (has a source), - source of a door.
#pragma once

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"

namespace board_kinds {

inline int digits(const std::string& token, std::size_t& i, int fallback) {
  if (i >= token.size() || token[i] < '0' || token[i] > '9') return fallback;
  int v = 0;
  while (i < token.size() && token[i] >= '0' && token[i] <= '9') v = v * 10 + (token[i++] - '0');
  return v;
}

// Writes the cell of `token`; false when the token holds something unknown.
inline bool set_cell(VRK_CandyCell& cell, const std::string& token) {
  using C = VRK_CandyCell;
  cell = C();
  std::size_t i = 1;
  const char head = token[0];
  if (head == '#') cell.map = 0;
  else if (head == 'N') cell.map = digits(token, i, 2);
  else if (head >= '0' && head <= '7') cell.symbol = head - '0';
  else if (head == 'X') cell.symbol = C::symbol_stone, cell.stone_hits = digits(token, i, 1);
  else if (head == 'P') {
    cell.symbol = C::symbol_stone;
    cell.stone_type = C::stone_block_part;
    cell.stone_hits = digits(token, i, 1);
  } else if (head == 'C') cell.symbol = C::symbol_chocolate, cell.chocolate_level = 1;
  else if (head == 'M' || head == 'U') {
    cell.symbol = C::symbol_move_stone;
    cell.move_level = 1;
    cell.move_bug = head == 'U' ? 1 : 0;
  } else if (head == 'G') cell.symbol = C::symbol_goods12;
  else if (head == 'K') cell.symbol = C::symbol_goods13;
  else if (head == 'S' || head == 'W') {
    cell.symbol = C::symbol_tool;
    cell.tool = head == 'S' ? C::tool_same : C::tool_wheel;
  } else if (head != '.') return false;
  while (i < token.size()) {
    switch (token[i++]) {
      case 'H': cell.tool = C::tool_line_row; break;
      case 'V': cell.tool = C::tool_line_col; break;
      case 'B': cell.tool = C::tool_bomb; break;
      case 'F': cell.tool = C::tool_fish; break;
      case 'T': cell.tool = C::tool_timer, cell.timer_moves = digits(token, i, 5); break;
      case '9': cell.tool = C::tool_add_moves; break;
      case '8': cell.tool = C::tool_add_time; break;
      case 'k': cell.stone_type = digits(token, i, 0); break;
      case 'J': cell.jelly = digits(token, i, 1); break;
      case 'L': cell.lock = digits(token, i, 1); break;
      case 'O': cell.oil = digits(token, i, 1); break;
      case 'w': cell.wind = digits(token, i, 1); break;
      case 'c': cell.coin = digits(token, i, 1); break;
      case '~': cell.color2 = digits(token, i, 0); break;
      case '*': cell.bomb_armed = true; break;
      case 's': cell.spawn = true; break;
      case 'E': cell.exit = true; break;
      case '+': cell.has_source = true; break;
      case '-': cell.is_source = true; break;
      default: return false;
    }
  }
  return true;
}

// A board of the text's size with its cells as written (row 0 is the text's last line); `bad` gets the
// tokens that could not be read.
inline std::unique_ptr<VRK_CandyScreen> make_board(const std::string& text, std::vector<std::string>* bad = nullptr) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    if (lines.back().empty()) lines.pop_back();
  }
  const int rows = int(lines.size());
  const int cols = rows ? int(lines[0].size()) : 0;
  auto tag = [](const std::string& k, const std::string& v) { return "[" + k + "]" + v + "[" + k + "]\n"; };
  auto board = std::make_unique<VRK_CandyScreen>(
      tag("row_count", std::to_string(rows)) + tag("column_count", std::to_string(cols)) + tag("color_count", "6"), "");
  for (int r = 0; r < rows && r < board->rows; ++r) {
    for (int c = 0; c < cols && c < board->cols; ++c) {
      const std::string& token = lines[rows - 1 - r][c];
      if (!set_cell(*board->cells[r][c], token) && bad) bad->push_back(token);
    }
  }
  return board;
}

// A 9 x 9 board of candies, row r column c holding colour (r + 2 c) % 6.
inline std::string plain_text() {
  std::string text;
  for (int r = 8; r >= 0; --r) {
    for (int c = 0; c < 9; ++c) text += std::to_string((r + 2 * c) % 6) + (c < 8 ? " " : "\n");
  }
  return text;
}

// A full 9 x 9 board with every obstacle and overlay the view draws: cannons of each kind and a chocolate
// source above the spawn row, holes, stones of 1 to 5 hits, oil stone, a coloured 2x2 block, a cake,
// chocolate, a move stone, a bug, goods, every special piece, bomb timer, +5 moves and seconds, coins, a
// second colour, an armed bomb, jelly, locks, oil, wind, exits, walls and a door.
inline std::unique_ptr<VRK_CandyScreen> every_obstacle(std::vector<std::string>* bad = nullptr) {
  auto board = make_board(
      "N2   N3     N4     #     N2    N2    #     N5    #\n"
      "0s   1sJ1   2s     #     3sL1  4s    #     C     0\n"
      "1    X1     X2     X3    X4    X5    X1k1  2O1   3O2\n"
      "2J1  X2k21  X2k22  1~2   SJ2   W     0B*   1F    2T5\n"
      "3J2  P2     X2k23  0     U     M     G     K     5\n"
      "4w1  5w2    #      0E    1c1   2c2   3V    09    18\n"
      "0    X2k11  X2k12  3     #     5L2   0H    1     2\n"
      "1    X2k10  X2k13  4     #     0L1   1O2   2     3-\n"
      "2E   3      4      5     0+    1     2     3     4E\n",
      bad);
  board->cells[3][6]->bar_right = true;
  board->cells[3][7]->bar_left = true;
  board->cells[6][0]->bar_up = true;
  board->cells[7][0]->bar_down = true;
  board->cells[0][4]->sources = {{1, 8}};
  return board;
}

// A 9 x 9 board with a block of holes, a door from a source cell to a refilled cell under the holes, walls,
// a closed road loop and an open road.
inline std::unique_ptr<VRK_CandyScreen> roads_and_doors(std::vector<std::string>* bad = nullptr) {
  auto board = make_board(
      "0s 1s 2s 3s 4s 5s 0s 1s 2s\n"
      "1  2  3  4  5  0  1  2  3\n"
      "2  3  #  #  #  #  #  3  4\n"
      "3  4  #  #  #  #  #  4  5-\n"
      "4  5  0  1+ 2  3  4  5  0\n"
      "5  0  1  2  3  4  5  0  1\n"
      "0  1  2  3  4  5  0  1  2\n"
      "1  2  3  4  5  0  1  2  3\n"
      "2  3  4  5  0  1  2  3  4\n",
      bad);
  board->cells[4][3]->sources = {{5, 8}};
  board->roads = {{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 3}, {2, 2}, {2, 1}},
                  {{4, 8}, {4, 7}, {4, 6}, {4, 5}}};
  for (const auto& road : board->roads) {
    for (const VRK_CellPoint& p : road) board->cell(p)->on_road = true;
  }
  board->cells[0][0]->bar_right = board->cells[0][1]->bar_left = true;
  board->cells[7][4]->bar_up = board->cells[8][4]->bar_down = true;
  return board;
}

}  // namespace board_kinds
