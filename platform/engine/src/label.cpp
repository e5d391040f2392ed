/*
 * Turns text into textured quads for three kinds of label: fixed-cell character maps, bitmap fonts
 * and TrueType fonts. A change of text, font, size, alignment or kerning runs layout(), which
 * rebuilds all quads and hands them to set_glyphs() with the texture and content size. The two
 * font labels share LineLayout: it walks the characters, asks a callback to place each one, and
 * finish() then aligns the lines and lifts them into the box. Without a font, these labels end up
 * with no quads and an empty size.
 */
#include "plat/label.h"

#include <algorithm>
#include <new>

namespace plat {

namespace {
template <class T, class Setup>
T* make_label(Setup&& setup) {
  auto* label = new (std::nothrow) T();
  // The non-throwing new gives null when memory runs out, and create() passes that on.
  if (!label) return nullptr;
  setup(*label);
  label->autorelease();
  return label;
}

// Font sizes are whole pixels from 1 to 512.
int pixel_size(float size) { return int(std::clamp(size, 1.f, 512.f) + 0.5f); }

float align_factor(TextAlign a) { return a == TextAlign::Left ? 0.f : a == TextAlign::Center ? 0.5f : 1.f; }

// Text laid out line by line. Quads are placed with line tops going down from y = 0; finish() aligns each line
// within the widest and moves everything up into the content box.
struct LineLayout {
  std::vector<GlyphQuad> quads;
  // Starts with one open line, so lines.back() is valid even for empty text.
  std::vector<std::pair<std::size_t, float>> lines{{0, 0.f}};  // first quad and width of each line
  float width = 0;
  float height = 0;

  // Calls place(c, pen, line, quads) for every character but line breaks; it may add quads and returns the pen
  // advance.
  template <class Place>
  LineLayout(const std::u32string& text, float line_height, Place&& place) {
    float pen = 0;
    for (char32_t c : text) {
      if (c == U'\n') {
        // A line's width is the pen position where it ends; the next line's first quad is the one
        // added next.
        lines.back().second = pen;
        lines.emplace_back(quads.size(), 0.f);
        pen = 0;
        continue;
      }
      pen += place(c, pen, int(lines.size()) - 1, quads);
    }
    lines.back().second = pen;
    for (const auto& l : lines) width = std::max(width, l.second);
    // A trailing line break opens a further line, so "a\n" is two lines high, while empty text has
    // no height at all.
    height = text.empty() ? 0.f : float(lines.size()) * line_height;
  }

  // Call it once, after all characters are placed, because it moves the quads in place.
  Size finish(TextAlign align) {
    for (std::size_t l = 0; l < lines.size(); ++l) {
      const std::size_t end = l + 1 < lines.size() ? lines[l + 1].first : quads.size();
      const float shift = (width - lines[l].second) * align_factor(align);
      for (std::size_t q = lines[l].first; q < end; ++q) quads[q].dst.origin += Vec2(shift, height);
    }
    return {width, height};
  }
};
}  // namespace

void Label::set_string(const std::string& text) {
  text_ = text;
  layout();
}

void Label::set_glyphs(Texture* texture, std::vector<GlyphQuad> glyphs, Size content) {
  texture_ = RefPtr<Texture>(texture);
  glyphs_ = std::move(glyphs);
  set_content_size(content);
}

// --- character map ---

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& image, int cell_width,
                                   int cell_height, int first_char) {
  return make_label<CharMapLabel>([&](CharMapLabel& l) {
    l.image_ = image;
    l.sheet_ = RefPtr<Texture>(TextureCache::instance().get(image));
    l.cell_w_ = std::max(cell_width, 0);
    l.cell_h_ = std::max(cell_height, 0);
    l.first_ = first_char;
    // Must come last in each create(), because it runs layout(), which reads the fields set above.
    l.set_string(text);
  });
}

void CharMapLabel::set_additional_kerning(float k) {
  kerning_ = k;
  layout();
}

void CharMapLabel::layout() {
  const std::string& text = string();
  std::vector<GlyphQuad> quads;
  const int per_row = cell_w_ > 0 ? sheet_->width() / cell_w_ : 0;
  const int rows = cell_h_ > 0 ? sheet_->height() / cell_h_ : 0;
  const float advance = float(cell_w_) + kerning_;
  // Works on bytes, not decoded characters, so each byte of the string takes one cell.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Cells run left to right, then down. With first_ 48, 16 cells per row and cells of 10 by 12,
    // "B" (66) is cell 18: column 2, row 1, source origin (20, 12).
    const int cell = static_cast<unsigned char>(text[i]) - first_;
    if (cell < 0 || per_row == 0 || cell >= per_row * rows) continue;  // drawn as an empty cell
    const Rect src(float(cell % per_row * cell_w_), float(cell / per_row * cell_h_), float(cell_w_),
                   float(cell_h_));
    quads.push_back({src, Rect(float(i) * advance, 0, float(cell_w_), float(cell_h_))});
  }
  const float n = float(text.size());
  // Kerning lies between cells only: three cells of 10 with kerning -2 are 26 wide. Strong
  // negative kerning is held at 0.
  const float width = text.empty() ? 0.f : std::max(0.f, n * float(cell_w_) + (n - 1) * kerning_);
  set_glyphs(sheet_.get(), std::move(quads), {width, text.empty() ? 0.f : float(cell_h_)});
}

