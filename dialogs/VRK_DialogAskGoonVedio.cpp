/*
 * Runs an offer to continue a lost level, answered by a video, a rating, the close button or a
 * countdown. Set-up picks the variant and, for the video one, starts of_timing, which reschedules
 * itself. Both grant buttons go through start_grant into on_wait, which reports once
 * pub_can_goon_times holds a continue. The flag done ties the countdown, the close button and the
 * grant together.
 */
#include "dialogs/VRK_DialogAskGoonVedio.h"

#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr std::int64_t kContinueValue = 100;
constexpr float kCountdownEnd = 0.01f;

void show(plat::Node* from, const std::string& name, bool visible) {
  if (plat::Node* node = PUI::VRK_of_find_by_name(from, name)) node->set_visible(visible);
}

}  // namespace

// The modulo test comes first, so the rated file is read only on levels such as 20, not 21.
bool VRK_DialogAskGoonVedio::is_rate_level(std::int64_t level) {
  return level % kRateLevelEvery == 0 && PF::read_string(kRatedFile) != "true";
}

void VRK_DialogAskGoonVedio::VRK_of_init_ui() {
  done = false;
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  const bool rate = is_rate_level(g->level);
  show(layout, "node_ui_vedio", !rate);
  show(layout, "node_ui_rate", rate);
  // The sprites below are looked up inside the variant that is shown, so namesakes in the hidden
  // one would be left alone.
  plat::Node* content = PUI::VRK_of_find_by_name(layout, rate ? "node_ui_rate" : "node_ui_vedio");
  bind_button(layout, "button_close", &VRK_DialogAskGoonVedio::on_exit);
  bind_button(layout, "button_vedio", &VRK_DialogAskGoonVedio::on_goon);
  bind_button(layout, "button_rate", &VRK_DialogAskGoonVedio::on_rate);
  const bool moves = g->moves_total > 0;
  show(content, "sprite_5moves", moves);
  show(content, "sprite_20seconds", !moves);
  plat::Node* bar = PUI::VRK_of_find_by_name(layout, "loadingbar_percent");
  countdown_bar = bar ? bar->as<plat::LoadingBar>() : nullptr;
  if (rate) {
    show(layout, "sp_progress_frame", false);
  } else {
    of_timing();
  }
}

void VRK_DialogAskGoonVedio::of_timing() {
  if (done) return;
  const float left = countdown_bar ? countdown_bar->percent() - 1 : 0;
  if (countdown_bar) countdown_bar->set_percent(left);
  if (left <= kCountdownEnd) {
    done = true;
    on_exit(nullptr);
    return;
  }
  run_action(plat::act::seq(plat::act::delay(kStepSeconds), plat::act::call(this, &VRK_DialogAskGoonVedio::of_timing)));
}

void VRK_DialogAskGoonVedio::on_exit(plat::Ref*) {
  // Makes a countdown step still pending return at once, so a declined offer is not reported a
  // second time.
  done = true;
  report(action_goon_exit, true);
  play_click();
}

bool VRK_DialogAskGoonVedio::start_grant(const char* java_method, const char* analytics_item) {
  if (done) return false;
  done = true;
  VRK_PFJava::VRK_of_static_call_pubfun_void(java_method);
  // With a continue already waiting this reports before it returns, so the listener may have
  // closed the dialog by the time the remaining steps run.
  on_wait();
  VRK_PFJava::of_static_call_umeng_use(analytics_item, 1, kContinueValue);
  return true;
}

void VRK_DialogAskGoonVedio::on_goon(plat::Ref*) {
  if (start_grant("of_vedio_play", "vedio")) play_click();
}

void VRK_DialogAskGoonVedio::on_rate(plat::Ref*) {
  if (!start_grant("of_rate", "vedio_rate")) return;
  PF::save_string(kRatedFile, "true");
  play_click();
}

void VRK_DialogAskGoonVedio::on_wait() {
  VRK_CandyMagic& magic = *g->magic;
  // From 0, the first call sets 1 and returns; the delayed one finds 1, clears it and reports.
  if (magic.pub_can_goon_times < 1) {
    run_action(plat::act::seq(plat::act::delay(kGrantSeconds), plat::act::call(this, &VRK_DialogAskGoonVedio::on_wait)));
    magic.pub_can_goon_times = 1;
    return;
  }
  magic.pub_can_goon_times = 0;
  magic.of_save();
  report(action_goon_video, true);
}

