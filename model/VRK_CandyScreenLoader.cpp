// Reading a level's board layers into the cells, the TMX board-file conversion and where a level's texts
// come from.
#include "model/VRK_CandyScreenLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "model/VRK_CandyScreen.h"
#include "plat/files.h"
#include "plat/log.h"
#include "toolkit/PF.h"

namespace {

using Cell = VRK_CandyCell;

// atoi gives 0 for text that does not begin with a number, so the readers test the text separately
// and note what is wrong.
int to_int(const std::string& text) { return std::atoi(text.c_str()); }

void note(VRK_CandyScreen* screen, const std::string& key, const std::string& text) {
  // Without a screen the note is dropped.
  if (screen) screen->load_notes.push_back({key, text});
}

std::string at(int row, int col) {
  return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

void note_code(VRK_CandyScreen* screen, const std::string& key, const std::string& code, int row, int col) {
  note(screen, key, "unknown code \"" + code + "\" at " + at(row, col));
}

// The value of a decimal integer written plainly (an optional minus sign and at most 7 characters of
// digits); nothing for any other text.
std::optional<long> plain_int(const std::string& text) {
  const bool negative = text.size() > 1 && text[0] == '-';
  // The length test counts the minus sign as well, so values lie between -999999 and 9999999 and
  // cannot overflow a long. A lone minus sign is refused.
  if (text.empty() || text.size() > 7 || (text.size() == 1 && text[0] == '-')) return std::nullopt;
  long value = 0;
  for (std::size_t k = negative ? 1 : 0; k < text.size(); ++k) {
    // The cast is needed because isdigit is undefined for negative char values, which bytes above
    // 127 can be.
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
    value = value * 10 + (text[k] - '0');
  }
  return negative ? -value : value;
}

// A decimal integer written plainly within [lo, hi].
bool is_int_in(const std::string& text, long lo, long hi) {
  const std::optional<long> value = plain_int(text);
  return value && *value >= lo && *value <= hi;
}

// The lines of a list layer that are longer than `min_line` characters, each split at ",".
std::vector<std::vector<std::string>> list_lines(const std::string& text, std::size_t min_line) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& line : PF::spilt(text, "\n")) {
    // With a minimum of 2, the shortest line kept has three characters, such as "1,2"; blank lines
    // drop out.
    if (line.size() > min_line) out.push_back(PF::spilt(line, ","));
  }
  return out;
}

// Symbol letters, upper and lower case alike.
int letter_code(char letter) {
  // Codes above 99 are not symbols themselves. load_d_symbol takes them apart into a symbol and
  // its level: 'c' gives 903, a stone with 3 hits. The result 0 marks an unknown letter.
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'a': return 901;
    case 'b': return 902;
    case 'c': return 903;
    case 'd': return 904;
    case 'e': return 905;
    case 'f': return 910;
    case 'g': return 921;
    case 'm': return 931;
    case 'h': return 1001;
    case 'i': return 1002;
    case 'j': return 1101;
    case 'k': return 1102;
    case 'n': return 1120;
    case 'x':
      return Cell::symbol_goods12;
    case 'y':
      return Cell::symbol_goods13;
    case 'z':
      return Cell::symbol_empty;
    default: return 0;
  }
}

// Numbers in the text may use the same large codes as the letters, so a code added to letter_code
// belongs in this list too.
bool is_known_symbol_code(int v) {
  if (Cell::is_symbol_code(v)) return true;
  switch (v) {
    case 901: case 902: case 903: case 904: case 905: case 910: case 921: case 931:
    case 1001: case 1002: case 1101: case 1102: case 1120:
      return true;
    default:
      return false;
  }
}

// The symbol and second-colour codes of the board file's tiles.
constexpr std::pair<int, const char*> kCodeTiles[] = {
    {0, "-1"}, {4, "0"},  {5, "1"},  {6, "2"},  {7, "3"},  {8, "4"},  {9, "5"},  {10, "-1"}, {11, "*"},
    {12, "H"}, {16, "M"}, {17, "X"}, {18, "J"}, {19, "A"}, {20, "B"}, {21, "C"}, {22, "N"}};

