// Spawn tables: reading a table and the three creators, each a fixed order of chance tests.
#include "model/VRK_CandyRadio.h"

#include <algorithm>
#include <cstdlib>

#include "model/VRK_CandyScreenLoader.h"
#include "toolkit/PF.h"

using Cell = VRK_CandyCell;
using R = VRK_CandyRadio;

// Drives reading, writing and the check for unknown keys, so a new field takes part in all three
// once it has an entry here. The header fixes the size at 42 and must change along with the list:
// unfilled places would hold a null name, which those loops would then use.
const R::Key R::keys[42] = {
    {"radio_map_none", &R::radio_map_none},
    {"radio_jelly_1", &R::radio_jelly_1},
    {"radio_jelly_2", &R::radio_jelly_2},
    {"radio_jelly_3", &R::radio_jelly_3},
    {"radio_jelly_4", &R::radio_jelly_4},
    {"radio_jelly_5", &R::radio_jelly_5},
    {"radio_stone_1", &R::radio_stone_1},
    {"radio_stone_2", &R::radio_stone_2},
    {"radio_stone_3", &R::radio_stone_3},
    {"radio_stone_4", &R::radio_stone_4},
    {"radio_stone_5", &R::radio_stone_5},
    {"radio_chocolate_1", &R::radio_chocolate_1},
    {"radio_chocolate_2", &R::radio_chocolate_2},
    {"radio_move_stone_1", &R::radio_move_stone_1},
    {"radio_move_stone_2", &R::radio_move_stone_2},
    {"radio_bomb_timer_5", &R::radio_bomb_timer_5},
    {"radio_bomb_timer_7", &R::radio_bomb_timer_7},
    {"radio_bomb_timer_9", &R::radio_bomb_timer_9},
    {"radio_bomb_timer_12", &R::radio_bomb_timer_12},
    {"radio_bomb_timer_15", &R::radio_bomb_timer_15},
    {"radio_bomb_timer_20", &R::radio_bomb_timer_20},
    {"radio_bomb_timer_30", &R::radio_bomb_timer_30},
    {"radio_color2", &R::radio_color2},
    {"radio_lock_1", &R::radio_lock_1},
    {"radio_lock_2", &R::radio_lock_2},
    {"radio_oil_1", &R::radio_oil_1},
    {"radio_oil_2", &R::radio_oil_2},
    {"radio_coin_1", &R::radio_coin_1},
    {"radio_coin_2", &R::radio_coin_2},
    {"radio_tool_1", &R::radio_tool_1},
    {"radio_tool_2", &R::radio_tool_2},
    {"radio_tool_4", &R::radio_tool_4},
    {"radio_tool_5", &R::radio_tool_5},
    {"radio_tool_6", &R::radio_tool_6},
    {"radio_tool_7", &R::radio_tool_7},
    {"radio_tool_8", &R::radio_tool_8},
    {"radio_tool_9", &R::radio_tool_9},
    {"radio_tool_11", &R::radio_tool_11},
    {"radio_tool_12", &R::radio_tool_12},
    {"radio_fruit_12", &R::radio_fruit_12},
    {"radio_fruit_13", &R::radio_fruit_13},
    {"bomb_timer_base_number", &R::bomb_timer_base_number},
};

