// The goals of the level being played: 30 goal slots (amount asked for and progress made), the star
// scores, the scoring mode, the score with the level's best score and the stars reached, and the
// per-move counters that the move driver keeps here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/VRK_CellPoint.h"

class VRK_CandyCell;

// One active goal as the screens show it. The two pointers point into the owning VRK_CandyTarget.
struct VRK_VRK_CandyTargetSingle {
  std::string icon;
  const std::int64_t* needed = nullptr;
  const std::int64_t* progress = nullptr;
  bool done = false;
};

class VRK_CandyTarget {
 public:
  static constexpr int slot_count = 30;
  // Slot numbers the rules address by name.
  static constexpr int slot_score = 0;
  static constexpr int slot_jelly = 1;
  static constexpr int slot_colour0 = 2;  // 2..9: colours 0..7
  static constexpr int slot_unused = 10;
  static constexpr int slot_goods12 = 11;
  static constexpr int slot_goods13 = 12;
  static constexpr int slot_line = 13;
  static constexpr int slot_bomb = 14;
  static constexpr int slot_same = 15;
  static constexpr int slot_line_line = 16;
  static constexpr int slot_bomb_bomb = 17;
  static constexpr int slot_bomb_line = 18;
  static constexpr int slot_same_same = 19;
  static constexpr int slot_same_line = 20;
  static constexpr int slot_same_bomb = 21;
  static constexpr int slot_stone0 = 22;
  static constexpr int slot_stone1 = 23;
  static constexpr int slot_stone10 = 24;
  static constexpr int slot_stone20 = 25;
  static constexpr int slot_move_stone = 26;
  static constexpr int slot_chocolate = 27;
  static constexpr int slot_lock = 28;
  static constexpr int slot_oil = 29;

  // Zeroes every field, sets the bonus per move and reads the goals from the level text.
  explicit VRK_CandyTarget(const std::string& level);
  ~VRK_CandyTarget();
  VRK_CandyTarget(const VRK_CandyTarget&) = delete;
  VRK_CandyTarget& operator=(const VRK_CandyTarget&) = delete;

  // Reads the goal amounts, the star scores (star1 and star2 follow from star3) and the scoring mode
  // ("game_score_type" of "config/ormel_config").
  void of_init(const std::string& level);
  // The active goals in slot order (slot 10 never counts).
  std::vector<std::unique_ptr<VRK_VRK_CandyTargetSingle>> of_get_target_list();
  // The level start's part of the goals: the jelly goal from the board's jelly count, the goal list
  // (a score goal counts only when it is the only goal) and the level's best score.
  void of_set_level_start(std::int64_t jelly_count, std::int64_t level_best_score);
  // Every goal with an amount of 1 or more is reached (a level without goals is passed).
  bool is_passed() const;
  // Mode 1 points of one cell's change, counting the goals it advances.
  std::int64_t of_cal(const VRK_CandyCell& before, const VRK_CandyCell& after);
  // Mode 2 replaces `points` by its own points and returns them; mode 1 returns `points` unchanged.
  std::int64_t of_cal_score_by_config(const VRK_CandyCell& before, const VRK_CandyCell& after,
                                      std::int64_t& points) const;
  // Counts the combination goals of one combination; returns 1.
  std::int64_t of_cal_big(ClearAction action);
  // Adds points to the score; raises the best score and the stars.
  void of_add_score(std::int64_t points);
  // Icon frames of the counters that of_cal advances for the same pair of cells.
  std::vector<std::string> of_get_target_play_imgs_symbol(const VRK_CandyCell& before,
                                                         const VRK_CandyCell& after) const;
  // Icon frames of the counters that of_cal_big advances for the action.
  std::vector<std::string> of_get_target_play_imgs_big(ClearAction action) const;
  // The goals written as a [target] section.
  std::string of_create_string() const;

  // Icon frame of a slot; "" for slot 10.
  static const std::string& icon_of(int slot);

  std::int64_t game_score_type = 0;
  std::array<std::int64_t, slot_count> needed{};
  std::int64_t star1 = 0;
  std::int64_t star2 = 0;
  std::int64_t star3 = 0;
  std::array<std::int64_t, slot_count> progress{};
  std::vector<std::unique_ptr<VRK_VRK_CandyTargetSingle>> list;
  std::int64_t best_score = 0;
  std::int64_t stars = 0;
  std::int64_t move_rounds = 0;
  std::int64_t move_score = 0;
  std::int64_t move_cleared = 0;
  std::int64_t valid_taps = 0;
  std::int64_t fall_rounds = 0;
  std::int64_t bonus_per_move = 0;

 private:
  // What one cell's change gives: its mode 1 points and the slots it advances, in icon order.
  struct CellCount {
    std::int64_t points = 0;
    std::array<int, 4> slots{};
    int slot_count = 0;
    void add(int slot) { slots[slot_count++] = slot; }
  };
  CellCount count_cell(const VRK_CandyCell& before, const VRK_CandyCell& after) const;
  // The combination slots of an action, in icon order; the count is written to `count`.
  static std::array<int, 3> combo_slots(ClearAction action, int& count);
};
