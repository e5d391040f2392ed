/*
 * Fills the level-select dialog from two sources: the model root g gives the goals, limits and
 * friends, and MetaTovak answers social questions as strings. Building binds the buttons, draws
 * the goals once and then runs the two social refreshes. A login runs those same refreshes again
 * from timers, so both have to undo what their earlier run left behind. Play and close hand the
 * dialog to the listener instead of changing the model here.
 */
#include "frontend/VRK_DialogSelect.h"

#include "bridge/MetaTovak.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyTarget.h"
#include "plat/action.h"
#include "plat/label.h"
#include "plat/sprite.h"
#include "plat/ui.h"
#include "toolkit/ui/PUI.h"

namespace {

// Accepts null, so a node the layout lacks is skipped without a check at each call.
void show(plat::Node* node, bool visible) {
  if (node) node->set_visible(visible);
}

std::string ask(std::int32_t code, const std::string& argument = "") {
  return MetaTovak::getInstance()->invokeMeta(code, argument);
}

constexpr float kGoalIconScale = 0.25f;
constexpr float kJellyIconScale = 0.2f;
constexpr float kDigitsMadeScale = 0.6f;
constexpr float kDigitsOffset = 16;
constexpr float kPictureAt = 40;
constexpr float kPictureSize = 50;
constexpr std::size_t kPictureAnswerMin = 5;  // an answer this long names a picture file

}  // namespace

// The integer division i / 2 picks the row before the cast to float. Goal 3 is column 1, row 1:
// (10 + 120, 55 - 40) = (130, 15).
plat::Vec2 VRK_DialogSelect::goal_position(int i) {
  return {10.f + 120.f * static_cast<float>(i % 2), 55.f - 40.f * static_cast<float>(i / 2)};
}

void VRK_DialogSelect::VRK_of_init_ui() {
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  if (!layout) return;
  layout->set_position_y(layout->position().y + kRaise * g->scale);
  if (!g->ib_use_social) show(PUI::VRK_of_find_by_name(layout, "panel_pub2"), false);
  bind_button(layout, "button_close", &VRK_DialogSelect::on_close, true);
  bind_button(layout, "button_play", &VRK_DialogSelect::on_play, true);
  bind_button(layout, "button_facebook_login", &VRK_DialogSelect::on_facebook_login);
  bind_button(layout, "button_facebook_login_coin", &VRK_DialogSelect::on_facebook_login);
  bind_button(layout, "button_facebook_invite", &VRK_DialogSelect::on_facebook_add);
  panel_target = PUI::VRK_of_find_by_name(layout, "panel_target");
  // A moves_total of 0 or less marks the level as timed.
  show(PUI::VRK_of_find_by_name(layout, "sprite_label_move"), g->moves_total > 0);
  show(PUI::VRK_of_find_by_name(layout, "sprite_label_time"), g->moves_total < 1);
  VRK_VRK_of_init_targets();
  of_set_facebook();
  of_facebook_leaderboard();
}

void VRK_DialogSelect::VRK_VRK_of_init_targets() {
  if (!panel_target || !g->target) return;
  const auto& goals = g->target->list;
  for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
    const VRK_VRK_CandyTargetSingle& goal = *goals[i];
    const plat::Vec2 at = goal_position(i);
    if (plat::Sprite* icon = plat::Sprite::create_with_frame_name(goal.icon)) {
      icon->set_position(at);
      // The jelly goal is recognised by its icon name, so icon_of and the goal's own icon have to
      // keep agreeing.
      const bool jelly = goal.icon == VRK_CandyTarget::icon_of(VRK_CandyTarget::slot_jelly);
      icon->set_scale(jelly ? kJellyIconScale : kGoalIconScale);
      panel_target->add_child(icon, 1);
    }
    plat::CharMapLabel* number =
        PUI::VRK_VRK_of_create_number(kGoalDigits, panel_target, at.x + kDigitsOffset, at.y, kDigitsMadeScale, 3, "");
    if (!number) continue;
    // A goal without a needed amount shows 0.
    number->set_string(std::to_string(goal.needed ? *goal.needed : 0));
    number->set_anchor({0, 0.5f});
    number->set_scale(1);
  }
}

