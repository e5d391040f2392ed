/*
 * Checks the goal intro panel a level opens with: its goal icons and counts, the level number and
 * sound, its slide in and out, and the tap that cuts it short. Each test prepares a level first,
 * then puts a bare game layer on an empty scene and builds the panel on it, since the panel's
 * contents come from the prepared level. The layer owns the panel object, and its started flag
 * shows when the panel has handed over to the level. Timing is checked by stepping the harness at
 * 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plat/label.h"
#include "plat/menu.h"
#include "plat/sprite.h"
#include "scene/VRK_PanelTarget.h"
#include "scene/layer/layer_fixture.h"

namespace {

using layer_test::LayerFixture;

class PanelTarget : public LayerFixture {
 protected:
  // A game layer without its own start sequence over a scene on screen, the level prepared, and the
  // goal intro panel on it; the panel's clock starts at this frame.
  VRK_PanelTarget* open_panel(int level) {
    // Levels are numbered from 1 but started by index from 0. EXPECT is used because ASSERT can't
    // return from a function with a return value.
    EXPECT_EQ(g->of_start(level - 1), 1);
    plat::Scene* scene = run_empty_scene();
    layer = VRK_LayerGame::create();
    scene->add_child(layer);
    layer->panel_target = std::make_unique<VRK_PanelTarget>(layer);
    return layer->panel_target.get();
  }

  // The panel's centre x in units of the screen's width from its left edge.
  float panel_x() const { return layer->panel_target->panel->position().x; }
};

TEST_F(PanelTarget, GoalsSitAtTheirPositionsWithTheirCounts) {
  struct Case {
    int goals;
    std::vector<float> xs;
  };
  // Goals stand 80 apart. One to three are centred on 240; four begin at 160 like three and run on
  // to 400.
  const Case cases[] = {{1, {240}}, {2, {200, 280}}, {3, {160, 240, 320}}, {4, {160, 240, 320, 400}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.goals);
    // Each case gets a fresh game and scene; the pair keeps the fixture balanced with the
    // framework's own SetUp before and TearDown after the test.
    TearDown();
    SetUp();
    ASSERT_EQ(g->of_start(layer_test::kMoveLevel - 1), 1);
    // The goal list of the prepared level, cut or grown to the case's size.
    auto& list = g->target->list;
    ASSERT_FALSE(list.empty());
    while (static_cast<int>(list.size()) > c.goals) list.pop_back();
    // A goal holds a pointer to its count, so the numbers are static to outlive the loop. Growing
    // a list of one goal to three adds 12 and 13.
    static const std::int64_t extra[] = {11, 12, 13, 14};
    for (int i = static_cast<int>(list.size()); i < c.goals; ++i) {
      auto more = std::make_unique<VRK_VRK_CandyTargetSingle>(*list.front());
      more->needed = &extra[i];
      list.push_back(std::move(more));
    }
    plat::Scene* scene = run_empty_scene();
    layer = VRK_LayerGame::create();
    scene->add_child(layer);
    layer->panel_target = std::make_unique<VRK_PanelTarget>(layer);
    plat::Sprite* panel = layer->panel_target->panel;
    std::vector<float> icon_xs, count_xs;
    std::vector<std::string> counts;
    for (plat::Node* child : panel->children()) {
      if (auto* label = dynamic_cast<plat::CharMapLabel*>(child)) {
        if (child->position().y == VRK_PanelTarget::kGoalCountY) {
          count_xs.push_back(child->position().x);
          counts.push_back(label->string());
          EXPECT_FLOAT_EQ(child->scale_x(), 0.7f);
        }
      } else if (dynamic_cast<plat::Sprite*>(child) && child->position().y == VRK_PanelTarget::kGoalIconY) {
        icon_xs.push_back(child->position().x);
        EXPECT_FLOAT_EQ(child->scale_x(), 0.5f);
      }
    }
    // The comparison covers order as well as place: children must come left to right, so counts[i]
    // belongs to goal i.
    EXPECT_EQ(icon_xs, c.xs);
    EXPECT_EQ(count_xs, c.xs);
    for (int i = 0; i < c.goals; ++i) EXPECT_EQ(counts[i], std::to_string(*list[i]->needed));
  }
}

TEST_F(PanelTarget, ShowsTheLevelNumberAndPlaysItsSound) {
  open_panel(layer_test::kMoveLevel);
  bool found = false;
  for (plat::Node* child : layer->panel_target->panel->children()) {
    auto* label = dynamic_cast<plat::CharMapLabel*>(child);
    if (!label || child->position().x != VRK_PanelTarget::kLevelX) continue;
    EXPECT_EQ(child->position().y, VRK_PanelTarget::kLevelY);
    EXPECT_EQ(label->string(), std::to_string(layer_test::kMoveLevel));
    found = true;
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(effects_named(VRK_PanelTarget::kInSound), 1);
  EXPECT_EQ(layer->panel_target->backdrop->parent(), layer);
  EXPECT_EQ(layer->panel_target->backdrop->local_z(), VRK_PanelTarget::kZ);
}

TEST_F(PanelTarget, SlidesInSwingsHoldsAndSlidesOutToStartTheLevel) {
  open_panel(layer_test::kMoveLevel);
  const float w = g->visible_size.width;
  const float swing = VRK_PanelTarget::kOvershoot * g->scale_x;
  EXPECT_FLOAT_EQ(panel_x(), -w);
  struct Step {
    int frame;  // the panel's frame
    float x;
  };
  // 0.4 s to the overshoot, 0.1 s back past the centre, 0.1 s to the centre, 2 s held, 0.2 s out.
  const Step steps[] = {{24, w / 2 + swing}, {30, w / 2 - swing}, {36, w / 2}, {155, w / 2}};
  int at = 0;
  for (const auto& s : steps) {
    // Steps are absolute frames, so only the difference is advanced: 24, 6, 6, then 119, ending
    // one frame before the hold runs out at 156.
    harness.step_frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(panel_x(), s.x, 0.01) << "frame " << s.frame;
  }
  EXPECT_FALSE(layer->started);
  harness.step_frames(1);  // 2.6 s: leaving
  EXPECT_TRUE(layer->panel_target->closing);
  EXPECT_FALSE(layer->panel_target->menu->enabled());
  // Leaving takes 12 frames; after 11 the panel must still be on screen and the level not started.
  harness.step_frames(11);
  EXPECT_FALSE(layer->started);
  EXPECT_NE(layer->panel_target->panel->parent(), nullptr);
  harness.step_frames(1);  // 0.2 s later
  EXPECT_TRUE(layer->started);
  EXPECT_EQ(layer->panel_target->backdrop, nullptr);
  EXPECT_EQ(layer->panel_target->panel, nullptr);
  for (plat::Node* child : layer->children()) EXPECT_EQ(dynamic_cast<plat::Sprite*>(child), nullptr);
}

TEST_F(PanelTarget, ATapLeavesAtOnceAndTheTimerThenDoesNothing) {
  open_panel(layer_test::kMoveLevel);
  harness.step_frames(10);
  // At frame 10 of the 24-frame slide the panel is still moving, so the tap point is taken from
  // where it is now.
  const plat::Vec2 centre = layer->panel_target->panel->to_world({VRK_PanelTarget::kWidth / 2,
                                                                 VRK_PanelTarget::kHeight / 2});
  harness.tap(centre.x, centre.y);
  EXPECT_TRUE(layer->panel_target->closing);
  harness.step_frames(12);
  EXPECT_TRUE(layer->started);
  layer->started = false;  // a second start would show
  harness.advance(3);
  EXPECT_FALSE(layer->started) << "the 2-s timer went with the panel";
  // A second call by hand does nothing either.
  layer->panel_target->on_play();
  // The layer still owns the panel object after its nodes are gone, so the extra call reaches a
  // live object and must neither add a node nor start the level again.
  harness.advance(1);
  EXPECT_TRUE(layer->children().empty());
  EXPECT_FALSE(layer->started);
}

}  // namespace
