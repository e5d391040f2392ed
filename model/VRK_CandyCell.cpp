/*
 * Holds the rules of a single board position: copying and swapping its content, normalising loaded
 * values, rolling a special spawn, applying a round's hits and naming sprite frames. do_clear
 * walks the reasons of a record and hands them one by one to do_clear_by_reason, which normally
 * spends one layer per reason: lock, then oil, then the content itself. A bomb that goes off stays
 * on the board, and its clearable, bomb_armed and tool_state fields then decide how later hits
 * treat it. of_format establishes the ranges and field combinations that the other rules rely on,
 * so it has to run before play. Spawns and random colours draw from rand(), so their outcome
 * depends on the order of calls.
 */
#include "model/VRK_CandyCell.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

void clamp_to(std::int32_t& value, int low, int high) { value = std::clamp<std::int32_t>(value, low, high); }

// Calls f(a.field, b.field) for every field of the content part, `symbol` through `in_combo`.
template <typename A, typename B, typename F>
void for_each_content_field(A& a, B& b, F f) {
  // Copy and exchange both run over this one list, so a content field left out of it would stay
  // behind when its piece moves. Static fields such as map, jelly and sources must stay out, or
  // they would travel with the piece.
  f(a.symbol, b.symbol);
  f(a.stone_type, b.stone_type);
  f(a.stone_hits, b.stone_hits);
  f(a.stone_flag, b.stone_flag);
  f(a.part_colour, b.part_colour);
  f(a.move_level, b.move_level);
  f(a.move_bug, b.move_bug);
  f(a.chocolate_level, b.chocolate_level);
  f(a.tool, b.tool);
  f(a.tool_state, b.tool_state);
  f(a.wheel_mode, b.wheel_mode);
  f(a.wheel_direction, b.wheel_direction);
  f(a.timer_moves, b.timer_moves);
  f(a.timer_flag, b.timer_flag);
  f(a.color2, b.color2);
  f(a.lock, b.lock);
  f(a.oil, b.oil);
  f(a.coin, b.coin);
  f(a.wind, b.wind);
  f(a.clearable, b.clearable);
  f(a.bomb_done, b.bomb_done);
  f(a.bomb_armed, b.bomb_armed);
  f(a.in_combo, b.in_combo);
}

}  // namespace

// ---- Copies and moves ----

void VRK_CandyCell::of_copy_all(const VRK_CandyCell* from, VRK_CandyCell* to) {
  if (!from || !to || from == to) return;
  // The whole-object assignment would overwrite the target's sources, so they are moved aside
  // first and put back afterwards.
  std::vector<VRK_CellPoint> kept = std::move(to->sources);
  *to = *from;
  to->sources = std::move(kept);
}

std::unique_ptr<VRK_CandyCell> VRK_CandyCell::of_clone() const {
  auto clone = std::make_unique<VRK_CandyCell>();
  of_copy_all(this, clone.get());
  return clone;
}

void VRK_CandyCell::VRK_of_copy_dynamic(const VRK_CandyCell* from, VRK_CandyCell* to) {
  if (!from || !to) return;
  for_each_content_field(*to, *from, [](auto& target, const auto& source) { target = source; });
}

// Passing the same cell twice changes nothing and still returns true.
bool VRK_CandyCell::VRK_VRK_do_exchange(VRK_CandyCell* a, VRK_CandyCell* b) {
  if (!a || !b) return false;
  for_each_content_field(*a, *b, [](auto& x, auto& y) { std::swap(x, y); });
  return true;
}

// Resets only part of the content: chocolate_level, move_level, coin, color2 and the bomb flags
// keep their old values. The tool becomes -1, not tool_none, so a test for "no tool" must not rely
// on 0 alone.
bool VRK_CandyCell::do_clear_symbol_for_down() {
  lock = 0;
  oil = 0;
  timer_moves = 0;
  wind = 0;
  timer_flag = false;
  tool = -1;
  tool_state = 0;
  symbol = symbol_empty;
  stone_type = 0;
  stone_hits = 0;
  return true;
}

