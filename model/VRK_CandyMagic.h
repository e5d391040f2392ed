// The player's economy: coins, the second currency, lives that come back over time, the free-spin and
// discount timers, the free-lives period, the five boosters, the store products and the state of a store
// request, and the daily sign-in. Everything is saved whole in "candy_magic_save.100" after each change.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace plat {
class Node;
}

// The five boosters by name (their keys in the economy's `boosters`).
namespace booster_name {
inline constexpr const char* hammer = "hammer";
inline constexpr const char* exchange = "exchange";
inline constexpr const char* reset = "reset";
inline constexpr const char* cross = "cross";
inline constexpr const char* same = "same";
}  // namespace booster_name

// One booster: its pictures and prices, the owned count and the per-level state.
class VRK_VRK_CandyMagicOne {
 public:
  VRK_VRK_CandyMagicOne() = default;
  VRK_VRK_CandyMagicOne(std::string name, std::string image, std::string image2, std::string lock_image,
                        std::int64_t price, std::int64_t select_price, std::int64_t max_per_game);

  // "[name]count[name][name_count_total_checked]n[name_count_total_checked]", no line ends.
  std::string of_get_save_string() const;
  // Reads `count` and `count_total_checked` from the economy text; a record that is missing or not a
  // number leaves its value as it is.
  void of_load(const std::string& economy_text);
  // `count_gaming` when 1 or more, else `count` when 1 or more, else "".
  std::string of_get_text_count_gaming() const;
  // Uses left to spend in this level (granted plus owned).
  std::int64_t of_available() const { return count_gaming + count; }

  std::string name;
  std::string image;
  std::string image2;
  std::string lock_image;
  std::int64_t price = 10000;
  std::int64_t select_price = 100;
  std::int64_t count = 0;
  std::int64_t count_gaming = 0;
  std::int64_t max_per_game = 999;
  std::int64_t used_gaming = 0;
  bool can_select = false;
  bool can_gaming = false;
  std::int64_t count_total_checked = 0;
  bool selected = false;
  // The nodes of this booster's button on the game scene's bottom bar while the bar shows one; null
  // otherwise. Not owned: the bar sets them when it builds the button and clears them when it is destroyed
  // (the record outlives every scene), and the level start clears them.
  struct BarButton {
    plat::Node* item = nullptr;         // the button itself (the tutorial's hand points at it)
    plat::Node* count_frame = nullptr;  // the frame behind the owned count
    plat::Node* count_label = nullptr;  // the owned count
    plat::Node* add_sign = nullptr;     // the "buy more" sign
    plat::Node* light = nullptr;        // the turning light behind the button's frame
  };
  BarButton bar_button;
  // The nodes of this booster on the pre-level booster panel while one is open; null otherwise. Not
  // owned: the panel sets them when it builds the booster and clears them when it closes.
  struct SelectButton {
    plat::Node* item = nullptr;  // the booster's menu item
    plat::Node* tick = nullptr;  // the tick shown while the booster is selected
  };
  SelectButton select_button;
  bool doing_wait_touch = false;
};

// One store product: the store id, its price and what a completed purchase grants.
struct BuyPoint {
  std::string id;
  float price = 0;
  std::int64_t coins = 0;
  std::int64_t lives = 0;
  std::int64_t continues = 0;  // bought continues (extra moves or seconds after a lost level)
  std::int64_t buyed = 0;      // completed purchases so far (saved in "candy_magic_buyed")
};

class VRK_CandyMagic {
 public:
  // Purchase state.
  static constexpr std::int32_t buy_idle = 0;
  static constexpr std::int32_t buy_done = 1;
  static constexpr std::int32_t buy_failed = 2;
  static constexpr std::int32_t buy_waiting = 9;

  static constexpr const char* kLifeInitFile = "candy_life_init_status";
  static constexpr const char* kSignedFile = "signed_days_count";
  static constexpr const char* kBuyedFile = "candy_magic_buyed";

  VRK_CandyMagic();

  // ---- Save file, lives and timers ----
  void of_load();
  void of_save();
  bool of_cal_life();
  bool of_use_life_do();
  bool is_life_free_time();
  void of_cal_other_second(bool spin_used, bool discount_start, bool discount_end);
  bool is_tiger_enabeld();
  bool is_discount_enabled();
  std::string of_get_life_second_string();
  std::string of_get_tiger_second_string();
  std::string of_get_discount_second_string();
  std::int32_t of_everyday_signed_count();
  std::int32_t VRK_of_everyday_signed_do();
  void VRK_of_send_push_second();

  // ---- Boosters, products and store requests ----
  // The booster of that name, or nullptr when there is none (an unknown name is no booster; nothing is
  // added).
  VRK_VRK_CandyMagicOne* of_get_magic(const std::string& name);
  const VRK_VRK_CandyMagicOne* of_get_magic(const std::string& name) const;
  void of_set_level_config(const std::string& level);
  bool of_use_magic(const std::string& name);
  bool is_have_doing_tool_wait_touch() const;
  // Starts a store request: false (state 0) for an index outside the products; false (state 2, failed)
  // when the request cannot be sent; otherwise true with state 9 until the store answers.
  bool of_buy(int index);
  // The store's answer for a product: done grants the product's contents, counts the purchase, saves and
  // sets state 1; failed (or an unknown product) sets state 2.
  void of_buy_result(const std::string& product_id, bool done);
  std::int32_t of_cal_price_for_goon(int offers_made) const;
  std::int32_t of_get_discount_index() const;

  std::string save_file = "candy_magic_save.100";
  std::int64_t life_max = 5;
  std::int64_t life_seconds = 600;
  std::int64_t pub_money1 = 0;
  std::int64_t pub_money2 = 100;
  std::int64_t pub_life = 5;
  std::int64_t last_life_second = 0;
  std::int64_t last_tiger_second = 0;
  std::int64_t last_discount_second = 0;
  std::int64_t life_free_second = 0;
  std::map<std::string, VRK_VRK_CandyMagicOne> boosters;
  std::vector<BuyPoint> products;
  float pub_money_buyed_total = 0;
  std::int32_t buy_state = buy_idle;
  std::int64_t pub_can_goon_times = 0;

 private:
  void of_save_buyed() const;
  void of_load_buyed();
};

// Reading numbers from save files: a record that is missing or does not start with a number keeps
// `fallback`; numbers are kept within +-10^15 so later sums cannot overflow.
namespace magic_save {
std::int64_t read_int(const std::string& text, const std::string& key, std::int64_t fallback);
double read_real(const std::string& text, const std::string& key, double fallback);
std::int64_t clamp_saved(std::int64_t v);
}  // namespace magic_save
