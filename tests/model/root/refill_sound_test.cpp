/*
 * Checks two parts of the root model that depend on outside state: new pieces made by
 * VRK_of_create_cell_new, which draw from rand(), and play_sound, which reads the engine clock.
 * Refill tests start a level from generated text, seed rand() and ask for a piece; where the
 * number of draws matters, they compare the next rand() value after equal seeds. Sound tests step
 * the clock by hand and read the audio log. Changing how many numbers a piece consumes would shift
 * every later draw, so such a change counts as a change of behaviour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/root/root_fixture.h"
#include "plat/clock.h"

namespace {

using root_test::level_text;

class RefillTest : public root_test::RootFixture {
 protected:
  // A 6x6 level whose goals ask for 3 goods 12; `symbols` places pieces (row 0 is the last line).
  VRK_CandyManager& start(const std::string& tables, const std::string& symbols = "",
                          const std::string& news = "") {
    const std::string extra = "[target][target_s12]3[target_s12][target]" + tables;
    std::string lvl = level_text("[moves_total]9[moves_total]", extra,
                                 "111111\n111111\n111111\n111111\n111111\n111111\n", symbols);
    // 9 is the length of "[screen]\n", so the spawn rules land just inside the screen section,
    // before its map.
    if (!news.empty()) lvl.insert(lvl.find("[screen]\n") + 9, "[new]\n" + news + "[new]\n");
    write_stages({lvl});
    m_.of_init_model("t01");
    // An ASSERT macro returns without a value and cannot be used in a function that returns a
    // reference, so a failed start is reported here but does not stop the test.
    EXPECT_EQ(m_.of_start(0), 1);
    return m_;
  }
  VRK_CandyManager m_;
};

// Puts up to six goods into the last text line, which is board row 0. They lie at the bottom, away
// from row 5, where pieces are spawned.
std::string symbols_with_goods(int count) {
  std::string rows;
  for (int r = 0; r < 6; ++r) {
    std::string line;
    for (int c = 0; c < 6; ++c) line += std::string(c ? "," : "") + (r == 5 && c < count ? "x" : "0");
    rows += line + "\n";
  }
  return rows;
}

TEST_F(RefillTest, OnlySpawnPositionsOnTheBoardGetAPiece) {
  VRK_CandyManager& m = start("");
  std::srand(1);
  EXPECT_EQ(m.VRK_of_create_cell_new(4, 0), nullptr);  // not a spawn position
  EXPECT_EQ(m.VRK_of_create_cell_new(6, 0), nullptr);  // off the board
  EXPECT_EQ(m.VRK_of_create_cell_new(-1, 2), nullptr);
  auto cell = m.VRK_of_create_cell_new(5, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_GE(cell->symbol, 0);
}

// The piece written into a cell the caller keeps is the piece made anew, drawn from the same rand()
// values, whatever the kept cell held before; a position that makes none answers false.
TEST_F(RefillTest, APieceWrittenIntoAKeptCellIsTheNewPiece) {
  VRK_CandyManager& m = start("[radio][radio_tool_1]2[radio_tool_1][radio_coin_1]3[radio_coin_1]"
                              "[radio_color2]2[radio_color2][radio]",
                              symbols_with_goods(0));
  // Filled with a symbol, tool, lock and source that a new piece should not inherit; a field the
  // writing overload forgets to reset would break the comparison with the fresh piece.
  VRK_CandyCell kept;
  kept.symbol = VRK_CandyCell::symbol_stone;
  kept.tool = VRK_CandyCell::tool_wheel;
  kept.lock = 2;
  kept.sources = {VRK_CellPoint{1, 1}};
  // Forty seeds vary the piece, and seed % 6 takes the position through all six columns of the top
  // row.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::srand(seed);
    const auto made = m.VRK_of_create_cell_new(5, seed % 6);
    // The draw that follows tells how many numbers were consumed: equal values after equal seeds
    // mean both overloads used the generator alike.
    const int next = std::rand();
    std::srand(seed);
    ASSERT_TRUE(m.VRK_of_create_cell_new(5, seed % 6, kept));
    EXPECT_EQ(std::rand(), next) << "seed " << seed;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(kept, *made) << "seed " << seed;
  }
  EXPECT_FALSE(m.VRK_of_create_cell_new(4, 0, kept));
  EXPECT_FALSE(m.VRK_of_create_cell_new(6, 0, kept));
}

TEST_F(RefillTest, GoodsTheGoalsNeed) {
  struct Case {
    const char* label;
    int on_board;
    std::int64_t collected;
    bool forced;
  };
  // Goods are forced while the 3 wanted exceed those collected plus those on the board. The cases
  // leave 3 - 0 - 0 = 3, 3 - 1 - 2 = 0 and 3 - 3 - 0 = 0, so only the first forces one.
  const std::vector<Case> cases = {
      {"none on the board: forced", 0, 0, true},
      {"one collected, two on the board: none allowed", 2, 1, false},
      {"all collected", 0, 3, false},
  };
  for (const auto& c : cases) {
    VRK_CandyManager& m = start("[radio][radio_tool_1]1[radio_tool_1][radio_coin_1]1[radio_coin_1][radio]",
                                symbols_with_goods(c.on_board));
    // Set after the start, because starting builds a new target and would discard it.
    m.target->progress[VRK_CandyTarget::slot_goods12] = c.collected;
    std::srand(7);
    auto cell = m.VRK_of_create_cell_new(5, 3);
    ASSERT_NE(cell, nullptr) << c.label;
    EXPECT_EQ(cell->symbol == VRK_CandyCell::symbol_goods12, c.forced) << c.label;
    if (c.forced) {
      // Normalised again: goods carry no line and no coin.
      EXPECT_EQ(cell->tool, 0) << c.label;
      EXPECT_EQ(cell->coin, 0) << c.label;
    } else {
      // The same seed and tables give a line here, which shows that the forced piece had its line
      // taken away and did not just miss it.
      EXPECT_EQ(cell->tool, VRK_CandyCell::tool_line_row) << c.label;
    }
  }
}

TEST_F(RefillTest, ForcingDrawsNoMoreRandomNumbersThanTheTable) {
  const std::string tables = "[radio][radio_tool_1]2[radio_tool_1][radio]";
  VRK_CandyManager& forced = start(tables);
  // With nothing collected and none on the board this piece is forced; the second one, from the
  // same seed, follows the table. Equal next values mean that forcing replaces the result and not
  // the draws.
  std::srand(3);
  ASSERT_NE(forced.VRK_of_create_cell_new(5, 1), nullptr);
  const int next_forced = std::rand();
  forced.target->progress[VRK_CandyTarget::slot_goods12] = 3;  // nothing needed now
  std::srand(3);
  ASSERT_NE(forced.VRK_of_create_cell_new(5, 1), nullptr);
  EXPECT_EQ(std::rand(), next_forced);
}

TEST_F(RefillTest, ANegativeGoodsChanceIsNeverForced) {
  // All 3 goods are still needed and none is on the board, which would normally force one; the -1
  // overrides that need.
  VRK_CandyManager& m = start("[radio][radio_fruit_12]-1[radio_fruit_12][radio]");
  std::srand(2);
  auto cell = m.VRK_of_create_cell_new(5, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->symbol, VRK_CandyCell::symbol_goods12);
}

TEST_F(RefillTest, ASpecialSpawnPositionFollowsItsOwnRule) {
  // (5,0) spawns goods (type 1); the other top positions are not spawn positions.
  VRK_CandyManager& m = start("", "", "5,0,1,0,-1,1,false\n");
  EXPECT_TRUE(m.screen->spawns_goods);
  EXPECT_EQ(m.VRK_of_create_cell_new(5, 1), nullptr);
  std::srand(4);
  auto cell = m.VRK_of_create_cell_new(5, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->symbol, VRK_CandyCell::symbol_goods12);
}

class SoundTest : public root_test::RootFixture {
 protected:
  // Keeps only the effect starts, in order, so other audio calls in the log cannot disturb the
  // comparison.
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& call : plat::Audio::instance().log()) {
      if (call.op == plat::AudioOp::PlayEffect) out.push_back(call.path);
    }
    return out;
  }
};

TEST_F(SoundTest, TheRepeatGuardOnTheEngineClock) {
  struct Step {
    int frames;  // frames of 1/100 s stepped before the call
    const char* file;
  };
  plat::Clock::instance().reset(1000.0);
  plat::Clock::instance().set_interval(0.01);
  // The guard is kept per file and measured from the last sound that really started. The second
  // call for a, at .04, is refused and must not restart the wait: at .06 only 0.02 has passed
  // since that refusal, yet a plays.
  const std::vector<Step> steps = {
      {0, "sound/a.ogg"}, {4, "sound/a.ogg"}, {0, "sound/b.ogg"}, {2, "sound/a.ogg"},
      {4, "sound/a.ogg"}, {2, "sound/a.ogg"}, {1, "sound/b.ogg"},
  };
  VRK_CandyManager m;
  for (const auto& s : steps) {
    for (int i = 0; i < s.frames; ++i) plat::Clock::instance().tick();
    m.play_sound(s.file);
  }
  // a at .00 plays, a at .04 is guarded, b at .04 plays, a at .06 plays (0.06 after the last start), a at
  // .10 is guarded, a at .12 plays, b at .13 plays (0.09 after its last start).
  EXPECT_EQ(played(), (std::vector<std::string>{"sound/a.ogg", "sound/b.ogg", "sound/a.ogg", "sound/a.ogg",
                                                "sound/b.ogg"}));
  const auto& log = plat::Audio::instance().log();
  ASSERT_FALSE(log.empty());
  // The last entry is the final start of b; a plain effect runs once at normal pitch, centred and
  // at full gain.
  EXPECT_FALSE(log.back().loop);
  EXPECT_FLOAT_EQ(log.back().pitch, 1);
  EXPECT_FLOAT_EQ(log.back().pan, 0);
  EXPECT_FLOAT_EQ(log.back().gain, 1);
}

TEST_F(SoundTest, SoundOffPlaysNothing) {
  VRK_CandyManager m;
  m.ib_sound = false;
  m.play_sound("sound/a.ogg");
  EXPECT_TRUE(played().empty());
  // A muted call leaves no start time either, so it cannot hold back the first sound after
  // switching on again.
  EXPECT_TRUE(m.sound_times.empty());
}

}  // namespace
