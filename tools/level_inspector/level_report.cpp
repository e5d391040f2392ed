/*
 * Turns a stage list into a printed report of its levels and a returned list of problems.
 * print_pack reads the list, then for each chosen level reads its texts, builds the screen from
 * them and hands both to check_level, and after that, unless the run is quiet, to print_level.
 * print_level writes the facts that need words and ends with print_board, which draws the cells
 * through a fixed table of layers, one character per cell. Problems go back to the caller and are
 * not printed here.
 */
#include "level_report.h"

#include "level_checks.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyTarget.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenLoader.h"
#include "model/VRK_CandyStage.h"
#include "plat/files.h"
#include "toolkit/PF.h"

namespace level_report {
namespace {

using Cell = VRK_CandyCell;

// The letters must stay in step with piece_char, tool_char and flow_char, which choose them; a new
// letter there needs its entry here.
constexpr const char* legend =
    "legend (row 0 at the bottom):\n"
    "  map    1 playable, 0 hole, 2/3/4 cannon, 5 chocolate source\n"
    "  piece  0-5 candy colour, . empty, S colour bomb, W wheel, a-e stone with 1-5 hits, f oil stone,\n"
    "         g cake quarter, m block quarter, h/i chocolate, j/k move stone, n bug, x/y goods, ~ wind\n"
    "  tool   1/2 row/column line, 4 bomb, 5 colour bomb, 6 fish, 7 wheel, + 5 seconds, M 5 moves,\n"
    "         T timer, E egg, L luck egg\n"
    "  flow   S spawn, s special spawn, v exit, B spawn and exit, r road, < takes from a refill source\n"
    "  color2 the second colour of a two-colour candy, . none\n"
    "  other layers: the layer's value, . for 0\n";


// The order of the tests decides what shows: a hole is a space, which sets it apart from an empty
// cell's dot, and wind hides whatever symbol the cell has. A symbol that fits no case prints as
// '?'.
char piece_char(const Cell& c) {
  if (!c.is_playable()) return ' ';
  if (c.wind != 0) return '~';
  switch (c.symbol) {
    case -1: return '.';
    case Cell::symbol_tool: return c.tool == Cell::tool_wheel ? 'W' : 'S';
    case Cell::symbol_stone:
      // One hit gives 'a' and three hits give 'a' + 2 = 'c'. The max keeps a count of 0 at 'a'.
      // Only 1 to 5 hits have letters of their own, since 'f' is the oil stone.
      if (c.stone_type == Cell::stone_plain) return static_cast<char>('a' + std::max(0, c.stone_hits - 1));
      if (c.stone_type == Cell::stone_oil) return 'f';
      // Relies on the order of the stone constants: after plain and oil are taken out, types below
      // stone_block_part are cake quarters and the rest block quarters.
      return c.stone_type < Cell::stone_block_part ? 'g' : 'm';
    case Cell::symbol_chocolate: return c.chocolate_level >= 2 ? 'i' : 'h';
    case Cell::symbol_move_stone: return c.move_bug ? 'n' : (c.move_level >= 2 ? 'k' : 'j');
    case Cell::symbol_goods12: return 'x';
    case Cell::symbol_goods13: return 'y';
    default: return Cell::is_colour_symbol(c.symbol) ? static_cast<char>('0' + c.symbol) : '?';
  }
}

// The tool code is the index into the string, so code 4 gives '4', 8 gives '+' and 12 gives 'L'.
// The string covers 0 to 12, and is_tool_code must accept nothing beyond that; a new tool code
// needs its character here. A cell without a piece shows a dot whatever its tool value.
char tool_char(const Cell& c) {
  if (!Cell::is_piece_symbol(c.symbol)) return '.';
  static constexpr char tools[] = ".12?4567+MTEL";
  return Cell::is_tool_code(c.tool) ? tools[c.tool] : '?';
}

// One cell can have several of these traits but gets one character, so the first match wins: a
// refill source hides a spawn or exit, and a spawn that is also an exit shows 'B' even when its
// spawn is special.
char flow_char(const Cell& c) {
  if (c.has_source) return '<';
  if (c.spawn && c.exit) return 'B';
  if (c.spawn) return c.spawn_type > 0 ? 's' : 'S';
  if (c.exit) return 'v';
  if (c.on_road) return 'r';
  return '.';
}

// Only 0 becomes a dot, so an out-of-range value still shows, as '?', and still makes print_board
// print its layer.
char digit(int v) { return v == 0 ? '.' : (v >= 0 && v <= 9 ? static_cast<char>('0' + v) : '?'); }

// One column block of the printed board. A '.' from show means nothing to show; print_board leaves
// out a layer that gives only dots unless always is set.
struct Layer {
  const char* name;
  std::function<char(const Cell&)> show;
  bool always;
};

// Built once, on the first call, and not changed afterwards, so print_board may keep pointers to
// its elements. The order here is the order of the blocks from left to right.
const std::vector<Layer>& layers() {
  static const std::vector<Layer> list = {
      {"map", [](const Cell& c) { return static_cast<char>('0' + c.map); }, true},
      {"piece", piece_char, true},
      {"tool", tool_char, false},
      {"flow", flow_char, true},
      {"jelly", [](const Cell& c) { return digit(c.jelly); }, false},
      {"lock", [](const Cell& c) { return digit(c.lock); }, false},
      {"oil", [](const Cell& c) { return digit(c.oil); }, false},
      {"coin", [](const Cell& c) { return digit(c.coin); }, false},
      {"color2", [](const Cell& c) {
         // A second colour counts only on a playable cell that holds something, so a value left on
         // a hole or an empty cell does not bring the layer into the print.
         return !Cell::is_colour_symbol(c.color2) || !c.is_playable() || c.symbol < 0 ? '.' : static_cast<char>('0' + c.color2);
       }, false},
  };
  return list;
}

std::string point_text(const VRK_CellPoint& p) { return "(" + std::to_string(p.row) + "," + std::to_string(p.col) + ")"; }

std::string points_text(const std::vector<VRK_CellPoint>& points) {
  std::string out;
  for (const VRK_CellPoint& p : points) out += (out.empty() ? "" : " ") + point_text(p);
  return out.empty() ? "none" : out;
}

std::string radio_text(const VRK_CandyRadio& radio) {
  std::string out;
  for (const VRK_CandyRadio::Key& key : VRK_CandyRadio::keys) {
    // Each key carries a pointer to its member, so a key added to VRK_CandyRadio::keys appears
    // here without a change. Zero entries are left out.
    const int value = radio.*key.field;
    if (value != 0) out += (out.empty() ? "" : ", ") + std::string(key.name) + " " + std::to_string(value);
  }
  return out.empty() ? "nothing" : out;
}

// The limit and the goal records come from the level text, while the board, walls and roads come
// from the loaded screen. `index` is a position in stage.points, not a level number, and must be
// in range.
void print_level(const VRK_CandyStage& stage, std::size_t index, const std::string& level_text,
                 const VRK_CandyScreen& s, bool has_board_file, std::FILE* out) {
  const VRK_CandyStagePoint& point = stage.points[index];
  const int number = static_cast<int>(point.number);
  std::fprintf(out, "\n== level %d (%s): %s%s, %s\n", number, stage.of_get_game_group_level_string(number).c_str(),
               point.name.c_str(), has_board_file ? " with its board file" : "", point.opened ? "open" : "closed");
  const long moves = std::atol(PF::key(level_text, "moves_total").c_str());
  // A move limit takes precedence: with 25 moves and 60 seconds written, only "25 moves" is
  // printed. A level with neither limit prints "0 seconds".
  const long time = moves > 0 ? 0 : std::atol(PF::key(level_text, "time_total").c_str());
  std::fprintf(out, "board %d rows x %d columns, %d colours; limit: %s\n", s.rows, s.cols, s.colours,
               moves > 0 ? (std::to_string(moves) + " moves").c_str() : (std::to_string(time) + " seconds").c_str());
  std::string goals;
  for (const char* key : goal_keys) {
    const long value = std::atol(PF::key(level_text, key).c_str());
    if (value > 0) goals += (goals.empty() ? "" : ", ") + std::string(key) + " " + std::to_string(value);
  }
  // Jelly has no goal key; its amount is taken from the board, so it is added apart from the loop.
  if (s.of_cal_jelly() > 0) goals += (goals.empty() ? "" : ", ") + std::string("jelly ") + std::to_string(s.of_cal_jelly());
  std::fprintf(out, "goals: %s\n", goals.empty() ? "none" : goals.c_str());
  // The star scores as the game uses them: the 1- and 2-star scores follow from the 3-star score.
  const VRK_CandyTarget target(level_text);
  std::fprintf(out, "stars: 1 at %lld points, 2 at %lld, 3 at %lld\n", static_cast<long long>(target.star1),
               static_cast<long long>(target.star2), static_cast<long long>(target.star3));
  for (const char* key : {"radio", "radio_egg", "radio_egg_good"}) {
    std::fprintf(out, "spawn table %s: %s\n", key, radio_text(VRK_CandyRadio(PF::key(level_text, key))).c_str());
  }
  for (int r = 0; r < s.rows; ++r) {
    for (int c = 0; c < s.cols; ++c) {
      const Cell& cell = *s.cells[r][c];
      if (cell.spawn && cell.spawn_type > 0) {
        // spawn_counted changes the meaning of spawn_chance: a fixed interval in moves when set,
        // otherwise odds of one in that number.
        std::fprintf(out, "special spawn %s: type %d, second type %d, %s %d\n", point_text({r, c}).c_str(),
                     cell.spawn_type, cell.spawn_type2, cell.spawn_counted ? "every N moves, N =" : "one chance in",
                     cell.spawn_chance);
      }
      if (cell.has_source) std::fprintf(out, "refill %s <- %s\n", point_text({r, c}).c_str(), points_text(cell.sources).c_str());
      if (cell.tool == Cell::tool_timer) std::fprintf(out, "timed bomb %s: %d moves\n", point_text({r, c}).c_str(), cell.timer_moves);
      // A wall is stored on the cell to its left or below it, so a bar_right at (2,3) prints
      // "(2,3) | (2,4)" and a bar_up there prints "(2,3) / (3,3)", since rows count upwards.
      if (cell.bar_right) std::fprintf(out, "wall %s | %s\n", point_text({r, c}).c_str(), point_text({r, c + 1}).c_str());
      if (cell.bar_up) std::fprintf(out, "wall %s / %s\n", point_text({r, c}).c_str(), point_text({r + 1, c}).c_str());
    }
  }
  for (const auto& road : s.roads) std::fprintf(out, "road: %s\n", points_text(road).c_str());
  if (s.help_on) {
    std::fprintf(out, "tutorial: picture \"%s%s\", tap %s\n", s.help_png_begin.c_str(), s.help_png_before.c_str(),
                 points_text(s.help_points).c_str());
  }
  if (!s.helping_magic_gaming.empty()) {
    std::fprintf(out, "booster lesson: %s at %s\n", s.helping_magic_gaming.c_str(), points_text(s.helping_magic_points).c_str());
  }
  print_board(s, out);
}

// The runs of levels (first and last number) that no group button of the group page reaches.
std::vector<std::pair<std::int64_t, std::int64_t>> unreached_levels(const VRK_CandyStage& stage) {
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  for (const VRK_CandyStagePoint& point : stage.points) {
    if (stage.of_level_has_group_button(point.number)) continue;
    // Extends the last run when the number follows on directly. If levels 3, 4 and 6 are
    // unreached, 3 opens a run, 4 stretches it to 3-4 and 6 opens another. This needs the points
    // in ascending order of number.
    if (!runs.empty() && runs.back().second + 1 == point.number) {
      runs.back().second = point.number;
    } else {
      runs.emplace_back(point.number, point.number);
    }
  }
  return runs;
}

}  // namespace

// Prints the shown layers side by side, the top row first.
void print_board(const VRK_CandyScreen& s, std::FILE* out) {
  std::vector<const Layer*> shown;
  for (const Layer& layer : layers()) {
    // The scan stops at the first cell that is not a dot, and is skipped for a layer that is
    // always shown.
    bool any = layer.always;
    for (int r = 0; r < s.rows && !any; ++r) {
      for (int c = 0; c < s.cols && !any; ++c) any = layer.show(*s.cells[r][c]) != '.';
    }
    if (any) shown.push_back(&layer);
  }
  // Five spaces, the width of the row label below: two spaces, one digit and two spaces, or one
  // space less before a two-digit row.
  std::string head = "     ";
  for (const Layer* layer : shown) {
    std::string name = layer->name;
    // Pads the name to the width of its block, the columns plus the gap of two: with 9 columns
    // "map" gets eight spaces. A name longer than that is cut, which keeps the next heading in
    // line.
    name.resize(static_cast<std::size_t>(s.cols) + 2, ' ');
    head += name;
  }
  std::fprintf(out, "%s\n", head.c_str());
  for (int r = s.rows - 1; r >= 0; --r) {
    std::string line = (r < 10 ? "  " : " ") + std::to_string(r) + "  ";
    for (const Layer* layer : shown) {
      for (int c = 0; c < s.cols; ++c) line += layer->show(*s.cells[r][c]);
      line += "  ";
    }
    std::fprintf(out, "%s\n", line.c_str());
  }
}

std::vector<Problem> print_pack(const Options& options, std::FILE* out) {
  std::vector<Problem> problems;
  plat::Files& files = plat::Files::instance();
  const std::string list_name = VRK_CandyStage::of_asset_name(options.stages_id);
  const std::string list_text = files.read_text(files.full_path(list_name));
  VRK_CandyStage stage(options.stages_id);
  stage.of_init(list_text);
  // The empty test on points must come before front(), which is undefined on an empty vector.
  if (list_text.empty() || stage.points.empty() || stage.points.front().name.empty()) {
    problems.push_back({list_name, "stage", "the stage list is missing or names no level"});
    return problems;
  }
  if (!options.quiet) {
    std::fprintf(out, "stage list %s: %zu levels in %zu groups\n", list_name.c_str(), stage.points.size(), stage.groups.size());
    for (std::size_t g = 0; g < stage.groups.size(); ++g) {
      const VRK_CandyStageGroup& group = stage.groups[g];
      std::fprintf(out, "  group %zu: levels %lld-%lld%s\n", g + 1, static_cast<long long>(group.first),
                   static_cast<long long>(group.last), group.opened ? ", open" : "");
    }
    std::fprintf(out, "%s", legend);
  }
  // Covers the whole stage list even when only one level is asked for.
  for (const auto& [first, last] : unreached_levels(stage)) {
    const std::string levels = first == last ? "level " + std::to_string(first) + " lies"
                                             : "levels " + std::to_string(first) + "-" + std::to_string(last) + " lie";
    problems.push_back({list_name, "group", levels + " in no group that has a button on the group page"});
  }
  for (std::size_t i = 0; i < stage.points.size(); ++i) {
    const VRK_CandyStagePoint& point = stage.points[i];
    // An only_level of 0 stands for all levels.
    if (options.only_level != 0 && point.number != options.only_level) continue;
    // A point without a name has no level file to blame, so its problems are filed under the stage
    // list.
    const std::string file = point.name.empty() ? list_name : point.name;
    const VRK_CandyScreenLoader::LevelTexts texts = VRK_CandyScreenLoader::of_read_level_texts(point.name);
    // Skips the level before a screen is built from such a text; the other levels are still
    // checked.
    if (texts.level.size() < 20) {
      problems.push_back({file, "stage", "level " + std::to_string(point.number) +
                                             " fails to load: its level file is missing, unsafe or shorter than 20 characters"});
      continue;
    }
    // Must be built before check_level runs, which reads the notes the loading left in it.
    const VRK_CandyScreen screen(texts.level, texts.board);
    for (Problem& p : check_level(file, texts, screen)) problems.push_back(std::move(p));
    if (!options.quiet) print_level(stage, i, texts.level, screen, texts.board.size() > 9, out);
  }
  // Without this, a number outside the list would match no point and the run would end without a
  // word. The test takes levels to be numbered from 1 to the count of points, and checking for
  // less than 1 first keeps a negative number from wrapping in the unsigned cast.
  if (options.only_level != 0 && (options.only_level < 1 || static_cast<std::size_t>(options.only_level) > stage.points.size())) {
    problems.push_back({list_name, "stage", "there is no level " + std::to_string(options.only_level)});
  }
  return problems;
}

}  // namespace level_report