namespace {

// One chance test: the field holding its chance and what a hit does to the new cell (`second` is the
// second colour drawn at the start).
struct Test {
  // A pointer to member, so the lists below are constants shared by all tables; the table to read
  // from is given only when `run` is called.
  std::int32_t R::*chance;
  void (*apply)(Cell& cell, int second);
};

// Replaces whatever tool an earlier hit left, so within a list of tools the last hit decides.
template <int Tool>
void set_tool(Cell& cell, int) { cell.tool = Tool; }
void set_egg_bomb(Cell& cell, int) {
  cell.tool = Cell::tool_bomb;
  cell.tool_state = Cell::bomb_spent;
}
// A timer takes the tool field too, so it replaces a tool drawn before it.
template <int Moves>
void set_timer(Cell& cell, int) {
  cell.tool = Cell::tool_timer;
  cell.timer_moves = Moves;
}
// The obstacle takes the place of the random colour in `symbol`; the hit count goes to a field of
// its own.
template <int Hits>
void set_stone(Cell& cell, int) {
  cell.symbol = Cell::symbol_stone;
  cell.stone_hits = Hits;
}
template <int Level>
void set_chocolate(Cell& cell, int) {
  cell.symbol = Cell::symbol_chocolate;
  cell.chocolate_level = Level;
}
template <int Level>
void set_move_stone(Cell& cell, int) {
  cell.symbol = Cell::symbol_move_stone;
  cell.move_level = Level;
}
// The one effect that uses `second`; the others take it just to share a signature.
void set_color2(Cell& cell, int second) { cell.color2 = second; }
template <int N>
void set_lock(Cell& cell, int) { cell.lock = N; }
template <int N>
void set_oil(Cell& cell, int) { cell.oil = N; }
template <int N>
void set_coin(Cell& cell, int) { cell.coin = N; }
template <int Symbol>
void set_symbol(Cell& cell, int) { cell.symbol = Symbol; }

// In rising order, and a later hit overwrites an earlier one: if both the 5 and the 30 test hit,
// the timer starts at 30.
constexpr Test timers[] = {
    {&R::radio_bomb_timer_5, set_timer<5>},   {&R::radio_bomb_timer_7, set_timer<7>},
    {&R::radio_bomb_timer_9, set_timer<9>},   {&R::radio_bomb_timer_12, set_timer<12>},
    {&R::radio_bomb_timer_15, set_timer<15>}, {&R::radio_bomb_timer_20, set_timer<20>},
    {&R::radio_bomb_timer_30, set_timer<30>},
};
constexpr Test chocolate_and_move_stones[] = {
    {&R::radio_chocolate_1, set_chocolate<1>},
    {&R::radio_chocolate_2, set_chocolate<2>},
    {&R::radio_move_stone_1, set_move_stone<1>},
    {&R::radio_move_stone_2, set_move_stone<2>},
};
constexpr Test coins[] = {{&R::radio_coin_1, set_coin<1>}, {&R::radio_coin_2, set_coin<2>}};
constexpr Test oils[] = {{&R::radio_oil_1, set_oil<1>}, {&R::radio_oil_2, set_oil<2>}};
constexpr Test color2[] = {{&R::radio_color2, set_color2}};

constexpr Test normal_tools[] = {
    {&R::radio_tool_1, set_tool<Cell::tool_line_row>}, {&R::radio_tool_2, set_tool<Cell::tool_line_col>},
    {&R::radio_tool_4, set_tool<Cell::tool_same>},     {&R::radio_tool_5, set_tool<Cell::tool_same>},
    {&R::radio_tool_6, set_tool<Cell::tool_fish>},     {&R::radio_tool_7, set_tool<Cell::tool_wheel>},
    {&R::radio_tool_8, set_tool<Cell::tool_add_time>}, {&R::radio_tool_9, set_tool<Cell::tool_add_moves>},
    {&R::radio_tool_11, set_tool<Cell::tool_egg>},     {&R::radio_tool_12, set_tool<Cell::tool_luck>},
};
// The tools of both eggs; an egg may then also hold a luck egg.
constexpr Test egg_tools[] = {
    {&R::radio_tool_1, set_tool<Cell::tool_line_row>},
    {&R::radio_tool_2, set_tool<Cell::tool_line_col>},
    {&R::radio_tool_4, set_egg_bomb},
    {&R::radio_tool_5, set_tool<Cell::tool_same>},
    {&R::radio_tool_6, set_tool<Cell::tool_fish>},
    {&R::radio_tool_7, set_tool<Cell::tool_wheel>},
    {&R::radio_tool_8, set_tool<Cell::tool_add_time>},
    {&R::radio_tool_9, set_tool<Cell::tool_add_moves>},
};
// Kept apart from `egg_tools` so that a broken luck egg, which runs only the shared list, cannot
// yield another luck egg.
constexpr Test egg_luck[] = {{&R::radio_tool_12, set_tool<Cell::tool_luck>}};
constexpr Test egg_stones[] = {
    {&R::radio_stone_1, set_stone<1>}, {&R::radio_stone_2, set_stone<2>}, {&R::radio_stone_3, set_stone<3>},
    {&R::radio_stone_4, set_stone<4>}, {&R::radio_stone_5, set_stone<5>},
};
// Lock, oil and coin are separate fields, so one cell can get all three; within a pair the second
// value wins.
constexpr Test egg_layers[] = {
    {&R::radio_lock_1, set_lock<1>}, {&R::radio_lock_2, set_lock<2>}, {&R::radio_oil_1, set_oil<1>},
    {&R::radio_oil_2, set_oil<2>},   {&R::radio_coin_1, set_coin<1>}, {&R::radio_coin_2, set_coin<2>},
};
// One list for each goods symbol, because each has its own allow flag.
constexpr Test goods12[] = {{&R::radio_fruit_12, set_symbol<Cell::symbol_goods12>}};
constexpr Test goods13[] = {{&R::radio_fruit_13, set_symbol<Cell::symbol_goods13>}};

// The new cell's colour and the second colour drawn after it.
// `cell` starts again as a cell newly made, with a random colour; `second` another colour.
void colour_cell(int colours, int& second, Cell& cell) {
  // Clears what an earlier piece left when the caller reuses a cell; the tests set fields only on
  // a hit and would otherwise keep old values.
  cell = Cell{};
  cell.symbol = colours > 0 ? std::rand() % colours : 0;
  // Draws from one colour fewer; a single colour is handled apart because the remainder by 0 is
  // undefined.
  second = colours == 1 ? 0 : std::rand() % (colours - 1);
  // With 5 colours and symbol 3, `second` is drawn from 0 to 3 and a 3 becomes 4. With two or more
  // colours the result stays below `colours`, since the draw is at most `colours - 2`.
  if (second == cell.symbol) second = cell.symbol + 1;
}

std::unique_ptr<Cell> coloured_cell(int colours, int& second) {
  auto cell = std::make_unique<Cell>();
  colour_cell(colours, second, *cell);
  return cell;
}

// Runs every test of a list against one table. The order of tests is also the order of draws from
// rand(), so moving or adding a test changes the pieces that follow from the same seed.
template <std::size_t N>
void run(const R& table, const Test (&tests)[N], Cell& cell, int second) {
  // There is no stop at the first hit: with `radio_tool_1` and `radio_tool_2` both 1, both tests
  // fire and the column tool remains.
  for (const Test& test : tests) {
    const std::int32_t chance = table.*test.chance;
    // The first condition prevents a remainder by 0 and also skips the draw, so a disabled test
    // uses up no random number. A chance of 1 always hits; 4 hits when the draw is a multiple of
    // 4.
    if (chance >= 1 && std::rand() % chance == 0) test.apply(cell, second);
  }
}

}  // namespace