void VRK_DialogSelect::on_close(plat::Ref*) {
  if (listener) {
    report(action_select_close, true);
  } else {
    VRK_of_close_dialog();
  }
  play_click();
}

void VRK_DialogSelect::on_play(plat::Ref*) {
  if (!listener) return;
  report(action_select_play, true);
  play_click();
}

void VRK_DialogSelect::on_facebook_login(plat::Ref*) {
  play_click();
  ask(MetaTovak::kLogin);
  // The login's own answer is not read. Two separate timers on this dialog ask again, the panel
  // first and the ranking later; a repeated press only queues more refreshes.
  run_action(plat::act::seq(plat::act::delay(kPanelRecheck), plat::act::call(this, &VRK_DialogSelect::of_set_facebook)));
  run_action(plat::act::seq(plat::act::delay(kRankingRecheck),
                            plat::act::call(this, &VRK_DialogSelect::of_facebook_leaderboard)));
}

void VRK_DialogSelect::on_facebook_add(plat::Ref*) {
  ask(MetaTovak::kInvite);
  play_click();
}

void VRK_DialogSelect::of_set_facebook() {
  plat::Node* login = PUI::VRK_of_find_by_name(this, "button_facebook_login");
  plat::Node* list = PUI::VRK_of_find_by_name(this, "node_facebook_list");
  // All three are hidden first, so whichever state was shown before, just one of list and login
  // comes back. The coin sprite stays hidden.
  show(login, false);
  show(PUI::VRK_of_find_by_name(this, "sprite_coin_50"), false);
  show(list, false);
  show(ask(MetaTovak::kIsLoggedIn) == "true" ? list : login, true);
}

void VRK_DialogSelect::of_facebook_leaderboard() {
  // The order is refreshed before g->friends is read below, because slot k simply takes entry k.
  g->of_facebook_refresh_order_by_current();
  // Each run adds new picture sprites under these names. Without this removal a refresh would
  // stack new pictures on old ones; the inner loop repeats until the name is no longer found.
  for (int k = 1; k <= kFriendsShown; ++k) {
    const std::string name = "spp_facebook_icon" + std::to_string(k);
    while (plat::Node* old = PUI::VRK_of_find_by_name(this, name)) old->remove_from_parent();
  }
  for (int k = 0; k < kFriendsShown; ++k) {
    // With fewer than three friends the remaining slots take a default FaceBookUser and go through
    // the same steps, so no slot is skipped.
    const FaceBookUser friend_entry =
        static_cast<std::size_t>(k) < g->friends.size() ? g->friends[k] : FaceBookUser{};
    const std::string answer = ask(MetaTovak::kUserPicture, friend_entry.id);
    // An answer of 4 characters or fewer, the empty one included, falls back to the question-mark
    // picture; one of 5 or more is used as the file name.
    const std::string picture = answer.size() >= kPictureAnswerMin ? answer : kUnknownPicture;
    const std::string n = std::to_string(k + 1);
    if (plat::Node* frame = PUI::VRK_of_find_by_name(this, "facebook_icon_frame_" + n)) {
      if (plat::Sprite* sprite = PUI::VRK_of_create_sprite_by_position(frame, kPictureAt, kPictureAt, kPictureSize,
                                                                       kPictureSize, picture, -1))
        sprite->set_name("spp_facebook_icon" + n);
    }
    if (auto* label = dynamic_cast<plat::TextWidget*>(PUI::VRK_of_find_by_name(this, "label_score" + n))) {
      // Cleared first so that a slot refreshed with a score of 0 does not keep the number of the
      // friend shown there before.
      label->set_string("");
      if (friend_entry.score > 0) label->set_string(std::to_string(friend_entry.score));
    }
  }
}
