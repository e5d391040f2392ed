/*
 * Tests the coin, lives and discount shops and the buy-booster dialog, from the press of a button
 * to the coins, lives or boosters in the save file. A shop purchase goes out as a Java request,
 * its answer lands in g->magic->buy_state, and the open shop notices it by polling, then plays its
 * sound and updates its buttons. The host store's answer is chosen before the press. Each test
 * opens its dialog through a helper that keeps it in shop_, so it can still be read once closed.
 * Boosters are paid for with coins and need no store.
 */
#include <gtest/gtest.h>

#include "../dialog_fixture.h"
#include "dialogs/VRK_DialogAskGoon.h"
#include "dialogs/VRK_DialogShop.h"
#include "plat/audio.h"
#include "plat/sprite.h"

namespace {

enum class Shop { Coin, Lives, Discount };

const char* shop_name(Shop s) { return s == Shop::Coin ? "coin" : s == Shop::Lives ? "lives" : "discount"; }

class Shops : public DialogFixture {
 protected:
  // Lets go of the dialog before the base fixture takes down what it lives in.
  void TearDown() override {
    shop_.reset();
    DialogFixture::TearDown();
  }

  // Opens a shop on the recording layer and plays its layout to the end.
  VRK_DialogStore* open_shop(Shop kind, bool listening = true) {
    // Stays null for a kind that none of the lines below handles, so a new Shop value needs its
    // own line here.
    VRK_DialogStore* d = nullptr;
    if (kind == Shop::Coin) d = open<VRK_DialogBuyCoin1>(999, listening);
    if (kind == Shop::Lives) d = open<VRK_VRK_DialogBuyLife>(999, listening);
    if (kind == Shop::Discount) d = open<VRK_DialogDiscount>(999, listening);
    // Held by reference so that d stays valid after the shop closes; many tests ask d->closed() at
    // the end.
    shop_ = d;
    harness.step_frames(40);
    // Taken last, so that sounds() leaves out whatever was played up to this point.
    sounds_before_ = plat::Audio::instance().log().size();
    return d;
  }

  VRK_DialogBuyMagic* open_buy_magic(const std::string& name, bool listening = true) {
    // The dialog learns which booster to sell from this global, not from an argument, so it must
    // be set before opening.
    g->magic_to_buy = name;
    VRK_DialogBuyMagic* d = open<VRK_DialogBuyMagic>(999, listening);
    shop_ = d;
    harness.step_frames(40);
    sounds_before_ = plat::Audio::instance().log().size();
    return d;
  }

  // Sound effects played since the dialog opened, in order.
  std::vector<std::string> sounds() const {
    // The log covers the whole run and holds music entries too; only effects from index
    // sounds_before_ on are returned.
    std::vector<std::string> paths;
    const auto& log = plat::Audio::instance().log();
    for (std::size_t k = sounds_before_; k < log.size(); ++k) {
      if (log[k].op == plat::AudioOp::PlayEffect) paths.push_back(log[k].path);
    }
    return paths;
  }

  // Store requests sent so far, by product id.
  static std::vector<std::string> requests() {
    std::vector<std::string> ids;
    // The registry also records calls that found no Java method. Those are skipped, so an
    // uninstalled helper gives an empty list.
    for (const auto& c : plat::jni::Registry::instance().calls("of_money_buy1")) {
      if (c.found) ids.push_back(c.args.at(0));
    }
    return ids;
  }

  // Null both when no node has that name and when the node is not a button.
  plat::Button* button(const std::string& name) const {
    plat::Node* node = shop_->find_by_name(name);
    return node ? node->as<plat::Button>() : nullptr;
  }
  // Whether each "button_buy_price" i is enabled (the discount shop shows one of them only), then whether
  // "button_close" takes input.
  std::vector<bool> buttons_usable(int buy_buttons) const {
    // The result has buy_buttons + 1 entries with the close button last: a coin shop waiting for
    // its answer gives six false and one true.
    std::vector<bool> usable;
    for (int i = 0; i < buy_buttons; ++i) {
      plat::Button* b = button("button_buy_price" + std::to_string(i));
      // A missing button counts as unusable instead of crashing the test.
      usable.push_back(b && b->enabled());
    }
    usable.push_back(plat::accepts_input(button("button_close")));
    return usable;
  }

