/*
 * Pays out three kinds of reward: the daily task's coins, a star tier's coins and boosters, and a
 * fixed gift of boosters. The daily and star dialogs work out from the model whether a claim is
 * due, once when built to hide the button and again at the press before paying. Each payment
 * changes g->magic and saves it; the first two then mark the award in g->task and save that as
 * well. Daily and star dialogs close at once, while the gift dialog plays an animation first and
 * closes from a timer.
 */
#include "frontend/VRK_DialogTask.h"

#include "dialogs/VRK_DialogShop.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/label.h"
#include "plat/particle_system.h"
#include "plat/skeleton.h"
#include "plat/sprite.h"
#include "plat/ui.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

// Disabled as well as hidden, so the button takes no press either way.
void hide_button(plat::Button* button) {
  if (!button) return;
  button->set_visible(false);
  button->set_enabled(false);
}

// A missing node, or one that is not a TextWidget, is passed over and its text dropped.
void show_text(plat::Node* from, const std::string& name, const std::string& text) {
  plat::Node* node = PUI::VRK_of_find_by_name(from, name);
  if (auto* label = node ? node->as<plat::TextWidget>() : nullptr) label->set_string(text);
}

void set_shown(plat::Node* from, const std::string& name, bool visible) {
  if (plat::Node* node = PUI::VRK_of_find_by_name(from, name)) node->set_visible(visible);
}

// The stars of every level of the stage list.
std::int64_t all_stars() { return g->stage ? g->stage->of_get_star_count_all() : 0; }

void add_boosters(const std::string& name, std::int64_t amount) {
  // A name the economy has no booster for adds nothing.
  if (VRK_VRK_CandyMagicOne* booster = g->magic->of_get_magic(name)) booster->count += amount;
}

}  // namespace

// ---- Daily task ----

VRK_DialogDailyTask::Shown VRK_DialogDailyTask::of_task_shown(const VRK_VRK_CandyTask& task) {
  // The tests run in order and each hit overwrites the one before, so the last positive target
  // wins. With today_target_succ 2 and today_target_play 3, the result is kind 1 with target 3.
  Shown shown;
  if (task.today_target_succ >= 1) shown = {0, task.today_target_succ, task.today_real_succ};
  if (task.today_target_play > 0) shown = {1, task.today_target_play, task.today_real_play};
  if (task.today_target_use_magic > 0) shown = {2, task.today_target_use_magic, task.today_real_use_magic};
  if (task.today_target_3star > 0) shown = {3, task.today_target_3star, task.today_real_3star};
  return shown;
}

bool VRK_DialogDailyTask::of_can_claim(const VRK_VRK_CandyTask& task) {
  // Progress is compared with the same kind that the dialog shows. Target 3 with progress 3 can be
  // claimed, progress 2 cannot, and today_have_award blocks a second claim.
  const Shown shown = of_task_shown(task);
  // A day with no task to do (a target of 0) has nothing to claim.
  return shown.target > 0 && shown.progress >= shown.target && !task.today_have_award;
}

void VRK_DialogDailyTask::VRK_of_init_ui() {
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  bind_button(layout, "button_close", &VRK_DialogDailyTask::on_exit, true);
  plat::Button* get_it = bind_button(layout, "button_get_it", &VRK_DialogDailyTask::on_get_it, true);
  const VRK_VRK_CandyTask& task = *g->task;
  const Shown shown = of_task_shown(task);
  for (int k = 0; k < kKinds; ++k) set_shown(layout, "task_type" + std::to_string(k), k == shown.kind);
  const std::string kind = std::to_string(shown.kind);
  show_text(layout, "label_target_" + kind, PF::tostring(shown.target));
  show_text(layout, "label_real_" + kind, PF::tostring(shown.progress));
  // Kinds 0 and 1 show both numbers, kind 3 only the progress and kind 2 neither.
  if (shown.kind == 3) set_shown(layout, "label_target_" + kind, false);
  if (shown.kind == 2) {
    set_shown(layout, "label_target_" + kind, false);
    set_shown(layout, "label_real_" + kind, false);
  }
  if (!of_can_claim(task)) hide_button(get_it);
}

