// The board frame: cell backgrounds, the outline of the board shape, walls, doors, cannons, exit arrows,
// chocolate sources and conveyor roads. Drawn once when the panel is built, from the static part of the
// cells; every frame sprite is a frame of the map sheet drawn on a grid of 128 units per cell.
#include <array>
#include <cstdlib>

#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/sprite.h"
#include "scene/VRK_PanelGame.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr const char* kDoorMovie = "csb_effect1/effect_door.csb";

// A piece of the outline: its frame, the anchor that puts it in its quarter of the cell, and the offsets of
// the neighbours it tests (rows up, columns right).
struct OutlinePiece {
  const char* frame;
  plat::Vec2 anchor;
  std::array<VRK_CellPoint, 3> around;  // (0, 0) entries are unused
  int count;
};

// Outer corners: drawn when none of the three neighbours is framed. In drawing order 0, 3, 2, 1.
constexpr std::array<OutlinePiece, 4> kOuterCorners{{
    {"map_bar_outer_0.png", {1, 0}, {{{0, -1}, {1, -1}, {1, 0}}}, 3},
    {"map_bar_outer_3.png", {1, 1}, {{{0, -1}, {-1, -1}, {-1, 0}}}, 3},
    {"map_bar_outer_2.png", {0, 1}, {{{0, 1}, {-1, 1}, {-1, 0}}}, 3},
    {"map_bar_outer_1.png", {0, 0}, {{{0, 1}, {1, 1}, {1, 0}}}, 3},
}};

// Inner corners of a hole: drawn when both neighbours are framed. In drawing order 0, 3, 2, 1.
constexpr std::array<OutlinePiece, 4> kInnerCorners{{
    {"map_bar_inner_0.png", {1, 0}, {{{0, -1}, {1, 0}, {0, 0}}}, 2},
    {"map_bar_inner_3.png", {1, 1}, {{{0, -1}, {-1, 0}, {0, 0}}}, 2},
    {"map_bar_inner_2.png", {0, 1}, {{{0, 1}, {-1, 0}, {0, 0}}}, 2},
    {"map_bar_inner_1.png", {0, 0}, {{{0, 1}, {1, 0}, {0, 0}}}, 2},
}};

// Half edges: drawn where `along` is framed and neither `outside` nor `corner` is. `side` places the piece on
// the middle of a side of the cell, in half cells (x right, y up).
struct HalfEdge {
  const char* frame;
  plat::Vec2 side;
  plat::Vec2 anchor;
  VRK_CellPoint along, outside, corner;
};

constexpr std::array<HalfEdge, 8> kHalfEdges{{
    {"map_bar_line_0.png", {-1, 0}, {1, 0}, {1, 0}, {0, -1}, {1, -1}},
    {"map_bar_line_0.png", {-1, 0}, {1, 1}, {-1, 0}, {0, -1}, {-1, -1}},
    {"map_bar_line_3.png", {0, -1}, {1, 1}, {0, -1}, {-1, 0}, {-1, -1}},
    {"map_bar_line_3.png", {0, -1}, {0, 1}, {0, 1}, {-1, 0}, {-1, 1}},
    {"map_bar_line_2.png", {1, 0}, {0, 1}, {-1, 0}, {0, 1}, {-1, 1}},
    {"map_bar_line_2.png", {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}},
    {"map_bar_line_1.png", {0, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}},
    {"map_bar_line_1.png", {0, 1}, {1, 0}, {0, -1}, {1, 0}, {1, -1}},
}};

// Cannon kinds (a cell's map, or a top_half entry) and spawn codes that show an icon of their own.
bool is_cannon_code(int code) { return code >= 2 && code <= 4; }

const char* cannon_icon(int code) {
  if (code == 3) return "map_bomb.png";
  if (code == 4) return "map_move_stone.png";
  return "map_fruit12.png";
}

bool are_neighbours(VRK_CellPoint a, VRK_CellPoint b) {
  return (a.col == b.col && std::abs(a.row - b.row) == 1) || (a.row == b.row && std::abs(a.col - b.col) == 1);
}

// The mirror image of `other` through `cur`, when `other` lies in cur's row or column; else `point` as it is.
VRK_CellPoint straighten(VRK_CellPoint point, VRK_CellPoint cur, VRK_CellPoint other) {
  if (are_neighbours(point, cur)) return point;
  if (other.row != cur.row && other.col != cur.col) return point;
  return VRK_CellPoint{2 * cur.row - other.row, 2 * cur.col - other.col};
}

}  // namespace