// Refuses before the first write, so a false return leaves the cell as it was. What lies on the
// position is not checked and gets replaced. Colour 3 with a fish gives symbol 3, while colour 3
// with a wheel gives symbol 8, because wheels and colour bombs lie on the carrier.
bool VRK_CandyCell::of_create_tool(int colour, int new_tool) {
  if (!is_piece_symbol(colour) || new_tool <= 0 || !is_playable()) return false;
  symbol = is_carried_tool(new_tool) ? symbol_tool : colour;
  tool = new_tool;
  // A bomb has to start in an unfired state, since do_clear_by_reason would simply remove one
  // whose state is 0.
  if (new_tool == tool_bomb) tool_state = bomb_fresh;
  return true;
}

// ---- Normalisation ----

void VRK_CandyCell::of_format() {
  clamp_to(map, 0, 5);
  clamp_to(jelly, 0, 5);
  clamp_to(spawn_type, 0, 4);
  clamp_to(spawn_type2, -1, 4);
  // The lower bound of 1 keeps the modulo in of_create_by_new_type away from zero.
  clamp_to(spawn_chance, 1, 10000);
  clamp_to(spawn_chance2, 1, 10000);
  clamp_to(symbol, symbol_empty, symbol_last);
  if (stone_type == stone_plain) {
    clamp_to(stone_hits, 0, 5);
  } else if (stone_type == stone_oil) {
    clamp_to(stone_hits, 0, 1);
  } else if (is_cake_stone_type(stone_type)) {
    clamp_to(stone_hits, 0, 3);
  } else if (is_block_stone_type(stone_type)) {
    clamp_to(stone_hits, 0, 6);
    clamp_to(part_colour, -1, symbol_colour_last);
  }
  clamp_to(move_level, 0, 2);
  clamp_to(chocolate_level, 0, 2);
  clamp_to(tool, tool_none, tool_last);
  clamp_to(tool_state, 0, bomb_spent);
  clamp_to(timer_moves, 0, 30);
  clamp_to(color2, -1, symbol_colour_last);
  clamp_to(lock, 0, 2);
  clamp_to(oil, 0, 2);
  clamp_to(coin, 0, 2);
  clamp_to(wind, 0, 2);

  if (spawn_type == 0) spawn_type2 = -1;

  // Each kind of content keeps only its own counter, because the clear rule would otherwise spend
  // a leftover lock or oil layer first. Chocolate of level 2 loaded with lock 1 ends up with level
  // 2 and lock 0.
  if (!is_playable()) {
    jelly = lock = oil = wind = stone_hits = chocolate_level = move_level = tool = coin = 0;
    symbol = symbol_empty;
  } else if (symbol == symbol_stone) {
    chocolate_level = move_level = tool = lock = oil = coin = 0;
  } else if (symbol == symbol_chocolate) {
    stone_hits = move_level = tool = lock = oil = coin = 0;
  } else if (symbol == symbol_move_stone) {
    stone_hits = chocolate_level = tool = lock = oil = coin = 0;
  } else if (symbol == symbol_goods12 || symbol == symbol_goods13 || symbol == symbol_empty) {
    stone_hits = chocolate_level = move_level = tool = lock = oil = coin = 0;
  } else {  // a candy or a carrier, 0..8
    stone_hits = chocolate_level = move_level = 0;
    // The tool decides the symbol here: colour 3 with a wheel becomes the carrier, and a carrier
    // with any other tool becomes a colour bomb. Afterwards the carrier and the carried tools
    // occur only together.
    if (is_carried_tool(tool)) {
      symbol = symbol_tool;
    } else if (symbol == symbol_tool) {
      tool = tool_same;
    }
  }

  // Two equal colours would make do_color2 a swap without effect, so 3 and 3 becomes 3 and 2, and
  // 0 and 0 becomes 0 and 1. An empty cell, with -1 in both, also gets 1 here, but do_color2
  // refuses empty cells.
  if (symbol == color2) color2 = (color2 == 0 || color2 == -1) ? 1 : color2 - 1;

  // A windy position holds no piece after loading. Because this test comes first, a random-colour
  // candy under wind disappears without using up a rand() draw.
  if (is_piece_symbol(symbol) && (wind == 1 || wind == 2)) {
    symbol = symbol_empty;
    tool = tool_none;
  } else if (is_random_colour_symbol(symbol)) {
    symbol = std::rand() % random_colours;
  }

  if (on_road) jelly = 0;
}