  void tap_named(const std::string& name) {
    plat::Node* node = shop_->find_by_name(name);
    // A fatal gtest failure leaves this helper only, so the calling test goes on after it.
    ASSERT_NE(node, nullptr) << name;
    tap_on(node);
  }

  // The shops opened over `d`: true for the discount shop, false for the coin shop. Each is d's child at z 9
  // with d as parent and no listener.
  static std::vector<bool> shops_over(VRK_DialogPub* d) {
    // The result lists shops in child order, so {false} means exactly one shop was opened and an
    // empty list means none.
    std::vector<bool> shops;
    for (plat::Node* child : d->children()) {
      auto* shop = child->as<VRK_DialogStore>();
      if (!shop) continue;
      EXPECT_EQ(shop->local_z(), kShopOverDialogZ);
      EXPECT_EQ(shop->parent, d);
      EXPECT_EQ(shop->listener, nullptr);
      // Any store that is not the discount shop gives false, the lives shop included.
      shops.push_back(shop->as<VRK_DialogDiscount>() != nullptr);
    }
    return shops;
  }

  // The dialog under test. button() and tap_named() search below it, so it has to be set before
  // they are used.
  plat::RefPtr<VRK_DialogPub> shop_;
  // Length of the audio log once the dialog had come in.
  std::size_t sounds_before_ = 0;
};

// ---- Which product each button asks for ----

struct ProductCase {
  Shop shop;
  int button;
  const char* product;
};

class ShopProducts : public Shops, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ShopProducts, ButtonRequestsItsProduct) {
  // A silent store leaves the purchase waiting, so the state checked at the end is the one the
  // request itself set.
  host_java::set_store_answer(host_java::StoreAnswer::Silent);
  open_shop(GetParam().shop);
  const std::string name = "button_buy_price" + std::to_string(GetParam().button);
  if (GetParam().shop == Shop::Discount) {
    // Only the offer's own button shows; every one of them asks for the offer.
    ASSERT_NE(button(name), nullptr);
    // Five of the six buttons are hidden and a tap could not reach them, so the click is sent to
    // the button itself.
    button(name)->click();
  } else {
    tap_named(name);
  }
  // Comparing the whole list also shows that one press sends one request.
  EXPECT_EQ(requests(), std::vector<std::string>{GetParam().product});
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_waiting);
}

// With nothing bought before, the discount shop offers its first pack, so its six buttons share
// one product id.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ShopProducts,
    ::testing::Values(ProductCase{Shop::Coin, 0, "coin100_300"}, ProductCase{Shop::Coin, 1, "coin220_500"},
                      ProductCase{Shop::Coin, 2, "coin500_900"}, ProductCase{Shop::Coin, 3, "coin1000_1500"},
                      ProductCase{Shop::Coin, 4, "coin2000_2500"}, ProductCase{Shop::Coin, 5, "coin3000_2900"},
                      ProductCase{Shop::Lives, 0, "com.marlowin.zorbelle.lives10"},
                      ProductCase{Shop::Lives, 1, "com.marlowin.zorbelle.lives25"},
                      ProductCase{Shop::Lives, 2, "com.marlowin.zorbelle.lives60"},
                      ProductCase{Shop::Lives, 3, "com.marlowin.zorbelle.lives100"},
                      ProductCase{Shop::Discount, 0, "com.marlowin.zorbelle.coin110"},
                      ProductCase{Shop::Discount, 1, "com.marlowin.zorbelle.coin110"},
                      ProductCase{Shop::Discount, 2, "com.marlowin.zorbelle.coin110"},
                      ProductCase{Shop::Discount, 3, "com.marlowin.zorbelle.coin110"},
                      ProductCase{Shop::Discount, 4, "com.marlowin.zorbelle.coin110"},
                      ProductCase{Shop::Discount, 5, "com.marlowin.zorbelle.coin110"}),
    [](const auto& info) { return std::string(shop_name(info.param.shop)) + std::to_string(info.param.button); });

// The discount shop's pack by the purchases completed before, and the one offer it shows.
struct DiscountCase {
  std::vector<int> bought;  // product indices bought once
  std::int64_t offer;
};

