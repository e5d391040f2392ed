// The settings dialog: the music and sound switches, the leaderboard, rating, help and the social login and
// logout. The level map opens it from its header without a listener. Each switch shows exactly one of its
// two buttons ("button_music" while music is on, "button_music2" while it is off; the same for sound) and
// is written to its settings file at every press. The social panel "panel_pub2" is hidden while the social
// channel is off; it shows the logout button while the channel says the player is logged in (code 770
// answers exactly "true") and the login button otherwise, looked at again 1 s after a login or logout.
// Closing reports 21 without the dialog (when a listener is set), then the dialog closes itself.
#pragma once

#include "dialogs/VRK_DialogPub.h"

class VRK_DialogSetting : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_setting.csb";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr float kRaise = 150;  // the layout stands this much (times the scale) above the centre
  static constexpr float kSocialRecheck = 1.0f;

  VRK_DialogSetting() = default;
  ~VRK_DialogSetting() override = default;

  void on_close(plat::Ref* sender);
  void on_leaderboard(plat::Ref* sender);
  void on_rate(plat::Ref* sender);
  // Opens the help dialog on this dialog at z 999, without a listener.
  void on_help(plat::Ref* sender);
  void on_music(plat::Ref* sender);
  void on_sound(plat::Ref* sender);
  void on_facebook_login(plat::Ref* sender);
  void on_facebook_logout(plat::Ref* sender);

  // Shows one button of each switch by the model root's switches.
  void VRK_of_set_ms_button();
  // Hides "sprite_coin_50", the login and the logout button, then shows logout or login by the channel.
  void of_set_facebook_button();

  plat::Button* button_music = nullptr;
  plat::Button* button_music2 = nullptr;
  plat::Button* button_sound = nullptr;
  plat::Button* button_sound2 = nullptr;
  plat::Button* button_help = nullptr;
  plat::Button* button_leaderboard = nullptr;
  plat::Button* button_rate = nullptr;
  plat::Button* button_facebook_login = nullptr;
  plat::Button* button_facebook_login_coin = nullptr;
  plat::Button* button_facebook_logout = nullptr;

 protected:
  void VRK_of_init_ui() override;

 private:
  void recheck_social_later();
};
