/*
 * Holds the game's shared state and moves it from start-up through level after level. Start-up
 * reads the configuration and settings, the stage list is loaded next, and each level start then
 * rebuilds the board, goals and spawn tables from that level's texts. Refill pieces are drawn from
 * those tables, with the goals and the current board deciding when a goods piece may or must
 * appear. `level` is 1-based while the stage list is 0-based, and starting, retrying and opening
 * levels all lean on that difference.
 */
#include "model/VRK_CandyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyScreenLoader.h"
#include "plat/audio.h"
#include "plat/clock.h"
#include "plat/files.h"
#include "toolkit/PF.h"

// Runs while the library loads, before any engine set-up, so the constructor must stay free of
// engine and file calls. `g` has to follow `pub_game`, since variables of one file are initialised
// from top to bottom.
VRK_CandyManager* pub_game = new VRK_CandyManager();
VRK_CandyManager* g = pub_game;

namespace {

std::string asset_text(const std::string& name) {
  const plat::Files& files = plat::Files::instance();
  return files.read_text(files.full_path(name));
}

}  // namespace

VRK_CandyManager::VRK_CandyManager()
    : magic(std::make_unique<VRK_CandyMagic>()), task(std::make_unique<VRK_VRK_CandyTask>()) {}

VRK_CandyManager::~VRK_CandyManager() = default;

void VRK_CandyManager::VRK_of_init_app_data() {
  open_dialogs = 0;
  visible_size = plat::Display::instance().visible_size();
  scale_x = visible_size.width / 480;
  scale_y = visible_size.height / 800;
  // The general scale follows the width alone: a 720 x 1280 view gives scale_x 1.5, scale_y 1.6
  // and scale 1.5.
  scale = scale_x;

  const std::string config = asset_text(kConfigFile);
  ib_use_line_movie = PF::key_format(config, "ib_use_line_movie") == "true";
  ib_use_social = PF::key_format(config, "ib_use_social") == "true";
  const std::int64_t bomb_type =
      magic_save::read_int(config, "app_same_bomb_type", VRK_CandyScreen::same_bomb_clears);
  // The value is checked while still 64 bits wide, so a huge number cannot be narrowed into one
  // that looks valid. Whatever is not an arming type becomes same_bomb_clears.
  app_same_bomb_type = VRK_CandyScreen::is_same_bomb_arming(bomb_type) ? static_cast<std::int32_t>(bomb_type)
                                                                       : VRK_CandyScreen::same_bomb_clears;

  // Both switches start on and only the exact text "false" turns one off, so a first run without
  // settings files has sound and music.
  ib_sound = true;
  ib_music = true;
  if (PF::read_string(kMusicFile) == "false") ib_music = false;
  if (PF::read_string(kSoundFile) == "false") ib_sound = false;

  facebook_userid = PF::read_string(kUserIdFile);
  facebook_username = PF::read_string(kUserNameFile);
  facebook_rank_string = PF::read_string(kRankFile);

  std::srand(static_cast<unsigned>(plat::Clock::instance().now()));

  magic->of_load();
  task->of_load();
}

void VRK_CandyManager::VRK_of_set_test_data() {
  std::string flag = PF::key_format(asset_text(kConfigFile), "unlock_all");
  if (VRK_PFJava::of_static_is_yes("of_game_unlock_all")) flag = "true";
  if (flag != "true") return;
  // Levels can be opened only once of_init_model has made the stage list; before that, only lives
  // and coins change.
  if (stage) {
    for (auto& point : stage->points) point.opened = true;
    stage->of_refresh_group_info();
  }
  magic->pub_life = 99;
  magic->pub_money1 = 50000;
}

// Replaces the whole stage list, so pointers or references into the old one end here. The list is
// built from the asset before the saved progress is loaded, and the maximum index and group info
// are worked out last, from the finished list.
void VRK_CandyManager::of_init_model(const std::string& id) {
  model = id;
  stage = std::make_unique<VRK_CandyStage>(id);
  stage->of_init(asset_text(VRK_CandyStage::of_asset_name(id)));
  stage->of_load_stage();
  stage->of_set_max_stage_index();
  stage->of_refresh_group_info();
}

void VRK_CandyManager::clear_level() {
  screen.reset();
  target.reset();
  radio.reset();
  radio_egg.reset();
  radio_egg_good.reset();
}

