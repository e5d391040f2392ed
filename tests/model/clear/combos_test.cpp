// What each combination of two special pieces records at once: reasons, in_combo, fly-to targets,
// changes to the two pieces and the pending activation.
#include <gtest/gtest.h>

#include <cstdlib>

#include "clear_test_util.h"

namespace {

using namespace clear_test;
using board_text::make_board;

// Applies the tap's action as the tap handler does and returns the board.
std::unique_ptr<VRK_CandyScreen> apply(const std::string& text, Cell tapped, Cell partner, int action,
                                       int same_bomb_type = 1) {
  // The partner that of_get_action_2 finds is handed on to do_clear, so the search and the
  // clearing are tested as one chain. The checks do not stop the test: a wrong partner is reported
  // and the clear still runs with it.
  auto screen = make_board(text, same_bomb_type);
  VRK_CellPoint found{-1, -1};
  EXPECT_EQ(screen->clear->of_get_action_2(tapped.first, tapped.second, found), action);
  EXPECT_EQ(found, (VRK_CellPoint{partner.first, partner.second}));
  screen->clear->do_clear(VRK_CellPoint{tapped.first, tapped.second}, found, action);
  return screen;
}

const VRK_CandyCell& at(const VRK_CandyScreen& screen, int row, int col) { return *screen.cells[row][col]; }

TEST(Combination, LineAndLine) {
  // Tapped row line at (2, 2), its partner a column line above it; goods in the row are passed over.
  auto screen = apply(filled(5, 5, {{{2, 2}, "0H"}, {{3, 2}, "1V"}, {{2, 0}, "G"}}), {2, 2}, {3, 2}, 2);
  // The two lines cross at the tapped cell. Row 2 gives columns 1, 3 and 4, and column 2 gives
  // rows 0, 1 and 4 plus the partner at (3, 2), which therefore holds two reasons. The tapped cell
  // keeps just its plain one.
  std::map<Cell, Reasons> expected = each({{2, 1}, {2, 3}, {2, 4}, {0, 2}, {1, 2}, {4, 2}}, {reason_line});
  expected[{2, 2}] = {reason_plain};
  expected[{3, 2}] = {reason_plain, reason_line};
  EXPECT_EQ(recorded(*screen), expected);
  EXPECT_EQ(in_combo(*screen), (std::vector<Cell>{{2, 2}, {3, 2}}));
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{3, 2}, {2, 2}}}));
  ASSERT_EQ(screen->needing.size(), 1u);
  EXPECT_EQ(screen->needing[0].type, doing_line_line);
  EXPECT_EQ(screen->needing[0].point, (VRK_CellPoint{2, 2}));
  // The colour is the tapped line's 0, not the partner's 1.
  EXPECT_EQ(screen->needing[0].colour, 0);
}

TEST(Combination, BombAndBomb) {
  // Two bombs queue nothing and stay out of in_combo; what marks the combination afterwards is
  // tool_state 3 on both pieces.
  auto screen = apply(filled(5, 5, {{{2, 2}, "0B"}, {{2, 3}, "1B"}}), {2, 2}, {2, 3}, 3);
  EXPECT_EQ(recorded(*screen), (each({{2, 2}, {2, 3}}, {reason_plain})));
  EXPECT_TRUE(in_combo(*screen).empty());
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{2, 3}, {2, 2}}}));
  EXPECT_EQ(at(*screen, 2, 2).tool_state, 3);
  EXPECT_EQ(at(*screen, 2, 3).tool_state, 3);
  EXPECT_TRUE(screen->needing.empty());
}

