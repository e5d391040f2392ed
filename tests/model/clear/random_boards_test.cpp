// Seeded random boards, whole: every cell query, the tap action of every cell, the hint, the board's
// queries, the spawn rule, then a few taps each played to a settled board. Each board's results are
// written out field by field and reduced to one 64-bit digest per seed; the digests are compared with
// a recorded list, so that a change that means to keep the rules as they are proves it did on boards
// nobody wrote by hand. Set CANDY_RECORD_RANDOM_BOARDS=1 to write the list anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "clear_test_util.h"
#include "support/steps_game.h"
#include "support/test_support.h"

namespace {

using steps_game::Game;

constexpr unsigned kBoards = 400;

std::string golden_path() { return testing_support::source_dir() + "/tests/model/clear/golden/random_boards.txt"; }

// A small deterministic generator for the boards (rand() stays the rules' own).
struct Draw {
  explicit Draw(unsigned seed) : engine(seed) {}
  int below(int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T, std::size_t N>
  T pick(const T (&values)[N]) {
    return values[below(static_cast<int>(N))];
  }
  std::mt19937 engine;
};

// A random cell; a candy takes `near` (a neighbour's colour, -1 for none) half of the time, so that
// large groups occur.
void random_cell(Draw& d, VRK_CandyCell& cell, int colours, bool top, int near = -1) {
  cell = VRK_CandyCell{};
  cell.map = d.chance(8) ? 0 : 1;
  cell.jelly = d.chance(20) ? d.below(3) : 0;
  const int roll = d.below(100);
  if (roll < 55) {
    cell.symbol = near >= 0 && d.chance(70) ? near : d.below(colours);
  } else if (roll < 58) {
    cell.symbol = 6 + d.below(2);
  } else if (roll < 64) {
    cell.symbol = VRK_CandyCell::symbol_tool;
  } else if (roll < 76) {
    cell.symbol = VRK_CandyCell::symbol_stone;
  } else if (roll < 81) {
    cell.symbol = VRK_CandyCell::symbol_chocolate;
  } else if (roll < 87) {
    cell.symbol = VRK_CandyCell::symbol_move_stone;
  } else if (roll < 92) {
    cell.symbol = d.chance(50) ? VRK_CandyCell::symbol_goods12 : VRK_CandyCell::symbol_goods13;
  } else {
    cell.symbol = VRK_CandyCell::symbol_empty;
  }
  static constexpr int stone_types[] = {0, 1, 10, 11, 12, 13, 20, 21, 22, 23, 5};
  cell.stone_type = d.pick(stone_types);
  cell.stone_hits = 1 + d.below(4);
  cell.part_colour = d.below(colours + 1) - 1;
  cell.move_level = 1 + d.below(2);
  cell.move_bug = d.chance(30) ? 1 : 0;
  cell.chocolate_level = 1 + d.below(2);
  static constexpr int tools[] = {1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  cell.tool = d.chance(40) ? d.pick(tools) : 0;
  cell.tool_state = d.below(5);
  cell.wheel_mode = d.below(6);
  cell.wheel_direction = d.below(6) - 1;
  cell.timer_moves = d.below(6);
  cell.color2 = d.chance(10) ? d.below(colours) : -1;
  cell.lock = d.chance(10) ? 1 + d.below(2) : 0;
  cell.oil = d.chance(8) ? 1 : 0;
  cell.wind = d.chance(4) ? 1 + d.below(2) : 0;
  cell.coin = d.chance(5) ? 1 : 0;
  cell.exit = d.chance(10);
  cell.bar_up = d.chance(5);
  cell.bar_down = d.chance(5);
  cell.bar_left = d.chance(5);
  cell.bar_right = d.chance(5);
  cell.bomb_armed = d.chance(5);
  cell.spawn = top;
  cell.spawn_type = top && d.chance(30) ? 1 + d.below(4) : 0;
  cell.spawn_type2 = d.below(5) - 1;
  cell.spawn_chance = 1 + d.below(4);
  cell.spawn_chance2 = 1 + d.below(4);
  cell.spawn_counted = d.chance(30);
  cell.spawn_count = d.below(4);
  cell.spawn_burst = d.below(3);
  cell.spawn_index = d.below(3);
  cell.of_format();
}

// Writes every field of a cell.
void put_cell(std::ostream& out, const VRK_CandyCell& c) {
  out << c.map << ',' << c.jelly << ',' << c.spawn << ',' << c.spawn_type << ',' << c.spawn_type2 << ','
      << c.spawn_chance << ',' << c.spawn_chance2 << ',' << c.spawn_burst << ',' << c.spawn_counted << ','
      << c.spawn_count << ',' << c.spawn_index << ',' << c.bar_up << c.bar_left << c.bar_right << c.bar_down
      << ',' << c.exit << c.on_road << c.has_source << c.is_source << ',' << c.symbol << ',' << c.stone_type
      << ',' << c.stone_hits << ',' << c.stone_flag << ',' << c.part_colour << ',' << c.move_level << ','
      << c.move_bug << ',' << c.chocolate_level << ',' << c.tool << ',' << c.tool_state << ','
      << c.wheel_mode << ',' << c.wheel_direction << ',' << c.timer_moves << ',' << c.timer_flag << ','
      << c.color2 << ',' << c.lock << ',' << c.oil << ',' << c.coin << ',' << c.wind << ',' << c.clearable
      << c.bomb_done << c.bomb_armed << c.in_combo << ';';
}

// Every answer a cell gives about itself.
void put_cell_queries(std::ostream& out, const VRK_CandyCell& c) {
  VRK_CandyCellClear record;
  record.reasons = {ClearReason{reason_plain}, ClearReason{reason_line}};
  out << c.of_get_color() << ',' << c.of_get_color_without_tool() << ',' << c.of_get_tool() << ','
      << c.can_click() << c.can_move() << c.can_move_except_bar() << c.is_static_to_down()
      << c.can_clear_by_same_same() << c.is_goods() << c.is_stone_20_23() << c.is_stone_10_13()
      << c.is_space() << c.can_create_tool() << ',' << c.of_get_clear_symbol_reason(record) << ','
      << c.of_get_clear_lock_reason(record) << ',' << c.of_get_tex_file_symbol() << ','
      << c.of_get_tex_file_tool() << ';';
}

void put_points(std::ostream& out, const std::vector<VRK_CellPoint>& points) {
  out << '[';
  for (const VRK_CellPoint& p : points) out << p.row << ' ' << p.col << ',';
  out << ']';
}

void put_matrix(std::ostream& out, const PF::Matrix<int>& m) {
  for (const auto& row : m) {
    for (int v : row) out << v << ',';
    out << '/';
  }
}

void put_needing(std::ostream& out, const std::vector<ToolNeeding>& list) {
  for (const ToolNeeding& n : list) {
    out << n.type << ' ' << n.point.row << ' ' << n.point.col << ' ' << n.point2.row << ' ' << n.point2.col
        << ' ' << n.point3.row << ' ' << n.point3.col << ' ' << n.colour << ' ' << n.stage << ' '
        << n.fish_colour << ' ' << n.same_colour << ' ' << n.direction << ' ' << n.skip_own_cell;
    put_points(out, n.fish_targets);
    put_points(out, n.same_targets);
    put_points(out, n.same_same_targets);
    out << '|';
  }
}

// The whole state of a game: every cell, the round's records, the pending activations and the goals.
void put_game(std::ostream& out, Game& g) {
  const VRK_CandyScreen& s = *g.screen;
  for (int r = 0; r < s.rows; ++r) {
    for (int c = 0; c < s.cols; ++c) {
      put_cell(out, *s.cells[r][c]);
      for (const ClearReason& reason : s.clear_records[r][c].reasons) out << reason.code << ' ';
      out << s.clear_records[r][c].point.row << ' ' << s.clear_records[r][c].point.col << ' '
          << s.combine_tools[r][c] << ' ' << s.combine_targets[r][c].row << ' ' << s.combine_targets[r][c].col
          << '\n';
    }
  }
  put_needing(out, s.needing);
  put_needing(out, s.needing_end);
  out << s.same_same->type;
  put_points(out, s.same_same->same_same_targets);
  put_points(out, s.fish_created);
  for (std::int32_t w : s.wind_counters) out << w << ',';
  const VRK_CandyTarget& t = *g.target;
  for (std::int64_t p : t.progress) out << p << ',';
  out << t.best_score << ' ' << t.stars << ' ' << t.move_rounds << ' ' << t.move_score << ' '
      << t.move_cleared << ' ' << t.valid_taps << ' ' << t.fall_rounds << ' ' << g.rounds << '\n';
}

// The board's own queries, those that draw rand() last.
void put_board_queries(std::ostream& out, Game& g, Draw& d) {
  VRK_CandyScreen& s = *g.screen;
  put_matrix(out, s.of_get_color_matrix());
  put_matrix(out, s.of_get_color_matrix_without_tool());
  put_matrix(out, s.of_get_color_matrix_2());
  put_matrix(out, s.of_get_symbol_matrix_random());
  out << s.of_cal_jelly() << ' ' << s.of_count_clearing() << ' ';
  for (int v = -1; v <= 13; ++v) out << s.VRK_of_count_symbol(v) << ',';
  put_points(out, s.VRK_of_get_finish_succ_tool_active());
  put_points(out, s.VRK_of_get_bomb_timer_zero_position());
  put_points(out, s.VRK_VRK_of_get_positions_bug());
  put_points(out, s.VRK_VRK_of_get_positions_bombtimer());
  put_points(out, s.VRK_VRK_of_get_positions_red());
  put_points(out, s.VRK_of_get_bug_up_failing());
  const VRK_CellPoint chocolate = s.VRK_of_get_chocolate_position(false);
  out << chocolate.row << ' ' << chocolate.col << '\n';
  for (int r = 0; r < s.rows; ++r) {
    for (int c = 0; c < s.cols; ++c) {
      const VRK_CellPoint up = s.VRK_of_get_bug_up_to(r, c);
      out << up.row << ' ' << up.col << ' ' << s.is_top_cell(r, c) << ' ';
      put_points(out, s.of_get_fish_positions(VRK_CellPoint{r, c}, VRK_CellPoint{r, c}));
    }
  }
  for (int i = 0; i < 4; ++i) {
    const int r = d.below(s.rows);
    const int c = d.below(s.cols);
    out << s.VRK_of_get_same_color_random(r, c) << ' ' << s.VRK_of_get_rand_symbol(r, c) << ' ';
    put_points(out, s.of_get_same_aims(d.below(s.colours), VRK_CellPoint{r, c}, VRK_CellPoint{-1, -1}));
    // Swap-mode evaluation of the cell and its right and upper neighbours.
    out << g.rules().of_exists_bar(r, c, r, c + 1) << g.rules().of_exists_bar(r, c, r + 1, c) << ' ';
    if (c + 1 < s.cols) out << g.rules().of_get_action(r, c, r, c + 1) << ' ';
    if (r + 1 < s.rows) out << g.rules().of_get_action(r, c, r + 1, c) << ' ';
  }
  put_points(out, s.VRK_of_get_adjust_arrays_random());
  put_points(out, s.VRK_of_get_finish_succ_tool_create(3));
  put_points(out, s.of_get_wind_to_positions(2));
  out << s.VRK_of_reset_pie_bomb_state() << '\n';
}

// The spawn rule of every spawn position, into fresh cells.
void put_spawns(std::ostream& out, Game& g) {
  VRK_CandyScreen& s = *g.screen;
  for (int c = 0; c < s.cols; ++c) {
    VRK_CandyCell& top = *s.cells[s.rows - 1][c];
    for (int k = 0; k < 3; ++k) {
      VRK_CandyCell fresh;
      const bool made = top.of_create_by_new_type(s.colours, 1 + k, k != 1, k != 2, k == 1, false, &fresh);
      out << made << ' ';
      put_cell(out, fresh);
    }
  }
  out << '\n';
}

std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char ch : text) {
    h ^= ch;
    h *= 1099511628211ULL;
  }
  return h;
}

// Special pieces a refilled cell may carry (the carriers of colour bombs and wheels stay out).
constexpr int kNewTools[] = {1, 2, 4, 6, 10};

// The board of a seed, drawn with `d` (rand() seeded with the seed as well: random colours draw it).
std::unique_ptr<Game> make_game(unsigned seed, Draw& d) {
  std::srand(seed);
  const int rows = 5 + d.below(5);
  const int cols = 4 + d.below(6);
  const int colours = 3 + d.below(4);
  static constexpr int bomb_types[] = {1, 2, 3, 0};
  auto g = std::make_unique<Game>(clear_test::filled(rows, cols, {}), d.pick(bomb_types));
  g->screen->colours = colours;
  g->target->game_score_type = 1 + d.below(2);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const VRK_CandyCell* side = d.chance(50) ? g->screen->cell(r, c - 1) : g->screen->cell(r - 1, c);
      const int near = side != nullptr && side->symbol >= 0 && side->symbol < colours ? side->symbol : -1;
      random_cell(d, *g->screen->cells[r][c], colours, r == rows - 1, near);
    }
  }
  g->screen->wind_counters = {d.below(3), d.below(3)};
  return g;
}