// ---- Spawn rule ----

bool VRK_CandyCell::of_create_by_new_type(int colours, int bomb_base, bool allow12, bool allow13,
                                          bool force12, bool force13, VRK_CandyCell* out) {
  if (!out || !spawn || spawn_type == 0) return false;
  int type = 0;
  if (spawn_counted) {
    // With a burst of 3, the first piece waits until spawn_count reaches spawn_chance and moves
    // the index to 1. The next two calls spawn at once, at index 1 and 2, and the index returns to
    // 0. The count and index advance even if the goods case below then refuses to produce
    // anything.
    const bool in_burst = spawn_burst >= 1 && spawn_index >= 1 && spawn_index < spawn_burst;
    if (in_burst || spawn_count >= spawn_chance) {
      type = spawn_type;
      spawn_count = 0;
      // Whenever the index reaches the burst length it starts again at 0.
      if (spawn_burst >= 1) spawn_index = spawn_index >= spawn_burst - 1 ? 0 : spawn_index + 1;
    }
  } else {
    // A first chance below 1 never hits; the second test always draws, except against a chance of 0
    // (a cell that was never normalised), which cannot be divided by.
    if (spawn_chance >= 1 && std::rand() % spawn_chance == 0) type = spawn_type;
    // When both draws hit, the second type replaces the first.
    if (spawn_chance2 != 0 && std::rand() % spawn_chance2 == 0) type = spawn_type2;
    // Forcing overrides both draws, but only in a cell that has goods as one of its types, and the
    // allow flags below still decide which goods may appear.
    if ((force12 || force13) && (spawn_type == spawn_goods || spawn_type2 == spawn_goods)) type = spawn_goods;
  }

  switch (type) {
    case spawn_goods:
      if (allow12 && allow13) {
        out->symbol = std::rand() % 2 == 0 ? symbol_goods12 : symbol_goods13;
      } else if (allow12 || allow13) {
        out->symbol = allow12 ? symbol_goods12 : symbol_goods13;
      } else {
        return false;
      }
      return true;
    case spawn_timer:
      // A colour count of zero or less gives colour 0 instead of a modulo by zero.
      out->symbol = colours > 0 ? std::rand() % colours : 0;
      out->tool = tool_timer;
      out->timer_moves = bomb_base;
      return true;
    case spawn_move_stone:
      out->symbol = symbol_move_stone;
      out->move_level = 1;
      return true;
    case spawn_chocolate:
      out->symbol = symbol_chocolate;
      out->chocolate_level = 1;
      return true;
    default:
      return false;
  }
}

// ---- Clear rule ----

bool VRK_CandyCell::do_clear(const VRK_CandyCellClear& record) {
  // The return value says that the record was applied, not that the piece has gone: goods hit by a
  // line stay, and the answer is still true.
  if (!is_playable() || wind == 1 || record.reasons.empty() || !clearable) return false;
  if (is_bug()) return false;
  for (const ClearReason& reason : record.reasons) {
    const bool was_clearable = clearable;
    do_clear_by_reason(reason);
    // A bomb that goes off sets clearable to false. Without this stop, the next reason of the same
    // round would find it already fired and remove it.
    if (wind == 1 || clearable != was_clearable) break;
  }
  if (symbol < 0) {
    color2 = -1;
    bomb_done = false;
    bomb_armed = false;
  }
  if (is_bomb_fired(tool_state)) color2 = -1;
  return true;
}

