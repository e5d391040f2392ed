// Firing pending activations, the hits on obstacles next to cleared candies, the booster hit and the
// wind release.
#include <gtest/gtest.h>

#include <cstdlib>

#include "clear_test_util.h"

namespace {

using namespace clear_test;
using board_text::make_board;

// The position is taken as a row and column pair, the form in which the expected cells are written
// too.
ToolNeeding record_of(VRK_ToolDoingType type, Cell point) {
  ToolNeeding record(type);
  record.point = VRK_CellPoint{point.first, point.second};
  return record;
}

// The first text line is the top row, here row 3. From column 3 the line goes left through 2 and
// 1, where the move stone takes its hit and ends that side, so column 0 has no record. To the
// right it hits 4, skips the goods at 5 and still reaches 6. Its own cell is hit as well.
TEST(Activation, RowLineStopsAfterAMoveStoneAndPassesOverGoods) {
  auto screen = make_board("1 M 2 0H 3 G 4\n" "2 3 4 1 2 3 1\n" "1 2 3 4 1 2 3\n" "3 4 1 2 3 4 1\n");
  screen->clear->VRK_do_need_tool_clearing(record_of(doing_line_row, {3, 3}));
  EXPECT_EQ(recorded(*screen), (each({{3, 2}, {3, 1}, {3, 4}, {3, 6}, {3, 3}}, {reason_line})));
}

// Column 1 holds, from row 4 down, goods, a stone, the line piece, chocolate and the cell marked
// with a dot. The chocolate does not stop the line, so row 0 is still hit; goods in row 4 get no
// record.
TEST(Activation, ColumnLineHitsEverythingButGoodsAndSkipsItsOwnCellWhenAsked) {
  auto screen = make_board(filled(5, 3, {{{4, 1}, "G"}, {{3, 1}, "X"}, {{2, 1}, "0V"}, {{1, 1}, "C"}, {{0, 1}, "."}}));
  ToolNeeding record = record_of(doing_line_col, {2, 1});
  record.skip_own_cell = true;
  screen->clear->VRK_do_need_tool_clearing(record);
  EXPECT_EQ(recorded(*screen), (each({{1, 1}, {0, 1}, {3, 1}}, {reason_line})));
  // A board of 5 rows ends at row 4, so a line that starts in row 5 must report false.
  EXPECT_FALSE(screen->clear->do_tool_line_col(VRK_CellPoint{5, 1}, true));
}

TEST(Activation, BombSquareInACornerAndInTheMiddle) {
  struct Case {
    Cell point;
    VRK_ToolDoingType type;
    std::size_t cells;
  };
  // The counts are the square cut off at the board's edge, less the bomb's own cell. The small
  // bomb reaches one cell and the big one two: at 0,0 that leaves 2x2-1 = 3 and 3x3-1 = 8, in the
  // middle 3x3-1 = 8 and 5x5-1 = 24, and at 0,2 the big one covers 3 rows of 5, so 15-1 = 14.
  const std::vector<Case> cases = {
      {{0, 0}, doing_bomb, 3}, {{0, 0}, doing_bomb_big, 8}, {{4, 4}, doing_bomb_big, 8},
      {{2, 2}, doing_bomb, 8}, {{2, 2}, doing_bomb_big, 24}, {{0, 2}, doing_bomb_big, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.first << "," << c.point.second << " type " << c.type);
    auto screen = make_board(filled(5, 5, {}));
    screen->clear->VRK_do_need_tool_clearing(record_of(c.type, c.point));
    const auto cells = recorded(*screen);
    EXPECT_EQ(cells.size(), c.cells);
    EXPECT_EQ(cells.count(c.point), 0u);
    for (const auto& [cell, reasons] : cells) EXPECT_EQ(reasons, (Reasons{reason_bomb}));
  }
  auto goods = make_board(filled(5, 5, {{{1, 1}, "G"}}));
  // False selects the small square. Of the corner's three neighbours the goods at 1,1 are left
  // out, which leaves two.
  goods->clear->do_tool_bomb(VRK_CellPoint{0, 0}, false);
  EXPECT_EQ(recorded(*goods), (each({{0, 1}, {1, 0}}, {reason_bomb})));
}

TEST(Activation, ColourBombRecordsByTypeAndSameBombType) {
  // A target either gets a clear reason or is turned into an armed piece, never both, so tool and
  // state matter only when reason is false.
  struct Case {
    const char* name;
    VRK_ToolDoingType type;
    int same_bomb_type;
    bool reason;   // the targets get reason_same
    int tool;      // else they become this armed piece (0: a line of either direction)
    int state;
  };
  const std::vector<Case> cases = {
      {"lone colour bomb", doing_same, 1, true, 0, 0},
      {"colour bomb and bomb, type 1", doing_same_bomb, 1, true, 0, 0},
      {"colour bomb and bomb, type 2", doing_same_bomb, 2, false, 4, 1},
      {"colour bomb and bomb, type 3", doing_same_bomb, 3, false, 4, 2},
      {"colour bomb and line", doing_same_line, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction of a new line piece may be either one; the fixed seed makes a failing run
    // repeatable.
    std::srand(11);
    auto screen = make_board(filled(5, 5, {}), c.same_bomb_type);
    ToolNeeding record = record_of(c.type, {4, 4});
    record.same_colour = 2;
    record.same_targets = screen->of_get_same_aims(2, record.point, record.point);
    // The loops below run over these targets, so an empty list would let the case pass without
    // checking anything.
    ASSERT_EQ(record.same_targets.size(), 5u);
    screen->clear->VRK_do_need_tool_clearing(record);
    if (c.reason) {
      EXPECT_EQ(recorded(*screen), each(cells_of(record.same_targets), {reason_same}));
      continue;
    }
    // Armed pieces are not cleared in this step: the change is on the cells, and no reason is
    // recorded yet.
    EXPECT_TRUE(recorded(*screen).empty());
    for (const VRK_CellPoint& p : record.same_targets) {
      const VRK_CandyCell& cell = *screen->cells[p.row][p.col];
      EXPECT_TRUE(cell.bomb_armed);
      EXPECT_EQ(cell.symbol, 2);
      if (c.tool == 0) {
        EXPECT_TRUE(cell.tool == 1 || cell.tool == 2) << cell.tool;
      } else {
        EXPECT_EQ(cell.tool, c.tool);
        EXPECT_EQ(cell.tool_state, c.state);
      }
    }
  }
}

TEST(Activation, ColourBombPiecesAreNotMadeOnClearedTargets) {
  // The partner of a colour bomb + line, cleared in the round before its record fires, stays empty.
  for (VRK_ToolDoingType type : {doing_same_line, doing_same_bomb}) {
    SCOPED_TRACE(type);
    auto screen = make_board(filled(4, 4, {}), 3);
    ToolNeeding record = record_of(type, {0, 0});
    record.same_targets = {{0, 1}, {1, 3}};
    VRK_CandyCell& gone = *screen->cells[0][1];
    gone.symbol = -1;
    // A check of the tool code alone would therefore take this cell for a live piece; the empty
    // symbol is what tells them apart.
    gone.tool = 1;  // a cleared line piece keeps its tool code on the empty cell
    screen->clear->VRK_do_need_tool_clearing(record);
    EXPECT_FALSE(gone.bomb_armed);
    EXPECT_EQ(gone.symbol, -1);
    // The second target still holds a candy and must be armed, which shows that the record did
    // fire and passed over just the cleared cell.
    EXPECT_TRUE(screen->cells[1][3]->bomb_armed);
  }
}

TEST(Activation, FishTargetGetsItsHitAndItsNewPiece) {
  struct Case {
    VRK_ToolDoingType type;
    int tool;  // 0: a line of either direction; -1: no new piece
  };
  for (const Case& c : std::vector<Case>{{doing_fish, -1}, {doing_fish_bomb, 4}, {doing_fish_line, 0},
                                         {doing_fish_same, 6}}) {
    SCOPED_TRACE(c.type);
    // The chocolate at 2,2 lies beside the target at 2,1, ready to show a neighbour hit if one
    // were made.
    auto screen = make_board(filled(4, 4, {{{2, 2}, "C"}}));
    ToolNeeding record = record_of(c.type, {0, 0});
    record.fish_targets = {{2, 1}};
    screen->clear->VRK_do_need_tool_clearing(record);
    // A fish target next to chocolate leaves the chocolate alone.
    EXPECT_EQ(recorded(*screen), (each({{2, 1}}, {reason_fish})));
    // The new piece is noted in combine_tools for the target's position, and fish_created lists
    // that position; 0 means no piece is planned there.
    const int made = screen->combine_tools[2][1];
    if (c.tool < 0) {
      EXPECT_EQ(made, 0);
      EXPECT_TRUE(screen->fish_created.empty());
      continue;
    }
    if (c.tool == 0) {
      EXPECT_TRUE(made == 1 || made == 2) << made;
    } else {
      EXPECT_EQ(made, c.tool);
    }
    EXPECT_EQ(cells_of(screen->fish_created), (std::vector<Cell>{{2, 1}}));
  }
  // A target that may not receive a piece (a stone) only takes the hit.
  auto screen = make_board(filled(4, 4, {{{2, 1}, "X"}}));
  // The same record type made a piece with tool 4 on a candy above, so the stone alone accounts
  // for the difference.
  ToolNeeding record = record_of(doing_fish_bomb, {0, 0});
  record.fish_targets = {{2, 1}};
  screen->clear->VRK_do_need_tool_clearing(record);
  EXPECT_EQ(recorded(*screen), (each({{2, 1}}, {reason_fish})));
  EXPECT_EQ(screen->combine_tools[2][1], 0);
  EXPECT_TRUE(screen->fish_created.empty());
}

TEST(Activation, TypesWithoutCellsOfTheirOwn) {
  auto screen = make_board(filled(4, 4, {}));
  EXPECT_FALSE(screen->clear->VRK_do_need_tool_clearing(ToolNeeding(doing_none)));
  // These types report true although they record no cell, while doing_none reports false, so the
  // result does not tell whether anything was hit.
  for (VRK_ToolDoingType type : {doing_line_line, doing_same_same, doing_wheel, doing_wheel_wheel}) {
    EXPECT_TRUE(screen->clear->VRK_do_need_tool_clearing(record_of(type, {1, 1})));
  }
  EXPECT_TRUE(recorded(*screen).empty());
}

// Neighbour hits: the board's obstacles next to cells given their reasons.
struct HitCase {
  const char* name;
  std::string board;
  std::map<Cell, Reasons> given;     // reasons recorded before the neighbour hits
  std::map<Cell, Reasons> expected;  // every record afterwards
};

TEST(NeighbourHits, WhichObstaclesAClearedCandyHits) {
  // Boards are drawn with the top row first, so the top line is row 3. In the first case the stone
  // at 3,1 lies between two cleared candies and is hit by both, giving {1, 1}; the oiled candy in
  // the same place gets one reason however many neighbours were cleared.
  const std::vector<HitCase> cases = {
      {"stone between two cleared candies", "0 X 0\n1 2 3\n3 1 2\n1 2 3\n",
       {{{3, 0}, {1}}, {{3, 2}, {1}}},
       {{{3, 0}, {1}}, {{3, 2}, {1}}, {{3, 1}, {1, 1}}}},
      {"oiled candy between two cleared candies", "0 1O 0\n1 2 3\n3 1 2\n1 2 3\n",
       {{{3, 0}, {1}}, {{3, 2}, {1}}},
       {{{3, 0}, {1}}, {{3, 2}, {1}}, {{3, 1}, {1}}}},
      {"locked candy hit once: chocolate and oil, not stones", "X 0L C\n1 1O 3\n3 1 2\n1 2 3\n",
       {{{3, 1}, {1}}},
       {{{3, 1}, {1}}, {{3, 2}, {1}}, {{2, 1}, {1}}}},
      {"candy cleared by a line: chocolate, not stones", "X 0 C\n1 M 3\n3 1 2\n1 2 3\n",
       {{{3, 1}, {3}}},
       {{{3, 1}, {3}}, {{3, 2}, {1}}}},
      {"colour-bomb hit: stones and move stones, not bugs", "X 0 M\n1 U 3\n3 1 2\n1 2 3\n",
       {{{3, 1}, {5}}},
       {{{3, 1}, {5}}, {{3, 0}, {1}}, {{3, 2}, {1}}}},
      {"bomb hit: chocolate only", "X 0 C\n1 2 3\n3 1 2\n1 2 3\n",
       {{{3, 1}, {4}}},
       {{{3, 1}, {4}}, {{3, 2}, {1}}}},
      {"coloured-block quarter takes a block hit", "0 1 2\n1 2 3\n3 1 2\n1 2 3\n",
       {{{3, 1}, {1}}},
       {{{3, 1}, {1}}, {{3, 0}, {2}}}},
      {"stone hit by a cleared stone: nothing more", "X X 1\n1 2 3\n3 1 2\n1 2 3\n",
       {{{3, 0}, {1}}},
       {{{3, 0}, {1}}}},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = make_board(c.board);
    // The quarter is set up by hand in the case whose name contains "block"; that word in another
    // case's name would put a quarter at 3,0 there too.
    if (std::string(c.name).find("block") != std::string::npos) {
      VRK_CandyCell& quarter = *screen->cells[3][0];
      quarter.symbol = 9;
      quarter.stone_type = 21;
      quarter.stone_hits = 3;
    }
    for (const auto& [cell, reasons] : c.given) {
      // Reasons are written straight into the records, so only the neighbour step is under test
      // and not how a candy came to be cleared.
      for (int code : reasons) screen->clear_records[cell.first][cell.second].reasons.push_back(ClearReason{code});
    }
    screen->clear->VRK_do_exp_around();
    // The whole map is compared, so an obstacle that should be spared, such as the bug at 2,1 in
    // the colour-bomb case, fails the case if it gets any record.
    EXPECT_EQ(recorded(*screen), c.expected);
  }
}

TEST(BoosterHit, OneCellByItsKind) {
  auto screen = make_board(filled(4, 4, {{{0, 1}, "G"}, {{0, 2}, "#"}}));
  VRK_CandyCell& block = *screen->cells[1][1];
  block.symbol = 9;
  block.stone_type = 22;
  block.stone_hits = 2;
  screen->cells[2][2]->wind = 2;
  VRK_CandyScreenClear& rules = *screen->clear;
  rules.do_clear_cell_by_magic(1, 1, true);   // block quarter with 2 hits: block hit
  rules.do_clear_cell_by_magic(0, 0, true);   // candy: plain
  rules.do_clear_cell_by_magic(0, 1, false);  // goods: nothing
  rules.do_clear_cell_by_magic(0, 2, false);  // hole: nothing
  rules.do_clear_cell_by_magic(2, 2, false);  // wind: nothing
  rules.do_clear_cell_by_magic(4, 0, false);  // off the board
  // Four of the six calls must leave no trace, and the one outside the board must not touch any
  // record.
  EXPECT_EQ(recorded(*screen), (std::map<Cell, Reasons>{{{1, 1}, {2}}, {{0, 0}, {1}}}));
  block.stone_hits = 1;
  rules.do_clear_cell_by_magic(1, 1, true);  // one hit left: plain
  // Records are not emptied between calls, so the plain reason 1 is added after the block hit 2
  // from the first call.
  EXPECT_EQ(reasons_at(*screen, 1, 1), (Reasons{2, 1}));
}

// Wind 1 is the caught state, the one a bomb turns wind 2 into in the cell tests. It must drop to
// 0, while wind 2 stays as it is.
TEST(Wind, ATapReleasesCaughtWindOnly) {
  auto screen = make_board(filled(4, 4, {}));
  screen->cells[0][0]->wind = 1;
  screen->cells[1][1]->wind = 2;
  screen->clear->do_clear_wind();
  EXPECT_EQ(screen->cells[0][0]->wind, 0);
  EXPECT_EQ(screen->cells[1][1]->wind, 2);
}

}  // namespace
