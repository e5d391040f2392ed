// The board frame: the outline of a rectangle and of a board with a hole, framed cells without pieces,
// walls, cannons with their icons, exit arrows, doors, and the roads with their rotation table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plat/sprite.h"
#include "view_fixture.h"

namespace {

using view_test::plain_board;

class Frame : public view_test::ViewFixture {
 protected:
  // Each sprite of `layer` whose frame starts with `prefix`: its frame, its place in cells and its anchor,
  // sorted.
  std::vector<std::string> pieces(plat::Node* layer, const std::string& prefix) const {
    std::vector<std::string> out;
    for (plat::Node* child : layer->children()) {
      auto* sprite = child->as<plat::Sprite>();
      if (!sprite || sprite->frame_name().rfind(prefix, 0) != 0) continue;
      char line[160];
      std::snprintf(line, sizeof line, "%s (%.1f,%.1f) a(%g,%g) z%d r%g", sprite->frame_name().c_str(),
                    sprite->position().x / panel->cell_width, sprite->position().y / panel->cell_height,
                    sprite->anchor().x, sprite->anchor().y, sprite->local_z(), sprite->rotation());
      out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> outline() const { return pieces(panel->layer_map, "map_bar_"); }
};

// The outline of a 4 x 3 rectangle: a corner piece at each board corner, and half edges wherever an edge
// runs on along the next cell.
const std::vector<std::string> kRectangleOutline = {
    "map_bar_line_0.png (0.0,0.5) a(1,0) z1 r0", "map_bar_line_0.png (0.0,1.5) a(1,0) z1 r0",
    "map_bar_line_0.png (0.0,1.5) a(1,1) z1 r0", "map_bar_line_0.png (0.0,2.5) a(1,0) z1 r0",
    "map_bar_line_0.png (0.0,2.5) a(1,1) z1 r0", "map_bar_line_0.png (0.0,3.5) a(1,1) z1 r0",
    "map_bar_line_1.png (0.5,4.0) a(0,0) z1 r0", "map_bar_line_1.png (1.5,4.0) a(0,0) z1 r0",
    "map_bar_line_1.png (1.5,4.0) a(1,0) z1 r0", "map_bar_line_1.png (2.5,4.0) a(1,0) z1 r0",
    "map_bar_line_2.png (3.0,0.5) a(0,0) z1 r0", "map_bar_line_2.png (3.0,1.5) a(0,0) z1 r0",
    "map_bar_line_2.png (3.0,1.5) a(0,1) z1 r0", "map_bar_line_2.png (3.0,2.5) a(0,0) z1 r0",
    "map_bar_line_2.png (3.0,2.5) a(0,1) z1 r0", "map_bar_line_2.png (3.0,3.5) a(0,1) z1 r0",
    "map_bar_line_3.png (0.5,0.0) a(0,1) z1 r0", "map_bar_line_3.png (1.5,0.0) a(0,1) z1 r0",
    "map_bar_line_3.png (1.5,0.0) a(1,1) z1 r0", "map_bar_line_3.png (2.5,0.0) a(1,1) z1 r0",
    "map_bar_outer_0.png (0.5,3.5) a(1,0) z1 r0", "map_bar_outer_1.png (2.5,3.5) a(0,0) z1 r0",
    "map_bar_outer_2.png (2.5,0.5) a(0,1) z1 r0", "map_bar_outer_3.png (0.5,0.5) a(1,1) z1 r0",
};

TEST_F(Frame, RectangleOutlineHasItsCornersAndHalfEdgesAndNoInnerCorner) {
  build(plain_board(4, 3));
  EXPECT_EQ(outline(), kRectangleOutline);
  // Chequered backgrounds: "map_cell_2" where row and column have the same parity.
  EXPECT_EQ(pieces(panel->layer_map, "map_cell_").size(), 12u);
  EXPECT_EQ(pieces(panel->layer_map, "map_cell_2")[0], "map_cell_2.png (0.5,0.5) a(0.5,0.5) z1 r0");
  EXPECT_EQ(pieces(panel->layer_map, "map_cell_1")[0], "map_cell_1.png (0.5,1.5) a(0.5,0.5) z1 r0");
}

TEST_F(Frame, AHoleGetsItsFourInnerCornersAndNothingElseChanges) {
  build(plain_board(5, 5));
  std::vector<std::string> full = outline();
  build("0 1 2 3 0\n1 2 3 0 1\n2 3 # 1 2\n3 0 1 2 3\n0 1 2 3 0\n");
  std::vector<std::string> holed = outline();
  const std::vector<std::string> inner = {
      "map_bar_inner_0.png (2.5,2.5) a(1,0) z1 r0", "map_bar_inner_1.png (2.5,2.5) a(0,0) z1 r0",
      "map_bar_inner_2.png (2.5,2.5) a(0,1) z1 r0", "map_bar_inner_3.png (2.5,2.5) a(1,1) z1 r0"};
  EXPECT_EQ(pieces(panel->layer_map, "map_bar_inner_"), inner);
  for (const std::string& piece : inner) holed.erase(std::find(holed.begin(), holed.end(), piece));
  EXPECT_EQ(holed, full);
  EXPECT_EQ(pieces(panel->layer_map, "map_cell_").size(), 24u);
}

TEST_F(Frame, FramedCellsWithoutPiecesTakePartInTheOutlineButGetNoWalls) {
  // The top row is a cannon, a chocolate source and a hole; walls on every side of (2, 1).
  build_board("N2 N5 #\n1 1 1\n1 1 1\n1 1 1\n", [](VRK_CandyScreen& b) {
    VRK_CandyCell& c = *b.cells[2][1];
    c.bar_up = c.bar_right = c.bar_left = c.bar_down = true;
    b.cells[2][0]->bar_right = true;
    b.cells[1][1]->bar_up = true;
    b.cells[3][0]->bar_right = true;  // between two framed cells without pieces: no wall
  });
  const std::vector<std::string> walls = {"map_bar_d0.png (1.0,2.5) a(0.5,0.5) z2 r0",
                                          "map_bar_d0.png (2.0,2.5) a(0.5,0.5) z2 r0",
                                          "map_bar_d1.png (1.5,2.0) a(0.5,0.5) z2 r0"};
  EXPECT_EQ(pieces(panel->layer_map, "map_bar_d"), walls);
  EXPECT_EQ(pieces(panel->layer_map, "map_cell_").size(), 11u);
  // The hole at the top right: the outline turns round it with one inner corner at its lower left.
  EXPECT_EQ(pieces(panel->layer_map, "map_bar_inner_"),
            std::vector<std::string>{"map_bar_inner_3.png (2.5,3.5) a(1,1) z1 r0"});
  EXPECT_EQ(pieces(panel->layer_map, "map_bar_outer_1"),
            (std::vector<std::string>{"map_bar_outer_1.png (1.5,3.5) a(0,0) z1 r0",
                                      "map_bar_outer_1.png (2.5,2.5) a(0,0) z1 r0"}));
  // The chocolate source turns its twist.
  const std::vector<std::string> source = {"map_chocolate.png (1.5,3.5) a(0.5,0.5) z2 r0"};
  EXPECT_EQ(pieces(panel->layer_map, "map_chocolate"), source);
}

TEST_F(Frame, CannonsShowWhatTheirSpawnCellDelivers) {
  struct Case {
    int kind;               // the cannon cell's map, or the top_half entry
    bool top;               // a cannon above the top row (top_half) instead of a cannon cell
    int spawn_type, spawn_type2;
    std::vector<std::string> icons;  // frame, place on the cannon (a fraction of its width), z; sorted
  };
  const Case cases[] = {
      {3, false, 0, -1, {"map_bomb.png 0.5 z-1"}},
      {4, false, 0, -1, {"map_move_stone.png 0.5 z-1"}},
      {2, false, 0, -1, {"map_fruit12.png 0.5 z-1"}},
      {2, false, 3, -1, {"map_bomb.png 0.5 z-1"}},
      {2, false, 3, 4, {"map_bomb.png 0.4 z-1", "map_move_stone.png 0.6 z-2"}},
      {3, true, 0, -1, {"map_bomb.png 0.5 z-1"}},
      {2, true, 4, 2, {"map_fruit12.png 0.6 z-2", "map_move_stone.png 0.4 z-1"}},
  };
  for (const Case& c : cases) {
    const char* text = c.top ? "1 1 1\n1s 1 1\n1 1 1\n1 1 1\n" : "1 N0 1\n1 1s 1\n1 1 1\n1 1 1\n";
    build_board(text, [&](VRK_CandyScreen& b) {
      VRK_CellPoint spawn = c.top ? VRK_CellPoint{3, 0} : VRK_CellPoint{2, 1};
      if (c.top) {
        b.top_half = {c.kind, 0, 0};
        b.cells[3][0]->spawn = true;
        b.cells[2][0]->spawn = false;
      } else {
        b.cells[3][1]->map = c.kind;
      }
      b.cell(spawn)->spawn_type = c.spawn_type;
      b.cell(spawn)->spawn_type2 = c.spawn_type2;
    });
    const auto cannons = pieces(panel->layer_map, "map_canon");
    ASSERT_EQ(cannons.size(), 1u);
    EXPECT_EQ(cannons[0], c.top ? "map_canon.png (0.5,4.5) a(0.5,0.5) z2 r0" : "map_canon.png (1.5,3.5) a(0.5,0.5) z2 r0");
    plat::Node* cannon = nullptr;
    for (plat::Node* child : panel->layer_map->children()) {
      if (auto* s = child->as<plat::Sprite>(); s && s->frame_name() == "map_canon.png") cannon = s;
    }
    std::vector<std::string> icons;
    for (plat::Node* child : cannon->children()) {
      char line[96];
      std::snprintf(line, sizeof line, "%s %g z%d", child->as<plat::Sprite>()->frame_name().c_str(),
                    std::round(10 * child->position().x / cannon->content_size().width) / 10, child->local_z());
      EXPECT_FLOAT_EQ(child->position().y, cannon->content_size().height / 2);
      icons.push_back(line);
    }
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons, c.icons) << c.kind << (c.top ? " top" : "") << " " << c.spawn_type << "," << c.spawn_type2;
  }
}

TEST_F(Frame, ExitArrowsOnlyInLevelsWithAGoodsGoal) {
  for (int goal_slot : {VRK_CandyTarget::slot_goods12, VRK_CandyTarget::slot_goods13, VRK_CandyTarget::slot_score}) {
    g->target = std::make_unique<VRK_CandyTarget>("");
    g->target->needed[goal_slot] = 3;
    build("1 1 1\n1 1 1\n1 1 1\n1E 1E N2\n");
    const auto arrows = pieces(panel->layer_map, "map_exit");
    if (goal_slot == VRK_CandyTarget::slot_score) {
      EXPECT_TRUE(arrows.empty());
      continue;
    }
    ASSERT_EQ(arrows.size(), 2u) << goal_slot;
    for (plat::Node* child : panel->layer_map->children()) {
      auto* s = child->as<plat::Sprite>();
      if (!s || s->frame_name() != "map_exit.png") continue;
      EXPECT_EQ(s->opacity(), 180);
      EXPECT_NEAR(s->position().y, panel->cell_height * (0.5f - 1 / 1.8f), 1e-3);
      EXPECT_EQ(s->running_action_count(), 2u);  // the fade and the bob
    }
  }
}

TEST_F(Frame, DoorsAtTheTopOfARefilledCellAndTheBottomOfASource) {
  build("1 1 1\n1- 1 1\n1 1 1\n1 1+ 1\n");
  std::vector<std::string> doors;
  for (plat::Node* child : panel->layer_map->children()) {
    if (child->as<plat::Sprite>()) continue;
    char line[64];
    std::snprintf(line, sizeof line, "(%.3f,%.3f) z%d s%.4f", child->position().x / panel->cell_width,
                  child->position().y / panel->cell_height, child->local_z(), child->scale_x());
    doors.push_back(line);
    EXPECT_GT(child->running_action_count(), 0u) << "the door's movie loops";
  }
  std::sort(doors.begin(), doors.end());
  EXPECT_EQ(doors, (std::vector<std::string>{"(0.500,1.975) z2 s0.8984", "(1.500,1.050) z2 s0.8984"}));
}

TEST_F(Frame, RoadRotationTable) {
  struct Case {
    VRK_CellPoint prev, cur, next;
    bool bend;
    float rotation;
  };
  const VRK_CellPoint c{2, 2};
  const VRK_CellPoint left{2, 1}, right{2, 3}, above{3, 2}, below{1, 2};
  const Case cases[] = {
      {below, c, above, false, 90},   {above, c, below, false, -90}, {left, c, right, false, 180},
      {right, c, left, false, 0},
      {left, c, above, true, 0},      {left, c, below, true, -90},   {right, c, above, true, 90},
      {right, c, below, true, 180},   {below, c, right, true, 180},  {below, c, left, true, -90},
      {above, c, right, true, 90},    {above, c, left, true, 0},
      // Open ends continue straight: a far point is replaced by the mirror image of the other.
      {{0, 0}, c, above, false, 90},  {left, c, {5, 5}, false, 180}, {{2, 0}, c, left, false, 0},
      // Two far points stay as they are: no bend, rotation 0.
      {{0, 0}, c, {5, 5}, false, 0},
  };
  for (const Case& k : cases) {
    bool bend = !k.bend;
    const float rotation = VRK_PanelGame::road_rotation(k.prev, k.cur, k.next, bend);
    EXPECT_EQ(bend, k.bend) << k.prev.row << "," << k.prev.col << " -> " << k.next.row << "," << k.next.col;
    EXPECT_EQ(rotation, k.rotation) << k.prev.row << "," << k.prev.col << " -> " << k.next.row << "," << k.next.col;
  }
}

TEST_F(Frame, ClosedLoopsBendAndOpenRoadsRunStraightToTheirEnds) {
  build_board(plain_board(4, 3), [](VRK_CandyScreen& b) {
    b.roads = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}},  // a closed 2 x 2 loop
               {{3, 0}, {3, 1}, {3, 2}},          // an open road along the top row, left to right
               {{2, 2}}};                         // too short to draw
  });
  EXPECT_EQ(pieces(panel->layer_road, "map_road_"),
            (std::vector<std::string>{
                "map_road_angle.png (0.5,0.5) a(0.5,0.5) z2 r90", "map_road_angle.png (0.5,1.5) a(0.5,0.5) z2 r180",
                "map_road_angle.png (1.5,0.5) a(0.5,0.5) z2 r0", "map_road_angle.png (1.5,1.5) a(0.5,0.5) z2 r-90",
                "map_road_bar.png (0.5,3.5) a(0.5,0.5) z2 r180", "map_road_bar.png (1.5,3.5) a(0.5,0.5) z2 r180",
                "map_road_bar.png (2.5,3.5) a(0.5,0.5) z2 r180"}));
}

