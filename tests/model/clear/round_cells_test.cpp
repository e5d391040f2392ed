// The cells registered with a clearing round: every cell the rules give a record, a piece to create or
// a fly-to target is visited, in row-major order, and the round's reset leaves nothing behind.
#include <gtest/gtest.h>

#include "clear_test_util.h"

namespace {

using namespace clear_test;
using board_text::make_board;

std::vector<Cell> visited(const VRK_CandyScreenClear& rules) {
  std::vector<Cell> out;
  rules.for_each_touched([&](int r, int c) { out.push_back({r, c}); });
  return out;
}

// Every cell, row-major, with a clear record, a piece to create or a fly-to target.
std::vector<Cell> holding_anything(const VRK_CandyScreen& screen) {
  std::vector<Cell> out;
  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.cols; ++c) {
      const VRK_CellPoint& t = screen.combine_targets[r][c];
      const VRK_CandyCellClear& record = screen.clear_records[r][c];
      if (!record.reasons.empty() || record.point.row != -1 || screen.combine_tools[r][c] != 0 || t.row != -1 ||
          t.col != -1) {
        out.push_back({r, c});
      }
    }
  }
  return out;
}

TEST(RoundCells, EveryCellWithRecordPieceOrTargetIsVisitedThenResetOnce) {
  // A group of five at the top left (a row line and fly-to targets) next to a stone (a neighbour hit);
  // on a 9x9 board the cells run over two words of the round's register.
  auto screen = make_board(filled(9, 9, {{{8, 0}, "0"}, {{8, 1}, "0"}, {{8, 2}, "0"}, {{7, 0}, "0"},
                                         {{7, 1}, "0"}, {{6, 1}, "X"}}));
  VRK_CandyScreenClear& rules = *screen->clear;
  ASSERT_EQ(rules.do_clear(VRK_CellPoint{7, 0}, VRK_CellPoint{-1, -1}, clear_normal), 6);
  rules.add_reason(VRK_CellPoint{0, 8}, reason_line).point = VRK_CellPoint{4, 4};
  ASSERT_EQ(screen->combine_tools[7][0], VRK_CandyCell::tool_line_row);
  EXPECT_EQ(visited(rules), (std::vector<Cell>{{0, 8}, {6, 1}, {7, 0}, {7, 1}, {8, 0}, {8, 1}, {8, 2}}));
  EXPECT_EQ(visited(rules), holding_anything(*screen));

  rules.do_remove_clear_and_combine_status();
  EXPECT_TRUE(holding_anything(*screen).empty());
  EXPECT_TRUE(visited(rules).empty());
}

TEST(RoundCells, TheResetEmptiesEntriesWrittenPastTheRulesHelpers) {
  struct Case {
    const char* name;
    void (*write)(VRK_CandyScreen& screen);
  };
  const std::vector<Case> cases = {
      {"a reason in a record",
       [](VRK_CandyScreen& s) { s.clear_records[4][4].reasons.push_back(ClearReason{reason_plain}); }},
      {"a record's point", [](VRK_CandyScreen& s) { s.clear_records[0][8].point = VRK_CellPoint{2, 3}; }},
      {"a piece to create", [](VRK_CandyScreen& s) { s.combine_tools[8][0] = VRK_CandyCell::tool_bomb; }},
      {"a fly-to target row", [](VRK_CandyScreen& s) { s.combine_targets[8][8] = VRK_CellPoint{1, -1}; }},
      {"a fly-to target column", [](VRK_CandyScreen& s) { s.combine_targets[0][0] = VRK_CellPoint{-1, 5}; }},
      {"every cell at once",
       [](VRK_CandyScreen& s) {
         for (int r = 0; r < s.rows; ++r) {
           for (int c = 0; c < s.cols; ++c) {
             s.clear_records[r][c].reasons.push_back(ClearReason{reason_line});
             s.clear_records[r][c].point = VRK_CellPoint{r, c};
             s.combine_tools[r][c] = VRK_CandyCell::tool_wheel;
             s.combine_targets[r][c] = VRK_CellPoint{c, r};
           }
         }
       }},
  };
  for (const Case& c : cases) {
    auto screen = make_board(filled(9, 9, {}));
    // One cell registered the usual way beside the direct writes.
    screen->clear->add_reason(3, 3, reason_plain);
    c.write(*screen);
    ASSERT_FALSE(holding_anything(*screen).empty()) << c.name;
    screen->clear->do_remove_clear_and_combine_status();
    EXPECT_TRUE(holding_anything(*screen).empty()) << c.name;
    EXPECT_TRUE(visited(*screen->clear).empty()) << c.name;
  }
}

TEST(RoundCells, ACellRegisteredDuringTheWalkIsVisitedWhenItLiesFurtherOn) {
  auto screen = make_board(filled(9, 9, {}));
  VRK_CandyScreenClear& rules = *screen->clear;
  rules.add_reason(1, 1, reason_plain);
  std::vector<Cell> seen;
  rules.for_each_touched([&](int r, int c) {
    seen.push_back({r, c});
    if (r == 1 && c == 1) {
      rules.add_reason(0, 0, reason_plain);  // behind: left for the next walk
      rules.add_reason(2, 0, reason_plain);  // further on in the same word
      rules.add_reason(8, 8, reason_plain);  // further on in the next word
    }
  });
  EXPECT_EQ(seen, (std::vector<Cell>{{1, 1}, {2, 0}, {8, 8}}));
  EXPECT_EQ(visited(rules), (std::vector<Cell>{{0, 0}, {1, 1}, {2, 0}, {8, 8}}));
}

}  // namespace
