/*
 * Checks the booster stock and the in-app store of VRK_CandyMagic, from the built-in tables to the
 * text written to storage. Boosters are looked up by name, set up from a level's text and then
 * used up, with a save after each successful use. A purchase starts from a product index, goes out
 * through the Java bridge and comes back by product id, which is when the coins, lives or
 * continues are credited. The tests share the fixture's key-value storage and its log of Java
 * calls, so loops over cases clear these wherever an earlier pass could be mistaken for the
 * current one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/host_java.h"
#include "model/VRK_CandyMagic.h"
#include "model/economy/economy_fixture.h"

namespace {

class BoosterTest : public economy_test::EconomyFixture {};

TEST_F(BoosterTest, TheFiveBoostersAndTheirSaveRecords) {
  VRK_CandyMagic m;
  std::vector<std::string> names;
  // The boosters sit in a map ordered by name, so the names come out alphabetically and not in the
  // order of the price rows below.
  for (const auto& [name, b] : m.boosters) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"cross", "exchange", "hammer", "reset", "same"}));
  struct Row {
    const char* name;
    const char* image;
    std::int64_t price, select_price;
  };
  const std::vector<Row> rows = {{"hammer", "magic_hammer.png", 50, 8000},
                                 {"exchange", "magic_exchange.png", 65, 15000},
                                 {"reset", "magic_reset.png", 80, 15000},
                                 {"cross", "magic_cross.png", 100, 15000},
                                 {"same", "magic_same.png", 120, 15000}};
  for (const Row& r : rows) {
    const VRK_VRK_CandyMagicOne* b = m.of_get_magic(r.name);
    ASSERT_NE(b, nullptr) << r.name;
    EXPECT_EQ(b->name, r.name);
    EXPECT_EQ(b->image, r.image) << r.name;
    EXPECT_EQ(b->image2, r.image) << r.name;
    EXPECT_EQ(b->lock_image, "magic_lock.png") << r.name;
    EXPECT_EQ(b->price, r.price) << r.name;
    EXPECT_EQ(b->select_price, r.select_price) << r.name;
    EXPECT_EQ(b->count, 1) << r.name;
    EXPECT_EQ(b->max_per_game, 999) << r.name;
    EXPECT_EQ(b->count_gaming + b->used_gaming + b->count_total_checked, 0) << r.name;
  }
  const VRK_VRK_CandyMagicOne* h = m.of_get_magic("hammer");
  // Works on a copy, so the booster held by m keeps its count of 1. The values 3 and 1 differ so
  // that swapping the two records in the save string would show.
  VRK_VRK_CandyMagicOne copy = *h;
  copy.count = 3;
  copy.count_total_checked = 1;
  EXPECT_EQ(copy.of_get_save_string(),
            "[hammer]3[hammer][hammer_count_total_checked]1[hammer_count_total_checked]");
  // A default-made booster has other values than the five in the table, for instance a count of 0
  // where those start with 1.
  const VRK_VRK_CandyMagicOne plain;
  EXPECT_EQ(plain.price, 10000);
  EXPECT_EQ(plain.select_price, 100);
  EXPECT_EQ(plain.count, 0);
  EXPECT_EQ(plain.max_per_game, 999);
}

TEST_F(BoosterTest, AnUnknownNameIsNoBoosterAndAddsNothing) {
  VRK_CandyMagic m;
  // The names cover an empty key, a wrong capital letter and a word that is not in the table: the
  // lookup is exact and case-sensitive.
  for (const char* name : {"", "Hammer", "bomb"}) {
    EXPECT_EQ(m.of_get_magic(name), nullptr) << name;
    EXPECT_FALSE(m.of_use_magic(name)) << name;
  }
  // A lookup that inserted missing names, as operator[] of a map does, would make the size grow
  // here. The save below would then also hold a record with the empty name, written as [].
  EXPECT_EQ(m.boosters.size(), 5u);
  m.of_save();
  EXPECT_EQ(file("candy_magic_save.100").find("[]"), std::string::npos);
}

TEST_F(BoosterTest, LevelConfigurationSetsWhatCanBeUsedAndClearsTheLevelState) {
  struct Case {
    const char* label;
    std::string level;
    std::vector<std::string> selectable, usable;
  };
  const std::vector<std::string> all = {"cross", "exchange", "hammer", "reset", "same"};
  // The two lists have opposite defaults: without magic_select nothing can be selected, without
  // magic_gaming everything can be used. Names are searched for inside the list text, so spaces,
  // line breaks or missing commas do not matter and "sameXhammerY" yields both same and hammer.
  const std::vector<Case> cases = {
      {"no lists", "[moves_total]20[moves_total]", {}, all},
      {"select two", "[magic_select]hammer,cross[magic_select]", {"cross", "hammer"}, all},
      {"gaming one", "[magic_gaming]\r\n reset \r\n[magic_gaming]", {}, {"reset"}},
      {"substring search",
       "[magic_select]sameXhammerY[magic_select][magic_gaming]crossexchange[magic_gaming]",
       {"hammer", "same"},
       {"cross", "exchange"}},
  };
  for (const auto& c : cases) {
    VRK_CandyMagic m;
    // Fills each booster with leftovers of an earlier level, so the zeros and nulls checked below
    // can only come from of_set_level_config.
    for (auto& [name, b] : m.boosters) {
      b.count_gaming = 2;
      b.used_gaming = 3;
      b.selected = true;
      b.doing_wait_touch = true;
      b.bar_button.item = reinterpret_cast<plat::Node*>(&b);  // never read: only its clearing is
      b.bar_button.light = reinterpret_cast<plat::Node*>(&b);
      b.count_total_checked = 4;
    }
    m.of_set_level_config(c.level);
    std::vector<std::string> selectable, usable;
    for (const auto& [name, b] : m.boosters) {
      if (b.can_select) selectable.push_back(name);
      if (b.can_gaming) usable.push_back(name);
      EXPECT_EQ(b.count_gaming, 0);
      EXPECT_EQ(b.used_gaming, 0);
      EXPECT_FALSE(b.selected);
      EXPECT_FALSE(b.doing_wait_touch);
      EXPECT_EQ(b.bar_button.item, nullptr);
      EXPECT_EQ(b.bar_button.light, nullptr);
      EXPECT_EQ(b.count_total_checked, 4);  // kept across levels
      EXPECT_EQ(b.count, 1);
    }
    EXPECT_EQ(selectable, c.selectable) << c.label;
    EXPECT_EQ(usable, c.usable) << c.label;
    EXPECT_FALSE(m.is_have_doing_tool_wait_touch());
  }
}

// Granted uses (count_gaming) are spent before owned ones (count), and used_gaming counts both
// kinds against max_per_game.
TEST_F(BoosterTest, UsesComeFromGrantedFirstThenOwnedUpToTheCap) {
  struct Step {
    bool ok;
    std::int64_t gaming, count, used;
  };
  struct Case {
    const char* label;
    std::int64_t gaming, count, max;
    std::vector<Step> steps;
  };
  // In the first case the one granted use goes while count stays 2, the next two uses take count
  // to 1 and 0, and the fourth is refused with nothing changed. In the last case the third use is
  // refused although 3 are still owned, because used has reached the cap of 2.
  const std::vector<Case> cases = {
      {"granted then owned",
       1,
       2,
       999,
       {{true, 0, 2, 1}, {true, 0, 1, 2}, {true, 0, 0, 3}, {false, 0, 0, 3}}},
      {"none", 0, 0, 999, {{false, 0, 0, 0}}},
      {"cap of two", 0, 5, 2, {{true, 0, 4, 1}, {true, 0, 3, 2}, {false, 0, 3, 2}}},
  };
  for (const auto& c : cases) {
    VRK_CandyMagic m;
    VRK_VRK_CandyMagicOne* b = m.of_get_magic("cross");
    b->count_gaming = c.gaming;
    b->count = c.count;
    b->max_per_game = c.max;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // Emptied for each step, so the call counts below belong to this use alone.
      reg().clear_log();
      const Step& s = c.steps[i];
      EXPECT_EQ(m.of_use_magic("cross"), s.ok) << c.label << " step " << i;
      EXPECT_EQ(b->count_gaming, s.gaming) << c.label << " step " << i;
      EXPECT_EQ(b->count, s.count) << c.label << " step " << i;
      EXPECT_EQ(b->used_gaming, s.used) << c.label << " step " << i;
      const auto use = reg().calls("of_umeng_use");
      const auto toast = reg().calls("of_toast");
      if (s.ok) {
        ASSERT_EQ(use.size(), 1u);
        EXPECT_EQ(use[0].args, (std::vector<std::string>{"cross", "1", "100"}));
        // The save already holds the new count when of_use_magic returns.
        EXPECT_NE(file("candy_magic_save.100").find("[cross]" + std::to_string(s.count) + "[cross]"),
                  std::string::npos);
      } else {
        EXPECT_TRUE(use.empty());
      }
      // Separates the two refusals: with nothing left, used is below the cap (0 of 999) and no
      // message appears, while at the cap (2 of 2) exactly one toast names the limit.
      const bool capped = !s.ok && s.used >= c.max;
      ASSERT_EQ(toast.size(), capped ? 1u : 0u) << c.label;
      if (capped) {
        EXPECT_EQ(toast[0].args[0], "You can only use " + std::to_string(c.max) + " times per game .");
      }
    }
  }
}

// The text shows one stock and not the sum: with 1 owned and 3 granted it is "3", not "4". With
// neither left it is empty, not "0".
TEST_F(BoosterTest, CountTextPrefersGrantedUses) {
  VRK_VRK_CandyMagicOne b("x", "", "", "", 1, 1, 9);
  EXPECT_EQ(b.of_get_text_count_gaming(), "1");
  b.count_gaming = 3;
  EXPECT_EQ(b.of_get_text_count_gaming(), "3");
  b.count_gaming = 0;
  b.count = 0;
  EXPECT_EQ(b.of_get_text_count_gaming(), "");
}

class StoreTest : public economy_test::EconomyFixture {};

// The order is part of the contract, since of_buy and of_get_discount_index work with positions in
// this table.
TEST_F(StoreTest, TheProductTable) {
  const std::vector<std::pair<std::string, float>> table = {
      {"coin100_300", 3},
      {"coin220_500", 5},
      {"coin500_900", 9},
      {"coin1000_1500", 15},
      {"coin2000_2500", 25},
      {"coin3000_2900", 29},
      {"com.marlowin.zorbelle.lives10", 0},
      {"com.marlowin.zorbelle.lives25", 1},
      {"com.marlowin.zorbelle.lives60", 3},
      {"com.marlowin.zorbelle.lives100", 5},
      {"com.marlowin.zorbelle.coin110", 0},
      {"com.marlowin.zorbelle.coin240", 4},
      {"com.marlowin.zorbelle.coin560", 9},
      {"com.marlowin.zorbelle.coin1400", 19},
      {"com.marlowin.zorbelle.coin5625", 49},
      {"com.marlowin.zorbelle.coin12750", 99},
      {"com.marlowin.zorbelle.move5", 0},
      {"com.marlowin.zorbelle.second20", 0},
  };
  VRK_CandyMagic m;
  // Must stop the test on a mismatch, because the loop below indexes products by the table's
  // length.
  ASSERT_EQ(m.products.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(m.products[i].id, table[i].first) << i;
    EXPECT_FLOAT_EQ(m.products[i].price, table[i].second) << i;
  }
}

TEST_F(StoreTest, RequestsAndTheirState) {
  VRK_CandyMagic m;
  // The two indexes just outside the 18 products. Both end idle and not failed, and the old state
  // is overwritten even though nothing is sent.
  for (int bad : {-1, 18}) {
    m.buy_state = 9;
    EXPECT_FALSE(m.of_buy(bad));
    EXPECT_EQ(m.buy_state, VRK_CandyMagic::buy_idle);
  }
  reg().clear_log();
  EXPECT_TRUE(m.of_buy(3));
  // The fixture's of_money_buy1 does nothing and reports no result, so the request stays waiting.
  EXPECT_EQ(m.buy_state, VRK_CandyMagic::buy_waiting);
  const auto sent = reg().calls("of_money_buy1");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args, std::vector<std::string>{"coin1000_1500"});
}

TEST_F(StoreTest, ARequestThatCannotBeSentEndsFailed) {
  // With the Java method gone the index is still valid but the call cannot be made, which ends as
  // failed, unlike the idle state after a bad index.
  reg().remove(economy_test::kVanta, "of_money_buy1", "(Ljava/lang/String;)V");
  VRK_CandyMagic m;
  EXPECT_FALSE(m.of_buy(0));
  EXPECT_EQ(m.buy_state, VRK_CandyMagic::buy_failed);
}

TEST_F(StoreTest, TheStoreAnswerComesBackThroughThePurchaseEntry) {
  struct Case {
    const char* label;
    host_java::StoreAnswer answer;
    int index;
    std::int32_t state;
    std::int64_t coins, lives, continues;
    float total;
  };
  // State 1 is bought, 2 is failed and 9 is still waiting. Lives are added to the starting 5, so
  // lives100 at index 9 gives 105, and total grows by the product's price, here 5.
  const std::vector<Case> cases = {
      {"failed", host_java::StoreAnswer::Failed, 0, 2, 0, 5, 0, 0},
      {"coins", host_java::StoreAnswer::Done, 0, 1, 100, 5, 0, 3},
      {"lives", host_java::StoreAnswer::Done, 9, 1, 0, 105, 0, 5},
      {"discount coins", host_java::StoreAnswer::Done, 15, 1, 12750, 5, 0, 99},
      {"continue", host_java::StoreAnswer::Done, 17, 1, 0, 5, 1, 0},
      {"no answer", host_java::StoreAnswer::Silent, 1, 9, 0, 5, 0, 0},
  };
  for (const auto& c : cases) {
    VRK_CandyMagic m;
    host_java::Options o;
    o.clock = [] { return std::int64_t{0}; };
    o.store = c.answer;
    // The callback holds m by reference and m lives for one pass only, so the host is uninstalled
    // before the pass ends.
    o.on_purchase = [&m](const std::string& id, bool done) { m.of_buy_result(id, done); };
    host_java::install(o);
    // True means that the request was sent, not that it was paid: the failed and the silent store
    // return it too. An answer arrives during this call, so the state can be read right after it.
    EXPECT_TRUE(m.of_buy(c.index)) << c.label;
    EXPECT_EQ(m.buy_state, c.state) << c.label;
    EXPECT_EQ(m.pub_money1, c.coins) << c.label;
    EXPECT_EQ(m.pub_life, c.lives) << c.label;
    EXPECT_EQ(m.pub_can_goon_times, c.continues) << c.label;
    EXPECT_FLOAT_EQ(m.pub_money_buyed_total, c.total) << c.label;
    EXPECT_EQ(m.products[static_cast<std::size_t>(c.index)].buyed, c.state == 1 ? 1 : 0) << c.label;
    if (c.state == 1) {
      // Saved at once, and the purchase count survives a restart.
      PF::save_string("candy_life_init_status", "ture");
      // A second object that reads the stored files stands for the restarted game.
      VRK_CandyMagic back;
      back.of_load();
      EXPECT_EQ(back.pub_money1, c.coins) << c.label;
      EXPECT_EQ(back.products[static_cast<std::size_t>(c.index)].buyed, 1) << c.label;
    }
    host_java::uninstall();
    // Storage outlives m, so both files are emptied before the next case.
    PF::save_string("candy_magic_save.100", "");
    PF::save_string(VRK_CandyMagic::kBuyedFile, "");
  }
}

// The done flag is true here, yet an id missing from the table still ends as failed and credits
// nothing.
TEST_F(StoreTest, AnUnknownProductFails) {
  VRK_CandyMagic m;
  m.buy_state = 9;
  m.of_buy_result("coin.unknown", true);
  EXPECT_EQ(m.buy_state, 2);
  EXPECT_EQ(m.pub_money1, 0);
}

// Every product has a record in table order, also those never bought, and each record ends with a
// carriage return and line feed.
TEST_F(StoreTest, ThePurchaseCountFileIsByteExact) {
  VRK_CandyMagic m;
  m.of_buy_result("coin500_900", true);
  std::string expected;
  for (const auto& p : m.products)
    expected += "[" + p.id + "]" + (p.id == "coin500_900" ? "1" : "0") + "[" + p.id + "]\r\n";
  EXPECT_EQ(file(VRK_CandyMagic::kBuyedFile), expected);
}

TEST_F(StoreTest, DiscountPackAndContinuePrice) {
  struct Case {
    std::vector<int> bought;
    std::int32_t index;
  };
  // The offer is one step above the best coin pack bought, where 0 to 5 and 10 to 15 are the same
  // six steps. Packs 3 and 0 give step 3 and so 14, 2 and 14 give 15, and the top step stays at
  // 15. Lives and continue products do not count, so 6, 7 and 16 leave the first offer, 10.
  const std::vector<Case> cases = {
      {{}, 10},  {{0}, 11}, {{10}, 11}, {{1}, 12},    {{2, 14}, 15},
      {{4}, 15}, {{5}, 15}, {{15}, 15}, {{3, 0}, 14}, {{6, 7, 16}, 10},
  };
  for (const auto& c : cases) {
    VRK_CandyMagic m;
    for (int i : c.bought) m.products[static_cast<std::size_t>(i)].buyed = 1;
    EXPECT_EQ(m.of_get_discount_index(), c.index);
  }
  VRK_CandyMagic m;
  // The price does not depend on the number of offers.
  for (int offers : {0, 1, 5}) EXPECT_EQ(m.of_cal_price_for_goon(offers), 70);
}

}  // namespace
