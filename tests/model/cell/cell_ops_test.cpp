// The cell's copies, exchange, tool creation, spawn rule, queries and sprite frame names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cell_test_support.h"

namespace {

using C = VRK_CandyCell;

// A cell whose static and content parts both differ from the default.
VRK_CandyCell busy_cell() {
  // The first three statements fill the static part, which belongs to the position. The last two
  // fill the content, which travels with the piece. The copy and exchange tests below depend on
  // this split.
  return make_cell([](C& c) {
    c.jelly = 2, c.spawn = true, c.spawn_type = 3, c.bar_up = true, c.exit = true, c.on_road = true;
    c.sources = {{1, 2}};
    c.has_source = true;
    c.symbol = 4, c.tool = 4, c.tool_state = 1, c.color2 = 2, c.lock = 1, c.timer_moves = 7;
    c.wheel_direction = 3, c.timer_flag = false, c.in_combo = true;
  });
}

TEST(CellCopy, CopyAllTakesEverythingButSources) {
  const VRK_CandyCell from = busy_cell();
  VRK_CandyCell to = make_cell([](C& c) { c.sources = {{5, 5}, {6, 6}}; });
  VRK_CandyCell::of_copy_all(&from, &to);
  VRK_CandyCell expected = from;
  // The target keeps its own two sources, while has_source and all the other fields follow the
  // origin.
  expected.sources = {{5, 5}, {6, 6}};
  EXPECT_EQ(to, expected);
  // A null on either side turns the call into a no-op, so the target still matches the earlier
  // result.
  VRK_CandyCell::of_copy_all(nullptr, &to);
  VRK_CandyCell::of_copy_all(&from, nullptr);
  EXPECT_EQ(to, expected);
}

TEST(CellCopy, CloneHasNoSources) {
  const VRK_CandyCell from = busy_cell();
  const auto clone = from.of_clone();
  VRK_CandyCell expected = from;
  // Only the list is emptied; the expected clone still carries has_source as it was set in the
  // origin.
  expected.sources.clear();
  EXPECT_EQ(*clone, expected);
}

TEST(CellCopy, CopyDynamicMovesOnlyTheContent) {
  const VRK_CandyCell from = busy_cell();
  VRK_CandyCell to;
  VRK_CandyCell::VRK_of_copy_dynamic(&from, &to);
  VRK_CandyCell expected;  // static part stays at the default
  // These are the content fields of busy_cell. Its jelly, wall, spawn settings, exit and road flag
  // are left out, so a copy that took one of them along would fail the comparison.
  expected.symbol = 4, expected.tool = 4, expected.tool_state = 1, expected.color2 = 2, expected.lock = 1;
  expected.timer_moves = 7, expected.wheel_direction = 3, expected.timer_flag = false,
  expected.in_combo = true;
  EXPECT_EQ(to, expected);
}

TEST(CellCopy, ExchangeSwapsContentAndRefusesNull) {
  const VRK_CandyCell a0 = busy_cell();
  const VRK_CandyCell b0 = make_cell([](C& c) { c.symbol = 1, c.jelly = 1, c.oil = 2; });
  VRK_CandyCell a = a0, b = b0;
  EXPECT_TRUE(VRK_CandyCell::VRK_VRK_do_exchange(&a, &b));
  // The expected cells are built from a0 and b0, since a and b have already changed. Static fields
  // stay where they are: a keeps jelly 2 and b keeps jelly 1, while symbols 4 and 1 trade places.
  VRK_CandyCell expected_a = a0, expected_b = b0;
  VRK_CandyCell::VRK_of_copy_dynamic(&b0, &expected_a);
  VRK_CandyCell::VRK_of_copy_dynamic(&a0, &expected_b);
  EXPECT_EQ(a, expected_a);
  EXPECT_EQ(b, expected_b);
  EXPECT_FALSE(VRK_CandyCell::VRK_VRK_do_exchange(&a, nullptr));
  EXPECT_FALSE(VRK_CandyCell::VRK_VRK_do_exchange(nullptr, &b));
}

TEST(CellCopy, ClearForDownEmptiesTheFallenPosition) {
  VRK_CandyCell cell = busy_cell();
  // Gives values to fields that busy_cell leaves alone, and turns timer_flag back on, so that
  // clearing them shows up in the comparison.
  cell.oil = 1, cell.wind = 2, cell.stone_type = 1, cell.stone_hits = 1, cell.coin = 2,
  cell.timer_flag = true;
  VRK_CandyCell expected = cell;
  // Everything not listed here must survive, for instance coin, color2, jelly and in_combo. An
  // emptied position has tool -1, not the 0 of a new cell.
  expected.lock = expected.oil = expected.timer_moves = expected.wind = 0;
  expected.timer_flag = false, expected.tool = -1, expected.tool_state = 0, expected.symbol = -1;
  expected.stone_type = 0, expected.stone_hits = 0;
  EXPECT_TRUE(cell.do_clear_symbol_for_down());
  EXPECT_EQ(cell, expected);
}

TEST(CellColor2, SwapsOnlyTwoColours) {
  struct Case {
    int map, symbol, color2;
    bool swapped;
  };
  // Colours run from 0 to 7, so 7 and 0 swap, whereas 8 and -1 are no colours and block the swap.
  // A cell whose map is 0 refuses even with two good colours.
  for (const Case& c : std::vector<Case>{{1, 2, 5, true},
                                         {1, 7, 0, true},
                                         {1, 8, 3, false},
                                         {1, 2, -1, false},
                                         {0, 2, 5, false},
                                         {1, -1, 3, false}}) {
    VRK_CandyCell cell = make_cell([&](C& x) { x.map = c.map, x.symbol = c.symbol, x.color2 = c.color2; });
    EXPECT_EQ(cell.do_color2(), c.swapped) << c.symbol << "/" << c.color2;
    // After a swap the old colour is kept in color2; after a refusal both fields stay untouched.
    EXPECT_EQ(cell.symbol, c.swapped ? c.color2 : c.symbol);
    EXPECT_EQ(cell.color2, c.swapped ? c.symbol : c.color2);
  }
}

TEST(CellCreateTool, PutsTheSpecialPieceOrRefuses) {
  struct Case {
    int map, colour, tool;
    bool made;
    int symbol, tool_state;
  };
  // Tools 1 and 4 keep the given colour, and tool 4 also starts with tool_state 1. Tools 5 and 7
  // replace the colour by symbol 8, and tool 6 is accepted with colour 8. Refused are colours 9
  // and -1, tools 0 and -2, and a cell whose map is 0.
  const std::vector<Case> cases = {
      {1, 3, 1, true, 3, 0},   {1, 3, 4, true, 3, 1},  {1, 2, 5, true, 8, 0},   {1, 2, 7, true, 8, 0},
      {1, 8, 6, true, 8, 0},   {1, 9, 1, false, 0, 0}, {1, -1, 1, false, 0, 0}, {1, 3, 0, false, 0, 0},
      {1, 3, -2, false, 0, 0}, {0, 3, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    // The cell starts with symbol 0 and tool 0, so a refused call is recognised by both still
    // being 0.
    VRK_CandyCell cell = make_cell([&](C& x) { x.map = c.map, x.symbol = 0; });
    EXPECT_EQ(cell.of_create_tool(c.colour, c.tool), c.made) << c.colour << "/" << c.tool;
    EXPECT_EQ(cell.symbol, c.symbol);
    EXPECT_EQ(cell.tool, c.made ? c.tool : 0);
    EXPECT_EQ(cell.tool_state, c.tool_state);
  }
}

// ---- Spawn rule ----

VRK_CandyCell spawner(int type, int type2) {
  // Builds a spawning cell and runs of_format on it, so its chances are normalised before the
  // first draw. Tests that need raw chances build their cell with make_cell alone.
  VRK_CandyCell cell = make_cell([&](C& c) { c.spawn = true, c.spawn_type = type, c.spawn_type2 = type2; });
  cell.of_format();
  return cell;
}

TEST(CellSpawn, RandomModeFollowsTheSecondTypeAndDrawsTwice) {
  std::srand(1);
  // With normalised chances both draws hit every time, and the second hit decides. Its type is -1,
  // so no piece comes out although the first type is 2, and out must stay a default cell.
  VRK_CandyCell never = spawner(2, -1);
  for (int i = 0; i < 10; ++i) {
    VRK_CandyCell out;
    EXPECT_FALSE(never.of_create_by_new_type(4, 9, false, false, false, false, &out));
    EXPECT_EQ(out, VRK_CandyCell());
  }
  // After srand(1) the two tests draw 1804289383 and 846930886; the timer's colour is
  // 1681692777 % 4 = 1.
  std::srand(1);
  VRK_CandyCell always = spawner(2, 2);
  VRK_CandyCell out;
  // The arguments 4 and 9 are the number of colours and the moves given to the timer: the piece
  // gets colour 1 and timer_moves 9.
  EXPECT_TRUE(always.of_create_by_new_type(4, 9, false, false, false, false, &out));
  EXPECT_EQ(out, make_cell([](C& c) { c.symbol = 1, c.tool = 10, c.timer_moves = 9; }));
  // The fourth value comes next, which proves that exactly three were used: two tests and one
  // colour.
  EXPECT_EQ(std::rand(), 1714636915);
}

// The first rand() values after srand(1).
const std::vector<int> kSeedOne = {1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335};

// How many rand() values a call used, seen from the next value drawn after it.
int draws_since_seed_one() {
  // Must follow srand(1) and the call under test, and uses up one value itself. If that value is
  // 1714636915, at index 3, the call drew three. A value missing from the list gives 6, the list's
  // size, which matches no case.
  const int next = std::rand();
  return static_cast<int>(std::find(kSeedOne.begin(), kSeedOne.end(), next) - kSeedOne.begin());
}

TEST(CellSpawn, RandomModeDrawsAgainstBothChances) {
  struct Case {
    const char* name;
    int type2, chance, chance2;
    bool spawned;
    int draws;  // the two tests, then the timer's colour
  };
  // A chance of 1 always hits, because rand() % 1 is 0, and a hit on the second chance overrules
  // the first. That is why type2 -1 gives no piece after two draws, while type2 2 gives a timer
  // after three. A chance of 0 must be skipped, as a division by zero would be undefined; the
  // other chance then decides alone, with one draw fewer.
  const std::vector<Case> cases = {
      {"NormalisedNoSecondType", -1, 1, 1, false, 2},
      {"NormalisedSecondTimer", 2, 1, 1, true, 3},
      // A cell that was never normalised: -1 still divides, and rand() % -1 is always 0.
      {"RawSecondChanceMinusOne", 2, 1, -1, true, 3},
      {"RawSecondChanceMinusOneNoType", -1, 1, -1, false, 2},
      {"RawSecondChanceZeroIsNotDrawn", -1, 1, 0, true, 2},
      {"RawFirstChanceZeroIsNotDrawn", 2, 0, 1, true, 2},
  };
  for (const Case& c : cases) {
    // of_format is deliberately not called here, so the chances of the table reach the draw
    // unchanged.
    VRK_CandyCell cell = make_cell([&](C& x) {
      x.spawn = true, x.spawn_type = 2, x.spawn_type2 = c.type2, x.spawn_chance = c.chance;
      x.spawn_chance2 = c.chance2;
    });
    VRK_CandyCell out;
    std::srand(1);
    EXPECT_EQ(cell.of_create_by_new_type(4, 9, false, false, false, false, &out), c.spawned) << c.name;
    EXPECT_EQ(draws_since_seed_one(), c.draws) << c.name;
  }
}

TEST(CellSpawn, TypesGivePieces) {
  struct Case {
    const char* name;
    int type;
    bool allow12, allow13, force;
    CellEdit piece;  // null: no piece
  };
  // With both goods allowed, the third random value picks between them: an odd one gives 13. With
  // only one allowed, that one is used, and with none allowed there is no piece, even when force
  // is set.
  const std::vector<Case> cases = {
      {"MoveStone", 3, false, false, false, [](C& c) { c.symbol = 11, c.move_level = 1; }},
      {"Chocolate", 4, false, false, false, [](C& c) { c.symbol = 10, c.chocolate_level = 1; }},
      {"GoodsBothAllowedByParity", 1, true, true, false, [](C& c) { c.symbol = 13; }},  // 1681692777 is odd
      {"GoodsOnly12", 1, true, false, false, [](C& c) { c.symbol = 12; }},
      {"GoodsOnly13", 1, false, true, true, [](C& c) { c.symbol = 13; }},
      {"GoodsNoneAllowed", 1, false, false, true, nullptr},
  };
  for (const Case& c : cases) {
    std::srand(1);
    // Both types are the same, so it does not matter which of the two tests wins.
    VRK_CandyCell cell = spawner(c.type, c.type);
    VRK_CandyCell out;
    EXPECT_EQ(cell.of_create_by_new_type(6, 5, c.allow12, c.allow13, c.force, false, &out),
              c.piece != nullptr)
        << c.name;
    // This also covers the case without a piece, where out must be left as it was.
    EXPECT_EQ(out, make_cell(c.piece)) << c.name;
  }
}

TEST(CellSpawn, ForcedGoodsOverrideTheDraws) {
  VRK_CandyCell cell = make_cell([](C& c) { c.spawn = true, c.spawn_type = 1, c.spawn_type2 = -1; });
  cell.of_format();
  VRK_CandyCell out;
  // The second type, -1, wins the draws and gives nothing. In the next call the last flag makes
  // the cell deliver the goods of its first type all the same.
  EXPECT_FALSE(cell.of_create_by_new_type(6, 5, true, false, false, false, &out));
  EXPECT_TRUE(cell.of_create_by_new_type(6, 5, true, false, false, true, &out));
  EXPECT_EQ(out.symbol, 12);
}

TEST(CellSpawn, NoSpawnOrTypeZeroDrawsNothing) {
  std::srand(1);
  // One cell spawns but has type 0, the other has type 2 but does not spawn. Either is enough to
  // stop the call, and the permission and force flags do not change that.
  VRK_CandyCell plain = spawner(0, -1);
  VRK_CandyCell off = make_cell([](C& c) { c.spawn_type = 2; });
  VRK_CandyCell out;
  EXPECT_FALSE(plain.of_create_by_new_type(6, 5, true, true, true, true, &out));
  EXPECT_FALSE(off.of_create_by_new_type(6, 5, true, true, true, true, &out));
  // The output may be null here, because the call gives up before it would write a piece.
  EXPECT_FALSE(plain.of_create_by_new_type(6, 5, true, true, true, true, nullptr));
  // Getting the very first value after srand(1) shows that none of the three calls drew a number.
  EXPECT_EQ(std::rand(), 1804289383);
}

// Counted mode: the board adds one to spawn_count per move; returns which calls gave a special.
std::string counted_run(int chance, int burst, int moves) {
  // Each character stands for one move: S where a piece came, a dot where none did. The cell lives
  // through the whole run, since its count and burst carry over from one call to the next.
  VRK_CandyCell cell = make_cell([&](C& c) {
    c.spawn = true, c.spawn_counted = true, c.spawn_type = 3, c.spawn_chance = chance, c.spawn_burst = burst;
  });
  std::string run;
  for (int i = 0; i < moves; ++i) {
    // The count is raised before the call, so with chance 3 the first piece comes on the third
    // move and not on the fourth.
    ++cell.spawn_count;
    VRK_CandyCell out;
    run += cell.of_create_by_new_type(6, 5, false, false, false, false, &out) ? 'S' : '.';
  }
  return run;
}

TEST(CellSpawn, CountedModeSpawnsEveryChanceMovesAndInBursts) {
  std::srand(1);
  EXPECT_EQ(counted_run(3, 0, 9), "..S..S..S");
  // A burst of 1 behaves like a burst of 0: one piece per interval.
  EXPECT_EQ(counted_run(3, 1, 6), "..S..S");
  // The piece due on move 2 opens a burst that lasts through moves 3 and 4. Counting then starts
  // again, so move 5 is quiet and move 6 opens the next burst, a cycle of four moves.
  EXPECT_EQ(counted_run(2, 3, 9), ".SSS.SSS.");
  EXPECT_EQ(std::rand(), 1804289383) << "counted mode draws nothing";
}

// ---- Queries ----

TEST(CellQueries, ColourAndToolAnswers) {
  struct Case {
    CellEdit cell;
    int color, color_without_tool, tool;
  };
  // Tool 1 hides the colour from of_get_color_without_tool, but tools 3 and 10 do not. Symbol 8
  // has no colour yet still reports its tool, whereas symbol 9 reports tool 0 even with tool 2
  // stored. A cell whose map is 0 answers as if it held nothing.
  const std::vector<Case> cases = {
      {[](C& c) { c.symbol = 3; }, 3, 3, 0},
      {[](C& c) { c.symbol = 3, c.tool = 1; }, 3, -1, 1},
      {[](C& c) { c.symbol = 3, c.tool = 3; }, 3, 3, 3},
      {[](C& c) { c.symbol = 3, c.tool = 10; }, 3, 3, 10},
      {[](C& c) { c.symbol = 8, c.tool = 5; }, -1, -1, 5},
      {[](C& c) { c.symbol = 9, c.tool = 2; }, -1, -1, 0},
      {[](C& c) { c.map = 0, c.symbol = 3, c.tool = 1; }, -1, -1, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const VRK_CandyCell cell = make_cell(cases[i].cell);
    EXPECT_EQ(cell.of_get_color(), cases[i].color) << i;
    EXPECT_EQ(cell.of_get_color_without_tool(), cases[i].color_without_tool) << i;
    EXPECT_EQ(cell.of_get_tool(), cases[i].tool) << i;
  }
}

TEST(CellQueries, PredicatesOverTypicalCells) {
  struct Case {
    const char* name;
    CellEdit cell;
    // click, move, move_except_bar, static_down, clear_same_same, goods, space, create_tool
    std::string answers;
  };
  // Some rows differ by a single answer. Four walls stop can_move but not can_move_except_bar,
  // while a wall below alone leaves can_move true and still makes the cell static for falling. An
  // armed bomb can be clicked and moved, but clearable false keeps it from being cleared. Wind
  // makes an otherwise empty cell no longer count as space.
  const std::vector<Case> cases = {
      {"Candy", [](C& c) { c.symbol = 2; }, "YYYNYNNY"},
      {"LockedCandy", [](C& c) { c.symbol = 2, c.lock = 1; }, "NNNYYNNN"},
      {"OiledCandy", [](C& c) { c.symbol = 2, c.oil = 1; }, "NNNYYNNN"},
      {"WalledCandy", [](C& c) { c.symbol = 2, c.bar_up = c.bar_down = c.bar_left = c.bar_right = true; },
       "YNYYYNNY"},
      {"LinePiece", [](C& c) { c.symbol = 2, c.tool = 1; }, "YYYNYNNN"},
      // Tool 3 is no special piece: the candy may still receive one.
      {"ToolThree", [](C& c) { c.symbol = 2, c.tool = 3; }, "YYYNYNNY"},
      {"Carrier", [](C& c) { c.symbol = 8, c.tool = 5; }, "YYYNYNNN"},
      {"Stone", [](C& c) { c.symbol = 9, c.stone_hits = 2; }, "NNNYYNNN"},
      {"Cake", [](C& c) { c.symbol = 9, c.stone_type = 10, c.stone_hits = 2; }, "NNNYNNNN"},
      {"Chocolate", [](C& c) { c.symbol = 10, c.chocolate_level = 1; }, "NNNYYNNN"},
      {"MoveStone", [](C& c) { c.symbol = 11, c.move_level = 1; }, "NYYNYNNN"},
      {"Goods", [](C& c) { c.symbol = 12; }, "NYYNNYNN"},
      {"Empty", [](C&) {}, "NNNNNNYN"},
      {"Wind", [](C& c) { c.wind = 2; }, "NNNYNNNN"},
      {"ArmedBomb", [](C& c) { c.symbol = 1, c.tool = 4, c.clearable = false; }, "YYYNNNNN"},
      {"BarDownOnly", [](C& c) { c.symbol = 1, c.bar_down = true; }, "YYYYYNNY"},
      {"NotPlayable", [](C& c) { c.map = 2, c.symbol = 1; }, "NNNYNNNN"},
  };
  for (const Case& c : cases) {
    const VRK_CandyCell cell = make_cell(c.cell);
    std::string got;
    // The order here must match the letters in answers; a braced list is evaluated from left to
    // right.
    for (bool b : {cell.can_click(), cell.can_move(), cell.can_move_except_bar(), cell.is_static_to_down(),
                   cell.can_clear_by_same_same(), cell.is_goods(), cell.is_space(), cell.can_create_tool()}) {
      got += b ? 'Y' : 'N';
    }
    EXPECT_EQ(got, c.answers) << c.name;
  }
}

TEST(CellQueries, StoneQuartersByHits) {
  struct Case {
    int type, hits;
    bool block, cake;
  };
  // The type and the remaining hits count together. A block quarter with one hit already answers
  // no, while a cake quarter with one hit still answers yes and the one with none left answers no.
  for (const Case& c : std::vector<Case>{{20, 2, true, false},
                                         {23, 1, false, false},
                                         {10, 1, false, true},
                                         {13, 0, false, false},
                                         {0, 3, false, false}}) {
    const VRK_CandyCell cell =
        make_cell([&](C& x) { x.symbol = 9, x.stone_type = c.type, x.stone_hits = c.hits; });
    EXPECT_EQ(cell.is_stone_20_23(), c.block) << c.type << "/" << c.hits;
    EXPECT_EQ(cell.is_stone_10_13(), c.cake) << c.type << "/" << c.hits;
  }
}

TEST(CellQueries, FallPathsRespectWalls) {
  struct Case {
    const char* name;
    CellEdit upper, lower;
    int direction;
    bool falls;
  };
  const CellEdit candy = [](C& c) { c.symbol = 1; };
  // Direction 1 is a straight fall, stopped by bar_down above or bar_up below. Direction 2 comes
  // from the upper left and has two routes: down and then right, closed by the source's bar_down
  // or the target's bar_left, or right and then down, closed by the source's bar_right or the
  // target's bar_up. One open route is enough, so bar_down alone still lets the piece through, but
  // together with bar_up below it does not. Direction 3 is the mirror image.
  const std::vector<Case> cases = {
      {"StraightOpen", candy, nullptr, 1, true},
      {"StraightBarDown", [](C& c) { c.symbol = 1, c.bar_down = true; }, nullptr, 1, false},
      {"StraightBarUpBelow", candy, [](C& c) { c.bar_up = true; }, 1, false},
      {"LeftBarDownAndRight", [](C& c) { c.symbol = 1, c.bar_down = c.bar_right = true; }, nullptr, 2, false},
      {"LeftBarDownOnly", [](C& c) { c.symbol = 1, c.bar_down = true; }, nullptr, 2, true},
      {"LeftBarDownOnlyBarUpBelow", [](C& c) { c.symbol = 1, c.bar_down = true; },
       [](C& c) { c.bar_up = true; }, 2, false},
      {"LeftDownThenRightBlocked", candy, [](C& c) { c.bar_left = true; }, 2, true},
      {"RightMirror", [](C& c) { c.symbol = 1, c.bar_down = c.bar_left = true; }, nullptr, 3, false},
      {"RightBarRightBelow", [](C& c) { c.symbol = 1, c.bar_left = true; }, [](C& c) { c.bar_right = true; },
       3, false},
      {"EmptySource", [](C&) {}, nullptr, 1, false},
      {"StoneSource", [](C& c) { c.symbol = 9, c.stone_hits = 1; }, nullptr, 1, false},
      {"LockedSource", [](C& c) { c.symbol = 1, c.lock = 1; }, nullptr, 1, false},
      {"UnplayableSource", [](C& c) { c.symbol = 1, c.map = 0; }, nullptr, 1, false},
      {"UnplayableTargetIsNotAsked", candy, [](C& c) { c.map = 0; }, 1, true},
      {"GoodsFall", [](C& c) { c.symbol = 12; }, nullptr, 1, true},
  };
  for (const Case& c : cases) {
    const VRK_CandyCell upper = make_cell(c.upper), lower = make_cell(c.lower);
    // The lower cell is asked, with the source as argument. The source must hold a movable piece,
    // but the target's own map value is not looked at, so callers have to check it themselves.
    EXPECT_EQ(lower.can_down_from(&upper, c.direction), c.falls) << c.name;
  }
  // A null source, as there is above the top row, means that nothing can fall.
  EXPECT_FALSE(VRK_CandyCell().can_down_from(nullptr, 1));
}

TEST(CellQueries, ClearReasonsThatReachThePieceAndTheLock) {
  struct Case {
    CellEdit cell;
    std::vector<int> reasons;
    int symbol_reason, lock_reason;
  };
  // Each layer of lock or oil uses up one reason, and the piece gets the next one in order. With
  // lock 1, reasons 3 and 4 give the lock 3 and the piece 4; with oil 1 on top, nothing is left
  // for the piece and it gets 0. Two oil layers pass on the third reason, 6. A negative lock
  // counts as no layer. Symbol 9 and wind get 0 for both.
  const std::vector<Case> cases = {
      {[](C& c) { c.symbol = 1; }, {3, 1}, 3, 0},
      {[](C& c) { c.symbol = 1, c.lock = 1; }, {3, 4}, 4, 3},
      {[](C& c) { c.symbol = 1, c.lock = 1, c.oil = 1; }, {3, 4}, 0, 3},
      {[](C& c) { c.symbol = 1, c.oil = 2; }, {3, 4, 6}, 6, 0},
      {[](C& c) { c.symbol = 1, c.lock = -3; }, {5}, 5, 0},
      {[](C& c) { c.symbol = 9; }, {1}, 0, 0},
      {[](C& c) { c.symbol = 1, c.wind = 2, c.lock = 1; }, {1}, 0, 0},
      {[](C& c) { c.symbol = 1; }, {}, 0, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const VRK_CandyCell cell = make_cell(cases[i].cell);
    EXPECT_EQ(cell.of_get_clear_symbol_reason(record_of(cases[i].reasons)), cases[i].symbol_reason) << i;
    EXPECT_EQ(cell.of_get_clear_lock_reason(record_of(cases[i].reasons)), cases[i].lock_reason) << i;
  }
}

// ---- Sprite frame names ----

struct TexCase {
  // The name becomes part of the test's name, so it has to be unique and made of letters and
  // digits only.
  const char* name;
  CellEdit cell;
  std::string symbol_frame, tool_frame;
};

class CellTex : public testing::TestWithParam<TexCase> {};

TEST_P(CellTex, NamesTheFrames) {
  const VRK_CandyCell cell = make_cell(GetParam().cell);
  // The flag passed in must make no difference to the frame name for any of these cells, so both
  // values are checked against the same text.
  EXPECT_EQ(cell.of_get_tex_file_symbol(false), GetParam().symbol_frame);
  EXPECT_EQ(cell.of_get_tex_file_symbol(true), GetParam().symbol_frame);
  EXPECT_EQ(cell.of_get_tex_file_tool(), GetParam().tool_frame);
}

// Tools 8, 9 and 10 keep the colour's frame and add a second one on top, and the timer writes its
// moves into the name: 12 gives num12.png. Tools 1, 2, 4 and 6 replace the colour's frame by one
// that is the same for all colours, while 11 and 12 put the colour in the name, as in egg4.png.
// Stones and cakes end in their hits, but a block of type 22 has its frame even with 0 hits.
const TexCase kTexCases[] = {
    {"Candy", [](C& c) { c.symbol = 3; }, "f3.png", ""},
    {"AddTime", [](C& c) { c.symbol = 0, c.tool = 8; }, "f0.png", "add5seconds.png"},
    {"AddMoves", [](C& c) { c.symbol = 7, c.tool = 9; }, "f7.png", "add5moves.png"},
    {"Timer", [](C& c) { c.symbol = 2, c.tool = 10, c.timer_moves = 12; }, "f2.png", "num12.png"},
    {"NegativeTimer", [](C& c) { c.symbol = 2, c.tool = 10, c.timer_moves = -1; }, "f2.png", ""},
    {"RowAnyColour", [](C& c) { c.symbol = 5, c.tool = 1; }, "row_tool.png", ""},
    {"Col", [](C& c) { c.symbol = 0, c.tool = 2; }, "col_tool.png", ""},
    {"Bomb", [](C& c) { c.symbol = 1, c.tool = 4; }, "target_bomb.png", ""},
    {"Fish", [](C& c) { c.symbol = 1, c.tool = 6; }, "bird0.png", ""},
    {"Egg", [](C& c) { c.symbol = 4, c.tool = 11; }, "egg4.png", ""},
    {"Luck", [](C& c) { c.symbol = 6, c.tool = 12; }, "luck6.png", ""},
    {"ToolThreeOnColour", [](C& c) { c.symbol = 1, c.tool = 3; }, "", ""},
    {"ColourBombOnColour", [](C& c) { c.symbol = 1, c.tool = 5; }, "", ""},
    {"ColourBomb", [](C& c) { c.symbol = 8, c.tool = 5; }, "same.png", ""},
    {"Wheel", [](C& c) { c.symbol = 8, c.tool = 7; }, "wheel.png", ""},
    {"CarrierOtherTool", [](C& c) { c.symbol = 8, c.tool = 8; }, "", ""},
    {"Stone", [](C& c) { c.symbol = 9, c.stone_hits = 3; }, "stone3.png", ""},
    {"StoneWithoutHits", [](C& c) { c.symbol = 9, c.stone_hits = 0; }, "", ""},
    {"OilStone", [](C& c) { c.symbol = 9, c.stone_type = 1, c.stone_hits = 1; }, "stone_oil.png", ""},
    {"CakeLb", [](C& c) { c.symbol = 9, c.stone_type = 10, c.stone_hits = 2; }, "cake_left_bottom2.png", ""},
    {"CakeLt", [](C& c) { c.symbol = 9, c.stone_type = 11, c.stone_hits = 1; }, "cake_left_top1.png", ""},
    {"CakeRt", [](C& c) { c.symbol = 9, c.stone_type = 12, c.stone_hits = 3; }, "cake_right_top3.png", ""},
    {"CakeRb", [](C& c) { c.symbol = 9, c.stone_type = 13, c.stone_hits = 1; }, "cake_right_bottom1.png", ""},
    {"Block", [](C& c) { c.symbol = 9, c.stone_type = 22, c.stone_hits = 0; }, "batch_back_128.png", ""},
    {"Chocolate", [](C& c) { c.symbol = 10, c.chocolate_level = 2; }, "batch_back_128.png", ""},
    {"ChocolateLevelZero", [](C& c) { c.symbol = 10; }, "", ""},
    {"MoveStone", [](C& c) { c.symbol = 11, c.move_level = 2; }, "move_stone2.png", ""},
    {"Bug", [](C& c) { c.symbol = 11, c.move_level = 1, c.move_bug = 1; }, "move_stone_bug.png", ""},
    {"BugOtherLevel", [](C& c) { c.symbol = 11, c.move_level = 2, c.move_bug = 1; }, "", ""},
    {"Goods12", [](C& c) { c.symbol = 12; }, "f12.png", ""},
    {"Goods13", [](C& c) { c.symbol = 13; }, "f13.png", ""},
    {"Empty", [](C&) {}, "", ""},
    {"NotPlayable", [](C& c) { c.map = 3, c.symbol = 2, c.tool = 8; }, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CellTex, testing::ValuesIn(kTexCases),
                         [](const testing::TestParamInfo<TexCase>& info) {
                           // Without this function gtest would number the cases, and a failure
                           // would not say which row it came from.
                           return std::string(info.param.name);
                         });

}  // namespace
