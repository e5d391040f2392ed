// One position of the board: what the position is (its static part) and what lies on it (its content,
// which moves with the piece), with the rules that concern one position only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/VRK_CellPoint.h"

class VRK_CandyCell {
 public:
  // Symbol codes (what lies on the position).
  static constexpr int symbol_empty = -1;
  static constexpr int symbol_colour = 0;  // 0..5 a candy of that colour
  // 6 and 7: a colour drawn when the cell is normalised, one of the `random_colours` 0..5.
  static constexpr int symbol_random_colour = 6;
  static constexpr int random_colours = 6;
  static constexpr int symbol_colour_last = 7;
  static constexpr int symbol_tool = 8;    // colourless carrier of a colour bomb or a wheel
  static constexpr int symbol_stone = 9;
  static constexpr int symbol_chocolate = 10;
  static constexpr int symbol_move_stone = 11;
  static constexpr int symbol_goods12 = 12;
  static constexpr int symbol_goods13 = 13;
  static constexpr int symbol_last = symbol_goods13;

  // Whether `symbol` is a candy of a colour (0..7).
  static constexpr bool is_colour_symbol(int symbol) {
    return symbol >= symbol_colour && symbol <= symbol_colour_last;
  }
  // Whether `symbol` is a piece: a candy of a colour or the colourless carrier (0..8). Only pieces
  // carry tools, locks, oil and wind.
  static constexpr bool is_piece_symbol(int symbol) {
    return symbol >= symbol_colour && symbol <= symbol_tool;
  }
  // Whether `symbol` stands for a colour drawn when the cell is normalised (6 or 7).
  static constexpr bool is_random_colour_symbol(int symbol) {
    return symbol >= symbol_random_colour && symbol <= symbol_colour_last;
  }
  // Whether `value` is a symbol code at all (-1..13).
  static constexpr bool is_symbol_code(long long value) {
    return value >= symbol_empty && value <= symbol_last;
  }

  // Tool codes (meaningful on symbols 0..8).
  static constexpr int tool_none = 0;
  static constexpr int tool_line_row = 1;
  static constexpr int tool_line_col = 2;
  static constexpr int tool_unused = 3;  // no rule makes it; a level file can hold it
  static constexpr int tool_bomb = 4;
  static constexpr int tool_same = 5;
  static constexpr int tool_fish = 6;
  static constexpr int tool_wheel = 7;
  static constexpr int tool_add_time = 8;
  static constexpr int tool_add_moves = 9;
  static constexpr int tool_timer = 10;
  static constexpr int tool_egg = 11;
  static constexpr int tool_luck = 12;
  static constexpr int tool_last = tool_luck;

  // Whether `tool` is a special piece: a line, bomb, colour bomb, fish or wheel. Tool 3 is none.
  static constexpr bool is_special_tool(int tool) {
    return tool == tool_line_row || tool == tool_line_col || (tool >= tool_bomb && tool <= tool_wheel);
  }
  // Whether `value` is a tool code at all (0..12).
  static constexpr bool is_tool_code(long long value) { return value >= tool_none && value <= tool_last; }
  // Whether a special piece with this tool lies on the colourless carrier (colour bomb, wheel) rather
  // than on a candy of a colour.
  static constexpr bool is_carried_tool(int tool) { return tool == tool_same || tool == tool_wheel; }

  // Bomb states (`tool_state` of tool 4): fresh; its first blast taken (it stays, armed); ready for its
  // second blast (set by the combinations); spent (second blast taken).
  static constexpr int bomb_fresh = 1;
  static constexpr int bomb_first_blast = 2;
  static constexpr int bomb_second_due = 3;
  static constexpr int bomb_spent = 4;
  // A bomb that a hit sets off and leaves on the board (fresh or second due).
  static constexpr bool is_bomb_unfired(int state) { return state == bomb_fresh || state == bomb_second_due; }
  // A bomb that has just gone off and stays (first blast taken or spent).
  static constexpr bool is_bomb_fired(int state) { return state == bomb_first_blast || state == bomb_spent; }
  // The state a hit moves an unfired bomb to.
  static constexpr int bomb_after_blast(int state) {
    return state == bomb_fresh ? bomb_first_blast : bomb_spent;
  }
  // A bomb whose blast is the big one (second due or spent).
  static constexpr bool is_big_bomb(int state) { return state == bomb_second_due || state == bomb_spent; }