bool VRK_PanelGame::is_framed(int row, int col) const {
  const VRK_CandyCell* cell = g->screen->cell(row, col);
  return cell && cell->map > 0;
}

plat::Sprite* VRK_PanelGame::map_sprite(const std::string& frame, float x, float y, plat::Vec2 anchor, int z) {
  plat::Sprite* sprite = plat::Sprite::create_with_frame_name(frame);
  sprite->set_anchor(anchor);
  sprite->set_position(x, y);
  sprite->set_scale(scale_map_x, scale_map_y);
  layer_map->add_child(sprite, z);
  return sprite;
}

plat::Sprite* VRK_PanelGame::VRK_of_create_map_sprite(const std::string& name) {
  plat::Sprite* sprite = plat::Sprite::create_with_frame_name(name);
  sprite->set_scale(scale_map_x, scale_map_y);
  layer_map->add_child(sprite, 1);
  return sprite;
}

void VRK_PanelGame::VRK_of_create_map_cell(int row, int col, float x, float y, VRK_CandyCell cell) {
  map_sprite(row % 2 == col % 2 ? "map_cell_2.png" : "map_cell_1.png", x, y, {0.5f, 0.5f}, 1);

  const VRK_CandyTarget* goals = g->target.get();
  const bool goods_goal = goals && (goals->needed[VRK_CandyTarget::slot_goods12] > 0 ||
                                    goals->needed[VRK_CandyTarget::slot_goods13] > 0);
  if (goods_goal && cell.exit && cell.is_playable()) {
    using namespace plat::act;
    plat::Sprite* arrow = map_sprite("map_exit.png", x, y - map_cell_height / 1.8f, {0.5f, 0.5f}, 2);
    arrow->set_opacity(180);
    arrow->run_action(repeat_forever(seq(fade_to(1, 180), fade_to(1, 250))));
    arrow->run_action(repeat_forever(seq(move_by(1, {0, -5 * scale_map_y}), move_by(1, {0, 5 * scale_map_y}))));
  }

  if (cell.map == 5) {
    plat::Sprite* source = map_sprite("map_chocolate.png", x, y, {0.5f, 0.5f}, 2);
    plat::Sprite* twist = plat::Sprite::create_with_frame_name("map_chocolate_twist.png");
    twist->set_position(source->content_size().width / 2, source->content_size().height / 2);
    twist->run_action(plat::act::repeat_forever(plat::act::rotate_by(2, 360)));
    source->add_child(twist);
  }

  VRK_of_create_map_cell_canon(row, col, x, y, cell, false);
  VRK_of_create_map_cell_canon(row, col, x, y, cell, true);
}

void VRK_PanelGame::VRK_of_create_map_cell_canon(int row, int col, float x, float y, VRK_CandyCell cell, bool top) {
  const VRK_CandyScreen& board = *g->screen;
  int kind = 0;
  float offset = 0;
  const VRK_CandyCell* served = nullptr;
  if (!top) {
    kind = cell.map;
    if (!is_cannon_code(kind)) return;
    if (row >= 1) served = board.cell(row - 1, col);
  } else {
    if (row != board.rows - 1 || col < 0 || col >= int(board.top_half.size())) return;
    kind = board.top_half[col];
    if (!is_cannon_code(kind)) return;
    offset = symbol_size * scale_map_y;
    served = board.cell(row, col);
  }
  int a = 0, b = 0;
  if (served && served->spawn) {
    a = served->spawn_type;
    b = served->spawn_type2;
  }

  plat::Sprite* cannon = map_sprite("map_canon.png", x, y + offset, {0.5f, 0.5f}, 2);
  const plat::Size size = cannon->content_size();
  auto icon = [&](int code, float at, int z) {
    plat::Sprite* sprite = plat::Sprite::create_with_frame_name(cannon_icon(code));
    sprite->set_position(at * size.width, 0.5f * size.height);
    cannon->add_child(sprite, z);
  };
  if (!is_cannon_code(a)) {
    icon(kind, 0.5f, -1);
  } else if (!is_cannon_code(b)) {
    icon(a, 0.5f, -1);
  } else {
    icon(a, 0.4f, -1);
    icon(b, 0.6f, -2);
  }
}

