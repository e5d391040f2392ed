// Fixture of the model-root tests: a small asset tree of our own (configuration, a stage list "t01" and
// its level files), the services and the model root `g` at their start state, a Java side whose clock
// and day the test sets, and an empty developer override folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenLoader.h"
#include "plat/audio.h"
#include "plat/display.h"
#include "plat/files.h"
#include "plat/jni.h"
#include "support/model_fixture.h"

namespace root_test {

inline constexpr const char* kVanta = "org/tovakhost/help/plugin/VantaPub";

// A level text: limits, goals, booster lists, spawn tables and a board; `extra` goes in front of the
// board section (goals, tables, help).
inline std::string level_text(const std::string& limits, const std::string& extra = "",
                              const std::string& board = "111111\n111111\n111111\n111111\n111111\n111111\n",
                              const std::string& symbols = "") {
  std::string text =
      "[config]\n[row_count]6[row_count]\n[column_count]6[column_count]\n[color_count]4[color_count]\n" +
      limits +
      "[config]\n[target]\n[target_score]500[target_score]\n[target_score_star3]1500[target_score_star3]\n["
      "target]\n" +
      extra + "[screen]\n[map]\n" + board + "[map]\n";
  if (!symbols.empty()) text += "[symbol]\n" + symbols + "[symbol]\n";
  return text + "[screen]\n";
}

inline std::string help_section(const std::string& booster = "") {
  std::string help =
      "[help]\n[help_png_begin]csb_ui1/pic/help_tap.png[help_png_begin]\n[help_screen]\n000000\n"
      "000000\n000000\n000000\n000000\n001000\n[help_screen]\n[help_points]\n0,2\n[help_points]\n";
  if (!booster.empty()) {
    help += "[helping_magic_gaming]" + booster +
            "[helping_magic_gaming]\n"
            "[VRK_helping_magic_gaming_points]\n0,2\n[VRK_helping_magic_gaming_points]\n";
  }
  return help + "[help]\n";
}

class RootFixture : public testing_support::ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    assets_ = testing_support::make_temp_dir("candy_root_assets");
    override_ = testing_support::make_temp_dir("candy_root_override");
    plat::Files::instance().set_asset_root(assets_);
    VRK_CandyScreenLoader::of_set_override_folder(override_);
    auto& reg = plat::jni::Registry::instance();
    using plat::jni::Answer;
    using plat::jni::Arg;
    reg.add(kVanta, "of_get_current_time_seconds", "()J", [this](const std::vector<Arg>&) {
      return Answer{now, std::nullopt};
    });
    reg.add(kVanta, "of_get_today_number", "()J", [](const std::vector<Arg>&) {
      return Answer{20240131, std::nullopt};
    });
    write_asset("config/ormel_config", "[game_score_type]1[game_score_type]\n");
  }
  void TearDown() override {
    ModelFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(assets_, ec);
    std::filesystem::remove_all(override_, ec);
  }

  void write_asset(const std::string& name, const std::string& text) {
    const std::filesystem::path path = assets_ + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A stage list "t01" of these level texts (levels named "screen/l1", "screen/l2", ...), all groups in
  // one; the first level opens by itself.
  void write_stages(const std::vector<std::string>& levels, const std::string& groups = "true,1,36\n") {
    std::string list = "[stage]\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const std::string name = "screen/l" + std::to_string(i + 1);
      list += "false," + name + "\n";
      write_asset(name, levels[i]);
    }
    write_asset("screen/stages_t01", list + "[stage]\n[group]\n" + groups + "[group]\n");
  }

  std::string assets_;
  std::string override_;
  std::int64_t now = 100000;
};

}  // namespace root_test