// The board tile of `layer` whose number is the plain decimal `tile`; null when the table has none.
const VRK_CandyScreenLoader::BoardTile* find_board_tile(const std::string& layer, const std::string& tile) {
  // The comparison is by value, so "07" finds tile 7. Callers that care about the spelling must
  // test it themselves.
  const std::optional<long> value = plain_int(tile);
  if (!value) return nullptr;
  for (const VRK_CandyScreenLoader::BoardTile& entry : VRK_CandyScreenLoader::of_board_tiles()) {
    if (entry.tile == *value && layer == entry.layer) return &entry;
  }
  return nullptr;
}

}  // namespace

// ---- Static layers ----

namespace {

// Reads a matrix layer whose cells must be plain integers for which `valid` holds; cells the text does
// not cover read as `fill`. Every other cell is noted and read with atoi.
template <typename Valid>
PF::Matrix<int> read_layer(VRK_CandyScreen* screen, const std::string& text, const char* key,
                           const char* separator, const std::string& fill, Valid valid) {
  // The text is first cut into exactly rows x cols pieces, so the loops below need no test for
  // short lines.
  const PF::Matrix<std::string> pieces = PF::parse_matrix_string(text, separator, screen->rows, screen->cols, fill);
  PF::Matrix<int> values = PF::create_matrix<int>(screen->rows, screen->cols, 0);
  for (int r = 0; r < screen->rows; ++r) {
    for (int c = 0; c < screen->cols; ++c) {
      const std::string& piece = pieces[r][c];
      const std::optional<long> value = plain_int(piece);
      if (value && valid(*value)) {
        values[r][c] = static_cast<int>(*value);
      } else {
        // `valid` decides about the note, not about the value. A digit 8 in a layer that allows 0
        // to 5 is reported and still stored as 8, while a letter is stored as 0.
        note_code(screen, key, piece, r, c);
        values[r][c] = to_int(piece);
      }
    }
  }
  return values;
}

// A one-character digit layer with codes lo..hi.
PF::Matrix<int> read_digits(VRK_CandyScreen* screen, const std::string& text, const char* key, int hi) {
  // The empty separator makes each character one cell, hence the upper limit of 9 whatever `hi`
  // says.
  return read_layer(screen, text, key, "", "0", [hi](long v) { return v >= 0 && v <= hi && v <= 9; });
}

// A comma layer of integers lo..hi.
PF::Matrix<int> read_ints(VRK_CandyScreen* screen, const std::string& text, const char* key, int lo, int hi,
                          const char* fill) {
  return read_layer(screen, text, key, ",", fill, [lo, hi](long v) { return v >= lo && v <= hi; });
}

// Applies `set` to every cell with the value of its position.
template <typename Set>
void for_each_cell(VRK_CandyScreen* screen, const PF::Matrix<int>& values, Set set) {
  // `values` must have the screen's own size, since its bounds are not checked here.
  for (int r = 0; r < screen->rows; ++r) {
    for (int c = 0; c < screen->cols; ++c) set(*screen->cells[r][c], values[r][c]);
  }
}

}  // namespace

void VRK_CandyScreenLoader::load_s_map(std::string text) {
  const PF::Matrix<int> values = read_digits(screen, text, "map", 5);
  for_each_cell(screen, values, [](Cell& cell, int v) { cell.map = v; });

  std::vector<bool> col_used(cols, false);
  int highest = -1;
  screen->used_rows = 0;
  for (int r = 0; r < rows; ++r) {
    bool row_used = false;
    for (int c = 0; c < cols; ++c) {
      // Only map value 1 counts as a used cell; other values are stored but do not widen the used
      // area.
      if (values[r][c] != 1) continue;
      row_used = true;
      col_used[c] = true;
    }
    if (row_used) {
      ++screen->used_rows;
      highest = r;
    }
  }
  screen->used_cols = static_cast<std::int32_t>(std::count(col_used.begin(), col_used.end(), true));
  // The top row is one above the highest used row, but not past the board. With 9 rows, a highest
  // used row of 6 gives 7 and one of 8 gives 8; a map without used cells gives 0.
  screen->top_row = highest < 0 ? 0 : std::min(rows - 1, highest + 1);
}

void VRK_CandyScreenLoader::load_s_map_top_half(std::string text) {
  // A single row is parsed, and columns the text does not cover read as "0".
  const PF::Matrix<std::string> line = PF::parse_matrix_string(std::move(text), "", 1, cols, "0");
  for (int c = 0; c < cols; ++c) {
    if (!is_int_in(line[0][c], 0, 9)) note_code(screen, "map_top_half", line[0][c], 0, c);
    screen->top_half[c] = to_int(line[0][c]);
  }
}

