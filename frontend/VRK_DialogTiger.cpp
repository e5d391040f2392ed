/*
 * Runs a prize wheel from the symbol table to the payout. Opening fills eight slots from the
 * weighted table, draws a winning slot and puts sprites on the wheel; both spin handlers then meet
 * in of_do_spin, which pays out, turns the wheel and hands over to on_spin_end. The member target
 * links these steps: the draw sets it, and the payout, the stopping angle and the displayed prize
 * read it, so it must not change while a spin runs. The buttons stay disabled for that stretch.
 */
#include "frontend/VRK_DialogTiger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogShop.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

// Rows are filled by position: the five booster counts run hammer, cross, exchange, same, reset,
// and two swapped columns would still compile but pay out the wrong booster.
struct SymbolRow {
  const char* image;
  std::int64_t wheel_weight, result_weight, lives, coins;
  std::int64_t hammer, cross, exchange, same, reset;
};

// The two weight columns act at different moments: wheel_weight decides how often a symbol gets
// onto the wheel, result_weight how often its slot wins once there. The wheel weights add up to
// 121, so slot 0 shows the first symbol with a chance of 14 in 121.
constexpr SymbolRow kSymbols[VRK_DialogTiger::kSymbolCount] = {
    {"tiger/tiger_c_01.png", 14, 18, 0, 2, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_02.png", 12, 18, 0, 4, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_03.png", 10, 17, 0, 8, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_04.png", 8, 8, 0, 10, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_05.png", 6, 5, 0, 30, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_06.png", 5, 2, 0, 50, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_07.png", 4, 2, 0, 80, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_08.png", 3, 1, 0, 100, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_09.png", 2, 1, 0, 150, 0, 0, 0, 0, 0},
    {"tiger/tiger_c_10.png", 1, 1, 0, 200, 0, 0, 0, 0, 0},
    {"tiger/tiger_h_01.png", 12, 12, 1, 0, 0, 0, 0, 0, 0},
    {"tiger/tiger_h_02.png", 9, 9, 2, 0, 0, 0, 0, 0, 0},
    {"tiger/tiger_h_03.png", 7, 7, 3, 0, 0, 0, 0, 0, 0},
    {"tiger/tiger_h_04.png", 3, 3, 4, 0, 0, 0, 0, 0, 0},
    {"tiger/tiger_h_05.png", 2, 2, 5, 0, 0, 0, 0, 0, 0},
    {"tiger/tiger_d_01.png", 6, 6, 0, 0, 0, 1, 0, 0, 0},
    {"tiger/tiger_d_02.png", 5, 5, 0, 0, 0, 0, 1, 0, 0},
    {"tiger/tiger_d_03.png", 4, 4, 0, 0, 0, 0, 0, 0, 1},
    {"tiger/tiger_d_04.png", 3, 3, 0, 0, 0, 0, 0, 1, 0},
    {"tiger/tiger_d_05.png", 2, 2, 0, 0, 1, 0, 0, 0, 0},
    {"tiger/tiger_a_01.png", 1, 1, 0, 0, 1, 1, 1, 1, 1},
    {"tiger/tiger_a_02.png", 1, 1, 0, 0, 1, 1, 1, 1, 1},
    {"tiger/tiger_a_03.png", 1, 1, 0, 0, 1, 1, 1, 1, 1},
};

const char* const kLight = "tiger/tiger_light.png";
constexpr double kLightSeconds = 15;
constexpr float kLightDegrees = 1800;
constexpr float kPrizeHeightDivisor = 1.6f;
constexpr float kPrizeScale = 2;

}  // namespace

std::vector<VRK_DialogTiger::TigerOne> VRK_DialogTiger::of_symbol_table() {
  std::vector<TigerOne> table;
  table.reserve(kSymbolCount);
  for (const SymbolRow& r : kSymbols) {
    TigerOne one;
    one.image = r.image;
    one.wheel_weight = r.wheel_weight;
    one.result_weight = r.result_weight;
    one.lives = r.lives;
    one.coins = r.coins;
    one.hammer = r.hammer;
    one.cross = r.cross;
    one.exchange = r.exchange;
    one.same = r.same;
    one.reset = r.reset;
    table.push_back(std::move(one));
  }
  return table;
}

std::int64_t VRK_DialogTiger::of_read_times() {
  const std::string text = PF::read_string(kBuyTimesFile);
  std::int64_t n = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')) ++begin;
  // from_chars skips no blanks, hence the loop above, and it stops at the first non-digit, so
  // "12x" gives 12. On overflow it leaves n untouched, so the sign alone picks the end of the
  // range.
  const auto [ptr, ec] = std::from_chars(begin, end, n);
  if (ec == std::errc::result_out_of_range) return *begin == '-' ? 0 : kMaxBuyTimes;
  if (ec != std::errc() || ptr == begin) return 0;
  return std::clamp<std::int64_t>(n, 0, kMaxBuyTimes);
}

