// AStar: A* shortest-path search over a rectangular grid of free and blocked cells, square (4 or 8
// neighbours) or hexagonal (alternate rows shifted by half a cell). The grid owns one AStarNode per cell.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class AStarNode {
 public:
  // Value of f, g and h while unset.
  static constexpr float kUnset = 99999.0f;

  AStarNode(std::int64_t row, std::int64_t col, int blocked);

  // blocked = (v != 0).
  void of_set_value(int v);
  // Forgets the last search: no parent, f = g = h = unset, not visited.
  void of_reset();
  // Reached from p: g = p.g + the distance between the centres (unset for a null p), f = g + h.
  void of_set_parent(AStarNode* p);
  // The g that p would give, without changing anything.
  float of_cal_g_by_parent(const AStarNode* p) const;

  std::int64_t row;
  std::int64_t col;
  float f = kUnset;
  float g = kUnset;
  float h = kUnset;
  bool blocked;
  float x = 0;
  float y = 0;
  // 0 not visited, 1 open, 2 closed.
  std::int64_t state = 0;
  std::vector<AStarNode*> neighbours;
  AStarNode* parent = nullptr;
};

class AStar {
 public:
  // 0 square 4-neighbour, 1 square 8-neighbour, 2 hexagonal with even rows shifted, 3 hexagonal with odd
  // rows shifted.
  enum Mode : std::int32_t { kSquare4 = 0, kSquare8 = 1, kHexEven = 2, kHexOdd = 3 };

  static constexpr float kCellSize = 100.0f;
  static constexpr float kRowPitch = 86.6f;

  // rows x cols cells, a cell blocked when matrix[row][col] is non-zero (cells the matrix does not reach
  // are free); a negative size gives an empty grid.
  AStar(std::int32_t rows, std::int32_t cols, const std::vector<std::vector<int>>& matrix, std::int32_t mode);
  AStar(const AStar&) = delete;
  AStar& operator=(const AStar&) = delete;

  // The path from the target back to the start (target first); one node when start and target are the
  // same cell; empty when a cell lies outside the grid or no path exists. The nodes belong to the grid.
  std::vector<AStarNode*> of_find(std::int64_t row, std::int64_t col, std::int64_t target_row,
                                  std::int64_t target_col);

  bool VRK_is_valid(std::int64_t row, std::int64_t col) const;
  AStarNode* get(std::int64_t row, std::int64_t col) const;
  void block(std::int64_t row, std::int64_t col);
  void free(std::int64_t row, std::int64_t col);

  // Sets the node's h by the mode's estimate towards the target.
  void of_cal_h(AStarNode* node, const AStarNode* target) const;
  // Resets every node and sets its h towards the target.
  void of_find_reset_data(const AStarNode* start, const AStarNode* target);
  // Removes and returns the first open node with the smallest f, now closed; null for an empty list.
  static AStarNode* of_get_min_f(std::vector<AStarNode*>& open);

  std::int32_t mode;
  std::int32_t rows;
  std::int32_t cols;
  float cell_size = kCellSize;
  float row_pitch = kRowPitch;

 private:
  void of_set_position();
  void of_set_around();
  bool is_shifted_row(std::int64_t row) const;

  std::vector<std::vector<std::unique_ptr<AStarNode>>> nodes_;
};