void VRK_CandyScreenLoader::load_s_jelly(std::string text) {
  for_each_cell(screen, read_digits(screen, text, "jelly", 5), [](Cell& cell, int v) { cell.jelly = v; });
}

void VRK_CandyScreenLoader::load_s_new(std::string text) {
  // Text this short counts as no layer at all, and the whole top row then spawns with type 0 and
  // chance 1.
  if (text.size() <= 2) {
    for (int c = 0; c < cols; ++c) {
      Cell& cell = *screen->cells[rows - 1][c];
      cell.spawn = true;
      cell.spawn_type = 0;
      cell.spawn_chance = 1;
    }
    return;
  }
  for (const auto& f : list_lines(text, 2)) {
    // A line holds either a bare position or a full entry of at least seven values; anything
    // between is noted and skipped.
    if (f.size() != 2 && f.size() < 7) {
      note(screen, "new", "a line of " + std::to_string(f.size()) + " values (2 or 7 expected)");
      continue;
    }
    const int row = to_int(f[0]);
    const int col = to_int(f[1]);
    if (!screen->is_on_board(row, col)) {
      note(screen, "new", "position off the board at " + at(row, col));
      continue;
    }
    Cell& cell = *screen->cells[row][col];
    cell.spawn = true;
    // A bare position switches spawning on and leaves type and chance as the cell already has
    // them.
    if (f.size() < 7) continue;
    // As in read_layer, a value out of range is noted and then used. The clamp below keeps just
    // the first type from going negative; the second may be -1.
    if (!is_int_in(f[2], 0, 4) || !is_int_in(f[4], -1, 4) || !is_int_in(f[5], 1, 10000)) {
      note(screen, "new", "unknown spawn type or chance at " + at(row, col));
    }
    cell.spawn_type = std::max(0, to_int(f[2]));
    cell.spawn_type2 = to_int(f[4]);
    cell.spawn_chance = to_int(f[5]);
    // Only the exact text "true" sets the flag.
    cell.spawn_counted = f[6] == "true";
  }
}

namespace {

// Both positions on the board and playable; otherwise the entry is noted under `key`.
bool both_playable(VRK_CandyScreen* screen, const char* key, const VRK_CellPoint& a, const VRK_CellPoint& b) {
  // cell() is tested for null because the positions come straight from the level text and may lie
  // off the board.
  const Cell* ca = screen->cell(a);
  const Cell* cb = screen->cell(b);
  if (ca && cb && ca->is_playable() && cb->is_playable()) return true;
  note(screen, key, "a position off the board or not playable at " + at(a.row, a.col) + " / " + at(b.row, b.col));
  return false;
}

}  // namespace

void VRK_CandyScreenLoader::load_s_from(std::string text) {
  // The colon becomes a comma so that one split yields all four numbers: "1,2:3,4" means that
  // (1,2) is fed from (3,4).
  PF::replaceall(text, ":", ",");
  for (const auto& f : list_lines(text, 2)) {
    if (f.size() < 4) continue;
    const VRK_CellPoint to{to_int(f[0]), to_int(f[1])};
    const VRK_CellPoint source{to_int(f[2]), to_int(f[3])};
    // A cell named as its own source is dropped without a note.
    if (!both_playable(screen, "from", to, source) || to == source) continue;
    // One cell may gather several sources, kept in the order of the text, so both ends are marked
    // for lookup from either side.
    screen->cell(to)->sources.push_back(source);
    screen->cell(to)->has_source = true;
    screen->cell(source)->is_source = true;
  }
}

void VRK_CandyScreenLoader::load_s_exit(std::string text) {
  // A missing layer makes all of row 0, the bottom row, an exit.
  if (text.size() <= 2) {
    for (int c = 0; c < cols; ++c) screen->cells[0][c]->exit = true;
    return;
  }
  // The parser returns just positions on the board, so cell(p) can be used without a null test.
  for (const VRK_CellPoint& p : of_parse_points(text, 2, "exit", screen)) screen->cell(p)->exit = true;
}

