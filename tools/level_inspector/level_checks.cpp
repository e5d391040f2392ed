#include "level_checks.h"

#include <algorithm>
#include <cstdlib>

#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyTarget.h"
#include "toolkit/PF.h"

namespace level_report {
namespace {

using Cell = VRK_CandyCell;

constexpr const char* header_keys[] = {"row_count", "column_count", "color_count", "moves_total", "time_total"};
constexpr const char* star_keys[] = {"target_score_star1", "target_score_star2", "target_score_star3"};
constexpr const char* section_keys[] = {"config", "target", "radio", "radio_egg", "radio_egg_good", "screen", "help",
                                        "magic_select", "magic_gaming"};

template <std::size_t N>
bool in(const char* const (&list)[N], const std::string& key) {
  return std::find(std::begin(list), std::end(list), key) != std::end(list);
}

// Records of the level text that nothing reads: its own keys and those inside "[config]" and
// "[target]" (every record is looked up in the whole text, so any of these may stand anywhere).
std::vector<std::string> unknown_level_keys(const std::string& level) {
  std::vector<std::string> unknown;
  const auto known = [](const std::string& key) {
    return in(header_keys, key) || in(goal_keys, key) || in(star_keys, key) || in(section_keys, key);
  };
  std::vector<std::string> keys = VRK_CandyScreenLoader::of_record_keys(level);
  for (const char* section : {"config", "target"}) {
    for (const std::string& key : VRK_CandyScreenLoader::of_record_keys(PF::key(level, section))) keys.push_back(key);
  }
  for (const std::string& key : keys) {
    if (!known(key)) unknown.push_back(key);
  }
  return unknown;
}

// Goals that ask for more obstacles than the board holds and its spawns can bring: the goal key, what
// the board and spawns give (-1: unbounded) and what is asked.
struct Shortfall {
  const char* key;
  long have;
  long asked;
};

std::vector<Shortfall> unreachable_goals(const VRK_CandyScreen& s, const std::string& level) {
  const auto count = [&s](auto test) {
    long n = 0;
    for (const auto& row : s.cells) {
      for (const auto& c : row) n += c->is_playable() && test(*c) ? 1 : 0;
    }
    return n;
  };
  const auto chance = [&level](const char* table, const char* key) {
    return std::atol(PF::key(PF::key(level, table), key).c_str()) > 0;
  };
  const auto spawns = [&count](int type) {
    return count([type](const Cell& c) { return c.spawn && (c.spawn_type == type || c.spawn_type2 == type); }) > 0;
  };
  const bool eggs = count([](const Cell& c) { return c.tool == Cell::tool_egg; }) > 0 || chance("radio", "radio_tool_11");
  const bool luck = count([](const Cell& c) { return c.tool == Cell::tool_luck; }) > 0 || chance("radio", "radio_tool_12") ||
                    (eggs && chance("radio_egg", "radio_tool_12"));
  const auto egg_gives = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      if (eggs && chance("radio_egg", key)) return true;
    }
    return false;
  };
  const auto luck_gives = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      if (luck && chance("radio_egg_good", key)) return true;
    }
    return false;
  };
  const long unbounded = -1;
  const auto stones_of = [&count](int type) {
    return count([type](const Cell& c) { return c.symbol == Cell::symbol_stone && c.stone_type == type; });
  };
  const bool grows = count([](const Cell& c) { return c.symbol == Cell::symbol_chocolate; }) > 0 ||
                     std::any_of(s.cells.begin(), s.cells.end(), [](const auto& row) {
                       return std::any_of(row.begin(), row.end(), [](const auto& c) { return c->map == 5; });
                     });
  const Shortfall goals[] = {
      {"target_stone_0", egg_gives({"radio_stone_1", "radio_stone_2", "radio_stone_3", "radio_stone_4", "radio_stone_5"})
                             ? unbounded : stones_of(Cell::stone_plain), 0},
      {"target_stone_1", stones_of(Cell::stone_oil), 0},
      {"target_stone_10", stones_of(Cell::stone_cake_lb), 0},
      {"target_stone_20", stones_of(Cell::stone_block_part), 0},
      {"target_lock", egg_gives({"radio_lock_1", "radio_lock_2"}) ? unbounded : count([](const Cell& c) { return c.lock > 0; }), 0},
      {"target_oil", egg_gives({"radio_oil_1", "radio_oil_2"}) || luck_gives({"radio_oil_1", "radio_oil_2"})
                         ? unbounded : count([](const Cell& c) { return c.oil > 0; }), 0},
      {"target_movestone", chance("radio", "radio_move_stone_1") || chance("radio", "radio_move_stone_2") ||
                               egg_gives({"radio_move_stone_1", "radio_move_stone_2"}) || spawns(Cell::spawn_move_stone)
                           ? unbounded
                           : count([](const Cell& c) { return c.symbol == Cell::symbol_move_stone && c.move_bug == 0; }),
       0},
      {"target_chocolate", grows || chance("radio", "radio_chocolate_1") || chance("radio", "radio_chocolate_2") ||
                               spawns(Cell::spawn_chocolate)
                           ? unbounded : 0, 0},
  };
  std::vector<Shortfall> out;
  for (Shortfall g : goals) {
    g.asked = std::atol(PF::key(level, g.key).c_str());
    if (g.asked > 0 && g.have != unbounded && g.have < g.asked) out.push_back(g);
  }
  return out;
}

