// Fixture of the game layer tests: the packaged assets and level pack, a fresh engine with a base scene
// under the game scene (so that leaving has somewhere to go), this machine's Java helper with an empty call
// log, and a play trace that the tests read.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/host_java.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/audio.h"
#include "plat/clock.h"
#include "plat/director.h"
#include "plat/harness.h"
#include "plat/jni.h"
#include "plat/layout.h"
#include "plat/scene.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"
#include "scene/game_sheets.h"
#include "support/game_fixture.h"

namespace layer_test {

// Levels of the pack the tests play: a move level without a tutorial, a timed level without one, and a
// level with a tutorial.
inline constexpr int kMoveLevel = 4;
inline constexpr int kTimedLevel = 49;
inline constexpr int kHelpLevel = 1;

class LayerFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    host_java::install({});
    g->map_dump_folder = writable_ + "dump";
    game_sheets::load_all();
    g->VRK_of_init_app_data();
    g->sound_times.clear();
    g->of_init_model("001");
    play_trace::reset();
    trace.clear();
    play_trace::set_sink([this](std::string_view line) { trace.emplace_back(line); });
  }

  void TearDown() override {
    play_trace::reset();
    GameFixture::TearDown();
  }

  // Prepares the 1-based level and opens a game scene over a base scene; the scene is on screen after one
  // frame. Answers the game layer.
  VRK_LayerGame* open(int level) {
    EXPECT_EQ(g->of_start(level - 1), 1) << "level " << level;
    std::srand(1);
    auto& director = plat::Director::instance();
    base = plat::Scene::create();
    director.run_with_scene(base);
    director.push_scene(VRK_LayerGame::createScene());
    layer = VRK_LayerGame::of_layer_of(director.top_scene());
    harness.step_frames(1);
    return layer;
  }

  // Runs the start sequence until play starts (the goal intro ends on its own after 3 s).
  void start_play() {
    ASSERT_TRUE(harness.run_until([this] { return layer->started; }, 10));
  }
  // Then until the board has settled its level-start round and lets taps in (pausing needs that).
  void start_play_settled() {
    start_play();
    ASSERT_TRUE(harness.run_until([this] { return layer->panel_game && !layer->panel_game->locked; }, 10));
  }

  // The trace lines that end with `step`.
  std::vector<std::string> lines_with(const std::string& step) const {
    std::vector<std::string> out;
    for (const auto& line : trace) {
      if (line.size() >= step.size() && line.compare(line.size() - step.size(), step.size(), step) == 0) {
        out.push_back(line);
      }
    }
    return out;
  }

  // Calls of a Java method so far.
  static std::size_t java_calls(const std::string& method) {
    return plat::jni::Registry::instance().calls(method).size();
  }

  // Sounds played so far, in order.
  static std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const auto& call : plat::Audio::instance().log()) {
      if (call.op == plat::AudioOp::PlayEffect) out.push_back(call.path);
    }
    return out;
  }

  // How often a sound effect played so far.
  static int effects_named(const std::string& path) {
    int n = 0;
    for (const auto& e : effects()) n += e == path ? 1 : 0;
    return n;
  }

  plat::Scene* base = nullptr;
  VRK_LayerGame* layer = nullptr;
  std::vector<std::string> trace;
};

}  // namespace layer_test