void VRK_CandyScreenLoader::load_s_bar(std::string text) {
  for (const auto& f : list_lines(text, 2)) {
    if (f.size() < 4) continue;
    const VRK_CellPoint a{to_int(f[0]), to_int(f[1])};
    const VRK_CellPoint b{to_int(f[2]), to_int(f[3])};
    if (!both_playable(screen, "bar", a, b)) continue;
    Cell& ca = *screen->cell(a);
    Cell& cb = *screen->cell(b);
    if (b.row == a.row && b.col == a.col + 1) {
      // The wall is written on both cells, so later tests may start from either one. The line
      // "2,3,2,4" closes the right side of (2,3) and the left side of (2,4).
      ca.bar_right = cb.bar_left = true;
    } else if (b.row == a.row && b.col == a.col - 1) {
      ca.bar_left = cb.bar_right = true;
    } else if (b.col == a.col && b.row == a.row + 1) {
      // A larger row is the upper one, so a gets the bar on top and b the bar below.
      ca.bar_up = cb.bar_down = true;
    } else if (b.col == a.col && b.row == a.row - 1) {
      ca.bar_down = cb.bar_up = true;
    } else {
      note(screen, "bar", "positions that are not neighbours: " + at(a.row, a.col) + " / " + at(b.row, b.col));
    }
  }
}

void VRK_CandyScreenLoader::load_s_road(std::string text) {
  for (const auto& f : list_lines(text, 2)) {
    if (f.size() < 4) continue;
    std::vector<VRK_CellPoint> road;
    // The values are taken in pairs, and an odd one left at the end is ignored. A position off the
    // board is noted and left out, and the positions around it then follow each other directly.
    for (std::size_t i = 0; i + 1 < f.size(); i += 2) {
      const VRK_CellPoint p{to_int(f[i]), to_int(f[i + 1])};
      if (screen->is_on_board(p)) {
        road.push_back(p);
      } else {
        note(screen, "road", "position off the board at " + at(p.row, p.col));
      }
    }
    if (road.size() < 2) continue;
    // The flags must be set before the move on the next line, which takes the points out of
    // `road`.
    for (const VRK_CellPoint& p : road) screen->cell(p)->on_road = true;
    screen->roads.push_back(std::move(road));
  }
}

// ---- Content layers ----

void VRK_CandyScreenLoader::load_d_symbol(std::string text) {
  // Cells the text does not cover read as "*", so they get a random colour in the second pass.
  const PF::Matrix<std::string> pieces = PF::parse_matrix_string(std::move(text), ",", rows, cols, "*");
  // An anchor is the lower left quarter of a 2x2 piece and needs a free row above it and a free
  // column to its right.
  const auto is_anchor_place = [this](int r, int c) { return r < rows - 1 && c < cols - 1; };

  // First pass: the codes.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const std::string& piece = pieces[r][c];
      if (piece == "*") continue;
      Cell& cell = *screen->cells[r][c];
      int v = 0;
      if (piece.size() == 1 && std::isalpha(static_cast<unsigned char>(piece[0]))) {
        v = letter_code(piece[0]);
        if (v == 0) note_code(screen, "symbol", piece, r, c);
      } else {
        v = to_int(piece);
        // An unknown number is noted but goes on through the branches below with its value.
        if (!is_int_in(piece, -1000000, 1000000) || !is_known_symbol_code(v)) {
          note_code(screen, "symbol", piece, r, c);
        }
      }
      // Small codes are symbols as they stand. Stones, chocolate and move stones written this way
      // carry no level, so they start at 1. An unknown letter arrives here as 0.
      if (v <= 99) {
        cell.symbol = v;
        if (v == Cell::symbol_stone) cell.stone_hits = 1;
        if (v == Cell::symbol_chocolate) cell.chocolate_level = 1;
        if (v == Cell::symbol_move_stone) cell.move_level = 1;
      } else if (v >= 901 && v <= 905) {
        cell.symbol = Cell::symbol_stone;
        cell.stone_type = Cell::stone_plain;
        // The last digit is the number of hits, so 903 needs three.
        cell.stone_hits = v - 900;
      } else if (v == 910) {
        cell.symbol = Cell::symbol_stone;
        cell.stone_type = Cell::stone_oil;
        cell.stone_hits = 1;
      } else if ((v == 921 || v == 931) && is_anchor_place(r, c)) {
        cell.symbol = Cell::symbol_stone;
        cell.stone_type = v == 921 ? Cell::stone_cake_lb : Cell::stone_block_part;
        cell.stone_hits = v == 921 ? 3 : 6;
      } else if (v == 1001 || v == 1002) {
        cell.symbol = Cell::symbol_chocolate;
        cell.chocolate_level = v - 1000;
      } else if (v == 1101 || v == 1102 || v == 1120) {
        cell.symbol = Cell::symbol_move_stone;
        cell.move_level = v == 1102 ? 2 : 1;
        cell.move_bug = v == 1120 ? 1 : 0;
      } else {
        // Reached by anchors without room and by codes above 99 that no branch knows.
        cell.symbol = screen->VRK_of_get_rand_symbol(r, c);
      }
    }
  }
  // Second pass: random colours.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // The division needs at least one colour, so screen->colours must be set before this layer
      // is loaded.
      if (pieces[r][c] == "*") screen->cells[r][c]->symbol = std::rand() % screen->colours;
    }
  }
  // Third pass: the quarters of 2x2 cakes and coloured blocks.
  const auto quarter = [this](int r, int c, int type, int hits) -> Cell& {
    Cell& cell = *screen->cells[r][c];
    cell.symbol = Cell::symbol_stone;
    cell.stone_type = type;
    cell.stone_hits = hits;
    return cell;
  };
  // This pass runs last so that neither a code nor a random colour in the text can overwrite a
  // quarter. A quarter's type differs from both anchor types, so the scan does not take it for a
  // new anchor when it gets there.
  for (int r = 0; r < rows - 1; ++r) {
    for (int c = 0; c < cols - 1; ++c) {
      Cell& anchor = *screen->cells[r][c];
      if (anchor.symbol != Cell::symbol_stone) continue;
      if (anchor.stone_type == Cell::stone_cake_lb) {
        // For an anchor at (2,3) the quarters are (3,3) at the upper left, (3,4) at the upper
        // right and (2,4) at the lower right.
        quarter(r + 1, c, Cell::stone_cake_lt, 3);
        quarter(r + 1, c + 1, Cell::stone_cake_rt, 3);
        quarter(r, c + 1, Cell::stone_cake_rb, 3);
      } else if (anchor.stone_type == Cell::stone_block_part) {
        // Each quarter draws its own colour, so the same colour can appear more than once in a
        // block.
        anchor.part_colour = std::rand() % screen->colours;
        quarter(r + 1, c, Cell::stone_block_part + 1, 6).part_colour = std::rand() % screen->colours;
        quarter(r + 1, c + 1, Cell::stone_block_part + 2, 6).part_colour = std::rand() % screen->colours;
        quarter(r, c + 1, Cell::stone_block_part + 3, 6).part_colour = std::rand() % screen->colours;
      }
    }
  }
}

