// The model root: the one object through which every scene, panel and dialog reaches the game's data.
// It owns the stage list, the board, the goals, the three spawn tables, the economy and the daily task;
// it reads the app data at start-up, prepares a level from its files, opens the next level after a win,
// makes the refill pieces and plays sound effects. The library's first static initialiser makes the one
// instance and stores it in `pub_game` and `g`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge/MetaTovak.h"
#include "model/VRK_CandyCell.h"
#include "model/VRK_CandyMagic.h"
#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyStage.h"
#include "model/VRK_CandyTarget.h"
#include "model/VRK_VRK_CandyTask.h"
#include "plat/display.h"

class VRK_CandyManager {
 public:
  static constexpr const char* kConfigFile = "config/ormel_config";
  static constexpr const char* kMusicFile = "ib_music";
  static constexpr const char* kSoundFile = "ib_sound";
  static constexpr const char* kUserIdFile = "is_facebook_userid";
  static constexpr const char* kUserNameFile = "is_facebook_username";
  static constexpr const char* kRankFile = "is_facebook_rank_string";
  // Two starts of one sound closer than this (seconds of the engine clock) play once.
  static constexpr double kSoundRepeatGuard = 0.05;

  // Start values only, and the economy and daily task; touches neither the engine nor a file.
  VRK_CandyManager();
  ~VRK_CandyManager();
  VRK_CandyManager(const VRK_CandyManager&) = delete;
  VRK_CandyManager& operator=(const VRK_CandyManager&) = delete;

  // Start-up data: scale factors, configuration, settings and social files, the random seed, the
  // economy and the daily task.
  void VRK_of_init_app_data();
  // Developer unlock: every level open, 99 lives and 50000 coins, when the configuration's "unlock_all"
  // is "true" or the Java side answers 1 to of_game_unlock_all. Nothing is saved.
  void VRK_of_set_test_data();
  // Loads the stage list of that id with its saved progress.
  void of_init_model(const std::string& id);
  // Prepares the level of a 0-based index: 1 on success; -1 on failure, with no board, goals or spawn
  // tables left behind when the failure comes after the old level was cleared.
  int of_start(int index);
  // After a win, opens the level after the current one: 1 when allowed, -1 otherwise.
  int VRK_of_open_next();
  // The level after the current one, and the current one again (of_start's answer).
  int of_next();
  int VRK_of_retry();
  // The refill piece of a spawn position (the caller owns it), or null.
  std::unique_ptr<VRK_CandyCell> VRK_of_create_cell_new(int row, int col);
  // The same new cell written into `out` (which starts again as a cell newly made), without allocating;
  // false, with `out` left undefined, where the above gives none.
  bool VRK_of_create_cell_new(int row, int col, VRK_CandyCell& out);
  // Plays a sound effect once, unless sound is off or the same file started within the guard.
  void play_sound(const std::string& file);
  // Write the switches' settings files ("true" or "false"), for the screens that flip them.
  void of_save_sound_switch() const;
  void of_save_music_switch() const;
  void of_facebook_save_data();
  void of_facebook_refresh_order_by_current();
  FaceBookUser of_facebook_get_id_by_score(std::int64_t score) const;

  bool coin_ui_enabled = false;
  std::string model;
  bool ib_use_line_movie = false;
  bool ib_use_social = false;
  std::int32_t app_same_bomb_type = VRK_CandyScreen::same_bomb_clears;
  std::int64_t level = 0;
  std::int64_t moves_total = 0;
  std::int64_t moves_left = 0;
  std::int64_t time_total = 0;
  std::int64_t time_left = 0;
  std::unique_ptr<VRK_CandyStage> stage;
  std::unique_ptr<VRK_CandyScreen> screen;
  std::unique_ptr<VRK_CandyTarget> target;
  std::unique_ptr<VRK_CandyRadio> radio;
  std::unique_ptr<VRK_CandyRadio> radio_egg;
  std::unique_ptr<VRK_CandyRadio> radio_egg_good;
  std::unique_ptr<VRK_CandyMagic> magic;
  std::unique_ptr<VRK_VRK_CandyTask> task;
  bool ib_sound = true;
  bool ib_music = true;
  float scale_x = 1;
  float scale_y = 1;
  float scale = 1;
  plat::Size visible_size{0, 0};
  // Folder of the board view's geometry dump "map_postion" (written whole, silently skipped when it
  // cannot be written).
  std::string map_dump_folder = "sdcard/quillmoss_candy";
  std::int32_t open_dialogs = 0;
  std::int32_t continue_offers = 0;
  std::int32_t level_fails = 0;
  std::int32_t last_level_started = -1;
  std::map<std::string, double> sound_times;
  std::string magic_to_buy;
  std::string facebook_userid;
  std::string facebook_username;
  std::string facebook_rank_string;
  std::vector<FaceBookUser> friends;

 private:
  // Drops the board, the goals and the spawn tables.
  void clear_level();
};

// The one model root, made when the library loads; everything reads it through `g`.
extern VRK_CandyManager* pub_game;
extern VRK_CandyManager* g;

// Returns the model's process-wide state to its start (tests): `g` and `pub_game` name a freshly made root
// again (the same object, so a pointer to it kept across the reset stays valid, but everything it owned is
// gone), the C library's generator is on its start seed (as if srand(1)), the level loader reads no
// developer override folder but the default one, and the bridge has no host helper class installed and
// no game-side social handler. The engine and its services are reset separately (plat/reset.h).
void VRK_of_reset_model();

// Registers this machine's Java helper class (clock, day, ads that never play, a store that answers
// "failed" unless set otherwise) with its purchase answers going to the economy of `g`. `on_exit` is what
// "of_exit" does (the app ends its loop).
void VRK_of_install_host_java(std::function<void()> on_exit = {});

// The native entry the Java side calls with a purchase's outcome: `outcome` 1 done (what was bought is
// granted and saved), anything else failed. It moves the economy's purchase state to 1 or 2.
extern "C" void VantaPub_on_buy_result(const char* product_id, std::int32_t outcome);
