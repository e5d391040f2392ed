#include "plat/label.h"

#include <algorithm>
#include <new>

namespace plat {

namespace {
template <class T, class Setup>
T* make_label(Setup&& setup) {
  auto* label = new (std::nothrow) T();
  if (!label) return nullptr;
  setup(*label);
  label->autorelease();
  return label;
}

// Font sizes are whole pixels from 1 to 512.
int pixel_size(float size) { return int(std::clamp(size, 1.f, 512.f) + 0.5f); }

float align_factor(TextAlign a) { return a == TextAlign::Left ? 0.f : a == TextAlign::Center ? 0.5f : 1.f; }

// Shifts each line's quads to its alignment within the widest line. `lines` holds, per line, the index of its
// first quad and its width.
void align_lines(std::vector<GlyphQuad>& quads, const std::vector<std::pair<std::size_t, float>>& lines,
                 float width, TextAlign align) {
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::size_t end = l + 1 < lines.size() ? lines[l + 1].first : quads.size();
    const float shift = (width - lines[l].second) * align_factor(align);
    for (std::size_t q = lines[l].first; q < end; ++q) quads[q].dst.origin.x += shift;
  }
}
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
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int cell = static_cast<unsigned char>(text[i]) - first_;
    if (cell < 0 || per_row == 0 || cell >= per_row * rows) continue;  // drawn as an empty cell
    const Rect src(float(cell % per_row * cell_w_), float(cell / per_row * cell_h_), float(cell_w_),
                   float(cell_h_));
    quads.push_back({src, Rect(float(i) * advance, 0, float(cell_w_), float(cell_h_))});
  }
  const float n = float(text.size());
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
  const std::u32string text = decode_utf8(string());
  std::vector<GlyphQuad> quads;
  std::vector<std::pair<std::size_t, float>> lines{{0, 0.f}};
  float pen = 0;
  char32_t prev = 0;
  for (char32_t c : text) {
    if (c == U'\n') {
      lines.back().second = pen;
      lines.emplace_back(quads.size(), 0.f);
      pen = 0;
      prev = 0;
      continue;
    }
    if (auto k = font_->kerning.find({prev, c}); k != font_->kerning.end()) pen += k->second;
    prev = c;
    auto it = font_->glyphs.find(c);
    if (it == font_->glyphs.end()) {
      pen += font_->missing_advance();
      continue;
    }
    const BitmapGlyph& g = it->second;
    // Line tops are laid out from y = 0 downwards and moved up once the line count is known.
    const float top = -float(lines.size() - 1) * font_->line_height - g.offset.y;
    quads.push_back({g.rect, Rect(pen + g.offset.x, top - g.rect.size.height, g.rect.size.width,
                                  g.rect.size.height)});
    pen += g.advance;
  }
  lines.back().second = pen;
  float width = 0;
  for (const auto& l : lines) width = std::max(width, l.second);
  const float height = text.empty() ? 0.f : float(lines.size()) * font_->line_height;
  align_lines(quads, lines, width, align_);
  for (auto& q : quads) q.dst.origin.y += height;
  set_glyphs(font_->texture.get(), std::move(quads), {width, height});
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
  const std::u32string text = decode_utf8(string());
  const float ascender = font_->ascender(size_);
  const float line_h = font_->line_height(size_);

  // Glyph bitmaps are packed side by side into one strip texture of this label.
  struct Placed {
    const TtfGlyph* glyph;
    float x;
    int line;
  };
  std::vector<Placed> placed;
  std::vector<std::pair<std::size_t, float>> lines{{0, 0.f}};
  float pen = 0;
  int strip_w = 0;
  int strip_h = 0;
  for (char32_t c : text) {
    if (c == U'\n') {
      lines.back().second = pen;
      lines.emplace_back(placed.size(), 0.f);
      pen = 0;
      continue;
    }
    if (!glyph_set_.empty() && glyph_set_.find(c) == std::u32string::npos) continue;
    const TtfGlyph* g = font_->glyph(c, size_);
    if (!g) continue;
    placed.push_back({g, pen, int(lines.size()) - 1});
    strip_w += g->width + 1;
    strip_h = std::max(strip_h, g->height);
    pen += g->advance;
  }
  lines.back().second = pen;

  ImageData strip;
  strip.width = std::max(strip_w, 1);
  strip.height = std::max(strip_h, 1);
  strip.rgba.assign(std::size_t(strip.width) * strip.height * 4, 0);
  std::vector<GlyphQuad> quads;
  const float height = text.empty() ? 0.f : float(lines.size()) * line_h;
  int sx = 0;
  for (const Placed& p : placed) {
    const TtfGlyph& g = *p.glyph;
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        std::uint8_t* px = strip.rgba.data() + (std::size_t(y) * strip.width + sx + x) * 4;
        px[0] = px[1] = px[2] = 255;
        px[3] = g.alpha[std::size_t(y) * g.width + x];
      }
    }
    const float baseline = height - ascender - float(p.line) * line_h;
    quads.push_back({Rect(float(sx), 0, float(g.width), float(g.height)),
                     Rect(p.x + float(g.left), baseline + float(g.top - g.height), float(g.width), float(g.height))});
    sx += g.width + 1;
  }
  float width = 0;
  for (const auto& l : lines) width = std::max(width, l.second);
  align_lines(quads, lines, width, align_);
  set_glyphs(Texture::create(std::move(strip)), std::move(quads), {width, height});
}

}  // namespace plat