// The order matters: the slots must be drawn and panel_pie found before VRK_of_init_symbol can
// place pictures, and both spin buttons must be bound before of_refresh_button chooses which one
// to show.
void VRK_DialogTiger::VRK_of_init_ui() {
  target = 0;
  slot_scale = 1.0f;
  price = kPriceStep;
  of_init_data();
  layout_ = of_load_layout(kLayout, kEndFrame);
  panel_pie = PUI::VRK_of_find_by_name(layout_, "panel_pie");
  bind_button(layout_, "button_close", &VRK_DialogTiger::on_exit);
  button_spin_ = bind_button(layout_, "button_spin", &VRK_DialogTiger::on_spin);
  button_spin_buy_ = bind_button(layout_, "button_spin_buy", &VRK_DialogTiger::on_spin_buy);
  VRK_of_init_symbol();
  of_refresh_button();
}

void VRK_DialogTiger::of_init_data() {
  target = 0;
  symbols = of_symbol_table();
  // The pool points into symbols, so symbols must not grow or be rebuilt until the slots are
  // drawn. The slots are copies and carry their own sprite.
  std::vector<const TigerOne*> pool;
  for (const TigerOne& one : symbols)
    for (std::int64_t k = 0; k < one.wheel_weight; ++k) pool.push_back(&one);
  while (pool.size() < kSlotCount) pool.push_back(&symbols.front());
  slots.clear();
  while (slots.size() < kSlotCount) {
    const std::size_t i = static_cast<std::size_t>(std::rand()) % pool.size();
    slots.push_back(*pool[i]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
  }
  of_reset_target();
}

void VRK_DialogTiger::of_reset_target() {
  // Each ticket holds a slot index. If slot 0 has weight 18 and slot 1 has weight 2, tickets 0 to
  // 17 name slot 0, and 18 and 19 name slot 1.
  std::vector<std::int64_t> tickets;
  for (std::size_t k = 0; k < slots.size(); ++k)
    for (std::int64_t t = 0; t < slots[k].result_weight; ++t) tickets.push_back(static_cast<std::int64_t>(k));
  target = tickets.empty() ? 0 : tickets[static_cast<std::size_t>(std::rand()) % tickets.size()];
}

void VRK_DialogTiger::VRK_of_init_symbol() {
  if (!panel_pie) return;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    // The layout's nodes sprite_0 to sprite_7 are placeholders: the symbol takes over the position
    // and angle, and the node is hidden. When a node or picture is missing the slot keeps a null
    // sprite, yet it can still win.
    plat::Node* node = PUI::VRK_of_find_by_name(panel_pie, "sprite_" + std::to_string(k));
    if (!node) continue;
    plat::Sprite* sprite = plat::Sprite::create(slots[k].image);
    if (!sprite) continue;
    sprite->set_position(node->position());
    sprite->set_rotation(node->rotation());
    sprite->set_scale(slot_scale);
    panel_pie->add_child(sprite, 1);
    node->set_visible(false);
    slots[k].sprite = sprite;
  }
}

// price is what on_spin_buy will charge, so it is set here together with the label. After three
// counted paid spins it is 10 + 10 x 3 = 40.
void VRK_DialogTiger::of_refresh_button() {
  const bool free_spin = g->magic->is_tiger_enabeld();
  price = free_spin ? 0 : kPriceStep + kPriceStep * of_read_times();
  if (button_spin_) button_spin_->set_visible(free_spin);
  if (button_spin_buy_) button_spin_buy_->set_visible(!free_spin);
  if (free_spin) return;
  plat::Node* node = PUI::VRK_of_find_by_name(layout_, "lable_price_tiger");
  if (auto* label = node ? node->as<plat::TextWidget>() : nullptr) label->set_string(PF::tostring(price));
}

void VRK_DialogTiger::of_add_times_state(bool reset) {
  const std::int64_t n = std::min(of_read_times() + 1, kMaxBuyTimes);
  PF::save_string(kBuyTimesFile, PF::tostring(reset ? 0 : n));
}

void VRK_DialogTiger::on_spin(plat::Ref*) {
  of_do_spin();
  g->magic->of_cal_other_second(true, false, false);
  of_add_times_state(true);
  of_refresh_button();
}

void VRK_DialogTiger::on_spin_buy(plat::Ref*) {
  // A prize from the previous spin may still be waiting out its delay. It is hidden rather than
  // removed, so its action sequence can still show node_panel_tiger.
  if (plat::Node* last = child_by_name(kPrizeName)) last->set_visible(false);
  VRK_CandyMagic& magic = *g->magic;
  if (magic.pub_money1 < price) {
    VRK_of_open_dialog<VRK_DialogBuyCoin1>(parent ? parent : this, listener, kShopZ);
    return;
  }
  magic.pub_money1 -= price;
  magic.of_save();
  VRK_PFJava::of_static_call_umeng_buy("tiger", 1, price);
  // The new draw has to come before of_do_spin, which grants slot target straight away.
  of_reset_target();
  of_do_spin();
  of_add_times_state(false);
}