  // Stone types (symbol 9).
  static constexpr int stone_plain = 0;
  static constexpr int stone_oil = 1;
  static constexpr int stone_cake_lb = 10;  // 10..13, the quarters of a 2x2 cake
  static constexpr int stone_cake_lt = 11;
  static constexpr int stone_cake_rt = 12;
  static constexpr int stone_cake_rb = 13;
  static constexpr int stone_block_part = 20;  // 20..23, the quarters of a coloured 2x2 block
  static constexpr int stone_block_last = 23;
  static constexpr bool is_cake_stone_type(int stone_type) {
    return stone_type >= stone_cake_lb && stone_type <= stone_cake_rb;
  }
  static constexpr bool is_block_stone_type(int stone_type) {
    return stone_type >= stone_block_part && stone_type <= stone_block_last;
  }

  // Values of the tap matrix besides a candy's colour: a special piece free to be tapped, and nothing
  // to tap.
  static constexpr int tap_special = 8;
  static constexpr int tap_none = -1;

  // Map kind of a position that chocolate grows from (it is not playable and holds nothing).
  static constexpr int map_chocolate_source = 5;

  // Spawn types of a special spawn position (0 draws from the level's spawn table).
  static constexpr int spawn_goods = 1;
  static constexpr int spawn_timer = 2;
  static constexpr int spawn_move_stone = 3;
  static constexpr int spawn_chocolate = 4;

  // Wheel modes and the side of the wheel's partner.
  static constexpr int wheel_plain = 0;
  static constexpr int wheel_line = 1;
  static constexpr int wheel_same = 2;
  static constexpr int wheel_wheel = 3;
  static constexpr int wheel_bomb = 4;
  static constexpr int wheel_fish = 5;
  static constexpr bool is_wheel_mode(int mode) { return mode >= wheel_plain && mode <= wheel_fish; }
  static constexpr int wheel_dir_right = 1;
  static constexpr int wheel_dir_down = 2;
  static constexpr int wheel_dir_left = 3;
  static constexpr int wheel_dir_up = 4;

  VRK_CandyCell() = default;
  ~VRK_CandyCell() = default;

  // Field by field, `sources` included.
  bool operator==(const VRK_CandyCell&) const = default;

  // ---- Copies and moves ----

  // Every field but `sources`; nothing when either cell is null.
  static void of_copy_all(const VRK_CandyCell* from, VRK_CandyCell* to);
  // A new cell with every field but `sources` copied (its `sources` empty).
  std::unique_ptr<VRK_CandyCell> of_clone() const;
  // The content part (`symbol` through `in_combo`); nothing when either cell is null.
  static void VRK_of_copy_dynamic(const VRK_CandyCell* from, VRK_CandyCell* to);
  // Swaps the content parts; false when either cell is null.
  static bool VRK_VRK_do_exchange(VRK_CandyCell* a, VRK_CandyCell* b);
  // Empties a position whose piece has fallen away. Returns true.
  bool do_clear_symbol_for_down();
  // Swaps `symbol` and `color2` of a two-colour candy; false when there is nothing to swap.
  bool do_color2();
  // Puts a special piece of `colour` (0..8) on a playable position; false (nothing changed) when refused.
  bool of_create_tool(int colour, int tool);

  // ---- Rules ----

  // Normalisation after loading: clamps every field and makes the position consistent. Draws rand() for
  // a random-colour candy (symbol 6 or 7).
  void of_format();
  // Spawn rule of a special spawn position; writes into the fresh cell `out` and answers whether it
  // produced a piece.
  bool of_create_by_new_type(int colours, int bomb_base, bool allow12, bool allow13, bool force12,
                             bool force13, VRK_CandyCell* out);
  // The clear rule: applies the round's reasons of this position in order.
  bool do_clear(const VRK_CandyCellClear& record);
  bool do_clear_by_reason(const ClearReason& reason);

  // ---- Queries ----

  bool is_playable() const { return map == 1; }
  // A bug: a move stone that climbs (`move_bug` 1) rather than one that is hit away.
  bool is_bug() const { return symbol == symbol_move_stone && move_bug == 1; }
  int of_get_color() const;
  int of_get_color_without_tool() const;
  int of_get_tool() const;
  bool can_click() const;
  bool can_move() const;
  bool can_move_except_bar() const;
  bool is_static_to_down() const;
  // Whether the piece of `upper` may fall into this position: direction 1 straight down, 2 from the
  // upper left, anything else from the upper right.
  bool can_down_from(const VRK_CandyCell* upper, int direction) const;
  bool can_clear_by_same_same() const;
  bool is_goods() const;
  bool is_stone_20_23() const;
  bool is_stone_10_13() const;
  bool is_space() const;
  bool can_create_tool() const;
  // The value of the position in the tap matrix: the colour of a candy without special piece (its
  // symbol; a lock, oil or wind leave it), tap_special for a special piece without lock, oil or wind,
  // tap_none for anything else.
  int of_get_tap_value() const;
  // The reason code that reaches the piece itself after the lock and oil layers took theirs.
  int of_get_clear_symbol_reason(const VRK_CandyCellClear& record) const;
  int of_get_clear_lock_reason(const VRK_CandyCellClear& record) const;
  // Sprite frame name of the piece; `flag` has no effect.
  std::string of_get_tex_file_symbol(bool flag = false) const;
  // Sprite frame name of the overlay of a +5 seconds, +5 moves or bomb-timer candy.
  std::string of_get_tex_file_tool() const;