class DiscountOffer : public Shops, public ::testing::WithParamInterface<DiscountCase> {};

TEST_P(DiscountOffer, OffersThePackAfterTheLastOneBoughtAndShowsOnlyIt) {
  // Marked before opening, because the shop chooses its offer then.
  for (int index : GetParam().bought) g->magic->products[static_cast<std::size_t>(index)].buyed = 1;
  host_java::set_store_answer(host_java::StoreAnswer::Silent);
  auto* d = static_cast<VRK_DialogDiscount*>(open_shop(Shop::Discount));
  EXPECT_EQ(d->offer_index, GetParam().offer);
  std::vector<bool> offers;
  for (int k = 0; k < 6; ++k) offers.push_back(shown(d, "node_discount" + std::to_string(k)));
  std::vector<bool> expected(6, false);
  // Offers are products 10 to 15 and their nodes are numbered 0 to 5, so offer 12 shows
  // "node_discount2" and "button_buy_price2".
  expected[static_cast<std::size_t>(GetParam().offer - 10)] = true;
  EXPECT_EQ(offers, expected);
  EXPECT_TRUE(plat::accepts_input(button("button_buy_price" + std::to_string(GetParam().offer - 10))));
  tap_named("button_buy_price" + std::to_string(GetParam().offer - 10));
  EXPECT_EQ(requests(), std::vector<std::string>{g->magic->products[static_cast<std::size_t>(GetParam().offer)].id});
}

// Product 0 moves the offer on as well, to 11. With 2 and 14 bought the later one decides and
// gives 15, and 15 stays 15 because no pack follows. Two rows give 15, so the index keeps the test
// names unique.
INSTANTIATE_TEST_SUITE_P(Purchases, DiscountOffer,
                         ::testing::Values(DiscountCase{{}, 10}, DiscountCase{{0}, 11}, DiscountCase{{11}, 12},
                                           DiscountCase{{2, 14}, 15}, DiscountCase{{15}, 15}),
                         [](const auto& info) { return "offer" + std::to_string(info.param.offer) + "_" + std::to_string(info.index); });

// ---- A purchase answered ----

struct AnswerCase {
  Shop shop;
  host_java::StoreAnswer answer;
};

class ShopAnswer : public Shops, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ShopAnswer, ButtonsComeBackAfterThePollWithTheAwardAndCoinsOnSuccess) {
  const bool done = GetParam().answer == host_java::StoreAnswer::Done;
  const bool coin = GetParam().shop == Shop::Coin;
  // The coin shop has six buy buttons, the lives shop four.
  const int buttons = coin ? 6 : 4;
  host_java::set_store_answer(GetParam().answer);
  // Known starting amounts, set in memory and not saved, so the file can show later whether a save
  // took place.
  g->magic->pub_money1 = 50;
  g->magic->pub_life = 1;
  VRK_DialogStore* d = open_shop(GetParam().shop);
  if (coin) {
    EXPECT_EQ(text_of(d, "label_coin"), "50");
    EXPECT_FALSE(shown(d, "button_add_coin"));
  }
  tap_named("button_buy_price1");
  // The host store answers during the tap, so the state is already final here, yet the buttons
  // stay off until the shop's next poll.
  EXPECT_EQ(g->magic->buy_state, done ? VRK_CandyMagic::buy_done : VRK_CandyMagic::buy_failed);
  std::vector<bool> pending(static_cast<std::size_t>(buttons), false);
  pending.push_back(true);
  EXPECT_EQ(buttons_usable(buttons), pending);
  // Five frames are just short of the 0.1 s poll; the sixth reaches it.
  harness.step_frames(5);
  EXPECT_EQ(buttons_usable(buttons), pending);
  harness.step_frames(1);  // the poll 0.1 s later
  EXPECT_EQ(buttons_usable(buttons), std::vector<bool>(static_cast<std::size_t>(buttons) + 1, true));
  std::vector<std::string> expected{kBuySound};
  // The award sound belongs to a completed purchase; a failed one leaves the buy sound alone.
  if (done) expected.push_back(kAwardSound);
  EXPECT_EQ(sounds(), expected);
  // Button 1 is product 1 in the coin shop and product 7 in the lives shop, whose products start
  // at 6, after the six coin packs.
  const BuyPoint& product = g->magic->products[coin ? 1 : 7];
  // Coins and lives are both checked in either shop, so an award paid into the wrong one would
  // show.
  EXPECT_EQ(g->magic->pub_money1, done ? 50 + product.coins : 50);
  EXPECT_EQ(g->magic->pub_life, done ? 1 + product.lives : 1);
  EXPECT_EQ(saved_economy().pub_money1, done ? g->magic->pub_money1 : 0);  // a failed purchase saves nothing
  if (coin) {
    EXPECT_EQ(text_of(d, "label_coin"), std::to_string(g->magic->pub_money1));
  }
  EXPECT_TRUE(layer_->reports.empty());
  EXPECT_FALSE(d->closed());  // coin and lives shops stay open
  // Were the poll still running, it would see the same answer again and could repeat the award
  // sound.
  harness.advance(2);
  EXPECT_EQ(sounds(), expected);  // the polling ended with the answer
}