bool VRK_CandyCell::do_clear_by_reason(const ClearReason& reason) {
  const int code = reason.code;
  if (code == 0 || wind == 1) return false;
  // Wind 2 drops to 1 and shields the content from this hit. At wind 1 the position ignores
  // further reasons.
  if (wind == 2 && (code == reason_line || code == reason_bomb || code == reason_cake)) {
    wind = 1;
    return true;
  }
  // These two reasons go straight through lock and oil and remove even level 2 chocolate in one
  // go, leaving the jelly alone. A bomb is removed without going off. Stones, goods and empty
  // positions fall through to the ordinary rules.
  if (code == reason_wind || code == reason_full_line) {
    if (is_piece_symbol(symbol)) {
      lock = oil = 0;
      symbol = symbol_empty;
      return true;
    }
    if (symbol == symbol_chocolate) {
      chocolate_level = 0;
      symbol = symbol_empty;
      return true;
    }
    if (symbol == symbol_move_stone && !is_bug()) {
      symbol = symbol_empty;
      move_level = 0;
      return true;
    }
  }
  if (bomb_armed) {
    lock = oil = 0;
    // An armed cell whose tool is no longer a bomb vanishes at once. One that still holds a bomb
    // goes on to the piece branch, where a second-due bomb fires again and an already fired one is
    // removed.
    if (tool != tool_bomb) {
      symbol = symbol_empty;
      return true;
    }
  } else if (lock >= 1) {
    --lock;
    return true;
  } else if (oil >= 1) {
    --oil;
    return true;
  }

  if (symbol == symbol_stone) {
    if (stone_type == stone_plain || stone_type == stone_oil) {
      if (--stone_hits <= 0) symbol = stone_type = -1;
    } else if (is_cake_stone_type(stone_type)) {
      // Ordinary hits wear a cake quarter down to 1 and no further. Only the cake reason, with
      // stone_flag set, takes it away, whatever hits are left.
      if (stone_hits >= 2 && code != reason_cake) {
        --stone_hits;
      } else if (code == reason_cake && stone_flag) {
        stone_hits = 0;
        symbol = stone_type = -1;
      }
    } else if (is_block_stone_type(stone_type)) {
      // Both steps can happen in one call: a flagged quarter at 2 hit by reason_block drops to 1
      // and is removed straight away.
      if (stone_hits >= 2) --stone_hits;
      if (stone_hits == 1 && stone_flag && code == reason_block) {
        part_colour = -1;
        stone_hits = 0;
        symbol = stone_type = -1;
      }
    }
  } else if (symbol == symbol_chocolate) {
    if (--chocolate_level <= 0) symbol = symbol_empty;
  } else if (symbol == symbol_move_stone) {
    if (!is_bug() && --move_level <= 0) symbol = symbol_empty;
  } else if (is_piece_symbol(symbol)) {
    // Outside a combination, an unfired bomb goes from state 1 to 2 or from 3 to 4 and stays on
    // the board.
    if (tool == tool_bomb && is_bomb_unfired(tool_state) && !in_combo) {
      if (tool_state == bomb_second_due) bomb_done = true;
      tool_state = bomb_after_blast(tool_state);
      clearable = false;
      bomb_armed = true;
    } else {
      symbol = symbol_empty;
    }
    // The jelly loses a layer even when the bomb stays, so each of its blasts counts.
    if (jelly > 0) --jelly;
  } else if (symbol == symbol_goods12 || symbol == symbol_goods13) {
    if (code == reason_plain) symbol = symbol_empty;
  } else if (symbol == symbol_empty) {
    const bool takes_jelly = code == reason_plain || code == reason_line || code == reason_bomb ||
                             code == reason_fish || code == reason_cake;
    if (takes_jelly && jelly > 0) --jelly;
  }
  return true;
}

// ---- Queries ----

bool VRK_CandyCell::can_clear_by_same_same() const {
  return is_playable() && wind == 0 && symbol >= 0 && !is_goods() &&
         !(symbol == symbol_stone && is_cake_stone_type(stone_type)) && clearable;
}

// A block quarter worn down to 1 no longer counts, whereas a cake quarter counts until its last
// hit is gone.
bool VRK_CandyCell::is_stone_20_23() const {
  return is_playable() && symbol == symbol_stone && is_block_stone_type(stone_type) && stone_hits >= 2;
}

