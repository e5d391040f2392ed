// The result panel that ends a level: the win layout with the stars, the score and retry, next and home, or
// the fail layout with retry, home and group. The board panel creates it when a level is won or finally lost
// and stores it in the game layer's `panel_finish`; the game layer deletes it when the scene closes. It is
// no dialog: its buttons call the game layer's doVRK_DialogAction directly with no dialog (retry 5, next 7,
// home 6; group 6 and then one more scene popped, back to the group page). None of them costs a life.
//
// Whether the level was won is asked from the goals each time; the level is the model root's 1-based one.
//
// Opening (all delays run on `panel_root`, from the moment the layout opens):
//   - full-screen ads: on every level but kRateLevel the first slot is requested at once ("..._0_succ" or
//     "..._0_fail") and the second at the end of the layout's timeline;
//   - the native ad is placed over "sp_oriad" (the "_oriad" layouts) when one can play and, after a
//     full-screen request, only when it may play with one; never on kRateLevel;
//   - the board and the HUD are hidden; the result music plays once (when music is on);
//   - won: the level is submitted to the leaderboard, fireworks start after kFireworksDelay, and the stars
//     show one by one (kStarDelays, each with its sound). Three stars add one coin and save the economy
//     while the panel is built, so no button pressed before the third star shows can lose it; the coin
//     effect follows the third star by kCoinAwardDelay (it shows only with the model's coin UI switch);
//   - on kRateLevel, a win opens the rate dialog after kRateDelay unless kRatedFile holds exactly "true";
//   - the daily task counts the play, a win and a 3-star win, and is saved.
//
// Buttons play the click first, then report. The report may close the scene and retire this panel; a handler
// keeps what it needs in locals before it reports and touches nothing of the panel after it (the layer deletes
// retired panels only once it has left the screen, never inside a handler).
#pragma once

#include <array>
#include <string>

#include "dialogs/VRK_DialogAskGoonVedio.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

class VRK_LayerGame;

class VRK_PanelFinish {
 public:
  static constexpr const char* kWinLayout = "csb_ui1/dialog_succ.csb";
  static constexpr const char* kWinLayoutWithAd = "csb_ui1/dialog_succ_oriad.csb";
  static constexpr const char* kFailLayout = "csb_ui1/dialog_fail.csb";
  static constexpr const char* kFailLayoutWithAd = "csb_ui1/dialog_fail_oriad.csb";
  static constexpr const char* kStarBurstLayout = "csb_ui1/node_stars_par.csb";
  static constexpr const char* kAdFrame = "sp_oriad";
  static constexpr const char* kWinMusic = "music/music_succ.ogg";
  static constexpr const char* kFailMusic = "music/music_fail.ogg";
  // Written by the video continue offer's rate button; the rate dialog itself never writes it.
  static constexpr const char* kRatedFile = VRK_DialogAskGoonVedio::kRatedFile;
  static constexpr int kZ = 900;
  static constexpr int kZRate = 999;
  static constexpr int kZCoin = 901;
  static constexpr int kRateLevel = 7;
  static constexpr int kFireworkBursts = 5;
  static constexpr double kFireworksDelay = 1.0;
  static constexpr double kThanksDelay = 2.0;
  static constexpr double kRateDelay = 2.1;
  static constexpr double kCoinAwardDelay = 2.0;
  static constexpr double kCoinShowSeconds = 5.0;

  // One star of the win layout: its node, when it shows and its sound.
  struct Star {
    const char* node;
    double delay;
    const char* sound;
  };
  static constexpr std::array<Star, 3> kStars = {{
      {"xx1", 0.5, "music/sound_finish_star1.ogg"},
      {"xx2", 0.8, "music/sound_finish_star2.ogg"},
      {"xx3", 1.1, "music/sound_finish_star3.ogg"},
  }};

  VRK_PanelFinish() = default;
  // Builds and shows the panel of the level that just ended.
  explicit VRK_PanelFinish(VRK_LayerGame* layer);
  VRK_PanelFinish(const VRK_PanelFinish&) = delete;
  VRK_PanelFinish& operator=(const VRK_PanelFinish&) = delete;

  void VRK_of_init_ui();
  void of_init_succ();
  void of_init_fail();

  // Buttons.
  void on_retry(plat::Ref* sender);
  void on_next(plat::Ref* sender);
  void on_menu(plat::Ref* sender);
  void on_group(plat::Ref* sender);

  // Timed steps.
  // Shows the star with its sound and a burst of sparkles at its centre.
  void of_play_star_show(plat::Node* star, const std::string& sound);
  // The big coin over the game layer (only with the model's coin UI switch, a won level and 3 stars).
  void VRK_of_play_coin_award();
  // The rate dialog on the game layer, no listener.
  void of_rate();
  // The second full-screen ad slot, when the first was requested.
  void of_play_ad_full();
  void VRK_VRK_on_succ_play_rate_thanks();

  // Enables every button of the panel; a sparkle and its sound at a point of the panel. Nothing calls them.
  void VRK_on_succ_end_unlock();
  void VRK_of_play_star_shanguang(float x, float y);

  // Whether the level was won, asked from the goals.
  static bool won();

  VRK_LayerGame* layer_game = nullptr;
  plat::Node* panel_root = nullptr;
  bool full_ad_requested = false;
  bool show_native_ad = false;

 private:
  // Loads the layout as `panel_root` on the game layer, scaled and placed, its timeline played once to its
  // end (then the second ad slot); fills in the caption and the score and hides the stars.
  void load_layout(const char* file);
};
