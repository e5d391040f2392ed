// A* over the grid: the open list is scanned in insertion order, so equal f values go to the node that
// was opened first.
#include "toolkit/AStar.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Straight line between cell centres, the cost of one step. With the default cell size of 100 a
// side step on a square grid costs 100 and a diagonal one about 141.4.
float distance(const AStarNode& a, const AStarNode& b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Offset {
  int drow;
  int dcol;
};

// The order counts: neighbours are opened in this order and ties in f go to the earlier one, so
// reordering can change which of several equally short paths is returned.
constexpr Offset kStraight[] = {{0, +1}, {0, -1}, {+1, 0}, {-1, 0}};
constexpr Offset kDiagonal[] = {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}};
// Hexagonal rows: a row shifted right meets the next and previous rows at col and col + 1, an unshifted
// row at col - 1 and col.
constexpr Offset kHexShifted[] = {{+1, +1}, {-1, +1}};
constexpr Offset kHexUnshifted[] = {{+1, -1}, {-1, -1}};

}  // namespace

// Position and neighbours keep their defaults here; the grid fills them in once all its cells
// exist.
AStarNode::AStarNode(std::int64_t row_, std::int64_t col_, int blocked_)
    : row(row_), col(col_), blocked(blocked_ != 0) {}

void AStarNode::of_set_value(int v) { blocked = (v != 0); }

// Leaves the blocked flag, position and neighbours alone, as they describe the grid and not one
// search.
void AStarNode::of_reset() {
  parent = nullptr;
  f = g = h = kUnset;
  state = 0;
}

// Needs h to be set already, since f is built from it and h itself is not recomputed.
void AStarNode::of_set_parent(AStarNode* p) {
  parent = p;
  g = of_cal_g_by_parent(p);
  f = g + h;
}

float AStarNode::of_cal_g_by_parent(const AStarNode* p) const {
  return p ? p->g + distance(*this, *p) : kUnset;
}

AStar::AStar(std::int32_t rows_, std::int32_t cols_, const std::vector<std::vector<int>>& matrix,
             std::int32_t mode_)
    : mode(mode_), rows(std::max(rows_, 0)), cols(std::max(cols_, 0)) {
  nodes_.resize(static_cast<std::size_t>(rows));
  for (std::int32_t r = 0; r < rows; ++r) {
    auto& line = nodes_[static_cast<std::size_t>(r)];
    line.reserve(static_cast<std::size_t>(cols));
    // A row the matrix lacks gives a null pointer, and a missing cell below reads 0, which means
    // free.
    const std::vector<int>* values = static_cast<std::size_t>(r) < matrix.size() ? &matrix[r] : nullptr;
    for (std::int32_t c = 0; c < cols; ++c) {
      const int v = values && static_cast<std::size_t>(c) < values->size() ? (*values)[c] : 0;
      line.push_back(std::make_unique<AStarNode>(r, c, v));
    }
  }
  // Runs after the loops because linking neighbours looks up cells in later rows. of_set_around
  // appends, so a second call would list each neighbour twice.
  of_set_position();
  of_set_around();
}

// Meaningful in the two hexagonal modes only; any mode other than kHexEven gets the odd-row
// answer.
bool AStar::is_shifted_row(std::int64_t row) const {
  const bool even = row % 2 == 0;
  return mode == kHexEven ? even : !even;
}

void AStar::of_set_position() {
  const bool hex = mode == kHexEven || mode == kHexOdd;
  for (auto& line : nodes_) {
    for (auto& node : line) {
      const float r = static_cast<float>(node->row);
      const float c = static_cast<float>(node->col);
      if (hex) {
        // With odd rows shifted, cell (1, 0) lies at x = 50 + 50 = 100, y = 50 + 86.6 = 136.6.
        // Cell (0, 0) is at (50, 50), so the step between them is about 100, the same as along a
        // row.
        node->x = (c + 0.5f) * cell_size + (is_shifted_row(node->row) ? cell_size / 2 : 0.0f);
        node->y = cell_size / 2 + row_pitch * r;
      } else {
        // On square grids x follows the row and y the column, the reverse of the hexagonal layout.
        node->x = (r + 0.5f) * cell_size;
        node->y = (c + 0.5f) * cell_size;
      }
    }
  }
}

