// Spawn tables under a seeded rand(): what each creator makes and how many draws it takes.
#include <gtest/gtest.h>

#include "levels_test_support.h"
#include "model/VRK_CandyRadio.h"

using namespace levels_test;
using C = VRK_CandyCell;

namespace {

// Checks the spawn tables of VRK_CandyRadio: a text of key and chance records is parsed into a
// table, a creator turns the table into one cell, and the tests look at that cell and at how many
// rand() values it cost. The state shared by the tests is the global rand() sequence, so a test
// that cares about the outcome seeds it right before the creator runs. Expected cells are either
// given as predicates or worked out by replaying the same seed.
std::string block(std::initializer_list<std::pair<const char*, int>> keys) {
  std::string out;
  for (const auto& [k, v] : keys) out += rec(k, std::to_string(v));
  return out;
}

TEST(RadioTest, ReadsEveryKeyAndWritesThemBack) {
  VRK_CandyRadio radio(block({{"radio_tool_1", 5}, {"radio_jelly_3", 2}, {"radio_fruit_13", 9}, {"bomb_timer_base_number", 15}}));
  EXPECT_EQ(radio.radio_tool_1, 5);
  EXPECT_EQ(radio.radio_jelly_3, 2);
  EXPECT_EQ(radio.radio_fruit_13, 9);
  EXPECT_EQ(radio.bomb_timer_base_number, 15);
  // A key missing from the text reads as 0, which for a chance means the test is never made.
  EXPECT_EQ(radio.radio_tool_2, 0);
  const std::string text = radio.of_create_string();
  // The length 11 is two line ends of two characters each around the seven of [radio].
  EXPECT_EQ(text.substr(0, 11), "\r\n[radio]\r\n");
  EXPECT_NE(text.find("[radio_tool_1]5[radio_tool_1]\r\n"), std::string::npos);
  EXPECT_EQ(text.find("bomb_timer_base_number"), std::string::npos);
  // The written text goes back in with its section tags still around it, so the parser has to cope
  // with them.
  const VRK_CandyRadio again(text);
  for (const auto& key : VRK_CandyRadio::keys) {
    // bomb_timer_base_number is read but not written, so the second table cannot hold the 15 and
    // the field is left out of the comparison.
    if (key.field != &VRK_CandyRadio::bomb_timer_base_number) {
      EXPECT_EQ(again.*key.field, radio.*key.field) << key.name;
    }
  }
}

TEST(RadioTest, UnknownKeys) {
  // bomb_timer_base_number counts as known here, although the writer leaves it out.
  EXPECT_TRUE(VRK_CandyRadio::of_unknown_keys(block({{"radio_tool_1", 5}, {"bomb_timer_base_number", 3}})).empty());
  // The unknown keys come back in text order, with the known radio_tool_2 between them skipped.
  EXPECT_EQ(VRK_CandyRadio::of_unknown_keys(block({{"radio_tool_3", 5}, {"radio_tool_2", 1}, {"radio_tol_1", 2}})),
            (std::vector<std::string>{"radio_tool_3", "radio_tol_1"}));
  // A record with no closing tag gives no report.
  EXPECT_EQ(VRK_CandyRadio::of_unknown_keys("[radio_coin_1]1"), (std::vector<std::string>{}));
  EXPECT_TRUE(VRK_CandyRadio::of_unknown_keys("").empty());
}

// What a creator makes and the rand() values it draws.
struct Case {
  const char* name;
  std::string block;
  int creator;  // 0 normal, 1 egg, 2 luck egg
  // Only the normal creator takes these two flags; for creators 1 and 2 they have no effect.
  bool allow12, allow13;
  std::function<bool(const C&)> holds;
  // Counts the two colour draws too, so 2 is the lowest value in the table.
  int draws;
};

TEST(RadioTest, Creators) {
  // The count is 2 for the colours plus one for each positive chance the creator looks at. A
  // chance of 1 always hits, which makes the cell predictable: tool_1 and chocolate_1 give 2 + 2 =
  // 4 draws, and the later chocolate clears the tool. Keys a creator ignores, goods that are not
  // allowed and chances of 0 or less cost nothing, so their cases stay at 2.
  const Case cases[] = {
      {"empty table: a plain candy", "", 0, false, false, [](const C& c) { return c.symbol >= 0 && c.symbol < 4 && c.tool == 0; }, 2},
      {"row line", block({{"radio_tool_1", 1}}), 0, false, false, [](const C& c) { return c.tool == 1; }, 3},
      {"tool_4 in the normal table is a colour bomb", block({{"radio_tool_4", 1}}), 0, false, false,
       [](const C& c) { return c.symbol == 8 && c.tool == 5; }, 3},
      {"tool_4 in the egg table is a spent bomb", block({{"radio_tool_4", 1}}), 1, false, false,
       [](const C& c) { return c.tool == 4 && c.tool_state == 4; }, 3},
      {"chocolate drops the line", block({{"radio_tool_1", 1}, {"radio_chocolate_1", 1}}), 0, false, false,
       [](const C& c) { return c.symbol == 10 && c.tool == 0 && c.chocolate_level == 1; }, 4},
      {"goods not allowed", block({{"radio_fruit_12", 1}}), 0, false, false, [](const C& c) { return c.symbol < 4; }, 2},
      {"goods 12 allowed", block({{"radio_fruit_12", 1}}), 0, true, false, [](const C& c) { return c.symbol == 12; }, 3},
      {"goods 13 win over 12", block({{"radio_fruit_12", 1}, {"radio_fruit_13", 1}}), 0, true, true,
       [](const C& c) { return c.symbol == 13; }, 4},
      {"stone in the normal table does nothing", block({{"radio_stone_3", 1}}), 0, false, false, [](const C& c) { return c.symbol < 4; }, 2},
      {"stone in the egg table", block({{"radio_stone_3", 1}}), 1, false, false,
       [](const C& c) { return c.symbol == 9 && c.stone_hits == 3; }, 3},
      {"second colour differs", block({{"radio_color2", 1}}), 0, false, false, [](const C& c) { return c.color2 >= 0 && c.color2 != c.symbol; }, 3},
      {"timer", block({{"radio_bomb_timer_12", 1}}), 1, false, false, [](const C& c) { return c.tool == 10 && c.timer_moves == 12; }, 3},
      {"egg in an egg never", block({{"radio_tool_11", 1}}), 1, false, false, [](const C& c) { return c.tool == 0; }, 2},
      {"luck egg in an egg", block({{"radio_tool_12", 1}}), 1, false, false, [](const C& c) { return c.tool == 12; }, 3},
      {"luck egg holds no timer, stone or lock",
       block({{"radio_bomb_timer_5", 1}, {"radio_stone_1", 1}, {"radio_lock_1", 1}, {"radio_tool_12", 1}, {"radio_chocolate_1", 1}}), 2,
       false, false, [](const C& c) { return c.symbol < 4 && c.tool == 0 && c.lock == 0; }, 2},
      {"luck egg oil and coin", block({{"radio_oil_2", 1}, {"radio_coin_1", 1}}), 2, false, false,
       [](const C& c) { return c.oil == 2 && c.coin == 1; }, 4},
      {"a chance of 0 or less draws nothing", block({{"radio_tool_1", 0}, {"radio_tool_2", -3}}), 0, false, false,
       [](const C& c) { return c.tool == 0; }, 2},
      {"one chance in 1000 draws once", block({{"radio_tool_6", 1000}}), 0, false, false, [](const C&) { return true; }, 3},
  };
  for (const Case& c : cases) {
    // Built outside the lambda, so that only the work of the creator falls under the draw count.
    const VRK_CandyRadio radio(c.block);
    std::unique_ptr<C> cell;
    // Stores the cell in the outer variable, because the cell is still needed after draws() has
    // returned the count.
    const auto make = [&] {
      // The 4 is the number of colours, which gives plain symbols 0 to 3.
      cell = c.creator == 0   ? radio.of_create_cell_by_new(4, c.allow12, c.allow13)
             : c.creator == 1 ? radio.of_create_cell_by_tool_11(4)
                              : radio.of_create_cell_by_tool_12(4);
    };
    EXPECT_EQ(draws(42, make), c.draws) << c.name;
    // Has to stop the test, since the next line dereferences the cell.
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(c.holds(*cell)) << c.name;
  }
}

// Each test takes the rand() value of its own place in the creator's order: with every chance 1 in 2,
// the cell shows which of the replayed draws were even. Draws 0 and 1 are the two colours.
TEST(RadioTest, EachTestTakesTheDrawOfItsPlaceInTheOrder) {
  // Holds chances for all three creators at once. The normal creator passes over lock and oil, and
  // the luck egg creator also passes over tool_12, the timer and color2, so the same key sits at a
  // different draw for each.
  const VRK_CandyRadio table(block({{"radio_tool_1", 2}, {"radio_tool_2", 2}, {"radio_tool_9", 2}, {"radio_tool_12", 2},
                                    {"radio_bomb_timer_7", 2}, {"radio_color2", 2}, {"radio_lock_1", 2},
                                    {"radio_oil_2", 2}, {"radio_coin_2", 2}}));
  struct Expect {
    int tool, timer, color2, lock, oil, coin;
  };
  struct Order {
    const char* creator;
    std::function<std::unique_ptr<C>()> make;
    // Receives one hit flag per replayed draw, the two colour draws included, so an index into it
    // is the place of the draw.
    std::function<Expect(const std::vector<bool>& hit, int second)> expect;
  };
  const Order orders[] = {
      // tool_1, tool_2, tool_9, tool_12, timer_7, color2, coin_2
      {"normal", [&] { return table.of_create_cell_by_new(4, false, false); },
       [](const std::vector<bool>& h, int second) {
         // The tests start at h[2], and a later hit overwrites an earlier one, so the chain asks
         // for the last test first. With h[2] and h[4] set and h[5] and h[6] clear, the tool is 9.
         const int tool = h[6] ? 10 : h[5] ? 12 : h[4] ? 9 : h[3] ? 2 : h[2] ? 1 : 0;
         // Lock and oil stay 0 and take no place, which puts the coin at h[8] directly after
         // color2.
         return Expect{tool, h[6] ? 7 : 0, h[7] ? second : -1, 0, 0, h[8] ? 2 : 0};
       }},
      // tool_1, tool_2, tool_9, tool_12, timer_7, color2, lock_1, oil_2, coin_2
      {"egg", [&] { return table.of_create_cell_by_tool_11(4); },
       [](const std::vector<bool>& h, int second) {
         const int tool = h[6] ? 10 : h[5] ? 12 : h[4] ? 9 : h[3] ? 2 : h[2] ? 1 : 0;
         // Lock and oil take places 8 and 9 here, which moves the coin to h[10], the eleventh
         // draw.
         return Expect{tool, h[6] ? 7 : 0, h[7] ? second : -1, h[8] ? 1 : 0, h[9] ? 2 : 0, h[10] ? 2 : 0};
       }},
      // tool_1, tool_2, tool_9, oil_2, coin_2; the second colour is drawn and not used
      {"luck egg", [&] { return table.of_create_cell_by_tool_12(4); },
       [](const std::vector<bool>& h, int) {
         // Without tool_12, the timer and color2, oil follows tool_9 directly at h[5].
         return Expect{h[4] ? 9 : h[3] ? 2 : h[2] ? 1 : 0, 0, -1, 0, h[5] ? 2 : 0, h[6] ? 2 : 0};
       }},
  };
  for (const Order& order : orders) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      std::srand(seed);
      // Twelve values cover the longest order, the 11 draws of the egg creator.
      std::vector<int> r(12);
      for (int& v : r) v = std::rand();
      std::vector<bool> hit;
      for (int v : r) hit.push_back(v % 2 == 0);
      // Picks 0 to 2 and moves on by one if that is the first colour. With a first colour of 2 and
      // a pick of 2 the result is 3, so it differs and stays within 0 to 3.
      int second = r[1] % 3;
      if (second == r[0] % 4) second = r[0] % 4 + 1;
      const Expect e = order.expect(hit, second);
      // Rewinds the sequence; without this the creator would start at the thirteenth value instead
      // of the first.
      std::srand(seed);
      const auto cell = order.make();
      SCOPED_TRACE(std::string(order.creator) + " seed " + std::to_string(seed));
      EXPECT_EQ(cell->symbol, r[0] % 4);
      EXPECT_EQ(cell->tool, e.tool);
      EXPECT_EQ(cell->timer_moves, e.timer);
      EXPECT_EQ(cell->color2, e.color2);
      EXPECT_EQ(cell->lock, e.lock);
      EXPECT_EQ(cell->oil, e.oil);
      EXPECT_EQ(cell->coin, e.coin);
    }
  }
}

TEST(RadioTest, SecondColourAlwaysDiffersUnderManySeeds) {
  // A chance of 1 always hits, so each seed reaches the choice of the second colour.
  const VRK_CandyRadio radio(block({{"radio_color2", 1}}));
  for (unsigned seed = 0; seed < 200; ++seed) {
    std::srand(seed);
    const auto cell = radio.of_create_cell_by_new(4, false, false);
    EXPECT_NE(cell->color2, cell->symbol);
    EXPECT_LT(cell->color2, 4);
  }
}

}  // namespace
