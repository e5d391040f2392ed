// The home menu: the game's first scene. Its set-up initialises the app data, shows the loading panel and
// walks the preload list (scene/game_sheets.h): one sound every 0.03 s, then one sprite sheet every 0.2 s,
// the loading bar at 100 - left x 100 / total per cent before each step takes its item. 0.5 s after the step
// that finds nothing left it hides the native ad and builds the menu: play, the music and sound switches,
// rate, leaderboard and the icon-ad entry (far off screen); the game music starts when music is on, and 5 s
// later the run counter "kestrune_run_times" goes up by one. With an empty preload list the bar is never
// set and the menu comes 0.5 s after the set-up.
//
// Every delay is an action of this layer, so it waits while another scene covers the menu.
//
// Play initialises the model for the stage list "001", marks it as entered from the menu, pushes the group
// page, plays the click and submits the player's progress to the leaderboard.
//
// Listeners: the touch listener (claims every touch, does nothing with it) is registered once the menu is
// built and whenever the built menu enters, and removed whenever it exits, so leaving and coming back any
// number of times removes each registration once. The key listener, registered with the menu build, stays
// (the dispatcher serves it only while the menu is on screen): back and backspace ask the Java side to exit.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "plat/event.h"
#include "plat/layer.h"

namespace plat {
class Button;
class Node;
class Scene;
}  // namespace plat

class VRK_LayerMenu : public plat::Layer {
 public:
  static constexpr const char* kBackground = "background/back_homepage.jpg";
  static constexpr const char* kLoadingLayout = "csb_ui1/panel_loading.csb";
  static constexpr const char* kMenuLayout = "csb_ui1/panel_menu.csb";
  static constexpr const char* kLoadingBar = "loadingbar_percent";
  static constexpr const char* kAdSlot = "sp_oriad";
  static constexpr const char* kIconAdImage = "pic/ad_icon.png";
  static constexpr const char* kIconAdName = "button_iconad";
  static constexpr const char* kSoundFolder = "music/";
  static constexpr const char* kStartMusic = "music/music_gaming.ogg";
  static constexpr const char* kSwitchMusic = "music/music_menu.ogg";
  static constexpr const char* kClickSound = "music/sound_button_clicked.ogg";
  static constexpr const char* kRunCounterFile = "kestrune_run_times";
  static constexpr const char* kStageList = "001";
  static constexpr const char* kSignInFirstLayout = "csb_ui_dialog/dialog_login.csb";
  static constexpr const char* kSignInDailyLayout = "csb_ui_dialog/dialog_daily.csb";

  // Loading and menu timings, in seconds.
  static constexpr double kSoundStep = 0.03;
  static constexpr double kSheetStep = 0.2;
  static constexpr double kMenuDelay = 0.5;
  static constexpr double kRunCounterDelay = 5.0;
  // Z orders on this layer and in the icon-ad menu.
  static constexpr int kZBackground = 0;
  static constexpr int kZPanels = 3;
  static constexpr int kZIconAd = 1;
  static constexpr int kZSignIn = 9;
  static constexpr int kSignInEndFrame = 40;
  // The icon-ad entry's x offset: it puts the entry far outside the screen.
  static constexpr float kIconAdOffscreen = -10000;
  // Opacity of the sign-in days already taken.
  static constexpr std::uint8_t kSignedDayOpacity = 180;

  // A new scene holding a new menu layer; a layer whose set-up fails is deleted and the scene stays empty.
  static plat::Scene* createScene();
  // The layer of a scene made by createScene (null for any other scene).
  static VRK_LayerMenu* of_layer_of(plat::Scene* scene);

  VRK_LayerMenu() = default;
  ~VRK_LayerMenu() override;

  void on_enter() override;
  void on_exit() override;
  bool init() override;
  bool on_touch_began(plat::Touch* touch, plat::Event* event) override;
  void on_touch_moved(plat::Touch* touch, plat::Event* event) override;
  void on_touch_ended(plat::Touch* touch, plat::Event* event) override;

  // The preload lists: the particle sheet at once, then the sounds ("music/" + name) and the sheets.
  void VRK_of_init_buf_list();
  // One loading step (see the top of this header).
  void of_load_buf();
  // Hides the native ad and builds the menu.
  void VRK_of_load_buf_end();
  // The run counter: "kestrune_run_times" read as a decimal (empty reads 0), one added, written back.
  void of_google_sign_auto();

  void on_play(plat::Ref* sender);
  void on_music(plat::Ref* sender);
  void on_sound(plat::Ref* sender);
  void on_rate(plat::Ref* sender);
  void on_rank(plat::Ref* sender);
  void on_iconad(plat::Ref* sender);
  void on_close(plat::Ref* sender);
  void on_help(plat::Ref* sender);
  void on_facebook(plat::Ref* sender);
  void on_facebook_set(plat::Ref* sender);
  std::string VRK_of_facebook_callback(int code, const std::string& text);
  void onKey(plat::KeyCode code);
  // Shows each switch button exactly when its switch is in its state.
  void VRK_of_set_ms_buttons();

  // The daily sign-in dialog: the first-day dialog for a count of 0, the daily dialog with its check marks
  // on day `count` for a count of 1 or more, nothing for a negative count. Answers the dialog or null.
  plat::Node* VRK_VRK_of_everyday_sign_show();
  // "button_get_it": removes the dialog, then takes the day's reward.
  void VRK_VRK_on_ereryday_sign_do(plat::Node* dialog);

  // ---- Fields ----
  std::int32_t sounds_total = 0;
  std::int32_t pictures_total = 0;
  std::deque<std::string> sounds_to_load;
  std::deque<std::string> pictures_to_load;
  plat::Node* loading_panel = nullptr;
  plat::Node* menu_panel = nullptr;
  plat::Button* sound_on = nullptr;
  plat::Button* sound_off = nullptr;
  plat::Button* music_on = nullptr;
  plat::Button* music_off = nullptr;
  plat::RefPtr<plat::TouchListener> touch_listener;
  plat::RefPtr<plat::KeyListener> key_listener;

 private:
  void add_touch_listener();
  void remove_touch_listener();
  void play_click();
};
