/*
 * Measures text and draws it into canvases with FreeType. init_fonts has to run before anything
 * else here and done_fonts after the last use, because the two faces are shared globals. The pixel
 * size is state on a face, so functions select it through face() before reading metrics. draw_text
 * centres by the width from measure, and fit shrinks a style until measure says it fits.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gen {

namespace {

FT_Library g_lib = nullptr;
FT_Face g_bold = nullptr;
FT_Face g_regular = nullptr;

FT_Face face(const TextStyle& s) {
  FT_Face f = s.bold ? g_bold : g_regular;
  // Rounded to whole pixels and at least 1.
  FT_Set_Pixel_Sizes(f, 0, FT_UInt(std::max(1.f, std::round(s.px))));
  return f;
}

// Decodes one UTF-8 code point and advances `i`.
unsigned next_code(const std::string& s, std::size_t& i) {
  unsigned char c = s[i++];
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
  // The mask strips the length bits of the lead byte: for 0xE2, extra is 2 and 0x3F >> 2 leaves 2.
  // The bytes E2 82 AC give 0x20AC. The loop stops at the end of the string if bytes are lacking.
  unsigned cp = c & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (s[i++] & 0x3F);
  return cp;
}

float cap_height(FT_Face f) {
  if (FT_Load_Char(f, 'H', FT_LOAD_DEFAULT) != 0) return 0;
  // FreeType metrics are in 1/64 pixel.
  return f->glyph->metrics.horiBearingY / 64.f;
}

}  // namespace

void init_fonts(const std::string& dir) {
  if (FT_Init_FreeType(&g_lib) != 0) throw std::runtime_error("freetype");
  if (FT_New_Face(g_lib, (dir + "/DejaVuSans-Bold.ttf").c_str(), 0, &g_bold) != 0 ||
      FT_New_Face(g_lib, (dir + "/DejaVuSans.ttf").c_str(), 0, &g_regular) != 0)
    throw std::runtime_error("cannot open the DejaVu fonts in " + dir);
}

void done_fonts() {
  FT_Done_Face(g_bold);
  FT_Done_Face(g_regular);
  FT_Done_FreeType(g_lib);
}

float cap_height(const TextStyle& style) { return cap_height(face(style)); }

TextBox measure(const TextStyle& style, const std::string& text) {
  FT_Face f = face(style);
  TextBox b;
  b.ascent = f->size->metrics.ascender / 64.f;
  b.descent = -f->size->metrics.descender / 64.f;
  for (std::size_t i = 0; i < text.size();) {
    if (FT_Load_Char(f, next_code(text, i), FT_LOAD_DEFAULT) != 0) continue;
    b.width += f->glyph->advance.x / 64.f;
  }
  return b;
}

void draw_text(Canvas& c, const TextStyle& style, const std::string& text, P centre) {
  FT_Face f = face(style);
  const int w = c.width(), h = c.height();
  std::vector<float> mask(std::size_t(w) * h, 0.f);
  float width = measure(style, text).width;
  f = face(style);
  float cap = cap_height(f);
  float pen = centre.x - width / 2;
  // y grows downward, so the baseline lies half a capital's height below the centre; descenders
  // don't shift the text.
  float base = centre.y + cap / 2;
  for (std::size_t i = 0; i < text.size();) {
    if (FT_Load_Char(f, next_code(text, i), FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = f->glyph;
    int gx = int(std::lround(pen)) + g->bitmap_left, gy = int(std::lround(base)) - g->bitmap_top;
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        int x = gx + int(col), y = gy + int(r);
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        float v = g->bitmap.buffer[r * g->bitmap.pitch + col] / 255.f;
        float& m = mask[std::size_t(y) * w + x];
        // Where neighbouring glyphs touch, coverage adds up, capped at 1.
        m = std::min(1.f, m + v);
      }
    pen += g->advance.x / 64.f;
  }
  if (style.edge.a > 0 && style.edge_width > 0) {
    // Dilate the coverage by a disk for the outline.
    int r = int(std::ceil(style.edge_width));
    std::vector<float> edge(mask.size(), 0.f);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float best = 0;
        for (int dy = -r; dy <= r && best < 1; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            int sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            float dist = std::sqrt(float(dx * dx + dy * dy));
            // Softens the rim: with a width of 2, full strength reaches 1.5 pixels, 2 gives half
            // and 2.5 gives none.
            float fall = std::clamp(style.edge_width + 0.5f - dist, 0.f, 1.f);
            best = std::max(best, mask[std::size_t(sy) * w + sx] * fall);
          }
        edge[std::size_t(y) * w + x] = best;
      }
    // Painted before the letters, which then cover its inner part.
    c.fill_mask(edge, solid(style.edge));
  }
  c.fill_mask(mask, linear({0, base - cap}, {0, base}, style.top, style.bottom));
}

TextStyle fit(TextStyle style, const std::string& text, float w, float h) {
  // Takes off 1 px per step until the text and its outline fit. It gives up at 4 px or after 200
  // steps, so the result may still be too large.
  for (int guard = 0; guard < 200 && style.px > 4; ++guard) {
    TextBox b = measure(style, text);
    float cap = cap_height(face(style));
    if (b.width + 2 * style.edge_width <= w && cap + 2 * style.edge_width <= h) break;
    style.px -= 1;
  }
  return style;
}

}  // namespace gen
