// Board queries as tables on small boards.
#include <gtest/gtest.h>

#include "levels_test_support.h"

using namespace levels_test;
using P = VRK_CellPoint;
using Points = std::vector<VRK_CellPoint>;

namespace {

// Builds boards of a few cells from text, asks them one question at a time and compares the answer
// with positions worked out by hand. Symbols, maps and extra layers are written top row first,
// while results use row 0 for the bottom, so the last line of a text is row 0. Where a state has
// no level code, a test changes cells, clear records or counters after loading. Random queries are
// checked by reseeding and counting draws, since one extra rand() call would shift the random
// results that follow it. (-1, -1) stands for no position.
class QueriesTest : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Fixes the sequence for boards with random cells. Tests that depend on particular draws
    // reseed.
    std::srand(5);
  }
  // A 4 x 3 board (4 colours) from its symbol rows (top first) and more records.
  std::unique_ptr<VRK_CandyScreen> make(const std::string& symbol, const std::string& extra = "",
                                        const std::string& map = "111\n111\n111\n111\n") {
    // `extra` goes inside the screen section after the map and symbols, so it must consist of
    // whole records made with rec.
    return board(level(4, 3, 4, rec("map", map) + rec("symbol", symbol) + extra));
  }
};

TEST_F(QueriesTest, ColourMatrices) {
  // The same cell can differ in all three results. The line piece at (3, 1) is colour 1 in the
  // first, -1 in the second and 8 in the third. The locked bomb at (1, 2) is 3, then -1, then -1,
  // because the lock keeps it from counting as a special piece.
  const auto s = make("0,1,2\n8,9,10\n3,3,3\n1,2,x\n",
                      rec("tool", "0,1,0\n5,0,0\n0,0,4\n0,0,0\n") + rec("lock", "000\n000\n001\n000\n") +
                          rec("oil", "000\n000\n000\n100\n"));
  // Rows of the matrices from row 0 up.
  EXPECT_EQ(s->of_get_color_matrix(), (PF::Matrix<int>{{1, 2, -1}, {3, 3, 3}, {-1, -1, -1}, {0, 1, 2}}));
  EXPECT_EQ(s->of_get_color_matrix_without_tool(), (PF::Matrix<int>{{1, 2, -1}, {3, 3, -1}, {-1, -1, -1}, {0, -1, 2}}));
  // The oiled candy keeps its colour; the locked bomb is -1; the free line and colour bomb are 8.
  EXPECT_EQ(s->of_get_color_matrix_2(), (PF::Matrix<int>{{1, 2, -1}, {3, 3, -1}, {8, -1, -1}, {0, 8, 2}}));
}

// Tool 3, which a level file can hold though no rule makes it, is no special piece: the candy under it
// taps as its colour and does not go off when the level is won.
TEST_F(QueriesTest, OnlyLinesBombsColourBombsFishAndWheelsAreSpecialPieces) {
  const struct {
    int tool;
    int tap;
    bool fires_at_win;
  } cases[] = {{0, 2, false}, {1, 8, true}, {2, 8, true}, {3, 2, false},
               {4, 8, true},  {5, 8, true}, {6, 8, true}, {7, 8, true}};
  for (const auto& c : cases) {
    // The tool goes to (0, 0), the only cell of colour 2, so a tap value of 2 can only be the
    // candy's own colour. No other cell has a tool, so the win list is either that one point or
    // not.
    const auto s = make("0,1,0\n1,0,1\n0,1,0\n2,0,1\n", rec("tool", "0,0,0\n0,0,0\n0,0,0\n" + std::to_string(c.tool) + ",0,0\n"));
    EXPECT_EQ(s->of_get_color_matrix_2()[0][0], c.tap) << "tool " << c.tool;
    EXPECT_EQ(s->VRK_of_get_finish_succ_tool_active() == (Points{{0, 0}}), c.fires_at_win) << "tool " << c.tool;
    EXPECT_EQ(VRK_CandyCell::is_special_tool(c.tool), c.fires_at_win) << "tool " << c.tool;
  }
}

