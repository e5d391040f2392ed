/*
 * Binds three buttons, two of which end in on_close, where the report comes before the dialog
 * removes itself.
 */
#include "dialogs/VRK_DialogRate.h"

#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyManager.h"
#include "toolkit/ui/PUI.h"

void VRK_DialogRate::VRK_of_init_ui() {
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  bind_button(layout, "button_close", &VRK_DialogRate::on_close);
  bind_button(layout, "button_like_it", &VRK_DialogRate::on_likeit);
  bind_button(layout, "button_suggest", &VRK_DialogRate::on_email);
}

void VRK_DialogRate::on_close(plat::Ref*) {
  report(action_rate_close, false);
  VRK_of_close_dialog();
  play_click();
}

// Passes on to on_close without waiting for or checking the outcome of the rating.
void VRK_DialogRate::on_likeit(plat::Ref* sender) {
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_rate");
  on_close(sender);
}

void VRK_DialogRate::on_email(plat::Ref*) { VRK_PFJava::VRK_of_static_call_pubfun_void("of_mail"); }
