// The stage list: parsing the packaged list, the progress file, opening levels and the group captions.
#include "model/VRK_CandyStage.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "toolkit/PF.h"

namespace {

const char* bool_text(bool value) { return value ? "true" : "false"; }

// Text that does not start with a number becomes 0, as atol gives, so a malformed bound still
// yields a value instead of stopping the parse.
std::int64_t level_bound(const std::string& text) {
  return std::clamp<std::int64_t>(std::atol(text.c_str()), std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
}

}  // namespace

std::string VRK_CandyStagePoint::of_get_stage_a_tex() const {
  if (!opened) return "level_locked.png";
  if (stars >= 1 && stars <= 3) return "level_star" + std::to_string(stars) + ".png";
  return "level_star0.png";
}

std::int32_t VRK_CandyStagePoint::VRK_of_get_stage_a_status() const {
  if (!opened) return -1;
  return stars >= 1 && stars <= 3 ? static_cast<std::int32_t>(stars) : 0;
}

std::string VRK_CandyStageGroup::of_get_tex() const { return opened ? textures[0] : textures[1]; }

// Rebuilds both lists from nothing, which drops progress applied earlier. Call of_load_stage after
// it, because that method only updates levels already in the list.
void VRK_CandyStage::of_init(const std::string& text) {
  group = 0;
  group_first = 0;
  group_last = 1;
  points.clear();
  // Every line is a level, so a level's number is always its place in the list; a line without a
  // level-file name gives a closed level that cannot load.
  for (const std::string& line : PF::spilt(PF::key_format(text, "stage"), "\n")) {
    VRK_CandyStagePoint point;
    point.number = static_cast<std::int64_t>(points.size()) + 1;
    const std::vector<std::string> fields = PF::spilt(line, ",");
    // A line such as "true,abc" gives an open level named "abc"; fields past the second are
    // ignored.
    if (fields.size() >= 2) {
      point.opened = fields[0] == "true";
      point.name = fields[1];
    }
    points.push_back(point);
  }
  // The first level must start open whatever the list says, since of_can_open_next refuses index
  // 0.
  if (!points.empty()) points.front().opened = true;

  groups.clear();
  for (const std::string& line : PF::spilt(PF::key_format(text, "group"), "\n")) {
    const std::vector<std::string> fields = PF::spilt(line, ",");
    // Unlike a short level line, a short group line is dropped, so later groups move up one place
    // and their caption numbers shift with them.
    if (fields.size() < 3) continue;
    VRK_CandyStageGroup g;
    g.opened = fields[0] == "true";
    // Level numbers are 32-bit everywhere they are asked for, so wilder bounds are cut to that range
    // (which also keeps "level - first" of the captions from overflowing).
    g.first = level_bound(fields[1]);
    g.last = level_bound(fields[2]);
    groups.push_back(g);
  }
  // Must come last: the totals need both the levels and the group bounds.
  of_refresh_group_info();
}

// Lays saved progress over the parsed list, matching lines by level number; if a number appears
// twice, the later line wins. The group totals are not recomputed here, so they stay as they were
// until of_refresh_group_info runs.
void VRK_CandyStage::of_load_stage() {
  const std::string text = PF::read_string(of_save_name(id));
  if (text.size() <= 9) return;
  for (const std::string& line : PF::spilt(text, "\n")) {
    const std::vector<std::string> f = PF::spilt(line, ",");
    if (f.size() < 6) continue;
    const int n = std::atoi(f[0].c_str());
    // Numbers are 1-based, and unreadable text gives 0, so this check also keeps points[n - 1]
    // inside the list when the saved file names levels the list lacks.
    if (n < 1 || static_cast<std::size_t>(n) > points.size()) continue;
    VRK_CandyStagePoint& point = points[n - 1];
    // Saved progress can open a level but not close one, so levels the stage list opens stay open.
    if (f[1] == "true") point.opened = true;
    point.stars = std::atoi(f[2].c_str());
    point.best_score = std::atol(f[3].c_str());
    point.spare_count = std::atoi(f[4].c_str());
    point.spare_flag = f[5] == "true";
  }
}

// Writes the six fields in the order of_load_stage reads them, e.g. "3,true,2,4500,0,false" for
// level 3 with two stars. Change both methods together.
std::string VRK_CandyStage::of_create_save_string() const {
  std::string out;
  for (const VRK_CandyStagePoint& p : points) {
    if (!out.empty()) out += "\n";
    out += std::to_string(p.number) + "," + bool_text(p.opened) + "," + std::to_string(p.stars) + "," +
           std::to_string(p.best_score) + "," + std::to_string(p.spare_count) + "," + bool_text(p.spare_flag);
  }
  return out;
}

void VRK_CandyStage::of_save_stage() const { PF::save_string(of_save_name(id), of_create_save_string()); }

void VRK_CandyStage::of_set_max_stage_index() { of_get_max_index(); }

// Finds the end of the unbroken run of open levels and stores it. With open, open, closed, open it
// gives 1, while of_get_opened_index_max gives 3. An empty list gives 0.
std::int64_t VRK_CandyStage::of_get_max_index() {
  max_index = 0;
  for (std::size_t i = 0; i < points.size() && points[i].opened; ++i) max_index = static_cast<std::int64_t>(i);
  return max_index;
}

std::int64_t VRK_CandyStage::of_get_opened_index_max() const {
  for (std::size_t i = points.size(); i-- > 0;) {
    if (points[i].opened) return static_cast<std::int64_t>(i);
  }
  return 0;
}

// Recounts each group from its levels. One open level is enough to open the group, and a group
// already open is not closed again.
void VRK_CandyStage::of_refresh_group_info() {
  const auto size = static_cast<std::int64_t>(points.size());
  for (VRK_CandyStageGroup& g : groups) {
    std::int64_t count = 0;
    std::int64_t stars = 0;
    // Clipping to the real list keeps the index valid: with 40 levels, a group 37..72 counts 4
    // levels, so stars_max is 12.
    for (std::int64_t level = std::max<std::int64_t>(g.first, 1); level <= g.last && level <= size; ++level) {
      const VRK_CandyStagePoint& p = points[level - 1];
      if (p.opened) g.opened = true;
      ++count;
      stars += p.stars;
    }
    g.stars_max = 3 * count;
    g.stars_got = stars;
  }
}

// Six groups give buttons to indexes 0..3, three groups to 0 and 1, and a single group gets none.
bool VRK_CandyStage::of_group_has_button(std::int64_t group) const {
  const auto count = static_cast<std::int64_t>(groups.size());
  return group >= 0 && group < count - 1 && group < kGroupButtonSlots;
}

bool VRK_CandyStage::of_level_has_group_button(std::int64_t level) const {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const VRK_CandyStageGroup& g = groups[i];
    if (g.first <= level && level <= g.last && of_group_has_button(static_cast<std::int64_t>(i))) return true;
  }
  return false;
}