INSTANTIATE_TEST_SUITE_P(Answers, ShopAnswer,
                         ::testing::Values(AnswerCase{Shop::Coin, host_java::StoreAnswer::Done},
                                           AnswerCase{Shop::Coin, host_java::StoreAnswer::Failed},
                                           AnswerCase{Shop::Lives, host_java::StoreAnswer::Done},
                                           AnswerCase{Shop::Lives, host_java::StoreAnswer::Failed}),
                         [](const auto& info) {
                           return std::string(shop_name(info.param.shop)) +
                                  (info.param.answer == host_java::StoreAnswer::Done ? "_done" : "_failed");
                         });

class ShopNeverAnswered : public Shops, public ::testing::WithParamInterface<Shop> {};

TEST_P(ShopNeverAnswered, CloseStaysUsableStopsThePollingAndALateAnswerIsStillGranted) {
  host_java::set_store_answer(host_java::StoreAnswer::Silent);
  g->magic->pub_money1 = 5;
  VRK_DialogStore* d = open_shop(GetParam());
  tap_named("button_buy_price0");
  // Five seconds without an answer must not give the buttons back: the purchase is still open, and
  // a second request could go out beside it.
  harness.advance(5);
  const int buttons = GetParam() == Shop::Lives ? 4 : 6;
  std::vector<bool> pending(static_cast<std::size_t>(buttons), false);
  pending.push_back(true);
  EXPECT_EQ(buttons_usable(buttons), pending);
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_waiting);
  tap_named("button_close");
  ASSERT_EQ(layer_->reports.size(), 1u);
  // The report list holds base pointers, so the shop is cast to make both pairs the same type.
  EXPECT_EQ(layer_->reports[0], std::make_pair(static_cast<VRK_DialogPub*>(d), action_shop_close));
  EXPECT_TRUE(d->closed());
  EXPECT_EQ(g->open_dialogs, 0);
  // Read from the request that was sent, so the same steps serve all three shops.
  const std::string product = requests().at(0);
  // Hands in the answer by the function that takes store results, after the shop has gone. The
  // grant therefore cannot rely on an open dialog.
  VantaPub_on_buy_result(product.c_str(), VRK_CandyMagic::buy_done);
  harness.advance(2);
  // No award sound follows, because the polling that would play it ended with the shop; the
  // purchase is granted silently.
  EXPECT_EQ(sounds(), (std::vector<std::string>{kBuySound, VRK_DialogPub::kClickSound}));
  EXPECT_EQ(layer_->reports.size(), 1u);
  const VRK_CandyMagic saved = saved_economy();
  for (const BuyPoint& p : g->magic->products) {
    if (p.id != product) continue;
    // The product is marked as bought once and its coins are in the save file, although no shop
    // was open to see the answer.
    EXPECT_EQ(p.buyed, 1);
    EXPECT_EQ(saved.pub_money1, 5 + p.coins);
  }
}

INSTANTIATE_TEST_SUITE_P(Shops, ShopNeverAnswered, ::testing::Values(Shop::Coin, Shop::Lives, Shop::Discount),
                         [](const auto& info) { return std::string(shop_name(info.param)); });