void VRK_PanelGame::VRK_of_create_map_outer(int row, int col, float x, float y, VRK_CandyCell /*cell*/) {
  for (const OutlinePiece& piece : kOuterCorners) {
    bool open = true;
    for (int k = 0; k < piece.count; ++k) open = open && !is_framed(row + piece.around[k].row, col + piece.around[k].col);
    if (open) map_sprite(piece.frame, x, y, piece.anchor, 1);
  }
}

void VRK_PanelGame::VRK_of_create_map_inner(int row, int col, float x, float y, VRK_CandyCell cell) {
  if (cell.map != 0) return;
  for (const OutlinePiece& piece : kInnerCorners) {
    bool closed = true;
    for (int k = 0; k < piece.count; ++k) closed = closed && is_framed(row + piece.around[k].row, col + piece.around[k].col);
    if (closed) map_sprite(piece.frame, x, y, piece.anchor, 1);
  }
}

void VRK_PanelGame::VRK_of_create_map_bar(int row, int col, float x, float y, VRK_CandyCell /*cell*/) {
  for (const HalfEdge& edge : kHalfEdges) {
    if (!is_framed(row + edge.along.row, col + edge.along.col)) continue;
    if (is_framed(row + edge.outside.row, col + edge.outside.col)) continue;
    if (is_framed(row + edge.corner.row, col + edge.corner.col)) continue;
    map_sprite(edge.frame, x + edge.side.x * map_cell_width / 2, y + edge.side.y * map_cell_height / 2, edge.anchor, 1);
  }
}

void VRK_PanelGame::VRK_of_create_map_fence(int row, int col, float x, float y, VRK_CandyCell cell) {
  if (!cell.is_playable()) return;
  const VRK_CandyCell* right = g->screen->cell(row, col + 1);
  const VRK_CandyCell* up = g->screen->cell(row + 1, col);
  // Each wall is drawn once, from the cell on its left or below it.
  if (cell.bar_right && right && right->is_playable()) map_sprite("map_bar_d0.png", x + map_cell_width / 2, y, {0.5f, 0.5f}, 2);
  if (cell.bar_up && up && up->is_playable()) map_sprite("map_bar_d1.png", x, y + map_cell_height / 2, {0.5f, 0.5f}, 2);
}

void VRK_PanelGame::VRK_of_create_map_from(int /*row*/, int /*col*/, float x, float y, VRK_CandyCell cell) {
  if (cell.has_source) {
    PUI::of_create_movie_by_csb_repeatforever(layer_map, kDoorMovie, x, y + 1.1f * map_cell_height / 2, 2, scale_map_x);
  }
  if (cell.is_source) {
    PUI::of_create_movie_by_csb_repeatforever(layer_map, kDoorMovie, x, y - 1.05f * map_cell_height / 2, 2, scale_map_x);
  }
}

// ---- Roads ----

void VRK_PanelGame::VRK_of_create_map_road() {
  for (const auto& road : g->screen->roads) {
    if (road.size() < 2) continue;
    const std::size_t n = road.size();
    for (std::size_t j = 0; j < n; ++j) {
      VRK_of_create_map_road_cell_new(road[(j + n - 1) % n], road[j], road[(j + 1) % n]);
    }
  }
}

float VRK_PanelGame::road_rotation(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint next, bool& bend) {
  // Open ends continue straight.
  prev = straighten(prev, cur, next);
  next = straighten(next, cur, prev);
  auto in_row = [&](VRK_CellPoint p) { return p.row == cur.row && p.col != cur.col; };
  auto in_col = [&](VRK_CellPoint p) { return p.col == cur.col && p.row != cur.row; };
  bend = (in_row(prev) && in_col(next)) || (in_col(prev) && in_row(next));
  if (!bend) {
    if (prev.col == cur.col && next.col == cur.col) {
      if (prev.row < cur.row) return 90;
      if (prev.row > cur.row) return -90;
    }
    if (prev.row == cur.row && next.row == cur.row && prev.col < cur.col) return 180;
    return 0;
  }
  // The bend piece joins the left and top sides at rotation 0.
  if (in_row(prev)) {
    const bool left = prev.col < cur.col;
    const bool above = next.row > cur.row;
    if (left) return above ? 0 : -90;
    return above ? 90 : 180;
  }
  const bool below = prev.row < cur.row;
  const bool right = next.col > cur.col;
  if (below) return right ? 180 : -90;
  return right ? 90 : 0;
}

