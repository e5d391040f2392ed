/*
 * Turns a level's text into goal amounts and star scores, then counts play against them. Amounts,
 * progress, level keys and icons all share one slot numbering, so a goal is the same index in
 * every table. Construction reads the amounts, and of_set_level_start then adds the jelly goal and
 * builds the goal list. During play, pairs of cell states from before and after a change advance
 * the progress and yield points, which reach the score through of_add_score. The icon methods use
 * the same counting helpers without changing progress, so the icons match the counters.
 */
#include "model/VRK_CandyTarget.h"

#include <algorithm>
#include <cstdlib>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyScreen.h"
#include "plat/files.h"
#include "toolkit/PF.h"

namespace {

// Level key of every slot; "" where the level file gives none (the jelly goal comes from the board, and
// slot 10 is only ever written, as "target_s8").
const std::array<std::string, VRK_CandyTarget::slot_count> slot_keys = {
    "target_score",     "",
    "target_s0",        "target_s1",
    "target_s2",        "target_s3",
    "target_s4",        "target_s5",
    "target_s6",        "target_s7",
    "",                 "target_s12",
    "target_s13",       "target_line",
    "target_bomb",      "target_same",
    "target_line_line", "target_bomb_bomb",
    "target_bomb_line", "target_same_same",
    "target_same_line", "target_same_bomb",
    "target_stone_0",   "target_stone_1",
    "target_stone_10",  "target_stone_20",
    "target_movestone", "target_chocolate",
    "target_lock",      "target_oil",
};

// Matched to slot_keys by position, so a slot added or moved in one table must be added or moved
// in the other and in the slot constants.
const std::array<std::string, VRK_CandyTarget::slot_count> slot_icons = {
    "target_score.png",     "jelly1.png",          "f0.png",
    "f1.png",               "f2.png",              "f3.png",
    "f4.png",               "f5.png",              "f6.png",
    "f7.png",               "",                    "f12.png",
    "f13.png",              "target_line.png",     "target_bomb.png",
    "target_same.png",      "target_line_line.png", "target_bomb_bomb.png",
    "target_bomb_line.png", "target_same_same.png", "target_same_line.png",
    "target_same_bomb.png", "stone1.png",          "stone_oil.png",
    "target_stone_10.png",  "target_stone_20.png", "move_stone1.png",
    "chocolate1.png",       "lock1.png",           "oil1.png",
};

// All three keys are written out, but only the last is read back.
const char* const star_keys[3] = {"target_score_star1", "target_score_star2", "target_score_star3"};

std::int64_t read_number(const std::string& text, const std::string& key) {
  return std::atol(PF::key(text, key).c_str());
}

using Cell = VRK_CandyCell;

}  // namespace

VRK_CandyTarget::VRK_CandyTarget(const std::string& level) : bonus_per_move(2000) { of_init(level); }

VRK_CandyTarget::~VRK_CandyTarget() = default;

// Throws std::out_of_range for a slot outside 0..29.
const std::string& VRK_CandyTarget::icon_of(int slot) { return slot_icons.at(slot); }

// Sets amounts, star scores and mode only; progress, score and stars are left as they are.
void VRK_CandyTarget::of_init(const std::string& level) {
  // The jelly slot has no level key, so the loop below skips it; it stays 0 until
  // of_set_level_start supplies the board's count.
  needed[slot_jelly] = 0;
  for (int slot = 0; slot < slot_count; ++slot) {
    if (!slot_keys[slot].empty()) needed[slot] = read_number(level, slot_keys[slot]);
  }
  // Only the 3-star score counts: the 1- and 2-star scores follow from it whatever the file says.
  star3 = read_number(level, star_keys[2]);
  // The cast drops the fraction: a star3 of 10001 gives star1 4000 and star2 7000.
  star1 = static_cast<std::int64_t>(0.4 * static_cast<double>(star3));
  star2 = static_cast<std::int64_t>(0.7 * static_cast<double>(star3));

  const plat::Files& files = plat::Files::instance();
  const std::string config = files.read_text(files.full_path("config/ormel_config"));
  // Mode 1 is the fallback for every value other than 2.
  game_score_type = read_number(config, "game_score_type") == 2 ? 2 : 1;
}

// Entries point at the live amounts and progress, so they must not outlive this object. The done
// flag is a snapshot taken here and goes stale as progress moves on.
std::vector<std::unique_ptr<VRK_VRK_CandyTargetSingle>> VRK_CandyTarget::of_get_target_list() {
  std::vector<std::unique_ptr<VRK_VRK_CandyTargetSingle>> out;
  for (int slot = 0; slot < slot_count; ++slot) {
    if (slot == slot_unused || needed[slot] <= 0) continue;
    auto entry = std::make_unique<VRK_VRK_CandyTargetSingle>();
    entry->icon = slot_icons[slot];
    entry->needed = &needed[slot];
    entry->progress = &progress[slot];
    entry->done = progress[slot] >= needed[slot];
    out.push_back(std::move(entry));
  }
  return out;
}