TEST(Combination, BombAndLineAtTheBottomEdge) {
  // Tapped bomb at (0, 2), row line to its right; goods in the square are left out.
  auto screen = apply(filled(4, 5, {{{0, 2}, "0B"}, {{0, 3}, "3H"}, {{1, 1}, "G"}}), {0, 2}, {0, 3}, 4);
  // The 3x3 square around (0, 2) loses its lower row to the board edge. Rows 0 and 1 over columns
  // 1 to 3 make six cells, and the goods at (1, 1) leave five.
  EXPECT_EQ(recorded(*screen), (each({{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}}, {reason_plain})));
  EXPECT_EQ(in_combo(*screen), (std::vector<Cell>{{0, 2}, {0, 3}}));
  // Both pieces lose their tool at once, so the queued record has to carry what the combination
  // still has to do.
  EXPECT_EQ(at(*screen, 0, 2).tool, 0);
  EXPECT_EQ(at(*screen, 0, 3).tool, 0);
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{0, 3}, {0, 2}}}));
  ASSERT_EQ(screen->needing.size(), 1u);
  const ToolNeeding& record = screen->needing[0];
  EXPECT_EQ(record.type, doing_bomb_line_row);
  EXPECT_EQ(record.point, (VRK_CellPoint{0, 2}));
  // The colour comes from the line, although the bomb, of colour 0, was tapped.
  EXPECT_EQ(record.colour, 3);
  EXPECT_EQ(record.stage, 1);

  // First stage: the two rows through the bomb that lie on the board, own cells excluded, goods passed.
  screen->clear->do_remove_clear_and_combine_status();
  // Both rows leave out the cell in the bomb's column, (0, 2) and (1, 2), and row 1 also passes
  // the goods at (1, 1): 4 + 3 = 7 cells.
  screen->clear->VRK_do_need_tool_clearing(record);
  std::map<Cell, Reasons> rows = each({{0, 0}, {0, 1}, {0, 3}, {0, 4}, {1, 0}, {1, 3}, {1, 4}}, {reason_line});
  EXPECT_EQ(recorded(*screen), rows);
  // Second stage: the three columns.
  screen->clear->do_remove_clear_and_combine_status();
  // The second stage works on a copy, so the queued record itself stays at stage 1.
  ToolNeeding second = record;
  second.type = doing_bomb_line_col;
  second.stage = 2;
  screen->clear->VRK_do_need_tool_clearing(second);
  std::map<Cell, Reasons> cols;
  // Row 0 is the bomb's own row and is left out of the columns; without the goods at (1, 1) the
  // nine cells above it come to eight.
  for (int r = 1; r < 4; ++r) {
    for (int c = 1; c <= 3; ++c) {
      if (r != 1 || c != 1) cols[{r, c}] = {reason_line};
    }
  }
  EXPECT_EQ(recorded(*screen), cols);
}

TEST(Combination, BombAndLineOneAboveTheOtherHitsColumnsFirst) {
  // Here the pieces share a column, so the columns come first; in the test before, they share a
  // row and the rows come first.
  auto screen = apply(filled(5, 5, {{{2, 2}, "0V"}, {{3, 2}, "1B"}}), {2, 2}, {3, 2}, 4);
  ASSERT_EQ(screen->needing.size(), 1u);
  EXPECT_EQ(screen->needing[0].type, doing_bomb_line_col);
  EXPECT_EQ(screen->needing[0].colour, 0);  // the line's colour
  // The square lies wholly on the board and holds no goods, hence 3 x 3 cells.
  EXPECT_EQ(recorded(*screen).size(), 9u);
}

TEST(Combination, ColourBombAndCandyInSwapMode) {
  auto screen = make_board(filled(4, 4, {{{1, 1}, "S"}, {{1, 2}, "2"}}));
  // The test calls do_clear itself, since apply would first ask for a tap action. The candy is
  // passed first and the colour bomb second, yet the record's point is the colour bomb's cell: the
  // order of the two arguments does not decide it.
  EXPECT_EQ(screen->clear->do_clear(VRK_CellPoint{1, 2}, VRK_CellPoint{1, 1}, 5), 2);
  EXPECT_EQ(recorded(*screen), (each({{1, 1}, {1, 2}}, {reason_plain})));
  EXPECT_EQ(in_combo(*screen), (std::vector<Cell>{{1, 1}, {1, 2}}));
  EXPECT_TRUE(fly_to(*screen).empty());
  ASSERT_EQ(screen->needing.size(), 1u);
  const ToolNeeding& record = screen->needing[0];
  EXPECT_EQ(record.type, doing_same);
  EXPECT_EQ(record.point, (VRK_CellPoint{1, 1}));
  EXPECT_EQ(record.same_colour, 2);
  // Every candy of colour 2, the pair's own among them, row by row from the bottom.
  EXPECT_EQ(cells_of(record.same_targets), (std::vector<Cell>{{0, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 3}}));
}