bool VRK_CandyCell::is_stone_10_13() const {
  return is_playable() && symbol == symbol_stone && is_cake_stone_type(stone_type) && stone_hits >= 1;
}

bool VRK_CandyCell::can_create_tool() const {
  return is_playable() && wind == 0 && is_colour_symbol(symbol) && !is_special_tool(tool) && lock == 0 &&
         oil == 0;
}

int VRK_CandyCell::of_get_clear_symbol_reason(const VRK_CandyCellClear& record) const {
  if (!is_playable() || record.reasons.empty() || wind != 0 || !is_piece_symbol(symbol)) return 0;
  // This mirrors the order in which do_clear_by_reason spends layers. With lock 1 and oil 1 the
  // third reason, index 2, reaches the piece; a record of two reasons gives 0.
  const std::int64_t layers = std::int64_t{lock} + oil;
  const std::size_t spent = static_cast<std::size_t>(std::max<std::int64_t>(0, layers));
  return spent < record.reasons.size() ? record.reasons[spent].code : 0;
}

int VRK_CandyCell::of_get_clear_lock_reason(const VRK_CandyCellClear& record) const {
  if (!is_playable() || !is_piece_symbol(symbol) || wind != 0 || lock < 1 || record.reasons.empty()) return 0;
  return record.reasons.front().code;
}

// ---- Sprite frame names ----

std::string VRK_CandyCell::of_get_tex_file_symbol(bool /*flag*/) const {
  if (!is_playable() || symbol == symbol_empty) return "";
  const std::string n_hits = std::to_string(stone_hits);
  if (is_colour_symbol(symbol)) {
    const std::string c = std::to_string(symbol);
    switch (tool) {
      case tool_none:
      case tool_add_time:
      case tool_add_moves:
      case tool_timer:
        return "f" + c + ".png";
      case tool_line_row:
        return "row_tool.png";
      case tool_line_col:
        return "col_tool.png";
      case tool_bomb:
        return "target_bomb.png";
      case tool_fish:
        return "bird0.png";
      case tool_egg:
        return "egg" + c + ".png";
      case tool_luck:
        return "luck" + c + ".png";
      default:
        return "";
    }
  }
  switch (symbol) {
    case symbol_tool:
      if (tool == tool_same) return "same.png";
      if (tool == tool_wheel) return "wheel.png";
      return "";
    case symbol_stone:
      // Block quarters answer before the hit test, so they have a frame even at 0 hits.
      if (is_block_stone_type(stone_type)) return "batch_back_128.png";
      if (stone_hits < 1) return "";
      switch (stone_type) {
        case stone_plain:
          return "stone" + n_hits + ".png";
        case stone_oil:
          return "stone_oil.png";
        case stone_cake_lb:
          return "cake_left_bottom" + n_hits + ".png";
        case stone_cake_lt:
          return "cake_left_top" + n_hits + ".png";
        case stone_cake_rt:
          return "cake_right_top" + n_hits + ".png";
        case stone_cake_rb:
          return "cake_right_bottom" + n_hits + ".png";
        default:
          return "";
      }
    case symbol_chocolate:
      return chocolate_level >= 1 ? "batch_back_128.png" : "";
    case symbol_move_stone:
      if (is_bug()) return move_level == 1 ? "move_stone_bug.png" : "";
      return move_level >= 1 ? "move_stone" + std::to_string(move_level) + ".png" : "";
    case symbol_goods12:
      return "f12.png";
    case symbol_goods13:
      return "f13.png";
    default:
      return "";
  }
}

std::string VRK_CandyCell::of_get_tex_file_tool() const {
  if (!is_playable() || !is_colour_symbol(symbol)) return "";
  if (tool == tool_add_time) return "add5seconds.png";
  if (tool == tool_add_moves) return "add5moves.png";
  if (tool == tool_timer && timer_moves >= 0) return "num" + std::to_string(timer_moves) + ".png";
  return "";
}
