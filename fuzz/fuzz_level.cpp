// The whole level loader on arbitrary bytes: the text up to the first 0x01 byte is the level file, the
// rest its board file. The board must come out inside its limits with every cell normalised, and the
// queries that walk the whole board must stay inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreen.h"
#include "toolkit/PF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\x01');
  const std::string level = input.substr(0, split);
  const std::string board = split == std::string::npos ? "" : input.substr(split + 1);
  std::srand(1);
  VRK_CandyScreen s(level, board);
  if (s.rows < VRK_CandyScreen::min_rows || s.rows > VRK_CandyScreen::max_rows || s.cols < VRK_CandyScreen::min_cols ||
      s.cols > VRK_CandyScreen::max_cols || s.colours < 3 || s.colours > 6)
    __builtin_trap();
  if (s.top_row < 0 || s.top_row >= s.rows) __builtin_trap();
  for (const auto& row : s.cells) {
    for (const auto& c : row) {
      if (c->symbol < -1 || c->symbol > 13 || c->map < 0 || c->map > 5 || c->tool < 0 || c->tool > 12) __builtin_trap();
      for (const VRK_CellPoint& p : c->sources) {
        if (!s.is_on_board(p)) __builtin_trap();
      }
    }
  }
  for (const auto& road : s.roads) {
    if (road.size() < 2) __builtin_trap();
  }
  for (const VRK_CellPoint& p : s.help_points) {
    if (!s.is_on_board(p)) __builtin_trap();
  }
  const auto settled = PF::create_matrix<int>(s.rows, s.cols, 0);
  for (int r = 0; r < s.rows; ++r) {
    for (int c = 0; c < s.cols; ++c) {
      for (bool diagonal : {false, true}) {
        const VRK_CellPoint from = s.VRK_of_get_from_point(r, c, settled, diagonal, false);
        if (from.row != -1 && !s.is_on_board(from)) __builtin_trap();
      }
      const VRK_CellPoint up = s.VRK_of_get_bug_up_to(r, c);
      if (up.row != -1 && !s.is_on_board(up)) __builtin_trap();
      s.VRK_of_check_help_region_can_clicked(r, c);
    }
  }
  s.VRK_of_get_bug_up_failing();
  s.VRK_of_get_chocolate_position(true);
  s.of_get_fish_positions({0, 0}, {0, 0});
  s.of_create_string();
  for (const char* key : {"radio", "radio_egg", "radio_egg_good"}) {
    const VRK_CandyRadio radio(PF::key(level, key));
    radio.of_create_cell_by_new(s.colours, true, true);
    radio.of_create_cell_by_tool_11(s.colours);
    radio.of_create_cell_by_tool_12(s.colours);
  }
  return 0;
}
