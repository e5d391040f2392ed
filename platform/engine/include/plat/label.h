// Labels: text drawn as glyph quads of one texture. Three kinds share the Label piece: character-map labels
// cut from a grid image (FORMATS.md, 4), bitmap-font labels (6) and TrueType labels rasterised with FreeType
// (7). Every label has the one set_string(); text widgets hold a label and pass their string on.
//
// Glyph quads are in the label's own space (origin at the bottom left of the content, y up); the content size
// is the text's box, so the anchor (0.5, 0.5 by default) places the text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plat/font.h"
#include "plat/node.h"
#include "plat/texture.h"

namespace plat {

struct GlyphQuad {
  Rect src;  // texture pixels, top-left origin
  Rect dst;  // the label's own space, y up
};

enum class TextAlign { Left, Center, Right };

class Label : public Node {
 public:
  const std::string& string() const { return text_; }
  void set_string(const std::string& text);
  std::string describe() const override { return "text=" + text_; }

  // The glyphs' texture (nullptr when nothing can be drawn) and quads.
  Texture* texture() const { return texture_.get(); }
  const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }

 protected:
  Label() { set_anchor({0.5f, 0.5f}); }
  // Lays the current string out: calls set_glyphs.
  virtual void layout() = 0;
  void set_glyphs(Texture* texture, std::vector<GlyphQuad> glyphs, Size content);

 private:
  std::string text_;
  RefPtr<Texture> texture_;
  std::vector<GlyphQuad> glyphs_;
};

// Cells of width x height pixels cut from an image, cell i being the character first + i.
class CharMapLabel : public Label {
 public:
  CharMapLabel() = default;
  static CharMapLabel* create(const std::string& text, const std::string& image, int cell_width,
                              int cell_height, int first_char);
  const char* kind() const override { return "CharMapLabel"; }
  float additional_kerning() const { return kerning_; }
  // Extra space between characters (negative pulls them together).
  void set_additional_kerning(float k);
  const std::string& image() const { return image_; }

 protected:
  void layout() override;

 private:
  RefPtr<Texture> sheet_;
  std::string image_;
  int cell_w_ = 0;
  int cell_h_ = 0;
  int first_ = 0;
  float kerning_ = 0;
};

class BitmapFontLabel : public Label {
 public:
  BitmapFontLabel() = default;
  // A missing or malformed font gives an empty label (and one missing-asset line).
  static BitmapFontLabel* create(const std::string& text, const std::string& font_file,
                                 TextAlign align = TextAlign::Center);
  const char* kind() const override { return "BitmapFontLabel"; }
  void set_font(const std::string& font_file);
  const std::string& font_file() const { return font_file_; }

 protected:
  void layout() override;

 private:
  std::shared_ptr<const BitmapFont> font_;
  std::string font_file_;
  TextAlign align_ = TextAlign::Center;
};

class TtfLabel : public Label {
 public:
  TtfLabel() = default;
  // `glyph_set`: when not empty, only these characters are drawn. A missing font gives an empty label (and
  // one missing-asset line).
  static TtfLabel* create(const std::string& text, const std::string& font_file, float size,
                          const std::string& glyph_set = {}, TextAlign align = TextAlign::Center);
  const char* kind() const override { return "TtfLabel"; }
  float font_size() const { return float(size_); }
  void set_font_size(float size);
  void set_align(TextAlign align);
  const std::string& font_file() const { return font_file_; }

 protected:
  void layout() override;

 private:
  std::shared_ptr<TtfFont> font_;
  std::string font_file_;
  std::u32string glyph_set_;
  int size_ = 0;
  TextAlign align_ = TextAlign::Center;
};

}  // namespace plat
