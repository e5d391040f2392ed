/*
 * Drives the director frame by frame through the harness and checks scene switches, loop control,
 * view settings, queued keys and the application's start-up calls. A push, pop or replace takes
 * effect in the next frame, before that frame's actions run, so the tests step once between such a
 * request and the checks on its result. Time is counted in frames of 1/60 s: a 0.1 s delay fires
 * in its sixth frame. The scenes defined here count their enters, exits and destruction, or note
 * frame numbers.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "plat/action.h"
#include "plat/application.h"
#include "plat/display.h"
#include "plat/event.h"
#include "plat/jni.h"

namespace engine_test {
namespace {

namespace act = plat::act;
using plat::Director;
using plat::Scene;

class ProbeScene : public Scene {
 public:
  // A null counter is allowed and skips the counting. One that is given must outlive the scene,
  // since the destructor writes to it and may run a frame after the pop.
  explicit ProbeScene(int* destroyed = nullptr) : destroyed_(destroyed) {}
  ~ProbeScene() override {
    if (destroyed_) ++*destroyed_;
  }
  void on_enter() override {
    Scene::on_enter();
    ++enters;
  }
  void on_exit() override {
    Scene::on_exit();
    ++exits;
  }
  int enters = 0;
  int exits = 0;

 private:
  int* destroyed_;
};

class Scenes : public EngineTest {
 protected:
  Director& director = Director::instance();
};

TEST_F(Scenes, PushSwitchesInTheNextFrameAndPausesTheCoveredScene) {
  int fired = 0;
  plat::Node* n = add_node();
  n->run_action(act::seq(act::delay(0.1), act::call([&] { ++fired; })));
  harness.step_frames(3);
  plat::RefPtr<ProbeScene> top(plat::create<ProbeScene>());  // kept to look at after the pop
  director.push_scene(top.get());
  EXPECT_EQ(director.running_scene(), scene);
  EXPECT_EQ(director.top_scene(), top.get());
  harness.step_frames(1);  // the switch: the old scene exits before its actions would run
  EXPECT_EQ(director.running_scene(), top.get());
  EXPECT_EQ(top->enters, 1);
  EXPECT_FALSE(scene->is_running());
  // Sixty frames are ten times what the delay needs, so a covered scene that still updated would
  // fire here. After the pop the delay goes on from its third frame instead of starting over.
  harness.step_frames(60);
  EXPECT_EQ(fired, 0);
  director.pop_scene();
  harness.step_frames(1);  // back on screen: frame 4 of the 6 the delay needs
  EXPECT_EQ(director.running_scene(), scene);
  EXPECT_EQ(top->exits, 1);
  EXPECT_EQ(fired, 0);
  harness.step_frames(1);
  EXPECT_EQ(fired, 0);
  harness.step_frames(1);
  EXPECT_EQ(fired, 1);
}

// A pop requested inside a callback must not free the scene whose button is still executing. Both
// pops lower scene_count at once, from 3 to 1, while the two scenes live on until the switch in
// the next frame.
TEST_F(Scenes, TwoPopsInOneCallbackLandTwoLevelsDownAndFreeBothScenes) {
  int destroyed = 0;
  // No RefPtr is taken on either scene: a reference held by the test would keep destroyed at 0.
  auto* middle = plat::create<ProbeScene>(&destroyed);
  director.push_scene(middle);
  harness.step_frames(1);
  auto* top = plat::create<ProbeScene>(&destroyed);
  director.push_scene(top);
  harness.step_frames(1);
  plat::Node* button = plat::Node::create();
  top->add_child(button);
  bool button_alive_after_pops = false;
  button->run_action(act::call([&] {
    director.pop_scene();
    director.pop_scene();
    button_alive_after_pops = button->parent() == top && top->is_running();
  }));
  harness.step_frames(1);
  EXPECT_TRUE(button_alive_after_pops);
  EXPECT_EQ(director.scene_count(), 1u);
  EXPECT_EQ(destroyed, 0);
  harness.step_frames(1);
  EXPECT_EQ(director.running_scene(), scene);
  EXPECT_TRUE(scene->is_running());
  EXPECT_EQ(destroyed, 2);
}

class TimedScene : public Scene {
 public:
  void on_enter() override {
    Scene::on_enter();
    entered_in = clock_frame();
    run_action(act::seq(act::delay(0.05), act::call([this] { fired_in = clock_frame(); })));
  }
  static long clock_frame() { return static_cast<long>(plat::Clock::instance().frames()); }
  long entered_in = -1;
  long fired_in = -1;
};

TEST_F(Scenes, ActionsStartedWhenASceneEntersFirstUpdateInTheNextFrame) {
  plat::RefPtr<TimedScene> next(plat::create<TimedScene>());
  director.push_scene(next.get());
  harness.step_frames(5);
  // The 0.05 s delay is three frames. Entering in frame F and firing in F + 3 means its first
  // update came in F + 1; if the frame of the switch counted, the difference would be 2.
  EXPECT_EQ(next->fired_in - next->entered_in, 3);
}

// A replaced scene does not come back, so its nodes lose their actions instead of having them
// paused. The 60 frames run well past the 30 that the delay would need.
TEST_F(Scenes, ReplaceCleansUpTheOldScene) {
  int fired = 0;
  plat::Node* n = add_node();
  n->retain();  // keep it to look at after its scene is gone
  n->run_action(act::seq(act::delay(0.5), act::call([&] { ++fired; })));
  auto* next = plat::create<ProbeScene>();
  director.replace_scene(next);
  harness.step_frames(1);
  EXPECT_EQ(director.running_scene(), next);
  EXPECT_EQ(director.scene_count(), 1u);
  EXPECT_EQ(n->running_action_count(), 0u);
  harness.step_frames(60);
  EXPECT_EQ(fired, 0);
  n->release();
}

TEST_F(Scenes, ViewSettingsReachTheServices) {
  director.set_visible_size({240, 320});
  EXPECT_EQ(plat::Display::instance().visible_size().width, 240);
  EXPECT_EQ(director.visible_size().height, 320);
  director.set_frame_interval(1.0 / 30);
  EXPECT_DOUBLE_EQ(plat::Clock::instance().interval(), 1.0 / 30);
  // 0.1 s at 30 frames per second makes 3 frames, so the harness follows the interval just set.
  EXPECT_EQ(harness.advance(0.1), 3);
  director.set_projection(plat::Projection::ThreeD);
  EXPECT_EQ(director.projection(), plat::Projection::ThreeD);
}

// Stopping freezes the clock along with the actions. The second that was asked for meanwhile is
// not made up later: the first frame after the restart moves the node by 60 / 60 = 1.
TEST_F(Scenes, StoppedLoopStepsNothing) {
  plat::Node* n = add_node();
  n->run_action(act::move_by(1, {60, 0}));
  const double before = plat::Clock::instance().now();
  director.stop_loop();
  EXPECT_FALSE(director.step());
  EXPECT_EQ(harness.advance(1), 0);
  EXPECT_EQ(plat::Clock::instance().now(), before);
  EXPECT_EQ(n->position().x, 0);
  director.start_loop();
  harness.step_frames(1);
  EXPECT_FLOAT_EQ(n->position().x, 1);
}

TEST_F(Scenes, QueuedEventsAreDeliveredAtTheStartOfTheFrame) {
  std::vector<plat::KeyCode> keys;
  plat::KeyListener* keyl = plat::KeyListener::create();
  keyl->on_released = [&](plat::KeyCode k, plat::Event*) { keys.push_back(k); };
  director.events().add_listener(keyl, scene);
  // Unlike harness.key_released, which delivers at once, this only stores the key until a frame
  // starts.
  director.queue_key_released(plat::KeyCode::Back);
  EXPECT_TRUE(keys.empty());
  harness.step_frames(1);
  EXPECT_EQ(keys, std::vector<plat::KeyCode>{plat::KeyCode::Back});
}

class TestApp : public plat::Application {
 public:
  bool on_launch_finished() override {
    calls += "launch;";
    auto& d = Director::instance();
    // A view that is already set stays in place; a new one is made only when there is none.
    if (!d.gl_view()) d.set_gl_view(plat::GLView::create("My Game"));
    return true;
  }
  void on_background() override { calls += "background;"; }
  void on_foreground() override { calls += "foreground;"; }
  // Runs before on_launch_finished, so the attributes are in place by the time the view is created
  // there.
  void init_gl_context_attributes() override {
    calls += "attributes;";
    plat::GLView::set_context_attributes({8, 8, 8, 8, 24, 8, 0});
  }
  std::string calls;
};

TEST_F(Scenes, ApplicationRunsContextSetUpThenLaunchAndTheHarnessReachesItsHandlers) {
  // Constructing the application makes it the current instance, and it has to stay alive while the
  // harness calls its handlers.
  TestApp app;
  EXPECT_EQ(plat::Application::instance(), &app);
  EXPECT_TRUE(app.run());
  harness.background();
  harness.foreground();
  EXPECT_EQ(app.calls, "attributes;launch;background;foreground;");
  ASSERT_NE(director.gl_view(), nullptr);
  EXPECT_EQ(director.gl_view()->title(), "My Game");
  director.gl_view()->set_frame_size({240, 320});
  EXPECT_EQ(director.visible_size().width, 240);
  EXPECT_EQ(director.gl_view()->frame_size().height, 320);
  EXPECT_EQ(plat::GLView::context_attributes(), (plat::GLContextAttributes{8, 8, 8, 8, 24, 8, 0}));
}

// A hook stays registered after a load, so two loads call it twice; with no hook the load reports
// false.
TEST_F(Scenes, LibraryLoadCallsTheRegisteredStartupHookWithTheJavaEnvironment) {
  // Static, because the hook lambda captures nothing and still has to write to both variables.
  static plat::jni::Env* seen = nullptr;
  static int calls = 0;
  plat::set_startup_hook(nullptr);
  EXPECT_FALSE(plat::on_library_load());
  plat::set_startup_hook([](plat::jni::Env* env) {
    seen = env;
    ++calls;
  });
  EXPECT_TRUE(plat::on_library_load());
  EXPECT_TRUE(plat::on_library_load());
  // Cleared so that the hook does not stay registered for tests that run later.
  plat::set_startup_hook(nullptr);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen, &plat::jni::Env::instance());
}

}  // namespace
}  // namespace engine_test