TEST(Combination, ColourBombAndLine) {
  auto screen = apply(filled(4, 4, {{{1, 1}, "3H"}, {{1, 2}, "S"}}), {1, 1}, {1, 2}, 6);
  EXPECT_EQ(recorded(*screen), (each({{1, 1}, {1, 2}}, {reason_plain})));
  EXPECT_EQ(in_combo(*screen), (std::vector<Cell>{{1, 1}, {1, 2}}));
  // The line flies into the colour bomb, which gets its own cell as its target.
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{1, 1}, {1, 2}}, {{1, 2}, {1, 2}}}));
  ASSERT_EQ(screen->needing.size(), 1u);
  const ToolNeeding& record = screen->needing[0];
  EXPECT_EQ(record.type, doing_same_line);
  EXPECT_EQ(record.point, (VRK_CellPoint{1, 2}));
  EXPECT_EQ(record.colour, 3);
  EXPECT_EQ(record.same_colour, 3);
  // The line lends its colour 3 to the search, and its own cell (1, 1) is a target beside the four
  // filler candies.
  EXPECT_EQ(cells_of(record.same_targets), (std::vector<Cell>{{0, 2}, {1, 0}, {1, 1}, {2, 2}, {3, 0}}));
}

TEST(Combination, ColourBombAndBombTypeOneTurnsTheBombIntoAnArmedColourBomb) {
  auto screen = apply(filled(4, 4, {{{1, 1}, "S"}, {{2, 1}, "4B"}}), {1, 1}, {2, 1}, 7, 1);
  // With type 1 the bomb is not recorded, because it stays on the board in its new form.
  EXPECT_EQ(recorded(*screen), (each({{1, 1}}, {reason_plain})));
  EXPECT_EQ(in_combo(*screen), (std::vector<Cell>{{1, 1}}));
  const VRK_CandyCell& bomb = at(*screen, 2, 1);
  EXPECT_EQ(bomb.symbol, 8);
  EXPECT_EQ(bomb.tool, 5);
  EXPECT_TRUE(bomb.bomb_armed);
  // An armed piece with clearable off is passed over by do_clear_auto, as the automatic clear
  // tests show, so the new colour bomb does not fire while the flag is off.
  EXPECT_FALSE(bomb.clearable);
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{1, 1}, {2, 1}}, {{2, 1}, {2, 1}}}));
  ASSERT_EQ(screen->needing.size(), 1u);
  const ToolNeeding& record = screen->needing[0];
  EXPECT_EQ(record.type, doing_same_bomb);
  EXPECT_EQ(record.point, (VRK_CellPoint{2, 1}));
  // The 4 is the bomb's old colour, which its cell no longer shows once its symbol is 8.
  EXPECT_EQ(record.same_colour, 4);
  EXPECT_EQ(cells_of(record.same_targets), (std::vector<Cell>{{0, 3}, {2, 3}, {3, 1}}));  // not the bomb
}

TEST(Combination, ColourBombAndBombTypesTwoAndThree) {
  // Both types give the same result: the bomb is cleared together with the colour bomb instead of
  // being turned into one, so its cell (1, 1) stays among the targets of colour 4.
  for (int type : {2, 3}) {
    SCOPED_TRACE(type);
    auto screen = apply(filled(4, 4, {{{1, 1}, "4B"}, {{1, 2}, "S"}}), {1, 1}, {1, 2}, 7, type);
    EXPECT_EQ(recorded(*screen), (each({{1, 1}, {1, 2}}, {reason_plain})));
    EXPECT_EQ(in_combo(*screen), (std::vector<Cell>{{1, 1}, {1, 2}}));
    EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{1, 1}, {1, 2}}, {{1, 2}, {1, 2}}}));
    ASSERT_EQ(screen->needing.size(), 1u);
    EXPECT_EQ(screen->needing[0].type, doing_same_bomb);
    EXPECT_EQ(screen->needing[0].point, (VRK_CellPoint{1, 2}));
    EXPECT_EQ(cells_of(screen->needing[0].same_targets), (std::vector<Cell>{{0, 3}, {1, 1}, {2, 3}, {3, 1}}));
  }
}

