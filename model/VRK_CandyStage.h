// The stage list of one stage-list id: its levels and groups of levels, with the player's progress
// (open levels, best stars and scores) kept in the file "tovak_candy_save2_" + id.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One level of the stage list.
class VRK_CandyStagePoint {
 public:
  // The level button's frame: locked, or the stars got.
  std::string of_get_stage_a_tex() const;
  // -1 when closed, the stars when 1..3, else 0.
  std::int32_t VRK_of_get_stage_a_status() const;

  std::string name;
  std::int64_t number = 1;
  bool opened = false;
  std::int64_t stars = 0;
  std::int64_t best_score = 0;
  std::int64_t spare_count = 0;
  bool spare_flag = false;
  float map_x = 100.0f;
  float map_y = 100.0f;
};

// One group of levels; `first` and `last` are 1-based and inclusive.
class VRK_CandyStageGroup {
 public:
  // The open texture when the group is open, else the locked one.
  std::string of_get_tex() const;

  bool opened = false;
  std::int64_t first = 1;
  std::int64_t last = 36;
  std::int64_t star_gate = 0;
  // Open, locked, title and game-background texture names.
  std::array<std::string, 4> textures;
  std::int64_t stars_got = 0;
  std::int64_t stars_max = 0;
};

class VRK_CandyStage {
 public:
  // Button slots of the group page.
  static constexpr std::int64_t kGroupButtonSlots = 4;
  // The packaged stage list and the progress file of a stage-list id.
  static std::string of_asset_name(const std::string& id) { return "screen/stages_" + id; }
  static std::string of_save_name(const std::string& id) { return "tovak_candy_save2_" + id; }

  explicit VRK_CandyStage(std::string id) : id(std::move(id)) {}

  // Parses the stage-list text.
  void of_init(const std::string& text);
  // Applies the progress file; a file of 9 characters or fewer changes nothing.
  void of_load_stage();
  // Writes the progress file.
  void of_save_stage() const;
  // The progress file's text: one line per level.
  std::string of_create_save_string() const;
  void of_set_max_stage_index();
  std::int64_t of_get_max_index();
  std::int64_t of_get_opened_index_max() const;
  void of_refresh_group_info();
  // Whether the group page gives the group of this 0-based index a button: every group but the last of
  // the list has one, in the first kGroupButtonSlots slots. A level is reached only through such a group.
  bool of_group_has_button(std::int64_t group) const;
  // Whether a group with a button holds the 1-based level.
  bool of_level_has_group_button(std::int64_t level) const;
  // Whether the level at the 0-based index may be opened.
  bool of_can_open_next(std::int64_t index) const;
  // Opens the closed level at the 0-based index and saves; false when there is nothing to open.
  bool of_open_level(int index);
  void of_refresh_group_selected_by_level(int level);
  std::int32_t of_get_current_group_by_level(int level) const;
  std::int32_t of_get_current_group_max_level_opened() const;
  std::string of_get_game_group_string_by_level(int level) const;
  std::string of_get_game_level_string_by_level(int level) const;
  // "group-level in group", e.g. "2-5".
  std::string of_get_game_group_level_string(int level) const;
  std::int64_t of_get_star_count_all() const;
  std::string of_get_game_back_tex() const;
  std::string of_get_game_title_tex() const;
  std::string of_get_game_back_tex_by_level(int level) const;

  std::vector<VRK_CandyStagePoint> points;
  std::vector<VRK_CandyStageGroup> groups;
  std::int64_t max_index = -1;
  bool from_menu = true;
  bool new_level_opened = false;
  bool open_select_after_walk = false;
  std::int64_t new_level_index = -1;
  std::int64_t group = 0;
  std::int64_t group_first = 0;
  std::int64_t group_last = 1;
  // The stage-list id, which names the progress file.
  std::string id;

 private:
  // The 0-based index of the first group holding the 1-based level, -1 when none does.
  int first_group_of(int level) const;
};
