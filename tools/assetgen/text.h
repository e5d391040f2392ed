// Text for the generated art: DejaVu glyphs rasterised with FreeType into coverage masks, drawn with an
// outline and a vertical gradient.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

struct TextStyle {
  float px = 32;             // font size in pixels
  RGBA top{1, 1, 1, 1};      // fill at the top of the text
  RGBA bottom{1, 1, 1, 1};   // fill at the bottom
  RGBA edge{0, 0, 0, 0};     // outline colour (alpha 0: none)
  float edge_width = 0;      // outline radius in pixels
  bool bold = true;
};

struct TextBox {
  float width = 0;    // advance width
  float ascent = 0;   // above the baseline
  float descent = 0;  // below the baseline
};

// Loads the DejaVu faces from `dir`; must be called once before any text is drawn.
void init_fonts(const std::string& dir);
void done_fonts();

TextBox measure(const TextStyle& style, const std::string& text);
// Height of a capital letter at the style's size.
float cap_height(const TextStyle& style);
// Draws `text` centred on `centre` (horizontally on the advance, vertically on the cap height).
void draw_text(Canvas& c, const TextStyle& style, const std::string& text, P centre);
// The largest size (<= style.px) at which the text fits the width and the cap height fits `h`.
TextStyle fit(TextStyle style, const std::string& text, float w, float h);

}  // namespace gen