void VRK_CandyScreenLoader::load_d_tool(std::string text) {
  // Tool 3 is kept as written but noted: it is no special piece, so it does nothing.
  const PF::Matrix<int> tools = read_layer(
      screen, text, "tool", ",", "0", [](long v) { return Cell::is_tool_code(v) && v != Cell::tool_unused; });
  for_each_cell(screen, tools, [](Cell& cell, int v) {
    cell.tool = v;
    // The state matters: swap_tool counts a bomb as a tool only while it is bomb_fresh.
    if (v == Cell::tool_bomb) cell.tool_state = Cell::bomb_fresh;
  });
}

void VRK_CandyScreenLoader::load_d_bomb_timer(std::string text) {
  for_each_cell(screen, read_ints(screen, text, "timer", 0, 30, "0"), [](Cell& cell, int v) {
    // Zero means no timer and must not touch the cell, or it would wipe out a tool set by another
    // layer. A positive value replaces whatever tool the cell has.
    if (v <= 0) return;
    cell.tool = Cell::tool_timer;
    cell.timer_moves = v;
    cell.timer_flag = false;
  });
}

void VRK_CandyScreenLoader::load_d_color2(std::string text) {
  const PF::Matrix<std::string> pieces = PF::parse_matrix_string(std::move(text), ",", rows, cols, "-1");
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const std::string& piece = pieces[r][c];
      Cell& cell = *screen->cells[r][c];
      if (piece != "*") {
        if (!is_int_in(piece, -1, 7)) note_code(screen, "color2", piece, r, c);
        cell.color2 = to_int(piece);
        continue;
      }
      // The second colour should differ from the first, so this layer has to be read after the
      // symbols. A draw equal to the symbol moves one down and wraps at 0: with 5 colours, 3
      // becomes 2 and 0 becomes 4.
      int colour = screen->VRK_of_get_rand_symbol(r, c);
      if (colour == cell.symbol) colour = colour == 0 ? screen->colours - 1 : colour - 1;
      cell.color2 = colour;
    }
  }
}