void VRK_DialogTiger::of_grant_prize() {
  if (target < 0 || target >= static_cast<std::int64_t>(slots.size())) return;
  const TigerOne& p = slots[static_cast<std::size_t>(target)];
  VRK_CandyMagic& magic = *g->magic;
  magic.pub_life += p.lives;
  magic.pub_money1 += p.coins;
  // Boosters are matched by name, so this order need not follow the table's. A name without a
  // booster is skipped.
  const std::pair<const char*, std::int64_t> boosters[] = {
      {"hammer", p.hammer}, {"cross", p.cross}, {"exchange", p.exchange}, {"reset", p.reset}, {"same", p.same}};
  for (const auto& [name, count] : boosters)
    if (VRK_VRK_CandyMagicOne* booster = magic.of_get_magic(name)) booster->count += count;
  magic.of_cal_life();
  magic.of_save();
}

void VRK_DialogTiger::of_do_spin() {
  PUI::of_set_buttons_disabled(this);
  for (TigerOne& one : slots) {
    if (!one.sprite) continue;
    one.sprite->stop_all_actions();
    one.sprite->set_scale(slot_scale);
  }
  of_grant_prize();
  // Without a wheel there is no action to call on_spin_end, so it is called directly; otherwise
  // the buttons would stay disabled.
  if (!panel_pie) {
    on_spin_end();
    return;
  }
  // The angle is cut to whole degrees below 360 so that turns don't pile up from spin to spin.
  // Since 4680 is 13 full turns, the wheel rests at -45 x target. After slot 3 it stands at 4545,
  // which becomes 225; for slot 5 the turn is then 4680 - 225 - 225 = 4230, ending at 4455, the
  // same angle as -225.
  const float r = static_cast<float>(static_cast<std::int64_t>(panel_pie->rotation()) % 360);
  panel_pie->set_rotation(r);
  const float turn = kSpinEndDegrees - kSlotDegrees * static_cast<float>(target) - r;
  panel_pie->run_action(plat::act::seq(plat::act::sine_in_out(plat::act::rotate_by(kSpinSeconds, turn)),
                                       plat::act::call(this, &VRK_DialogTiger::on_spin_end)));
}

void VRK_DialogTiger::on_spin_end() {
  if (target >= 0 && target < static_cast<std::int64_t>(slots.size())) {
    const TigerOne& p = slots[static_cast<std::size_t>(target)];
    if (plat::Sprite* prize = plat::Sprite::create(p.image)) {
      const plat::Size visible = g->visible_size;
      prize->set_position(visible.width / 2, visible.height / kPrizeHeightDivisor);
      add_child(prize, 10);
      const plat::Size size = prize->content_size();
      // Light and burst are placed in the prize's own coordinates, so they share its scale and
      // leave with it when remove_self runs.
      const plat::Vec2 centre{size.width / 2, size.height / 2};
      if (plat::Sprite* light = plat::Sprite::create(kLight)) {
        light->set_position(centre);
        prize->add_child(light, -1);
        light->run_action(plat::act::rotate_by(kLightSeconds, kLightDegrees));
      }
      plat::Node* panel = PUI::VRK_of_find_by_name(layout_, "node_panel_tiger");
      prize->run_action(plat::act::seq(plat::act::delay(kPrizePanelDelay), plat::act::call([panel] {
                                         if (panel) panel->set_visible(true);
                                       }, this),
                                       plat::act::remove_self()));
      if (plat::ParticleSystem* burst = plat::ParticleSystem::create(kBurst)) {
        burst->set_position(centre);
        prize->add_child(burst, 1);
      }
      prize->set_name(kPrizeName);
      prize->set_scale(kPrizeScale * g->scale);
    }
    g->play_sound(kAwardSound);
  }
  // This part runs even when no prize was shown, because of_do_spin has disabled the buttons in
  // either case.
  PUI::of_set_buttons_enabled(this);
  of_refresh_button();
  report(action_dialog_exit, false);
}

void VRK_DialogTiger::of_play_par() {
  plat::ParticleSystem* burst = plat::ParticleSystem::create(kBurst);
  if (!burst) return;
  burst->set_position(g->visible_size.width / 2, g->visible_size.height / 2);
  burst->set_scale(g->scale);
  add_child(burst, 11);
}

// The listener hears of the exit before the dialog closes. No prize needs settling here, as it was
// saved when its spin began.
void VRK_DialogTiger::on_exit(plat::Ref*) {
  report(action_dialog_exit, false);
  VRK_of_close_dialog();
  play_click();
}
