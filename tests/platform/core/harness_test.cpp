/*
 * Checks the test harness itself, with its tree dump and run_until, along with the limits and
 * sizes of some widgets and the seeded random generator. Frame counts follow from steps of 1/60 s.
 * The widget checks step no frames, so clamping and resizing have to happen inside the setters.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "plat/action.h"
#include "plat/log.h"
#include "plat/random.h"
#include "plat/ui.h"

namespace engine_test {
namespace {

class HarnessTest : public EngineTest {};

// The rect is in world space with the scale applied: 100 by 50 at 0.5 gives 50 by 25, and the
// child without a size sits at the panel's corner. Hidden nodes are listed too, and a tag is
// printed just for the action that was given one.
TEST_F(HarnessTest, DumpShowsKindNameZWorldRectVisibilityOpacityAndActions) {
  plat::Node* panel = add_node("panel", 3);
  panel->set_position(10, 20);
  panel->set_content_size({100, 50});
  panel->set_scale(0.5f);
  plat::Node* dot = plat::Node::create();
  panel->add_child(dot, -1, "dot");
  dot->set_visible(false);
  dot->set_opacity(128);
  dot->run_action(plat::act::delay(1))->set_tag(10000);
  dot->run_action(plat::act::rotate_by(1, 90));
  const std::string expected =
      "Scene \"\" z=0 rect=(0,0,480,800) visible=1 opacity=255\n"
      "  Node \"panel\" z=3 rect=(10,20,50,25) visible=1 opacity=255\n"
      "    Node \"dot\" z=-1 rect=(10,20,0,0) visible=0 opacity=128 actions=Delay#10000,RotateBy\n";
  EXPECT_EQ(harness.dump(), expected);
}

// 100 units in 0.5 s take 30 frames, so x reaches 50 in frame 15. The second call gives up after
// its limit of 0.1 s, which is 6 frames: 15 + 6 = 21.
TEST_F(HarnessTest, RunUntilStopsWhenThePredicateHoldsOrAtTheLimit) {
  plat::Node* n = add_node();
  n->run_action(plat::act::move_to(0.5, {100, 0}));
  const long start = frame();
  EXPECT_TRUE(harness.run_until([&] { return n->position().x >= 50; }, 1));
  EXPECT_EQ(frame() - start, 15);
  EXPECT_FALSE(harness.run_until([] { return false; }, 0.1));
  EXPECT_EQ(frame() - start, 21);
}

TEST_F(HarnessTest, LoadingBarPercentIsClampedAndScrollViewKeepsItsInnerInBounds) {
  auto* bar = plat::LoadingBar::create("");
  bar->set_percent(140);
  EXPECT_EQ(bar->percent(), 100);
  bar->set_percent(-1);
  EXPECT_EQ(bar->percent(), 0);

  auto* view = plat::ScrollView::create();
  scene->add_child(view);
  view->set_view_size({480, 300});
  view->set_inner_size({480, 1000});
  plat::Node* map = plat::Node::create();
  // A child given to the view lands in its inner container, so it moves when the view scrolls.
  view->add_child(map, 0, "node_map_cont");
  EXPECT_EQ(map->parent(), view->inner());
  EXPECT_EQ(harness.find("node_map_cont"), map);
  // The inner container may move in y from 300 - 1000 = -700 up to 0, and not at all in x, where
  // both widths are 480. So -900 stops at -700 and the 50 sideways is dropped.
  view->scroll_by({50, -900});
  EXPECT_EQ(view->inner()->position(), plat::Vec2(0, -700));
  view->scroll_by({0, 2000});
  EXPECT_EQ(view->inner()->position(), plat::Vec2(0, 0));
}

TEST_F(HarnessTest, TextWidgetsPassTheirStringToTheirLabelAndTakeItsSize) {
  plat::Text* text = plat::Text::create("1", "fonts/font_normal.ttf", 24);
  const float narrow = text->content_size().width;
  text->set_string("1234");
  EXPECT_EQ(text->string(), "1234");
  EXPECT_EQ(text->label()->string(), "1234");
  EXPECT_GT(text->content_size().width, narrow);
  EXPECT_EQ(text->content_size().height, text->label()->content_size().height);
  EXPECT_EQ(text->describe(), "text=1234");
  EXPECT_TRUE(plat::Log::instance().missing().empty());
}

// The generators need no engine, hence a plain TEST. The first two must make the same calls in the
// same order, which is why b also draws values that nobody reads. between() includes both ends,
// while minus1_1() excludes 1.
TEST(EngineRandom, SeededSequencesRepeatAndStayInRange) {
  plat::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t x = a.next_u32();
    EXPECT_EQ(x, b.next_u32());
    differs |= x != c.next_u32();
    const int k = a.between(-2, 3);
    b.between(-2, 3);
    EXPECT_GE(k, -2);
    EXPECT_LE(k, 3);
    const float f = a.minus1_1();
    b.minus1_1();
    EXPECT_GE(f, -1.0f);
    EXPECT_LT(f, 1.0f);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace engine_test