void VRK_CandyScreenLoader::load_d_lock(std::string text) {
  for_each_cell(screen, read_digits(screen, text, "lock", 2), [](Cell& cell, int v) { cell.lock = v; });
}

void VRK_CandyScreenLoader::load_d_oil(std::string text) {
  for_each_cell(screen, read_digits(screen, text, "oil", 2), [](Cell& cell, int v) { cell.oil = v; });
}

void VRK_CandyScreenLoader::load_d_coin(std::string text) {
  for_each_cell(screen, read_digits(screen, text, "coin", 2), [](Cell& cell, int v) { cell.coin = v; });
}

// The value matters for release: do_clear_wind frees cells with wind 1 and leaves wind 2.
void VRK_CandyScreenLoader::load_d_wind(std::string text) {
  for_each_cell(screen, read_digits(screen, text, "wind", 2), [](Cell& cell, int v) { cell.wind = v; });
}

// ---- Tutorial layers ----

void VRK_CandyScreenLoader::load_help_screen(std::string text) {
  // Unlike the board layers, this mask is parsed without notes on odd codes.
  screen->help_mask = PF::parse_matrix(std::move(text), "", rows, cols, 0);
}

void VRK_CandyScreenLoader::load_help_points(std::string text) {
  screen->help_points = of_parse_points(text, 2, "help_points", screen);
}

std::vector<VRK_CellPoint> VRK_CandyScreenLoader::of_parse_points(const std::string& text, std::size_t min_line,
                                                                  const std::string& key,
                                                                  VRK_CandyScreen* screen) {
  std::vector<VRK_CellPoint> points;
  for (const auto& f : list_lines(text, min_line)) {
    // The first two values form the position; further ones on the line are ignored.
    if (f.size() < 2) continue;
    const VRK_CellPoint p{to_int(f[0]), to_int(f[1])};
    if (screen->is_on_board(p)) {
      points.push_back(p);
    } else {
      note(screen, key, "position off the board at " + at(p.row, p.col));
    }
  }
  return points;
}

// A record begins with "[name]" and ends with the same tag repeated, so
// "[map]01[map][lock]0[lock]" gives map and lock. Names come in the order of the text.
std::vector<std::string> VRK_CandyScreenLoader::of_record_keys(const std::string& text) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while ((at = text.find('[', at)) != std::string::npos) {
    const std::size_t end = text.find(']', at);
    // An opening bracket without a closing one ends the search, and the names found so far are
    // returned.
    if (end == std::string::npos) break;
    names.push_back(text.substr(at + 1, end - at - 1));
    const std::string tag = text.substr(at, end - at + 1);
    const std::size_t close = text.find(tag, end + 1);
    // Jumping behind the repeated tag keeps the closing tag, and brackets inside the record's
    // content, from being read as names. If no closing tag exists, the search goes on right after
    // the opening one.
    at = close == std::string::npos ? end + 1 : close + tag.size();
  }
  return names;
}

// ---- Board file ----

const std::vector<VRK_CandyScreenLoader::BoardTile>& VRK_CandyScreenLoader::of_board_tiles() {
  // The table is built on the first call and then shared, so the returned reference stays valid.
  static const std::vector<BoardTile> tiles = [] {
    std::vector<BoardTile> out = {{"map", 0, "0"},   {"map", 1, "1"},   {"jelly", 0, "0"}, {"jelly", 3, "1"},
                                  {"jelly", 2, "2"}, {"lock", 0, "0"},  {"lock", 23, "1"}};
    // Both layers use the same tile codes, entered once under each name because find_board_tile
    // compares the layer too.
    for (const char* layer : {"symbol", "color2"}) {
      for (const auto& [tile, code] : kCodeTiles) out.push_back({layer, tile, code});
    }
    return out;
  }();
  return tiles;
}

