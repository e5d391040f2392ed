/*
 * Connects each settings button to a switch, a platform call or the social channel. The handlers
 * do not track what is visible: they change the state and then redraw the buttons from g or from a
 * new login query. The social redraw is delayed by a timer, because the login and logout handlers
 * do not use the answer to their request. Both redraw methods also run once at the end of
 * building, so the dialog opens with the right buttons.
 */
#include "frontend/VRK_DialogSetting.h"

#include "bridge/MetaTovak.h"
#include "bridge/VRK_PFJava.h"
#include "frontend/VRK_DialogHelp.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "toolkit/ui/PUI.h"

namespace {

// Null is ignored, which lets the redraw methods run on a layout that lacks some of the buttons.
void show(plat::Node* node, bool visible) {
  if (node) node->set_visible(visible);
}

}  // namespace

void VRK_DialogSetting::VRK_of_init_ui() {
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  if (!layout) return;
  layout->set_position_y(layout->position().y + kRaise * g->scale);
  if (!g->ib_use_social) show(PUI::VRK_of_find_by_name(layout, "panel_pub2"), false);
  bind_button(layout, "button_close", &VRK_DialogSetting::on_close);
  button_leaderboard = bind_button(layout, "button_leaderboard", &VRK_DialogSetting::on_leaderboard);
  button_help = bind_button(layout, "button_help", &VRK_DialogSetting::on_help);
  // Both buttons of a pair share one handler, which flips the switch instead of setting a fixed
  // value. That is correct for either button because only the one matching the current state is
  // visible.
  button_music = bind_button(layout, "button_music", &VRK_DialogSetting::on_music);
  button_music2 = bind_button(layout, "button_music2", &VRK_DialogSetting::on_music);
  button_sound = bind_button(layout, "button_sound", &VRK_DialogSetting::on_sound);
  button_sound2 = bind_button(layout, "button_sound2", &VRK_DialogSetting::on_sound);
  button_rate = bind_button(layout, "button_rate", &VRK_DialogSetting::on_rate);
  button_facebook_login = bind_button(layout, "button_facebook_login", &VRK_DialogSetting::on_facebook_login);
  button_facebook_login_coin =
      bind_button(layout, "button_facebook_login_coin", &VRK_DialogSetting::on_facebook_login);
  button_facebook_logout = bind_button(layout, "button_facebook_logout", &VRK_DialogSetting::on_facebook_logout);
  VRK_of_set_ms_button();
  of_set_facebook_button();
}

void VRK_DialogSetting::on_close(plat::Ref*) {
  // The listener hears of the exit before the dialog starts closing.
  report(action_dialog_exit, false);
  VRK_of_close_dialog();
  play_click();
}

void VRK_DialogSetting::on_leaderboard(plat::Ref*) {
  VRK_PFJava::of_static_show_leaderboard();
  play_click();
}

void VRK_DialogSetting::on_rate(plat::Ref*) {
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_rate");
  play_click();
}

void VRK_DialogSetting::on_help(plat::Ref*) {
  // With a null listener, leaving the help reports to nobody and closes only the help; this dialog
  // stays open underneath.
  VRK_DialogHelp::make(this, 999, nullptr);
  play_click();
}

void VRK_DialogSetting::on_music(plat::Ref*) {
  flip_music_switch();
  play_click();
  // Has to follow the flip, since it reads g->ib_music to choose the button.
  VRK_of_set_ms_button();
}

void VRK_DialogSetting::on_sound(plat::Ref*) {
  flip_sound_switch();
  VRK_of_set_ms_button();
  play_click();
}

void VRK_DialogSetting::on_facebook_login(plat::Ref*) {
  MetaTovak::getInstance()->invokeMeta(MetaTovak::kLogin, "");
  recheck_social_later();
}

void VRK_DialogSetting::on_facebook_logout(plat::Ref*) {
  MetaTovak::getInstance()->invokeMeta(MetaTovak::kLogout, "");
  recheck_social_later();
}

void VRK_DialogSetting::recheck_social_later() {
  // Pressing again before the delay ends queues another look. That changes nothing, because the
  // redraw starts from hidden buttons each time.
  run_action(plat::act::seq(plat::act::delay(kSocialRecheck),
                            plat::act::call(this, &VRK_DialogSetting::of_set_facebook_button)));
}

// The pairs use opposite conditions on one flag, so they cannot both show or both vanish.
void VRK_DialogSetting::VRK_of_set_ms_button() {
  show(button_music, g->ib_music);
  show(button_music2, !g->ib_music);
  show(button_sound, g->ib_sound);
  show(button_sound2, !g->ib_sound);
}

void VRK_DialogSetting::of_set_facebook_button() {
  plat::Node* login = PUI::VRK_of_find_by_name(this, "button_facebook_login");
  show(PUI::VRK_of_find_by_name(this, "sprite_coin_50"), false);
  show(login, false);
  show(button_facebook_logout, false);
  // Any answer other than exactly "true", an empty one included, counts as logged out and brings
  // back the login button.
  const bool logged_in = MetaTovak::getInstance()->invokeMeta(MetaTovak::kIsLoggedIn, "") == "true";
  show(logged_in ? static_cast<plat::Node*>(button_facebook_logout) : login, true);
}
