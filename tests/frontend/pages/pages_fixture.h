// Fixture of the group and level page tests: the packaged assets and sheets, this machine's Java helper
// with an empty call log, the app data read and a stage list made by the test, and a base scene under the
// pages so that closing has somewhere to go.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/VRK_PFJava.h"
#include "bridge/host_java.h"
#include "frontend/VRK_LayerF3Group.h"
#include "frontend/VRK_LayerStageA.h"
#include "model/VRK_CandyManager.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/jni.h"
#include "plat/scene.h"
#include "scene/game_sheets.h"
#include "support/game_fixture.h"
#include "toolkit/PF.h"

namespace pages_test {

// A group of the stage list: 1-based first and last level.
struct Group {
  int first, last;
};

class PagesFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    host_java::install({});
    g->map_dump_folder = writable_ + "dump";
    game_sheets::load_all();
    g->VRK_of_init_app_data();
    g->sound_times.clear();
    g->of_init_model("001");
  }

  // Replaces the stage list: `levels` levels of the pack's level 4 (a level that loads), the first `opened`
  // of them open, in these groups. `file` names the level file of every level.
  static void use_stage(int levels, const std::vector<Group>& groups, int opened,
                        const std::string& file = "screen/level_004") {
    std::string stage_lines;
    for (int n = 1; n <= levels; ++n) stage_lines += std::string(n <= opened ? "true," : "false,") + file + "\n";
    std::string group_lines;
    for (const Group& group : groups) {
      group_lines += "false," + std::to_string(group.first) + "," + std::to_string(group.last) + "\n";
    }
    g->stage->of_init(PF::create_key("stage", stage_lines) + PF::create_key("group", group_lines));
    for (int n = 1; n <= levels; ++n) g->stage->points[n - 1].opened = n <= opened;
    for (VRK_CandyStageGroup& group : g->stage->groups) group.opened = false;
    g->stage->of_refresh_group_info();
  }

  // Runs a base scene and pushes `scene` over it; both are on screen after one frame.
  void open_over_base(plat::Scene* scene) {
    auto& director = plat::Director::instance();
    base = plat::Scene::create();
    director.run_with_scene(base);
    director.push_scene(scene);
    harness.step_frames(1);
  }

  VRK_LayerF3Group* open_group_page() {
    open_over_base(VRK_LayerF3Group::createScene());
    return VRK_LayerF3Group::of_layer_of(plat::Director::instance().running_scene());
  }

  // Makes group `group` (0-based) current as the group page does and opens the level page.
  VRK_LayerStageA* open_level_page(int group) {
    VRK_CandyStage& stage = *g->stage;
    stage.group = group;
    stage.group_first = stage.groups[group].first;
    stage.group_last = stage.groups[group].last;
    open_over_base(VRK_LayerStageA::createScene());
    return VRK_LayerStageA::of_layer_of(plat::Director::instance().running_scene());
  }

  static plat::Scene* running() { return plat::Director::instance().running_scene(); }

  // How often a sound effect played so far.
  static int effects_named(const std::string& path) {
    int n = 0;
    for (const auto& call : plat::Audio::instance().log()) {
      n += call.op == plat::AudioOp::PlayEffect && call.path == path ? 1 : 0;
    }
    return n;
  }

  static std::size_t java_calls(const std::string& method) {
    return plat::jni::Registry::instance().calls(method).size();
  }

  plat::Scene* base = nullptr;
};

}  // namespace pages_test
