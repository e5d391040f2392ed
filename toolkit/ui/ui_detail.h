// Pieces shared by the UI factories (not part of the toolkit's interface).
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "plat/geometry.h"
#include "plat/node.h"

namespace plat {
class CharMapLabel;
}  // namespace plat

namespace pui_detail {

// Adds `node` to `parent` at z (a null parent leaves it unattached) and returns it.
template <class T>
T* attach(plat::Node* parent, T* node, std::int32_t z) {
  if (parent && node) parent->add_child(node, z);
  return node;
}

// The entry of `table` whose `kind` equals `kind` (whole text, case-sensitive); the table's last entry when
// none does.
template <class Table>
const auto& find_kind(const Table& table, std::string_view kind) {
  for (const auto& entry : table) {
    if (entry.kind == kind) return entry;
  }
  return table[std::size(table) - 1];
}

// Scales `node` so that a picture of `basis` measures width x height; an axis whose wanted size is 0 or less,
// or whose basis is 0, keeps scale 1.
void scale_to_size(plat::Node* node, float width, float height, plat::Size basis);

// One character map: the image, its cell size in pixels and the character of its first cell.
struct CharMap {
  const char* image;
  int cell_width;
  int cell_height;
  int first;
};

// A character-map label showing `text` with the extra kerning, anchored at its centre at (x, y), scaled
// (sx, sy) and added to the parent at z.
plat::CharMapLabel* make_number(plat::Node* parent, const CharMap& map, float kerning, float x, float y,
                                float sx, float sy, std::int32_t z, const std::string& text);

}  // namespace pui_detail
