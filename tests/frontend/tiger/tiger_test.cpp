/*
 * Spins the prize wheel dialog through its button handlers and steps frames by hand, checking
 * price, coins, saved economy, wheel angle and exit reports. A spin settles everything at its
 * start: the coins are taken, the prize is granted and saved, and the wheel then only turns to the
 * slot already chosen. The price of a paid spin comes from a counter kept in a file, which tests
 * write before opening the dialog and read back after a spin. The coins and the free spin's state
 * live in the shared g->magic, so they are set before the dialog opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/VRK_DialogShop.h"
#include "dialogs/dialog_fixture.h"
#include "frontend/VRK_DialogTiger.h"
#include "toolkit/PF.h"

namespace {

constexpr int kSpinFrames = 600;  // 10 s of 1/60 s frames

class Tiger : public DialogFixture {
 protected:
  // A dialog with the free spin already used, so every spin is paid.
  VRK_DialogTiger* open_paid(std::int64_t coins) {
    // Both settings come before open, because tests read the price straight after it without a
    // refresh.
    g->magic->of_cal_other_second(true, false, false);
    g->magic->pub_money1 = coins;
    return open<VRK_DialogTiger>();
  }
  static std::string times() { return PF::read_string(VRK_DialogTiger::kBuyTimesFile); }
  // The slot the wheel stops on. at() throws if target lies outside the slots, and the reference
  // points into the dialog, so it must not outlive it.
  static const VRK_DialogTiger::TigerOne& prize(const VRK_DialogTiger* d) {
    return d->slots.at(static_cast<std::size_t>(d->target));
  }
  // Counts only exit reports that carry a null dialog. One arrives when the wheel stops and one
  // when the player closes, so tests also look at closed() to tell them apart.
  int exits() const {
    int n = 0;
    for (const auto& [dialog, code] : layer_->reports) n += dialog == nullptr && code == action_dialog_exit ? 1 : 0;
    return n;
  }
};

// The price is 10 x (counter + 1), so counters 0, 1 and 2 cost 10, 20 and 30, and the third paid
// spin leaves 40 on the label.
TEST_F(Tiger, PaidSpinsCostTenMoreEachAndTheFreeSpinResetsTheLadder) {
  VRK_DialogTiger* d = open_paid(1000);
  std::vector<std::int64_t> prices;
  std::vector<std::string> counters;
  for (int spin = 0; spin < 3; ++spin) {
    prices.push_back(d->price);
    d->on_spin_buy(nullptr);
    counters.push_back(times());
    // One frame more than the turn lasts, so the wheel has stopped before the next spin is asked
    // for.
    harness.step_frames(kSpinFrames + 1);
  }
  EXPECT_EQ(prices, (std::vector<std::int64_t>{10, 20, 30}));
  EXPECT_EQ(counters, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(d->price, 40);
  EXPECT_EQ(text_of(d, "lable_price_tiger"), "40");

  g->magic->last_tiger_second = 0;  // two hours have passed
  d->of_refresh_button();
  EXPECT_EQ(d->price, 0);
  EXPECT_TRUE(shown(d, "button_spin"));
  EXPECT_FALSE(shown(d, "button_spin_buy"));
  d->on_spin(nullptr);
  EXPECT_EQ(times(), "0");
  EXPECT_FALSE(g->magic->is_tiger_enabeld());
  EXPECT_EQ(d->price, 10);
  EXPECT_FALSE(shown(d, "button_spin"));
}

// The counter file's text before opening, the price asked for it, and the file's text after one
// paid spin.
struct CounterCase {
  const char* text;
  std::int64_t price;
  const char* after_spin;
};

// Tiger already brings the gtest fixture base, so only the parameter interface is added here.
class TigerCounter : public Tiger, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(TigerCounter, ReadsTheCounterWithinItsRange) {
  PF::save_string(VRK_DialogTiger::kBuyTimesFile, GetParam().text);
  VRK_DialogTiger* d = open_paid(1000000);
  EXPECT_EQ(d->price, GetParam().price);
  d->on_spin_buy(nullptr);
  // The prize is granted at once and may contain coins, so it has to be added back. For text 2 the
  // balance is 1000000 - 30 plus the prize.
  EXPECT_EQ(g->magic->pub_money1, 1000000 - GetParam().price + prize(d).coins);
  EXPECT_EQ(times(), GetParam().after_spin);
}

// A leading number is used and held between 0 and 9999: "4 coins" counts as 4 and costs 50, while
// "abc" and negative numbers count as 0. At the top the price is 10 x 10000 = 100000 and the
// counter stays at 9999.
INSTANTIATE_TEST_SUITE_P(
    Texts, TigerCounter,
    ::testing::Values(CounterCase{"", 10, "1"}, CounterCase{"2", 30, "3"}, CounterCase{"-5", 10, "1"},
                      CounterCase{"-99999999999999999999999", 10, "1"}, CounterCase{"abc", 10, "1"},
                      CounterCase{"4 coins", 50, "5"}, CounterCase{"99999999999999999999999", 100000, "9999"}));

TEST_F(Tiger, ShortOfCoinsOpensTheCoinShopAndTakesNothing) {
  PF::save_string(VRK_DialogTiger::kBuyTimesFile, "0");
  VRK_DialogTiger* d = open_paid(9);
  ASSERT_EQ(d->price, 10);
  const std::int64_t target = d->target;
  d->on_spin_buy(nullptr);
  EXPECT_EQ(g->magic->pub_money1, 9);
  EXPECT_EQ(saved_economy().pub_money1, 0);  // nothing was saved
  EXPECT_EQ(times(), "0");
  EXPECT_EQ(d->target, target);
  int shops = 0;
  for (plat::Node* child : layer_->children())
    if (dynamic_cast<VRK_DialogBuyCoin1*>(child)) ++shops;
  EXPECT_EQ(shops, 1);
  // Waiting out a whole turn shows that no spin was started behind the shop.
  harness.step_frames(kSpinFrames + 1);
  EXPECT_FLOAT_EQ(d->panel_pie->rotation(), 0);
  EXPECT_EQ(exits(), 0);
}

TEST_F(Tiger, TheWheelTurnsForTenSecondsToItsSlotThenReports) {
  VRK_DialogTiger* d = open_paid(100);
  // A spin first brings the angle back within one turn and to whole degrees, so 370.5 becomes 10.
  d->panel_pie->set_rotation(370.5f);
  d->on_spin_buy(nullptr);
  EXPECT_FLOAT_EQ(d->panel_pie->rotation(), 10);
  // Thirteen full turns make 4680 degrees, and each slot lies 45 degrees further back. Target 3
  // ends at 4545, which is twelve turns and 225 degrees.
  const float end = 4680.f - 45.f * static_cast<float>(d->target);
  plat::Node* close_node = PUI::VRK_of_find_by_name(d, "button_close");
  plat::Button* close = close_node ? close_node->as<plat::Button>() : nullptr;
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->enabled());
  harness.step_frames(kSpinFrames - 2);
  EXPECT_LT(d->panel_pie->rotation(), end);
  EXPECT_EQ(exits(), 0);
  EXPECT_EQ(d->child_by_name(VRK_DialogTiger::kPrizeName), nullptr);
  harness.step_frames(3);
  EXPECT_FLOAT_EQ(d->panel_pie->rotation(), end);
  EXPECT_EQ(exits(), 1);
  EXPECT_TRUE(close->enabled());
  EXPECT_FALSE(d->closed());
  EXPECT_NE(d->child_by_name(VRK_DialogTiger::kPrizeName), nullptr);
}

TEST_F(Tiger, SlotsAndResultFollowTheSeededDraws) {
  for (unsigned seed : {1u, 7u, 2024u}) {
    std::srand(seed);
    VRK_DialogTiger* d = open_paid(100);
    // The replay: the pool, one draw per slot, then one ticket draw; a paid spin draws one more ticket.
    std::srand(seed);
    std::vector<std::string> pool;
    // An image enters the pool once per unit of wheel_weight and each draw removes one entry, so
    // an image can fill several slots.
    for (const auto& one : VRK_DialogTiger::of_symbol_table())
      for (std::int64_t k = 0; k < one.wheel_weight; ++k) pool.push_back(one.image);
    ASSERT_EQ(pool.size(), 121u);
    std::vector<std::string> slots;
    std::vector<std::int64_t> weights;
    for (int k = 0; k < 8; ++k) {
      const std::size_t i = static_cast<std::size_t>(std::rand()) % pool.size();
      slots.push_back(pool[i]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::vector<std::int64_t> tickets;
    // Each slot adds its own tickets, so an image that fills two slots has twice the chance.
    for (std::size_t k = 0; k < 8; ++k)
      for (const auto& one : VRK_DialogTiger::of_symbol_table())
        if (one.image == slots[k])
          for (std::int64_t t = 0; t < one.result_weight; ++t) tickets.push_back(static_cast<std::int64_t>(k));
    const std::int64_t first = tickets[static_cast<std::size_t>(std::rand()) % tickets.size()];
    const std::int64_t second = tickets[static_cast<std::size_t>(std::rand()) % tickets.size()];

    std::vector<std::string> drawn;
    for (const auto& one : d->slots) drawn.push_back(one.image);
    EXPECT_EQ(drawn, slots) << seed;
    EXPECT_EQ(d->target, first) << seed;
    std::srand(seed);
    // Skips the eight slot draws and the opening ticket, so the paid spin gets the tenth value,
    // the one behind second.
    for (int k = 0; k < 9; ++k) std::rand();
    d->on_spin_buy(nullptr);
    EXPECT_EQ(d->target, second) << seed;
    d->VRK_of_close_dialog();
  }
}

TEST_F(Tiger, ThePrizeIsGrantedAndSavedWhenTheSpinStarts) {
  VRK_DialogTiger* d = open_paid(100);
  const std::int64_t lives = g->magic->pub_life;
  const VRK_CandyMagic before = *g->magic;
  d->on_spin_buy(nullptr);
  // Copied by value, because it is still needed after the dialog has been closed.
  const VRK_DialogTiger::TigerOne p = prize(d);
  const VRK_CandyMagic saved = saved_economy();
  EXPECT_EQ(saved.pub_money1, 100 - 10 + p.coins);
  EXPECT_EQ(saved.pub_life, lives + p.lives);
  const std::pair<const char*, std::int64_t> boosters[] = {
      {"hammer", p.hammer}, {"cross", p.cross}, {"exchange", p.exchange}, {"reset", p.reset}, {"same", p.same}};
  for (const auto& [name, count] : boosters) EXPECT_EQ(saved.of_get_magic(name)->count, before.of_get_magic(name)->count + count) << name;
  // Closing before the wheel stops keeps it and grants nothing more.
  d->VRK_of_close_dialog();
  harness.step_frames(kSpinFrames + 1);
  EXPECT_EQ(saved_economy().pub_money1, 100 - 10 + p.coins);
}

TEST_F(Tiger, TheFreeSpinStopsOnTheResultDrawnAtOpening) {
  g->magic->pub_money1 = 0;
  VRK_DialogTiger* d = open<VRK_DialogTiger>();
  ASSERT_EQ(d->price, 0);
  const std::int64_t target = d->target;
  d->on_spin(nullptr);
  EXPECT_EQ(d->target, target);
  // Price and starting balance are both 0, so the saved coins are the prize alone.
  EXPECT_EQ(saved_economy().pub_money1, prize(d).coins);
  harness.step_frames(kSpinFrames + 1);
  EXPECT_FLOAT_EQ(d->panel_pie->rotation(), 4680.f - 45.f * static_cast<float>(target));
}

TEST_F(Tiger, CloseReportsWithoutTheDialogAndCloses) {
  VRK_DialogTiger* d = open_paid(0);
  d->on_exit(nullptr);
  EXPECT_EQ(exits(), 1);
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(d->closed());
}

}  // namespace