void VRK_PanelGame::VRK_of_create_map_road_cell_new(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint next) {
  bool bend = false;
  const float rotation = road_rotation(prev, cur, next, bend);
  plat::Sprite* piece = plat::Sprite::create_with_frame_name(bend ? "map_road_angle.png" : "map_road_bar.png");
  piece->set_position(cell_centre(cur.row, cur.col));
  piece->set_rotation(rotation);
  piece->set_scale(scale_map_x, scale_map_y);
  layer_road->add_child(piece, 2);
}

// ---- Second road style: a dot on each point and half bars toward its neighbours ----

namespace {

constexpr int kSideLeft = 0, kSideUp = 1, kSideRight = 2, kSideDown = 3, kSideSame = -1;

// The side of `cur` on which `other` lies; with `open` set and `other` no neighbour, the opposite side.
int side_of(VRK_CellPoint other, VRK_CellPoint cur, bool open) {
  if (open && !are_neighbours(other, cur)) {
    if (other.col < cur.col) return kSideRight;
    if (other.row > cur.row) return kSideDown;
    if (other.col > cur.col) return kSideLeft;
    if (other.row < cur.row) return kSideUp;
    return kSideSame;
  }
  if (other.col < cur.col) return kSideLeft;
  if (other.row > cur.row) return kSideUp;
  if (other.col > cur.col) return kSideRight;
  if (other.row < cur.row) return kSideDown;
  return kSideSame;
}

plat::Vec2 half_bar_anchor(int side) {
  switch (side) {
    case kSideLeft: return {1, 0.5f};
    case kSideRight: return {0, 0.5f};
    case kSideUp: return {0.5f, 0};
    case kSideDown: return {0.5f, 1};
    default: return {0.5f, 0.5f};
  }
}

}  // namespace

int VRK_PanelGame::VRK_of_create_map_road_get_direct_before(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint /*next*/,
                                                            bool open_before, bool /*open_after*/) const {
  return side_of(prev, cur, open_before);
}

int VRK_PanelGame::VRK_of_create_map_road_get_direct_after(VRK_CellPoint /*prev*/, VRK_CellPoint cur, VRK_CellPoint next,
                                                           bool /*open_before*/, bool open_after) const {
  return side_of(next, cur, open_after);
}

void VRK_PanelGame::VRK_of_create_map_road_cell(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint next,
                                                bool cap_before, bool cap_after) {
  const plat::Vec2 centre = cell_centre(cur.row, cur.col);
  auto piece = [&](const char* frame, plat::Vec2 at, plat::Vec2 anchor, int z) {
    plat::Sprite* sprite = plat::Sprite::create_with_frame_name(frame);
    sprite->set_anchor(anchor);
    sprite->set_position(at);
    sprite->set_scale(scale_map_x, scale_map_y);
    layer_road->add_child(sprite, z);
    return sprite;
  };
  auto side_middle = [&](int side) {
    switch (side) {
      case kSideLeft: return centre - plat::Vec2{map_cell_width / 2, 0};
      case kSideRight: return centre + plat::Vec2{map_cell_width / 2, 0};
      case kSideUp: return centre + plat::Vec2{0, map_cell_height / 2};
      case kSideDown: return centre - plat::Vec2{0, map_cell_height / 2};
      default: return centre;
    }
  };
  auto half_bar = [&](int side) {
    const bool upright = side == kSideUp || side == kSideDown;
    piece(upright ? "map_road_bar_v.png" : "map_road_bar_h.png", centre, half_bar_anchor(side), 1);
  };
  auto cap = [&](int side, bool turning) {
    plat::Sprite* dot = piece("map_road_bar_c.png", side_middle(side), {0.5f, 0.5f}, 2);
    if (turning) dot->run_action(plat::act::repeat_forever(plat::act::rotate_by(2, 360)));
  };

  piece("map_road_bar_c.png", centre, {0.5f, 0.5f}, 2);
  const int before = VRK_of_create_map_road_get_direct_before(prev, cur, next, cap_before, cap_after);
  half_bar(before);
  if (cap_before) cap(before, true);
  const int after = VRK_of_create_map_road_get_direct_after(prev, cur, next, cap_before, cap_after);
  half_bar(after);
  if (!cap_after) cap(after, false);
  else if (!are_neighbours(next, cur)) cap(after, true);
}
