// Boosters, the store products and purchase requests.
#include <algorithm>
#include <utility>

#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyMagic.h"
#include "toolkit/PF.h"

// A booster built this way starts with one owned piece, where the default constructor leaves none.
// The 1 holds only until of_load finds a saved count, because of_load passes the current value as
// its fallback.
VRK_VRK_CandyMagicOne::VRK_VRK_CandyMagicOne(std::string name_, std::string image_, std::string image2_,
                                             std::string lock_image_, std::int64_t price_,
                                             std::int64_t select_price_, std::int64_t max_per_game_)
    : name(std::move(name_)),
      image(std::move(image_)),
      image2(std::move(image2_)),
      lock_image(std::move(lock_image_)),
      price(price_),
      select_price(select_price_),
      count(1),
      max_per_game(max_per_game_) {}

// The closing tag repeats the opening one, so each number sits between two equal tags. With name
// "hammer", count 3 and count_total_checked 7 the text is
// "[hammer]3[hammer][hammer_count_total_checked]7[hammer_count_total_checked]".
std::string VRK_VRK_CandyMagicOne::of_get_save_string() const {
  const std::string tag = "[" + name + "]";
  const std::string checked = "[" + name + "_count_total_checked]";
  return tag + PF::tostring(count) + tag + checked + PF::tostring(count_total_checked) + checked;
}

void VRK_VRK_CandyMagicOne::of_load(const std::string& economy_text) {
  count = magic_save::read_int(economy_text, name, count);
  count_total_checked =
      magic_save::read_int(economy_text, name + "_count_total_checked", count_total_checked);
}

std::string VRK_VRK_CandyMagicOne::of_get_text_count_gaming() const {
  if (count_gaming >= 1) return PF::tostring(count_gaming);
  if (count >= 1) return PF::tostring(count);
  return "";
}

VRK_VRK_CandyMagicOne* VRK_CandyMagic::of_get_magic(const std::string& name) {
  auto it = boosters.find(name);
  return it == boosters.end() ? nullptr : &it->second;
}

const VRK_VRK_CandyMagicOne* VRK_CandyMagic::of_get_magic(const std::string& name) const {
  auto it = boosters.find(name);
  return it == boosters.end() ? nullptr : &it->second;
}

// Resets the per-level state of each booster but leaves `count`, the owned pieces, alone. Names
// are looked up as plain substrings, so the separator in the level text is free, but a booster
// name must not be contained in another one.
void VRK_CandyMagic::of_set_level_config(const std::string& level) {
  const std::string select = PF::key_format(level, "magic_select");
  std::string gaming = PF::key_format(level, "magic_gaming");
  // A level that names no boosters for play allows all five; the pre-level selection has no such
  // default.
  if (gaming.empty()) gaming = "hammer,exchange,reset,cross,same";
  for (auto& [name, b] : boosters) {
    b.count_gaming = 0;
    b.used_gaming = 0;
    b.selected = false;
    b.doing_wait_touch = false;
    b.bar_button = {};
    b.can_select = select.find(name) != std::string::npos;
    b.can_gaming = gaming.find(name) != std::string::npos;
  }
}

// Granted pieces go before owned ones: with count_gaming 1 and count 2, the first use leaves 0 and
// 2, the second 0 and 1. Each use, from either source, adds to used_gaming, which is checked
// first, so a booster at its limit loses nothing.
bool VRK_CandyMagic::of_use_magic(const std::string& name) {
  VRK_VRK_CandyMagicOne* b = of_get_magic(name);
  if (!b) return false;
  if (b->used_gaming >= b->max_per_game) {
    VRK_PFJava::of_static_call_text_void(
        "of_toast", "You can only use " + PF::tostring(b->max_per_game) + " times per game .");
    return false;
  }
  if (b->count_gaming > 0) {
    --b->count_gaming;
  } else if (b->count >= 1) {
    --b->count;
  } else {
    return false;
  }
  ++b->used_gaming;
  of_save();
  VRK_PFJava::of_static_call_umeng_use(name, 1, b->price);
  return true;
}

bool VRK_CandyMagic::is_have_doing_tool_wait_touch() const {
  for (const auto& [name, b] : boosters) {
    if (b.doing_wait_touch) return true;
  }
  return false;
}

bool VRK_CandyMagic::of_buy(int index) {
  buy_state = buy_idle;
  if (index < 0 || static_cast<std::size_t>(index) >= products.size()) return false;
  // Must be set before the request goes out: set afterwards, it would overwrite an answer that
  // came during the call.
  buy_state = buy_waiting;
  // The store may answer at once (through of_buy_result) while the request is being sent.
  if (!VRK_PFJava::of_buy(products[static_cast<std::size_t>(index)].id)) {
    buy_state = buy_failed;  // nothing was sent, so no answer will come
    return false;
  }
  return true;
}

// Grants are added to the current totals and pub_life is not capped at life_max here. State 1
// comes last, after both saves, so whoever polls buy_state sees it only once the goods are
// granted.
void VRK_CandyMagic::of_buy_result(const std::string& product_id, bool done) {
  BuyPoint* product = nullptr;
  for (auto& p : products) {
    if (p.id == product_id) product = &p;
  }
  if (!done || !product) {
    buy_state = buy_failed;
    return;
  }
  pub_money1 += product->coins;
  pub_life += product->lives;
  pub_can_goon_times += product->continues;
  pub_money_buyed_total += product->price;
  ++product->buyed;
  of_save();
  of_save_buyed();
  buy_state = buy_done;
}

std::int32_t VRK_CandyMagic::of_cal_price_for_goon(int) const { return 70; }

// Products k and 10 + k count as one pair for k from 0 to 5, so the list must hold at least 16
// entries. The loop runs to the end and the highest bought pair decides: none gives 10, pair 0
// gives 11, pair 3 gives 14, and pairs 4 and 5 both give 15.
std::int32_t VRK_CandyMagic::of_get_discount_index() const {
  std::int32_t index = 10;
  for (std::size_t k = 0; k < 6; ++k) {
    if (products[k].buyed > 0 || products[10 + k].buyed > 0)
      index = static_cast<std::int32_t>(std::min<std::size_t>(11 + k, 15));
  }
  return index;
}

// Counts are keyed by product id, not by position, so the product list can be reordered without
// mixing them up.
void VRK_CandyMagic::of_save_buyed() const {
  std::string text;
  for (const auto& p : products) text += PF::create_key(p.id, p.buyed);
  PF::save_string(kBuyedFile, text);
}

void VRK_CandyMagic::of_load_buyed() {
  const std::string text = PF::read_string(kBuyedFile);
  for (auto& p : products) p.buyed = magic_save::read_int(text, p.id, p.buyed);
}