void VRK_CandyTarget::of_set_level_start(std::int64_t jelly_count, std::int64_t level_best_score) {
  // The jelly amount has to be set before the list is built, or a jelly goal would be left out of
  // it and out of the size test below.
  needed[slot_jelly] = jelly_count;
  list = of_get_target_list();
  // With a score goal of 5000 and 12 jellies the list has two entries, so the score amount becomes
  // 0 and the rebuilt list holds jelly alone. Zeroing the amount also makes is_passed ignore the
  // score.
  if (list.size() >= 2 && needed[slot_score] >= 1) {
    needed[slot_score] = 0;
    list = of_get_target_list();
  }
  best_score = level_best_score;
}

bool VRK_CandyTarget::is_passed() const {
  for (int slot = 0; slot < slot_count; ++slot) {
    if (needed[slot] >= 1 && progress[slot] < needed[slot]) return false;
  }
  return true;
}

VRK_CandyTarget::CellCount VRK_CandyTarget::count_cell(const VRK_CandyCell& before,
                                                       const VRK_CandyCell& after) const {
  // At most four slots are added: jelly, one for the symbol, lock and oil. That exactly fills the
  // array in CellCount, and add does not check bounds, so another goal kind needs a larger array.
  CellCount out;
  if (before.jelly >= 1) {
    // The 1000 points are for the cell, not per layer: 2 to 1 and 2 to 0 both give 1000, but only
    // reaching 0 advances the goal.
    out.points = after.jelly < before.jelly ? 1000 : 0;
    if (after.jelly == 0) out.add(slot_jelly);
  }
  // Each lock or oil layer lost gives 100, so lock 2 to 1 with oil 1 to 0 gives 200.
  out.points += (before.lock - after.lock) * 100 + (before.oil - after.oil) * 100;

  // A negative symbol afterwards means the cell lost what it held.
  const bool removed = after.symbol < 0;
  const int symbol = before.symbol;
  if (symbol == VRK_CandyCell::symbol_stone) {
    out.points += (before.stone_hits - after.stone_hits) * 100;
    // The stone's type is read from the cell before the clear: a removed stone has lost it.
    if (removed) {
      switch (before.stone_type) {
        case VRK_CandyCell::stone_plain: out.add(slot_stone0); break;
        case VRK_CandyCell::stone_oil: out.add(slot_stone1); break;
        case VRK_CandyCell::stone_cake_lb: out.add(slot_stone10); break;
        case VRK_CandyCell::stone_block_part: out.add(slot_stone20); break;
        default: break;
      }
    }
  } else if (symbol == VRK_CandyCell::symbol_chocolate) {
    out.points += (before.chocolate_level - after.chocolate_level) * 200;
    if (removed) out.add(slot_chocolate);
  } else if (symbol == VRK_CandyCell::symbol_move_stone) {
    out.points += (before.move_level - after.move_level) * 100;
    // Points come with every level lost, but the goal advances only on removal and when move_bug
    // is 0.
    if (before.move_bug == 0 && removed) out.add(slot_move_stone);
  } else if (Cell::is_piece_symbol(symbol)) {
    if (removed) {
      const int tool = before.tool;
      // A piece with a special tool counts toward its tool's goal instead of its colour's. A plain
      // piece of symbol 3 advances slot 5.
      if (!VRK_CandyCell::is_special_tool(tool)) {
        if (Cell::is_colour_symbol(symbol)) out.add(slot_colour0 + symbol);
      } else if (tool == VRK_CandyCell::tool_line_row || tool == VRK_CandyCell::tool_line_col) {
        out.add(slot_line);
        out.points += 500;
      } else if (tool == VRK_CandyCell::tool_same) {
        out.add(slot_same);
        out.points += 1500;
      } else if (tool == VRK_CandyCell::tool_bomb && Cell::is_bomb_fired(before.tool_state)) {
        out.add(slot_bomb);
        out.points += 1000;
      }
      // Tested outside the chain above, so the timer bonus is added whichever branch the tool
      // took.
      if (tool == VRK_CandyCell::tool_timer) out.points += 1000;
      // Each removed piece is worth more as move_rounds grows: a line piece at move_rounds 2 gives
      // 500 + 40 = 540.
      out.points += 20 * move_rounds;
    }
  } else if (symbol == VRK_CandyCell::symbol_goods12 || symbol == VRK_CandyCell::symbol_goods13) {
    if (removed) out.add(symbol == VRK_CandyCell::symbol_goods12 ? slot_goods12 : slot_goods13);
  }

  // Only losing the last layer counts as a goal, so lock 2 to 1 has scored above but does not
  // advance the slot.
  if (before.lock >= 1 && after.lock <= 0) out.add(slot_lock);
  if (before.oil >= 1 && after.oil <= 0) out.add(slot_oil);
  return out;
}

