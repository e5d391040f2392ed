/*
 * Checks the timing and results of actions run on nodes. A test attaches an action, steps a fixed
 * number of frames at 60 per second and compares the frame of a callback or a property of the
 * node. Running an action changes nothing by itself: the first update comes with the next frame.
 * Callbacks capture locals by reference, so the stepping must happen while those locals are in
 * scope. The later tests cover stopping, pausing and what a call action keeps alive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"
#include "plat/action.h"

namespace engine_test {
namespace {

using plat::Vec2;
namespace act = plat::act;

class Actions : public EngineTest {};

// A delay and the number of frames after which the action behind it must run.
struct DelayCase {
  double seconds;
  long frames;
};

class DelayFrames : public EngineTest, public testing::WithParamInterface<DelayCase> {};

// The callback notes the frame it runs in. A delay that is no whole number of frames ends in the
// next one: 0.03 s is 1.8 frames and gives 2. A delay of 0 still needs the first update and gives
// 1.
TEST_P(DelayFrames, DelayEndsInTheFrameWhereItsTimeIsReached) {
  plat::Node* n = add_node();
  const long start = frame();
  long fired = -1;
  n->run_action(act::seq(act::delay(GetParam().seconds), act::call([&] { fired = frame(); })));
  // More frames than the longest case needs, so a late callback shows as a wrong number and not as
  // a missing one.
  harness.step_frames(20);
  EXPECT_EQ(fired - start, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(At60Fps, DelayFrames,
                         testing::Values(DelayCase{0.05, 3}, DelayCase{0.1, 6}, DelayCase{0.2, 12},
                                         DelayCase{0.0, 1}, DelayCase{0.03, 2}));

TEST_F(Actions, ActionStartedInsideAFrameFirstUpdatesInTheNextFrame) {
  plat::Node* n = add_node();
  long started = -1, fired = -1;
  // The second sequence is started from inside an update. If it were also advanced in that same
  // update, its 0.05 s would be over after 2 frames instead of 3.
  n->run_action(act::seq(act::delay(0.05), act::call([&] {
                           started = frame();
                           n->run_action(act::seq(act::delay(0.05), act::call([&] { fired = frame(); })));
                         })));
  harness.step_frames(10);
  EXPECT_EQ(fired - started, 3);
}

TEST_F(Actions, SequencesCarryLeftoverTimeAndRunFollowingInstantsInTheSameUpdate) {
  plat::Node* n = add_node();
  const long start = frame();
  std::vector<long> at;
  // Four 0.025 s delays end together at 0.1 s (frame 6); without carry-over each would take 2 frames.
  n->run_action(act::seq(act::delay(0.025), act::delay(0.025), act::delay(0.025), act::delay(0.025),
                         act::call([&] { at.push_back(frame()); }), act::call([&] { at.push_back(frame()); }),
                         act::delay(0.05), act::call([&] { at.push_back(frame()); })));
  harness.step_frames(12);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0] - start, 6);
  EXPECT_EQ(at[1] - start, 6);
  // The last delay counts from 0.1 s, so it ends at 0.15 s, which is frame 9.
  EXPECT_EQ(at[2] - start, 9);
}

TEST_F(Actions, LeadingInstantsRunInTheFirstUpdate) {
  plat::Node* n = add_node();
  n->set_visible(false);
  n->run_action(act::seq(act::place({5, 6}), act::show()));
  // Still hidden, because the sequence has not had its first update.
  EXPECT_FALSE(n->visible());
  harness.step_frames(1);
  EXPECT_TRUE(n->visible());
  EXPECT_EQ(n->position(), Vec2(5, 6));
  EXPECT_EQ(n->running_action_count(), 0u);
}

// One row of the table: the action to run, how far to step, and the value to read from the node.
// The action is made by a function so that it is created when its turn comes, not while the table
// is built.
struct Sample {
  const char* what;
  std::function<plat::Action*()> make;
  int frames;  // frames stepped before reading
  std::function<float(const plat::Node*)> read;
  float expected;
};

TEST_F(Actions, InterpolatingActionsReachTheirValues) {
  const std::vector<Sample> cases = {
      {"move_to half",
       [] {
         // 0.1 s is 6 frames, so 3 frames are half the way: 60 / 2 = 30.
         return act::move_to(0.1, {60, 30});
       },
       3, [](auto* n) { return n->position().x; }, 30},
      {"move_to end",
       [] {
         return act::move_to(0.1, {60, 30});
       },
       6, [](auto* n) { return n->position().y; }, 30},
      {"move_by",
       [] {
         return act::move_by(0.1, {-12, 0});
       },
       6, [](auto* n) { return n->position().x; }, -12},
      {"scale_to xy", [] { return act::scale_to(0.1, 2, -1); }, 6, [](auto* n) { return n->scale_y(); }, -1},
      {"scale_to at once", [] { return act::scale_to(0, 3); }, 1, [](auto* n) { return n->scale_x(); }, 3},
      {"rotate_by", [] { return act::rotate_by(0.2, 720); }, 6, [](auto* n) { return n->rotation(); }, 360},
      {"fade_out half", [] { return act::fade_out(0.1); }, 3, [](auto* n) { return float(n->opacity()); },
       128},
      {"fade_to", [] { return act::fade_to(0.1, 100); }, 6, [](auto* n) { return float(n->opacity()); }, 100},
      {"jump apex",
       [] {
         // A single jump is at its full height halfway through, here 80 after 3 of 6 frames.
         return act::jump_to(0.1, {60, 0}, 80, 1);
       },
       3, [](auto* n) { return n->position().y; }, 80},
      {"jump dip",
       [] {
         // A negative height turns the arc downwards.
         return act::jump_to(0.1, {60, 0}, -10, 1);
       },
       3, [](auto* n) { return n->position().y; }, -10},
      {"jump end",
       [] {
         return act::jump_to(0.1, {60, 0}, 80, 1);
       },
       6, [](auto* n) { return n->position().x; }, 60},
      {"bezier mid",
       [] {
         // At the middle of the curve both control points weigh 3/8 and the ends are at height 0,
         // so y is 40 * 3/8 * 2 = 30.
         return act::bezier_to(0.1, {0, 40}, {40, 40}, {40, 0});
       },
       3, [](auto* n) { return n->position().y; }, 30},
      {"bezier end",
       [] {
         return act::bezier_to(0.1, {0, 40}, {40, 40}, {40, 0});
       },
       6, [](auto* n) { return n->position().x; }, 40},
      {"sine_in_out quarter",
       [] {
         // 3 of 12 frames is a quarter of the time. Easing in and out turns this into 0.146 of the
         // way, so x is about 14.6 instead of 25.
         return act::sine_in_out(act::move_to(0.2, {100, 0}));
       },
       3, [](auto* n) { return n->position().x; }, float(50 * (1 - std::cos(M_PI / 4)))},
      {"sine_out quarter",
       [] {
         // Easing out starts fast: a quarter of the time already gives about 38.3.
         return act::sine_out(act::move_to(0.2, {100, 0}));
       },
       3, [](auto* n) { return n->position().x; }, float(100 * std::sin(M_PI / 8))},
      {"sine_in quarter",
       [] {
         // Easing in starts slowly: the same quarter gives about 7.6.
         return act::sine_in(act::move_to(0.2, {100, 0}));
       },
       3, [](auto* n) { return n->position().x; }, float(100 * (1 - std::cos(M_PI / 8)))},
  };
  for (const Sample& c : cases) {
    // Each row gets a new node, so no position, scale or opacity carries over from the row before.
    plat::Node* n = add_node();
    n->run_action(c.make());
    harness.step_frames(c.frames);
    EXPECT_NEAR(c.read(n), c.expected, 1e-3) << c.what;
    n->remove_from_parent();
  }
}

TEST_F(Actions, RotateToTurnsTheShortWay) {
  plat::Node* n = add_node();
  n->set_rotation(350);
  n->run_action(act::rotate_to(0.1, 10));
  harness.step_frames(3);
  // From 350 to 10 the short way is 20 degrees forward, with 360 in the middle. The long way back
  // would pass 180 here.
  EXPECT_NEAR(n->rotation(), 360, 1e-3);
  harness.step_frames(3);
  // The angle may end as 370, so it is compared after taking off full turns.
  EXPECT_NEAR(std::fmod(n->rotation(), 360.0f), 10, 1e-3);
}

TEST_F(Actions, BlinkTogglesAndRestoresVisibility) {
  plat::Node* n = add_node();
  std::vector<bool> seen;
  n->run_action(act::blink(0.6, 3));  // 0.2 s per blink: hidden for the first half of each
  for (int i = 0; i < 36; ++i) {
    harness.step_frames(1);
    // Notes a value only when it differs from the last one, which reduces 36 frames to the six
    // changes.
    if (seen.empty() || seen.back() != n->visible()) seen.push_back(n->visible());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_TRUE(n->visible());
  n->run_action(act::blink(0.6, 3));
  // Stops the blink while the node is hidden. Stopping must bring visibility back, or the node
  // would stay unseen.
  harness.step_frames(2);
  EXPECT_FALSE(n->visible());
  n->stop_all_actions();
  EXPECT_TRUE(n->visible());
}

TEST_F(Actions, SpawnEndsWithItsLongestChildAndCarriesOn) {
  plat::Node* n = add_node();
  const long start = frame();
  long fired = -1;
  n->run_action(act::seq(act::spawn(act::move_to(0.05, {10, 0}), act::rotate_by(0.1, 90)),
                         act::call([&] { fired = frame(); })));
  // After 3 frames the 0.05 s move is complete and the 0.1 s turn is half done. The call has to
  // wait for the longer of the two, until frame 6.
  harness.step_frames(3);
  EXPECT_EQ(n->position(), Vec2(10, 0));
  EXPECT_NEAR(n->rotation(), 45, 1e-3);
  harness.step_frames(5);
  EXPECT_EQ(fired - start, 6);
}

TEST_F(Actions, RepeatForeverRestartsWithLeftoverTime) {
  plat::Node* n = add_node();
  int count = 0;
  n->run_action(act::repeat_forever(act::seq(act::delay(0.05), act::call([&] { ++count; }))));
  // 0.3 s holds six rounds of 0.05 s. Time lost at each restart would make the count fall short.
  harness.advance(0.3);
  EXPECT_EQ(count, 6);
  int per_frame = 0;
  plat::Node* m = add_node();
  // The repeated action takes no time at all. It must run once per update, since repeating while
  // time is left would never end.
  m->run_action(act::repeat_forever(act::call([&] { ++per_frame; })));
  harness.step_frames(4);
  EXPECT_EQ(per_frame, 4);
}

TEST_F(Actions, RepeatRunsTheGivenNumberOfTimes) {
  plat::Node* n = add_node();
  n->run_action(act::repeat(act::move_by(0.05, {1, 0}), 3));
  harness.step_frames(20);
  // Each round moves on from where the last one stopped, so three moves of 1 give 3. They need 9
  // of the 20 frames.
  EXPECT_FLOAT_EQ(n->position().x, 3);
  EXPECT_EQ(n->running_action_count(), 0u);
}

TEST_F(Actions, FrameAnimationShowsEachFrameForItsDelay) {
  auto* p = plat::create<Probe>();
  scene->add_child(p);
  p->run_action(act::animate_frames({"a", "b", "c"}, 0.1, 2));
  std::vector<std::pair<long, std::string>> shown;
  const long start = frame();
  for (int i = 0; i < 40; ++i) {
    // Comparing the length before and after the step shows in which frame a name was set.
    const std::size_t before = p->frames.size();
    harness.step_frames(1);
    if (p->frames.size() != before) shown.emplace_back(frame() - start, p->frames.back());
  }
  // The first name comes with the first update, in frame 1, but its 0.1 s counts from the start,
  // so the second comes in frame 6. Two passes of three names end with c, and nothing is set
  // afterwards.
  const std::vector<std::pair<long, std::string>> expected = {{1, "a"},  {6, "b"},  {12, "c"},
                                                              {18, "a"}, {24, "b"}, {30, "c"}};
  EXPECT_EQ(shown, expected);
}

TEST_F(Actions, TagsSelectWhatStops) {
  plat::Node* n = add_node();
  n->run_action(act::move_by(1, {100, 0}))->set_tag(10000);
  n->run_action(act::scale_to(1, 2))->set_tag(10018);
  EXPECT_EQ(n->action_by_tag(10018)->kind(), std::string("ScaleTo"));
  harness.step_frames(6);
  n->stop_action_by_tag(10000);
  EXPECT_EQ(n->action_by_tag(10000), nullptr);
  const float x = n->position().x;
  // Six more frames show the difference: the stopped move stays put, while the scale reaches about
  // 1.2 after 0.2 s.
  harness.step_frames(6);
  EXPECT_FLOAT_EQ(n->position().x, x);
  EXPECT_GT(n->scale_x(), 1.1f);
  n->stop_all_actions();
  EXPECT_EQ(n->running_action_count(), 0u);
  // A node whose actions are all gone must leave the action manager's list of targets too.
  EXPECT_EQ(plat::Director::instance().actions().target_count(), 0u);
}

TEST_F(Actions, CallCopiesItsArgumentsAndKeepsItsObject) {
  int destroyed = 0;
  std::vector<int> marks;
  auto* p = plat::create<Probe>(&destroyed);
  p->mark_sink = &marks;
  int value = 4;
  plat::Action* call = act::call(p, &Probe::mark, value);
  // The call was made with 4. Changing the local now must not reach it, so the mark recorded later
  // is still 4.
  value = 9;
  plat::Node* n = add_node();
  // Two calls share the probe, and each holds it until the sequence is done.
  n->run_action(act::seq(act::delay(0.05), call, act::call(p, &plat::Node::set_visible, false)));
  harness.step_frames(2);  // the pool drained: only the call keeps the probe
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(marks.empty());
  harness.step_frames(1);
  EXPECT_EQ(marks, std::vector<int>{4});
  EXPECT_EQ(destroyed, 1);  // the finished calls let it go
}

TEST_F(Actions, StoppedActionNeverFiresLaterInTheSameUpdate) {
  plat::Node* n = add_node();
  int late = 0;
  // There are two ways to count as late: the next call in this sequence, and a second action on
  // the same node due in the same frame. Stopping all actions from the first callback must prevent
  // both.
  n->run_action(
      act::seq(act::delay(0.05), act::call([&] { n->stop_all_actions(); }), act::call([&] { ++late; })));
  plat::Action* other = n->run_action(act::seq(act::delay(0.05), act::call([&] { ++late; })));
  (void)other;
  harness.step_frames(10);
  EXPECT_EQ(late, 0);
}

TEST_F(Actions, CoveredNodeKeepsItsActionsPausedUntilItEntersAgain) {
  plat::Node* holder = add_node();
  plat::Node* n = plat::Node::create();
  holder->add_child(n);
  int fired = 0;
  n->run_action(act::seq(act::delay(0.1), act::call([&] { ++fired; })));
  harness.step_frames(3);
  // Between the two parents nothing else holds the node, so a reference is taken here and given
  // back once the node is added again.
  n->retain();
  n->remove_from_parent(false);  // not running: paused, not stopped
  harness.step_frames(30);
  EXPECT_EQ(fired, 0);
  holder->add_child(n);
  n->release();
  // Three of the 6 frames passed before the removal and the 30 frames outside do not count, so the
  // call is due in the third frame after the return.
  harness.step_frames(2);
  EXPECT_EQ(fired, 0);
  harness.step_frames(1);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine_test