bool VRK_CandyScreenLoader::VRK_parse_tmx_standard1(std::string& layer, const std::string& name,
                                                    const std::string& board_file, VRK_CandyScreen* screen) {
  const bool digits = name == "map" || name == "jelly" || name == "lock";
  const bool codes = name == "symbol" || name == "color2";
  // On either early return `layer` is left untouched, so the caller keeps the text it already had.
  if ((!digits && !codes) || board_file.size() <= 9) return false;
  const std::string data = PF::key_tmx_matrix(board_file, name);
  if (data.size() <= 2) return false;

  const std::string key = name + "_standard1.tmx";
  const auto unknown = [&](const std::string& tile) {
    note(screen, key, "unknown tile \"" + tile + "\" in layer \"" + name + "\"");
  };
  std::string out;
  for (const std::string& line : PF::spilt(data, "\n")) {
    // The two kinds of layer are joined differently. Code layers drop very short lines and
    // separate their values with commas, while digit layers put the characters side by side, as
    // read_digits expects them.
    if (codes) {
      if (line.size() <= 2) continue;
      if (out.size() >= 3) out += "\n";
    } else if (!out.empty()) {
      out += "\n";
    }
    for (const std::string& tile : PF::spilt(line, ",")) {
      if (tile.empty()) continue;
      const BoardTile* entry = find_board_tile(name, tile);
      if (codes) {
        if (!entry) unknown(tile);
        // Each code is followed by a comma, the last one too: tiles 4 and 5 become "0,1,".
        out += entry ? entry->code : "-1";  // a tile the table does not give reads as an empty cell
        out += ",";
        continue;
      }
      // A digit tile is converted only when written plainly; any other spelling stands as it is.
      const bool plain = entry && tile == std::to_string(entry->tile);
      // For locks, a tile outside the table is unknown. Map and jelly also accept plain numbers
      // from 0 to 5 that the table lacks, so jelly tile 1 passes unchanged and without a note.
      if (name == "lock" ? !plain : !is_int_in(tile, 0, 5)) unknown(tile);
      out += plain ? entry->code : tile;
    }
  }
  layer = out;
  return true;
}

std::vector<VRK_CandyScreenLoader::UnreadLayer> VRK_CandyScreenLoader::of_unread_board_layers(
    const std::string& board_file) {
  std::vector<UnreadLayer> unread;
  for (const char* name : board_layers) {
    std::string format = PF::tmx_layer_format(board_file, name);
    // An empty format means there is nothing to report for that layer.
    if (!format.empty()) unread.push_back({name, std::move(format)});
  }
  return unread;
}

// ---- Where the texts come from ----

namespace {

std::string& override_folder() {
  // A static inside the function is set up on first use, so the folder can be read or changed even
  // while other static objects are being initialised.
  static std::string folder = VRK_CandyScreenLoader::default_override_folder;
  return folder;
}

std::string read_asset(const std::string& name) {
  plat::Files& files = plat::Files::instance();
  return files.read_text(files.full_path(name));
}

}  // namespace

bool VRK_CandyScreenLoader::of_is_safe_name(const std::string& name) {
  // The name is later joined to a folder, so it must be relative and must not climb out of it. Two
  // dots are refused anywhere, even in "a..b", and a zero byte because it would cut a C path
  // short.
  return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

void VRK_CandyScreenLoader::of_set_override_folder(std::string folder) { override_folder() = std::move(folder); }

// The reference follows later changes of the folder, so a caller that needs the old value must
// copy it.
const std::string& VRK_CandyScreenLoader::of_get_override_folder() { return override_folder(); }

VRK_CandyScreenLoader::LevelTexts VRK_CandyScreenLoader::of_read_level_texts(const std::string& name) {
  LevelTexts texts;
  // A refused name gives empty texts and no file is read.
  if (!of_is_safe_name(name)) return texts;
  const std::string board_name = name + board_file_suffix;
  texts.level = read_asset(name);
  texts.board = read_asset(board_name);
  std::string board_path = board_name;
  const std::string& folder = override_folder();
  // The level and the board are replaced independently, so a folder holding just one of them is
  // mixed with the other from the assets. A text under its minimum length leaves the asset's in
  // place.
  if (!folder.empty()) {
    std::string level = PF::read_string(folder, name);
    if (level.size() >= override_level_min) texts.level = std::move(level);
    std::string board = PF::read_string(folder, board_name);
    if (board.size() >= override_board_min) {
      texts.board = std::move(board);
      // The path follows the board that was chosen, so that the warning below names the right
      // file.
      board_path = (std::filesystem::path(folder) / board_name).string();
    }
  }
  // The check runs after the override, so it covers the board in use and not one that was
  // replaced. Unread layers are logged and the texts are still returned.
  for (const UnreadLayer& unread : of_unread_board_layers(texts.board)) {
    plat::Log::instance().print(plat::LogPriority::Warn, "level",
                                board_path + ": layer \"" + unread.layer + "\" is saved as " + unread.format +
                                    " and is not read; only CSV tile layers are");
  }
  return texts;
}
