// Character-map digit images, the bitmap fonts of the layouts, the TrueType font and the configuration texts.
#include <cmath>
#include <filesystem>
#include <string>

#include "art.h"
#include "json_value.h"
#include "pack.h"
#include "text.h"

namespace gen {

namespace {

// The w and h are the size of a single cell, so the picture is 11 cells wide, or 15 with plus. The
// first entry gives 20 x 11 = 220 by 27 pixels, the one with plus 22 x 15 = 330 by 32.
struct CharMap {
  const char* path;
  int w, h;
  std::uint32_t top, bottom, edge;
  bool plus = false;  // first character '+' (score adding) instead of '0'
};

// Every character-map image with its cell size; one row of "0123456789:" (or "+,-./0123456789").
const CharMap kCharMaps[] = {
    {"number/up_number_time.png", 20, 27, 0xFFFFFF, 0xFFE082, 0x4A148C},
    {"number/number_up_move.png", 16, 21, 0xFFFFFF, 0xB3E5FC, 0x0D47A1},
    {"number/up_number_level.png", 13, 16, 0xFFFFFF, 0xFFF59D, 0x880E4F},
    {"number/up_number_moves.png", 43, 52, 0xFFFFFF, 0xFFE082, 0x880E4F},
    {"number/up_number_score.png", 15, 18, 0xFFFFFF, 0xFFF59D, 0x4E342E},
    {"number/up_number_target.png", 12, 15, 0xFFFFFF, 0xFFFFFF, 0x3E2723},
    {"number/select_number_coin.png", 12, 13, 0xFFF8E1, 0xFFCA28, 0x5D4037},
    {"number/number_finish_best.png", 14, 18, 0xFFFFFF, 0xFFCC80, 0xBF360C},
    {"number/select_number_level.png", 25, 29, 0xFFFFFF, 0xF8BBD0, 0x880E4F},
    {"number/number_target_level.png", 25, 30, 0xFFFFFF, 0xE1BEE7, 0x4A148C},
    {"number/number_stage_a_group.png", 12, 13, 0xFFFFFF, 0xFFFFFF, 0x1A237E},
    {"number/down_number_magic_count.png", 19, 21, 0xFFFFFF, 0xFFFFFF, 0xB71C1C},
    {"number/target_dialog_number_target.png", 18, 21, 0xFFFFFF, 0xFFE082, 0x3E2723},
    {"number/number_text.png", 33, 35, 0xFFFFFF, 0xFFCCBC, 0xBF360C},
    {"number/number_pub.png", 29, 38, 0xFFFFFF, 0xFFE082, 0x5D4037},
    {"number/number_target.png", 24, 30, 0xFFFFFF, 0xFFF9C4, 0x3E2723},
    {"number/number_target_small.png", 14, 17, 0xFFFFFF, 0xFFF9C4, 0x3E2723},
    {"number/number_bomb_timer.png", 29, 38, 0xFFFFFF, 0xFFCDD2, 0xB71C1C},
    {"number/number_map_level.png", 14, 15, 0xFFFFFF, 0xFFFFFF, 0x1B5E20},
    {"number/number_price.png", 26, 33, 0xFFFFFF, 0xC8E6C9, 0x1B5E20},
    {"pic_number/number_time.png", 61, 79, 0xFFFFFF, 0xFFE082, 0x4A148C},
    {"pic_number/number_combo.png", 48, 70, 0xFFF59D, 0xFF7043, 0x4E342E},
    {"pic_number/number_score.png", 17, 21, 0xFFFFFF, 0xFFF59D, 0x4E342E},
    {"pic_number/number_score_adding.png", 22, 32, 0xFFFFFF, 0xFFEB3B, 0x4E342E, true},
    {"pic_number/number_finish_level.png", 37, 47, 0xFFFFFF, 0xF8BBD0, 0x880E4F},
    {"pic_number/number_finish_score.png", 24, 29, 0xFFFFFF, 0xFFE082, 0x4E342E},
    {"pic_number/number_stage_a_level.png", 28, 35, 0xFFFFFF, 0xB3E5FC, 0x0D47A1},
    {"pic_number/number_stage_a_group.png", 31, 39, 0xFFFFFF, 0xC5E1A5, 0x33691E},
    {"pic_number/up_number_time.png", 14, 17, 0xFFFFFF, 0xFFE082, 0x4A148C},
    {"pic_number/up_number_level.png", 18, 19, 0xFFFFFF, 0xFFF59D, 0x880E4F},
    {"pic_number/up_mumber_target.png", 27, 32, 0xFFFFFF, 0xFFFFFF, 0x3E2723},
    {"pic_number/up_number_score.png", 11, 15, 0xFFFFFF, 0xFFF59D, 0x4E342E},
    {"pic_stage_map/stage_map_number_text.png", 18, 18, 0xFFFFFF, 0xFFFFFF, 0x5D4037},
    {"pic_stage_map/stage_map_number_big.png", 21, 24, 0xFFFFFF, 0xFFE082, 0x5D4037},
    {"pic_stage_map/stage_map_number_little.png", 20, 20, 0xFFFFFF, 0xFFFFFF, 0x5D4037},
};

// The six score-number colours of the board (one per candy kind shown).
const std::uint32_t kScoreTints[6] = {0xE53935, 0xFDD835, 0x1E88E5, 0x43A047, 0x8E24AA, 0xFB8C00};

// Both glyph strings are runs of consecutive character codes, '0' to ':' and '+' to '9', so the
// index of a cell is the character's code minus that of the first one. Leaving a character out or
// changing the order breaks this.
void write_char_map(const std::string& root, const std::string& path, int w, int h, RGBA top, RGBA bottom, RGBA edge,
                    bool plus) {
  const std::string glyphs = plus ? "+,-./0123456789" : "0123456789:";
  Canvas c(w * int(glyphs.size()), h);
  TextStyle s;
  s.px = h * 1.1f;
  s.top = top;
  s.bottom = bottom;
  s.edge = edge;
  // A fourteenth of the height but at least one pixel: a height of 79 gives about 5.6, a height of
  // 13 gives 1.
  s.edge_width = std::max(1.f, h / 14.f);
  // The size set above is a first value; fit gets the cell less one pixel in width and two in
  // height. It runs once, with "8", so the whole row keeps one size instead of a size per glyph.
  s = fit(s, "8", w - 1.f, h - 2.f);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // A canvas per glyph cuts the ink off at the cell's border, so a wide glyph can't reach into
    // its neighbour.
    Canvas cell(w, h);
    draw_text(cell, s, std::string(1, glyphs[i]), {w / 2.f, h / 2.f});
    c.blit(cell, int(i) * w, 0);
  }
  write_png(root + "/" + path, c);
}

struct BitmapFont {
  const char* name;  // fonts/<name>.fnt.json and fonts/<name>.png
  float px;
  std::uint32_t top, bottom, edge;
};

const BitmapFont kBitmapFonts[] = {
    {"font_ui", 26, 0xFFFFFF, 0xFFE9A8, 0x5D2E0A},
    {"font_hud", 30, 0xFFFFFF, 0xFFF59D, 0x880E4F},
    {"font_dark", 22, 0x5D4037, 0x3E2723, 0xFFFFFF},
};

// Places the characters 32 to 126 first and composes the page second, because the page size is
// known only after the last row; the drawn cells wait in memory until then. Picture and JSON come
// from the same glyph list, which keeps the rectangles in step with the pixels.
void write_bitmap_font(const std::string& root, const BitmapFont& f) {
  TextStyle s;
  s.px = f.px;
  s.top = hex(f.top);
  s.bottom = hex(f.bottom);
  s.edge = hex(f.edge);
  s.edge_width = f.px / 10;
  TextBox line = measure(s, "Hg");
  // Margin around a glyph for its edge plus one pixel: size 26 has an edge of 2.6, so e = 3 + 1 =
  // 4.
  int e = int(std::ceil(s.edge_width)) + 1;
  int lh = int(std::ceil(line.ascent + line.descent)) + 2 * e;
  float base = line.ascent + e;
  float cap = cap_height(s);
  // Glyph cells in rows of 16.
  struct Glyph {
    int code, x, y, w, adv;
  };
  std::vector<Glyph> glyphs;
  std::vector<Canvas> cells;
  int x = 0, y = 0, row_w = 0, width = 0;
  for (int code = 32; code < 127; ++code) {
    std::string t(1, char(code));
    float adv = measure(s, t).width;
    int w = int(std::ceil(adv)) + 2 * e;
    Canvas cell(w, lh);
    // The y is the same for all characters, half a capital's height above the baseline, so they
    // stand on one line. The space gets a cell but no ink.
    if (code != ' ') draw_text(cell, s, t, {e + adv / 2, base - cap / 2});
    // A new row starts at codes 48, 64, 80, 96 and 112; code 32 is excepted because the first row
    // already starts at the top. The gap of 2 keeps a cell from picking up its neighbour's pixels
    // when the page is sampled with filtering.
    if ((code - 32) % 16 == 0 && code != 32) {
      y += lh + 2;
      width = std::max(width, row_w);
      x = row_w = 0;
    }
    glyphs.push_back({code, x, y, w, int(std::lround(adv))});
    cells.push_back(std::move(cell));
    x += w + 2;
    row_w = x;
  }
  // The loop notes the width of a row when the next one starts, so the last row is counted here.
  width = std::max(width, row_w);
  Canvas page(width, y + lh);
  for (std::size_t i = 0; i < glyphs.size(); ++i) page.blit(cells[i], glyphs[i].x, glyphs[i].y);
  std::string name = f.name;
  write_png(root + "/fonts/" + name + ".png", page);
  std::vector<Value> chars;
  for (const Glyph& g : glyphs) {
    const bool blank = g.code == ' ';
    // The rectangle includes the margin and the advance doesn't: with e = 4, a width of 15.2 gives
    // a cell of 16 + 8 = 24 and an advance of 15. The offset of -e puts the left margin before the
    // pen; y needs none because base already counts the top margin.
    chars.push_back(Value::object({{"c", g.code},
                                   {"rect", Value::list({g.x, g.y, blank ? 0 : g.w, blank ? 0 : lh})},
                                   {"offset", Value::list({-e, 0})},
                                   {"advance", g.adv}}));
  }
  const std::string json = json_text(Value::object({{"bitmap_font", 1},
                                                    {"image", name + ".png"},
                                                    {"line_height", lh},
                                                    {"base", int(base)},
                                                    {"chars", Value::list(std::move(chars))},
                                                    {"kerning", Value::list({})}}));
  write_text(root + "/fonts/" + name + ".fnt.json", json);
}

}  // namespace

void write_number_images(const std::string& root) {
  for (const CharMap& m : kCharMaps) write_char_map(root, m.path, m.w, m.h, hex(m.top), hex(m.bottom), hex(m.edge), m.plus);
  for (int k = 0; k < 6; ++k)
    write_char_map(root, "pic_number/number_score" + std::to_string(k) + ".png", 26, 30, hex(0xFFFFFF),
                   lighten(hex(kScoreTints[k]), 0.3f), darken(hex(kScoreTints[k]), 0.45f), false);
}

void write_fonts(const PackPaths& p) {
  for (const BitmapFont& f : kBitmapFonts) write_bitmap_font(p.out, f);
  std::filesystem::create_directories(p.out + "/fonts");
  for (const char* name : {"font_normal.ttf", "font_bold.ttf"}) {
    std::string from = p.fonts + (std::string(name) == "font_normal.ttf" ? "/DejaVuSans.ttf" : "/DejaVuSans-Bold.ttf");
    // The folder must exist before this, and a missing source font throws. Overwriting lets the
    // generator run again over an earlier output.
    std::filesystem::copy_file(from, p.out + "/fonts/" + name, std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace gen
