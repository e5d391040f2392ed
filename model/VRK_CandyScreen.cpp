// Building the board from a level text and its board file, its tutorial data and its text writers.
#include "model/VRK_CandyScreen.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyScreenLoader.h"

namespace {

// The level's header value `key` (atol of the record; 0 when missing), brought into [lo, hi] before it
// is narrowed, so a huge value never sizes the board.
std::int32_t header_value(const std::string& level, const char* key, std::int32_t lo, std::int32_t hi) {
  const long value = std::atol(PF::key(level, key).c_str());
  return static_cast<std::int32_t>(std::clamp<long>(value, lo, hi));
}

constexpr const char* magic_names[] = {"hammer", "cross", "same", "reset", "exchange"};

bool is_magic_name(const std::string& name) {
  return std::find(std::begin(magic_names), std::end(magic_names), name) != std::end(magic_names);
}

}  // namespace

VRK_CandyScreen::VRK_CandyScreen(const std::string& level, const std::string& board_file) {
  rows = header_value(level, "row_count", min_rows, max_rows);
  cols = header_value(level, "column_count", min_cols, max_cols);
  colours = header_value(level, "color_count", min_colours, max_colours);
  top_row = rows - 1;
  used_rows = rows;
  used_cols = cols;

  cells.resize(rows);
  clear_records.resize(rows);
  for (int r = 0; r < rows; ++r) {
    cells[r].reserve(cols);
    for (int c = 0; c < cols; ++c) cells[r].push_back(std::make_unique<VRK_CandyCell>());
    clear_records[r].assign(cols, VRK_CandyCellClear{});
  }
  top_half.assign(cols, 0);
  help_mask = PF::create_matrix<int>(rows, cols, 1);
  combine_tools = PF::create_matrix<int>(rows, cols, 0);
  combine_targets = PF::create_matrix<VRK_CellPoint>(rows, cols, VRK_CellPoint{-1, -1});
  same_same = std::make_unique<ToolNeeding>(doing_none);

  of_load(PF::key(level, "screen"), board_file);
  VRK_of_load_help(PF::key(level, "help"));

  clear = std::make_unique<VRK_CandyScreenClear>(rows, cols, this, std::vector<VRK_CellPoint>{});
  for (const auto& row : cells) {
    for (const auto& cell : row) {
      if (!cell->is_playable() || !cell->spawn || cell->spawn_type < 1) continue;
      const bool goods = cell->spawn_counted
                             ? cell->spawn_type == VRK_CandyCell::spawn_goods
                             : (cell->spawn_type == VRK_CandyCell::spawn_goods ||
                                cell->spawn_type2 == VRK_CandyCell::spawn_goods);
      if (goods) spawns_goods = true;
    }
  }
}

VRK_CandyScreen::~VRK_CandyScreen() = default;

void VRK_CandyScreen::of_load(const std::string& screen, const std::string& board_file) {
  VRK_CandyScreenLoader loader(rows, cols, this);
  // A layer of the section, replaced by the board file's layer of the same name when `from_board` and
  // the board file has one (`replaced` then tells so).
  const auto layer = [&](const char* key, bool from_board, bool& replaced) {
    std::string text = PF::key_format(screen, key);
    replaced = from_board && VRK_CandyScreenLoader::VRK_parse_tmx_standard1(text, key, board_file, this);
    return text;
  };
  using Load = void (VRK_CandyScreenLoader::*)(std::string);
  struct Layer {
    const char* key;
    bool from_board;
    Load load;
  };
  // Static layers first, then the content layers, each in this order.
  static constexpr Layer layers[] = {
      {"map", true, &VRK_CandyScreenLoader::load_s_map},
      {"map_top_half", false, &VRK_CandyScreenLoader::load_s_map_top_half},
      {"jelly", true, &VRK_CandyScreenLoader::load_s_jelly},
      {"new", false, &VRK_CandyScreenLoader::load_s_new},
      {"from", false, &VRK_CandyScreenLoader::load_s_from},
      {"exit", false, &VRK_CandyScreenLoader::load_s_exit},
      {"bar", false, &VRK_CandyScreenLoader::load_s_bar},
      {"road", false, &VRK_CandyScreenLoader::load_s_road},
      {"symbol", true, &VRK_CandyScreenLoader::load_d_symbol},
      {"tool", false, &VRK_CandyScreenLoader::load_d_tool},
      {"timer", false, &VRK_CandyScreenLoader::load_d_bomb_timer},
      {"color2", true, &VRK_CandyScreenLoader::load_d_color2},
      {"lock", true, &VRK_CandyScreenLoader::load_d_lock},
      {"oil", false, &VRK_CandyScreenLoader::load_d_oil},
      {"coin", false, &VRK_CandyScreenLoader::load_d_coin},
      {"wind", false, &VRK_CandyScreenLoader::load_d_wind},
  };
  // A record of the section that is no layer (a misspelt key) reads as nothing; it is noted. The
  // layers that only the writer gives are known too.
  for (const std::string& key : VRK_CandyScreenLoader::of_record_keys(screen)) {
    static constexpr const char* written_only[] = {"stone", "chocolate", "move_stone", "bomb_timer"};
    const bool known = std::any_of(std::begin(layers), std::end(layers), [&](const Layer& l) { return key == l.key; }) ||
                       std::find(std::begin(written_only), std::end(written_only), key) != std::end(written_only);
    if (!known) load_notes.push_back({"screen", "unknown layer \"" + key + "\""});
  }
  // Every layer is read first, then they are applied in the order of the table.
  std::vector<std::string> texts;
  std::vector<bool> from_board_file;
  texts.reserve(std::size(layers));
  for (const Layer& l : layers) {
    bool replaced = false;
    texts.push_back(layer(l.key, l.from_board, replaced));
    from_board_file.push_back(replaced);
  }
  for (std::size_t i = 0; i < std::size(layers); ++i) {
    const std::size_t first_note = load_notes.size();
    std::invoke(layers[i].load, loader, std::move(texts[i]));
    // What a layer of the board file holds is noted under the board file's name.
    if (from_board_file[i]) {
      for (std::size_t n = first_note; n < load_notes.size(); ++n) load_notes[n].key += VRK_CandyScreenLoader::board_file_suffix;
    }
  }
  of_format_all();
}