TEST_F(Frame, SecondRoadStyleSidesDotsAndCaps) {
  VRK_PanelGame& p = build(plain_board(4, 3));
  const VRK_CellPoint cur{1, 1};
  struct Side {
    VRK_CellPoint other;
    bool open;
    int side;  // 0 left, 1 up, 2 right, 3 down, -1 the same cell
  };
  const Side sides[] = {
      {{1, 0}, false, 0}, {{2, 1}, false, 1}, {{1, 2}, false, 2}, {{0, 1}, false, 3}, {{1, 1}, false, -1},
      {{1, 0}, true, 0},  // a neighbour keeps its side when open
      {{1, -1}, true, 2}, {{3, 1}, true, 3}, {{1, 3}, true, 0}, {{-1, 1}, true, 1}, {{3, 3}, false, 1},
  };
  for (const Side& c : sides) {
    EXPECT_EQ(p.VRK_of_create_map_road_get_direct_before(c.other, cur, {}, c.open, !c.open), c.side)
        << c.other.row << "," << c.other.col << (c.open ? " open" : "");
    EXPECT_EQ(p.VRK_of_create_map_road_get_direct_after({}, cur, c.other, !c.open, c.open), c.side)
        << c.other.row << "," << c.other.col << (c.open ? " open" : "");
  }
  // A far point before (an open start): the half bar and a turning cap go to the opposite side; the
  // neighbour after gets a still dot at the end of its half bar.
  p.VRK_of_create_map_road_cell({1, -1}, cur, {2, 1}, true, false);
  std::vector<std::string> drawn = pieces(p.layer_road, "map_road_");
  EXPECT_EQ(drawn, (std::vector<std::string>{"map_road_bar_c.png (1.5,1.5) a(0.5,0.5) z2 r0",
                                             "map_road_bar_c.png (1.5,2.0) a(0.5,0.5) z2 r0",
                                             "map_road_bar_c.png (2.0,1.5) a(0.5,0.5) z2 r0",
                                             "map_road_bar_h.png (1.5,1.5) a(0,0.5) z1 r0",
                                             "map_road_bar_v.png (1.5,1.5) a(0.5,0) z1 r0"}));
  int turning = 0;
  for (plat::Node* child : p.layer_road->children()) turning += int(child->running_action_count());
  EXPECT_EQ(turning, 1);
}

