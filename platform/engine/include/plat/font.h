// Fonts for labels: bitmap fonts (FORMATS.md, 6) and TrueType fonts rasterised with FreeType (FORMATS.md, 7).
// Both are loaded once per file and shared; a file that fails is remembered as missing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "plat/geometry.h"
#include "plat/image.h"
#include "plat/texture.h"

namespace plat {

// Code points of UTF-8 text; a broken sequence gives U+FFFD for its first byte and goes on.
std::u32string decode_utf8(std::string_view text);

struct BitmapGlyph {
  Rect rect;       // pixels of the image, top-left origin
  Vec2 offset;     // rect's top-left from the pen's top-left on the line, y down
  float advance = 0;
};

struct BitmapFont {
  RefPtr<Texture> texture;
  float line_height = 0;
  float base = 0;
  std::map<char32_t, BitmapGlyph> glyphs;
  std::map<std::pair<char32_t, char32_t>, float> kerning;

  // The file's font, read once; a missing or malformed file is reported once and gives nullptr.
  static std::shared_ptr<const BitmapFont> load(const std::string& file);
  // Forgets the files read; fonts still in use live on with their users (tests).
  static void clear_cache();
  // The advance used for characters the font lacks.
  float missing_advance() const;
};

// One rasterised glyph of a TrueType face at a pixel size: an alpha bitmap and its metrics.
struct TtfGlyph {
  int width = 0;
  int height = 0;
  int left = 0;      // bitmap's left edge from the pen
  int top = 0;       // bitmap's top edge above the baseline
  float advance = 0;
  std::vector<std::uint8_t> alpha;  // width * height coverage values, rows from the top
};

class TtfFont {
 public:
  // The face of a font file, read once; a missing or unreadable file is reported once and gives nullptr.
  static std::shared_ptr<TtfFont> load(const std::string& file);
  // Forgets the files read; faces still in use live on with their users (tests).
  static void clear_cache();
  ~TtfFont();
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  // The glyph of a character at `pixel_size`; nullptr when the face has no such character.
  const TtfGlyph* glyph(char32_t c, int pixel_size);
  // Ascender and line height at `pixel_size`, in pixels.
  float ascender(int pixel_size);
  float line_height(int pixel_size);

 private:
  TtfFont() = default;
  bool select(int pixel_size);

  std::vector<std::uint8_t> bytes_;
  void* face_ = nullptr;  // FT_Face
  int selected_size_ = 0;
  std::map<std::pair<char32_t, int>, std::unique_ptr<TtfGlyph>> glyphs_;
};

}  // namespace plat