// Call once per change, as each call advances the counters again. The points are only returned;
// of_add_score puts them into the score.
std::int64_t VRK_CandyTarget::of_cal(const VRK_CandyCell& before, const VRK_CandyCell& after) {
  const CellCount count = count_cell(before, after);
  for (int i = 0; i < count.slot_count; ++i) ++progress[count.slots[i]];
  return count.points;
}

std::vector<std::string> VRK_CandyTarget::of_get_target_play_imgs_symbol(const VRK_CandyCell& before,
                                                                       const VRK_CandyCell& after) const {
  const CellCount count = count_cell(before, after);
  std::vector<std::string> out;
  for (int i = 0; i < count.slot_count; ++i) out.push_back(slot_icons[count.slots[i]]);
  return out;
}

// Mode 2 replaces only the points, so of_cal is still needed to advance the goals.
std::int64_t VRK_CandyTarget::of_cal_score_by_config(const VRK_CandyCell& before,
                                                     const VRK_CandyCell& after,
                                                     std::int64_t& points) const {
  if (game_score_type != 2) return points;
  // Grows by 50 per fall round up to 400: 3 rounds give 150, and 8 or more give 400.
  const std::int64_t base = std::min<std::int64_t>(50 * fall_rounds, 400);
  std::int64_t mode2 = 0;
  // Other symbols, such as stones or chocolate, leave mode2 at 0, so in mode 2 their points are
  // replaced by 0.
  if (Cell::is_colour_symbol(before.symbol)) {
    const bool is_bomb = before.tool == VRK_CandyCell::tool_bomb;
    if (after.symbol < 0) {
      // Tools 1 to 10 score as tools, but for tool 3; the egg and the luck candy do not.
      const bool scored_tool = before.tool >= Cell::tool_line_row && before.tool <= Cell::tool_timer &&
                               before.tool != Cell::tool_unused;
      mode2 = base + (scored_tool ? 300 : 100);
    } else if (is_bomb && Cell::is_bomb_unfired(before.tool_state) && Cell::is_colour_symbol(after.symbol) &&
               after.tool == VRK_CandyCell::tool_bomb && Cell::is_bomb_fired(after.tool_state)) {
      mode2 = base + 100;
    }
  }
  points = mode2;
  return points;
}

// Unused places hold 0, which is also slot_score, so callers must stop at count. A bomb with a
// line advances three goals: the combination, the bomb and the line.
std::array<int, 3> VRK_CandyTarget::combo_slots(ClearAction action, int& count) {
  switch (action) {
    case clear_line_line: count = 1; return {slot_line_line, 0, 0};
    case clear_bomb_bomb: count = 1; return {slot_bomb_bomb, 0, 0};
    case clear_bomb_line: count = 3; return {slot_bomb_line, slot_bomb, slot_line};
    case clear_same_line: count = 1; return {slot_same_line, 0, 0};
    case clear_same_bomb: count = 2; return {slot_same_bomb, slot_bomb, 0};
    case clear_same_same: count = 1; return {slot_same_same, 0, 0};
    default: count = 0; return {0, 0, 0};
  }
}

// Advances goals only; the returned 1 is a constant, not points.
std::int64_t VRK_CandyTarget::of_cal_big(ClearAction action) {
  int count = 0;
  const std::array<int, 3> slots = combo_slots(action, count);
  for (int i = 0; i < count; ++i) ++progress[slots[i]];
  return 1;
}

std::vector<std::string> VRK_CandyTarget::of_get_target_play_imgs_big(ClearAction action) const {
  int count = 0;
  const std::array<int, 3> slots = combo_slots(action, count);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(slot_icons[slots[i]]);
  return out;
}

// The score is itself the progress of the score goal, so adding points can also complete that
// goal. The tests run from low to high so the highest threshold reached wins, and stars do not
// drop if the score later falls.
void VRK_CandyTarget::of_add_score(std::int64_t points) {
  std::int64_t& score = progress[slot_score];
  score += points;
  if (score > best_score) best_score = score;
  if (score >= star1) stars = 1;
  if (score >= star2) stars = 2;
  if (score >= star3) stars = 3;
}

// Writes the amounts as they stand now: after of_set_level_start has dropped a score goal,
// target_score is written as 0.
std::string VRK_CandyTarget::of_create_string() const {
  std::string out = "\r\n[target]\r\n";
  auto slot_record = [&](int slot) {
    out += PF::create_key(slot == slot_unused ? std::string("target_s8") : slot_keys[slot], needed[slot]);
  };
  slot_record(slot_score);
  // Starts at the first colour because the jelly slot has no key to write under.
  for (int slot = slot_colour0; slot <= slot_same_bomb; ++slot) slot_record(slot);
  out += PF::create_key(star_keys[0], star1);
  out += PF::create_key(star_keys[1], star2);
  out += PF::create_key(star_keys[2], star3);
  for (int slot = slot_stone0; slot <= slot_oil; ++slot) slot_record(slot);
  out += "\r\n[target]\r\n";
  return out;
}
