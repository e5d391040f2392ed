/*
 * Checks clipping nodes, filled polygons and radial progress by the state they report, without
 * comparing drawn pixels. Nodes are created and changed directly; the clipping test also puts its
 * node in the scene and advances time, because its stencil must start and stop along with it. The
 * text from describe is compared whole, which fixes its wording and number format.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "plat/action.h"
#include "plat/clipping_node.h"
#include "plat/draw_node.h"
#include "plat/progress_timer.h"
#include "plat/sprite.h"

namespace content_test {
namespace {

class Shapes : public ContentTest {};

TEST_F(Shapes, ClippingNodeRunsItsStencilWithItselfAndStopsItOnCleanUp) {
  plat::Node* stencil = plat::Node::create();
  plat::ClippingNode* clip = plat::ClippingNode::create(stencil);
  EXPECT_FALSE(clip->inverted());
  EXPECT_FLOAT_EQ(clip->alpha_threshold(), 1.0f);
  clip->set_inverted(true);
  clip->set_alpha_threshold(0.6f);
  EXPECT_EQ(clip->describe(), "inverted=1 threshold=0.60");
  EXPECT_FALSE(stencil->is_running());
  scene->add_child(clip);
  EXPECT_TRUE(stencil->is_running());
  EXPECT_EQ(stencil->parent(), nullptr);  // held, not a child
  // The stencil has no parent to pass running on to it, so a finished move proves that the
  // clipping node does so.
  stencil->run_action(plat::act::move_by(0.1, {10, 0}));
  harness.advance(0.1);
  EXPECT_FLOAT_EQ(stencil->position().x, 10);
  // This second move is left unfinished on purpose, so that the removal with clean-up has an
  // action to stop.
  stencil->run_action(plat::act::move_by(0.1, {10, 0}));
  clip->remove_from_parent(true);
  EXPECT_EQ(stencil->running_action_count(), 0u);
}

TEST_F(Shapes, DrawNodeKeepsFilledPolygonsAndRectangles) {
  plat::DrawNode* d = plat::DrawNode::create();
  // Two opposite corners become four points, starting at the first corner and going along x first.
  d->draw_solid_rect({10, 20}, {30, 50}, {1, 1, 1, 1});
  d->draw_polygon({{0, 0}, {5, 0}}, {1, 0, 0, 1});  // fewer than 3 points: nothing to fill
  d->draw_polygon({{0, 0}, {5, 0}, {0, 5}}, {1, 0, 0, 1});
  // Three draw calls leave two polygons, as the two-point one is dropped.
  ASSERT_EQ(d->polygons().size(), 2u);
  EXPECT_EQ(d->polygons()[0].points,
            (std::vector<plat::Vec2>{{10, 20}, {30, 20}, {30, 50}, {10, 50}}));
  EXPECT_EQ(d->polygons()[1].fill, (plat::Color4F{1, 0, 0, 1}));
  d->clear();
  EXPECT_TRUE(d->polygons().empty());
}

TEST_F(Shapes, RadialProgressTakesItsSpritesSizeAndClampsThePercentage) {
  write_solid_png("csb_ui1/pic_ui1/panel_up_bar.png", 80, 60);
  plat::ProgressTimer* p = plat::ProgressTimer::create(plat::Sprite::create("csb_ui1/pic_ui1/panel_up_bar.png"));
  EXPECT_EQ(p->content_size().width, 80);
  EXPECT_EQ(p->type(), plat::ProgressTimer::Type::Radial);
  p->set_reverse_direction(true);
  p->set_midpoint({0.5f, 0.5f});
  // Values outside 0 to 100 are pulled to the nearer end: 150 reads back as 100 and -3 as 0.
  p->set_percentage(150);
  EXPECT_FLOAT_EQ(p->percentage(), 100);
  p->set_percentage(-3);
  EXPECT_FLOAT_EQ(p->percentage(), 0);
  p->set_percentage(42.5f);
  EXPECT_EQ(p->describe(), "radial percent=42.5 reverse file=csb_ui1/pic_ui1/panel_up_bar.png");
}

}  // namespace
}  // namespace content_test