void VRK_DialogDailyTask::on_exit(plat::Ref*) {
  // Lets a second press during the closing pass without another report.
  if (closed()) return;
  report(action_dialog_exit, false);
  VRK_of_close_dialog();
}

void VRK_DialogDailyTask::on_get_it(plat::Ref*) {
  // Checked again here because this is where coins are paid; hiding the button is only display.
  // After the payment today_have_award makes of_can_claim false.
  if (closed() || !of_can_claim(*g->task)) return;
  g->magic->pub_money1 += kTaskCoins;
  // Coins and the award mark belong to different objects, so each needs its own save.
  g->magic->of_save();
  g->task->today_have_award = true;
  g->task->of_save();
  report(action_dialog_exit, false);
  VRK_of_close_dialog();
  g->play_sound(kAwardSound);
}

// ---- Star gift ----

VRK_VRK_VRK_CandyTaskStarGiftOne* VRK_DialogStarGift::of_tier_shown() {
  // An index outside star_gifts gives null. of_can_claim then says no, and building leaves the
  // labels and rewards as the layout has them.
  const std::int64_t t = g->task->of_get_star_gift_index(all_stars());
  if (t < 0 || t >= static_cast<std::int64_t>(g->task->star_gifts.size())) return nullptr;
  return &g->task->star_gifts[static_cast<std::size_t>(t)];
}

bool VRK_DialogStarGift::of_can_claim() {
  const VRK_VRK_VRK_CandyTaskStarGiftOne* tier = of_tier_shown();
  // Compares stars only; which tier is due is left to of_get_star_gift_index.
  return tier && all_stars() >= tier->stars_needed;
}

// Fewer rewards start further right and stand further apart (of_step), which keeps a short row
// near the middle of the panel.
float VRK_DialogStarGift::of_first_x(std::int64_t n) {
  switch (n) {
    case 1: return 188;
    case 2: return 138;
    case 3: return 108;
    case 4: return 98;
    case 5: return 68;
    default: return 40;
  }
}

float VRK_DialogStarGift::of_step(std::int64_t n) {
  if (n == 2) return 100;
  if (n == 3) return 80;
  if (n == 4 || n == 5) return 60;
  return 50;
}

void VRK_DialogStarGift::VRK_of_init_ui() {
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  plat::Node* rewards = PUI::VRK_of_find_by_name(layout, "panel_pub1");
  bind_button(layout, "button_close", &VRK_DialogStarGift::on_exit, true);
  plat::Button* get_it = bind_button(layout, "button_get_it", &VRK_DialogStarGift::on_get_it, true);
  const VRK_VRK_VRK_CandyTaskStarGiftOne* tier = of_tier_shown();
  // Comes before the return for a missing tier, so the claim button is hidden in that case too.
  if (!of_can_claim()) hide_button(get_it);
  if (!tier) return;
  show_text(layout, "label_target", PF::tostring(tier->stars_needed));
  show_text(layout, "label_real", PF::tostring(all_stars()));
  if (rewards) VRK_VRK_of_init_ui_gifts(rewards, *tier);
}

void VRK_DialogStarGift::VRK_VRK_of_init_ui_gifts(plat::Node* panel, const VRK_VRK_VRK_CandyTaskStarGiftOne& tier) {
  const std::int64_t n = tier.get_count_over_zero();
  const float step = of_step(n);
  float x = of_first_x(n);
  auto count = [panel](float at, std::int64_t amount) {
    if (plat::CharMapLabel* label =
            PUI::VRK_VRK_of_create_number("", panel, at, kRewardCountY, 0.6f, 6, PF::tostring(amount))) {
      // Anchored at its left edge, so a longer number grows to the right, away from its picture.
      label->set_anchor({0, 0.5f});
    }
  };
  if (tier.coins > 0) {
    if (plat::Sprite* coin = PUI::VRK_of_create_sprite_by_position(panel, x, kRewardY, "pic/icon_coin.png", 3)) {
      coin->set_scale(kRewardScale);
    }
    count(x + 10, tier.coins);
  }
  const struct {
    std::int64_t amount;
    const char* frame;
    float advance;
  } boosters[] = {
      {tier.hammer, "magic_hammer.png", step + 20}, {tier.exchange, "magic_exchange.png", step},
      {tier.reset, "magic_reset.png", step},        {tier.cross, "magic_cross.png", step},
      {tier.same, "magic_same.png", step},
  };
  // x moves before each picture is placed, and a booster with amount 0 neither moves it nor takes
  // a place. For n = 3 with coins, hammer and reset, the coin stands at 108, the hammer at 108 +
  // 80 + 20 = 208 and the reset at 208 + 80 = 288.
  for (const auto& b : boosters) {
    if (b.amount <= 0) continue;
    x += b.advance;
    if (plat::Sprite* picture = PUI::VRK_of_create_sprite_by_position_frame(panel, x, kRewardY, b.frame, 3)) {
      picture->set_scale(kRewardScale);
    }
    count(x + 20, b.amount);
  }
}

