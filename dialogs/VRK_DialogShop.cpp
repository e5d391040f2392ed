/*
 * Sells coins, lives, a discount offer and boosters. The three store shops share one path: a buy
 * button calls of_request, which starts the purchase and locks the buttons, on_buy_end polls the
 * model's buy_state, and of_answered lets the shop at hand react. The booster dialog pays with the
 * coins in pub_money1 instead, and opens a shop over itself when they fall short.
 */
#include "dialogs/VRK_DialogShop.h"

#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/sprite.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

const std::string kBuyButton = "button_buy_price";

void show_text(plat::Node* from, const std::string& name, const std::string& text) {
  plat::Node* node = PUI::VRK_of_find_by_name(from, name);
  if (auto* label = node ? node->as<plat::TextWidget>() : nullptr) label->set_string(text);
}

// Any other state counts as still waiting.
bool answered(std::int32_t state) {
  return state == VRK_CandyMagic::buy_done || state == VRK_CandyMagic::buy_failed;
}

}  // namespace

// Opened without a listener, the shop reports its closing to nobody and simply removes itself,
// leaving the dialog beneath in place.
VRK_DialogPub* VRK_of_open_shop_over(VRK_DialogPub* over, bool discount_in_development) {
  if (discount_in_development && VRK_PFJava::of_is_development_window())
    return VRK_of_open_dialog<VRK_DialogDiscount>(over, nullptr, kShopOverDialogZ);
  return VRK_of_open_dialog<VRK_DialogBuyCoin1>(over, nullptr, kShopOverDialogZ);
}

VRK_DialogPub* VRK_of_open_shop_short_of_coins(VRK_DialogPub* over) {
  VRK_PFJava::of_static_call_text_void("of_toast", kNotEnoughCoins);
  return VRK_of_open_shop_over(over, true);
}

// ---- The store shops ----

plat::Node* VRK_DialogStore::of_build(const std::string& layout, bool close_effect) {
  layout_ = of_load_layout(layout, kEndFrame);
  close_button_ = bind_button(layout_, "button_close", &VRK_DialogStore::on_close, close_effect);
  return layout_;
}

void VRK_DialogStore::on_close(plat::Ref*) {
  // The listener may close the shop inside the report; the close that follows then does nothing,
  // and this test stops a second report.
  if (closed()) return;
  report(action_shop_close, true);
  VRK_of_close_dialog();
  play_click();
}

bool VRK_DialogStore::of_request(int index) {
  if (!g->magic->of_buy(index)) return false;
  PUI::of_set_buttons_disabled(this);
  if (close_button_) close_button_->set_enabled(true);  // a store that never answers must not lock the player in
  run_action(plat::act::seq(plat::act::delay(kPollSeconds), plat::act::call(this, &VRK_DialogStore::on_buy_end)));
  return true;
}

// Each run schedules the next while the store is silent, with no limit on the number of tries;
// closing the shop ends the chain, because the actions belong to it.
void VRK_DialogStore::on_buy_end() {
  const std::int32_t state = g->magic->buy_state;
  if (!answered(state)) {
    run_action(plat::act::seq(plat::act::delay(kPollSeconds), plat::act::call(this, &VRK_DialogStore::on_buy_end)));
    return;
  }
  of_answered(state);
}

// ---- Coin shop ----

void VRK_DialogBuyCoin1::VRK_of_init_ui() {
  plat::Node* layout = of_build(kLayout, true);
  for (int i = 0; i < kPacks; ++i) {
    if (plat::Button* b = find_button(layout, kBuyButton + std::to_string(i))) {
      // The index is captured by value, so button_buy_price0 keeps asking for product 0 after the
      // loop has moved on.
      b->add_click_listener([this, i](plat::Ref*) { on_buy(i); });
    }
  }
  if (plat::Node* coin = PUI::VRK_of_find_by_name(layout, "node_coin")) {
    if (plat::Node* add = PUI::VRK_of_find_by_name(coin, "button_add_coin")) add->set_visible(false);
  }
  of_show_coins();
}

void VRK_DialogBuyCoin1::of_show_coins() {
  if (plat::Node* coin = PUI::VRK_of_find_by_name(layout_, "node_coin")) {
    show_text(coin, "label_coin", PF::tostring(g->magic->pub_money1));
  }
}

void VRK_DialogBuyCoin1::on_buy(int index) {
  if (of_request(index)) g->play_sound(kBuySound);
}

// Both answers free the buttons for another try. No coins are added here: the label is rewritten
// from pub_money1 as the model holds it.
void VRK_DialogBuyCoin1::of_answered(std::int32_t state) {
  PUI::of_set_buttons_enabled(this);
  if (state != VRK_CandyMagic::buy_done) return;
  g->play_sound(kAwardSound);
  of_show_coins();
}

// ---- Lives shop ----