TEST_F(QueriesTest, Counts) {
  const auto s = make("0,0,1\n1,9,0\n0,x,0\n0,1,2\n", rec("jelly", "100\n020\n000\n001\n"), "111\n111\n111\n110\n");
  // Cells are counted, not layers: (3, 0) with 1 and (2, 1) with 2 give 2 and not 3.
  EXPECT_EQ(s->of_cal_jelly(), 2);  // (0,2) is a hole
  // Row 3 has two candies of colour 0, row 2 one, row 1 two and row 0 one.
  EXPECT_EQ(s->VRK_of_count_symbol(0), 6);
  EXPECT_EQ(s->VRK_of_count_symbol(12), 1);
  EXPECT_EQ(s->of_count_clearing(), 0);
  // A position counts as clearing once its record holds a reason, whatever the reason is.
  s->clear_records[1][1].reasons.push_back({reason_plain});
  s->clear_records[2][0].reasons.push_back({reason_line});
  EXPECT_EQ(s->of_count_clearing(), 2);
}

TEST_F(QueriesTest, RandomSymbolStrikesColoursThatMakeThree) {
  // Colour 0 twice to the left, 1 twice below, 2 twice to the right of (2, 2) on a 5 x 5 board of 3 colours.
  auto s = board(level(5, 5, 3, full_map(5, 5) + rec("symbol", "-1,-1,-1,-1,-1\n-1,-1,-1,-1,-1\n0,0,-1,2,2\n-1,-1,1,-1,-1\n-1,-1,1,-1,-1\n")));
  std::srand(9);
  // All 3 colours would complete a line at (2, 2), so no choice remains and the result is the
  // fallback, which is drawn first. The expected value is therefore the first rand() after the
  // seed, modulo 3.
  const int fallback = std::rand() % 3;
  std::srand(9);
  EXPECT_EQ(s->VRK_of_get_rand_symbol(2, 2), fallback);
  EXPECT_EQ(draws(9, [&] { s->VRK_of_get_rand_symbol(2, 2); }), 1);  // the fallback alone
  // Nothing struck on an empty board: a colour drawn from all.
  auto empty = board(level(5, 5, 3, full_map(5, 5) + rec("symbol", "-1,-1,-1,-1,-1\n-1,-1,-1,-1,-1\n-1,-1,-1,-1,-1\n-1,-1,-1,-1,-1\n-1,-1,-1,-1,-1\n")));
  for (int i = 0; i < 20; ++i) {
    const int v = empty->VRK_of_get_rand_symbol(0, 0);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
  }
}

TEST_F(QueriesTest, FromPoint) {
  // All zeros, so no spawn cell counts as settled and only the pieces, walls and sources decide
  // the answer.
  const auto settled = PF::create_matrix<int>(4, 3, 0);
  struct Case {
    const char* name;
    std::string symbol;
    std::string extra;
    P at;
    P straight, diagonal;
  };
  // With a stone above (0, 1), the diagonal search takes (1, 0) on the left although (1, 2) on the
  // right holds a candy too. When the candy straight above can fall, the diagonal search answers
  // nothing. A refill source gives the same answer to both searches. A position off the board is
  // answered with (-1, -1).
  const Case cases[] = {
      {"candy above", "0,1,2\n0,1,2\n0,-1,2\n0,1,2\n", "", {1, 1}, {2, 1}, {-1, -1}},
      {"stone above: the diagonal search looks beside", "0,1,2\n0,1,2\n0,9,2\n0,-1,2\n", "", {0, 1}, {-1, -1}, {1, 0}},
      {"top row: only its sources", "0,-1,2\n0,1,2\n0,1,2\n0,1,2\n", "", {3, 1}, {-1, -1}, {-1, -1}},
      {"a refill source answers first", "0,1,2\n0,1,2\n0,-1,2\n0,1,2\n", rec("from", "1,1:0,0"), {1, 1}, {0, 0}, {0, 0}},
      {"a walled-in refill source still answers", "0,1,2\n0,1,2\n0,-1,2\n0,1,2\n",
       rec("from", "1,1:3,0") + rec("bar", "3,0,2,0\n3,0,3,1"), {1, 1}, {3, 0}, {3, 0}},
      {"a wall under the candy above", "0,1,2\n0,1,2\n0,-1,2\n0,1,2\n", rec("bar", "1,1,2,1"), {1, 1}, {-1, -1}, {2, 0}},
      {"off the board", "0,1,2\n0,1,2\n0,1,2\n0,1,2\n", "", {7, 1}, {-1, -1}, {-1, -1}},
  };
  for (const Case& c : cases) {
    const auto s = make(c.symbol, c.extra);
    EXPECT_EQ(s->VRK_of_get_from_point(c.at.row, c.at.col, settled, false, false), c.straight) << c.name;
    // The first flag is the only difference between the two calls: it selects the diagonal search.
    EXPECT_EQ(s->VRK_of_get_from_point(c.at.row, c.at.col, settled, true, false), c.diagonal) << c.name;
  }
}

