/*
 * Puts the pause choices and the two audio switches on screen and asks the Java side for ads.
 * Resume, home and retry only click and report, while the switch buttons change the model root's
 * settings and leave the dialog open. Each switch is a pair of buttons sharing one handler, and
 * of_set_button keeps one of the pair visible.
 */
#include "dialogs/VRK_DialogPause.h"

#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "toolkit/ui/PUI.h"

void VRK_DialogPause::VRK_of_init_ui() {
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_show_full_ad_0");
  // The second question is asked only when the first is answered yes; a single no selects the
  // plain layout.
  const bool native_ad =
      VRK_PFJava::of_static_is_yes("of_oriad_can_play_with_full") && VRK_PFJava::of_static_is_yes("of_oriad_can_play");
  plat::Node* layout = of_load_layout(native_ad ? kLayoutWithAd : kLayout, kEndFrame);
  bind_button(layout, "button_close", &VRK_DialogPause::on_resume, true);
  bind_button(layout, "button_home", &VRK_DialogPause::on_menu, true);
  bind_button(layout, "button_retry", &VRK_DialogPause::on_retry, true);
  button_sound = bind_button(layout, "button_sound", &VRK_DialogPause::on_sound, true);
  button_sound2 = bind_button(layout, "button_sound2", &VRK_DialogPause::on_sound, true);
  button_music = bind_button(layout, "button_music", &VRK_DialogPause::on_music, true);
  button_music2 = bind_button(layout, "button_music2", &VRK_DialogPause::on_music, true);
  // Must follow the four bindings above, which fill the pointers it reads.
  of_set_button();
  run_action(plat::act::seq(plat::act::delay(kSecondAdDelay), plat::act::call(this, &VRK_DialogPause::of_show_full_ad)));
  if (native_ad) PUI::of_show_ad_ori(PUI::VRK_of_find_by_name(layout, kAdFrame), this);
}

void VRK_DialogPause::on_resume(plat::Ref*) {
  play_click();
  report(action_pause_resume, true);
}

void VRK_DialogPause::on_menu(plat::Ref*) {
  play_click();
  report(action_pause_menu, true);
}

void VRK_DialogPause::on_retry(plat::Ref*) {
  play_click();
  report(action_pause_retry, true);
}

void VRK_DialogPause::on_sound(plat::Ref*) {
  // With sound on, the flip makes ib_sound false, of_set_button swaps button_sound for
  // button_sound2, and the click then stays silent.
  flip_sound_switch();
  of_set_button();
  play_click();
}

void VRK_DialogPause::on_music(plat::Ref*) {
  flip_music_switch();
  play_click();
  of_set_button();
}

void VRK_DialogPause::of_show_full_ad() { VRK_PFJava::VRK_of_static_call_pubfun_void("of_show_full_ad_1"); }

void VRK_DialogPause::of_set_button() {
  const auto show = [](plat::Button* button, bool visible) {
    if (button) button->set_visible(visible);
  };
  show(button_music, g->ib_music);
  show(button_music2, !g->ib_music);
  show(button_sound, g->ib_sound);
  show(button_sound2, !g->ib_sound);
}

void VRK_DialogPause::on_help(plat::Ref*) {}