// A bad index returns before anything is touched, so the running level survives it. A level text
// under 20 characters fails after clear_level, but `level` still names the previous level then, so
// VRK_of_retry goes back to that one.
int VRK_CandyManager::of_start(int index) {
  if (!stage || index < 0 || static_cast<std::size_t>(index) >= stage->points.size()) return -1;
  clear_level();
  const VRK_CandyStagePoint& point = stage->points[static_cast<std::size_t>(index)];
  VRK_CandyScreenLoader::LevelTexts texts = VRK_CandyScreenLoader::of_read_level_texts(point.name);
  if (texts.level.size() < 20) return -1;

  level = index + 1;
  // Fails add up over retries of one level and start again from 0 when a different level is
  // started.
  if (level != last_level_started) level_fails = 0;
  last_level_started = index + 1;
  stage->of_refresh_group_selected_by_level(index + 1);

  moves_total = magic_save::read_int(texts.level, "moves_total", 0);
  time_total = magic_save::read_int(texts.level, "time_total", 0);
  // A level is limited by moves or by time, not both, and moves win: moves_total 25 with
  // time_total 60 plays as 25 moves without a clock.
  if (moves_total > 0) time_total = 0;
  moves_left = moves_total;
  time_left = time_total;

  // Has to come before the board is built from this text. Only the local copy changes, not the
  // level's file.
  if (VRK_PFJava::of_is_development_window()) PF::replaceall(texts.level, "[help]", "[--help]");

  screen = std::make_unique<VRK_CandyScreen>(texts.level, texts.board);
  screen->same_bomb_type = app_same_bomb_type;

  target = std::make_unique<VRK_CandyTarget>(texts.level);
  // The goals take their starting jelly from the board, so the screen must exist before this call.
  target->of_set_level_start(screen->of_cal_jelly(), point.best_score);

  radio = std::make_unique<VRK_CandyRadio>(PF::key(texts.level, "radio"));
  radio_egg = std::make_unique<VRK_CandyRadio>(PF::key(texts.level, "radio_egg"));
  radio_egg_good = std::make_unique<VRK_CandyRadio>(PF::key(texts.level, "radio_egg_good"));

  magic->of_set_level_config(texts.level);
  continue_offers = 0;

  // A booster lesson would refuse every board touch until its booster is armed, and no control of the
  // game arms one: a level that teaches a booster is played without its tutorial.
  if (!screen->helping_magic_gaming.empty()) {
    screen->helping_magic_gaming.clear();
    screen->help_on = false;
  }
  return 1;
}

int VRK_CandyManager::VRK_of_open_next() {
  // The 1-based number of the current level is also the 0-based index of the next: after level 7,
  // points[7] is level 8. On the last level n equals the list's size, and the answer is -1.
  const std::int64_t n = level;
  if (!stage || n < 0 || n >= static_cast<std::int64_t>(stage->points.size()) ||
      !stage->of_can_open_next(n)) {
    return -1;
  }
  VRK_CandyStagePoint& next = stage->points[static_cast<std::size_t>(n)];
  const bool was_open = next.opened;
  next.opened = true;
  stage->of_refresh_group_info();
  stage->of_set_max_stage_index();
  // Only a level that was still closed is announced as new; winning an old level again returns 1
  // without setting the flags.
  if (!was_open && !VRK_PFJava::of_is_development_window()) {
    stage->new_level_opened = true;
    stage->new_level_index = n;
  }
  return 1;
}

int VRK_CandyManager::of_next() { return of_start(static_cast<int>(level)); }

// Level 7 has index 6, hence the minus one. Before any level has started this passes -1, which
// of_start refuses.
int VRK_CandyManager::VRK_of_retry() { return of_start(static_cast<int>(level - 1)); }

std::unique_ptr<VRK_CandyCell> VRK_CandyManager::VRK_of_create_cell_new(int row, int col) {
  auto cell = std::make_unique<VRK_CandyCell>();
  if (!VRK_of_create_cell_new(row, col, *cell)) return nullptr;
  return cell;
}