// The straight search that finds nothing names the row where its walk up the column stopped; every
// empty cell between, without refill sources and without a wall on its top side, finds nothing either.
// Random 9x9 boards of holes, stones, chocolate, locks, walls, refill sources and settled spawn cells.
TEST_F(QueriesTest, AStraightSearchThatFindsNothingSpeaksForTheColumnAboveIt) {
  int spoken_for = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::srand(seed);
    const auto s = board(level(9, 9, 5, full_map(9, 9)));
    // The cells are changed directly after loading, so the boards can hold combinations such as a
    // wall set on only one of the two cells that share it.
    PF::Matrix<int> settled = PF::create_matrix<int>(9, 9, 0);
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        VRK_CandyCell& cell = *s->cells[r][c];
        // Of 12 equally likely kinds, five empty the cell, four make an obstacle or a hole, and
        // the remaining three leave the loaded candy in place.
        const int kind = std::rand() % 12;
        if (kind < 5) cell.symbol = VRK_CandyCell::symbol_empty;
        if (kind == 5) cell.symbol = VRK_CandyCell::symbol_stone;
        if (kind == 6) cell.symbol = VRK_CandyCell::symbol_chocolate;
        if (kind == 7) cell.lock = 1;
        if (kind == 8) cell.map = 0;
        cell.bar_up = std::rand() % 9 == 0;
        cell.bar_down = std::rand() % 9 == 0;
        if (std::rand() % 15 == 0) cell.sources = {P{std::rand() % 9, std::rand() % 9}};
        // Row 8 is the top of the board. Its cells all spawn, and about half are marked settled,
        // so walks that reach the top meet both cases.
        if (r == 8) {
          cell.spawn = true;
          settled[r][c] = std::rand() % 2;
        }
      }
    }
    // These are the conditions under which a cell depends only on the column above it. A source
    // would answer by itself, and a wall on the top side would cut the cell off from the column.
    const auto column_decides = [&](int r, int c) {
      const VRK_CandyCell& cell = *s->cells[r][c];
      return cell.is_space() && cell.sources.empty() && !cell.bar_up;
    };
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        if (!column_decides(r, c)) continue;
        // The search writes `end` only when it finds nothing, so -1 must survive a successful
        // search. It is reset for each starting cell.
        int end = -1;
        if (s->VRK_of_get_from_point(r, c, settled, false, false, &end) != P{-1, -1}) {
          EXPECT_EQ(end, -1) << "seed " << seed << " at " << r << "," << c;
          continue;
        }
        ASSERT_GT(end, r) << "seed " << seed << " at " << r << "," << c;
        // 9 is one past the top row and means that the walk left the board without meeting a piece
        // or an obstacle.
        ASSERT_LE(end, 9);
        // The row in `end` is excluded, since it is where the walk stopped. Cells that do not meet
        // the conditions are skipped, because they may have an answer of their own.
        for (int d = r + 1; d < end; ++d) {
          if (!column_decides(d, c)) continue;
          ++spoken_for;
          EXPECT_EQ(s->VRK_of_get_from_point(d, c, settled, false, false), (P{-1, -1}))
              << "seed " << seed << " from " << r << "," << c << " to " << d;
        }
      }
    }
  }
  // Without this, boards on which no cell qualified would let the test pass without checking
  // anything.
  EXPECT_GT(spoken_for, 100);
}

