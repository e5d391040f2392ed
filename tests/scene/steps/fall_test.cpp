// The fall on text boards: straight falls, refills from one spawn cell, diagonal slides past a stone,
// exhausted spawn cells, and the path recorded for every moved piece.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/steps_game.h"

namespace {

using Cell = std::pair<int, int>;
using Path = std::vector<Cell>;

// The board with every new piece (one with hidden rows) written as "n" plus its flags.
std::string dump_new_as_n(steps_game::Game& g) {
  std::string out;
  const VRK_CandyScreen& screen = *g.screen;
  for (int r = screen.rows - 1; r >= 0; --r) {
    for (int c = 0; c < screen.cols; ++c) {
      std::string text = board_text::cell_text(*screen.cells[r][c]);
      if (g.steps.tracks[r][c].hidden_rows >= 1) text = "n" + text.substr(1);
      out += text + (c + 1 < screen.cols ? " " : "\n");
    }
  }
  return out;
}

struct TrackView {
  Path path;
  int hidden_rows;
  Cell hidden_start;
  friend bool operator==(const TrackView&, const TrackView&) = default;
};

std::map<Cell, TrackView> tracks_of(const steps_game::Game& g) {
  std::map<Cell, TrackView> out;
  for (int r = 0; r < g.screen->rows; ++r) {
    for (int c = 0; c < g.screen->cols; ++c) {
      const MoveSteps::Track& t = g.steps.tracks[r][c];
      if (t.path.empty()) continue;
      TrackView view{{}, t.hidden_rows, {t.hidden_start.row, t.hidden_start.col}};
      for (const VRK_CellPoint& p : t.path) view.path.push_back({p.row, p.col});
      out[{r, c}] = view;
    }
  }
  return out;
}

struct FallCase {
  const char* name;
  const char* board;
  bool spawn_table;  // false: the spawn cells make nothing
  const char* after;
  std::map<Cell, TrackView> tracks;
  bool single;
};

class Fall : public ::testing::TestWithParam<FallCase> {};

TEST_P(Fall, MovesPiecesRefillsAndRecordsPaths) {
  const FallCase& k = GetParam();
  std::srand(7);
  steps_game::Game g(k.board);
  if (!k.spawn_table) g.root.radio.reset();
  EXPECT_TRUE(g.steps.fall());
  EXPECT_EQ(dump_new_as_n(g), k.after);
  EXPECT_EQ(tracks_of(g), k.tracks);
  EXPECT_EQ(g.steps.fall_single(), k.single);
  // A second fall finds nothing to do and leaves no path.
  EXPECT_FALSE(g.steps.fall());
  EXPECT_TRUE(tracks_of(g).empty());
}

const Cell kNone{-1, -1};

INSTANTIATE_TEST_SUITE_P(
    Boards, Fall,
    ::testing::Values(
        // Column 0 empties into the bottom; its spawn cell makes three new pieces, each starting one row
        // higher than the one before.
        FallCase{"StraightWithThreeNewPieces",
                 "1+ 2+ 3+\n"
                 ".  2  3\n"
                 ".  3  4\n"
                 ".  4  1\n",
                 true,
                 "n+ 2+ 3+\n"
                 "n 2 3\n"
                 "n 3 4\n"
                 "1 4 1\n",
                 {{{0, 0}, {{{3, 0}, {0, 0}}, 0, kNone}},
                  {{1, 0}, {{{3, 0}, {1, 0}}, 1, {3, 0}}},
                  {{2, 0}, {{{3, 0}, {2, 0}}, 2, {3, 0}}},
                  {{3, 0}, {{{3, 0}, {3, 0}}, 3, {3, 0}}}},
                 true},
        // Nothing falls straight under the stone: the piece on its left slides in; the spawn cell above
        // it gives its piece down and, making none, stays empty.
        FallCase{"SlideUnderAStoneAndAnExhaustedSpawn",
                 "1+ 2 3\n"
                 "2  X 4\n"
                 "3  . 1\n"
                 "4  2 3\n",
                 false,
                 ".+ 2 3\n"
                 "1 X 4\n"
                 "3 2 1\n"
                 "4 2 3\n",
                 {{{1, 1}, {{{2, 0}, {1, 1}}, 0, kNone}}, {{2, 0}, {{{3, 0}, {2, 0}}, 0, kNone}}},
                 true},
        // Two cells under a stone over a row of holes: one slide a diagonal pass, the highest row first,
        // then the straight fall; the second slide comes from the right once the left is empty.
        FallCase{"TwoSlidesOneAPass",
                 "1 X 2\n"
                 "3 . 4\n"
                 "2 . 1\n"
                 "# # #\n",
                 false,
                 ". X .\n"
                 "3 2 4\n"
                 "2 1 1\n"
                 "# # #\n",
                 {{{1, 1}, {{{3, 0}, {2, 1}, {1, 1}}, 0, kNone}}, {{2, 1}, {{{3, 2}, {2, 1}}, 0, kNone}}},
                 false}),
    [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST(FallCap, ABoardWithoutSpacesDoesNothing) {
  steps_game::Game g(
      "1+ 2+ 3+\n"
      "2  3  4\n"
      "3  4  1\n"
      "4  1  2\n");
  EXPECT_FALSE(g.steps.fall());
  EXPECT_TRUE(g.steps.fall_single());
}

}  // namespace