  // ---- Static part: stays with the position ----
  std::int32_t map = 1;
  std::int32_t jelly = 0;
  bool spawn = false;
  std::int32_t spawn_type = 0;
  std::int32_t spawn_type2 = -1;
  std::int32_t spawn_chance = 1;
  std::int32_t spawn_chance2 = -1;
  std::int32_t spawn_burst = 0;
  bool spawn_counted = false;
  std::int32_t spawn_count = 0;
  std::int32_t spawn_index = 0;
  bool bar_up = false;
  bool bar_left = false;
  bool bar_right = false;
  bool bar_down = false;
  std::vector<VRK_CellPoint> sources;
  bool exit = false;
  bool on_road = false;
  bool has_source = false;
  bool is_source = false;

  // ---- Content part: moves with the piece ----
  std::int32_t symbol = -1;
  std::int32_t stone_type = 0;
  std::int32_t stone_hits = 0;
  bool stone_flag = false;
  std::int32_t part_colour = -1;
  std::int32_t move_level = 0;
  std::int32_t move_bug = 0;
  std::int32_t chocolate_level = 0;
  std::int32_t tool = 0;
  std::int32_t tool_state = 0;
  std::int32_t wheel_mode = 0;
  std::int32_t wheel_direction = -1;
  std::int32_t timer_moves = 0;
  bool timer_flag = true;
  std::int32_t color2 = -1;
  std::int32_t lock = 0;
  std::int32_t oil = 0;
  std::int32_t coin = 0;
  std::int32_t wind = 0;
  bool clearable = true;
  bool bomb_done = false;
  bool bomb_armed = false;
  bool in_combo = false;
};

// ---- Inline queries (called for every cell by the board's walks) ----

inline bool VRK_CandyCell::do_color2() {
  if (!is_playable() || !is_colour_symbol(symbol) || !is_colour_symbol(color2)) return false;
  std::swap(symbol, color2);
  return true;
}

inline int VRK_CandyCell::of_get_color() const { return is_playable() && is_colour_symbol(symbol) ? symbol : -1; }

inline int VRK_CandyCell::of_get_tap_value() const {
  if (!is_piece_symbol(symbol)) return tap_none;
  if (!is_special_tool(tool)) return symbol;
  return lock == 0 && oil == 0 && wind == 0 ? tap_special : tap_none;
}

inline int VRK_CandyCell::of_get_color_without_tool() const {
  if (is_special_tool(tool)) return -1;
  return of_get_color();
}

inline int VRK_CandyCell::of_get_tool() const { return is_playable() && is_piece_symbol(symbol) ? tool : 0; }

inline bool VRK_CandyCell::can_click() const {
  return is_playable() && is_piece_symbol(symbol) && lock == 0 && oil == 0 && wind == 0;
}

inline bool VRK_CandyCell::can_move_except_bar() const {
  return is_playable() && symbol >= 0 && symbol != symbol_stone && symbol != symbol_chocolate && lock == 0 &&
         oil == 0 && wind == 0;
}

inline bool VRK_CandyCell::can_move() const {
  return can_move_except_bar() && !(bar_up && bar_left && bar_right && bar_down);
}

inline bool VRK_CandyCell::is_static_to_down() const {
  return !is_playable() || lock != 0 || oil != 0 || wind != 0 || symbol == symbol_stone ||
         symbol == symbol_chocolate || bar_down;
}

inline bool VRK_CandyCell::can_down_from(const VRK_CandyCell* upper, int direction) const {
  if (!upper || !upper->is_playable() || upper->lock != 0 || upper->oil != 0 || upper->wind != 0 ||
      upper->symbol < 0 || upper->symbol == symbol_stone || upper->symbol == symbol_chocolate ||
      (upper->bar_up && upper->bar_left && upper->bar_right && upper->bar_down)) {
    return false;
  }
  if (direction == 1) return !upper->bar_down && !bar_up;
  if (direction == 2) return (!upper->bar_down && !bar_left) || (!upper->bar_right && !bar_up);
  return (!upper->bar_down && !bar_right) || (!upper->bar_left && !bar_up);
}

inline bool VRK_CandyCell::is_goods() const {
  return is_playable() && (symbol == symbol_goods12 || symbol == symbol_goods13);
}

inline bool VRK_CandyCell::is_space() const { return is_playable() && symbol == symbol_empty && wind == 0; }
