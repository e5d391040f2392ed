// PUI: the stateless UI toolkit. Widget lookup by name, dialogs and movies from layout files, sprite and
// menu-item factories, the native-ad frame, the sprite-sheet cache, enabling and disabling the buttons of a
// tree, the number labels and a few helpers. Every factory adds the new node to the given parent at the given
// z order and returns it; the parent owns it.
#pragma once

#include <cstdint>
#include <string>

#include "plat/geometry.h"

namespace plat {
class CharMapLabel;
class Node;
class Sprite;
class Texture;
class TtfLabel;
}  // namespace plat

class PUI {
 public:
  // ---- Lookup ----

  // The first node named `name` in depth-first pre-order (the root itself first, then each child's subtree
  // in child order); null when none or when the root is null.
  static plat::Node* VRK_of_find_by_name(plat::Node* root, const std::string& name);

  // ---- Sprites ----

  // A sprite of the image centred in the rectangle, scaled on each axis to the rectangle's size over the
  // texture's pixel size (scale 1 on an axis of 0 pixels).
  static plat::Sprite* VRK_of_create_sprite_by_rect(plat::Node* parent, const plat::Rect& rect,
                                                    const std::string& file, std::int32_t z);
  // The same from a sprite frame, scaled by the sprite's content size.
  static plat::Sprite* VRK_of_create_sprite_by_rect_frame(plat::Node* parent, const plat::Rect& rect,
                                                          const std::string& frame, std::int32_t z);
  // A sprite at (x, y) scaled to width x height; an axis whose wanted size is 0 or less keeps scale 1.
  static plat::Sprite* VRK_of_create_sprite_by_position(plat::Node* parent, float x, float y, float width,
                                                        float height, const std::string& file, std::int32_t z);
  static plat::Sprite* VRK_of_create_sprite_by_position_frame(plat::Node* parent, float x, float y, float width,
                                                              float height, const std::string& frame,
                                                              std::int32_t z);
  // Unscaled sprites at (x, y).
  static plat::Sprite* VRK_of_create_sprite_by_position(plat::Node* parent, float x, float y,
                                                        const std::string& file, std::int32_t z);
  static plat::Sprite* VRK_of_create_sprite_by_position_frame(plat::Node* parent, float x, float y,
                                                              const std::string& frame, std::int32_t z);

  // ---- Caches and textures ----

  // Loads the sprite sheet name + ".plist" into the sprite-frame cache.
  static void of_add_cache(const std::string& sheet);
  // A texture of an image file stored scrambled (see TextureScramble); null when the file is empty or
  // missing, or when the unscrambled bytes do not decode.
  static plat::Texture* of_get_texture_decode(const std::string& file);

  // ---- Number labels ----

  // A character-map label of "number/" + kind + ".png" (first character 48; the kind's cell size, unknown
  // kinds read as "number_text"), anchored at its centre at (x, y) with the extra kerning.
  static plat::CharMapLabel* create_number(std::string kind, plat::Node* parent, float x, float y, std::int32_t z,
                                           const std::string& text, float kerning);
  // A label by kind ("target_gaming", "stage_map", "price"; others read as "target_gaming"), anchored at its
  // centre at (x, y), then scaled.
  static plat::CharMapLabel* VRK_VRK_of_create_number(const std::string& kind, plat::Node* parent, float x,
                                                      float y, float scale, std::int32_t z,
                                                      const std::string& text);
  static plat::CharMapLabel* VRK_VRK_of_create_number(const std::string& kind, plat::Node* parent, float x,
                                                      float y, std::int32_t z);
  // A TTF label of "fonts/font_normal.ttf" limited to the glyph "0" and showing "0", for the font name
  // "font_normal" only (null for any other); `unused` is not read.
  static plat::TtfLabel* VRK_VRK_of_create_number(const std::string& font, plat::Node* parent, float x, float y,
                                                  float unused, float font_size, std::int32_t z);
  static plat::CharMapLabel* VRK_VRK_of_create_number_level(plat::Node* parent, float x, float y, float scale,
                                                            std::int32_t z, const std::string& text);
  static plat::CharMapLabel* VRK_VRK_of_create_number_level_little(plat::Node* parent, float x, float y,
                                                                   float scale, std::int32_t z,
                                                                   const std::string& text);
  static plat::CharMapLabel* VRK_VRK_of_create_number_target(plat::Node* parent, float x, float y, float scale,
                                                             std::int32_t z, const std::string& text);
  static plat::CharMapLabel* VRK_VRK_of_create_number_bomb_timer(plat::Node* parent, float x, float y,
                                                                 float scale, std::int32_t z,
                                                                 const std::string& text);
};