TEST_F(QueriesTest, ReshuffleOrderHoldsEveryMovablePlainPiece) {
  const auto s = make("0,1,2\n1,2,0\n9,0,1\n0,1,2\n", rec("tool", "0,0,0\n0,0,0\n0,10,0\n0,0,11\n"));
  Points order;
  // One draw for each of the 9 pieces in the list. The pieces left out cost none.
  EXPECT_EQ(draws(4, [&] { order = s->VRK_of_get_adjust_arrays_random(); }), 9);
  EXPECT_EQ(order.size(), 9u);  // 12 minus the stone, the timer and the egg
  for (const P& p : order) EXPECT_TRUE(s->cell(p)->can_move() && s->cell(p)->tool <= 9);
  // A single point is no path, even if its piece can move. Longer paths need a movable piece at
  // the points they name.
  EXPECT_FALSE(s->can_move_path({{0, 0}}));
  EXPECT_TRUE(s->can_move_path({{0, 0}, {0, 1}}));
  EXPECT_FALSE(s->can_move_path({{0, 0}, {1, 0}}));  // the stone
}

TEST_F(QueriesTest, CountedSpawnsCountMoves) {
  // Only the first entry has its counted flag set. The second has the defaults, and the third
  // shows that a type and a chance alone do not start the count.
  const auto s = make("0,1,2\n1,2,0\n2,0,1\n0,1,2\n", rec("new", "3,0,1,0,-1,4,true\n3,1\n3,2,2,0,-1,4,false"));
  s->VRK_of_add_no_new_moves_count();
  s->VRK_of_add_no_new_moves_count();
  EXPECT_EQ(s->cells[3][0]->spawn_count, 2);
  EXPECT_EQ(s->cells[3][1]->spawn_count, 0);
  EXPECT_EQ(s->cells[3][2]->spawn_count, 0);
}

TEST_F(QueriesTest, TopCells) {
  // The columns end at different heights: column 0 at row 3, column 1 at row 2 and column 2 at row
  // 1. The top cell is the highest playable one of its column, so a hole such as (3, 1) is none,
  // nor is a row off the board.
  const auto s = make("0,1,2\n1,2,0\n2,0,1\n0,1,2\n", "", "100\n110\n111\n111\n");
  EXPECT_TRUE(s->is_top_cell(3, 0));
  EXPECT_TRUE(s->is_top_cell(2, 1));
  EXPECT_TRUE(s->is_top_cell(1, 2));
  EXPECT_FALSE(s->is_top_cell(0, 2));
  EXPECT_FALSE(s->is_top_cell(3, 1));
  EXPECT_FALSE(s->is_top_cell(-1, 0));
}

