// The platform reset: after a test has changed every piece of process-wide engine and service state,
// one call gives what a fresh process sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine_fixture.h"
#include "plat/action.h"
#include "plat/application.h"
#include "plat/audio.h"
#include "plat/clock.h"
#include "plat/display.h"
#include "plat/event.h"
#include "plat/files.h"
#include "plat/jni.h"
#include "plat/log.h"
#include "plat/random.h"
#include "plat/reset.h"

namespace {

// Counts the calls that reach it, so the test can tell whether the audio service still forwards to
// it after the reset.
class NoisyBackend : public plat::AudioBackend {
 public:
  void play_music(const std::string&, bool) override { ++calls; }
  void stop_music(bool) override { ++calls; }
  void pause_music() override { ++calls; }
  void resume_music() override { ++calls; }
  void play_effect(int, const std::string&, bool, float, float, float) override { ++calls; }
  void preload_effect(const std::string&) override { ++calls; }
  int calls = 0;
};

class PlatformReset : public engine_test::EngineTest {};

TEST_F(PlatformReset, EveryEngineAndServiceStateReturnsToItsStart) {
  plat::Director& director = plat::Director::instance();
  // Change everything.
  plat::Node* node = add_node("busy");
  // Long enough to be still running after the three frames stepped below.
  node->run_action(plat::act::delay(5));
  node->schedule_update();
  director.events().add_listener(plat::TouchListener::create(), node);
  director.queue_touch(plat::TouchPhase::Began, 0, {1, 1});
  int hook_calls = 0;
  director.set_frame_hook([&hook_calls](plat::Scene*) { ++hook_calls; });
  director.set_visible_size({240, 320});
  director.set_frame_interval(1.0 / 30);
  director.set_projection(plat::Projection::ThreeD);
  harness.step_frames(3);
  director.stop_loop();
  // Made after the last stepped frame, because a further frame would drain the pool and leave
  // nothing there for the reset to clear.
  plat::Node::create();  // left in the pool
  // Moves the shared generator one draw on, so it no longer matches a new one.
  plat::Random::engine().next_u32();
  plat::set_startup_hook([](plat::jni::Env*) {});
  plat::GLView::set_context_attributes({1, 2, 3, 4, 5, 6, 7});
  plat::Files& files = plat::Files::instance();
  // With this in place a read of /a/x is redirected. The same read after the reset must be logged
  // under its own path.
  files.add_read_remap("/a/", "/b/");
  (void)files.read_text("/a/x");
  NoisyBackend backend;
  plat::Audio& audio = plat::Audio::instance();
  audio.set_backend(&backend);
  audio.play_music("m.ogg", true);
  audio.play_effect("e.ogg");
  plat::Log& log = plat::Log::instance();
  log.print(plat::LogPriority::Info, "t", "line");
  log.missing_asset("/gone.png");
  auto& reg = plat::jni::Registry::instance();
  reg.add_long("a/B", "n", 1);
  plat::jni::StaticMethodInfo info;
  ASSERT_TRUE(plat::jni::find_static_method(info, "a/B", "n", "()J"));
  EXPECT_FALSE(plat::jni::find_static_method(info, "a/B", "missing", "()J"));  // one log record
  // The reference is kept across the reset on purpose, to show below that it no longer leads to
  // any text.
  const plat::jni::Ref text = plat::jni::Env::instance().new_string_utf("kept");
  // Proves that the setup took effect: if one of these were already empty, its check after the
  // reset would pass without testing anything.
  ASSERT_FALSE(director.actions().target_count() == 0 || director.scheduler().count() == 0 ||
               director.events().listener_count() == 0 || plat::AutoreleasePool::instance().size() == 0 ||
               reg.log().empty() || plat::jni::Env::instance().live_local_refs() == 0);
  ASSERT_GT(hook_calls, 0);

  plat::reset_platform();

  // The engine.
  EXPECT_EQ(director.running_scene(), nullptr);
  EXPECT_EQ(director.scene_count(), 0u);
  EXPECT_EQ(director.actions().target_count(), 0u);
  EXPECT_EQ(director.scheduler().count(), 0u);
  EXPECT_EQ(director.events().listener_count(), 0u);
  EXPECT_EQ(plat::AutoreleasePool::instance().size(), 0u);
  EXPECT_EQ(director.visible_size().width, 480);
  EXPECT_EQ(director.visible_size().height, 800);
  EXPECT_DOUBLE_EQ(director.frame_interval(), 1.0 / 60);
  EXPECT_EQ(director.projection(), plat::Projection::TwoD);
  EXPECT_TRUE(director.loop_running());
  EXPECT_EQ(director.gl_view(), nullptr);
  const int hooked = hook_calls;
  // The only frame stepped after the reset. It shows that the hook is gone, and the clock checks
  // below count on exactly this one, so another step here would break them.
  director.step();
  EXPECT_EQ(hook_calls, hooked);
  // A default-made generator is the reference: the first draw of the shared one after the reset
  // must equal its first draw.
  plat::Random fresh;
  EXPECT_EQ(plat::Random::engine().next_u32(), fresh.next_u32());
  EXPECT_FALSE(plat::on_library_load());
  EXPECT_EQ(plat::GLView::context_attributes(), plat::GLContextAttributes{});
  // The services.
  EXPECT_EQ(files.asset_root(), "");
  EXPECT_EQ(files.writable_path(), plat::Files::default_writable_path());
  EXPECT_TRUE(files.read_log().empty());
  (void)files.read_text("/a/x");
  EXPECT_EQ(files.read_log(), std::vector<std::string>{"/a/x"});  // no remap any more
  EXPECT_EQ(plat::Clock::instance().frames(), 1);               // the one step above
  EXPECT_DOUBLE_EQ(plat::Clock::instance().now(), plat::Clock::kDefaultEpoch + 1.0 / 60);
  EXPECT_EQ(plat::Display::instance().visible_size().width, 480);
  EXPECT_TRUE(audio.log().empty());
  EXPECT_FALSE(audio.music_playing());
  // Taken after the reset, so calls the backend received earlier do not matter and only the effect
  // played next is judged.
  const int backend_calls = backend.calls;
  // Effect ids start again at 1, although an effect was already played before the reset.
  EXPECT_EQ(audio.play_effect("e.ogg"), 1);
  EXPECT_EQ(backend.calls, backend_calls);  // no backend any more
  EXPECT_TRUE(log.missing().empty());
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_FALSE(reg.has("a/B", "n", "()J"));
  EXPECT_TRUE(reg.log().empty());
  EXPECT_EQ(plat::jni::Env::instance().live_local_refs(), 0u);
  // A reference from before the reset gives null, not the old text "kept".
  EXPECT_EQ(plat::jni::Env::instance().get_string_utf_chars(text), nullptr);
  // A method id from before the reset names nothing made after it.
  reg.add_long("a/B", "other", 2);
  // Uses the ids looked up before the reset. Were they handed out again from the start, the old
  // one could reach the new method and return 2, so 0 shows that it matches nothing.
  EXPECT_EQ(plat::jni::Env::instance().call_static_long(info.cls, info.method), 0);
}

}  // namespace
