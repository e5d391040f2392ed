// The slot machine: a wheel of eight prize symbols that turns for kSpinSeconds and stops on a prize drawn by
// tickets. One spin is free every 7,200 s (the economy's timer); other spins cost coins.
//
// - The symbols: kSymbolCount records, built in their fixed order each time the dialog opens. The wheel's
//   slots are drawn with rand() from a pool holding each symbol `wheel_weight` times: one rand() per slot,
//   slot 0 first, the drawn entry leaving the pool (other copies stay, so a symbol can fill several slots).
//   Then one rand() draws the result from tickets: slot k gets its symbol's `result_weight` tickets, slots
//   in order. A paid spin draws a new result the same way before it turns; the free spin stops on the
//   result drawn at opening.
// - The price: 0 while a free spin is due; otherwise kPriceStep + kPriceStep x the paid spins counted in
//   kBuyTimesFile since the last free spin. The counter is read as a decimal number within 0 ..
//   kMaxBuyTimes (missing, empty, garbled or negative text is 0), so a paid spin always costs at least
//   kPriceStep. A free spin writes 0 to it, a paid spin the count + 1.
// - A paid spin short of coins opens the coin shop on the dialog's parent (z kShopZ, with the dialog's
//   listener) and takes nothing. Otherwise the price is taken and saved first.
// - The prize is granted and saved when the spin starts (a spin that is cut short keeps it); the wheel then
//   turns to 4680 - 45 x target degrees over kSpinSeconds (sine in and out), and only then is the prize
//   shown with the award sound, the buttons are given back and 21 is reported without the dialog.
// - Close reports 21 without the dialog (when a listener is set) and closes the dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/VRK_DialogPub.h"

namespace plat {
class Sprite;
}

class VRK_DialogTiger : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_tiger.csb";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr const char* kBuyTimesFile = "TIGER_BUY_TIMES";
  static constexpr const char* kPrizeName = "temp_tiger_aim_play";
  static constexpr const char* kBurst = "particle/particle_lihe.plist";
  static constexpr std::int64_t kPriceStep = 10;
  static constexpr std::int64_t kMaxBuyTimes = 9999;
  static constexpr std::size_t kSlotCount = 8;
  static constexpr std::size_t kSymbolCount = 23;
  static constexpr double kSpinSeconds = 10;
  static constexpr float kSpinEndDegrees = 4680;  // 13 turns
  static constexpr float kSlotDegrees = 45;
  static constexpr double kPrizePanelDelay = 3.9;
  static constexpr int kShopZ = 999;

  struct TigerOne {
    std::string image;
    std::int64_t wheel_weight = 0;
    std::int64_t result_weight = 0;
    std::int64_t lives = 0;
    std::int64_t coins = 0;
    std::int64_t hammer = 0;
    std::int64_t cross = 0;
    std::int64_t exchange = 0;
    std::int64_t same = 0;
    std::int64_t reset = 0;
    plat::Sprite* sprite = nullptr;  // on the wheel once placed; not owned
  };

  VRK_DialogTiger() = default;
  ~VRK_DialogTiger() override = default;

  // The symbols in their order.
  static std::vector<TigerOne> of_symbol_table();
  // The paid spins counted in kBuyTimesFile, within 0 .. kMaxBuyTimes.
  static std::int64_t of_read_times();

  void of_init_data();
  void VRK_of_init_symbol();
  void of_refresh_button();
  void of_add_times_state(bool reset);
  void of_reset_target();
  void of_do_spin();
  void on_spin_end();
  void of_play_par();

  // "button_close". The layer's own on_exit (leaving the running tree) keeps its meaning.
  using plat::Layer::on_exit;
  void on_exit(plat::Ref* sender);
  void on_spin(plat::Ref* sender);
  void on_spin_buy(plat::Ref* sender);

  std::vector<TigerOne> symbols;
  std::vector<TigerOne> slots;
  std::int64_t target = 0;
  plat::Node* panel_pie = nullptr;
  float slot_scale = 1.0f;
  std::int64_t price = kPriceStep;

 protected:
  void VRK_of_init_ui() override;

 private:
  // Grants the prize of slot `target` to the economy and saves it.
  void of_grant_prize();

  plat::Node* layout_ = nullptr;
  plat::Button* button_spin_ = nullptr;
  plat::Button* button_spin_buy_ = nullptr;
};
