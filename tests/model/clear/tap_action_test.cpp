// The tap action: the pairing of two special pieces, the partner search and its tie-break, and the
// plain group clear with the special piece its size makes.
#include <gtest/gtest.h>

#include "clear_test_util.h"

namespace {

using namespace clear_test;
using board_text::make_board;

// Presets the partner to (-1, -1), so a position left by an earlier call cannot pass for one found
// by this call. The action code is returned, the partner comes back through the reference.
int action_at(VRK_CandyScreen& screen, int row, int col, VRK_CellPoint& partner) {
  partner = VRK_CellPoint{-1, -1};
  return screen.clear->of_get_action_2(row, col, partner);
}

// Runs the 36 ordered pairs on the same two cells. (2, 1) counts as above (1, 1), so a higher row
// index means a higher cell.
TEST(TapAction, PairingOfEveryTwoSpecialPiecesInBothOrders) {
  // Row line, column line, bomb, colour bomb, fish, wheel; the column line pairs like the row line.
  const std::vector<std::string> pieces = {"0H", "0V", "0B", "S", "0F", "W"};
  const int kind[] = {0, 0, 1, 2, 3, 4};
  // The table is symmetric, so the code depends on the pair and not on which piece was tapped:
  // bomb with fish is table[1][3] = 11 and fish with bomb is table[3][1] = 11. Two fish give 1,
  // the code of the plain clear.
  const int table[5][5] = {
      {2, 4, 6, 10, 13}, {4, 3, 7, 11, 14}, {6, 7, 8, 9, 15}, {10, 11, 9, 1, 16}, {13, 14, 15, 16, 17}};
  for (std::size_t t = 0; t < pieces.size(); ++t) {
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      SCOPED_TRACE(pieces[t] + " tapped, " + pieces[p] + " above");
      auto screen = make_board(filled(4, 3, {{{1, 1}, pieces[t]}, {{2, 1}, pieces[p]}}));
      VRK_CellPoint partner;
      EXPECT_EQ(action_at(*screen, 1, 1, partner), table[kind[t]][kind[p]]);
      EXPECT_EQ(partner, (VRK_CellPoint{2, 1}));
    }
  }
}