TEST_F(Shops, RefusedRequestLeavesTheButtonsAndPlaysNothing) {
  auto* d = static_cast<VRK_DialogBuyCoin1*>(open_shop(Shop::Coin));
  // Product numbers outside the list, above and below, are refused before the state leaves idle.
  d->on_buy(18);
  d->on_buy(-1);
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_idle);
  // From here the number is valid but the request has nowhere to go, which must be refused in the
  // same way.
  host_java::uninstall();  // no store to send to
  tap_named("button_buy_price2");
  EXPECT_TRUE(requests().empty());
  // Seven entries: six buy buttons and the close button. Had the shop switched them off for a
  // request that never left, no answer would come to switch them on again.
  EXPECT_EQ(buttons_usable(6), std::vector<bool>(7, true));
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Shops, DiscountShopPlaysTheBuySoundEvenWhenTheRequestIsRefused) {
  // The discount shop plays its sound before it knows whether the request went out, unlike the
  // coin shop in the test above.
  host_java::uninstall();
  open_shop(Shop::Discount);
  tap_named("button_buy_price0");
  EXPECT_EQ(buttons_usable(6), std::vector<bool>(7, true));
  EXPECT_EQ(sounds(), std::vector<std::string>{kBuySound});
  // A refused request must not start the closing that follows an answer one second later, so two
  // seconds bring no report.
  harness.advance(2);
  EXPECT_TRUE(layer_->reports.empty());
}

struct DiscountAnswerCase {
  host_java::StoreAnswer answer;
  bool done;
};

class DiscountAnswer : public Shops, public ::testing::WithParamInterface<DiscountAnswerCase> {};

TEST_P(DiscountAnswer, AnswerClosesTheShopASecondLaterAndADoneOneEndsTheDiscount) {
  // Puts a discount in force; the next line makes sure of it, because the test is about ending it.
  g->magic->of_cal_other_second(false, true, false);
  ASSERT_TRUE(g->magic->is_discount_enabled());
  host_java::set_store_answer(GetParam().answer);
  VRK_DialogStore* d = open_shop(Shop::Discount);
  tap_named("button_buy_price0");
  harness.step_frames(6);  // the poll sees the answer
  std::vector<std::string> expected{kBuySound};
  // The discount shop marks success with the coin sound, where the coin and lives shops use the
  // award sound.
  if (GetParam().done) expected.push_back(kCoinSound);
  EXPECT_EQ(sounds(), expected);
  EXPECT_EQ(g->magic->is_discount_enabled(), !GetParam().done);
  // The buy buttons stay off after the answer, failed or not, because this shop is about to close;
  // the close button still works in the meantime.
  EXPECT_EQ(buttons_usable(6), (std::vector<bool>{false, false, false, false, false, false, true}));
  // The second is counted from the poll that saw the answer: 59 frames leave the shop open and the
  // 60th closes it.
  harness.step_frames(59);
  EXPECT_FALSE(d->closed());
  harness.step_frames(1);
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0], std::make_pair(static_cast<VRK_DialogPub*>(d), action_shop_close));
  EXPECT_TRUE(d->closed());
  EXPECT_EQ(g->open_dialogs, 0);
  // The automatic closing sounds like a press of the close button and sends the same report.
  expected.push_back(VRK_DialogPub::kClickSound);
  EXPECT_EQ(sounds(), expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, DiscountAnswer,
                         ::testing::Values(DiscountAnswerCase{host_java::StoreAnswer::Done, true},
                                           DiscountAnswerCase{host_java::StoreAnswer::Failed, false}),
                         [](const auto& info) { return info.param.done ? "done" : "failed"; });

// ---- Close ----

struct CloseCase {
  const char* name;
  Shop shop;
  bool listening;
  bool listener_closes;
};