void VRK_DialogStarGift::on_exit(plat::Ref*) {
  if (closed()) return;
  report(action_dialog_exit, false);
  VRK_of_close_dialog();
  play_click();
}

void VRK_DialogStarGift::on_get_it(plat::Ref* sender) {
  if (closed()) return;
  if (of_can_claim()) {
    // The pointer cannot be null once of_can_claim has passed. It has to be a reference into
    // g->task->star_gifts: setting awarded on a copy would leave the saved tier unmarked.
    VRK_VRK_VRK_CandyTaskStarGiftOne& tier = *of_tier_shown();
    g->magic->pub_money1 += tier.coins;
    add_boosters("hammer", tier.hammer);
    add_boosters("cross", tier.cross);
    add_boosters("same", tier.same);
    add_boosters("exchange", tier.exchange);
    add_boosters("reset", tier.reset);
    g->magic->of_save();
    tier.awarded = true;
    g->task->of_save();
    g->play_sound(kAwardSound);
  }
  // Closes with or without a claim. on_exit does the reporting, so nothing is reported above.
  on_exit(sender);
}

// ---- Thanks ----

void VRK_DialogThanks::VRK_of_init_ui() {
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  bind_button(layout, "button_get_it", &VRK_DialogThanks::on_getit);
}

void VRK_DialogThanks::on_getit(plat::Ref*) {
  if (closed()) return;
  // The dialog stays open until kEndSeconds have passed, so closed() alone would let a second tap
  // grant the boosters again.
  PUI::of_set_buttons_disabled(this);
  // Granted and saved before the animation starts, so the gift does not depend on the animation
  // finishing.
  for (const char* name : kGiftBoosters) add_boosters(name, 1);
  g->magic->of_save();
  const plat::Size vs = g->visible_size;
  // If the skeleton cannot be made only the picture is absent; the timers below still run and
  // close the dialog.
  if (auto* box = plat::SkeletonNode::create("spine/lihe.json", "spine/lihe.atlas", 1)) {
    box->set_position(vs.width / 2, vs.height / 2);
    box->set_animation(0, "animation", false);
    box->set_scale(g->scale);
    add_child(box, 10);
  }
  run_action(plat::act::seq(plat::act::delay(kParticleSeconds), plat::act::call(this, &VRK_DialogThanks::of_play_par)));
  set_shown(this, "panel_pub1", false);
  g->play_sound(kAwardSound);
  // This timer is what ends the dialog after a claim, independently of the animation's real
  // length.
  run_action(plat::act::seq(plat::act::delay(kEndSeconds), plat::act::call(this, &VRK_DialogThanks::on_getit_end)));
}

void VRK_DialogThanks::of_play_par() {
  if (plat::ParticleSystem* particle = plat::ParticleSystem::create("particle/particle_lihe.plist")) {
    const plat::Size vs = g->visible_size;
    particle->set_position(vs.width / 2, vs.height / 2);
    particle->set_scale(g->scale);
    // One z step above the box at 10, so the particles are drawn over it.
    add_child(particle, 11);
  }
}

void VRK_DialogThanks::on_getit_end() {
  // If the dialog was closed during the wait, the timer must not report a second time.
  if (closed()) return;
  report(action_thanks_getit, false);
  VRK_of_close_dialog();
}

void VRK_DialogThanks::on_close(plat::Ref*) {
  if (closed()) return;
  // Grants nothing and sends a different code from the claim, so the listener can tell the two
  // apart.
  report(action_thanks_close, false);
  VRK_of_close_dialog();
  play_click();
}
