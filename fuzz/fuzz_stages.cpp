// The stage list and its progress file on arbitrary bytes: the text up to the first 0x01 byte is the
// stage list, the rest the progress file. Numbers stay the levels' places, group captions and the
// opening rules never step outside the list, and a saved progress file reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/VRK_CandyStage.h"
#include "plat/files.h"
#include "toolkit/PF.h"
#include "temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::use_writable_dir("fuzz_stages");
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\x01');
  const std::string list = input.substr(0, split);
  const std::string progress = split == std::string::npos ? "" : input.substr(split + 1);
  PF::save_string(VRK_CandyStage::of_save_name("fz"), progress);

  VRK_CandyStage stage("fz");
  stage.of_init(list);
  stage.of_load_stage();
  stage.of_set_max_stage_index();
  stage.of_refresh_group_info();
  if (stage.points.empty() || !stage.points.front().opened) __builtin_trap();
  for (std::size_t i = 0; i < stage.points.size(); ++i) {
    if (stage.points[i].number != static_cast<std::int64_t>(i) + 1) __builtin_trap();
  }
  const int levels = static_cast<int>(stage.points.size());
  for (int level = -1; level <= levels + 1 && level < 200; ++level) {
    stage.of_get_game_group_level_string(level);
    stage.of_can_open_next(level);
    stage.of_refresh_group_selected_by_level(level);
    stage.of_get_current_group_max_level_opened();
    stage.of_get_game_back_tex_by_level(level);
  }
  stage.of_get_game_back_tex();
  stage.of_get_game_title_tex();
  // What is saved reads back to the same progress.
  const std::string saved = stage.of_create_save_string();
  stage.of_save_stage();
  VRK_CandyStage again("fz");
  again.of_init(list);
  again.of_load_stage();
  if (saved.size() > 9 && again.of_create_save_string() != saved) __builtin_trap();
  plat::Files::instance().clear_read_log();  // the engine's record of reads would grow run after run
  return 0;
}
