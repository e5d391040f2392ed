// Eggs and luck eggs broken in a round, the bonus pieces that add moves and seconds, and chocolate
// counters, played with the move steps.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "support/steps_game.h"
#include "support/test_support.h"
#include "toolkit/PF.h"

namespace {

class RoundPickups : public testing_support::ServicesFixture {};

// A group of three 0s at the bottom left; the tapped cell (0, 0) gets the tool under test.
constexpr const char* kGroup =
    "1 2 3\n"
    "2 3 1\n"
    "0 1 2\n"
    "0 0 3\n";

TEST_F(RoundPickups, ALuckEggsCoinsAreAddedAndSaved) {
  steps_game::Game g(kGroup);
  g.screen->cells[0][0]->tool = VRK_CandyCell::tool_luck;
  g.root.radio_egg_good = std::make_unique<VRK_CandyRadio>("");
  g.root.radio_egg_good->radio_coin_2 = 1;  // every luck egg holds 2 coins
  g.root.magic->pub_money1 = 10;
  steps_game::tap(g, 0, 0);
  EXPECT_EQ(g.root.magic->pub_money1, 12);
  // The coins reached the save file.
  VRK_CandyMagic reloaded;
  reloaded.of_load();
  EXPECT_EQ(reloaded.pub_money1, 12);
  // The coin leaves the cell empty.
  EXPECT_EQ(g.screen->cells[0][0]->symbol, VRK_CandyCell::symbol_empty);
}

TEST_F(RoundPickups, AnEggBreaksIntoAPieceFromTheEggTable) {
  steps_game::Game g(kGroup);
  g.screen->cells[0][0]->tool = VRK_CandyCell::tool_egg;
  g.root.radio_egg = std::make_unique<VRK_CandyRadio>("");
  steps_game::tap(g, 0, 0);
  const VRK_CandyCell& cell = *g.screen->cells[0][0];
  EXPECT_GE(cell.symbol, 0);
  EXPECT_LT(cell.symbol, g.screen->colours);
  EXPECT_EQ(g.screen->cells[0][1]->symbol, VRK_CandyCell::symbol_empty);
}

TEST_F(RoundPickups, PlusFiveMovesAndSeconds) {
  steps_game::Game moves(kGroup);
  moves.screen->cells[0][0]->tool = VRK_CandyCell::tool_add_moves;
  moves.root.moves_total = 20;
  moves.root.moves_left = 10;
  steps_game::tap(moves, 0, 0);
  EXPECT_EQ(moves.root.moves_left, 10 - 1 + 5);

  steps_game::Game seconds(kGroup);
  seconds.screen->cells[0][0]->tool = VRK_CandyCell::tool_add_time;
  seconds.root.time_total = 60;
  seconds.root.time_left = 30;
  steps_game::tap(seconds, 0, 0);
  EXPECT_EQ(seconds.root.time_left, 35);
}

TEST_F(RoundPickups, AMoveStartCountsTheChocolateMovesAndHittingChocolateResetsThem) {
  steps_game::Game g(kGroup);
  steps_game::tap(g, 0, 0);
  EXPECT_EQ(g.steps.chocolate_idle_moves, 1);
  EXPECT_EQ(g.steps.chocolate_moves, 1);

  steps_game::Game hit(
      "1 2 3\n"
      "2 3 1\n"
      "C 1 2\n"
      "0 0 3\n");
  steps_game::tap(hit, 0, 0);
  EXPECT_EQ(hit.steps.chocolate_idle_moves, 0);
  EXPECT_EQ(hit.steps.chocolate_moves, 0);
}

TEST_F(RoundPickups, AMoveIsTakenWithTheAlertFromFourMovesLeft) {
  struct Alerting : MoveSteps {
    using MoveSteps::MoveSteps;
    void on_moves_alert() override { ++alerts; }
    int alerts = 0;
  };
  for (const auto& [left, after, alerts] : {std::tuple{5, 4, 0}, std::tuple{4, 3, 1}, std::tuple{0, 0, 1}}) {
    steps_game::Game g(kGroup);
    g.root.moves_total = 20;
    g.root.moves_left = left;
    Alerting steps(g.root);
    VRK_CellPoint partner;
    steps.start_tap({0, 0}, partner, g.rules().of_get_action_2(0, 0, partner));
    EXPECT_EQ(g.root.moves_left, after) << left;
    EXPECT_EQ(steps.alerts, alerts) << left;
  }
}

}  // namespace
