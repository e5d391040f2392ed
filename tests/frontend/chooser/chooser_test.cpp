/*
 * Drives the group chooser with simulated touches, keys and frames and checks the resulting dots,
 * panel position, locks, star counts and running scene. Each test lays out levels in groups of
 * ten, then opens the chooser over the base scene and reads its nodes directly. Touches are given
 * in the background picture's units and converted to screen points, so distances and expected
 * panel positions share one scale. A group fills one page 480 units wide, so turning to page n,
 * counted from 0, brings the panel to -480 * n.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/VRK_LayerGroupA.h"
#include "frontend/VRK_LayerStageA.h"
#include "frontend/pages/pages_fixture.h"
#include "plat/label.h"
#include "plat/sprite.h"

namespace {

using pages_test::Group;

class Chooser : public pages_test::PagesFixture {
 protected:
  // The layer is looked up in the running scene, which owns it. Tests go on reading this pointer
  // while a level page runs on top, so the chooser has to stay alive beneath it.
  VRK_LayerGroupA* open_chooser() {
    open_over_base(VRK_LayerGroupA::createScene());
    return VRK_LayerGroupA::of_layer_of(running());
  }
  // `count` groups of 10 levels, the first `opened` levels open.
  static void groups_of_ten(int count, int opened) {
    std::vector<Group> groups;
    // Level numbers start at 1 and both ends are included: i = 1 gives the group 11 to 20.
    for (int i = 0; i < count; ++i) groups.push_back({i * 10 + 1, i * 10 + 10});
    use_stage(count * 10, groups, opened);
  }
  // A point of the background picture's space, on the screen.
  static plat::Vec2 screen_at(const VRK_LayerGroupA* c, float x, float y) { return c->background->to_world({x, y}); }
  // A finger that goes down at background x0 and moves in steps of `step` to x1 (at y 460), then lifts.
  void drag(const VRK_LayerGroupA* c, float x0, float x1, float step, bool lift = true) {
    plat::Vec2 p = screen_at(c, x0, 460);
    harness.touch(plat::TouchPhase::Began, p.x, p.y);
    // The sign of `step` must point from x0 to x1, or the loop sends no move at all. Clamping to
    // x1 makes the last move land exactly there: 470 to -5000 in steps of -60 does not divide
    // evenly, yet ends on -5000. With `lift` false the finger stays down, so the test can read the
    // panel before the release and must send the Ended touch itself.
    for (float x = x0; step > 0 ? x < x1 : x > x1;) {
      x = step > 0 ? std::min(x + step, x1) : std::max(x + step, x1);
      p = screen_at(c, x, 460);
      harness.touch(plat::TouchPhase::Moved, p.x, p.y);
    }
    if (lift) harness.touch(plat::TouchPhase::Ended, p.x, p.y);
  }
  static std::vector<float> dot_xs(const VRK_LayerGroupA* c) {
    std::vector<float> xs;
    for (const plat::Sprite* dot : c->page_dots) xs.push_back(dot->position().x);
    return xs;
  }
};

struct DotCase {
  int groups;
  std::vector<float> xs;
};

class ChooserDots : public Chooser, public ::testing::WithParamInterface<DotCase> {};

TEST_P(ChooserDots, DotsStandOnOneAnotherBelowThreeGroupsAndSpreadFrom180To300Above) {
  groups_of_ten(GetParam().groups, 1);
  VRK_LayerGroupA* c = open_chooser();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(dot_xs(c), GetParam().xs);
  // The first dot is lit because only level 1 is open, which puts the chooser on page 0. Its
  // higher z matters with two groups: both dots stand at x 240, and the lit one has to cover the
  // other.
  for (std::size_t i = 0; i < c->page_dots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(c->page_dots[i]->position().y, 130);
    EXPECT_EQ(c->page_dots[i]->frame_name(), i == 0 ? "level_dot1.png" : "level_dot2.png");
    EXPECT_EQ(c->page_dots[i]->local_z(), i == 0 ? 2 : 1);
  }
}

// Five dots share the 120 units from 180 to 300 in four gaps of 30. One or two dots all stand at
// the middle, 240.
INSTANTIATE_TEST_SUITE_P(Counts, ChooserDots,
                         ::testing::Values(DotCase{1, {240}}, DotCase{2, {240, 240}},
                                           DotCase{5, {180, 210, 240, 270, 300}}));

TEST_F(Chooser, OpensOnTheHighestOpenedGroupWithTheRightDotLit) {
  groups_of_ten(5, 25);  // groups 1 to 3 hold open levels
  VRK_LayerGroupA* c = open_chooser();
  EXPECT_EQ(c->current_page, 2);
  // Level 25 lies in the group 21 to 30, which is page 2, so the panel stands at 2 * -480 = -960.
  EXPECT_FLOAT_EQ(c->page_panel->position().x, -960);
  EXPECT_EQ(c->page_dots[2]->frame_name(), "level_dot1.png");
  EXPECT_TRUE(c->forward_button->visible());
}

TEST_F(Chooser, DragIsClampedAtZeroAndMinus4320WhateverTheGroups) {
  groups_of_ten(2, 1);
  VRK_LayerGroupA* c = open_chooser();
  // The finger moves 160 units to the right, but page 0 has nothing before it, so the panel stays
  // at 0. Releasing there leaves the page at 0, which the next swipe relies on.
  drag(c, 240, 400, 20, false);
  EXPECT_FLOAT_EQ(c->page_panel->position().x, 0);
  harness.touch(plat::TouchPhase::Ended, screen_at(c, 400, 460).x, screen_at(c, 400, 460).y);
  // 5470 units to the left is far beyond the limit. The limit is nine page widths, 9 * -480 =
  // -4320, and does not depend on the two groups in use.
  drag(c, 470, -5000, -60, false);
  EXPECT_FLOAT_EQ(c->page_panel->position().x, -4320);  // ten pages, though there are two
  plat::Vec2 end = screen_at(c, -5000, 460);
  harness.touch(plat::TouchPhase::Ended, end.x, end.y);
  harness.advance(1);
  EXPECT_EQ(c->current_page, 1);  // a swipe turns one page, within the groups
  EXPECT_FLOAT_EQ(c->page_panel->position().x, -480);
  // Page 1 is the last of two, so there is nothing to go forward to.
  EXPECT_FALSE(c->forward_button->visible());
}

TEST_F(Chooser, PanelFollowsTheFingerAndASwipeTurnsOnePageIn01SecondsPerWidth) {
  groups_of_ten(3, 1);
  VRK_LayerGroupA* c = open_chooser();
  // The finger is still down here: 100 units of movement shift the panel by exactly 100, with no
  // snapping before the release.
  drag(c, 300, 200, -10, false);
  EXPECT_FLOAT_EQ(c->page_panel->position().x, -100);
  const plat::Vec2 end = screen_at(c, 200, 460);
  harness.touch(plat::TouchPhase::Ended, end.x, end.y);
  EXPECT_EQ(c->current_page, 1);
  // 380 units to go at 0.1 s per 480: the panel arrives within 0.08 s (5 frames).
  harness.step_frames(4);
  EXPECT_GT(c->page_panel->position().x, -480);
  harness.step_frames(1);
  EXPECT_FLOAT_EQ(c->page_panel->position().x, -480);
}

// One touch distance and its outcome; `moved` is signed, negative meaning to the left.
struct SlopCase {
  float moved;
  bool taps;
  float panel_x;  // where the panel rests: a tap leaves it where the finger took it, a drag turns the page
};

class ChooserTapSlop : public Chooser, public ::testing::WithParamInterface<SlopCase> {};

TEST_P(ChooserTapSlop, ATouchThatMovedMoreThanFiveUnitsIsNoTap) {
  groups_of_ten(2, 1);
  VRK_LayerGroupA* c = open_chooser();
  // Distance and step are the same number, so the whole movement arrives as a single Moved touch.
  drag(c, 240, 240 + GetParam().moved, GetParam().moved);
  // A tap marks the chooser busy at the release itself, before any frame runs; the level page
  // follows later.
  EXPECT_EQ(c->busy, GetParam().taps);
  EXPECT_EQ(effects_named(page_kit::kClickSound), GetParam().taps ? 1 : 0);
  harness.advance(0.5);
  EXPECT_EQ(VRK_LayerStageA::of_layer_of(running()) != nullptr, GetParam().taps);
  EXPECT_FLOAT_EQ(c->page_panel->position().x, GetParam().panel_x);
}

// Exactly 5 units still counts as a tap and 6 does not. To the right the panel is held at 0 in
// both cases, since page 0 is the first. To the left, a tap leaves it at -5, while 6 units already
// turn the page to -480.
INSTANTIATE_TEST_SUITE_P(Distances, ChooserTapSlop,
                         ::testing::Values(SlopCase{5, true, 0}, SlopCase{-5, true, -5},
                                           SlopCase{6, false, 0}, SlopCase{-6, false, -480}));

// Follows one pulse frame by frame. The button is at full size 6 frames after the first tap and
// back to normal after 12, and the level page is running one frame later. A second tap that
// restarted the pulse would break the 1.2 check, which comes only one frame after it.
TEST_F(Chooser, TwoTapsClickTwiceButPulseOnceThenTheLevelPageOfTheGroupOpens) {
  groups_of_ten(3, 15);
  VRK_LayerGroupA* c = open_chooser();
  ASSERT_EQ(c->current_page, 1);
  const plat::Vec2 at = screen_at(c, 240, 460);
  harness.tap(at.x, at.y);
  harness.step_frames(5);  // past the click sound's repeat guard
  harness.tap(at.x, at.y);
  EXPECT_EQ(effects_named(page_kit::kClickSound), 2);
  plat::Sprite* button = c->group_buttons[1];
  harness.step_frames(1);
  EXPECT_NEAR(button->scale_x(), 1.2f, 1e-4);  // one pulse: it grew in 0.1 s
  harness.step_frames(6);
  EXPECT_NEAR(button->scale_x(), 1.0f, 1e-4);
  harness.step_frames(1);
  EXPECT_FALSE(c->busy);
  ASSERT_NE(VRK_LayerStageA::of_layer_of(running()), nullptr);
  // Pages count from 0 and levels from 1, so page 1 hands over levels 11 to 20.
  EXPECT_EQ(g->stage->group, 1);
  EXPECT_EQ(g->stage->group_first, 11);
  EXPECT_EQ(g->stage->group_last, 20);
  harness.advance(0.5);
  EXPECT_EQ(button->scale_x(), 1.0f);
}

TEST_F(Chooser, ClosedGroupTapDoesNothingAndPlaysNoSound) {
  groups_of_ten(3, 5);
  VRK_LayerGroupA* c = open_chooser();
  // Only levels 1 to 5 are open, so the chooser starts on page 0 and has to be turned to the
  // closed group before the tap can reach it.
  c->of_set_page(1, false);
  const plat::Vec2 at = screen_at(c, 240, 460);
  harness.tap(at.x, at.y);
  harness.advance(0.5);
  EXPECT_FALSE(c->busy);
  EXPECT_EQ(effects_named(page_kit::kClickSound), 0);
  EXPECT_EQ(VRK_LayerGroupA::of_layer_of(running()), c);
}

TEST_F(Chooser, ClosedGroupsCarryALockButTheLastGroupShowsOnlyItsPicture) {
  groups_of_ten(3, 5);
  VRK_LayerGroupA* c = open_chooser();
  // A group without a lock node and one with a hidden lock both count as unlocked.
  const auto lock = [&](int i) {
    plat::Node* l = c->group_buttons[i]->find_by_name(VRK_LayerGroupA::kLockName);
    return l && l->visible();
  };
  EXPECT_FALSE(lock(0));
  EXPECT_TRUE(lock(1));
  EXPECT_FALSE(lock(2));  // the last group never carries one
  EXPECT_EQ(c->group_buttons[1]->find_by_name(VRK_LayerGroupA::kLockName)->position(), plat::Vec2(200, 200));
  EXPECT_TRUE(c->group_buttons[2]->visible());
  EXPECT_FALSE(c->title_backs[2]->visible());
  EXPECT_FALSE(c->star_backs[2]->visible());
  EXPECT_TRUE(c->title_backs[1]->visible());
  // The third group's button is centred on its own page: 240 plus two page widths.
  EXPECT_EQ(c->group_buttons[2]->position(), plat::Vec2(240 + 960, 460));
}

TEST_F(Chooser, BackKeyClosesOnce) {
  groups_of_ten(2, 1);
  open_chooser();
  harness.key_released(plat::KeyCode::Back);
  // The second key arrives before any frame has run, while the chooser is still closing; it must
  // neither click nor close again.
  harness.key_released(plat::KeyCode::Backspace);
  harness.step_frames(1);
  EXPECT_EQ(running(), base);
  EXPECT_EQ(effects_named(page_kit::kClickSound), 1);
}

TEST_F(Chooser, BackwardOnTheFirstPageClosesAndElsewhereTurnsBack) {
  groups_of_ten(3, 25);
  VRK_LayerGroupA* c = open_chooser();
  ASSERT_EQ(c->current_page, 2);
  c->on_backward();
  EXPECT_EQ(c->current_page, 1);
  // The page number changes at once, so no frames are needed between calls: this one goes from
  // page 1 to 0, and the next, on page 0, closes.
  c->on_backward();
  c->on_backward();
  harness.step_frames(1);
  EXPECT_EQ(running(), base);
}

}  // namespace

namespace {

// Changes the levels while a level page covers the chooser, then checks that the same chooser
// layer, not a new one, picks the changes up on return.
TEST_F(Chooser, ComingBackRefreshesStarsAndLocksAndTurnsToTheHighestOpenedGroup) {
  groups_of_ten(3, 5);
  VRK_LayerGroupA* c = open_chooser();
  ASSERT_EQ(c->current_page, 0);
  plat::Director::instance().push_scene(VRK_LayerStageA::createScene());
  harness.step_frames(1);
  // Opening levels 1 to 15 makes group 11 to 20 the highest opened one, so the chooser must move
  // from page 0 to page 1 by itself.
  for (int n = 0; n < 15; ++n) g->stage->points[n].opened = true;
  g->stage->points[0].stars = 3;
  g->stage->points[10].stars = 2;
  plat::Director::instance().pop_scene();
  harness.step_frames(1);
  ASSERT_EQ(VRK_LayerGroupA::of_layer_of(running()), c);
  EXPECT_EQ(c->current_page, 1);
  EXPECT_FLOAT_EQ(c->page_panel->position().x, -480);
  EXPECT_FALSE(c->group_buttons[1]->find_by_name(VRK_LayerGroupA::kLockName)->visible());
  EXPECT_EQ(c->stars_got_labels[0]->string(), std::to_string(g->stage->groups[0].stars_got));
  EXPECT_EQ(c->stars_got_labels[1]->string(), std::to_string(g->stage->groups[1].stars_got));
  EXPECT_EQ(c->stars_max_labels[1]->string(), std::to_string(g->stage->groups[1].stars_max));
  // The test writes stars only to the levels, so the two stars of level 11 can reach this total
  // only through a recount.
  EXPECT_GE(g->stage->groups[1].stars_got, 2);
}

}  // namespace

namespace {

TEST_F(Chooser, PicturesFitTheLayoutTheLockCentredAndTheStarCountsInsideTheirBack) {
  groups_of_ten(3, 5);
  VRK_LayerGroupA* c = open_chooser();
  plat::Sprite* button = c->group_buttons[1];
  // The lock at (200, 200) stands at the picture's centre.
  EXPECT_FLOAT_EQ(button->content_size().width, 400);
  EXPECT_FLOAT_EQ(button->content_size().height, 400);
  const plat::Node* lock = button->find_by_name(VRK_LayerGroupA::kLockName);
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(plat::Rect(0, 0, button->content_size().width, button->content_size().height).contains(lock->bounding_box().origin));
  const plat::Sprite* back = c->star_backs[0];
  const plat::Rect inside(0, 0, back->content_size().width, back->content_size().height);
  // Both opposite corners of each label must lie inside the back, so a count that is too wide or
  // too high fails, not just a misplaced one.
  for (const plat::CharMapLabel* label : {c->stars_got_labels[0], c->stars_max_labels[0]}) {
    const plat::Rect box = label->bounding_box();
    EXPECT_TRUE(inside.contains(box.origin) && inside.contains({box.max_x(), box.max_y()}))
        << box.origin.x << "," << box.origin.y << " " << box.size.width << "x" << box.size.height;
  }
}

}  // namespace
