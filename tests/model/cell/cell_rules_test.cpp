// The cell's clear rule and its normalisation, as tables of cells before and after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cell_test_support.h"

namespace {

using C = VRK_CandyCell;

// A row describes both cells as edits, so it names just the fields that matter. LockFirstThenCandy
// starts with symbol 3 and lock 1 and ends with lock 0 and symbol -1; a field that neither edit
// names keeps its default in both the tested and the expected cell.
struct ClearCase {
  const char* name;
  CellEdit before;
  // These are the codes of a single round, and their order counts: FreshBombArmsAndStopsTheRound
  // lists a line reason before a plain one, and the bomb that the first one arms is not taken by
  // the second.
  std::vector<int> reasons;
  CellEdit change;  // applied to the cell before, gives the cell after; empty: nothing changes
};

class CellClear : public testing::TestWithParam<ClearCase> {};

TEST_P(CellClear, AppliesTheRoundsReasons) {
  const ClearCase& c = GetParam();
  VRK_CandyCell cell = make_cell(c.before);
  // The expected cell is copied before the clear, so a row also checks that nothing changes beyond
  // its second edit. A rule that wrongly took a jelly layer would fail a row that never mentions
  // jelly in that edit.
  VRK_CandyCell expected = cell;
  // Rows that expect no change hold nullptr here, and calling an empty std::function would throw
  // std::bad_function_call.
  if (c.change) c.change(expected);
  // The whole list goes in with one call, not one call per reason, because several rows depend on
  // what an earlier reason does to a later one. With lock 1 and two plain reasons, the first takes
  // the lock and the second takes the candy.
  cell.do_clear(record_of(c.reasons));
  EXPECT_EQ(cell, expected);
}

// The colour is captured by value because the returned edit is stored in a table and runs long
// after this call has ended.
CellEdit candy(int colour) {
  return [colour](C& c) { c.symbol = colour; };
}

// Most rows come in pairs that differ in one condition, so change them together. A plain hit on a
// candy over jelly 2 gives symbol -1 and jelly 1, while a full line over lock 2 and jelly 1 takes
// lock and candy at once and keeps the jelly. A cake or block quarter on its last hit needs
// stone_flag and the right reason: type 11 with the flag goes on reason_cake, type 10 without it
// stays, and type 13 with it still resists a plain hit. With hits to spare, as for type 12 at 2
// hits, a plain reason takes one.
const ClearCase kClearCases[] = {
    {"CandyOnTwoJelly",
     [](C& c) { c.symbol = 2, c.jelly = 2; },
     {reason_plain},
     [](C& c) { c.symbol = -1, c.jelly = 1; }},
    {"LockFirstThenCandy",
     [](C& c) { c.symbol = 3, c.lock = 1; },
     {reason_plain, reason_plain},
     [](C& c) { c.lock = 0, c.symbol = -1; }},
    {"OneReasonTakesOneLock",
     [](C& c) { c.symbol = 3, c.lock = 2; },
     {reason_line},
     [](C& c) { c.lock = 1; }},
    {"OilBeforeCandy", [](C& c) { c.symbol = 1, c.oil = 1; }, {reason_bomb}, [](C& c) { c.oil = 0; }},
    {"FreshBombArmsAndStopsTheRound",
     [](C& c) { c.symbol = 2, c.tool = 4, c.tool_state = 1, c.jelly = 1; },
     {reason_line, reason_plain},
     [](C& c) { c.tool_state = 2, c.clearable = false, c.bomb_armed = true, c.jelly = 0; }},
    {"SecondBlastBombIsDone",
     [](C& c) { c.symbol = 2, c.tool = 4, c.tool_state = 3, c.color2 = 4; },
     {reason_plain},
     [](C& c) {
       // State 3 moves on to 4 and sets bomb_done, whereas the fresh bomb above goes from 1 to 2
       // without it. The symbol stays 2 in both, but here the second colour is dropped although
       // the candy is still on the cell.
       c.tool_state = 4, c.bomb_done = true, c.clearable = false, c.bomb_armed = true, c.color2 = -1;
     }},
    {"BombInComboGoes",
     [](C& c) { c.symbol = 2, c.tool = 4, c.tool_state = 1, c.in_combo = true, c.color2 = 3; },
     {reason_plain},
     [](C& c) { c.symbol = -1, c.color2 = -1; }},
    {"ArmedBombGoesOnItsNextHit",
     [](C& c) { c.symbol = 2, c.tool = 4, c.tool_state = 2, c.bomb_armed = true, c.jelly = 1; },
     {reason_plain},
     [](C& c) { c.symbol = -1, c.bomb_armed = false, c.jelly = 0; }},
    {"ArmedLineLosesLockAndGoesKeepingJelly",
     [](C& c) { c.symbol = 1, c.tool = 1, c.bomb_armed = true, c.lock = 1, c.jelly = 1; },
     {reason_plain},
     [](C& c) { c.lock = 0, c.symbol = -1, c.bomb_armed = false; }},
    {"CakeLastHitNeedsFlag",
     [](C& c) { c.symbol = 9, c.stone_type = 10, c.stone_hits = 1; },
     {reason_cake},
     nullptr},
    {"CakeLastHitWithFlag",
     [](C& c) { c.symbol = 9, c.stone_type = 11, c.stone_hits = 1, c.stone_flag = true; },
     {reason_cake},
     [](C& c) { c.stone_hits = 0, c.symbol = -1, c.stone_type = -1; }},
    {"CakeHitWithHitsToSpare",
     [](C& c) { c.symbol = 9, c.stone_type = 12, c.stone_hits = 2; },
     {reason_plain},
     [](C& c) { c.stone_hits = 1; }},
    {"CakeLastHitNotByPlain",
     [](C& c) { c.symbol = 9, c.stone_type = 13, c.stone_hits = 1, c.stone_flag = true; },
     {reason_plain},
     nullptr},
    {"BlockQuarterOfThreeHits",
     [](C& c) { c.symbol = 9, c.stone_type = 20, c.stone_hits = 3, c.part_colour = 2; },
     {reason_plain},
     [](C& c) { c.stone_hits = 2; }},
    {"BlockLastHit",
     [](C& c) { c.symbol = 9, c.stone_type = 21, c.stone_hits = 2, c.part_colour = 2, c.stone_flag = true; },
     {reason_block},
     [](C& c) { c.part_colour = -1, c.stone_hits = 0, c.symbol = -1, c.stone_type = -1; }},
    {"BlockLastHitNeedsFlag",
     [](C& c) { c.symbol = 9, c.stone_type = 22, c.stone_hits = 1, c.part_colour = 1; },
     {reason_block},
     nullptr},
    {"StoneLastHit",
     [](C& c) { c.symbol = 9, c.stone_hits = 1; },
     {reason_bomb},
     [](C& c) { c.stone_hits = 0, c.symbol = -1, c.stone_type = -1; }},
    {"StoneOneHitOff",
     [](C& c) { c.symbol = 9, c.stone_hits = 3; },
     {reason_block_hit},
     [](C& c) { c.stone_hits = 2; }},
    {"UnknownStoneTypeUntouched",
     [](C& c) { c.symbol = 9, c.stone_type = 5, c.stone_hits = 3; },
     {reason_plain},
     nullptr},
    {"GoodsStayOnLine", [](C& c) { c.symbol = 12; }, {reason_line}, nullptr},
    {"GoodsGoOnPlain", [](C& c) { c.symbol = 13; }, {reason_plain}, [](C& c) { c.symbol = -1; }},
    {"FullLineTakesLockAndCandyKeepsJelly",
     [](C& c) { c.symbol = 4, c.lock = 2, c.jelly = 1; },
     {reason_full_line},
     [](C& c) { c.lock = 0, c.symbol = -1; }},
    {"WindReasonOnChocolate",
     [](C& c) { c.symbol = 10, c.chocolate_level = 2; },
     {reason_wind},
     [](C& c) { c.symbol = -1, c.chocolate_level = 0; }},
    {"WindReasonOnMoveStone",
     [](C& c) { c.symbol = 11, c.move_level = 2; },
     {reason_wind},
     [](C& c) { c.symbol = -1, c.move_level = 0; }},
    {"WindReasonOnStoneIsAHit",
     [](C& c) { c.symbol = 9, c.stone_hits = 2; },
     {reason_wind},
     [](C& c) { c.stone_hits = 1; }},
    {"WindCaughtByBombIgnoresTheRest",
     [](C& c) { c.wind = 2, c.jelly = 1; },
     {reason_bomb, reason_plain},
     [](C& c) { c.wind = 1; }},
    {"WindNotCaughtByPlain",
     [](C& c) { c.wind = 2, c.jelly = 1; },
     {reason_plain},
     [](C& c) { c.jelly = 0; }},
    {"CaughtWindBlocksEverything", [](C& c) { c.wind = 1, c.jelly = 2; }, {reason_plain}, nullptr},
    {"ChocolateLevelOff",
     [](C& c) { c.symbol = 10, c.chocolate_level = 2; },
     {reason_plain},
     [](C& c) { c.chocolate_level = 1; }},
    {"ChocolateGoes",
     [](C& c) { c.symbol = 10, c.chocolate_level = 1; },
     {reason_plain},
     [](C& c) { c.chocolate_level = 0, c.symbol = -1; }},
    {"MoveStoneGoes",
     [](C& c) { c.symbol = 11, c.move_level = 1; },
     {reason_line},
     [](C& c) { c.move_level = 0, c.symbol = -1; }},
    {"BugIsNeverCleared",
     [](C& c) { c.symbol = 11, c.move_level = 1, c.move_bug = 1; },
     {reason_wind},
     nullptr},
    {"EmptyJellyTakenByPlain", [](C& c) { c.jelly = 2; }, {reason_fish}, [](C& c) { c.jelly = 1; }},
    {"EmptyJellyKeptBySame",
     [](C& c) { c.jelly = 2; },
     {reason_same, reason_block_hit, reason_full_line},
     nullptr},
    {"CodeZeroDoesNothing", candy(2), {0}, nullptr},
    {"NotClearable", [](C& c) { c.symbol = 2, c.clearable = false; }, {reason_plain}, nullptr},
    {"NotPlayable", [](C& c) { c.map = 0, c.symbol = 2; }, {reason_plain}, nullptr},
    {"EmptiedCellLosesSecondColour",
     [](C& c) { c.symbol = 2, c.color2 = 4; },
     {reason_plain},
     [](C& c) { c.symbol = -1, c.color2 = -1; }},
    {"NoReasons", candy(1), {}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, CellClear, testing::ValuesIn(kClearCases),
                         [](const testing::TestParamInfo<ClearCase>& info) {
                           // gtest builds the full test name from this string, so a row's name
                           // must be unique in its table and hold only letters, digits and
                           // underscores.
                           return std::string(info.param.name);
                         });

// There is no list of reasons here because of_format works from the cell's own fields alone; the
// two edits are used as in the clear table.
struct FormatCase {
  const char* name;
  CellEdit before;
  CellEdit change;
};

class CellFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(CellFormat, NormalisesTheLoadedCell) {
  const FormatCase& c = GetParam();
  VRK_CandyCell cell = make_cell(c.before);
  VRK_CandyCell expected = cell;
  if (c.change) c.change(expected);
  // Seeding just before the call puts the generator in a known position, so the last check can
  // tell whether normalising took a number from it.
  std::srand(1);
  cell.of_format();
  EXPECT_EQ(cell, expected);
  // This is the first number glibc's rand() gives after srand(1). Had of_format drawn one, the
  // next would be 846930886 and the check would fail, so a row that asks for a random colour and
  // really gets one belongs in the separate random test below. The constant depends on the C
  // library.
  EXPECT_EQ(std::rand(), 1804289383) << "no random colour, no rand() drawn";
}

// Every row but the first expects spawn_chance2 to become 1, since the default cell's value is
// changed to that even when nothing else is wrong; a new row needs it too, unless it sets the
// field itself. The order of the rules shows in the rows that combine fields: tool 5 on symbol 3
// turns the symbol into 8, not the tool into 0, and symbol 8 without a tool gains tool 5, while
// tool 7 on symbol 8 is left alone.
const FormatCase kFormatCases[] = {
    {"FieldsClampedToTheirRanges",
     [](C& c) {
       // Values lie outside their ranges on both sides, so that both bounds are exercised:
       // spawn_chance 0 is too low and spawn_chance2 20000 too high. Symbol 2 is an ordinary
       // colour, which keeps the rules that drop whole layers out of this row.
       c.symbol = 2, c.tool = 10, c.jelly = 9, c.spawn_type = 7, c.spawn_type2 = 9, c.spawn_chance = 0;
       c.spawn_chance2 = 20000, c.lock = 5, c.oil = -3, c.coin = 4, c.timer_moves = 40, c.tool_state = 9;
       // No edit of wheel_mode follows in the expected cell, nor of tool 10 above, so neither is
       // clamped here.
       c.color2 = 12, c.wheel_mode = 99;
     },
     [](C& c) {
       // Each value moves to the nearest bound and not to a default: jelly 9 becomes 5,
       // spawn_chance 0 becomes 1 and spawn_chance2 20000 becomes 10000.
       c.jelly = 5, c.spawn_type = 4, c.spawn_type2 = 4, c.spawn_chance = 1, c.spawn_chance2 = 10000,
       c.lock = 2;
       // Oil is the one field here that rises, from -3 to 0; the others come down, such as
       // timer_moves from 40 to 30 and color2 from 12 to 7.
       c.oil = 0, c.coin = 2, c.timer_moves = 30, c.tool_state = 4, c.color2 = 7;
     }},
    {"DefaultCellGetsSecondColourOne", nullptr, [](C& c) { c.spawn_chance2 = 1, c.color2 = 1; }},
    {"NotPlayableHoldsNothing",
     [](C& c) {
       // The map value is itself out of range, so it has to be clamped to 5 as well as making the
       // cell lose its contents.
       c.map = 7, c.symbol = 3, c.jelly = 2, c.lock = 1, c.oil = 1, c.wind = 2, c.tool = 4, c.coin = 1;
     },
     [](C& c) {
       // The chained assignment lists the layers that must all be emptied; the symbol is apart
       // because its empty value is -1, not 0.
       c.map = 5, c.symbol = -1, c.jelly = c.lock = c.oil = c.wind = c.tool = c.coin = 0;
       // The second colour ends at 1, as it does for the default cell in the row above.
       c.spawn_chance2 = 1, c.color2 = 1;
     }},
    {"SpawnTypeZeroHasNoSecondType", [](C& c) { c.spawn_type2 = 3, c.symbol = 1; },
     [](C& c) { c.spawn_type2 = -1, c.spawn_chance2 = 1; }},
    {"StoneDropsOtherLayers",
     [](C& c) { c.symbol = 9, c.stone_hits = 7, c.chocolate_level = 1, c.tool = 2, c.lock = 1, c.coin = 1; },
     [](C& c) { c.stone_hits = 5, c.chocolate_level = c.tool = c.lock = c.coin = 0, c.spawn_chance2 = 1; }},
    {"OilStoneKeepsOneHit", [](C& c) { c.symbol = 9, c.stone_type = 1, c.stone_hits = 3; },
     [](C& c) { c.stone_hits = 1, c.spawn_chance2 = 1; }},
    {"CakeQuarterKeepsThreeHits", [](C& c) { c.symbol = 9, c.stone_type = 12, c.stone_hits = 5; },
     [](C& c) { c.stone_hits = 3, c.spawn_chance2 = 1; }},
    {"BlockQuarterClamped",
     [](C& c) { c.symbol = 9, c.stone_type = 22, c.stone_hits = 9, c.part_colour = 11; },
     [](C& c) { c.stone_hits = 6, c.part_colour = 7, c.spawn_chance2 = 1; }},
    {"ChocolateDropsOtherLayers",
     [](C& c) { c.symbol = 10, c.chocolate_level = 3, c.stone_hits = 2, c.oil = 1; },
     [](C& c) { c.chocolate_level = 2, c.stone_hits = c.oil = 0, c.spawn_chance2 = 1; }},
    {"MoveStoneDropsOtherLayers",
     [](C& c) { c.symbol = 11, c.move_level = 1, c.chocolate_level = 1, c.tool = 4; },
     [](C& c) { c.chocolate_level = c.tool = 0, c.spawn_chance2 = 1; }},
    {"GoodsDropOtherLayers", [](C& c) { c.symbol = 12, c.tool = 4, c.lock = 1, c.move_level = 2; },
     [](C& c) { c.tool = c.lock = c.move_level = 0, c.spawn_chance2 = 1; }},
    {"SymbolAboveRangeIsGoods13", [](C& c) { c.symbol = 20; },
     [](C& c) { c.symbol = 13, c.spawn_chance2 = 1; }},
    {"ColourBombForcesCarrier", [](C& c) { c.symbol = 3, c.tool = 5, c.chocolate_level = 1; },
     [](C& c) { c.symbol = 8, c.chocolate_level = 0, c.spawn_chance2 = 1; }},
    {"CarrierWithoutToolGetsColourBomb", [](C& c) { c.symbol = 8; },
     [](C& c) { c.tool = 5, c.spawn_chance2 = 1; }},
    {"WheelCarrierKept", [](C& c) { c.symbol = 8, c.tool = 7; }, [](C& c) { c.spawn_chance2 = 1; }},
    {"SecondColourEqualToSymbolMovesDown", [](C& c) { c.symbol = 3, c.color2 = 3; },
     [](C& c) { c.color2 = 2, c.spawn_chance2 = 1; }},
    {"SecondColourZeroEqualToSymbolBecomesOne", [](C& c) { c.symbol = 0, c.color2 = 0; },
     [](C& c) { c.color2 = 1, c.spawn_chance2 = 1; }},
    {"WindPositionHoldsNoCandy", [](C& c) { c.symbol = 2, c.tool = 1, c.wind = 2; },
     [](C& c) { c.symbol = -1, c.tool = 0, c.spawn_chance2 = 1; }},
    {"WindOverRandomColourDrawsNothing", [](C& c) { c.symbol = 7, c.wind = 1; },
     [](C& c) { c.symbol = -1, c.spawn_chance2 = 1; }},
    {"RoadHasNoJelly", [](C& c) { c.symbol = 1, c.on_road = true, c.jelly = 3; },
     [](C& c) { c.jelly = 0, c.spawn_chance2 = 1; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, CellFormat, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                           return std::string(info.param.name);
                         });

// This covers what the table cannot: cells whose normalising does use rand(). The three cells
// share one sequence, so the order of the of_format calls decides which number each one gets.
TEST(CellFormatRandom, RandomColourDrawsOneRandModuloSix) {
  // After srand(1): 1804289383 % 6 = 1, then 846930886 % 6 = 4.
  std::srand(1);
  // Symbols 7 and 6 both ask for a random colour, and one of each is used to show that they are
  // treated alike.
  VRK_CandyCell first = make_cell([](C& c) { c.symbol = 7; });
  // An ordinary colour sits between the two random ones; if it drew a number, the second random
  // cell would get the third draw instead of the second.
  VRK_CandyCell plain = make_cell(candy(3));
  VRK_CandyCell second = make_cell([](C& c) { c.symbol = 6; });
  first.of_format();
  plain.of_format();
  second.of_format();
  EXPECT_EQ(first.symbol, 1);
  EXPECT_EQ(plain.symbol, 3);
  EXPECT_EQ(second.symbol, 4);
  // The third number of the sequence comes next, which proves that exactly two were used for the
  // three cells.
  EXPECT_EQ(std::rand(), 1681692777);
}

}  // namespace
