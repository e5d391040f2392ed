/*
 * Drives purchases from both ends: directly through the native callback, and from of_buy through
 * the host Java store, which answers into that same callback. In either case the outcome is read
 * from buy_state and the balances of the global root g.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/VRK_PFJava.h"
#include "bridge/host_java.h"
#include "model/root/root_fixture.h"
#include "toolkit/PF.h"

namespace {

class PurchaseEntryTest : public root_test::RootFixture {};

TEST_F(PurchaseEntryTest, TheNativeEntryMovesTheStateAndGrantsThePurchase) {
  g->magic->buy_state = VRK_CandyMagic::buy_waiting;
  VantaPub_on_buy_result("coin220_500", 1);
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_done);
  EXPECT_EQ(g->magic->pub_money1, 220);
  EXPECT_NE(PF::read_string("candy_magic_save.100").find("[pub_money1]220[pub_money1]"), std::string::npos);
  g->magic->buy_state = VRK_CandyMagic::buy_waiting;
  // Result 1 grants and saves the purchase; 2 only marks it failed, leaving the 220 coins. A null
  // name changes nothing, even with result 1.
  VantaPub_on_buy_result("coin220_500", 2);
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_failed);
  EXPECT_EQ(g->magic->pub_money1, 220);
  VantaPub_on_buy_result(nullptr, 1);
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_failed);
}

TEST_F(PurchaseEntryTest, ThisMachinesStoreAnswersThroughTheEntry) {
  int exits = 0;
  VRK_of_install_host_java([&] { ++exits; });
  // True does not mean bought: the outcome is in buy_state.
  EXPECT_TRUE(g->magic->of_buy(6));
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_failed);  // no store here
  host_java::set_store_answer(host_java::StoreAnswer::Done);
  EXPECT_TRUE(g->magic->of_buy(6));
  EXPECT_EQ(g->magic->buy_state, VRK_CandyMagic::buy_done);
  EXPECT_EQ(g->magic->pub_life, 15);
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_exit");
  EXPECT_EQ(exits, 1);
}

}  // namespace
