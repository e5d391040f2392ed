/*
 * Drives the application's start-up, launch and switches between background and foreground, then
 * checks what they leave in the director, the audio log, the debug log and the log of Java calls.
 * The fixture registers the app before each test; most tests then call launch(), which returns the
 * delegate whose enter_background and enter_foreground they call in that order. The logs grow over
 * a test, so a check on exact entries must clear them first or count the earlier ones too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "bridge/host_java.h"
#include "frontend/VRK_LayerMenu.h"
#include "model/VRK_CandyManager.h"
#include "plat/application.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/jni.h"
#include "plat/log.h"
#include "plat/scene.h"
#include "support/game_fixture.h"
#include "toolkit/PF.h"

namespace {

class AppShell : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    host_java::install({});
    candy_app_register();
  }

  // The delegate and the start-up hook go before the base fixture is torn down, so a later library
  // load cannot run a hook left by this test.
  void TearDown() override {
    candy_app_release();
    plat::set_startup_hook(nullptr);
    GameFixture::TearDown();
  }

  // The library load, the GL attributes and the launch, as the engine runs them; then one frame.
  AppDelegate* launch() {
    // EXPECT, not ASSERT: gtest's fatal checks need a function that returns void, so a failure
    // here is recorded and the launch goes on.
    EXPECT_TRUE(plat::on_library_load());
    AppDelegate* app = candy_app_delegate();
    EXPECT_TRUE(app->run());
    harness.step_frames(1);
    return app;
  }

  // Keeps the kind of each operation in log order, so a comparison checks order and count but not
  // arguments.
  static std::vector<plat::AudioOp> audio_ops() {
    std::vector<plat::AudioOp> out;
    for (const auto& call : plat::Audio::instance().log()) out.push_back(call.op);
    return out;
  }

  static std::size_t java_calls(const std::string& method) {
    return plat::jni::Registry::instance().calls(method).size();
  }
};

TEST_F(AppShell, ASecondStartUpKeepsTheNewDelegateAndDeletesTheOld) {
  // Taken before the first load, so the later comparison covers both start-ups.
  VRK_CandyManager* model = g;
  ASSERT_TRUE(plat::on_library_load());
  AppDelegate* first = candy_app_delegate();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(plat::on_library_load());
  AppDelegate* second = candy_app_delegate();
  EXPECT_NE(second, first);
  EXPECT_EQ(plat::Application::instance(), second);
  EXPECT_EQ(g, model) << "the model root is not made again";
  std::vector<std::string> lines;
  for (const auto& line : plat::Log::instance().lines()) {
    if (line.priority == plat::LogPriority::Debug && line.tag == "main") lines.push_back(line.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"candy_app_start", "candy_app_start"}));
}

TEST_F(AppShell, LaunchSetsTheContextTheViewTheLoopAndRunsTheMenu) {
  // The values set here and below differ from those expected after launch (1/30 against 1/60, for
  // example), so the checks cannot pass on leftover state.
  plat::GLView::set_context_attributes({1, 2, 3, 4, 5, 6, 7});
  auto& director = plat::Director::instance();
  director.set_projection(plat::Projection::ThreeD);
  director.set_frame_interval(1.0 / 30);
  launch();
  EXPECT_EQ(plat::GLView::context_attributes(), (plat::GLContextAttributes{8, 8, 8, 8, 24, 8, 0}));
  ASSERT_NE(director.gl_view(), nullptr);
  EXPECT_EQ(director.gl_view()->title(), "My Game");
  EXPECT_EQ(director.projection(), plat::Projection::TwoD);
  EXPECT_DOUBLE_EQ(director.frame_interval(), 1.0 / 60);
  EXPECT_NE(VRK_LayerMenu::of_layer_of(director.running_scene()), nullptr);
  EXPECT_EQ(director.scene_count(), 1u);
}

TEST_F(AppShell, AViewTheEngineHasIsKept) {
  auto& director = plat::Director::instance();
  plat::GLView* view = plat::GLView::create("the engine's own");
  director.set_gl_view(view);
  launch();
  EXPECT_EQ(director.gl_view(), view);
  // The title is checked too, since the same view could have been kept but renamed.
  EXPECT_EQ(director.gl_view()->title(), "the engine's own");
}

TEST_F(AppShell, BackgroundStopsTheLoopPausesTheMusicAndSendsTheNotificationDelays) {
  AppDelegate* app = launch();
  // Music is not assumed to play after launch's single frame; the reset that follows drops the
  // operations logged so far, leaving the pause as the first entry.
  ASSERT_TRUE(harness.run_until([] { return plat::Audio::instance().music_playing(); }, 5));
  plat::Audio::instance().reset();
  app->enter_background();
  EXPECT_FALSE(plat::Director::instance().loop_running());
  EXPECT_EQ(audio_ops(), std::vector<plat::AudioOp>{plat::AudioOp::PauseMusic});
  const auto pushes = plat::jni::Registry::instance().calls("of_save_push_time");
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0].args[0], "43200") << "no life is missing";
  EXPECT_EQ(harness.step_frames(3), 0) << "no frame runs in the background";

  app->enter_foreground();
  EXPECT_TRUE(plat::Director::instance().loop_running());
  // The log was not cleared since the pause, so that entry still comes first.
  EXPECT_EQ(audio_ops(), (std::vector<plat::AudioOp>{plat::AudioOp::PauseMusic, plat::AudioOp::ResumeMusic}));
}

TEST_F(AppShell, ForegroundWithTheMusicOffLeavesItPaused) {
  // Saved before launch so that the setting is in place from the start.
  PF::save_string(VRK_CandyManager::kMusicFile, "false");
  AppDelegate* app = launch();
  app->enter_background();
  app->enter_foreground();
  for (plat::AudioOp op : audio_ops()) EXPECT_NE(op, plat::AudioOp::ResumeMusic);
}

TEST_F(AppShell, ForegroundShowsTheIconAdEntryExactlyWhenAnIconAdCanPlay) {
  AppDelegate* app = launch();
  // The icon may take further frames to appear, so wait before taking its pointer.
  ASSERT_TRUE(harness.run_until([this] { return harness.find(VRK_LayerMenu::kIconAdName) != nullptr; }, 5));
  plat::Node* icon = harness.find(VRK_LayerMenu::kIconAdName);
  EXPECT_FALSE(icon->visible());
  // Changes only the host's answer; the background and foreground pair after it lets the icon
  // follow, here from hidden to shown and then back.
  host_java::set_ads_play(true);
  app->enter_background();
  app->enter_foreground();
  EXPECT_TRUE(icon->visible());
  host_java::set_ads_play(false);
  app->enter_background();
  app->enter_foreground();
  EXPECT_FALSE(icon->visible());
}

TEST_F(AppShell, ForegroundBeforeTheMenuIsBuiltAsksNothing) {
  AppDelegate* app = launch();
  // Drops the calls made during launch, so the zero below speaks for the background and foreground
  // pair alone.
  plat::jni::Registry::instance().clear_log();
  app->enter_background();
  app->enter_foreground();
  EXPECT_EQ(java_calls("of_iconad_can_play"), 0u);
}

}  // namespace