void put_records(std::ostream& out, const VRK_CandyScreen& s) {
  for (const auto& [cell, reasons] : clear_test::recorded(s)) {
    out << cell.first << ' ' << cell.second << ':';
    for (int code : reasons) out << code << ' ';
    const VRK_CandyCellClear& record = s.clear_records[cell.first][cell.second];
    out << record.point.row << ' ' << record.point.col << ',';
  }
  for (const auto& [cell, to] : clear_test::fly_to(s)) out << cell.first << cell.second << to.first << to.second << ',';
  put_matrix(out, s.combine_tools);
  put_needing(out, s.needing);
  out << '\n';
}

// What the rules record, round by round, for the first taps the fresh board allows, each on a fresh copy
// of the board: the records are emptied by every round, so the played game never shows them.
void put_tap_records(std::ostream& out, unsigned seed) {
  for (int probe = 0; probe < 6; ++probe) {
    Draw d(seed);
    auto g = make_game(seed, d);
    std::srand(seed * 31 + static_cast<unsigned>(probe));
    VRK_CandyScreen& s = *g->screen;
    int seen = 0;
    for (int i = 0; i < s.rows * s.cols; ++i) {
      VRK_CellPoint partner{-1, -1};
      const int action = g->rules().of_get_action_2(i / s.cols, i % s.cols, partner);
      if (action == clear_none || seen++ != probe) continue;
      out << "probe " << i << ' ' << g->rules().do_clear(VRK_CellPoint{i / s.cols, i % s.cols}, partner, action)
          << '\n';
      for (int round = 0; round < 40; ++round) {
        put_records(out, s);
        if (g->steps.play_round().next == MoveSteps::Round::fall) break;
      }
      out << "auto " << g->rules().do_clear_auto() << '\n';
      put_records(out, s);
      break;
    }
  }
}

