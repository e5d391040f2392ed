// Fixture of the board view tests: the engine on a fresh scene, the game's sprite sheets, and boards written
// as text that the model root holds while a panel is built on a game layer.
//
// Board text: one line per row, the top row first; cells separated by spaces. A cell is a head and any
// number of suffixes:
//   #      hole (map 0)              N<k>  framed cell without pieces (map k, 2..5)
//   .      empty playable cell       0..7  candy of that colour
//   X<n>   stone with n hits         P<n>  quarter of a coloured 2x2 block (stone type 20) with n hits
//   C      chocolate                 M     move stone              U  bug
//   G, K   goods 12, 13              S     colour bomb             W  wheel
// suffixes: H row line, V column line, B bomb, T<n> bomb timer at n, J<n> jelly, L<n> lock, O<n> oil,
//   w<n> wind, c<n> coin, ~<k> second colour k, * armed, s spawn, E exit, + refilled through a door (has
//   source), - source of a door, 9 +5 moves, 8 +5 seconds (a candy's tool).
#pragma once

#include <gtest/gtest.h>

#include <iterator>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/VRK_CandyManager.h"
#include "plat/director.h"
#include "plat/harness.h"
#include "plat/scene.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/game_sheets.h"
#include "support/game_fixture.h"

namespace view_test {

inline int digits(const std::string& token, std::size_t& i, int fallback) {
  if (i >= token.size() || token[i] < '0' || token[i] > '9') return fallback;
  int v = 0;
  while (i < token.size() && token[i] >= '0' && token[i] <= '9') v = v * 10 + (token[i++] - '0');
  return v;
}

inline void set_cell(VRK_CandyCell& cell, const std::string& token) {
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
  }
  while (i < token.size()) {
    switch (token[i++]) {
      case 'H': cell.tool = C::tool_line_row; break;
      case 'V': cell.tool = C::tool_line_col; break;
      case 'B': cell.tool = C::tool_bomb; break;
      case 'T': cell.tool = C::tool_timer, cell.timer_moves = digits(token, i, 5); break;
      case '9': cell.tool = C::tool_add_moves; break;
      case '8': cell.tool = C::tool_add_time; break;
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
      default: ADD_FAILURE() << "unknown suffix in " << token; break;
    }
  }
}

// A board of the text's size with its cells as written (row 0 is the text's last line).
inline std::unique_ptr<VRK_CandyScreen> make_board(const std::string& text) {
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
      tag("row_count", std::to_string(rows)) + tag("column_count", std::to_string(cols)) + tag("color_count", "4"), "");
  EXPECT_EQ(board->rows, rows) << "board sizes below the model's minimum are raised";
  EXPECT_EQ(board->cols, cols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) set_cell(*board->cells[r][c], lines[rows - 1 - r][c]);
  }
  return board;
}

class ViewFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game_sheets::load_all();
    g->map_dump_folder = writable_ + "dump";
    set_screen(480, 800);
  }
  void TearDown() override {
    panel.reset();
    GameFixture::TearDown();
  }

  // The visible size and the model root's factors for it.
  void set_screen(float w, float h) {
    plat::Director::instance().set_visible_size({w, h});
    g->visible_size = {w, h};
    g->scale_x = w / 480;
    g->scale_y = h / 800;
    g->scale = g->scale_x;
  }

  // Puts the board on the model root and builds a panel on a game layer of a running scene.
  VRK_PanelGame& build(const std::string& board_text) {
    g->screen = make_board(board_text);
    return build_current();
  }
  // The same with the board changed by `edit` first (what the text cannot say: walls, roads, spawn codes).
  template <typename Edit>
  VRK_PanelGame& build_board(const std::string& board_text, Edit edit) {
    g->screen = make_board(board_text);
    edit(*g->screen);
    return build_current();
  }
  VRK_PanelGame& build_current() {
    panel.reset();
    plat::Scene* scene = plat::Scene::create();
    layer = VRK_LayerGame::create();
    scene->add_child(layer);
    plat::Director::instance().run_with_scene(scene);
    harness.step_frames(1);
    panel = std::make_unique<VRK_PanelGame>(layer);
    return *panel;
  }

  VRK_LayerGame* layer = nullptr;
  std::unique_ptr<VRK_PanelGame> panel;
};

// A rows x cols board of candies, row r column c holding colour (r + c) % 4.
inline std::string plain_board(int rows, int cols) {
  std::string text;
  for (int r = rows - 1; r >= 0; --r) {
    for (int c = 0; c < cols; ++c) text += std::to_string((r + c) % 4) + (c + 1 < cols ? " " : "\n");
  }
  return text;
}

}  // namespace view_test