// The matrix layers of a level as the loader reads them: the key, what separates the values of a line ("":
// one character each), and whether the board file may give the layer instead.
struct MatrixLayer {
  const char* section;
  const char* key;
  const char* separator;
  bool from_board;
  bool one_row;  // a single line of `cols` values
};
constexpr MatrixLayer matrix_layers[] = {
    {"screen", "map", "", true, false},     {"screen", "map_top_half", "", false, true},
    {"screen", "jelly", "", true, false},   {"screen", "symbol", ",", true, false},
    {"screen", "tool", ",", false, false},  {"screen", "timer", ",", false, false},
    {"screen", "color2", ",", true, false}, {"screen", "lock", "", true, false},
    {"screen", "oil", "", false, false},    {"screen", "coin", "", false, false},
    {"screen", "wind", "", false, false},   {"help", "help_screen", "", false, false},
};

// Layers whose lines or values do not match the level's size: the loader reads the last `rows` lines and the
// first `cols` values of each, fills what is missing and drops the rest, so such a board is not the one drawn.
std::vector<Problem> layer_shapes(const std::string& file, const VRK_CandyScreenLoader::LevelTexts& texts,
                                  const VRK_CandyScreen& screen) {
  std::vector<Problem> out;
  // A size outside the board's limits is played at the nearest limit.
  const struct {
    const char* key;
    std::int32_t played, lo, hi;
  } sizes[] = {{"row_count", screen.rows, VRK_CandyScreen::min_rows, VRK_CandyScreen::max_rows},
               {"column_count", screen.cols, VRK_CandyScreen::min_cols, VRK_CandyScreen::max_cols}};
  for (const auto& size : sizes) {
    const long written = std::atol(PF::key(texts.level, size.key).c_str());
    if (written != size.played) {
      out.push_back({file, size.key, std::to_string(written) + " lies outside " + std::to_string(size.lo) + ".." +
                                         std::to_string(size.hi) + "; the game plays " + std::to_string(size.played)});
    }
  }
  for (const MatrixLayer& layer : matrix_layers) {
    std::string text = PF::key_format(PF::key(texts.level, layer.section), layer.key);
    const bool replaced =
        layer.from_board && VRK_CandyScreenLoader::VRK_parse_tmx_standard1(text, layer.key, texts.board);
    if (text.empty()) continue;
    const std::string where = replaced ? file + VRK_CandyScreenLoader::board_file_suffix : file;
    const std::string separator = layer.separator;
    std::vector<std::size_t> widths;
    for (const std::string& line : PF::spilt(text, "\n")) {
      if (line.empty()) continue;
      std::vector<std::string> values = PF::spilt(line, separator);
      if (!separator.empty() && values.size() > 1 && values.back().empty()) values.pop_back();  // a trailing separator
      widths.push_back(values.size());
    }
    const std::size_t rows = layer.one_row ? 1 : static_cast<std::size_t>(std::max(0, screen.rows));
    const std::size_t cols = static_cast<std::size_t>(std::max(0, screen.cols));
    if (widths.size() != rows) {
      out.push_back({where, layer.key, "the layer has " + std::to_string(widths.size()) + " lines but the level has " +
                                           std::to_string(rows) + (layer.one_row ? " line" : " rows")});
      continue;
    }
    for (std::size_t line = 0; line < widths.size(); ++line) {
      if (widths[line] == cols) continue;
      // Lines are counted from the top of the layer as written; the last line is row 0.
      out.push_back({where, layer.key, "line " + std::to_string(line + 1) + " has " + std::to_string(widths[line]) +
                                           " values but the level has " + std::to_string(cols) + " columns"});
      break;
    }
  }
  return out;
}

