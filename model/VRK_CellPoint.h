// The small shared records of the board: a position, the clear reasons of a round, the clear record of
// one position, a pending special-piece activation and the action of one tap.
#pragma once

#include <cstdint>
#include <vector>

// Effect nodes belong to the scene; the model only carries pointers to them and never owns them.
namespace plat {
class Node;
}
using EffectNode = plat::Node;

// A board position. Row 0 is the bottom row, rows grow upward and columns to the right; (-1, -1) is no
// position.
struct VRK_CellPoint {
  std::int32_t row = -1;
  std::int32_t col = -1;

  // The four neighbours in the order right, left, up, down, without any test against the board.
  static std::vector<VRK_CellPoint> get_around(std::int32_t row, std::int32_t col);

  friend bool operator==(const VRK_CellPoint&, const VRK_CellPoint&) = default;
};

// Codes of ClearReason: why a cell is cleared in the current round. Each code is one hit.
enum ClearReasonCode : std::int32_t {
  reason_plain = 1,
  reason_block_hit = 2,
  reason_line = 3,
  reason_bomb = 4,
  reason_same = 5,
  reason_fish = 6,
  reason_cake = 7,
  reason_block = 8,
  reason_wind = 9,
  reason_full_line = 10,
};

struct ClearReason {
  std::int32_t code = 0;
};

// The clear record of one board position for the current round. A non-empty list of reasons means that
// the cell is cleared; the reasons are applied in the order they were added.
struct VRK_CandyCellClear {
  std::vector<ClearReason> reasons;
  VRK_CellPoint point{-1, -1};

  // Whether one of the reasons has `code`.
  bool has_reason(std::int32_t code) const {
    for (const ClearReason& reason : reasons) {
      if (reason.code == code) return true;
    }
    return false;
  }

  // Back to the state before a round: no reasons, no point.
  void reset() {
    reasons.clear();
    point = VRK_CellPoint{-1, -1};
  }
};

// Kind of a pending special-piece activation.
enum VRK_ToolDoingType : std::int32_t {
  doing_none = 0,
  doing_line_row = 1,
  doing_line_col = 2,
  doing_line_line = 3,
  doing_bomb = 4,
  doing_bomb_big = 5,
  doing_bomb_line_row = 6,
  doing_bomb_line_col = 7,
  doing_same = 8,
  doing_same_line = 9,
  doing_same_bomb = 10,
  doing_same_same = 11,
  doing_fish = 12,
  doing_fish_bomb = 13,
  doing_fish_line = 14,
  doing_fish_same = 15,
  doing_wheel = 16,
  doing_wheel_line = 17,
  doing_wheel_bomb = 18,
  doing_wheel_same = 19,
  doing_wheel_fish = 20,
  doing_wheel_wheel = 21,
};

// What one tap (or, in swap mode, one exchange) does.
enum ClearAction : std::int32_t {
  clear_none = 0,
  clear_normal = 1,
  clear_line_line = 2,
  clear_bomb_bomb = 3,
  clear_bomb_line = 4,
  clear_same = 5,
  clear_same_line = 6,
  clear_same_bomb = 7,
  clear_same_same = 8,
  clear_fish_same = 9,
  clear_fish_line = 10,
  clear_fish_bomb = 11,
  clear_wheel = 12,
  clear_wheel_line = 13,
  clear_wheel_bomb = 14,
  clear_wheel_same = 15,
  clear_wheel_fish = 16,
  clear_wheel_wheel = 17,
};

// One pending special-piece activation. Copies get their own lists; the effect nodes (`sprites`,
// `wheel_node`) are shared, never owned.
struct ToolNeeding {
  explicit ToolNeeding(VRK_ToolDoingType type = doing_none) : type(type) {}

  VRK_ToolDoingType type;
  VRK_CellPoint point{-1, -1};
  VRK_CellPoint point2{-1, -1};
  VRK_CellPoint point3{-1, -1};
  std::int32_t colour = -1;
  std::int32_t stage = 0;
  std::int32_t fish_colour = -1;
  std::vector<VRK_CellPoint> fish_targets;
  std::vector<EffectNode*> sprites;
  std::int32_t same_colour = -1;
  std::vector<VRK_CellPoint> same_targets;
  std::vector<VRK_CellPoint> same_same_targets;
  std::int32_t direction = 0;
  EffectNode* wheel_node = nullptr;
  bool skip_own_cell = false;
};
