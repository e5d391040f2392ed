// Board geometry: cell size, origin and symbol scale per board size; the board root's place and scale per
// screen, the free band held at its minimum; and touches mapped to cells.
#include <gtest/gtest.h>

#include "plat/clipping_node.h"
#include "plat/clock.h"
#include "plat/layer.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "scene/VRK_EffectGame.h"
#include "view_fixture.h"

namespace {

using view_test::plain_board;

class Geometry : public view_test::ViewFixture {};

TEST_F(Geometry, CellSizeOriginAndSymbolScalePerBoardSize) {
  struct Case {
    int rows, cols;
    float cell, origin_x, origin_y, symbol_scale;
  };
  const Case cases[] = {
      {9, 9, 51.1111f, 10, 10, 0.399306f},
      {8, 7, 57.5f, 38.75f, 10, 0.449219f},
      {7, 8, 57.5f, 10, 38.75f, 0.449219f},
      {4, 3, 115, 67.5f, 10, 0.898438f},
      {16, 16, 28.75f, 10, 10, 0.224609f},
  };
  for (const Case& c : cases) {
    VRK_PanelGame& p = build(plain_board(c.rows, c.cols));
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
    EXPECT_NEAR(p.cell_width, c.cell, 1e-4);
    EXPECT_EQ(p.cell_height, p.cell_width);
    EXPECT_NEAR(p.origin.x, c.origin_x, 1e-4);
    EXPECT_NEAR(p.origin.y, c.origin_y, 1e-4);
    EXPECT_NEAR(p.symbol_scale_x, c.symbol_scale, 1e-6);
    EXPECT_EQ(p.symbol_scale_y, p.symbol_scale_x);
    EXPECT_EQ(p.scale_map_x, p.symbol_scale_x);
    EXPECT_EQ(p.map_cell_width, p.cell_width);
    // Every layer but the board root sits at the board origin.
    const std::vector<plat::Node*> layers{p.layer_map, p.layer_jelly, p.layer_road, p.layer_effect_low,
                                          p.layer_effect_high, p.particle_batch, p.layer_top};
    for (plat::Node* layer : layers) {
      EXPECT_EQ(layer->position().x, p.origin.x);
      EXPECT_EQ(layer->position().y, p.origin.y);
    }
  }
}

TEST_F(Geometry, BoardRootPlaceAndScalePerScreen) {
  struct Case {
    float w, h;
    float x, y, scale;
  };
  const Case cases[] = {
      {480, 800, 240, 355, 1},            // band 530 >= width: the rectangle's scale
      {720, 1280, 360, 577, 1.5f},        // band 866 >= 720
      {480, 600, 240, 243.75f, 0.734375f},  // band 352.5 < 480: shrunk to the band
      {240, 320, 120, 133, 0.4041667f},   // the development window: band 194 < 240
      {800, 300, 400, 71.25f, 0.15625f},  // band -33.75 held at a quarter of the height, 75
  };
  for (const Case& c : cases) {
    set_screen(c.w, c.h);
    VRK_PanelGame& p = build(plain_board(9, 9));
    SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
    EXPECT_NEAR(p.board_root->position().x, c.x, 1e-3);
    EXPECT_NEAR(p.board_root->position().y, c.y, 1e-3);
    EXPECT_EQ(p.root_position.x, p.board_root->position().x);
    EXPECT_EQ(p.root_position.y, p.board_root->position().y);
    EXPECT_NEAR(p.board_root->scale_x(), c.scale, 1e-5);
    EXPECT_NEAR(p.board_root->scale_y(), c.scale, 1e-5);
    EXPECT_GT(p.board_root->scale_x(), 0) << "a positive scale never mirrors the board";
    EXPECT_FALSE(p.board_root->visible()) << "the game scene shows the board root";
    EXPECT_EQ(p.board_root->parent(), layer);
    EXPECT_EQ(p.board_root->local_z(), 1);
  }
}

TEST_F(Geometry, TouchesMapToCellsTruncatingTowardZero) {
  VRK_PanelGame& p = build(plain_board(9, 9));
  const float cell = p.cell_width;
  struct Case {
    float x, y;
    int row, col;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {cell - 0.01f, cell - 0.01f, 0, 0},
      {cell, cell, 1, 1},               // a cell edge belongs to the cell above and to the right
      {8.5f * cell, 4.5f * cell, 4, 8},
      {-10, 2.5f * cell, 2, 0},         // 10 units left of the board: column 0
      {-cell, 2.5f * cell, 2, -1},      // a full cell left of it: column -1
      {2.5f * cell, -cell - 1, -1, 2},  // more than a cell below it
      {9 * cell, 9 * cell, 9, 9},       // past the top right corner
  };
  for (const Case& c : cases) {
    const VRK_CellPoint at = p.cell_at({c.x, c.y});
    EXPECT_EQ(at.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(at.col, c.col) << c.x << "," << c.y;
  }
  // A touch in screen space goes through the board root's transform: the centre of (3, 5) on screen.
  p.board_root->set_visible(true);
  const plat::Vec2 world = p.symbol_root->to_world(p.cell_centre(3, 5));
  const VRK_CellPoint touched = p.touch_to_cell(world);
  EXPECT_EQ(touched.row, 3);
  EXPECT_EQ(touched.col, 5);
}

TEST_F(Geometry, ThePanelHoldsItsEffectsTheClockAtItsMakingAndAnUnsmoothedMapSheet) {
  harness.advance(1.0);
  VRK_PanelGame& p = build(plain_board(9, 9));
  EXPECT_NEAR(p.created_time, plat::Clock::instance().now(), 1e-9);
  EXPECT_GT(p.created_time, plat::Clock::kDefaultEpoch);
  ASSERT_NE(p.effect, nullptr);
  EXPECT_EQ(p.effect->runner, p.board_root);
  EXPECT_EQ(p.effect->panel, &p);
  EXPECT_EQ(p.layer_game, layer);
  // The whole map sheet is drawn without filtering; the candy sheet keeps its smoothing.
  EXPECT_FALSE(plat::SpriteFrameCache::instance().find("map_cell_1.png")->texture()->smooth());
  EXPECT_FALSE(plat::SpriteFrameCache::instance().find("map_bar_d0.png")->texture()->smooth());
  EXPECT_TRUE(plat::SpriteFrameCache::instance().find("f0.png")->texture()->smooth());
  // The layer stack in z order.
  std::vector<int> zs;
  for (const plat::Node* child : p.board_root->children()) zs.push_back(child->local_z());
  EXPECT_EQ(zs, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 8}));
  EXPECT_EQ(p.board_root->children()[4], p.clipper);
  EXPECT_EQ(p.board_root->children()[6], p.particle_batch);
  EXPECT_EQ(p.board_root->children()[7], p.layer_top);
  EXPECT_EQ(p.symbol_root->parent(), p.clipper);
  EXPECT_EQ(p.particle_batch->capacity(), 500);
}

}  // namespace