TEST(Combination, TwoColourBombsTargetEveryClearableCellColumnByColumn) {
  const std::string text =
      "#  G  1  .\n"
      "X  2  3  1\n"
      "S  S  4  2\n"
      "3  1  2  3\n";
  auto screen = make_board(text);
  screen->cells[2][2]->symbol = 9;  // a cake quarter is no target
  screen->cells[2][2]->stone_type = 11;
  screen->cells[2][2]->stone_hits = 2;
  VRK_CellPoint partner{-1, -1};
  ASSERT_EQ(screen->clear->of_get_action_2(1, 0, partner), 8);
  EXPECT_EQ(partner, (VRK_CellPoint{1, 1}));
  screen->clear->do_clear(VRK_CellPoint{1, 0}, partner, 8);
  // The stone above the tapped bomb takes the neighbour hit of a plain clear.
  EXPECT_EQ(recorded(*screen), (each({{1, 0}, {1, 1}, {2, 0}}, {reason_plain})));
  EXPECT_EQ(in_combo(*screen), (std::vector<Cell>{{1, 0}, {1, 1}}));
  // This record is kept in same_same and not in needing. The partner fills point and point3, the
  // tapped cell point2.
  const ToolNeeding& record = *screen->same_same;
  EXPECT_EQ(record.type, doing_same_same);
  EXPECT_EQ(record.point, (VRK_CellPoint{1, 1}));
  EXPECT_EQ(record.point2, (VRK_CellPoint{1, 0}));
  EXPECT_EQ(record.point3, (VRK_CellPoint{1, 1}));
  // The list goes up a column before it moves right. The hole (3, 0), the goods (3, 1), the empty
  // cell (3, 3), the cake quarter and the two colour bombs are missing, while the stone at (2, 0)
  // remains a target although it has already been hit.
  EXPECT_EQ(cells_of(record.same_same_targets),
            (std::vector<Cell>{{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}}));
  EXPECT_TRUE(screen->needing.empty());
}

TEST(Combination, FishWithColourBombLineAndBomb) {
  struct Case {
    const char* name;
    std::map<Cell, std::string> given;
    Cell tapped, partner;
    int action;
    VRK_ToolDoingType type;
    Cell fly_from, fly_to;  // A flies to B
  };
  const std::vector<Case> cases = {
      {"fish tapped, colour bomb partner", {{{1, 1}, "0F"}, {{1, 2}, "S"}}, {1, 1}, {1, 2}, 9,
       doing_fish_same, {1, 1}, {1, 2}},
      {"line tapped, fish partner", {{{1, 1}, "2V"}, {{2, 1}, "0F"}}, {1, 1}, {2, 1}, 10, doing_fish_line,
       {2, 1}, {1, 1}},
      {"fish tapped, bomb partner", {{{1, 1}, "0F"}, {{0, 1}, "3B"}}, {1, 1}, {0, 1}, 11, doing_fish_bomb,
       {1, 1}, {0, 1}},
  };
  // Whichever piece was tapped, the fish flies to the other one, and the record's point is that
  // other piece's cell.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<Cell, std::string> given = c.given;
    given[{3, 3}] = "4J";  // the only jelly candidate: the fish aims at it
    auto screen = apply(filled(4, 4, given), c.tapped, c.partner, c.action);
    EXPECT_EQ(recorded(*screen), (each({c.tapped, c.partner}, {reason_plain})));
    EXPECT_EQ(in_combo(*screen).size(), 2u);
    EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{c.fly_from, c.fly_to}}));
    ASSERT_EQ(screen->needing.size(), 1u);
    const ToolNeeding& record = screen->needing[0];
    EXPECT_EQ(record.type, c.type);
    EXPECT_EQ(record.point, (VRK_CellPoint{c.fly_to.first, c.fly_to.second}));
    // The fish's colour 0 is stored in these three cases, even beside a line of colour 2 or a bomb
    // of colour 3.
    EXPECT_EQ(record.colour, 0);
    EXPECT_EQ(record.fish_colour, 0);
    EXPECT_EQ(cells_of(record.fish_targets), (std::vector<Cell>{{3, 3}}));
  }
}

TEST(Combination, FishWithoutAnyTargetHitsNothing) {
  const std::string text =
      "G  G  G\n"
      ".  .  .\n"
      "0F 1H G\n"
      "G  .  G\n";
  // Apart from the pair the board holds goods and empty cells, so a record is queued but its
  // target list is empty.
  auto screen = apply(text, {1, 0}, {1, 1}, 10);
  ASSERT_EQ(screen->needing.size(), 1u);
  EXPECT_TRUE(screen->needing[0].fish_targets.empty());
  // The pair's own records are wiped first, so that whatever is found afterwards would come from
  // the activation.
  screen->clear->do_remove_clear_and_combine_status();
  screen->clear->VRK_do_need_tool_clearing(screen->needing[0]);
  EXPECT_TRUE(recorded(*screen).empty());
}