void VRK_CandyScreen::VRK_of_load_help(const std::string& help) {
  static constexpr const char* help_keys[] = {"help_png_begin", "help_png_before", "help_screen", "help_points",
                                              "helping_magic_gaming", "VRK_helping_magic_gaming_points"};
  for (const std::string& key : VRK_CandyScreenLoader::of_record_keys(help)) {
    if (std::find(std::begin(help_keys), std::end(help_keys), key) == std::end(help_keys)) {
      load_notes.push_back({"help", "unknown tutorial record \"" + key + "\""});
    }
  }
  VRK_CandyScreenLoader loader(rows, cols, this);
  help_png_begin = PF::key_format(help, "help_png_begin");
  help_png_before = PF::key_format(help, "help_png_before");
  const std::string screen_text = PF::key_format(help, "help_screen");
  const std::string points_text = PF::key_format(help, "help_points");
  if (help_png_begin.size() >= 5 && screen_text.size() >= 11) help_on = true;
  if (help_png_before.size() >= 5) {
    help_on = true;
    help_png_begin.clear();
  }

  // Only the five whole booster names count (a part of one, such as "ham", does not).
  helping_magic_gaming = PF::key_format(help, "helping_magic_gaming");
  if (!helping_magic_gaming.empty() && !is_magic_name(helping_magic_gaming)) {
    load_notes.push_back({"helping_magic_gaming", "unknown booster \"" + helping_magic_gaming + "\""});
    helping_magic_gaming.clear();
  } else {
    helping_magic_points =
        VRK_CandyScreenLoader::of_parse_points(PF::key_format(help, "VRK_helping_magic_gaming_points"), 0,
                                               "VRK_helping_magic_gaming_points", this);
  }

  loader.load_help_screen(screen_text);
  loader.load_help_points(points_text);

  // A tutorial that waits for a tap on one of its points, when its mask refuses every point, would
  // refuse every tap forever: it is dropped. (A tutorial with a picture before the level ends on any
  // tap.) So is a booster tutorial without a point to use the booster on.
  const bool any_point_open = std::any_of(help_points.begin(), help_points.end(), [&](const VRK_CellPoint& p) {
    return help_mask[p.row][p.col] == 1;
  });
  if (help_on && help_png_before.size() < 5 && !any_point_open) {
    load_notes.push_back({"help_points", "no tutorial point lies inside \"help_screen\"; tutorial dropped"});
    help_on = false;
    help_png_begin.clear();
    help_png_before.clear();
    help_points.clear();
  }
  if (!helping_magic_gaming.empty() && helping_magic_points.empty()) {
    load_notes.push_back({"VRK_helping_magic_gaming_points", "booster tutorial without a point; dropped"});
    helping_magic_gaming.clear();
  }
}

void VRK_CandyScreen::of_format_all() {
  for (auto& row : cells) {
    for (auto& cell : row) cell->of_format();
  }
}

std::string VRK_CandyScreen::of_create_string() const {
  // Each layer: its key, the separator of its cells, the start value and the cell field it shows.
  struct Layer {
    const char* key;
    const char* separator;
    int start;
    std::int32_t VRK_CandyCell::*field;
  };
  static constexpr Layer layers[] = {
      {"map", "", 1, &VRK_CandyCell::map},
      {"jelly", "", 0, &VRK_CandyCell::jelly},
      {"symbol", ",", -1, &VRK_CandyCell::symbol},
      {"stone", "", 0, &VRK_CandyCell::stone_hits},
      {"chocolate", "", 0, &VRK_CandyCell::chocolate_level},
      {"move_stone", "", 0, &VRK_CandyCell::move_level},
      {"tool", "", 0, &VRK_CandyCell::tool},
      {"bomb_timer", "", 0, &VRK_CandyCell::timer_moves},
      {"color2", ",", -1, &VRK_CandyCell::color2},
      {"lock", "", 0, &VRK_CandyCell::lock},
      {"oil", "", 0, &VRK_CandyCell::oil},
      {"coin", "", 0, &VRK_CandyCell::coin},
  };
  std::string out = "\r\n[screen]\r\n";
  for (const Layer& layer : layers) {
    PF::Matrix<int> m = PF::create_matrix<int>(rows, cols, layer.start);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) m[r][c] = (*cells[r][c]).*layer.field;
    }
    const std::string tag = std::string("[") + layer.key + "]";
    out += tag + "\r\n" + PF::create_string(m, layer.separator) + "\r\n" + tag + "\r\n";
  }
  return out + "\r\n[screen]\r\n";
}

PF::Matrix<int> VRK_CandyScreen::of_get_symbol_matrix_random() const {
  PF::Matrix<int> m = PF::create_matrix<int>(rows, cols, -1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) m[r][c] = cells[r][c]->symbol;
  }
  return m;
}
