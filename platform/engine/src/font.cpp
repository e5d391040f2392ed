/*
 * Decodes UTF-8 text and loads two kinds of font: bitmap fonts described by JSON with a texture,
 * and FreeType faces that render glyphs when asked. Both loaders look up the full path in a cache
 * first and store failures there as null, so a missing font is logged and read once until the
 * cache is cleared. A TtfFont has one current pixel size; glyph(), ascender() and line_height() go
 * through select() before they read anything from the face.
 */
#include "plat/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "layout_json.h"
#include "plat/files.h"
#include "plat/log.h"

namespace plat {

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes, or -1 if it cannot start a character.
    // For E2 82 AC, extra is 2 and c goes from 0x02 to 0x82 to 0x20AC.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      // Reading past the end yields 0, which fails the continuation test, so a cut-off sequence
      // counts as damaged.
      const auto cb = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
      ok = (cb & 0xC0) == 0x80;
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips one byte, not the whole sequence, so valid text after the damage survives: C3 41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(c);
    i += std::size_t(extra) + 1;
  }
  return out;
}

namespace {
std::map<std::string, std::shared_ptr<const BitmapFont>>& bitmap_cache() {
  static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
  return cache;
}
std::map<std::string, std::shared_ptr<TtfFont>>& ttf_cache() {
  static std::map<std::string, std::shared_ptr<TtfFont>> cache;
  return cache;
}
}  // namespace

// Holders of a shared_ptr keep their font. The next load reads the file again, which also retries
// earlier misses.
void BitmapFont::clear_cache() { bitmap_cache().clear(); }

void TtfFont::clear_cache() { ttf_cache().clear(); }

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& file) {
  auto& cache = bitmap_cache();
  const Files& files = Files::instance();
  const std::string path = files.full_path(file);
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  rapidjson::Document doc;
  const auto image = json::parse_object(doc, files.read_text(path)) ? json::text(doc, "image") : std::nullopt;
  // chars is looked up only if the image name was found, so the one null test below covers
  // unreadable JSON and either missing field.
  const rapidjson::Value* chars = image ? json::member(doc, "chars") : nullptr;
  if (!chars || !chars->IsArray()) {
    Log::instance().missing_asset(path, "bitmap font");
    return cache[path] = nullptr;  // a miss is kept too, so it is not read again
  }
  auto font = std::make_shared<BitmapFont>();
  font->texture = RefPtr<Texture>(TextureCache::instance().get(relative_to(path, *image)));
  font->line_height = float(json::number_or(doc, "line_height", 0));
  font->base = float(json::number_or(doc, "base", font->line_height));
  for (const auto& ch : chars->GetArray()) {
    const auto code = json::number(ch, "c");
    if (!code || *code < 0 || *code > 0x10FFFF) continue;
    BitmapGlyph g;
    float r[4];
    // An entry without a usable rect stays in the map with the default one; its advance then falls
    // back to that rect's width.
    if (json::numbers(json::member(ch, "rect"), r, 4)) g.rect = Rect(r[0], r[1], r[2], r[3]);
    g.offset = json::pair(ch, "offset").value_or(Vec2());
    g.advance = float(json::number_or(ch, "advance", g.rect.size.width));
    font->glyphs[char32_t(*code)] = g;
  }
  if (const rapidjson::Value* k = json::member(doc, "kerning"); k && k->IsArray()) {
    for (const auto& pair : k->GetArray()) {
      const int first = json::int_or(pair, "first", -1);
      const int second = json::int_or(pair, "second", -1);
      // The default of -1 marks a missing code, so incomplete pairs are left out.
      if (first >= 0 && second >= 0) {
        font->kerning[{char32_t(first), char32_t(second)}] = float(json::number_or(pair, "amount", 0));
      }
    }
  }
  cache[path] = font;
  return font;
}

float BitmapFont::missing_advance() const {
  auto it = glyphs.find(U' ');
  // Width for characters the font lacks: that of the space, or half a line, so 16 for a line
  // height of 32.
  return it != glyphs.end() ? it->second.advance : line_height / 2;
}

namespace {
FT_Library freetype() {
  // Initialised on the first call and kept for the whole run. A failure is kept too, as null, and
  // makes every TtfFont load fail.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return lib;
}
}  // namespace

std::shared_ptr<TtfFont> TtfFont::load(const std::string& file) {
  auto& cache = ttf_cache();
  const Files& files = Files::instance();
  const std::string path = files.full_path(file);
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  std::shared_ptr<TtfFont> font(new TtfFont());
  // FreeType reads from this buffer without copying it, so the bytes must stay in place as long as
  // the face is open.
  font->bytes_ = files.read_bytes(path);
  FT_Face face = nullptr;
  if (!freetype() || font->bytes_.empty() ||
      FT_New_Memory_Face(freetype(), font->bytes_.data(), FT_Long(font->bytes_.size()), 0, &face) != 0) {
    Log::instance().missing_asset(path, "font");
    return cache[path] = nullptr;
  }
  font->face_ = face;
  cache[path] = font;
  return font;
}

TtfFont::~TtfFont() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

bool TtfFont::select(int pixel_size) {
  if (pixel_size <= 0) return false;
  if (selected_size_ == pixel_size) return true;
  // The size is remembered only on success, so a failed one is tried again rather than taken as
  // current.
  if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, FT_UInt(pixel_size)) != 0) return false;
  selected_size_ = pixel_size;
  return true;
}

const TtfGlyph* TtfFont::glyph(char32_t c, int pixel_size) {
  const auto key = std::make_pair(c, pixel_size);
  // A null entry means the glyph was tried and is unavailable. Glyphs are allocated singly, so
  // returned pointers survive later insertions.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.get();
  auto face = static_cast<FT_Face>(face_);
  std::unique_ptr<TtfGlyph> g;
  // Index 0 is the font's "missing glyph" symbol; testing for it returns null instead of drawing a
  // box.
  if (select(pixel_size) && FT_Get_Char_Index(face, c) != 0 && FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g = std::make_unique<TtfGlyph>();
    g->width = int(bm.width);
    g->height = int(bm.rows);
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    // FreeType gives advances and metrics in 1/64 pixel, so 640 means 10 pixels.
    g->advance = float(slot->advance.x) / 64.f;
    g->alpha.resize(std::size_t(g->width) * g->height);
    for (int y = 0; y < g->height; ++y) {
      // Rows in the bitmap lie pitch bytes apart, which can exceed the width, so they are packed
      // one by one.
      const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
      std::copy(row, row + g->width, g->alpha.begin() + std::ptrdiff_t(y) * g->width);
    }
  }
  return (glyphs_[key] = std::move(g)).get();
}

float TtfFont::ascender(int pixel_size) {
  if (!select(pixel_size)) return 0;
  return float(static_cast<FT_Face>(face_)->size->metrics.ascender) / 64.f;
}

float TtfFont::line_height(int pixel_size) {
  if (!select(pixel_size)) return 0;
  return float(static_cast<FT_Face>(face_)->size->metrics.height) / 64.f;
}

}  // namespace plat