// Both kinds of line give code 4 with a bomb, so only the partner check tells which one was
// chosen. Between equal pieces the order is above, below, then right.
TEST(TapAction, PartnerIsTheBestNeighbourAndTheFirstAmongEquals) {
  struct Case {
    const char* name;
    std::map<Cell, std::string> around;  // neighbours of the tapped bomb at (2, 1)
    int action;
    Cell partner;
  };
  // In the wheel case the colour bomb lies above and the bomb below, yet the wheel on the left is
  // taken: 14 is bomb with wheel, while the colour bomb would give 7 and the bomb 3.
  const std::vector<Case> cases = {
      {"line beats fish", {{{3, 1}, "0F"}, {{2, 2}, "1H"}}, 4, {2, 2}},
      {"column line beats row line", {{{3, 1}, "1H"}, {{1, 1}, "2V"}}, 4, {1, 1}},
      {"equal lines: the one above", {{{3, 1}, "1H"}, {{1, 1}, "2H"}}, 4, {3, 1}},
      {"equal lines: below before right", {{{2, 2}, "1V"}, {{1, 1}, "2V"}}, 4, {1, 1}},
      {"wheel beats everything", {{{3, 1}, "S"}, {{1, 1}, "0B"}, {{2, 0}, "W"}}, 14, {2, 0}},
      {"colour bomb beats bomb", {{{2, 2}, "0B"}, {{2, 0}, "S"}}, 7, {2, 0}},
      {"fish alone", {{{2, 0}, "3F"}}, 11, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<Cell, std::string> given = c.around;
    given[{2, 1}] = "0B";
    auto screen = make_board(filled(5, 3, given));
    VRK_CellPoint partner;
    EXPECT_EQ(action_at(*screen, 2, 1, partner), c.action);
    EXPECT_EQ(partner, (VRK_CellPoint{c.partner.first, c.partner.second}));
  }
}

// The bomb above comes first by position, but rank counts before position, so the wheel on the
// right gives 15 instead of the 7 of colour bomb with bomb.
TEST(TapAction, ColourBombWithWheelAndBomb) {
  auto screen = make_board(filled(5, 3, {{{2, 1}, "S"}, {{3, 1}, "0B"}, {{2, 2}, "W"}}));
  VRK_CellPoint partner;
  EXPECT_EQ(action_at(*screen, 2, 1, partner), 15);
  EXPECT_EQ(partner, (VRK_CellPoint{2, 2}));
}

TEST(TapAction, PlainTapsAndTapsWithoutAction) {
  struct Case {
    const char* name;
    std::map<Cell, std::string> given;
    Cell tap;
    int action;
  };
  // A lock leaves a candy in its colour group, so that tap still gives 1. It does keep a special
  // piece from being a partner: the bomb beside the locked line gives 1 and not the 4 of a pair.
  // Row 4 is the first row past a board of four.
  const std::vector<Case> cases = {
      {"candy without a neighbour of its colour", {}, {1, 1}, 0},
      {"two candies, one locked", {{{1, 1}, "0"}, {{1, 2}, "0L"}}, {1, 1}, 1},
      {"lone special piece", {{{1, 1}, "0B"}}, {1, 1}, 1},
      {"special piece next to a locked one", {{{1, 1}, "0B"}, {{2, 1}, "1HL"}}, {1, 1}, 1},
      {"two fish", {{{1, 1}, "0F"}, {{1, 2}, "1F"}}, {1, 1}, 1},
      {"stone", {{{1, 1}, "X"}}, {1, 1}, 0},
      {"empty cell", {{{1, 1}, "."}}, {1, 1}, 0},
      {"goods", {{{1, 1}, "G"}, {{1, 2}, "G"}}, {1, 1}, 0},
      {"off the board", {}, {4, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = make_board(filled(4, 3, c.given));
    VRK_CellPoint partner;
    EXPECT_EQ(action_at(*screen, c.tap.first, c.tap.second, partner), c.action);
  }
}

TEST(TapAction, ToolThreeIsNoSpecialPiece) {
  // A level file can hold tool 3: it counts as a plain candy and is never taken as a partner.
  auto screen = make_board(filled(5, 3, {{{2, 1}, "0B"}, {{1, 1}, "2H"}}));
  // This cell is above the tapped bomb, the side that wins ties, so a search that accepted tool 3
  // as a line would return (3, 1) instead of the real line below.
  screen->cells[3][1]->tool = 3;
  VRK_CellPoint partner;
  EXPECT_EQ(action_at(*screen, 2, 1, partner), 4);
  EXPECT_EQ(partner, (VRK_CellPoint{1, 1}));

  auto plain = make_board(filled(4, 3, {{{1, 1}, "0"}, {{1, 2}, "0"}}));
  plain->cells[1][1]->tool = 3;
  EXPECT_EQ(action_at(*plain, 1, 1, partner), 1);
  plain->clear->do_clear(VRK_CellPoint{1, 1}, partner, 1);
  EXPECT_EQ(recorded(*plain), (each({{1, 1}, {1, 2}}, {reason_plain})));
}

TEST(TapAction, FollowsTheBoardsTapMatrixOnEveryCell) {
  // Every kind of cell and layer, with wind on one colour bomb and a candy, tool 3 and the
  // colourless tools: the action of each cell follows the board's own tap matrix.
  auto screen = make_board(
      "0  0L 1O S  S  2\n"
      "3  0H 0V W  X  2T\n"
      "3  1B 4  4  C  G\n"
      "5F 5F 1  #  .  M\n");
  screen->cells[2][3]->wind = 2;
  screen->cells[0][4]->symbol = 4;
  screen->cells[0][4]->wind = 2;
  screen->cells[1][2]->tool = 3;
  screen->cells[1][3]->tool = 11;
  // Taken after the edits above, so that the matrix and the action are computed from the same
  // cells.
  const PF::Matrix<int> taps = screen->of_get_color_matrix_2();
  for (int r = 0; r < screen->rows; ++r) {
    for (int c = 0; c < screen->cols; ++c) {
      SCOPED_TRACE(testing::Message() << r << "," << c);
      const int v = taps[r][c];
      bool matched = false;
      for (const VRK_CellPoint& p : VRK_CellPoint::get_around(r, c)) {
        // The board check must stand first: it keeps a neighbour beyond the edge from indexing
        // outside the matrix.
        matched |= screen->is_on_board(p) && taps[p.row][p.col] == v;
      }
      VRK_CellPoint partner;
      const int action = action_at(*screen, r, c, partner);
      // Values outside 0 to 8 mark cells that a tap does nothing to, even when a neighbour holds
      // the same value.
      if (v < 0 || v > 8) {
        EXPECT_EQ(action, 0);
      } else if (v < 8 || !matched) {
        // Values 0 to 7 need an equal neighbour to give action 1. Value 8 without one also gives
        // 1, since a lone special piece can be tapped.
        EXPECT_EQ(action, matched || v == 8 ? 1 : 0);
      } else {
        // Two neighbouring 8s may be any pair of special pieces, from two fish (1) up to two
        // wheels (17), so only the lower bound is fixed here.
        EXPECT_GE(action, 1);
      }
    }
  }
}

TEST(PlainClear, GroupSizeMakesItsPieceAndTheGroupFliesToTheTap) {
  // The sizes sit on both sides of the steps: 4 makes nothing and 5 makes the first piece, 9 and
  // 12 make the same one, and 13 makes the last.
  const std::vector<std::pair<int, int>> sizes = {{4, 0}, {5, 1}, {6, 2}, {8, 4}, {9, 5}, {12, 5}, {13, 7}};
  for (const auto& [n, tool] : sizes) {
    SCOPED_TRACE(n);
    // The first n cells (row 0 left to right, then row 1) hold colour 0.
    std::map<Cell, std::string> given;
    std::vector<Cell> group;
    for (int i = 0; i < n; ++i) {
      given[{i / 7, i % 7}] = "0";
      group.push_back({i / 7, i % 7});
    }
    auto screen = make_board(filled(4, 7, given));
    EXPECT_EQ(screen->clear->do_clear(VRK_CellPoint{0, 0}, VRK_CellPoint{-1, -1}, 1), n);
    EXPECT_EQ(recorded(*screen), each(group, {reason_plain}));
    EXPECT_EQ(screen->combine_tools[0][0], tool);
    std::map<Cell, Cell> flies;
    // Cells fly only when a piece is made. The tapped cell is in the map too, with itself as its
    // target.
    if (n >= 5) {
      for (const Cell& c : group) flies[c] = {0, 0};
    }
    EXPECT_EQ(fly_to(*screen), flies);
  }
}

// The line at (2, 2) touches only the second fish and has another colour, yet it is cleared with
// the area. The empty needing list shows that no special effect was queued for it.
TEST(PlainClear, FishAreaIsClearedAsAPlainArea) {
  auto screen = make_board(filled(4, 3, {{{1, 1}, "0F"}, {{1, 2}, "1F"}, {{2, 2}, "2H"}}));
  EXPECT_EQ(screen->clear->do_clear(VRK_CellPoint{1, 1}, VRK_CellPoint{1, 2}, 1), 3);
  EXPECT_EQ(recorded(*screen), (each({{1, 1}, {1, 2}, {2, 2}}, {reason_plain})));
  EXPECT_TRUE(screen->needing.empty());
}

TEST(PlainClear, ResetsTheRoundBeforeTheAction) {
  auto screen = make_board(filled(4, 3, {{{1, 1}, "0"}, {{1, 2}, "0"}}));
  // This cell is outside the tapped group, so only the reset at the start of do_clear can undo the
  // marks set on it below.
  VRK_CandyCell& other = *screen->cells[3][0];
  other.clearable = false;
  other.bomb_armed = other.bomb_done = other.in_combo = true;
  screen->clear_records[3][0].reasons.push_back(ClearReason{reason_line});
  screen->combine_tools[3][0] = 4;
  screen->needing.push_back(ToolNeeding(doing_bomb));
  screen->needing_end.push_back(ToolNeeding(doing_wheel));

  EXPECT_EQ(screen->clear->do_clear(VRK_CellPoint{1, 1}, VRK_CellPoint{-1, -1}, 1), 2);
  EXPECT_TRUE(other.clearable);
  EXPECT_FALSE(other.bomb_armed || other.bomb_done || other.in_combo);
  EXPECT_EQ(recorded(*screen), (each({{1, 1}, {1, 2}}, {reason_plain})));
  EXPECT_EQ(screen->combine_tools[3][0], 0);
  EXPECT_TRUE(screen->needing.empty() && screen->needing_end.empty());
  // Each accepted call appends two cells to the history, the tapped one and the partner, even when
  // the partner is (-1, -1).
  EXPECT_EQ(cells_of(screen->clear->history), (std::vector<Cell>{{1, 1}, {-1, -1}}));

  // An unknown action resets the round as well and records nothing.
  screen->clear_records[0][0].reasons.push_back(ClearReason{reason_plain});
  // 18 is one past the highest pair code, 17.
  EXPECT_EQ(screen->clear->do_clear(VRK_CellPoint{1, 1}, VRK_CellPoint{-1, -1}, 18), 0);
  EXPECT_TRUE(recorded(*screen).empty());
  // Action 0 and a tapped cell off the board change nothing.
  screen->clear_records[0][0].reasons.push_back(ClearReason{reason_plain});
  EXPECT_EQ(screen->clear->do_clear(VRK_CellPoint{1, 1}, VRK_CellPoint{-1, -1}, 0), 0);
  EXPECT_EQ(screen->clear->do_clear(VRK_CellPoint{9, 0}, VRK_CellPoint{-1, -1}, 1), 0);
  // The reason planted at (0, 0) is still there, so neither call reached the reset. The history
  // agrees: two accepted calls made four entries and the two refused ones added none.
  EXPECT_EQ(recorded(*screen).size(), 1u);
  EXPECT_EQ(screen->clear->history.size(), 4u);
}

}  // namespace