// Works in two ways: a position with its own spawn type makes the piece itself, while the others
// draw from the `radio` table and may then have the result replaced by goods a goal lacks. Without
// goals, nothing is allowed or forced.
bool VRK_CandyManager::VRK_of_create_cell_new(int row, int col, VRK_CandyCell& out) {
  if (!screen || !radio) return false;
  VRK_CandyCell* position = screen->cell(row, col);
  if (!position || !position->spawn) return false;

  // Goods the goals still need: allowed while fewer are on the board than are missing, forced when none
  // is on the board.
  bool allow[2] = {false, false};
  bool force[2] = {false, false};
  if (target) {
    const int slots[2] = {VRK_CandyTarget::slot_goods12, VRK_CandyTarget::slot_goods13};
    const int symbols[2] = {VRK_CandyCell::symbol_goods12, VRK_CandyCell::symbol_goods13};
    for (int i = 0; i < 2; ++i) {
      const std::int64_t needed = target->needed[static_cast<std::size_t>(slots[i])];
      if (needed <= 0) continue;
      const std::int64_t remaining = needed - target->progress[static_cast<std::size_t>(slots[i])];
      const std::int64_t on_board = screen->VRK_of_count_symbol(symbols[i]);
      // With 5 needed and 2 collected, 3 remain: a new piece is allowed while 0 to 2 are on the
      // board and forced at 0. Once the goal is met, both stay false.
      allow[i] = remaining > 0 && on_board < remaining;
      force[i] = remaining > 0 && on_board == 0;
    }
  }

  if (position->spawn_type != 0) {
    out = VRK_CandyCell{};
    return position->of_create_by_new_type(screen->colours, radio->bomb_timer_base_number, allow[0], allow[1],
                                           force[0], force[1], &out);
  }

  radio->of_create_cell_by_new(screen->colours, allow[0], allow[1], out);
  if (screen->spawns_goods) return true;
  bool forced = false;
  // A negative radio_fruit value bars forcing that goods type in this level. If both types are
  // forced at once, the second test overwrites the first and goods 13 comes out; goods 12 gets its
  // turn at a later refill.
  if (force[0] && radio->radio_fruit_12 >= 0) {
    out.symbol = VRK_CandyCell::symbol_goods12;
    forced = true;
  }
  if (force[1] && radio->radio_fruit_13 >= 0) {
    out.symbol = VRK_CandyCell::symbol_goods13;
    forced = true;
  }
  // Goods carry no tool, coin or second colour: normalise the forced piece (no rand() for goods).
  if (forced) out.of_format();
  return true;
}

void VRK_CandyManager::play_sound(const std::string& file) {
  if (!ib_sound) return;
  const plat::Clock& clock = plat::Clock::instance();
  auto it = sound_times.find(file);
  const double last = it == sound_times.end() ? 0.0 : it->second;
  // The absolute difference keeps sounds working if the clock is set back; a signed one would mute
  // the file until the clock caught up. Only real plays are recorded: after one at 10.00, a call
  // at 10.03 is dropped and one at 10.06 plays.
  if (std::fabs(clock.now() - last) <= kSoundRepeatGuard) return;
  plat::Audio::instance().play_effect(file, false, 1, 0, 1);
  sound_times[file] = clock.now();
}

void VRK_CandyManager::of_save_sound_switch() const {
  PF::save_string(kSoundFile, ib_sound ? "true" : "false");
}

void VRK_CandyManager::of_save_music_switch() const {
  PF::save_string(kMusicFile, ib_music ? "true" : "false");
}

void VRK_CandyManager::of_facebook_save_data() {
  PF::save_string(kUserIdFile, facebook_userid);
  PF::save_string(kUserNameFile, facebook_username);
  PF::save_string(kRankFile, facebook_rank_string);
}

// The player's own entry gets the current progress before sorting, or it would be ranked by an old
// score. Without a stage list that score is 0. Entries that compare equal may end up in either
// order.
void VRK_CandyManager::of_facebook_refresh_order_by_current() {
  const std::int64_t own = stage ? stage->of_get_opened_index_max() : 0;
  for (auto& f : friends) {
    if (f.id == facebook_userid) f.score = own;
  }
  std::sort(friends.begin(), friends.end(),
            [](const FaceBookUser& a, const FaceBookUser& b) { return a > b; });
}

// When several friends share the score, the first in the list's current order is returned, as a
// copy. With no match the result is a default-made user, so callers must check for that.
FaceBookUser VRK_CandyManager::of_facebook_get_id_by_score(std::int64_t score) const {
  for (const auto& f : friends) {
    if (f.score == score) return f;
  }
  return FaceBookUser{};
}