TEST(Combination, WheelTakesTheModeAndSideOfItsPartner) {
  struct Case {
    const char* name;
    Cell partner;
    std::string piece;
    int action, mode, direction;
  };
  // Rows count upward, so (3, 2) is above the wheel. Seen from the wheel, direction 1 is right, 2
  // below, 3 left and 4 above; the mode depends on the kind of partner.
  const std::vector<Case> cases = {
      {"line above", {3, 2}, "1H", 13, 1, 4},
      {"bomb to the left", {2, 1}, "1B", 14, 4, 3},
      {"colour bomb to the right", {2, 3}, "S", 15, 2, 1},
      {"fish below", {1, 2}, "1F", 16, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = apply(filled(5, 5, {{{2, 2}, "W"}, {c.partner, c.piece}}), {2, 2}, c.partner, c.action);
    EXPECT_EQ(recorded(*screen), (each({{2, 2}, c.partner}, {reason_plain})));
    EXPECT_TRUE(in_combo(*screen).empty());
    EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{2, 2}, {2, 2}}, {c.partner, {2, 2}}}));
    EXPECT_EQ(at(*screen, 2, 2).wheel_mode, c.mode);
    EXPECT_EQ(at(*screen, 2, 2).wheel_direction, c.direction);
    // Nothing is queued, as the mode and direction written into the wheel's cell describe the
    // combination.
    EXPECT_TRUE(screen->needing.empty());
  }

  // The tapped piece is the bomb: the wheel is the partner and looks toward the bomb.
  auto screen = apply(filled(5, 5, {{{2, 2}, "0B"}, {{3, 2}, "W"}}), {2, 2}, {3, 2}, 14);
  EXPECT_EQ(at(*screen, 3, 2).wheel_mode, 4);
  // The wheel at (3, 2) has the bomb below it, hence direction 2, and the bomb flies to it
  // although the bomb was tapped.
  EXPECT_EQ(at(*screen, 3, 2).wheel_direction, 2);
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{2, 2}, {3, 2}}, {{3, 2}, {3, 2}}}));

  // A wheel and a candy (swap mode): mode 0.
  auto swap = make_board(filled(5, 5, {{{2, 2}, "W"}}));
  swap->clear->do_clear(VRK_CellPoint{2, 2}, VRK_CellPoint{2, 1}, 12);
  EXPECT_EQ(at(*swap, 2, 2).wheel_mode, 0);
  EXPECT_EQ(at(*swap, 2, 2).wheel_direction, 3);
}

TEST(Combination, TwoWheelsLookAtEachOther) {
  auto screen = apply(filled(5, 5, {{{1, 2}, "W"}, {{2, 2}, "W"}}), {1, 2}, {2, 2}, 17);
  EXPECT_EQ(recorded(*screen), (each({{1, 2}, {2, 2}}, {reason_plain})));
  // The partner flies to the tapped wheel, which gets no entry of its own here, unlike a wheel
  // paired with another special piece.
  EXPECT_EQ(fly_to(*screen), (std::map<Cell, Cell>{{{2, 2}, {1, 2}}}));
  EXPECT_EQ(at(*screen, 1, 2).wheel_mode, 3);
  EXPECT_EQ(at(*screen, 2, 2).wheel_mode, 3);
  EXPECT_EQ(at(*screen, 1, 2).wheel_direction, 4);
  EXPECT_EQ(at(*screen, 2, 2).wheel_direction, 2);
}

TEST(Combination, EveryCombinationNeedsBothPointsOnTheBoard) {
  auto screen = make_board(filled(4, 4, {{{1, 1}, "0H"}}));
  VRK_CandyScreenClear& rules = *screen->clear;
  // The pair (-1, -1) is what a partner search starts from, so it can arrive here when nothing was
  // found. The last call uses (4, 0), the first row above a board of 4 rows. A refused call
  // returns false and leaves neither a record nor a queued activation.
  const VRK_CellPoint in{1, 1}, off{-1, -1};
  EXPECT_FALSE(rules.do_clear_line_line(off, in));
  EXPECT_FALSE(rules.do_clear_bomb_line(in, off));
  EXPECT_FALSE(rules.do_clear_same_same(in, off));
  EXPECT_FALSE(rules.do_clear_fish_same(off, in));
  EXPECT_FALSE(rules.do_clear_wheel_pub(in, off, 13));
  EXPECT_FALSE(rules.do_clear_wheel_wheel(in, VRK_CellPoint{4, 0}));
  EXPECT_TRUE(recorded(*screen).empty());
  EXPECT_TRUE(screen->needing.empty());
}

}  // namespace