// Everything one seed's board gives, as text.
std::string play_board(unsigned seed) {
  Draw d(seed);
  auto game = make_game(seed, d);
  Game& g = *game;
  const int rows = g.screen->rows;
  const int cols = g.screen->cols;
  const int colours = g.screen->colours;

  std::ostringstream out;
  put_game(out, g);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) put_cell_queries(out, *g.screen->cells[r][c]);
  }
  out << '\n';
  std::vector<VRK_CellPoint> taps;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      VRK_CellPoint partner{-1, -1};
      const int action = g.rules().of_get_action_2(r, c, partner);
      out << action << ' ' << partner.row << ' ' << partner.col << ',';
      if (action != clear_none) taps.push_back(VRK_CellPoint{r, c});
    }
  }
  put_points(out, g.rules().VRK_of_get_help_points());
  out << '\n';
  put_board_queries(out, g, d);
  put_spawns(out, g);

  // Up to eight taps, each on a cell that had an action when it was tapped, each played out; pieces do
  // not fall here, so the emptied cells take new candies (often of a neighbour's colour) between moves.
  for (int move = 0; move < 8; ++move) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        VRK_CandyCell& cell = *g.screen->cells[r][c];
        if (!cell.is_playable() || cell.symbol != VRK_CandyCell::symbol_empty || cell.wind != 0) continue;
        const VRK_CandyCell* below = g.screen->cell(r - 1, c);
        const bool copy = below != nullptr && below->symbol >= 0 && below->symbol < colours && d.chance(60);
        cell.symbol = copy ? below->symbol : d.below(colours);
        cell.tool = d.chance(10) ? d.pick(kNewTools) : VRK_CandyCell::tool_none;
        cell.tool_state = cell.tool == VRK_CandyCell::tool_bomb ? 1 : 0;
      }
    }
    taps.clear();
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        VRK_CellPoint partner{-1, -1};
        if (g.rules().of_get_action_2(r, c, partner) != clear_none) taps.push_back(VRK_CellPoint{r, c});
      }
    }
    if (taps.empty()) break;
    const VRK_CellPoint p = taps[static_cast<std::size_t>(d.below(static_cast<int>(taps.size())))];
    out << "tap " << p.row << ' ' << p.col << ' ' << steps_game::tap(g, p.row, p.col) << '\n';
    put_game(out, g);
    steps_game::settle(g);
    put_game(out, g);
  }
  // A booster's hit and the automatic full-line rule on what is left.
  g.rules().do_clear_cell_by_magic(d.below(rows), d.below(cols), d.chance(50));
  out << g.rules().of_match_full_row_or_col(g.screen->of_get_color_matrix()) << '\n';
  put_game(out, g);
  put_tap_records(out, seed);
  return out.str();
}