TEST_F(QueriesTest, FishTargets) {
  struct Case {
    const char* name;
    std::string symbol, jelly;
    Points want;
  };
  // Candidates are taken from the bottom row up, so of the two jellies at (2, 1) and (1, 2) the
  // lower one wins. In the last case (0, 0) holds a candy but is the position passed in, and x and
  // y are no targets, so the list is empty.
  const Case cases[] = {
      {"three candidates without jelly: the first", "-1,-1,-1\n-1,-1,-1\n-1,2,-1\n0,9,x\n", "000\n000\n000\n000\n", {{0, 1}}},
      {"jelly first", "0,1,2\n1,2,0\n2,0,1\n0,1,2\n", "000\n010\n001\n000\n", {{1, 2}}},
      {"nothing to aim at", "-1,-1,-1\n-1,-1,-1\n-1,-1,-1\n0,x,y\n", "000\n000\n000\n000\n", {}},
  };
  for (const Case& c : cases) {
    const auto s = make(c.symbol, rec("jelly", c.jelly));
    EXPECT_EQ(s->of_get_fish_positions({0, 0}, {0, 0}), c.want) << c.name;
  }
  // A second fish does not aim at the first one's target.
  const auto s = make("-1,-1,-1\n-1,-1,-1\n-1,2,-1\n0,9,1\n");
  // Fish already under way are found through the board's `needing` list. With (0, 1) taken, the
  // next candidate in row 0 is (0, 2).
  ToolNeeding fish(doing_fish);
  fish.fish_targets = {{0, 1}};
  s->needing.push_back(fish);
  EXPECT_TRUE(s->VRK_is_at_fish_aims(0, 1));
  EXPECT_EQ(s->of_get_fish_positions({0, 0}, {0, 0}), (Points{{0, 2}}));
  EXPECT_TRUE(s->VRK_is_have_tool_need_doing(s->needing, doing_fish, 0));
  EXPECT_FALSE(s->VRK_is_have_tool_need_doing(s->needing, doing_fish, 1));
}

TEST_F(QueriesTest, ColourBombColourAndAims) {
  const auto s = make("9,9,9\n9,0,9\n9,5,9\n9,9,9\n", rec("tool", "0,0,0\n0,0,0\n0,5,0\n0,0,0\n"));
  EXPECT_EQ(s->VRK_of_get_same_color_random(1, 1), 0);  // only the red candy above
  EXPECT_EQ(draws(1, [&] { s->VRK_of_get_same_color_random(1, 1); }), 1);
  // No neighbour has a colour to copy, so one is drawn from the level's 4. It costs one draw, just
  // as the choice from neighbours does.
  const auto stones = make("9,9,9\n9,9,9\n9,9,9\n9,9,9\n");
  EXPECT_EQ(draws(1, [&] { EXPECT_LT(stones->VRK_of_get_same_color_random(1, 1), 4); }), 1);
  const auto reds = make("0,1,0\n1,0,1\n0,1,0\n0,0,1\n");
  // The first point passed, (0, 0), has colour 0 but is left out of the result. The others follow
  // row by row from the bottom, left to right.
  EXPECT_EQ(reds->of_get_same_aims(0, {0, 0}, {1, 1}), (Points{{0, 1}, {1, 0}, {1, 2}, {2, 1}, {3, 0}, {3, 2}}));
}

TEST_F(QueriesTest, Wind) {
  const auto s = make("0,1,2\n1,2,0\n2,0,1\n0,g,2\n", rec("wind", "000\n000\n002\n000\n"));
  // The counters 5 and 6 are due: each gives a (-1, -1) entry and leaves the list, while 2 stays.
  // The wind already on the board at (1, 2) comes after them.
  s->wind_counters = {5, 2, 6};
  EXPECT_EQ(s->of_get_wind_from_positions(), (Points{{-1, -1}, {-1, -1}, {1, 2}}));
  EXPECT_EQ(s->wind_counters, (std::vector<int>{2}));
  Points to;
  // One draw per requested position. The targets must be free of wind.
  EXPECT_EQ(draws(2, [&] { to = s->of_get_wind_to_positions(3); }), 3);
  EXPECT_EQ(to.size(), 3u);
  for (const P& p : to) EXPECT_EQ(s->cell(p)->wind, 0);
  EXPECT_EQ(s->of_get_wind_to_positions(0).size(), 0u);
}

