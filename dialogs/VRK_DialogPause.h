// The pause dialog: resume, home and retry, and the music and sound switches. The game scene opens it on its
// own layer at z 10 with itself as listener; the dialog reports with itself (8 resume, 9 home, 10 retry) and
// the game scene closes it. Opening it requests the first full-screen ad slot at once and the second one
// 1 s later (not when the dialog has closed by then). When the Java side allows a native ad together with
// full-screen ads, the layout with the ad frame "sp_oriad" opens and the ad is placed over that frame.
// The switches are the model root's ib_music and ib_sound; they take effect and are saved at once.
#pragma once

#include "dialogs/VRK_DialogPub.h"

class VRK_DialogPause : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_pause.csb";
  static constexpr const char* kLayoutWithAd = "csb_ui1/dialog_pause_oriad.csb";
  static constexpr const char* kAdFrame = "sp_oriad";
  static constexpr std::int32_t kEndFrame = 30;
  static constexpr double kSecondAdDelay = 1.0;

  VRK_DialogPause() = default;
  ~VRK_DialogPause() override = default;

  // Click sound, then reports 8, 9 or 10.
  void on_resume(plat::Ref* sender);
  void on_menu(plat::Ref* sender);
  void on_retry(plat::Ref* sender);
  // Flips the switch, shows the switch buttons, saves it and plays the click (after the flip, so switching
  // sound off is silent). Music on starts the game music in a loop; off stops it.
  void on_sound(plat::Ref* sender);
  void on_music(plat::Ref* sender);
  // Requests the second full-screen ad slot.
  void of_show_full_ad();
  // Shows "button_music" while music is on, "button_music2" while it is off; the same for sound.
  void of_set_button();
  void on_help(plat::Ref* sender);

  plat::Button* button_music = nullptr;
  plat::Button* button_music2 = nullptr;
  plat::Button* button_sound = nullptr;
  plat::Button* button_sound2 = nullptr;

 protected:
  void VRK_of_init_ui() override;
};