class ShopClose : public Shops, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ShopClose, ReportsTwoWithItselfClosesAndCountsOnce) {
  // Whether the listener closes the shop or leaves it, the end must be the same. If it does close
  // it, the shop's own closing comes on top and must not count down again.
  layer_->close_reporters = GetParam().listener_closes;
  VRK_DialogStore* d = open_shop(GetParam().shop, GetParam().listening);
  ASSERT_EQ(g->open_dialogs, 1);
  tap_named("button_close");
  if (GetParam().listening) {
    ASSERT_EQ(layer_->reports.size(), 1u);
    EXPECT_EQ(layer_->reports[0], std::make_pair(static_cast<VRK_DialogPub*>(d), action_shop_close));
  } else {
    EXPECT_TRUE(layer_->reports.empty());
  }
  EXPECT_TRUE(d->closed());
  // Asked through the node type because the dialog's field `parent` hides the method.
  EXPECT_EQ(static_cast<plat::Node*>(d)->parent(), nullptr);
  EXPECT_EQ(g->open_dialogs, 0);
  EXPECT_EQ(sounds(), std::vector<std::string>{VRK_DialogPub::kClickSound});
  // A second close on a shop already closed must change nothing: no new report and no further
  // count.
  d->on_close(nullptr);
  EXPECT_EQ(layer_->reports.size(), GetParam().listening ? 1u : 0u);
  EXPECT_EQ(g->open_dialogs, 0);
}

// The rows combine a listener that closes, one that leaves the shop alone, and none at all.
INSTANTIATE_TEST_SUITE_P(Listeners, ShopClose,
                         ::testing::Values(CloseCase{"coin_listener_closes", Shop::Coin, true, true},
                                           CloseCase{"coin_listener_leaves", Shop::Coin, true, false},
                                           CloseCase{"coin_alone", Shop::Coin, false, false},
                                           CloseCase{"lives_listener_closes", Shop::Lives, true, true},
                                           CloseCase{"discount_listener_closes", Shop::Discount, true, true},
                                           CloseCase{"discount_alone", Shop::Discount, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A shop over a continue offer ----

TEST_F(Shops, CoinShopOverAnOfferTakesTheTapsBuysAndClosesAloneLeavingTheOffer) {
  host_java::set_store_answer(host_java::StoreAnswer::Done);
  // Too little for the continue, so pressing it has to lead to the shop.
  g->magic->pub_money1 = 10;
  auto* offer = open<VRK_DialogAskGoonMove>();
  plat::RefPtr<VRK_DialogPub> keep_offer(offer);
  harness.step_frames(40);
  offer->on_goon(nullptr);  // short of coins
  ASSERT_EQ(shops_over(offer), std::vector<bool>{false});
  // The shop is the child added last. Making it shop_ points tap_named() and button() at the shop
  // instead of the offer.
  shop_ = offer->children().back()->as<VRK_DialogStore>();
  ASSERT_NE(shop_.get(), nullptr);
  // The new shop's layout has to come in before its buttons are tapped.
  harness.step_frames(40);
  tap_named("button_buy_price2");
  // Six frames reach the poll, which brings the shop's own label up to date.
  harness.step_frames(6);
  const std::int64_t coins = 10 + g->magic->products[2].coins;
  EXPECT_EQ(g->magic->pub_money1, coins);
  EXPECT_EQ(text_of(shop_.get(), "label_coin"), std::to_string(coins));
  // The offer refreshes its label on its own, so it is given a little more time than the shop.
  harness.advance(0.3);
  EXPECT_EQ(text_of(offer, "label_coin"), std::to_string(coins));  // the offer's own label follows
  tap_named("button_close");
  EXPECT_TRUE(shop_->closed());
  EXPECT_TRUE(layer_->reports.empty());  // the shop has no listener; the offer heard nothing
  EXPECT_FALSE(offer->closed());
  // Two dialogs were open; closing the shop takes away one and leaves the offer counted.
  EXPECT_EQ(g->open_dialogs, 1);
  EXPECT_TRUE(shops_over(offer).empty());
  offer->on_goon(nullptr);  // now the continue is paid with coins
  // The first report of the whole test: neither the shopping nor the closing of the shop reached
  // the layer.
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, action_goon_move);
}

// ---- The buy-booster dialog ----

// The economy file's booster and coins.
std::pair<std::int64_t, std::int64_t> saved_booster(const std::string& name) {
  // Loads a fresh copy from the file, so the result shows what was saved and not what is in
  // memory. An unknown booster gives -1, which no real count would match.
  VRK_CandyMagic saved = saved_economy();
  const VRK_VRK_CandyMagicOne* b = saved.of_get_magic(name);
  return {b ? b->count : -1, saved.pub_money1};
}

struct BoosterCase {
  const char* name;
  std::int64_t price;
};

class BuyBooster : public Shops, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BuyBooster, ExactlyThePriceBuysThreeAndLeavesNothing) {
  const std::string name = GetParam().name;
  g->magic->pub_money1 = GetParam().price;
  // Noted before the purchase, since the test does not assume that the player starts with none.
  const std::int64_t owned = g->magic->of_get_magic(name)->count;
  VRK_DialogBuyMagic* d = open_buy_magic(name);
  EXPECT_EQ(d->unit_price, GetParam().price);
  // The price is for the pack of three and is not multiplied by buy_count: three hammers cost 50
  // together.
  EXPECT_EQ(d->total_price, GetParam().price);
  EXPECT_EQ(d->buy_count, 3);
  EXPECT_EQ(text_of(d, "label_coins"), std::to_string(GetParam().price));
  auto* sprite = d->find_by_name("sprite_magic")->as<plat::Sprite>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->describe(), "file=csb_ui1/pic/buytool_" + name + ".png");
  tap_named("button_buy");
  EXPECT_EQ(g->magic->of_get_magic(name)->count, owned + 3);
  // Coins equal to the price are enough, and nothing may be left over.
  EXPECT_EQ(g->magic->pub_money1, 0);
  EXPECT_EQ(saved_booster(name), std::make_pair(owned + 3, std::int64_t{0}));
  // The award comes first and the click second, as the dialog reports its closing after the
  // purchase is done.
  EXPECT_EQ(sounds(), (std::vector<std::string>{kAwardSound, VRK_DialogPub::kClickSound}));
  const auto buys = plat::jni::Registry::instance().calls("of_umeng_buy");
  ASSERT_EQ(buys.size(), 1u);
  // The statistics call gets its numbers as text: the name, the count of three and the pack's
  // price.
  EXPECT_EQ(buys[0].args, (std::vector<std::string>{name, "3", std::to_string(GetParam().price)}));
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0], std::make_pair(static_cast<VRK_DialogPub*>(d), action_buy_magic_close));
  EXPECT_TRUE(d->closed());
  EXPECT_EQ(g->open_dialogs, 0);
}

