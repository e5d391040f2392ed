// The board built from a level text and its board file: header limits, the 5x5 fixture with and
// without its board file, the map statistics, the tutorial data and the text writer.
#include <gtest/gtest.h>

#include "levels_test_support.h"
#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyScreenLoader.h"

using namespace levels_test;

namespace {

// Builds boards from level texts, some with a board file on top, and checks the sizes, cells,
// tutorial data, load notes and written text that result. The texts are put together from small
// records or read from the 5x5 fixture, and each test loads its own board. Rows count from the
// bottom while the map text lists the top row first, so in a board of four rows the first text
// line is row 3. Loading may pick random colours, which is why rand() is seeded before each test.
class ScreenTest : public testing_support::ServicesFixture {
 protected:
  // The base setup has to be called by hand, as gtest runs only this override. Seeding comes after
  // it, so the sequence starts at the same place whatever the base setup did with rand().
  void SetUp() override {
    ServicesFixture::SetUp();
    std::srand(7);
  }
};

TEST_F(ScreenTest, HeaderValuesAreBroughtIntoTheirLimits) {
  struct Case {
    const char* rows;
    const char* cols;
    const char* colours;
    // The limits are 4 to 16 rows, 3 to 16 columns and 3 to 6 colours.
    int want_rows, want_cols, want_colours;
  };
  // The long numbers check that a value is limited before it is narrowed to 32 bits: 4294967301
  // would wrap to 5 and -2147483649 to 2147483647, but they have to give 16 and 3. Empty text and
  // text that is no number end at the lower limit.
  const Case cases[] = {
      {"2", "2", "9", 4, 3, 6},   {"3", "", "1", 4, 3, 3},      {"9", "7", "5", 9, 7, 5},
      {"16", "16", "6", 16, 16, 6}, {"17", "40", "3", 16, 16, 3}, {"99999999999", "4294967301", "x", 16, 16, 3},
      {"-5", "-2147483649", "4", 4, 3, 4},
  };
  for (const Case& c : cases) {
    const auto s = board(rec("row_count", c.rows) + rec("column_count", c.cols) + rec("color_count", c.colours));
    EXPECT_EQ(s->rows, c.want_rows) << c.rows;
    EXPECT_EQ(s->cols, c.want_cols) << c.cols;
    EXPECT_EQ(s->colours, c.want_colours) << c.colours;
    // Stops the test on a wrong size, because the next line indexes the first row.
    ASSERT_EQ(s->cells.size(), static_cast<std::size_t>(c.want_rows));
    ASSERT_EQ(s->cells[0].size(), static_cast<std::size_t>(c.want_cols));
    EXPECT_EQ(s->clear_records.size(), static_cast<std::size_t>(c.want_rows));
    ASSERT_NE(s->clear, nullptr);
    EXPECT_EQ(s->clear->rows, c.want_rows);
    // The clear object points back to the board that owns it, so the two addresses must match.
    EXPECT_EQ(s->clear->screen, s.get());
    EXPECT_EQ(s->same_same->type, doing_none);
  }
}

// With no header the sizes fall to their lower limits, and with no map no cell is playable.
TEST_F(ScreenTest, EmptyLevelHasNoPlayablePositionAndDefaults) {
  const auto s = board("");
  EXPECT_EQ(s->rows, 4);
  EXPECT_EQ(s->cols, 3);
  EXPECT_EQ(s->top_row, 0);
  EXPECT_EQ(s->used_rows, 0);
  EXPECT_FALSE(s->cells[0][0]->is_playable());
  EXPECT_FALSE(s->help_on);
  EXPECT_TRUE(s->help_points.empty());
  // Top row spawns and bottom row exits by default.
  EXPECT_TRUE(s->cells[3][1]->spawn);
  // Row 0 is the bottom row and row 3 the top one of the four.
  EXPECT_TRUE(s->cells[0][2]->exit);
}

TEST_F(ScreenTest, MapStatistics) {
  struct Case {
    const char* map;
    // top_row is one above the highest playable row but stays within the board: row 1 gives 2, row
    // 0 gives 1, and row 3, already the last, gives 3. A board with nothing playable gives 0.
    // used_rows counts only rows with a playable cell, so the empty rows in the second case do not
    // add to its 2.
    int top_row, used_rows, used_cols;
  };
  const Case cases[] = {
      {"000\n000\n111\n010\n", 2, 2, 3},
      {"111\n000\n000\n010\n", 3, 2, 3},
      {"000\n000\n000\n000\n", 0, 0, 0},
      {"000\n000\n000\n100\n", 1, 1, 1},
  };
  for (const Case& c : cases) {
    const auto s = board(level(4, 3, 3, rec("map", c.map)));
    EXPECT_EQ(s->top_row, c.top_row) << c.map;
    EXPECT_EQ(s->used_rows, c.used_rows) << c.map;
    EXPECT_EQ(s->used_cols, c.used_cols) << c.map;
  }
}

// One field of one cell of the fixture.
struct Expect {
  int row, col;
  const char* what;
  // A pointer to member lets one table check different int fields of a cell.
  int VRK_CandyCell::*field;
  int value;
};

TEST_F(ScreenTest, FixtureLoadsEveryLayerOfTheLevelFile) {
  const auto s = board(fixture("small_5x5"));
  using C = VRK_CandyCell;
  // Some cells appear twice because one code sets two fields: the hole has map 0 and symbol -1,
  // and the timer has tool 10 and 7 moves. The two road cells must end with jelly 0.
  const Expect expects[] = {
      {4, 4, "hole", &C::map, 0},          {4, 4, "hole", &C::symbol, -1},
      {4, 0, "colour", &C::symbol, 0},     {3, 0, "stone a", &C::stone_hits, 1},
      {3, 1, "stone B", &C::stone_hits, 2}, {3, 2, "oil stone", &C::stone_type, 1},
      {3, 3, "chocolate", &C::symbol, 10}, {3, 3, "chocolate", &C::chocolate_level, 1},
      {3, 4, "move stone", &C::move_level, 1}, {2, 0, "goods x", &C::symbol, 12},
      {2, 1, "goods y", &C::symbol, 13},   {2, 2, "-1", &C::symbol, -1},
      {2, 3, "bug", &C::move_bug, 1},      {2, 4, "9", &C::stone_hits, 1},
      {1, 1, "bomb", &C::tool, 4},         {1, 1, "bomb", &C::tool_state, 1},
      {0, 0, "fish", &C::tool, 6},         {0, 4, "timer", &C::tool, 10},
      {0, 4, "timer", &C::timer_moves, 7}, {0, 2, "color2", &C::color2, 3},
      {1, 0, "lock", &C::lock, 1},         {0, 3, "oil", &C::oil, 2},
      {2, 2, "jelly", &C::jelly, 1},       {1, 1, "jelly", &C::jelly, 1},
      {1, 2, "jelly on a road", &C::jelly, 0}, {1, 3, "jelly on a road", &C::jelly, 0},
  };
  for (const Expect& e : expects) EXPECT_EQ((*s->cells[e.row][e.col]).*e.field, e.value) << e.what;
  EXPECT_FALSE(s->cells[0][4]->timer_flag);
  EXPECT_EQ(s->top_half, (std::vector<int>{0, 2, 0, 0, 0}));
  EXPECT_TRUE(s->cells[4][0]->spawn);
  EXPECT_EQ(s->cells[4][1]->spawn_type, 1);
  EXPECT_TRUE(s->cells[4][1]->spawn_counted);
  EXPECT_EQ(s->cells[4][1]->spawn_chance, 3);
  // Follows from the spawn cell at 4,1: one such cell is enough to set the flag for the whole
  // board.
  EXPECT_TRUE(s->spawns_goods);
  // This cell is in the top row, but it is the hole, so the default of spawning there does not
  // apply.
  EXPECT_FALSE(s->cells[4][4]->spawn);
  // The cell lies under the hole and gets nothing from straight above, so it is fed from the
  // diagonal neighbour 4,3. The link is kept at both ends, as has_source here and is_source there.
  EXPECT_EQ(s->cells[3][4]->sources, (std::vector<VRK_CellPoint>{{4, 3}}));
  EXPECT_TRUE(s->cells[3][4]->has_source);
  EXPECT_TRUE(s->cells[4][3]->is_source);
  EXPECT_TRUE(s->cells[0][0]->exit);
  EXPECT_FALSE(s->cells[0][1]->exit);
  // One bar between two neighbours is stored in both cells, so a change to one side needs the same
  // change to the other.
  EXPECT_TRUE(s->cells[0][0]->bar_right);
  EXPECT_TRUE(s->cells[0][1]->bar_left);
  ASSERT_EQ(s->roads.size(), 1u);
  // The comparison includes the order of the points along the road.
  EXPECT_EQ(s->roads[0], (std::vector<VRK_CellPoint>{{1, 2}, {1, 3}, {1, 4}}));
  EXPECT_TRUE(s->help_on);
  EXPECT_EQ(s->help_png_begin, "csb_ui1/pic/help_tap.png");
  EXPECT_EQ(s->help_points, (std::vector<VRK_CellPoint>{{1, 0}}));
  EXPECT_EQ(s->help_mask[1][0], 1);
  EXPECT_EQ(s->help_mask[1][2], 0);
  // The two cells with jelly 1, at 2,2 and 1,1, add up to 2; the road cells add nothing.
  EXPECT_EQ(s->of_cal_jelly(), 2);
  EXPECT_TRUE(s->load_notes.empty());
}

// A layer in the board file replaces the whole layer of the level file, not just the cells it
// fills. The fixture alone has jelly at 2,2 and a lock at 1,0, and both must be 0 here.
TEST_F(ScreenTest, BoardFileReplacesJellyAndLock) {
  const auto s = board(fixture("small_5x5"), fixture("small_5x5_standard1.tmx"));
  EXPECT_EQ(s->cells[0][0]->jelly, 1);  // tile 3
  EXPECT_EQ(s->cells[0][1]->jelly, 2);  // tile 2
  EXPECT_EQ(s->cells[2][2]->jelly, 0);  // the level file's jelly is gone
  EXPECT_EQ(s->cells[0][2]->lock, 1);   // tile 23
  EXPECT_EQ(s->cells[1][0]->lock, 0);
  EXPECT_EQ(s->cells[3][1]->stone_hits, 2);  // layers the board file lacks stay
  EXPECT_TRUE(s->load_notes.empty());
}

TEST_F(ScreenTest, WhatTheBoardFileHoldsIsNotedUnderItsName) {
  std::string tmx = fixture("small_5x5_standard1.tmx");
  // Swaps the first 23 in the text, the lock tile, for a 7. If the fixture no longer holds a 23,
  // find gives npos and replace throws, which fails the test.
  tmx.replace(tmx.find("23"), 2, "7");
  const auto s = board(fixture("small_5x5"), tmx);
  ASSERT_EQ(s->load_notes.size(), 2u);
  EXPECT_EQ(s->load_notes[0].key, "lock_standard1.tmx");  // the tile
  EXPECT_EQ(s->load_notes[1].key, "lock_standard1.tmx");  // the code it gives
  // A note does not stop the load: the odd tile still gives a lock value.
  EXPECT_EQ(s->cells[0][2]->lock, 2);
}

TEST_F(ScreenTest, UnknownLayersAreNoted) {
  // Only the misspelt name is noted. The stone layer is far too short for four rows, yet it adds
  // no second note.
  const auto s = board(level(4, 3, 3, full_map(4, 3) + rec("jely", "111\n111\n111\n111\n") + rec("stone", "000")));
  ASSERT_EQ(s->load_notes.size(), 1u);
  // The key is the section that holds the unknown record, so the same mistake in the help part
  // below gives help.
  EXPECT_EQ(s->load_notes[0].key, "screen");
  EXPECT_NE(s->load_notes[0].text.find("\"jely\""), std::string::npos);
  EXPECT_EQ(s->cells[0][0]->jelly, 0);
  const auto h = board(level(4, 3, 3, full_map(4, 3), rec("help_point", "0,0")));
  ASSERT_EQ(h->load_notes.size(), 1u);
  EXPECT_EQ(h->load_notes[0].key, "help");
}

TEST_F(ScreenTest, HelpData) {
  const std::string screen = full_map(4, 3);
  // Marks row 0, columns 0 and 1. Points are written as row,column, so 0,0 and 0,1 lie inside the
  // mask and 0,2 outside.
  const std::string mask = rec("help_screen", "000\n000\n000\n110\n");
  struct Case {
    std::string help;
    bool help_on;
    std::string begin;
    std::string magic;
    std::size_t magic_points;
  };
  // A help_png_before empties help_png_begin, even when both are given. An empty mask turns the
  // help off but keeps the picture name, while a missing or unusable point clears the name as
  // well. For the booster, points off the board are dropped one by one: of 1,1, 7,0 and 2,2 two
  // remain on four rows. An unknown booster name drops the points with it, but points given with
  // no name at all are kept.
  const Case cases[] = {
      {rec("help_png_begin", "pic_1") + mask + rec("help_points", "0,0"), true, "pic_1", "", 0},
      {rec("help_png_begin", "pic_1") + rec("help_screen", "0000\n00000") + rec("help_points", "0,0"), false, "pic_1", "", 0},
      {rec("help_png_begin", "any") + rec("help_png_before", "before") + mask + rec("help_points", "0,1"), true, "", "", 0},
      // Every point outside the mask (or off the board): the tutorial is dropped.
      {rec("help_png_begin", "pic_1") + mask + rec("help_points", "0,2\n9,9"), false, "", "", 0},
      {rec("help_png_begin", "pic_1") + mask, false, "", "", 0},
      // A picture before the level ends on any tap: it needs no point.
      {rec("help_png_before", "before"), true, "", "", 0},
      {rec("helping_magic_gaming", "reset") + rec("VRK_helping_magic_gaming_points", "1,1\n7,0\n2,2"), false, "", "reset", 2},
      {rec("helping_magic_gaming", "bomb") + rec("VRK_helping_magic_gaming_points", "1,1"), false, "", "", 0},
      {rec("helping_magic_gaming", "ham") + rec("VRK_helping_magic_gaming_points", "1,1"), false, "", "", 0},
      {rec("helping_magic_gaming", "hammer,cross") + rec("VRK_helping_magic_gaming_points", "1,1"), false, "", "", 0},
      // A booster lesson without a point to use the booster on is dropped.
      {rec("helping_magic_gaming", "cross") + rec("VRK_helping_magic_gaming_points", "8,8"), false, "", "", 0},
      {rec("VRK_helping_magic_gaming_points", "1,1"), false, "", "", 1},
  };
  for (const Case& c : cases) {
    const auto s = board(level(4, 3, 3, screen, c.help));
    EXPECT_EQ(s->help_on, c.help_on) << c.help;
    EXPECT_EQ(s->help_png_begin, c.begin) << c.help;
    EXPECT_EQ(s->helping_magic_gaming, c.magic) << c.help;
    EXPECT_EQ(s->helping_magic_points.size(), c.magic_points) << c.help;
  }
}

TEST_F(ScreenTest, NoHelpRecordLeavesNoTutorial) {
  const auto s = board(level(4, 3, 3, full_map(4, 3)));
  EXPECT_FALSE(s->help_on);
  EXPECT_TRUE(s->help_png_begin.empty());
  EXPECT_TRUE(s->helping_magic_gaming.empty());
  // The mask has the size of the board even without a tutorial, so it can be indexed by any cell.
  EXPECT_EQ(s->help_mask, PF::create_matrix<int>(4, 3, 0));
}

TEST_F(ScreenTest, WriterGivesTheScreenSection) {
  // The last line covers the special codes: -1 under a hole, 9 for a stone and x for goods. The
  // writer gives x back as the number 12 and adds the stone to the stone layer as 010.
  const auto s = board(level(4, 3, 3, rec("map", "111\n111\n111\n011\n") + rec("symbol", "0,1,2\n1,2,0\n2,0,1\n-1,9,x\n")));
  const std::string text = s->of_create_string();
  // The tag is 12 characters long with its line ends, and the same tag closes the section.
  EXPECT_EQ(text.substr(0, 12), "\r\n[screen]\r\n");
  EXPECT_EQ(text.substr(text.size() - 12), "\r\n[screen]\r\n");
  EXPECT_EQ(PF::key(text, "map"), "\r\n111\r\n111\r\n111\r\n011\r\n");
  EXPECT_EQ(PF::key(text, "symbol"), "\r\n0,1,2\r\n1,2,0\r\n2,0,1\r\n-1,9,12\r\n");
  EXPECT_EQ(PF::key(text, "stone"), "\r\n000\r\n000\r\n000\r\n010\r\n");
  // Read back, the written section gives the same board.
  EXPECT_EQ(s->of_get_symbol_matrix_random(), board(level(4, 3, 3, text.substr(12, text.size() - 24)))->of_get_symbol_matrix_random());
}

}  // namespace