TEST_F(Frame, UnusedBuildersStillWork) {
  VRK_PanelGame& p = build(plain_board(4, 3));
  // A sprite batch at the origin, its texture sampled as asked.
  plat::SpriteBatch* batch = p.VRK_of_init_back_create_batch("tex/map.png", 5, false);
  EXPECT_FALSE(batch->texture()->smooth());
  EXPECT_EQ(batch->capacity(), 29);
  EXPECT_EQ(batch->parent(), p.board_root);
  EXPECT_EQ(batch->position().x, p.origin.x);
  EXPECT_TRUE(p.VRK_of_init_back_create_batch("tex/ui.png", 5, true)->texture()->smooth());
  plat::Sprite* sprite = p.VRK_of_create_map_sprite("map_cell_1.png");
  EXPECT_EQ(sprite->parent(), p.layer_map);
  EXPECT_EQ(sprite->scale_x(), p.scale_map_x);
  // Building again makes a new board root with the same view in place of the old one, whose actions stop.
  plat::RefPtr<plat::Node> first(p.board_root);
  const std::string cells = plat::Harness::dump(p.symbol_root);
  p.of_init();
  EXPECT_NE(p.board_root, first.get());
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(p.board_root->parent(), layer);
  EXPECT_EQ(plat::Harness::dump(p.symbol_root), cells);
}

}  // namespace
