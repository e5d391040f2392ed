/*
 * Checks the dialogs that offer to continue a game: the video offer with its countdown and its
 * rate variant, and the two coin offers, for moves and for time. A test opens an offer through
 * DialogFixture, steps time, taps a button or calls its handler, and then reads the reports at
 * layer_, each a dialog with its action. The Java log, the saved economy and the coin count show
 * the side effects. The listener normally closes an offer that reports, so the fixtures hold a
 * reference to keep it readable afterwards.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/VRK_DialogAskGoon.h"
#include "dialogs/VRK_DialogAskGoonVedio.h"
#include "dialogs/VRK_DialogShop.h"
#include "plat/ui.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

// Analytics items sent so far, in order.
std::vector<std::string> analytics() {
  // Calls that found no Java method are left out, so only items that arrived count. Each item
  // becomes one text such as "vedio,1,100"; at() throws if a record has fewer than three
  // arguments.
  std::vector<std::string> items;
  for (const auto& c : plat::jni::Registry::instance().calls("of_umeng_use")) {
    if (c.found) items.push_back(c.args.at(0) + "," + c.args.at(1) + "," + c.args.at(2));
  }
  return items;
}

// ---- The video offer ----

class VideoOffer : public DialogFixture {
 protected:
  // offer_ keeps the dialog alive after it closes, so d stays valid until the next open_video or
  // the teardown. Opening another offer moves the reference to that one.
  VRK_DialogAskGoonVedio* open_video() {
    VRK_DialogAskGoonVedio* d = open<VRK_DialogAskGoonVedio>();
    offer_ = d;
    return d;
  }
  void TearDown() override {
    // The reference goes before the base tears down, so the dialog doesn't outlive the services
    // set up for it.
    offer_.reset();
    DialogFixture::TearDown();
  }
  plat::RefPtr<VRK_DialogAskGoonVedio> offer_;
};

// Percentages of the untouched countdown by frames since opening, and whether it has declined by then.
struct CountdownCase {
  int frames;
  float percent;
  bool declined;
};

class VideoCountdown : public VideoOffer, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(VideoCountdown, BarLosesOnePercentEveryTenthOfASecondAndRunsOutAtNinePointNine) {
  VRK_DialogAskGoonVedio* d = open_video();
  harness.step_frames(GetParam().frames);
  ASSERT_NE(d->countdown_bar, nullptr);
  EXPECT_FLOAT_EQ(d->countdown_bar->percent(), GetParam().percent);
  EXPECT_EQ(d->done, GetParam().declined);
  // Running out counts as one click although nobody tapped, and the report is the same action as
  // closing the offer.
  if (GetParam().declined) {
    ASSERT_EQ(layer_->reports.size(), 1u);
    EXPECT_EQ(layer_->reports[0].second, action_goon_exit);
    EXPECT_EQ(clicks(), 1);
  } else {
    EXPECT_TRUE(layer_->reports.empty());
  }
}

// The bar shows 99 minus one for every six full frames, at 60 frames a second. Frame 5 still gives
// 99 and frame 6 gives 98; frame 593 has 98 full steps and shows 1, and frame 594, at 9.9 seconds,
// reaches 0 and declines. Frame 900 checks that nothing more happens later.
INSTANTIATE_TEST_SUITE_P(Frames, VideoCountdown,
                         ::testing::Values(CountdownCase{0, 99, false}, CountdownCase{5, 99, false},
                                           CountdownCase{6, 98, false}, CountdownCase{60, 89, false},
                                           CountdownCase{593, 1, false}, CountdownCase{594, 0, true},
                                           CountdownCase{900, 0, true}),
                         [](const auto& info) { return "frame" + std::to_string(info.param.frames); });

TEST_F(VideoOffer, CountdownDeclinesOnceAndTheListenerClosesTheOffer) {
  open_video();
  // Twenty seconds would be enough for two countdowns, yet only one report may come.
  harness.advance(20);
  EXPECT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(g->open_dialogs, 0);
  EXPECT_TRUE(offer_->closed());
}

// Which variant opens by level and the rated marker.
struct VariantCase {
  std::int64_t level;
  const char* rated;  // "rate_5star" content, null for no file
  bool rate;
};

class VideoVariant : public VideoOffer, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VideoVariant, RateVariantOnEveryTenthLevelUntilRated) {
  g->level = GetParam().level;
  // Null skips the write, so these cases run with no marker file at all.
  if (GetParam().rated) PF::save_string(VRK_DialogAskGoonVedio::kRatedFile, GetParam().rated);
  VRK_DialogAskGoonVedio* d = open_video();
  const bool rate = GetParam().rate;
  EXPECT_EQ(shown(d, "node_ui_rate"), rate);
  EXPECT_EQ(shown(d, "node_ui_vedio"), !rate);
  EXPECT_EQ(shown(d, "button_rate"), rate);
  EXPECT_EQ(shown(d, "button_vedio"), !rate);
  EXPECT_EQ(shown(d, "sp_progress_frame"), !rate);
  // Longer than the 9.9 seconds of the countdown, so the video variant has declined by now.
  harness.advance(15);
  EXPECT_EQ(layer_->reports.size(), rate ? 0u : 1u);  // the rate variant waits for an answer
}

// The rate variant needs a level divisible by ten and a marker that isn't exactly "true". The text
// is compared as it stands: "false" and even "true" with a line break still count as not rated.
INSTANTIATE_TEST_SUITE_P(Levels, VideoVariant,
                         ::testing::Values(VariantCase{10, nullptr, true}, VariantCase{20, nullptr, true},
                                           VariantCase{20, "true", false}, VariantCase{20, "false", true},
                                           VariantCase{20, "true\n", true}, VariantCase{7, nullptr, false},
                                           VariantCase{21, nullptr, false}),
                         [](const auto& info) {
                           // Level 20 occurs four times and test names must be unique, so the
                           // index goes into the name.
                           return "case" + std::to_string(info.index) + "_level" + std::to_string(info.param.level);
                         });

TEST_F(VideoOffer, PictureShowsMovesOnAMoveLevelAndSecondsOnATimedOne) {
  // A moves_total above zero makes a move level, and zero makes a timed one. The sprites are
  // looked up inside node_ui_vedio, so the picture checked is the one of the video variant.
  for (std::int64_t moves : {20, 0}) {
    g->moves_total = moves;
    VRK_DialogAskGoonVedio* d = open_video();
    plat::Node* content = PUI::VRK_of_find_by_name(d, "node_ui_vedio");
    EXPECT_EQ(shown(content, "sprite_5moves"), moves > 0);
    EXPECT_EQ(shown(content, "sprite_20seconds"), moves == 0);
    // Closed by hand, as nothing was reported, so that the second pass doesn't open its offer over
    // the first.
    d->VRK_of_close_dialog();
  }
}

TEST_F(VideoOffer, VideoGrantsTheContinueHalfASecondLaterAndSavesIt) {
  VRK_DialogAskGoonVedio* d = open_video();
  harness.step_frames(40);
  tap_on(harness.find("button_vedio"));
  EXPECT_TRUE(d->done);
  EXPECT_EQ(java_calls("of_vedio_play"), 1);
  EXPECT_EQ(analytics(), std::vector<std::string>{"vedio,1,100"});
  EXPECT_EQ(clicks(), 1);
  // The tap credits one continue at once, and the report half a second later spends it. The credit
  // therefore survives if the offer closes in between.
  EXPECT_EQ(g->magic->pub_can_goon_times, 1);
  // Half a second is 30 frames: after 29 nothing may be reported, and the next one brings the
  // grant.
  harness.step_frames(29);
  EXPECT_TRUE(layer_->reports.empty());
  harness.step_frames(1);
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].first, d);
  EXPECT_EQ(layer_->reports[0].second, action_goon_video);
  EXPECT_EQ(g->magic->pub_can_goon_times, 0);
  // The spent credit must be saved too, or it would be there again after a restart.
  EXPECT_EQ(saved_economy().pub_can_goon_times, 0);
  EXPECT_EQ(g->open_dialogs, 0);
  // More than what was left of the countdown when the button was tapped, so a countdown still
  // running would add a decline.
  harness.advance(10);  // the countdown stopped with the answer
  EXPECT_EQ(layer_->reports.size(), 1u);
}

TEST_F(VideoOffer, RatingMarksTheGameRatedAndGrantsTheContinue) {
  g->level = 30;
  open_video();
  harness.step_frames(40);
  tap_on(harness.find("button_rate"));
  EXPECT_EQ(java_calls("of_rate"), 1);
  EXPECT_EQ(PF::read_string(VRK_DialogAskGoonVedio::kRatedFile), "true");
  EXPECT_EQ(analytics(), std::vector<std::string>{"vedio_rate,1,100"});
  harness.advance(0.5);
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, action_goon_video);
  // Level 30 opened the rate variant a moment ago; the marker written by the tap now rules it out.
  EXPECT_FALSE(VRK_DialogAskGoonVedio::is_rate_level(30));
}

TEST_F(VideoOffer, CloseWithinTheWaitDeclinesAndTheNextOfferGrantsAtOnce) {
  open_video();
  harness.step_frames(40);
  tap_on(harness.find("button_vedio"));
  // 20 of the 30 frames of the wait, so the grant is still pending when the offer is closed.
  harness.step_frames(20);
  tap_on(harness.find("button_close"));
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, action_goon_exit);
  harness.advance(2);
  EXPECT_EQ(layer_->reports.size(), 1u);  // the pending grant went with the offer
  // The credit from the tap stays although the offer was declined.
  EXPECT_EQ(g->magic->pub_can_goon_times, 1);
  VRK_DialogAskGoonVedio* next = open_video();
  harness.step_frames(40);
  tap_on(harness.find("button_vedio"));
  // No frame is stepped after this tap: a credit left over is spent at once instead of starting
  // the half-second wait. The count ends at 0, so the second tap added no credit of its own.
  ASSERT_EQ(layer_->reports.size(), 2u);
  EXPECT_EQ(layer_->reports[1].first, next);
  EXPECT_EQ(layer_->reports[1].second, action_goon_video);
  EXPECT_EQ(g->magic->pub_can_goon_times, 0);
}

TEST_F(VideoOffer, AnsweredOfferIgnoresItsOtherButtonsAndTheCountdown) {
  // The listener leaves the offer open here. Otherwise closing it would stop the later calls and
  // the countdown, and the test wouldn't show that the answered offer itself ignores them.
  layer_->close_reporters = false;
  VRK_DialogAskGoonVedio* d = open_video();
  harness.step_frames(40);
  // The handlers are called directly, so the result doesn't depend on whether the buttons still
  // take input. Only the first call may count.
  d->on_goon(nullptr);
  d->on_goon(nullptr);
  d->on_rate(nullptr);
  EXPECT_EQ(java_calls("of_vedio_play"), 1);
  EXPECT_EQ(java_calls("of_rate"), 0);
  harness.advance(12);
  ASSERT_EQ(layer_->reports.size(), 1u);  // the grant only; the countdown stopped at the answer
  EXPECT_EQ(layer_->reports[0].second, action_goon_video);
}

TEST_F(VideoOffer, WithoutTheJavaHelperTheContinueIsGrantedAllTheSame) {
  // With no method registered the video request reaches nothing. The grant hangs on the offer's
  // own timer, not on a reply from Java.
  host_java::uninstall();
  open_video();
  harness.step_frames(40);
  tap_on(harness.find("button_vedio"));
  harness.advance(0.5);
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, action_goon_video);
}

// ---- The coin offers ----

struct CoinKindCase {
  const char* name;
  bool moves;
  // paid is reported when coins buy the continue, bought when the store does.
  VRK_DialogAction paid, bought;
  const char* item;
  // Clicks expected from a tap on the close button, which differ between the two kinds.
  int close_clicks;
};

class CoinOffer : public DialogFixture, public ::testing::WithParamInterface<CoinKindCase> {
 protected:
  void TearDown() override {
    offer_.reset();
    DialogFixture::TearDown();
  }
  // The shops open over the offer, in order: true for the discount shop, false for the coin shop. Each is
  // the offer's child at z 9 with the offer as parent and no listener.
  std::vector<bool> shops_over(VRK_DialogAskGoonCoins* d) {
    std::vector<bool> shops;
    for (plat::Node* child : d->children()) {
      // Children that aren't shops give null and are skipped. A discount shop is a store too, so
      // the second cast below tells the two apart.
      auto* shop = child->as<VRK_DialogStore>();
      if (!shop) continue;
      EXPECT_EQ(shop->local_z(), 9);
      EXPECT_EQ(shop->parent, d);
      EXPECT_EQ(shop->listener, nullptr);
      shops.push_back(shop->as<VRK_DialogDiscount>() != nullptr);
    }
    return shops;
  }
  VRK_DialogAskGoonCoins* open_offer() {
    // Both branches of the conditional need a common type; casting one to the base lets the other
    // convert to it.
    VRK_DialogAskGoonCoins* d = GetParam().moves ? static_cast<VRK_DialogAskGoonCoins*>(open<VRK_DialogAskGoonMove>())
                                                 : open<VRK_DialogAskGoonTime>();
    offer_ = d;
    harness.step_frames(40);
    return d;
  }
  plat::RefPtr<VRK_DialogAskGoonCoins> offer_;
};

TEST_P(CoinOffer, ShowsThePriceAndKeepsTheCoinLabelFresh) {
  g->magic->pub_money1 = 120;
  VRK_DialogAskGoonCoins* d = open_offer();
  EXPECT_EQ(text_of(d, "label_coins"), "70");
  EXPECT_EQ(text_of(d, "label_coin"), "120");
  EXPECT_TRUE(shown(d, "button_goon"));
  // Changed while the offer is open: the label has to follow without the offer being opened again.
  g->magic->pub_money1 = 300;
  harness.advance(0.3);
  EXPECT_EQ(text_of(d, "label_coin"), "300");
}

TEST_P(CoinOffer, SeventyCoinsBuyTheContinueAndAreSaved) {
  // Exactly the price, so the purchase must go through and leave 0.
  g->magic->pub_money1 = 70;
  VRK_DialogAskGoonCoins* d = open_offer();
  tap_on(harness.find("button_goon"));
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].first, d);
  EXPECT_EQ(layer_->reports[0].second, GetParam().paid);
  EXPECT_EQ(g->magic->pub_money1, 0);
  EXPECT_EQ(saved_economy().pub_money1, 0);
  EXPECT_EQ(analytics(), std::vector<std::string>{std::string(GetParam().item) + ",1,100"});
  EXPECT_TRUE(shops_over(d).empty());
}

TEST_P(CoinOffer, ShortOfCoinsToastsAndOpensTheShopOverTheOffer) {
  // One coin short of the price: nothing is taken, nothing is reported, and the offer stays open
  // under the shop.
  g->magic->pub_money1 = 69;
  VRK_DialogAskGoonCoins* d = open_offer();
  tap_on(harness.find("button_goon"));
  EXPECT_TRUE(layer_->reports.empty());
  EXPECT_EQ(g->magic->pub_money1, 69);
  const auto toasts = plat::jni::Registry::instance().calls("of_toast");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].args, std::vector<std::string>{"Not enough coins."});
  EXPECT_EQ(shops_over(d), std::vector<bool>{false});
  // The offer and the shop above it both count as open.
  EXPECT_EQ(g->open_dialogs, 2);
  // The add button doesn't look for a shop that is already open, so a second one is added.
  d->on_add_coin1(nullptr);
  EXPECT_EQ(shops_over(d), (std::vector<bool>{false, false}));
  EXPECT_FALSE(d->closed());
}

TEST_P(CoinOffer, ShortOfCoinsInTheDevelopmentWindowOpensTheDiscountShop) {
  // This size counts as the development window. It changes the shop that opens for lack of coins,
  // but the add button still opens the coin shop, as the last check shows.
  plat::Director::instance().set_visible_size({240, 320});
  g->magic->pub_money1 = 0;
  VRK_DialogAskGoonCoins* d = open_offer();
  d->on_goon(nullptr);
  EXPECT_EQ(shops_over(d), std::vector<bool>{true});
  d->on_add_coin1(nullptr);
  EXPECT_EQ(shops_over(d), (std::vector<bool>{true, false}));
}

TEST_P(CoinOffer, CloseDeclines) {
  VRK_DialogAskGoonCoins* d = open_offer();
  tap_on(harness.find("button_close"));
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].first, d);
  EXPECT_EQ(layer_->reports[0].second, action_goon_exit);
  EXPECT_EQ(clicks(), GetParam().close_clicks);
  EXPECT_TRUE(d->closed());
}

TEST_P(CoinOffer, StoreAnsweringDoneGrantsTheBoughtContinue) {
  host_java::set_store_answer(host_java::StoreAnswer::Done);
  VRK_DialogAskGoonCoins* d = open_offer();
  // No time passes between this call and the check, so a store that answers at once must lead to
  // the report within the call. The credit is spent and saved as 0, as with the video.
  d->on_buy(nullptr);
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, GetParam().bought);
  EXPECT_EQ(g->magic->pub_can_goon_times, 0);
  EXPECT_EQ(saved_economy().pub_can_goon_times, 0);
  EXPECT_EQ(analytics(), std::vector<std::string>{std::string(GetParam().item) + ",1,100"});
}

TEST_P(CoinOffer, StoreAnsweringFailedGivesTheButtonsBack) {
  // With the listener kept from closing the offer, its buttons can be checked after the failed
  // answer. They must take input again so that the player can retry or leave.
  layer_->close_reporters = false;
  VRK_DialogAskGoonCoins* d = open_offer();
  d->on_buy(nullptr);
  EXPECT_TRUE(layer_->reports.empty());
  EXPECT_TRUE(plat::accepts_input(harness.find("button_goon")));
  EXPECT_TRUE(plat::accepts_input(harness.find("button_close")));
}

TEST_P(CoinOffer, StoreThatNeverAnswersLeavesCloseUsableAndALateAnswerIsKept) {
  // The store accepts the request but sends no answer, so the offer stays in the waiting state.
  host_java::set_store_answer(host_java::StoreAnswer::Silent);
  VRK_DialogAskGoonCoins* d = open_offer();
  d->on_buy(nullptr);
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_waiting);
  harness.advance(5);
  // Buying and adding coins stay blocked while the answer is open, but close must work, or the
  // player would be stuck in the offer.
  EXPECT_FALSE(plat::accepts_input(harness.find("button_goon")));
  EXPECT_FALSE(plat::accepts_input(harness.find("button_add_coin")));
  ASSERT_TRUE(plat::accepts_input(harness.find("button_close")));
  tap_on(harness.find("button_close"));
  ASSERT_EQ(layer_->reports.size(), 1u);
  EXPECT_EQ(layer_->reports[0].second, action_goon_exit);
  EXPECT_TRUE(d->closed());
  // The offer is already closed here; d can still be read only because offer_ holds a reference.
  const std::string product = g->magic->products[static_cast<std::size_t>(d->offer_kind().product_index)].id;
  // Delivers the late answer by hand. With no offer left to report it, the continue is kept as a
  // saved credit, so the purchase isn't lost.
  VantaPub_on_buy_result(product.c_str(), VRK_CandyMagic::buy_done);
  harness.advance(1);
  EXPECT_EQ(layer_->reports.size(), 1u);  // polling stopped with the offer
  EXPECT_EQ(saved_economy().pub_can_goon_times, 1);
}

// Every CoinOffer test runs once per kind. Only the time offer counts a click on close.
INSTANTIATE_TEST_SUITE_P(Kinds, CoinOffer,
                         ::testing::Values(CoinKindCase{"moves", true, action_goon_move, action_goon_move_bought, "move5", 0},
                                           CoinKindCase{"time", false, action_goon_time, action_goon_time_bought, "second20", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
