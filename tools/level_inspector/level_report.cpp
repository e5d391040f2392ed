#include "level_report.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenLoader.h"
#include "model/VRK_CandyStage.h"
#include "plat/files.h"
#include "toolkit/PF.h"

namespace level_report {
namespace {

using Cell = VRK_CandyCell;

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

constexpr const char* goal_keys[] = {
    "target_score", "target_s0", "target_s1", "target_s2", "target_s3", "target_s4", "target_s5",
    "target_s6", "target_s7", "target_s12", "target_s13", "target_line", "target_bomb", "target_same",
    "target_line_line", "target_bomb_bomb", "target_bomb_line", "target_same_same", "target_same_line",
    "target_same_bomb", "target_stone_0", "target_stone_1", "target_stone_10", "target_stone_20",
    "target_movestone", "target_chocolate", "target_lock", "target_oil"};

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

char piece_char(const Cell& c) {
  if (!c.is_playable()) return ' ';
  if (c.wind != 0) return '~';
  switch (c.symbol) {
    case -1: return '.';
    case Cell::symbol_tool: return c.tool == Cell::tool_wheel ? 'W' : 'S';
    case Cell::symbol_stone:
      if (c.stone_type == Cell::stone_plain) return static_cast<char>('a' + std::max(0, c.stone_hits - 1));
      if (c.stone_type == Cell::stone_oil) return 'f';
      return c.stone_type < Cell::stone_block_part ? 'g' : 'm';
    case Cell::symbol_chocolate: return c.chocolate_level >= 2 ? 'i' : 'h';
    case Cell::symbol_move_stone: return c.move_bug ? 'n' : (c.move_level >= 2 ? 'k' : 'j');
    case Cell::symbol_goods12: return 'x';
    case Cell::symbol_goods13: return 'y';
    default: return c.symbol >= 0 && c.symbol <= 7 ? static_cast<char>('0' + c.symbol) : '?';
  }
}

char tool_char(const Cell& c) {
  if (c.symbol < 0 || c.symbol > 8) return '.';
  static constexpr char tools[] = ".12?4567+MTEL";
  return c.tool >= 0 && c.tool <= 12 ? tools[c.tool] : '?';
}

char flow_char(const Cell& c) {
  if (c.has_source) return '<';
  if (c.spawn && c.exit) return 'B';
  if (c.spawn) return c.spawn_type > 0 ? 's' : 'S';
  if (c.exit) return 'v';
  if (c.on_road) return 'r';
  return '.';
}

char digit(int v) { return v == 0 ? '.' : (v >= 0 && v <= 9 ? static_cast<char>('0' + v) : '?'); }

struct Layer {
  const char* name;
  std::function<char(const Cell&)> show;
  bool always;
};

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
         return c.color2 < 0 || c.color2 > 7 || !c.is_playable() || c.symbol < 0 ? '.' : static_cast<char>('0' + c.color2);
       }, false},
  };
  return list;
}