VRK_CandyRadio::VRK_CandyRadio(const std::string& block) { of_init(block); }

void VRK_CandyRadio::of_init(const std::string& block) {
  // Text that does not start with a number gives 0 as well, which switches that test off. Every
  // field is assigned, so a second call leaves nothing of the former table.
  for (const Key& key : keys) this->*key.field = static_cast<std::int32_t>(std::atol(PF::key(block, key.name).c_str()));
}

std::unique_ptr<VRK_CandyCell> VRK_CandyRadio::of_create_cell_by_new(int colours, bool allow12, bool allow13) const {
  auto cell = std::make_unique<Cell>();
  of_create_cell_by_new(colours, allow12, allow13, *cell);
  return cell;
}

// The lists run from weakest to strongest: a timer replaces a tool, an obstacle replaces the
// colour, and goods replace either.
void VRK_CandyRadio::of_create_cell_by_new(int colours, bool allow12, bool allow13, VRK_CandyCell& cell) const {
  int second = 0;
  colour_cell(colours, second, cell);
  run(*this, normal_tools, cell, second);
  run(*this, timers, cell, second);
  run(*this, chocolate_and_move_stones, cell, second);
  run(*this, color2, cell, second);
  run(*this, coins, cell, second);
  // A goods test that is not allowed makes no draw. If both are allowed and both hit, goods 13
  // stays.
  if (allow12) run(*this, goods12, cell, second);
  if (allow13) run(*this, goods13, cell, second);
  // Comes after the last test, since separate lists may have set fields independently of each
  // other.
  cell.of_format();
}

// Unlike an ordinary spawn, this can also give stones, locks and oil, but never goods. Chocolate
// and moving stones are tested after stones, so their symbol wins.
std::unique_ptr<VRK_CandyCell> VRK_CandyRadio::of_create_cell_by_tool_11(int colours) const {
  int second = 0;
  std::unique_ptr<Cell> cell = coloured_cell(colours, second);
  run(*this, egg_tools, *cell, second);
  run(*this, egg_luck, *cell, second);
  // Runs after both tool lists, so a timer hit replaces even a luck egg.
  run(*this, timers, *cell, second);
  run(*this, egg_stones, *cell, second);
  run(*this, chocolate_and_move_stones, *cell, second);
  run(*this, color2, *cell, second);
  run(*this, egg_layers, *cell, second);
  cell->of_format();
  return cell;
}

// Draws only tools, oil and coins, so the piece keeps its random colour as symbol until it is
// normalised. The second colour is drawn but no list here applies it.
std::unique_ptr<VRK_CandyCell> VRK_CandyRadio::of_create_cell_by_tool_12(int colours) const {
  int unused = 0;
  std::unique_ptr<Cell> cell = coloured_cell(colours, unused);
  cell->tool = Cell::tool_none;
  run(*this, egg_tools, *cell, unused);
  run(*this, oils, *cell, unused);
  run(*this, coins, *cell, unused);
  cell->of_format();
  return cell;
}

std::string VRK_CandyRadio::of_create_string() const {
  std::string out = "\r\n[radio]\r\n";
  for (const Key& key : keys) {
    // Not a chance, so it is left out of the block; the other fields are written even when 0.
    if (key.field == &R::bomb_timer_base_number) continue;
    out += PF::create_key<std::int32_t>(key.name, this->*key.field);
  }
  return out + "\r\n[radio]\r\n";
}

std::vector<std::string> VRK_CandyRadio::of_unknown_keys(const std::string& block) {
  std::vector<std::string> unknown;
  for (const std::string& name : VRK_CandyScreenLoader::of_record_keys(block)) {
    // Compares whole names, case included. `bomb_timer_base_number` counts as known although the
    // writer skips it.
    if (std::none_of(std::begin(keys), std::end(keys), [&](const Key& k) { return name == k.name; })) unknown.push_back(name);
  }
  return unknown;
}
