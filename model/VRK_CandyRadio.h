// A spawn table: the chances with which new pieces are dressed as they enter the board (special pieces,
// timers, obstacles, layers, second colours, goods). A level has three: "radio" for ordinary spawn
// positions, "radio_egg" for the contents of a broken egg and "radio_egg_good" for a broken luck egg.
// A value N is one chance in N: the test fires when N > 0 and rand() % N is 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"

class VRK_CandyRadio {
 public:
  // Builds the table from the value of one level record ("radio", "radio_egg" or "radio_egg_good").
  explicit VRK_CandyRadio(const std::string& block);

  // Sets every field to the decimal value of its key inside the block; an absent key gives 0.
  void of_init(const std::string& block);
  // A new piece for an ordinary spawn position, from the normal table.
  std::unique_ptr<VRK_CandyCell> of_create_cell_by_new(int colours, bool allow12, bool allow13) const;
  // The same cell written into `cell` (which starts again as a cell newly made), without allocating.
  void of_create_cell_by_new(int colours, bool allow12, bool allow13, VRK_CandyCell& cell) const;
  // The content of a broken egg, from the egg table.
  std::unique_ptr<VRK_CandyCell> of_create_cell_by_tool_11(int colours) const;
  // The content of a broken luck egg, from the luck-egg table.
  std::unique_ptr<VRK_CandyCell> of_create_cell_by_tool_12(int colours) const;
  // The table as a "radio" block.
  std::string of_create_string() const;
  // The record keys of a block that are not keys of the table (a misspelt key reads as nothing).
  static std::vector<std::string> of_unknown_keys(const std::string& block);

  // One field of the table with its key.
  struct Key {
    const char* name;
    std::int32_t VRK_CandyRadio::*field;
  };
  // Every key in field order, `bomb_timer_base_number` last.
  static const Key keys[42];

  std::int32_t radio_map_none = 0;
  std::int32_t radio_jelly_1 = 0;
  std::int32_t radio_jelly_2 = 0;
  std::int32_t radio_jelly_3 = 0;
  std::int32_t radio_jelly_4 = 0;
  std::int32_t radio_jelly_5 = 0;
  std::int32_t radio_stone_1 = 0;
  std::int32_t radio_stone_2 = 0;
  std::int32_t radio_stone_3 = 0;
  std::int32_t radio_stone_4 = 0;
  std::int32_t radio_stone_5 = 0;
  std::int32_t radio_chocolate_1 = 0;
  std::int32_t radio_chocolate_2 = 0;
  std::int32_t radio_move_stone_1 = 0;
  std::int32_t radio_move_stone_2 = 0;
  std::int32_t radio_bomb_timer_5 = 0;
  std::int32_t radio_bomb_timer_7 = 0;
  std::int32_t radio_bomb_timer_9 = 0;
  std::int32_t radio_bomb_timer_12 = 0;
  std::int32_t radio_bomb_timer_15 = 0;
  std::int32_t radio_bomb_timer_20 = 0;
  std::int32_t radio_bomb_timer_30 = 0;
  std::int32_t radio_color2 = 0;
  std::int32_t radio_lock_1 = 0;
  std::int32_t radio_lock_2 = 0;
  std::int32_t radio_oil_1 = 0;
  std::int32_t radio_oil_2 = 0;
  std::int32_t radio_coin_1 = 0;
  std::int32_t radio_coin_2 = 0;
  std::int32_t radio_tool_1 = 0;
  std::int32_t radio_tool_2 = 0;
  std::int32_t radio_tool_4 = 0;
  std::int32_t radio_tool_5 = 0;
  std::int32_t radio_tool_6 = 0;
  std::int32_t radio_tool_7 = 0;
  std::int32_t radio_tool_8 = 0;
  std::int32_t radio_tool_9 = 0;
  std::int32_t radio_tool_11 = 0;
  std::int32_t radio_tool_12 = 0;
  std::int32_t radio_fruit_12 = 0;
  std::int32_t radio_fruit_13 = 0;
  // Not a chance: the starting count of a bomb timer made by a special spawn position.
  std::int32_t bomb_timer_base_number = 0;
};