// Prints the shown layers side by side, the top row first.
void print_board(const VRK_CandyScreen& s, std::FILE* out) {
  std::vector<const Layer*> shown;
  for (const Layer& layer : layers()) {
    bool any = layer.always;
    for (int r = 0; r < s.rows && !any; ++r) {
      for (int c = 0; c < s.cols && !any; ++c) any = layer.show(*s.cells[r][c]) != '.';
    }
    if (any) shown.push_back(&layer);
  }
  std::string head = "     ";
  for (const Layer* layer : shown) {
    std::string name = layer->name;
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

std::string point_text(const VRK_CellPoint& p) { return "(" + std::to_string(p.row) + "," + std::to_string(p.col) + ")"; }

std::string points_text(const std::vector<VRK_CellPoint>& points) {
  std::string out;
  for (const VRK_CellPoint& p : points) out += (out.empty() ? "" : " ") + point_text(p);
  return out.empty() ? "none" : out;
}

std::string radio_text(const VRK_CandyRadio& radio) {
  std::string out;
  for (const VRK_CandyRadio::Key& key : VRK_CandyRadio::keys) {
    const int value = radio.*key.field;
    if (value != 0) out += (out.empty() ? "" : ", ") + std::string(key.name) + " " + std::to_string(value);
  }
  return out.empty() ? "nothing" : out;
}

void print_level(const VRK_CandyStage& stage, std::size_t index, const std::string& level_text,
                 const VRK_CandyScreen& s, bool has_board_file, std::FILE* out) {
  const VRK_CandyStagePoint& point = stage.points[index];
  const int number = static_cast<int>(point.number);
  std::fprintf(out, "\n== level %d (%s): %s%s, %s\n", number, stage.of_get_game_group_level_string(number).c_str(),
               point.name.c_str(), has_board_file ? " with its board file" : "", point.opened ? "open" : "closed");
  const long moves = std::atol(PF::key(level_text, "moves_total").c_str());
  const long time = moves > 0 ? 0 : std::atol(PF::key(level_text, "time_total").c_str());
  std::fprintf(out, "board %d rows x %d columns, %d colours; limit: %s\n", s.rows, s.cols, s.colours,
               moves > 0 ? (std::to_string(moves) + " moves").c_str() : (std::to_string(time) + " seconds").c_str());
  std::string goals;
  for (const char* key : goal_keys) {
    const long value = std::atol(PF::key(level_text, key).c_str());
    if (value > 0) goals += (goals.empty() ? "" : ", ") + std::string(key) + " " + std::to_string(value);
  }
  if (s.of_cal_jelly() > 0) goals += (goals.empty() ? "" : ", ") + std::string("jelly ") + std::to_string(s.of_cal_jelly());
  std::fprintf(out, "goals: %s\n", goals.empty() ? "none" : goals.c_str());
  std::fprintf(out, "stars: star1 %s, star2 %s, star3 %s (as read)\n", PF::key(level_text, "target_score_star1").c_str(),
               PF::key(level_text, "target_score_star2").c_str(), PF::key(level_text, "target_score_star3").c_str());
  for (const char* key : {"radio", "radio_egg", "radio_egg_good"}) {
    std::fprintf(out, "spawn table %s: %s\n", key, radio_text(VRK_CandyRadio(PF::key(level_text, key))).c_str());
  }
  for (int r = 0; r < s.rows; ++r) {
    for (int c = 0; c < s.cols; ++c) {
      const Cell& cell = *s.cells[r][c];
      if (cell.spawn && cell.spawn_type > 0) {
        std::fprintf(out, "special spawn %s: type %d, second type %d, %s %d\n", point_text({r, c}).c_str(),
                     cell.spawn_type, cell.spawn_type2, cell.spawn_counted ? "every N moves, N =" : "one chance in",
                     cell.spawn_chance);
      }
      if (cell.has_source) std::fprintf(out, "refill %s <- %s\n", point_text({r, c}).c_str(), points_text(cell.sources).c_str());
      if (cell.tool == Cell::tool_timer) std::fprintf(out, "timed bomb %s: %d moves\n", point_text({r, c}).c_str(), cell.timer_moves);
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

}  // namespace

std::vector<Problem> print_pack(const Options& options, std::FILE* out) {
  std::vector<Problem> problems;
  plat::Files& files = plat::Files::instance();
  const std::string list_name = VRK_CandyStage::of_asset_name(options.stages_id);
  const std::string list_text = files.read_text(files.full_path(list_name));
  VRK_CandyStage stage(options.stages_id);
  stage.of_init(list_text);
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
  for (std::size_t i = 0; i < stage.points.size(); ++i) {
    const VRK_CandyStagePoint& point = stage.points[i];
    if (options.only_level != 0 && point.number != options.only_level) continue;
    const std::string file = point.name.empty() ? list_name : point.name;
    const VRK_CandyScreenLoader::LevelTexts texts = VRK_CandyScreenLoader::of_read_level_texts(point.name);
    if (texts.level.size() < 20) {
      problems.push_back({file, "stage", "level " + std::to_string(point.number) +
                                             " fails to load: its level file is missing, unsafe or shorter than 20 characters"});
      continue;
    }
    const VRK_CandyScreen screen(texts.level, texts.board);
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
    for (int colour = screen.colours; colour <= 7; ++colour) {
      const std::string key = "target_s" + std::to_string(colour);
      if (std::atol(PF::key(texts.level, key).c_str()) > 0) {
        problems.push_back({file, key, "the board has " + std::to_string(screen.colours) + " colours, so no candy of colour " +
                                           std::to_string(colour) + " ever comes"});
      }
    }
    for (const char* table : {"radio", "radio_egg", "radio_egg_good"}) {
      for (const std::string& key : VRK_CandyRadio::of_unknown_keys(PF::key(texts.level, table))) {
        problems.push_back({file, table, "unknown spawn-table key \"" + key + "\""});
      }
    }
    const std::string board_name = point.name + VRK_CandyScreenLoader::board_file_suffix;
    for (const VRK_LoadNote& note : screen.load_notes) {
      const bool in_board = note.key.size() > 14 && note.key.compare(note.key.size() - 14, 14, "_standard1.tmx") == 0;
      problems.push_back({in_board ? board_name : file, in_board ? note.key.substr(0, note.key.size() - 14) : note.key, note.text});
    }
    if (!options.quiet) print_level(stage, i, texts.level, screen, texts.board.size() > 9, out);
  }
  if (options.only_level != 0 && (options.only_level < 1 || static_cast<std::size_t>(options.only_level) > stage.points.size())) {
    problems.push_back({list_name, "stage", "there is no level " + std::to_string(options.only_level)});
  }
  return problems;
}

}  // namespace level_report