// --- bitmap font ---

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& font_file, TextAlign align) {
  return make_label<BitmapFontLabel>([&](BitmapFontLabel& l) {
    l.align_ = align;
    l.font_file_ = font_file;
    l.font_ = BitmapFont::load(font_file);
    l.set_string(text);
  });
}

void BitmapFontLabel::set_font(const std::string& font_file) {
  font_file_ = font_file;
  font_ = BitmapFont::load(font_file);
  layout();
}

void BitmapFontLabel::layout() {
  if (!font_) {
    set_glyphs(nullptr, {}, {});
    return;
  }
  const BitmapFont& font = *font_;
  char32_t prev = 0;
  int prev_line = 0;
  LineLayout text(decode_utf8(string()), font.line_height, [&](char32_t c, float pen, int line, auto& quads) {
    if (line != prev_line) prev = 0;  // no kerning across a line break
    prev_line = line;
    float kern = 0;
    if (auto k = font.kerning.find({prev, c}); k != font.kerning.end()) kern = k->second;
    // Set before the glyph lookup, so a character the font lacks still counts as the left side of
    // the next pair.
    prev = c;
    auto it = font.glyphs.find(c);
    if (it == font.glyphs.end()) return kern + font.missing_advance();
    const BitmapGlyph& g = it->second;
    const float top = -float(line) * font.line_height - g.offset.y;
    quads.push_back({g.rect, Rect(pen + kern + g.offset.x, top - g.rect.size.height, g.rect.size.width,
                                  g.rect.size.height)});
    return kern + g.advance;
  });
  const Size size = text.finish(align_);
  set_glyphs(font.texture.get(), std::move(text.quads), size);
}

// --- TrueType ---

TtfLabel* TtfLabel::create(const std::string& text, const std::string& font_file, float size,
                           const std::string& glyph_set, TextAlign align) {
  return make_label<TtfLabel>([&](TtfLabel& l) {
    l.font_file_ = font_file;
    l.font_ = TtfFont::load(font_file);
    l.size_ = pixel_size(size);
    l.glyph_set_ = decode_utf8(glyph_set);
    l.align_ = align;
    l.set_string(text);
  });
}

void TtfLabel::set_font_size(float size) {
  size_ = pixel_size(size);
  layout();
}

void TtfLabel::set_align(TextAlign align) {
  align_ = align;
  layout();
}

void TtfLabel::layout() {
  if (!font_) {
    set_glyphs(nullptr, {}, {});
    return;
  }
  const float ascender = font_->ascender(size_);
  const float line_h = font_->line_height(size_);
  // Glyph bitmaps are packed side by side into one strip texture of this label; quads take their source
  // rectangles in the order of `glyphs`.
  std::vector<const TtfGlyph*> glyphs;
  int strip_w = 0;
  int strip_h = 0;
  LineLayout text(decode_utf8(string()), line_h, [&](char32_t c, float pen, int line, auto& quads) {
    // Characters outside a non-empty glyph set, and those the font lacks, draw nothing and take no
    // width.
    if (!glyph_set_.empty() && glyph_set_.find(c) == std::u32string::npos) return 0.f;
    const TtfGlyph* g = font_->glyph(c, size_);
    if (!g) return 0.f;
    const float baseline = -ascender - float(line) * line_h;
    quads.push_back({Rect(float(strip_w), 0, float(g->width), float(g->height)),
                     Rect(pen + float(g->left), baseline + float(g->top - g->height), float(g->width),
                          float(g->height))});
    glyphs.push_back(g);
    // The extra column stays transparent and keeps neighbouring glyphs from bleeding into each
    // other when sampled.
    strip_w += g->width + 1;
    strip_h = std::max(strip_h, g->height);
    return g->advance;
  });

  ImageData strip;
  // Empty text, or text of blanks alone, still gets a texture of at least 1 by 1.
  strip.width = std::max(strip_w, 1);
  strip.height = std::max(strip_h, 1);
  strip.rgba.assign(std::size_t(strip.width) * strip.height * 4, 0);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const TtfGlyph& g = *glyphs[i];
    // quads and glyphs grow together in the callback, so index i names the same character in both.
    const int sx = int(text.quads[i].src.origin.x);
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        std::uint8_t* px = strip.rgba.data() + (std::size_t(y) * strip.width + sx + x) * 4;
        // White everywhere, with the glyph's coverage as alpha; pixels outside the glyphs keep
        // alpha 0.
        px[0] = px[1] = px[2] = 255;
        px[3] = g.alpha[std::size_t(y) * g.width + x];
      }
    }
  }
  const Size size = text.finish(align_);
  set_glyphs(Texture::create(std::move(strip)), std::move(text.quads), size);
}

}  // namespace plat
