// The coin continue offers: 5 more moves (VRK_DialogAskGoonMove) or more seconds (VRK_DialogAskGoonTime)
// for coins, after a level is lost for want of them. The board's continue trigger opens them on the game
// layer at z 999 with the game layer as listener, only while the model root's coin_ui_enabled is set. They
// report with themselves: 12 when declined, 13 / 15 when paid with coins, 14 / 16 after a store purchase.
//
// - Continue: with coins at least the price (VRK_CandyMagic::of_cal_price_for_goon), the price is taken and
//   the economy saved before reporting; short of coins, the toast kNotEnoughCoins shows and a shop opens
//   over the offer (VRK_of_open_shop_short_of_coins: the discount shop in the development window, the coin
//   shop otherwise, at kShopOverDialogZ with the offer as parent and no listener). The offer stays.
// - The coin label is rewritten every 0.3 s while the offer is open.
// - A store purchase (on_buy) disables the offer's buttons except its close button and polls the purchase
//   state every 0.1 s; closing the offer stops the polling, and a late answer is still granted by the
//   economy (a bought continue waits in pub_can_goon_times). A done purchase with a continue to take reports
//   14 / 16 after taking it and saving.
#pragma once

#include <string>

#include "dialogs/VRK_DialogPub.h"
#include "dialogs/VRK_DialogShop.h"

// What tells the two coin offers apart.
struct GoonOfferKind {
  const char* layout;
  VRK_DialogAction paid_code;    // paid with coins
  VRK_DialogAction bought_code;  // after a store purchase
  const char* analytics_item;
  int product_index;  // the store product of one continue
  bool close_clicks;  // the close button plays the click sound
};

class VRK_DialogAskGoonCoins : public VRK_DialogPub {
 public:
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr double kRefreshSeconds = 0.3;
  static constexpr double kPollSeconds = 0.1;

  // "button_close": reports 12 (and clicks where the kind says so). The layer's own on_exit (leaving the
  // running tree) keeps its meaning.
  using plat::Layer::on_exit;
  void on_exit(plat::Ref* sender);
  // "button_goon": the continue for coins, or the toast and a shop.
  void on_goon(plat::Ref* sender);
  // "button_add_coin": opens the coin shop over the offer (VRK_of_open_shop_over); no sound.
  void on_add_coin1(plat::Ref* sender);
  // Writes the coins into "label_coin" and runs again after kRefreshSeconds.
  void VRK_of_refresh_coin();
  // Asks the store for one continue; no button is bound to it.
  void on_buy(plat::Ref* sender);
  // Polls the purchase state until the store has answered.
  void on_buy_end();

  const GoonOfferKind& offer_kind() const { return kind_; }

 protected:
  explicit VRK_DialogAskGoonCoins(const GoonOfferKind& kind) : kind_(kind) {}
  void VRK_of_init_ui() override;

 private:
  const GoonOfferKind& kind_;
  plat::Node* layout_ = nullptr;
  plat::Button* close_button_ = nullptr;
};

class VRK_DialogAskGoonMove : public VRK_DialogAskGoonCoins {
 public:
  static const GoonOfferKind kKind;
  VRK_DialogAskGoonMove() : VRK_DialogAskGoonCoins(kKind) {}
  ~VRK_DialogAskGoonMove() override = default;
};

class VRK_DialogAskGoonTime : public VRK_DialogAskGoonCoins {
 public:
  static const GoonOfferKind kKind;
  VRK_DialogAskGoonTime() : VRK_DialogAskGoonCoins(kKind) {}
  ~VRK_DialogAskGoonTime() override = default;
};
