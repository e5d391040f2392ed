// The shops: the coin shop VRK_DialogBuyCoin1 (six coin packs), the lives shop VRK_VRK_DialogBuyLife (four
// lives packs), the discount shop VRK_DialogDiscount (one discounted coin pack) and the buy-booster dialog
// VRK_DialogBuyMagic (three of one booster for the price of one, in coins).
//
// The three store shops (VRK_DialogStore):
// - A buy button asks the economy for its store product (VRK_CandyMagic::of_buy). While the request is
//   pending every button of the shop is disabled except its close button, and the shop polls the purchase
//   state every kPollSeconds until it is done (1) or failed (2). Closing the shop stops the polling; an
//   answer that comes later is still granted and saved by the economy.
// - A refused request (an index outside the products, or a store that cannot be reached) leaves the
//   buttons as they were.
// - Close reports action_shop_close with the shop to the listener (when there is one) and then closes the
//   shop; the listener may close it as well: a dialog closes and counts once.
// - Coin and lives shops: the buy sound plays when a request starts; an answer gives the buttons back, a
//   done one plays the award sound, and the coin shop then shows the new coins in "label_coin". They stay
//   open.
// - Discount shop: offers the pack VRK_CandyMagic::of_get_discount_index from all six buttons, showing
//   only its "node_discount" + (index - 10); the buy sound plays on every buy tap. A done answer plays the
//   coin sound and ends the discount period; either answer closes the shop kAnsweredCloseSeconds later, its
//   buttons (close apart) staying disabled.
//
// The buy-booster dialog sells kBuyCount of the booster named by the model root's `magic_to_buy` for that
// booster's price. A name the economy has no booster for sells nothing: its buy button is disabled and the
// price shown is 0. Short of coins, buying shows the toast kNotEnoughCoins and opens a shop over the dialog
// (VRK_of_open_shop_short_of_coins). Otherwise the boosters are added, the price taken and the economy
// saved, and the dialog reports action_buy_magic_close with itself, as close does. A dialog with no listener
// closes itself instead of reporting.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialogs/VRK_DialogPub.h"

constexpr const char* kNotEnoughCoins = "Not enough coins.";
constexpr const char* kBuySound = "music/sound_button_buy.ogg";
constexpr const char* kAwardSound = "music/sound_award.ogg";
constexpr const char* kCoinSound = "music/sound_coin.ogg";
// The z order of a shop opened over another dialog.
constexpr int kShopOverDialogZ = 9;

// Opens a shop over `over` (as its child at kShopOverDialogZ, with `over` as parent and no listener): the
// discount shop in the development window when `discount_in_development`, else the coin shop.
VRK_DialogPub* VRK_of_open_shop_over(VRK_DialogPub* over, bool discount_in_development);
// The toast kNotEnoughCoins, then VRK_of_open_shop_over(over, true).
VRK_DialogPub* VRK_of_open_shop_short_of_coins(VRK_DialogPub* over);

// What the three store shops share.
class VRK_DialogStore : public VRK_DialogPub {
 public:
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr double kPollSeconds = 0.1;

  // "button_close": code 2 with the shop, the closing, the click sound.
  void on_close(plat::Ref* sender);
  // The polling step: runs again after kPollSeconds until the state is done or failed.
  void on_buy_end();

 protected:
  // Loads `layout` and binds "button_close" (with the button hook when `close_effect`).
  plat::Node* of_build(const std::string& layout, bool close_effect);
  // Asks the store for product `index`; true when the request started (buttons disabled but close, polling).
  bool of_request(int index);
  // The store answered `state` (done or failed).
  virtual void of_answered(std::int32_t state) = 0;

  plat::Node* layout_ = nullptr;
  plat::Button* close_button_ = nullptr;
};

class VRK_DialogBuyCoin1 : public VRK_DialogStore {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_coins.csb";
  static constexpr int kPacks = 6;  // products 0..5

  ~VRK_DialogBuyCoin1() override = default;
  // "button_buy_price" + index: requests product `index`.
  void on_buy(int index);

 protected:
  void VRK_of_init_ui() override;
  void of_answered(std::int32_t state) override;

 private:
  void of_show_coins();
};

class VRK_VRK_DialogBuyLife : public VRK_DialogStore {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_buylives.csb";
  static constexpr int kPacks = 4;
  static constexpr int kFirstProduct = 6;  // button i requests product i + 6

  ~VRK_VRK_DialogBuyLife() override = default;
  void on_buy(int index);

 protected:
  void VRK_of_init_ui() override;
  void of_answered(std::int32_t state) override;
};

class VRK_DialogDiscount : public VRK_DialogStore {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_buy_discount.csb";
  static constexpr int kButtons = 6;
  static constexpr int kFirstOffer = 10;  // offer k shows "node_discount" + (k - 10)
  static constexpr double kAnsweredCloseSeconds = 1;

  ~VRK_DialogDiscount() override = default;
  // Any "button_buy_price" button: requests product `offer_index`.
  void on_buy(plat::Ref* sender);

  std::int64_t offer_index = kFirstOffer;

 protected:
  void VRK_of_init_ui() override;
  void of_answered(std::int32_t state) override;

 private:
  void of_close_answered();
};

class VRK_DialogBuyMagic : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_buytool.csb";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr std::int64_t kBuyCount = 3;

  ~VRK_DialogBuyMagic() override = default;
  // "button_close": the click sound, then code 11 with the dialog (or the closing, with no listener).
  void on_close(plat::Ref* sender);
  // "button_buy": buys kBuyCount boosters, or the toast and a shop when coins are short.
  void on_buy_magic(plat::Ref* sender);

  // The picture of a booster in this dialog.
  static std::string of_picture(const std::string& magic_name);

  std::string magic_name;
  std::int64_t unit_price = 0;
  std::int64_t buy_count = kBuyCount;
  std::int64_t total_price = 0;

 protected:
  void VRK_of_init_ui() override;

 private:
  void of_finish();
  bool sold_ = false;  // the economy has a booster of that name
};
