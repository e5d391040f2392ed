// The board cell on arbitrary bytes: the bytes fill the cell's fields (any value, in or out of range),
// normalisation must then give a consistent position; the clear rule, the spawn rule, the queries and
// the frame names run on the result with reasons taken from the remaining bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/VRK_CandyCell.h"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::int32_t next_int() {
    // Mostly small values around the ranges, sometimes any 32-bit value.
    const std::uint8_t b = next_byte();
    if (b != 0xff) return static_cast<std::int8_t>(b) / 4;
    std::int32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v = static_cast<std::int32_t>((static_cast<std::uint32_t>(v) << 8) | next_byte());
    return v;
  }
  bool next_bool() { return next_byte() & 1; }
  bool empty() const { return pos_ >= size_; }

 private:
  std::uint8_t next_byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void fill(VRK_CandyCell& c, Bytes& in) {
  for (std::int32_t* f : {&c.map,          &c.jelly,         &c.spawn_type,  &c.spawn_type2,
                          &c.spawn_chance, &c.spawn_chance2, &c.spawn_burst, &c.spawn_count,
                          &c.spawn_index,  &c.symbol,        &c.stone_type,  &c.stone_hits,
                          &c.part_colour,  &c.move_level,    &c.move_bug,    &c.chocolate_level,
                          &c.tool,         &c.tool_state,    &c.wheel_mode,  &c.wheel_direction,
                          &c.timer_moves,  &c.color2,        &c.lock,        &c.oil,
                          &c.coin,         &c.wind}) {
    *f = in.next_int();
  }
  for (bool* f : {&c.spawn, &c.spawn_counted, &c.bar_up, &c.bar_left, &c.bar_right, &c.bar_down, &c.on_road,
                  &c.stone_flag, &c.timer_flag, &c.clearable, &c.bomb_done, &c.bomb_armed, &c.in_combo}) {
    *f = in.next_bool();
  }
}

void check_normalised(const VRK_CandyCell& c) {
  const bool piece = c.symbol >= 0 && c.symbol <= 8;
  if (c.map < 0 || c.map > 5 || c.symbol < -1 || c.symbol > 13) __builtin_trap();
  if (!c.is_playable() && (c.symbol != -1 || c.jelly || c.lock || c.oil || c.coin || c.wind || c.tool)) {
    __builtin_trap();
  }
  if (c.symbol == 8 && c.tool != 5 && c.tool != 7) __builtin_trap();
  if ((c.tool == 5 || c.tool == 7) && c.symbol != 8) __builtin_trap();
  if (c.on_road && c.jelly != 0) __builtin_trap();
  if (c.wind != 0 && piece) __builtin_trap();
  if (c.symbol == 6 || c.symbol == 7) __builtin_trap();  // a random colour is always drawn
  if (c.spawn_chance < 1 || c.spawn_chance2 < 1 || c.color2 < -1 || c.color2 > 7) __builtin_trap();
}

// The clear rule only takes away: a normalised cell stays inside the ranges normalisation gave it.
void check_normalised_ranges(const VRK_CandyCell& c) {
  if (c.jelly < 0 || c.jelly > 5 || c.lock < 0 || c.lock > 2 || c.oil < 0 || c.oil > 2) __builtin_trap();
  if (c.tool_state < 0 || c.tool_state > 4 || c.wind < 0 || c.wind > 2 || c.symbol < -1) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  VRK_CandyCell raw;
  fill(raw, in);

  // Everything must also hold up on a cell that was never normalised.
  VRK_CandyCell out;
  (void)raw.of_get_tex_file_symbol();
  (void)raw.of_get_tex_file_tool();
  (void)raw.of_create_by_new_type(in.next_int(), in.next_int(), in.next_bool(), in.next_bool(),
                                  in.next_bool(), in.next_bool(), &out);

  VRK_CandyCell cell = raw;
  cell.of_format();
  check_normalised(cell);

  VRK_CandyCellClear record;
  for (int i = 0; i < 6 && !in.empty(); ++i) record.reasons.push_back(ClearReason{in.next_int()});
  (void)cell.of_get_clear_symbol_reason(record);
  (void)cell.of_get_clear_lock_reason(record);
  VRK_CandyCell upper = raw;
  (void)cell.can_down_from(&upper, in.next_int());
  (void)cell.can_click();
  (void)cell.can_move();
  (void)cell.is_static_to_down();
  (void)cell.can_clear_by_same_same();
  (void)cell.can_create_tool();
  cell.do_clear(record);
  check_normalised_ranges(cell);
  (void)cell.of_get_tex_file_symbol();
  (void)cell.of_get_tex_file_tool();
  VRK_CandyCell::VRK_VRK_do_exchange(&cell, &raw);
  (void)cell.do_color2();
  (void)cell.of_create_tool(in.next_int(), in.next_int());
  return 0;
}