TEST(RandomBoards, EveryResultMatchesTheRecordedOnes) {
  std::ostringstream digests;
  for (unsigned seed = 1; seed <= kBoards; ++seed) {
    char line[64];
    std::snprintf(line, sizeof line, "%u %016llx\n", seed, static_cast<unsigned long long>(fnv1a(play_board(seed))));
    digests << line;
  }
  if (std::getenv("CANDY_RECORD_RANDOM_BOARDS") != nullptr) {
    std::ofstream(golden_path(), std::ios::binary) << digests.str();
    GTEST_SKIP() << "recorded " << golden_path();
  }
  std::ifstream in(golden_path(), std::ios::binary);
  ASSERT_TRUE(in) << golden_path();
  std::stringstream recorded;
  recorded << in.rdbuf();
  EXPECT_EQ(digests.str(), recorded.str());
}

TEST(RandomBoards, TheBoardsAreRichAndThePlayIsRepeatable) {
  // The digests mean something only when the boards hold what the rules act on and the same seed gives
  // the same play twice.
  int taps = 0, specials = 0, stones = 0, blocks = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::string text = play_board(seed);
    EXPECT_EQ(text, play_board(seed)) << seed;
    for (std::size_t at = text.find("tap "); at != std::string::npos; at = text.find("tap ", at + 1)) ++taps;
  }
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Draw d(seed);
    for (int i = 0; i < 81; ++i) {
      VRK_CandyCell cell;
      random_cell(d, cell, 5, false);
      specials += VRK_CandyCell::is_special_tool(cell.tool) ? 1 : 0;
      stones += cell.symbol == VRK_CandyCell::symbol_stone ? 1 : 0;
      blocks += cell.is_stone_20_23() ? 1 : 0;
    }
  }
  EXPECT_GT(taps, 80);
  EXPECT_GT(specials, 200);
  EXPECT_GT(stones, 200);
  EXPECT_GT(blocks, 20);
}

}  // namespace