// The star scores the game plays with (the 1- and 2-star scores follow from the 3-star score) must rise and be
// positive, or a star is given for no points or a later star before an earlier one.
std::vector<Problem> star_scores(const std::string& file, const std::string& level) {
  const VRK_CandyTarget target(level);
  if (target.star1 > 0 && target.star1 < target.star2 && target.star2 < target.star3) return {};
  return {{file, star_keys[2], "the star scores " + std::to_string(target.star1) + ", " +
                                   std::to_string(target.star2) + " and " + std::to_string(target.star3) +
                                   " are not rising and positive"}};
}

}  // namespace

std::vector<Problem> check_level(const std::string& file, const VRK_CandyScreenLoader::LevelTexts& texts,
                                 const VRK_CandyScreen& screen) {
  std::vector<Problem> problems;
  // The loader notes what a board-file layer holds under the layer's key followed by the suffix.
  const std::string suffix = VRK_CandyScreenLoader::board_file_suffix;
  // A board-file layer saved in another form than CSV is not read: the level plays its own layer instead.
  for (const auto& unread : VRK_CandyScreenLoader::of_unread_board_layers(texts.board)) {
    problems.push_back({file + suffix, unread.layer,
                        "saved as " + unread.format + "; save the map with the tile layer format CSV", "layer"});
  }
  for (const VRK_LoadNote& note : screen.load_notes) {
    const bool in_board = note.key.size() > suffix.size() && note.key.ends_with(suffix);
    problems.push_back({in_board ? file + suffix : file, in_board ? note.key.substr(0, note.key.size() - suffix.size()) : note.key,
                        note.text});
  }
  for (const std::string& key : unknown_level_keys(texts.level)) {
    problems.push_back({file, key, "a record that nothing reads"});
  }
  if (std::atol(PF::key(texts.level, "moves_total").c_str()) <= 0 && std::atol(PF::key(texts.level, "time_total").c_str()) <= 0) {
    problems.push_back({file, "moves_total", "the level has neither a move nor a time limit"});
  }
  const bool has_goal = screen.of_cal_jelly() > 0 || std::any_of(std::begin(goal_keys), std::end(goal_keys), [&](const char* key) {
                          return std::atol(PF::key(texts.level, key).c_str()) > 0;
                        });
  if (!has_goal) problems.push_back({file, "target", "the level has no goal, so it is won before the first move"});
  for (const Shortfall& g : unreachable_goals(screen, texts.level)) {
    problems.push_back({file, g.key, "the goal asks for " + std::to_string(g.asked) + " but the board holds " +
                                         std::to_string(g.have) + " and nothing brings more"});
  }
  for (int colour = screen.colours; colour <= 7; ++colour) {
    const std::string key = "target_s" + std::to_string(colour);
    if (std::atol(PF::key(texts.level, key).c_str()) > 0) {
      problems.push_back({file, key, "the board has " + std::to_string(screen.colours) + " colours, so no candy of colour " +
                                         std::to_string(colour) + " ever comes"});
    }
  }
  for (Problem& p : layer_shapes(file, texts, screen)) problems.push_back(std::move(p));
  for (Problem& p : star_scores(file, texts.level)) problems.push_back(std::move(p));
  for (const char* table : {"radio", "radio_egg", "radio_egg_good"}) {
    for (const std::string& key : VRK_CandyRadio::of_unknown_keys(PF::key(texts.level, table))) {
      problems.push_back({file, table, "unknown spawn-table key \"" + key + "\""});
    }
  }
  return problems;
}

}  // namespace level_report