TEST_P(BuyBooster, OneCoinLessToastsAndOpensTheCoinShopOverTheDialog) {
  const std::string name = GetParam().name;
  // One below the price is the highest amount that must still be refused.
  g->magic->pub_money1 = GetParam().price - 1;
  const std::int64_t owned = g->magic->of_get_magic(name)->count;
  VRK_DialogBuyMagic* d = open_buy_magic(name);
  tap_named("button_buy");
  const auto toasts = plat::jni::Registry::instance().calls("of_toast");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].args, std::vector<std::string>{kNotEnoughCoins});
  EXPECT_EQ(shops_over(d), std::vector<bool>{false});
  // The booster dialog stays open under the shop, so both are counted.
  EXPECT_EQ(g->open_dialogs, 2);
  EXPECT_EQ(g->magic->pub_money1, GetParam().price - 1);
  EXPECT_EQ(g->magic->of_get_magic(name)->count, owned);
  EXPECT_TRUE(layer_->reports.empty());
  // A refused purchase is silent; the toast is the only notice.
  EXPECT_TRUE(sounds().empty());
  EXPECT_FALSE(d->closed());
}

INSTANTIATE_TEST_SUITE_P(Boosters, BuyBooster,
                         ::testing::Values(BoosterCase{"hammer", 50}, BoosterCase{"exchange", 65},
                                           BoosterCase{"reset", 80}, BoosterCase{"cross", 100},
                                           BoosterCase{"same", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which shop opens short of coins by the visible size: the discount shop only in the development window.
struct WindowCase {
  float width, height;
  bool discount;
};

class BuyBoosterWindow : public Shops, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(BuyBoosterWindow, ShortOfCoinsOpensTheDiscountShopOnlyInTheDevelopmentWindow) {
  plat::Director::instance().set_visible_size({GetParam().width, GetParam().height});
  // No coins, so each size takes the path that opens a shop.
  g->magic->pub_money1 = 0;
  VRK_DialogBuyMagic* d = open_buy_magic("hammer");
  // Calling the handler directly means the button's place on a small screen does not matter.
  d->on_buy_magic(nullptr);
  EXPECT_EQ(shops_over(d), std::vector<bool>{GetParam().discount});
}

// 240 by 320 still counts as the development window; one unit more on either side brings the coin
// shop.
INSTANTIATE_TEST_SUITE_P(Sizes, BuyBoosterWindow,
                         ::testing::Values(WindowCase{240, 320, true}, WindowCase{240, 321, false},
                                           WindowCase{241, 320, false}, WindowCase{720, 1280, false}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

class BuyUnknownBooster : public Shops, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuyUnknownBooster, SellsNothingAndChargesNothing) {
  // The price of an unknown booster is 0 as well, so a comparison of coins alone would let the
  // purchase through. The refusal has to come from the name.
  g->magic->pub_money1 = 0;
  // The size is compared later, so that looking up or buying an unknown name cannot quietly add an
  // entry.
  const auto boosters_before = g->magic->boosters.size();
  VRK_DialogBuyMagic* d = open_buy_magic(GetParam());
  EXPECT_EQ(d->unit_price, 0);
  EXPECT_EQ(d->total_price, 0);
  EXPECT_EQ(text_of(d, "label_coins"), "0");
  EXPECT_FALSE(plat::accepts_input(d->find_by_name("button_buy")));
  // The button takes no input, so the handler is called directly to show that it refuses by itself
  // too.
  d->on_buy_magic(nullptr);
  EXPECT_EQ(g->magic->boosters.size(), boosters_before);
  EXPECT_EQ(g->magic->of_get_magic(GetParam()), nullptr);
  EXPECT_EQ(g->magic->pub_money1, 0);
  EXPECT_TRUE(shops_over(d).empty());
  EXPECT_TRUE(layer_->reports.empty());
  EXPECT_TRUE(plat::jni::Registry::instance().calls("of_umeng_buy").empty());
  // A dialog with nothing to sell must still be possible to leave, with the usual report.
  tap_named("button_close");
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, action_buy_magic_close);
}

// "Hammer" differs from a booster that is sold by its capital letter alone, so names are matched
// by case. Tests are named by index because an empty name would not tell them apart.
INSTANTIATE_TEST_SUITE_P(Names, BuyUnknownBooster, ::testing::Values("", "5move", "Hammer"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Shops, BuyBoosterCloseClicksAndReportsElevenWithItself) {
  // Unlike the shops, this dialog reports and then leaves the closing to its listener, so the
  // layer must not close it here.
  layer_->close_reporters = false;
  VRK_DialogBuyMagic* d = open_buy_magic("cross");
  tap_named("button_close");
  EXPECT_EQ(sounds(), std::vector<std::string>{VRK_DialogPub::kClickSound});
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0], std::make_pair(static_cast<VRK_DialogPub*>(d), action_buy_magic_close));
  EXPECT_FALSE(d->closed());  // the listener closes it
}

TEST_F(Shops, BuyBoosterWithoutAListenerClosesItself) {
  // With nobody to hear the report, the dialog has to close itself or it would stay on screen.
  VRK_DialogBuyMagic* d = open_buy_magic("cross", false);
  tap_named("button_close");
  EXPECT_TRUE(d->closed());
  EXPECT_EQ(g->open_dialogs, 0);
  // Exactly the price of "cross", so that buying, the second way out of the dialog, can be tried
  // without a listener too.
  g->magic->pub_money1 = 100;
  // shop_ moves to the new dialog and drops its hold on the first, so d must not be used after
  // this.
  VRK_DialogBuyMagic* bought = open_buy_magic("cross", false);
  tap_named("button_buy");
  EXPECT_TRUE(bought->closed());
  EXPECT_EQ(g->magic->pub_money1, 0);
  EXPECT_EQ(g->open_dialogs, 0);
  EXPECT_TRUE(layer_->reports.empty());
}

}  // namespace