TEST_F(QueriesTest, CakeReadyToBlast) {
  // One quarter with 2 hits left is enough to hold back the whole cake, and the flag is then down
  // on all four quarters, not just on that one.
  for (const auto& [hits, ready] : {std::pair{std::vector<int>{1, 1, 1, 1}, true}, std::pair{std::vector<int>{1, 1, 1, 2}, false}}) {
    const auto s = make("0,1,2\n1,2,0\n2,0,1\ng,0,2\n");
    const P quarters[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) s->cell(quarters[i])->stone_hits = hits[i];
    EXPECT_EQ(s->VRK_of_reset_pie_bomb_state(), ready);
    for (const P& q : quarters) EXPECT_EQ(s->cell(q)->stone_flag, ready);
  }
}

TEST_F(QueriesTest, ChocolatePrefersPlainCandies) {
  // The chocolate at (0, 1) has two neighbours it could take: the line piece at (0, 0) and the
  // plain candy at (0, 2). Ten seeds show that chance does not bring in the line piece while a
  // plain one exists.
  const auto s = make("9,9,9\n9,9,9\n9,9,9\n0,h,1\n", rec("tool", "0,0,0\n0,0,0\n0,0,0\n1,0,0\n"));
  for (unsigned seed = 0; seed < 10; ++seed) {
    std::srand(seed);
    EXPECT_EQ(s->VRK_of_get_chocolate_position(false), (P{0, 2}));
  }
  const auto none = make("9,9,9\n9,9,9\n9,9,9\n9,h,9\n");
  EXPECT_EQ(none->VRK_of_get_chocolate_position(false), (P{-1, -1}));
  // A chocolate source (map kind 5) grows only when the flag is set.
  const auto source = make("9,9,9\n9,9,9\n9,9,9\n0,9,9\n", "", "111\n111\n111\n151\n");
  EXPECT_EQ(source->VRK_of_get_chocolate_position(false), (P{-1, -1}));
  EXPECT_EQ(source->VRK_of_get_chocolate_position(true), (P{0, 0}));
}

TEST_F(QueriesTest, Bugs) {
  struct Case {
    const char* name;
    std::string symbol, map;
    P bug, climbs_to;
    bool failing;
  };
  // A bug passes over a piece that cannot move and takes the next movable one, as from (0, 0) to
  // (2, 0). It fails when it is at the top of its column or when nothing above it can move. Holes
  // directly above stop the climb too, but do not count as failing, because playable (3, 0) lies
  // beyond them.
  const Case cases[] = {
      {"candy above", "0,1,2\n1,2,0\n2,0,1\nn,1,2\n", "111\n111\n111\n111\n", {0, 0}, {1, 0}, false},
      {"stone above, candy two above", "0,1,2\n1,2,0\n9,0,1\nn,1,2\n", "111\n111\n111\n111\n", {0, 0}, {2, 0}, false},
      {"top of its column", "n,1,2\n1,2,0\n2,0,1\n0,1,2\n", "111\n111\n111\n111\n", {3, 0}, {-1, -1}, true},
      {"under the top position, which cannot move", "9,1,2\nn,2,0\n2,0,1\n0,1,2\n", "111\n111\n111\n111\n", {2, 0}, {-1, -1}, true},
      {"under a ceiling of holes", "0,1,2\n0,2,0\n2,0,1\nn,1,2\n", "111\n011\n011\n111\n", {0, 0}, {-1, -1}, false},
  };
  for (const Case& c : cases) {
    const auto s = make(c.symbol, "", c.map);
    EXPECT_EQ(s->VRK_of_get_bug_up_to(c.bug.row, c.bug.col), c.climbs_to) << c.name;
    EXPECT_EQ(s->VRK_of_get_bug_up_failing(), c.failing ? Points{c.bug} : Points{}) << c.name;
    EXPECT_EQ(s->VRK_VRK_of_get_positions_bug(), Points{c.bug}) << c.name;
  }
}

