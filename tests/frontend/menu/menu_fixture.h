// Fixture of the home menu tests: the packaged assets, a fresh engine and model root, this machine's Java
// helper at a fixed clock with an empty call log, and helpers to open the menu and read what it did.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bridge/host_java.h"
#include "frontend/VRK_LayerMenu.h"
#include "model/VRK_CandyManager.h"
#include "plat/audio.h"
#include "plat/clock.h"
#include "plat/director.h"
#include "plat/files.h"
#include "plat/jni.h"
#include "plat/scene.h"
#include "scene/game_sheets.h"
#include "support/game_fixture.h"
#include "toolkit/PF.h"

namespace menu_test {

// 2026-12-26 12:00 UTC: a fixed "now" for the day queries.
inline constexpr std::int64_t kNow = 1798286400;

class MenuFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    host_java::Options options;
    options.clock = [] { return kNow; };
    host_java::install(options);
    plat::jni::Registry::instance().clear_log();
  }

  // Reads the preload list from a file of the test's own holding `text`.
  void use_preload_list(const std::string& text) {
    const std::string path = writable_ + "preload_list_of_the_test";
    std::ofstream(path) << text;
    auto& files = plat::Files::instance();
    files.add_read_remap(files.full_path(game_sheets::kPreloadList), path);
  }

  // Runs a new menu scene as the first scene (set-up happens here, before frame 1).
  VRK_LayerMenu* open() {
    plat::Scene* scene = VRK_LayerMenu::createScene();
    menu = VRK_LayerMenu::of_layer_of(scene);
    plat::Director::instance().run_with_scene(scene);
    return menu;
  }

  // Opens the menu and steps until it is built.
  VRK_LayerMenu* open_built() {
    open();
    EXPECT_TRUE(harness.run_until([this] { return menu->menu_panel != nullptr; }, 30));
    return menu;
  }

  static int frame() { return static_cast<int>(plat::Clock::instance().frames()); }

  static std::vector<std::string> audio(plat::AudioOp op) {
    std::vector<std::string> out;
    for (const auto& call : plat::Audio::instance().log()) {
      if (call.op == op) out.push_back(call.path);
    }
    return out;
  }

  static std::vector<std::vector<std::string>> java_args(const std::string& method) {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : plat::jni::Registry::instance().calls(method)) out.push_back(call.args);
    return out;
  }

  static std::size_t java_calls(const std::string& method) {
    return plat::jni::Registry::instance().calls(method).size();
  }

  VRK_LayerMenu* menu = nullptr;
};

}  // namespace menu_test