void VRK_VRK_DialogBuyLife::VRK_of_init_ui() {
  plat::Node* layout = of_build(kLayout, true);
  for (int i = 0; i < kPacks; ++i) {
    if (plat::Button* b = find_button(layout, kBuyButton + std::to_string(i), true)) {
      b->add_click_listener([this, i](plat::Ref*) { on_buy(i); });
    }
  }
}

void VRK_VRK_DialogBuyLife::on_buy(int index) {
  if (of_request(index + kFirstProduct)) g->play_sound(kBuySound);
}

void VRK_VRK_DialogBuyLife::of_answered(std::int32_t state) {
  PUI::of_set_buttons_enabled(this);
  if (state == VRK_CandyMagic::buy_done) g->play_sound(kAwardSound);
}

// ---- Discount shop ----

void VRK_DialogDiscount::VRK_of_init_ui() {
  plat::Node* layout = of_build(kLayout, false);
  // Read once at opening, so the product requested later is the offer that was shown.
  offer_index = g->magic->of_get_discount_index();
  for (int i = 0; i < kButtons; ++i) {
    bind_button(layout, kBuyButton + std::to_string(i), &VRK_DialogDiscount::on_buy);
    if (plat::Node* offer = PUI::VRK_of_find_by_name(layout, "node_discount" + std::to_string(i))) {
      // With offer_index equal to kFirstOffer only node_discount0 shows; an index outside the
      // range shows none.
      offer->set_visible(i == offer_index - kFirstOffer);
    }
  }
}

void VRK_DialogDiscount::on_buy(plat::Ref*) {
  of_request(static_cast<int>(offer_index));
  g->play_sound(kBuySound);
}

void VRK_DialogDiscount::of_answered(std::int32_t state) {
  if (state == VRK_CandyMagic::buy_done) {
    g->play_sound(kCoinSound);
    g->magic->of_cal_other_second(false, false, true);
  }
  // The buttons are not enabled again, as the shop closes itself after either answer.
  run_action(plat::act::seq(plat::act::delay(kAnsweredCloseSeconds),
                            plat::act::call(this, &VRK_DialogDiscount::of_close_answered)));
}

void VRK_DialogDiscount::of_close_answered() { on_close(nullptr); }

// ---- Buy-booster dialog ----

std::string VRK_DialogBuyMagic::of_picture(const std::string& name) { return "csb_ui1/pic/buytool_" + name + ".png"; }

void VRK_DialogBuyMagic::VRK_of_init_ui() {
  magic_name = g->magic_to_buy;
  const VRK_VRK_CandyMagicOne* booster = g->magic->of_get_magic(magic_name);
  sold_ = booster != nullptr;
  unit_price = sold_ ? booster->price : 0;
  buy_count = kBuyCount;
  // The price covers the whole pack: at a price of 90 the player pays 90 for all buy_count
  // boosters.
  total_price = unit_price;
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  bind_button(layout, "button_close", &VRK_DialogBuyMagic::on_close, true);
  if (plat::Button* buy = bind_button(layout, "button_buy", &VRK_DialogBuyMagic::on_buy_magic, true)) {
    // An unknown booster has price 0 here, so its buy button must stay disabled.
    buy->set_enabled(sold_);
  }
  // A name with no booster has no picture either: the layout's stays.
  plat::Node* node = sold_ ? PUI::VRK_of_find_by_name(layout, "sprite_magic") : nullptr;
  if (auto* sprite = node ? node->as<plat::Sprite>() : nullptr) sprite->set_texture(of_picture(magic_name));
  show_text(layout, "label_coins", PF::tostring(total_price));
}

void VRK_DialogBuyMagic::on_close(plat::Ref*) {
  play_click();
  of_finish();
}

void VRK_DialogBuyMagic::on_buy_magic(plat::Ref*) {
  VRK_CandyMagic& magic = *g->magic;
  VRK_VRK_CandyMagicOne* booster = magic.of_get_magic(magic_name);
  if (!sold_ || !booster || closed()) return;
  // Having exactly the price is enough: 90 coins at price 90 leave 0. When short, the dialog stays
  // open, so the player can press again after the shop.
  if (magic.pub_money1 < total_price) {
    VRK_of_open_shop_short_of_coins(this);
    return;
  }
  // Booster count and coins both change before the one save, so what is saved holds the two
  // together.
  booster->count += buy_count;
  magic.pub_money1 -= total_price;
  magic.of_save();
  g->play_sound(kAwardSound);
  VRK_PFJava::of_static_call_umeng_buy(magic_name, buy_count, total_price);
  play_click();
  of_finish();
}

// With a listener the closing is left to it; without one the dialog has to close itself.
void VRK_DialogBuyMagic::of_finish() {
  if (listener) {
    report(action_buy_magic_close, true);
  } else {
    VRK_of_close_dialog();
  }
}