// Blocked cells are linked too and skipped during the search, so block() and free() need no
// rebuilding of these lists.
void AStar::of_set_around() {
  for (auto& line : nodes_) {
    for (auto& node : line) {
      std::vector<Offset> offsets(std::begin(kStraight), std::end(kStraight));
      if (mode == kSquare8) {
        offsets.insert(offsets.end(), std::begin(kDiagonal), std::end(kDiagonal));
      } else if (mode == kHexEven || mode == kHexOdd) {
        const auto& extra = is_shifted_row(node->row) ? kHexShifted : kHexUnshifted;
        offsets.insert(offsets.end(), std::begin(extra), std::end(extra));
      }
      for (const Offset& o : offsets) {
        // get() returns null beyond the border, so edge cells simply have fewer neighbours.
        if (AStarNode* n = get(node->row + o.drow, node->col + o.dcol)) node->neighbours.push_back(n);
      }
    }
  }
}

bool AStar::VRK_is_valid(std::int64_t row, std::int64_t col) const {
  return row >= 0 && row < rows && col >= 0 && col < cols;
}

AStarNode* AStar::get(std::int64_t row, std::int64_t col) const {
  if (!VRK_is_valid(row, col)) return nullptr;
  return nodes_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].get();
}

void AStar::block(std::int64_t row, std::int64_t col) {
  if (AStarNode* n = get(row, col)) n->of_set_value(1);
}

void AStar::free(std::int64_t row, std::int64_t col) {
  if (AStarNode* n = get(row, col)) n->of_set_value(0);
}

void AStar::of_cal_h(AStarNode* node, const AStarNode* target) const {
  const float dx = std::fabs(node->x - target->x);
  const float dy = std::fabs(node->y - target->y);
  switch (mode) {
    case kSquare8: {
      const float lo = std::min(dx, dy);
      // Cost of going diagonally along the shorter side and straight for the rest: dx = 300 and dy
      // = 100 give 200 + 141.4 = 341.4.
      node->h = std::max(dx, dy) - lo + std::sqrt(2 * lo * lo);
      break;
    }
    case kHexEven:
    case kHexOdd:
      node->h = std::hypot(dx, dy);
      break;
    default:
      // Without diagonal steps the cost is the sum of both sides. Unknown modes land here too,
      // matching their four straight neighbours.
      node->h = dx + dy;
      break;
  }
}

void AStar::of_find_reset_data(const AStarNode* /*start*/, const AStarNode* target) {
  for (auto& line : nodes_) {
    for (auto& node : line) {
      node->of_reset();
      of_cal_h(node.get(), target);
    }
  }
}

AStarNode* AStar::of_get_min_f(std::vector<AStarNode*>& open) {
  if (open.empty()) return nullptr;
  auto best = open.begin();
  for (auto it = std::next(best); it != open.end(); ++it) {
    // The strict comparison keeps the earliest of equal nodes, and erase preserves the order of
    // the rest.
    if ((*it)->f < (*best)->f) best = it;
  }
  AStarNode* node = *best;
  open.erase(best);
  node->state = 2;
  return node;
}

std::vector<AStarNode*> AStar::of_find(std::int64_t row, std::int64_t col, std::int64_t target_row,
                                       std::int64_t target_col) {
  AStarNode* start = get(row, col);
  AStarNode* target = get(target_row, target_col);
  if (!start || !target) return {};
  // Answered before any reset, so a blocked cell also gives itself as its path.
  if (start == target) return {start};

  of_find_reset_data(start, target);
  // Must follow the reset, which set g to kUnset. The start keeps its null parent, which later
  // ends the walk back.
  start->f = start->g = start->h = 0;
  start->state = 1;
  std::vector<AStarNode*> open{start};
  while (AStarNode* node = of_get_min_f(open)) {
    // Stops when the target is taken from the list, not when it is first opened, since a cheaper
    // way to it may turn up in between.
    if (node == target) break;
    for (AStarNode* next : node->neighbours) {
      // The start is never tested for being blocked, but a blocked target is never opened and so
      // yields an empty path.
      if (next->state == 2 || next->blocked) continue;
      if (next->state == 0) {
        next->of_set_parent(node);
        next->state = 1;
        open.push_back(next);
      } else if (next->g > next->of_cal_g_by_parent(node)) {
        // A cheaper way to a node already open: it keeps its place in the list, and no sorting is
        // needed because of_get_min_f scans the whole list each time.
        next->of_set_parent(node);
      }
    }
  }

  std::vector<AStarNode*> path;
  // No parent means the open list ran dry before the target was reached; the case of equal start
  // and target has already returned.
  if (!target->parent) return path;
  for (AStarNode* n = target; n; n = n->parent) path.push_back(n);
  return path;
}
