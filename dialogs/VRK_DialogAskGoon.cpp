/*
 * Runs the dialogs that offer to continue a level, paid with coins or with a store purchase. A
 * GoonOfferKind record holds what differs between the out-of-moves and out-of-time offers, and the
 * shared code reads it. on_goon takes the coins and reports at once, while on_buy starts a
 * purchase and on_buy_end polls the shared magic object until it is settled. Each way out ends in
 * report with its own action code.
 */
#include "dialogs/VRK_DialogAskGoon.h"

#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

const GoonOfferKind VRK_DialogAskGoonMove::kKind = {
    "csb_ui1/dialog_outmove.csb", action_goon_move, action_goon_move_bought, "move5", 16, false};
const GoonOfferKind VRK_DialogAskGoonTime::kKind = {
    "csb_ui1/dialog_outtime.csb", action_goon_time, action_goon_time_bought, "second20", 17, true};

namespace {

// The analytics value every continue is sent with.
constexpr std::int64_t kContinueValue = 100;

void show_text(plat::Node* from, const std::string& name, const std::string& text) {
  plat::Node* node = PUI::VRK_of_find_by_name(from, name);
  if (auto* label = node ? node->as<plat::TextWidget>() : nullptr) label->set_string(text);
}

}  // namespace

void VRK_DialogAskGoonCoins::VRK_of_init_ui() {
  layout_ = of_load_layout(kind_.layout, kEndFrame);
  close_button_ = bind_button(layout_, "button_close", &VRK_DialogAskGoonCoins::on_exit, true);
  if (plat::Button* goon = bind_button(layout_, "button_goon", &VRK_DialogAskGoonCoins::on_goon)) {
    goon->set_visible(true);
  }
  // Uses the same price function and offer count as on_goon, so the price shown is the price
  // charged while continue_offers stays the same.
  show_text(layout_, "label_coins", PF::tostring(g->magic->of_cal_price_for_goon(g->continue_offers)));
  if (plat::Node* coin = PUI::VRK_of_find_by_name(layout_, "node_coin")) {
    bind_button(coin, "button_add_coin", &VRK_DialogAskGoonCoins::on_add_coin1);
  }
  // Starts the refresh chain. Call it once: each run schedules the next, so a second call would
  // start a second chain.
  VRK_of_refresh_coin();
}

void VRK_DialogAskGoonCoins::VRK_of_refresh_coin() {
  if (plat::Node* coin = PUI::VRK_of_find_by_name(layout_, "node_coin")) {
    show_text(coin, "label_coin", PF::tostring(g->magic->pub_money1));
  }
  run_action(plat::act::seq(plat::act::delay(kRefreshSeconds),
                            plat::act::call(this, &VRK_DialogAskGoonCoins::VRK_of_refresh_coin)));
}

void VRK_DialogAskGoonCoins::on_exit(plat::Ref*) {
  // Read before report, so the choice of sound does not depend on the dialog's state afterwards.
  const bool click = kind_.close_clicks;
  report(action_goon_exit, true);
  if (click) play_click();
}

void VRK_DialogAskGoonCoins::on_goon(plat::Ref*) {
  VRK_CandyMagic& magic = *g->magic;
  const std::int32_t price = magic.of_cal_price_for_goon(g->continue_offers);
  // A balance equal to the price is enough: 10 coins at a price of 10 leave 0. The price is worked
  // out anew at the click.
  if (magic.pub_money1 >= price) {
    const GoonOfferKind& kind = kind_;
    magic.pub_money1 -= price;
    // The lower balance is saved before the continue is reported.
    magic.of_save();
    report(kind.paid_code, true);
    VRK_PFJava::of_static_call_umeng_use(kind.analytics_item, 1, kContinueValue);
    return;
  }
  VRK_of_open_shop_short_of_coins(this);
}

void VRK_DialogAskGoonCoins::on_add_coin1(plat::Ref*) { VRK_of_open_shop_over(this, false); }

void VRK_DialogAskGoonCoins::on_buy(plat::Ref*) {
  // When the purchase cannot be started the buttons stay as they were, so the player can try
  // again.
  if (!g->magic->of_buy(kind_.product_index)) return;
  PUI::of_set_buttons_disabled(this);
  if (close_button_) close_button_->set_enabled(true);  // a store that never answers must not lock the player in
  g->play_sound(kBuySound);
  // The first check comes without delay, so a purchase that is already settled ends within this
  // click.
  on_buy_end();
}

void VRK_DialogAskGoonCoins::on_buy_end() {
  VRK_CandyMagic& magic = *g->magic;
  // Every state other than done or failed counts as still waiting, and the check repeats after
  // kPollSeconds.
  if (magic.buy_state != VRK_CandyMagic::buy_done && magic.buy_state != VRK_CandyMagic::buy_failed) {
    run_action(plat::act::seq(plat::act::delay(kPollSeconds),
                              plat::act::call(this, &VRK_DialogAskGoonCoins::on_buy_end)));
    return;
  }
  // Comes before the outcome is tested, so a failed purchase also leaves a dialog that can be
  // used.
  PUI::of_set_buttons_enabled(this);
  if (magic.buy_state != VRK_CandyMagic::buy_done || magic.pub_can_goon_times < 1) return;
  const GoonOfferKind& kind = kind_;
  // Used up and saved before the report, so the same right to continue cannot be spent twice. It
  // drops to 0 whatever it was, not by one.
  magic.pub_can_goon_times = 0;
  magic.of_save();
  VRK_PFJava::of_static_call_umeng_use(kind.analytics_item, 1, kContinueValue);
  report(kind.bought_code, true);
}