bool VRK_CandyStage::of_can_open_next(std::int64_t index) const {
  if (index <= 0 || index >= static_cast<std::int64_t>(points.size())) return false;
  if (points[index].opened) return true;
  // The 0-based index of the level to open equals the 1-based number of the level before it, so
  // this finds the previous level's group. The star gate matters only when leaving a group: after
  // a group 1..36, index 36 (level 37) needs star_gate stars over all levels.
  for (const VRK_CandyStageGroup& g : groups) {
    if (g.first <= index && index <= g.last) return index != g.last || of_get_star_count_all() >= g.star_gate;
  }
  return true;
}

// Does not consult of_can_open_next, so the star gate has to be checked before calling. The whole
// progress file is rewritten at once.
bool VRK_CandyStage::of_open_level(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= points.size() || points[index].opened) return false;
  points[index].opened = true;
  of_save_stage();
  return true;
}

// The loop runs on after a match, so with overlapping groups the last one is selected, whereas
// first_group_of takes the first. If no group holds the level, the selection stays unchanged.
void VRK_CandyStage::of_refresh_group_selected_by_level(int level) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first <= level && level <= groups[i].last) {
      group = static_cast<std::int64_t>(i);
      group_first = groups[i].first;
      group_last = groups[i].last;
    }
  }
}

int VRK_CandyStage::first_group_of(int level) const {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first <= level && level <= groups[i].last) return static_cast<int>(i);
  }
  return -1;
}

std::int32_t VRK_CandyStage::of_get_current_group_by_level(int level) const {
  const int g = first_group_of(level);
  return g < 0 ? 1 : g + 1;
}

// Walks down from the end of the selected group, so closed levels in between do not matter. It
// depends on of_refresh_group_selected_by_level having set the bounds, and gives 1 if nothing is
// open.
std::int32_t VRK_CandyStage::of_get_current_group_max_level_opened() const {
  // Only the levels that exist are walked, whatever bounds the group line gave.
  const std::int64_t last = std::min<std::int64_t>(group_last, static_cast<std::int64_t>(points.size()));
  for (std::int64_t level = last; level >= std::max<std::int64_t>(group_first, 1); --level) {
    if (points[level - 1].opened) return static_cast<std::int32_t>(level);
  }
  return 1;
}

std::string VRK_CandyStage::of_get_game_group_string_by_level(int level) const {
  const int g = first_group_of(level);
  return g < 0 ? "" : std::to_string(g + 1);
}

// Counts from the group's first level: level 41 in a group 37..72 gives "5". A level outside all
// groups keeps its own number.
std::string VRK_CandyStage::of_get_game_level_string_by_level(int level) const {
  const int g = first_group_of(level);
  return std::to_string(g < 0 ? level : level - groups[g].first + 1);
}

std::string VRK_CandyStage::of_get_game_group_level_string(int level) const {
  return of_get_game_group_string_by_level(level) + "-" + of_get_game_level_string_by_level(level);
}

std::int64_t VRK_CandyStage::of_get_star_count_all() const {
  std::int64_t sum = 0;
  for (const VRK_CandyStagePoint& p : points) sum += p.stars;
  return sum;
}

std::string VRK_CandyStage::of_get_game_back_tex() const {
  // The selection starts at 0 even when no groups were parsed, so the index is checked before use.
  if (group < 0 || group >= static_cast<std::int64_t>(groups.size())) return "pic_background/background_game1.png";
  return groups[group].textures[3];
}

std::string VRK_CandyStage::of_get_game_title_tex() const {
  if (group < 0 || group >= static_cast<std::int64_t>(groups.size())) return "title_group1.png";
  return groups[group].textures[2];
}

// Goes by the given level, not the selected group. The file number is 0-based: a level of the
// second group gets "background/back_game1.jpg", and one outside all groups uses 0.
std::string VRK_CandyStage::of_get_game_back_tex_by_level(int level) const {
  return "background/back_game" + std::to_string(std::max(0, first_group_of(level))) + ".jpg";
}