TEST_F(QueriesTest, TimersAndLevelEndPieces) {
  const auto s = make("0,1,2\n1,2,0\n2,0,1\n0,1,2\n", rec("tool", "0,0,0\n0,2,0\n0,0,6\n1,0,0\n") +
                                                      rec("timer", "0,0,0\n0,0,0\n4,0,0\n0,0,3\n") + rec("lock", "000\n010\n000\n000\n"));
  // Set by hand, because a timer of 0 in the level text makes no timer piece. The piece loaded
  // with 3 moves keeps its tool and has now run out, so it leaves the list of running timers and
  // enters the list of those at zero.
  s->cells[0][2]->timer_moves = 0;
  EXPECT_EQ(s->VRK_of_get_bomb_timer_zero_position(), (Points{{0, 2}}));
  EXPECT_EQ(s->VRK_VRK_of_get_positions_bombtimer(), (Points{{1, 0}}));
  EXPECT_EQ(s->VRK_of_get_finish_succ_tool_active(), (Points{{0, 0}, {1, 2}}));  // the locked line stays
  EXPECT_EQ(s->VRK_VRK_of_get_positions_red(), (Points{{0, 0}, {1, 1}, {2, 2}, {3, 0}}));
  Points made;
  // Five positions take five draws, and asking for none returns an empty list.
  EXPECT_EQ(draws(6, [&] { made = s->VRK_of_get_finish_succ_tool_create(5); }), 5);
  EXPECT_EQ(made.size(), 5u);
  for (const P& p : made) EXPECT_TRUE(s->cell(p)->can_create_tool());
  EXPECT_TRUE(s->VRK_of_get_finish_succ_tool_create(0).empty());
}

TEST_F(QueriesTest, TutorialGate) {
  const std::string symbol = "0,1,2\n1,2,0\n2,0,1\n0,0,2\n";
  struct Case {
    const char* name;
    std::string help;
    P tap;
    bool allowed;
  };
  // The mask covers (0, 0) and (0, 1), but only (0, 0) is also listed as a point. The two cases
  // that use it show that being inside the mask is not enough for a tap.
  const std::string tutorial = rec("help_png_begin", "pic_1") + rec("help_screen", "000\n000\n000\n110\n");
  const Case cases[] = {
      {"no tutorial", "", {2, 2}, true},
      {"off the board", "", {4, 0}, false},
      {"the tutorial point", tutorial + rec("help_points", "0,0"), {0, 0}, true},
      {"masked but not a point", tutorial + rec("help_points", "0,0"), {0, 1}, false},
      {"booster lesson point", rec("helping_magic_gaming", "hammer") + rec("VRK_helping_magic_gaming_points", "2,2"), {2, 2}, true},
      {"booster lesson elsewhere", rec("helping_magic_gaming", "hammer") + rec("VRK_helping_magic_gaming_points", "2,2"), {0, 0}, false},
  };
  for (const Case& c : cases) {
    // The tutorial records belong to the level's help section beside the screen, so the board is
    // built with `level` directly and not with `make`.
    const auto s = board(level(4, 3, 4, full_map(4, 3) + rec("symbol", symbol), c.help));
    EXPECT_EQ(s->VRK_of_check_help_region_can_clicked(c.tap.row, c.tap.col), c.allowed) << c.name;
  }
}

TEST_F(QueriesTest, FullLines) {
  const auto s = make("0,1,2\n1,2,0\n2,0,1\n0,1,2\n");
  // The full line reason is second in each record of row 1, so it has to be found at a later place
  // in the list too.
  for (int c = 0; c < 3; ++c) s->clear_records[1][c].reasons = {{reason_plain}, {reason_full_line}};
  s->clear_records[2][0].reasons = {{reason_full_line}};
  EXPECT_TRUE(s->is_have_full_row(1));
  EXPECT_FALSE(s->is_have_full_row(2));
  // An index off the board counts as already full, for rows and for columns. Column 0 is not full,
  // because just its cells in rows 1 and 2 carry the reason.
  EXPECT_TRUE(s->is_have_full_row(9));
  EXPECT_FALSE(s->is_have_full_col(0));
  EXPECT_TRUE(s->is_have_full_col(-1));
}

}  // namespace
